#include "ErrorNumber.h"
#include "NumberFormat.h"

#include "AppErrors.h"
#include "CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct ParseCase {
    const char* name;
    const char* text;
    double expected;
};
PRINT_CASE_AS_NAME(ParseCase)

class ParseNumberTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, ReadsTheLeadingNumber)
{
    const double value = ParseNumber(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(value, GetParam().expected);
    if (value == 0) {
        EXPECT_FALSE(std::signbit(value)) << "zero must be written back without a minus sign";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseNumberTest,
    testing::Values(ParseCase{"empty", "", 0}, ParseCase{"lettersOnly", "atm", 0},
                    ParseCase{"integer", "42", 42}, ParseCase{"negative", "-1.5e3", -1500},
                    ParseCase{"blankAfterSign", "- 2", -2}, ParseCase{"plusSign", "+7", 7},
                    ParseCase{"decimal", "0.5", 0.5}, ParseCase{"noLeadingZero", ".25", 0.25},
                    ParseCase{"trailingPoint", "5.", 5}, ParseCase{"exponentE", "1.5E3", 1500},
                    ParseCase{"exponentLowerCase", "2e-2", 0.02}, ParseCase{"exponentD", "1D2", 100},
                    ParseCase{"exponentWithoutDigits", "1e", 1}, ParseCase{"exponentSignWithoutDigits", "3E+x", 3},
                    ParseCase{"stopsAtLetter", "3abc", 3}, ParseCase{"stopsAtComma", "1,5", 1},
                    ParseCase{"stopsAtSecondPoint", "1.2.3", 1.2},
                    ParseCase{"blanksAnywhere", "  1 2\t3", 123}, ParseCase{"lineFeedInside", "1\n.5", 1.5},
                    ParseCase{"blankInExponent", "2 E 1", 20}, ParseCase{"hex", "&HFF", 255},
                    ParseCase{"hexLowerCase", "&hff", 255}, ParseCase{"octal", "&O17", 15},
                    ParseCase{"hexStopsAtOther", "&H1G", 1}, ParseCase{"ampersandAlone", "&X1", 0},
                    ParseCase{"octalStopsAt8", "&O78", 7}, ParseCase{"underflowIsZero", "1e-400", 0},
                    ParseCase{"minusZero", "-0", 0}, ParseCase{"largestDouble", "1.7976931348623157e308", 1.7976931348623157e308},
                    ParseCase{"manyLeadingZeros", "0000000000000000000000000000000000000012", 12},
                    ParseCase{"smallMantissaLargeExponent", "0.0001e310", 1e306}),
    CaseName());

TEST(ParseNumberTest, ValuesBeyondTheRangeOfADoubleRaiseOverflow)
{
    // An infinity must never reach a balance check, a Kp or a file.
    for (const char* text : {"1e309", "-1e309", "1.8e308", "1e99999999999999999999", "&H" "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"
                                                                           "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"
                                                                           "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"
                                                                           "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"}) {
        EXPECT_EQ(ErrorNumberOf([&] { ParseNumber(QString::fromLatin1(text)); }), ErrorNumber::Overflow) << text;
    }
    EXPECT_EQ(ErrorNumberOf([] { ParseNumber(QString(400, u'9')); }), ErrorNumber::Overflow);
}

struct FormatCase {
    const char* name;
    double value;
    const char* numberText;
    const char* general;
};
PRINT_CASE_AS_NAME(FormatCase)

class StandardFormTest : public testing::TestWithParam<FormatCase> {};

TEST_P(StandardFormTest, NumberTextAndGeneralFormat)
{
    EXPECT_EQ(NumberText(GetParam().value), QString::fromLatin1(GetParam().numberText));
    EXPECT_EQ(FormatGeneral(GetParam().value), QString::fromLatin1(GetParam().general));
}

TEST_P(StandardFormTest, NumberTextReadsBackToTheSameFifteenDigits)
{
    const double value = GetParam().value;
    const double back = ParseNumber(NumberText(value));
    EXPECT_NEAR(back, value, std::fabs(value) * 1e-14);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StandardFormTest,
    testing::Values(FormatCase{"zero", 0, " 0", "0"}, FormatCase{"minusZero", -0.0, " 0", "0"},
                    FormatCase{"integer", 12, " 12", "12"}, FormatCase{"negative", -54.6123, "-54.6123", "-54.6123"},
                    FormatCase{"half", 0.5, " .5", "0.5"}, FormatCase{"negativeFraction", -0.25, "-.25", "-0.25"},
                    FormatCase{"third", 1.0 / 3, " .333333333333333", "0.333333333333333"},
                    FormatCase{"twoThirdsRoundsUp", 2.0 / 3, " .666666666666667", "0.666666666666667"},
                    FormatCase{"binaryNoiseHidden", 0.1 + 0.2, " .3", "0.3"},
                    FormatCase{"smallestFixed", 0.0001, " .0001", "0.0001"},
                    FormatCase{"belowFixed", 0.00001, " 1E-05", "1E-05"},
                    FormatCase{"exponentWithMantissa", -1.5e-5, "-1.5E-05", "-1.5E-05"},
                    FormatCase{"largestFixed", 123456789012345, " 123456789012345", "123456789012345"},
                    FormatCase{"roundsUpIntoExponentForm", 999999999999999.9, " 1E+15", "1E+15"},
                    FormatCase{"fromE15", 1e15, " 1E+15", "1E+15"},
                    FormatCase{"threeDigitExponent", 1e100, " 1E+100", "1E+100"},
                    FormatCase{"tinyExponent", 2.5e-300, " 2.5E-300", "2.5E-300"},
                    FormatCase{"trailingZerosDropped", 1200.5, " 1200.5", "1200.5"},
                    FormatCase{"fifteenDigits", 3.14159265358979323, " 3.14159265358979", "3.14159265358979"}),
    CaseName());

struct PatternCase {
    const char* name;
    double value;
    const char* pattern;
    const char* expected;
};
PRINT_CASE_AS_NAME(PatternCase)

class FormatNumberTest : public testing::TestWithParam<PatternCase> {};

TEST_P(FormatNumberTest, Formats)
{
    EXPECT_EQ(FormatNumber(GetParam().value, QString::fromLatin1(GetParam().pattern)),
              QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatNumberTest,
    testing::Values(PatternCase{"kelvin", 300, "#000", "300"}, PatternCase{"threeDigitsAtLeast", 0, "#000", "000"},
                    PatternCase{"fourDigits", 1100, "#000", "1100"}, PatternCase{"celsiusZero", 0, "###0", "0"},
                    PatternCase{"celsius", 800, "###0", "800"}, PatternCase{"wholeRounded", 2.6, "####0", "3"},
                    PatternCase{"halfToEven", 2.5, "####0", "2"}, PatternCase{"negativeHalfToEven", -3.5, "###0", "-4"},
                    PatternCase{"kilojoules", -10 * 4.184, "###0.000", "-41.840"},
                    PatternCase{"energy", 35.20449, "###0.000", "35.204"},
                    PatternCase{"smallEnergy", 0.0004, "###0.000", "0.000"},
                    PatternCase{"negativeRoundsToZeroHasNoSign", -0.0004, "###0.000", "0.000"},
                    PatternCase{"percentBelowTen", 9.9996, "0.000", "10.000"},
                    PatternCase{"percentTwoIntegerDigits", 5, "00.00", "05.00"},
                    PatternCase{"percent", 10, "00.00", "10.00"},
                    PatternCase{"kpSmall", 1.5e-5, "0.00E+00", "1.50E-05"},
                    PatternCase{"kpZero", 0, "0.00E+00", "0.00E+00"},
                    PatternCase{"kpLarge", 1.234e12, "0.00E+00", "1.23E+12"},
                    PatternCase{"kpOne", 1, "0.00E+00", "1.00E+00"},
                    PatternCase{"kpRoundsIntoNextDecade", 9.999e99, "0.00E+00", "1.00E+100"},
                    PatternCase{"kpNegative", -3.2e-7, "0.00E+00", "-3.20E-07"},
                    PatternCase{"kpTiny", 4.94e-322, "0.00E+00", "4.94E-322"},
                    PatternCase{"exponentSignOnlyWhenNegative", 1500, "0.0E-00", "1.5E03"},
                    PatternCase{"optionalDecimals", 2.5, "0.##", "2.5"},
                    PatternCase{"noIntegerDigitRequired", 0.25, "#.00", ".25"}),
    CaseName());

TEST(PadLeftTest, PadsTheGeneralFormatButNeverCuts)
{
    EXPECT_EQ(PadLeft(0, 3), QStringLiteral("  0"));
    EXPECT_EQ(PadLeft(100, 3), QStringLiteral("100"));
    EXPECT_EQ(PadLeft(-35, 5), QStringLiteral("  -35"));
    EXPECT_EQ(PadLeft(0.5, 5), QStringLiteral("  0.5"));
    EXPECT_EQ(PadLeft(123456, 3), QStringLiteral("123456"));
}

}  // namespace
