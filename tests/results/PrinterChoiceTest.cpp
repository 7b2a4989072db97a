/*
 * Checks the two rules that pick a printer by name: matching a typed text against the list, and
 * choosing the printer to start with. Both work on plain lists and strings, so no printing system
 * is needed.
 */
#include "results/PrinterChoice.h"

#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

// The expected match is a zero-based index into the list, or nullopt where no entry equals the
// text.
struct MatchCase {
    const char* name;
    QStringList printers;
    const char* typed;
    std::optional<qsizetype> match;
};
PRINT_CASE_AS_NAME(MatchCase)

class PrinterMatchTest : public testing::TestWithParam<MatchCase> {};

TEST_P(PrinterMatchTest, OnlyTheExactNameIsTakenAndTheLastEqualOneWins)
{
    const MatchCase& c = GetParam();
    // With PDF at 0 and 2 the answer is 2, while "pdf", "PDF " and a mere beginning such as
    // "Office" for "Office_2F" match nothing.
    EXPECT_EQ(MatchPrinter(c.printers, QString::fromUtf8(c.typed)), c.match);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, PrinterMatchTest,
                         testing::Values(MatchCase{"exact", {"Office", "PDF"}, "PDF", 1},
                                         MatchCase{"otherCase", {"Office", "PDF"}, "pdf", std::nullopt},
                                         MatchCase{"trailingBlank", {"Office", "PDF"}, "PDF ", std::nullopt},
                                         MatchCase{"part", {"Office_2F", "PDF"}, "Office", std::nullopt},
                                         MatchCase{"lastOfEqualNames", {"PDF", "Office", "PDF"}, "PDF", 2},
                                         MatchCase{"noPrinters", {}, "", std::nullopt},
                                         MatchCase{"emptyText", {"PDF"}, "", std::nullopt}),
                         CaseName());
// clang-format on

TEST(InitialPrinterTest, TheDefaultElseTheFirstElseNone)
{
    EXPECT_EQ(InitialPrinter({"Office", "PDF"}, "PDF"), "PDF");
    EXPECT_EQ(InitialPrinter({"Office", "PDF"}, ""), "Office");
    EXPECT_EQ(InitialPrinter({"Office", "PDF"}, "Gone"), "Office") << "a default the system no longer lists";
    // An empty name stands for having no printer.
    EXPECT_EQ(InitialPrinter({}, ""), "");
}

}  // namespace
