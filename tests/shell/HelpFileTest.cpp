/*
 * Checks how a help file becomes a document: which charset its bytes are read in, what page takes
 * its place when it cannot be read, and which links count as lying inside it. The charset cases
 * build pages around one Japanese sample and pass if the sample comes back whole from
 * ReadHelpFile. The problem cases use a temporary folder, or an in-memory store where a read
 * failure has to be forced. The link cases call IsInDocumentLink directly and need no file.
 */
#include "shell/HelpFile.h"

#include "CaseName.h"
#include "MemoryFileStore.h"
#include "TempFiles.h"
#include "common/ShiftJis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Japanese text whose Shift_JIS bytes hold 0x5C trail bytes (表, ソ): read as ASCII they would
// look like backslashes, and read as UTF-8 they are not valid at all.
const QString Sample = QStringLiteral("表示のｿﾌﾄ ソルバー 化学平衡");

// The head is inserted as it stands, so a case can declare a charset, declare a different one, or
// leave the declaration out.
QByteArray utf8Page(const QString& head)
{
    return (QStringLiteral("<html><head>") + head + QStringLiteral("</head><body><p>") + Sample +
            QStringLiteral("</p></body></html>"))
        .toUtf8();
}

QByteArray shiftJisPage(const QString& head)
{
    // The encoded result is dereferenced without a check, so the head and the sample must consist
    // of characters that Shift_JIS can hold.
    return *ShiftJis::Encode(QStringLiteral("<html><head>") + head + QStringLiteral("</head><body><p>") + Sample +
                             QStringLiteral("</p></body></html>"));
}

// ---- Which charset a file is read in ----

struct CharsetCase {
    const char* name;
    std::function<QByteArray()> bytes;
    // The charset the reader must settle on, which differs from the declared one where the
    // declaration is unknown or comes too late.
    HelpCharset charset;
};
PRINT_CASE_AS_NAME(CharsetCase)

class HelpCharsetTest : public testing::TestWithParam<CharsetCase> {};

TEST_P(HelpCharsetTest, DecodesTheTextInTheDeclaredOrEvidentCharset)
{
    const CharsetCase& c = GetParam();
    TempFolder folder;
    // The folder has to outlive the read, since the file lies in it.
    const HelpDocument document = ReadHelpFile(folder.Write("Kendrova.hlp", c.bytes()));
    EXPECT_EQ(document.State, HelpFileState::Read);
    EXPECT_EQ(document.Charset, c.charset);
    // Bytes decoded in the wrong charset would not give the sample back, so this checks the text
    // itself and not just the reported charset.
    EXPECT_TRUE(document.Html.contains(Sample)) << document.Html.toStdString();
    EXPECT_FALSE(document.Html.startsWith(QChar(0xFEFF))) << "byte order mark kept";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpCharsetTest,
    testing::Values(
        CharsetCase{"metaUtf8", [] { return utf8Page(QStringLiteral("<meta charset=\"UTF-8\">")); }, HelpCharset::Utf8},
        CharsetCase{"metaShiftJis", [] { return shiftJisPage(QStringLiteral("<meta charset=\"Shift_JIS\">")); },
                    HelpCharset::ShiftJis},
        CharsetCase{"contentTypeShiftJis",
                    [] {
                        return shiftJisPage(QStringLiteral(
                            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=shift_jis\">"));
                    },
                    HelpCharset::ShiftJis},
        CharsetCase{"singleQuotedWindows31j",
                    [] { return shiftJisPage(QStringLiteral("<META CHARSET = 'Windows-31J'>")); }, HelpCharset::ShiftJis},
        CharsetCase{"unquotedCp932", [] { return shiftJisPage(QStringLiteral("<meta charset=cp932>")); },
                    HelpCharset::ShiftJis},
        CharsetCase{"undeclaredUtf8", [] { return utf8Page(QString()); }, HelpCharset::Utf8},
        CharsetCase{"undeclaredShiftJis", [] { return shiftJisPage(QString()); }, HelpCharset::ShiftJis},
        CharsetCase{"utf8WithByteOrderMark", [] { return QByteArray("\xEF\xBB\xBF") + utf8Page(QString()); },
                    HelpCharset::Utf8},
        // A charset the reader does not know is no declaration: the bytes decide.
        CharsetCase{"unknownDeclarationOverShiftJisBytes",
                    [] { return shiftJisPage(QStringLiteral("<meta charset=\"euc-jp\">")); }, HelpCharset::ShiftJis},
        // Browsers look for the declaration in the first 1024 bytes only.
        CharsetCase{"declarationTooLateOverUtf8Bytes",
                    [] {
                        // The tags, the comment opening, the 1100 hyphens and the comment end take
                        // 12 + 4 + 1100 + 3 = 1119 bytes, so the declaration starts past the first
                        // 1024. It names Shift_JIS while the bytes are UTF-8, so heeding it would
                        // garble the sample.
                        return utf8Page(QStringLiteral("<!--") + QString(1100, u'-') +
                                        QStringLiteral("--><meta charset=\"Shift_JIS\">"));
                    },
                    HelpCharset::Utf8}),
    CaseName());
// clang-format on

// ---- A file that is not there or cannot be read ----

struct ProblemCase {
    const char* name;
    // Builds the path inside the test's own folder, and may first put something in its place.
    std::function<QString(const TempFolder&)> path;
    HelpFileState state;
};
PRINT_CASE_AS_NAME(ProblemCase)

class HelpFileProblemTest : public testing::TestWithParam<ProblemCase> {};

TEST_P(HelpFileProblemTest, GivesAPageThatNamesTheFile)
{
    const ProblemCase& c = GetParam();
    TempFolder folder;
    const QString path = c.path(folder);
    const HelpDocument document = ReadHelpFile(path);
    EXPECT_EQ(document.State, c.state);
    EXPECT_TRUE(document.Html.contains(QStringLiteral("Kendrova.hlp"))) << document.Html.toStdString();
    // The path stands inside HTML, so it is compared in escaped form: an & in a folder name would
    // appear as &amp; in the page.
    EXPECT_TRUE(document.Html.contains(QFileInfo(path).absoluteFilePath().toHtmlEscaped()));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpFileProblemTest,
    testing::Values(ProblemCase{"missing", [](const TempFolder& f) { return f.Path("Kendrova.hlp"); },
                                HelpFileState::Missing},
                    ProblemCase{"missingFolder", [](const TempFolder& f) { return f.Path("gone/Kendrova.hlp"); },
                                HelpFileState::Missing},
                    ProblemCase{"aFolder",
                                [](const TempFolder& f) {
                                    // A folder bearing the file's name exists but cannot be read
                                    // as a file, so the state must be Unreadable and not Missing.
                                    QDir(f.Path("")).mkdir("Kendrova.hlp");
                                    return f.Path("Kendrova.hlp");
                                },
                                HelpFileState::Unreadable}),
    CaseName());
// clang-format on

// A file that is there but cannot be read (no permission, an I/O error): the tests run as root,
// where permissions stop nothing, so the file layer fails instead.
TEST(HelpFileProblemPagesTest, AFileThatCannotBeReadGetsItsOwnPage)
{
    MemoryFileStore files;
    const QString path = QStringLiteral("/work/Kendrova.hlp");
    files.Files[path] = utf8Page(QString());
    // The path is entered in both lists: the file is there, with valid content, and yet reading it
    // fails.
    files.Unreadable << path;
    const HelpDocument document = ReadHelpFile(path, files);
    EXPECT_EQ(document.State, HelpFileState::Unreadable);
    EXPECT_TRUE(document.Html.contains(path));
    const QString missing = ReadHelpFile(QStringLiteral("/work/none/Kendrova.hlp"), files).Html;
    // section() with 1, 1 gives the text between the first and the second <p>, so the first
    // paragraphs are compared. If neither page had a <p>, both sides would be empty and the check
    // would fail.
    EXPECT_NE(document.Html.section(QStringLiteral("<p>"), 1, 1), missing.section(QStringLiteral("<p>"), 1, 1));
}

TEST(HelpFileProblemPagesTest, TellAMissingFileFromAnUnreadableOne)
{
    TempFolder folder;
    QDir(folder.Path("")).mkdir("Kendrova.hlp");
    const QString unreadable = ReadHelpFile(folder.Path("Kendrova.hlp")).Html;
    // The folder "other" is never created, so this path is missing while the one above exists as a
    // folder.
    const QString missing = ReadHelpFile(folder.Path("other/Kendrova.hlp")).Html;
    EXPECT_NE(unreadable.section(QStringLiteral("<p>"), 1, 1), missing.section(QStringLiteral("<p>"), 1, 1));
}

// ---- Which links the viewer follows ----

struct LinkCase {
    const char* name;
    const char* link;
    bool followed;
};
PRINT_CASE_AS_NAME(LinkCase)

class HelpLinkTest : public testing::TestWithParam<LinkCase> {};

// A link is followed when it is nothing but a non-empty fragment. A file name, scheme, host or
// query in front of the # rules it out, even if the fragment names a real place: "#calc" passes,
// "other.hlp#calc" does not.
TEST_P(HelpLinkTest, FollowsOnlyPlacesInTheSameDocument)
{
    const LinkCase& c = GetParam();
    // The case text is UTF-8, which matters for the Japanese anchor.
    EXPECT_EQ(IsInDocumentLink(QUrl(QString::fromUtf8(c.link))), c.followed);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, HelpLinkTest,
                         testing::Values(LinkCase{"anchor", "#calc", true},
                                         LinkCase{"japaneseAnchor", "#計算", true},
                                         LinkCase{"emptyAnchor", "#", false},
                                         LinkCase{"otherFile", "other.hlp#calc", false},
                                         LinkCase{"absoluteFile", "/etc/passwd#x", false},
                                         LinkCase{"web", "https://example.org/#calc", false},
                                         LinkCase{"fileScheme", "file:///tmp/a.html#x", false},
                                         LinkCase{"query", "?page=2#x", false}),
                         CaseName());
// clang-format on

}  // namespace
