/*
 * Runs NameWithDefaultSuffix on plain path strings, with no dialog opened. Each table row is
 * checked twice against the same request, once with suffixUnlessKnown off and once with it on, so
 * a row shows where the two rules part. The last test covers the requests for which the typed name
 * must come back unchanged.
 */
#include "common/Prompter.h"

#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

// A save dialog of three kinds, as the figure's: png, svg, pdf.
FileDialogRequest threeKinds(bool suffixUnlessKnown)
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.filters = {QStringLiteral("PNG (*.png)"), QStringLiteral("SVG (*.svg)"), QStringLiteral("PDF (*.pdf)")};
    // The suffixes run parallel to the filters: filter 1 is the SVG one and takes "svg".
    // Reordering one list without the other would give names the wrong extension.
    request.defaultSuffixes = {QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("pdf")};
    request.suffixUnlessKnown = suffixUnlessKnown;
    return request;
}

struct SuffixCase {
    const char* name;
    const char* typed;
    // Zero-based index into the filters and suffixes of threeKinds.
    int filter;
    const char* plain;        // by the toolkit's rule alone
    const char* unlessKnown;  // with suffixUnlessKnown
};
PRINT_CASE_AS_NAME(SuffixCase)

class DefaultSuffixTest : public testing::TestWithParam<SuffixCase> {};

TEST_P(DefaultSuffixTest, TheChosenFiltersSuffixIsAddedUnlessTheNameHasOne)
{
    const SuffixCase& c = GetParam();
    const QString typed = QString::fromUtf8(c.typed);
    // Only a dot after the last slash counts, so "/f/v1.5/graph" still becomes
    // "/f/v1.5/graph.png".
    EXPECT_EQ(NameWithDefaultSuffix(threeKinds(false), typed, c.filter), QString::fromUtf8(c.plain));
    // A trailing dot is reused, not doubled: "/f/graph." with filter 1 gives "/f/graph.svg". Known
    // extensions match in any case and for any filter, so "/f/a.Pdf" stays although filter 0 is
    // PNG.
    EXPECT_EQ(NameWithDefaultSuffix(threeKinds(true), typed, c.filter), QString::fromUtf8(c.unlessKnown));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultSuffixTest,
    testing::Values(SuffixCase{"noDot", "/f/graph", 0, "/f/graph.png", "/f/graph.png"},
                    SuffixCase{"noDotSecondFilter", "/f/graph", 1, "/f/graph.svg", "/f/graph.svg"},
                    SuffixCase{"dotInTheName", "/f/drm_1.5atm", 0, "/f/drm_1.5atm", "/f/drm_1.5atm.png"},
                    SuffixCase{"dotInTheNameThirdFilter", "/f/drm_1.5atm", 2, "/f/drm_1.5atm", "/f/drm_1.5atm.pdf"},
                    SuffixCase{"anotherExtension", "/f/graph.jpg", 0, "/f/graph.jpg", "/f/graph.jpg.png"},
                    SuffixCase{"knownInCapitals", "/f/GRAPH.PNG", 1, "/f/GRAPH.PNG", "/f/GRAPH.PNG"},
                    SuffixCase{"knownOfAnotherFilter", "/f/a.Pdf", 0, "/f/a.Pdf", "/f/a.Pdf"},
                    SuffixCase{"endsInADot", "/f/graph.", 1, "/f/graph.", "/f/graph.svg"},
                    SuffixCase{"dotInTheFolderOnly", "/f/v1.5/graph", 0, "/f/v1.5/graph.png", "/f/v1.5/graph.png"},
                    SuffixCase{"knownThenMore", "/f/graph.png.old", 0, "/f/graph.png.old", "/f/graph.png.old.png"}),
    CaseName());
// clang-format on

// Dialogs without suffixes, an open dialog, a filter without one: the name stays as typed.
TEST(DefaultSuffixTest, NothingIsAddedWhereNoSuffixIsGiven)
{
    FileDialogRequest none = threeKinds(true);
    // The filters and suffixUnlessKnown stay set, so the empty suffix list alone keeps ".png" off
    // this name.
    none.defaultSuffixes.clear();
    EXPECT_EQ(NameWithDefaultSuffix(none, QStringLiteral("/f/drm_1.5atm"), 0), QStringLiteral("/f/drm_1.5atm"));

    FileDialogRequest open = threeKinds(true);
    open.mode = FileDialogRequest::Mode::Open;
    EXPECT_EQ(NameWithDefaultSuffix(open, QStringLiteral("/f/graph"), 0), QStringLiteral("/f/graph"));

    // Index 3 is one past the last of the three suffixes.
    EXPECT_EQ(NameWithDefaultSuffix(threeKinds(true), QStringLiteral("/f/graph"), 3), QStringLiteral("/f/graph"));
}

}  // namespace
