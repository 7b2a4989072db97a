/*
 * Checks the conversion between doubles and text in both directions, largely through tables whose
 * rows each run as a named test. Leading-number parsing comes first, then the fifteen-digit forms
 * and the patterned formats, and the two directions meet where a value is written, parsed and
 * written again. Infinities and NaN may be written as words, but a number too large for a double
 * must raise an overflow error instead of parsing to infinity. The last part covers amounts below
 * or above the range of a double, which are written from their natural logarithm. The tests share
 * no mutable state, so they can run in any order.
 */
#include "common/NumberFormat.h"

#include "AppErrors.h"
#include "CaseName.h"
#include "common/ErrorNumber.h"

#include <QRegularExpression>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>

#include <gtest/gtest.h>

namespace {

// One text and the number its start stands for. gtest requires the row names of a suite to be
// unique and free of blanks and punctuation, hence the camel case.
struct ParseCase {
    const char* name;
    const char* text;
    // Compared exactly, without a tolerance, so the literal here must round to the very double the
    // parser gives.
    double expected;
};
// Without a printer for the type, gtest dumps a failing parameter's raw bytes, which here would be
// largely pointer values.
PRINT_CASE_AS_NAME(ParseCase)

class ParseNumberTest : public testing::TestWithParam<ParseCase> {};

// Blanks, tabs and line feeds are skipped wherever they stand, so "  1 2\t3" is 123. Reading stops
// at the first character that cannot continue the number: "1.2.3" gives 1.2, and "1e" gives 1
// because an exponent without digits is dropped. A text with no number at its start gives 0 and no
// error.
TEST_P(ParseNumberTest, ReadsTheLeadingNumber)
{
    const double value = ParseNumber(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(value, GetParam().expected);
    // -0.0 == 0.0 holds, so the comparison above cannot tell them apart. Only the sign bit shows
    // whether "-0" came back as a plain zero.
    if (value == 0) {
        EXPECT_FALSE(std::signbit(value)) << "zero must be written back without a minus sign";
    }
}

// clang-format off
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
// clang-format on

TEST(ParseNumberTest, ValuesBeyondTheRangeOfADoubleRaiseOverflow)
{
    // An infinity must never reach a balance check, a Kp or a file.
    for (const char* text : {"1e309", "-1e309", "1.8e308", "1e99999999999999999999",
                             "&H"
                             "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"
                             "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"
                             "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"
                             "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"}) {
        // The texts overflow in different ways: 1.8e308 is just past the largest double, the
        // exponent of twenty nines does not fit a 64-bit integer either, and a hex text overflows
        // once it has 256 digits F, since 2^1024 - 1 rounds up to 2^1024.
        EXPECT_EQ(ErrorNumberOf([&] { ParseNumber(QString::fromLatin1(text)); }), ErrorNumber::Overflow) << text;
    }
    // No exponent here: the count of digits alone carries the value to about 1e400.
    EXPECT_EQ(ErrorNumberOf([] { ParseNumber(QString(400, u'9')); }), ErrorNumber::Overflow);
}

// One value in both fifteen-digit forms. They share digits and exponent, and differ in the place
// kept for the sign and in the 0 before the point.
struct FormatCase {
    const char* name;
    double value;
    // Starts with a blank where a negative number has its minus, and drops the 0 before the point:
    // 0.5 is " .5".
    const char* numberText;
    const char* general;
};
PRINT_CASE_AS_NAME(FormatCase)

class StandardFormTest : public testing::TestWithParam<FormatCase> {};

// Rounding to fifteen significant digits comes before the choice of form. So 0.1 + 0.2 shows as
// .3, and 999999999999999.9 rounds to sixteen digits and is written 1E+15. Fixed form runs from
// 0.0001 up to fifteen integer digits; outside that range the exponent form takes over.
TEST_P(StandardFormTest, NumberTextAndGeneralFormat)
{
    EXPECT_EQ(NumberText(GetParam().value), QString::fromLatin1(GetParam().numberText));
    EXPECT_EQ(FormatGeneral(GetParam().value), QString::fromLatin1(GetParam().general));
}

TEST_P(StandardFormTest, NumberTextReadsBackToTheSameFifteenDigits)
{
    const double value = GetParam().value;
    const double back = ParseNumber(NumberText(value));
    // Rounding to fifteen digits shifts a value by at most 5e-15 of itself, so 1e-14 leaves room
    // for it. For zero and the smallest subnormal the product is 0, and the value must come back
    // exactly.
    EXPECT_NEAR(back, value, std::fabs(value) * 1e-14);
}

// clang-format off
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
                    FormatCase{"fifteenDigits", 3.14159265358979323, " 3.14159265358979", "3.14159265358979"},
                    // The 15 digits of the largest doubles would round up past the largest double.
                    FormatCase{"largestDouble", DBL_MAX, " 1.79769313486231E+308", "1.79769313486231E+308"},
                    FormatCase{"largestNegative", -DBL_MAX, "-1.79769313486231E+308", "-1.79769313486231E+308"},
                    FormatCase{"belowLargestDouble", 1.797693134862315e308, " 1.79769313486231E+308", "1.79769313486231E+308"},
                    FormatCase{"smallestNormal", DBL_MIN, " 2.2250738585072E-308", "2.2250738585072E-308"},
                    FormatCase{"smallestSubnormal", std::numeric_limits<double>::denorm_min(), " 4.94065645841247E-324",
                               "4.94065645841247E-324"}),
    CaseName());
// clang-format on

struct PatternCase {
    const char* name;
    double value;
    // A 0 forces a digit and a # only allows one: 5 under "00.00" is "05.00", 2.5 under "0.##" is
    // "2.5". E+ writes the exponent's sign in both cases, E- only when it is negative.
    const char* pattern;
    const char* expected;
};
PRINT_CASE_AS_NAME(PatternCase)

class FormatNumberTest : public testing::TestWithParam<PatternCase> {};

// Ties go to the even digit, so 2.5 gives 2 and -3.5 gives -4. A value that rounds to zero loses
// its minus. The digits before the point and in the exponent are minimums: 9.9996 under "0.000"
// grows to "10.000", and 9.999e99 gets a three-digit exponent.
TEST_P(FormatNumberTest, Formats)
{
    EXPECT_EQ(FormatNumber(GetParam().value, QString::fromLatin1(GetParam().pattern)),
              QString::fromLatin1(GetParam().expected));
}

// clang-format off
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
// clang-format on

// NumberText writes what ParseNumber reads back as the same text: the compound data file and the
// messages carry numbers through text. Checked on the doubles at the edges of the range and on
// random bit patterns over all exponents.
void ExpectNumberTextReadsBack(double value)
{
    const QString text = NumberText(value);
    double back = 0;
    // The fatal assertion leaves only this helper, so a caller's loop goes on with its next value.
    // It would catch a largest double rounded up to 1.79769313486232E+308, which the parser
    // refuses as overflow.
    ASSERT_NO_THROW(back = ParseNumber(text)) << text.toStdString();
    // The texts are compared, not the doubles, because fifteen digits do not identify a double:
    // 0.1 + 0.2 is written " .3" and reads back as its neighbour 0.3, which has the same text.
    EXPECT_EQ(NumberText(back), text) << "value " << value;
}

TEST(NumberTextTest, ReadsBackToTheSameTextAtTheEdgesOfTheRange)
{
    const double max = DBL_MAX;
    const double tiny = std::numeric_limits<double>::denorm_min();
    // The values sit on both sides of each limit. For example, 999999999999999.4 still rounds to
    // fifteen digits in fixed form, while 999999999999999.6 rounds up into 1E+15.
    for (double value : {max, std::nextafter(max, 0.0), 1.797693134862315e308, 1.7976931348623149e308,
                         1.79769313486231e308, DBL_MIN, std::nextafter(DBL_MIN, 0.0), tiny, 2 * tiny, 3 * tiny, 1e-310,
                         999999999999999.4, 999999999999999.6, 1e15, 1e-5, 0.0001, 0.1, 1.0 / 3}) {
        ExpectNumberTextReadsBack(value);
        ExpectNumberTextReadsBack(-value);
    }
}

TEST(NumberTextTest, ReadsBackToTheSameTextForRandomDoubles)
{
    // A fixed seed makes a failure repeatable, and the standard defines this generator's sequence,
    // so each platform tries the same values.
    std::mt19937_64 random(20240601);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = random();
        double value;
        // Copying the bits gives every exponent the same chance, where a uniform distribution of
        // values would hardly ever produce a small one. memcpy does it without breaking the
        // aliasing rules.
        std::memcpy(&value, &bits, sizeof value);
        // About one pattern in 2048 has all exponent bits set and is an infinity or NaN. Those are
        // written as words, so they have no number to read back.
        if (std::isfinite(value))
            ExpectNumberTextReadsBack(value);
    }
}

// Every format is total: a value that is no number never throws, and odd finite values keep
// their shape. Rows are the values; every formatter is tried on each.
struct OddValueCase {
    const char* name;
    double value;
};
PRINT_CASE_AS_NAME(OddValueCase)

class FormatsAreTotalTest : public testing::TestWithParam<OddValueCase> {};

// The expected text is derived from the value itself, so a new row needs only a name and a double.
TEST_P(FormatsAreTotalTest, EveryFormatterWritesEveryDouble)
{
    const double value = GetParam().value;
    // Empty for a finite value; otherwise the one word every formatter here must give. A NaN has
    // no sign in its text, whatever its sign bit says.
    std::optional<QString> nonFinite;
    if (std::isnan(value))
        nonFinite = QStringLiteral("NAN");
    else if (std::isinf(value))
        nonFinite = value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    // Declared ahead because ASSERT_NO_THROW puts its statement in a block of its own, where a
    // variable declared inside would end.
    QString general, numberText, padded;
    ASSERT_NO_THROW(general = FormatGeneral(value));
    ASSERT_NO_THROW(numberText = NumberText(value));
    ASSERT_NO_THROW(padded = PadLeft(value, 12));
    // Trimming removes just the padding; a text longer than twelve characters, such as that of the
    // largest double, must come through whole.
    EXPECT_EQ(padded.trimmed(), general);
    if (nonFinite) {
        EXPECT_EQ(general, *nonFinite);
        // NaN < 0 is false, so NaN takes the blank like INF does, and only -INF stands without
        // one.
        EXPECT_EQ(numberText, value < 0 ? *nonFinite : u' ' + *nonFinite);
    } else {
        // The same digits, with the sign's place and without the 0 before the point.
        QString digits = general;
        // The lookahead removes the 0 only before a point: "-0.25" becomes ".25", but a lone "0"
        // stays.
        digits.remove(QRegularExpression("^-")).remove(QRegularExpression("^0(?=\\.)"));
        // -0.0 < 0 is false, so minus zero is expected as " 0".
        EXPECT_EQ(numberText, (value < 0 ? u'-' : u' ') + digits);
    }

    // The patterns the program uses, each with the shape it must give a finite value.
    const struct {
        const char* pattern;
        // Only the form is checked, anchored at both ends, since the largest double under "###0"
        // runs to hundreds of digits. The digits themselves are covered by the pattern table
        // above.
        const char* shape;
    } patterns[] = {{"#000", "^-?\\d{3,}$"},
                    {"###0", "^-?\\d+$"},
                    {"###0.000", "^-?\\d+\\.\\d{3}$"},
                    {"0.000", "^-?\\d+\\.\\d{3}$"},
                    {"00.00", "^-?\\d{2,}\\.\\d{2}$"},
                    {"0.00E+00", "^-?\\d\\.\\d{2}E[-+]\\d{2,3}$"},
                    {"0.##", "^-?\\d+(\\.\\d{1,2})?$"},
                    {"#.00", "^-?\\d*\\.\\d{2}$"}};
    for (const auto& p : patterns) {
        QString text;
        ASSERT_NO_THROW(text = FormatNumber(value, QString::fromLatin1(p.pattern))) << p.pattern;
        // A value that is no finite number ignores the pattern and gets neither padding nor
        // decimals.
        if (nonFinite)
            EXPECT_EQ(text, *nonFinite) << p.pattern;
        else
            EXPECT_TRUE(QRegularExpression(QString::fromLatin1(p.shape)).match(text).hasMatch())
                << p.pattern << " gave " << text.toStdString();
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    OddDoubles, FormatsAreTotalTest,
    testing::Values(OddValueCase{"zero", 0.0}, OddValueCase{"minusZero", -0.0},
                    OddValueCase{"smallestSubnormal", std::numeric_limits<double>::denorm_min()},
                    OddValueCase{"negativeSubnormal", -1e-310}, OddValueCase{"smallestNormal", DBL_MIN},
                    OddValueCase{"largest", DBL_MAX}, OddValueCase{"largestNegative", -DBL_MAX},
                    OddValueCase{"infinity", std::numeric_limits<double>::infinity()},
                    OddValueCase{"minusInfinity", -std::numeric_limits<double>::infinity()},
                    OddValueCase{"nan", std::numeric_limits<double>::quiet_NaN()},
                    OddValueCase{"negativeNan", -std::numeric_limits<double>::quiet_NaN()}),
    CaseName());
// clang-format on

struct WholeNumberCase {
    const char* name;
    const char* text;
    std::optional<double> expected;  // nullopt: not a number
};
PRINT_CASE_AS_NAME(WholeNumberCase)

class ParseWholeNumberTest : public testing::TestWithParam<WholeNumberCase> {};

// Nothing may be left over after the number: "12abc" and "1E" are refused here, although the
// leading-number rule reads 12 and 1 from them. An empty or blank text counts as 0, not as a
// refusal.
TEST_P(ParseWholeNumberTest, ReadsOnlyATextThatIsANumber)
{
    // The rows with full-width characters need UTF-8 decoding; such digits and blanks are not part
    // of the grammar.
    const QString text = QString::fromUtf8(GetParam().text);
    const auto value = ParseWholeNumber(text);
    // An empty optional equals only another empty one, so a refused text cannot pass for a parsed
    // 0.
    EXPECT_EQ(value, GetParam().expected);
    if (value) {
        EXPECT_EQ(*value, ParseNumber(text)) << "the same grammar as the leading-number rule";
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseWholeNumberTest,
    testing::Values(WholeNumberCase{"empty", "", 0.0}, WholeNumberCase{"blanksOnly", " \t ", 0.0},
                    WholeNumberCase{"number", "-32.8213", -32.8213},
                    WholeNumberCase{"blanksAnywhere", " - 1 2.5 E 1 ", -125.0},
                    WholeNumberCase{"standardForm", " .5", 0.5}, WholeNumberCase{"exponentD", "1D2", 100.0},
                    WholeNumberCase{"trailingPoint", "5.", 5.0}, WholeNumberCase{"hex", "&HFF", 255.0},
                    WholeNumberCase{"octal", "&o17", 15.0}, WholeNumberCase{"letters", "abc", std::nullopt},
                    WholeNumberCase{"numberThenLetters", "12abc", std::nullopt},
                    WholeNumberCase{"exponentWithoutDigits", "1E", std::nullopt},
                    WholeNumberCase{"secondPoint", "1.2.3", std::nullopt},
                    WholeNumberCase{"comma", "1,5", std::nullopt}, WholeNumberCase{"signOnly", "-", std::nullopt},
                    WholeNumberCase{"pointOnly", ".", std::nullopt},
                    WholeNumberCase{"hexWithoutDigits", "&H", std::nullopt},
                    WholeNumberCase{"hexThenOther", "&H1G", std::nullopt},
                    WholeNumberCase{"ampersandAlone", "&X1", std::nullopt},
                    WholeNumberCase{"fullWidthDigits", "１２", std::nullopt},
                    WholeNumberCase{"fullWidthBlank", "1\u3000", std::nullopt}),
    CaseName());
// clang-format on

TEST(ParseWholeNumberTest, ValuesBeyondTheRangeOfADoubleRaiseOverflow)
{
    // A well-formed number out of range raises the error instead of giving nullopt, which is kept
    // for texts that are no number.
    EXPECT_EQ(ErrorNumberOf([] { ParseWholeNumber(u"1e309"); }), ErrorNumber::Overflow);
}

// The width is a minimum: 100 just fills three places, and 123456 keeps all its digits and
// overruns them. The 0 before the point stays, as in the general format.
TEST(PadLeftTest, PadsTheGeneralFormatButNeverCuts)
{
    EXPECT_EQ(PadLeft(0, 3), QStringLiteral("  0"));
    EXPECT_EQ(PadLeft(100, 3), QStringLiteral("100"));
    EXPECT_EQ(PadLeft(-35, 5), QStringLiteral("  -35"));
    EXPECT_EQ(PadLeft(0.5, 5), QStringLiteral("  0.5"));
    EXPECT_EQ(PadLeft(123456, 3), QStringLiteral("123456"));
}

// A trace amount below the range of a double used to be written as 0; it is written from its
// log, with its own decimal exponent.
TEST(NumberFromLnTest, WritesAValueNoDoubleHoldsFromItsLog)
{
    // Adding a multiple of this shifts the decimal exponent: log(1.83) - 330 * ln10 is the log of
    // 1.83e-330, a value that could not be computed first and then passed to log.
    const double ln10 = std::log(10.0);
    const struct {
        double ln;
        const char* text;
    } rows[] = {{std::log(1.83) - 330 * ln10, "1.83e-330"},
                {std::log(2.5) + 868 * ln10, "2.5e+868"},
                {-5000 * ln10, "1e-5000"},
                {std::log(9.9999999999999999) - 400 * ln10, "1e-399"},  // rounds up to the next decade
                // An ulp of ln is 5e-13 of the value here: twelve digits hold, the rest is noise.
                {std::log(1.23456789012345) - 1000 * ln10, "1.23456789012e-1000"}};
    for (const auto& row : rows) {
        EXPECT_EQ(NumberFromLn(row.ln), QString::fromLatin1(row.text)) << row.ln;
    }
    // The second argument limits the significant digits: with three, 1.834 is cut back to 1.83.
    EXPECT_EQ(NumberFromLn(std::log(1.834) - 330 * ln10, 3), QStringLiteral("1.83e-330"));
}

// The double wins as long as it is a normal number or a true zero. The log is used when the value
// has underflowed to 0 or to a subnormal.
TEST(NumberFromLnTest, OnlyWhatNoDoubleHoldsComesFromTheLog)
{
    // Starts from an empty array on each call, because the function under test appends to what is
    // there.
    const auto written = [](double value, double ln) {
        QByteArray out;
        AppendExactNumberOrLn(out, value, ln);
        return out;
    };
    EXPECT_EQ(written(0.25, std::log(0.25)), QByteArray("0.25"));
    // The log deliberately does not match the value, so any use of it would show in the text.
    EXPECT_EQ(written(1e-300, 12345), QByteArray("1e-300")) << "a normal double is written as it is";
    EXPECT_EQ(written(0, -INFINITY), QByteArray("0")) << "an exact 0 stays 0";
    // The value is 0 here too, but its finite log shows that it underflowed; only a log of minus
    // infinity marks an exact 0.
    EXPECT_EQ(written(0, std::log(3.0) - 400 * std::log(10.0)), QByteArray("3e-400"));
    // The literal is the smallest subnormal, which has a single significant bit, so the twelve
    // digits can only come from the log.
    EXPECT_EQ(written(4.9e-324, std::log(4.94065645841) - 324 * std::log(10.0)), QByteArray("4.94065645841e-324"))
        << "a subnormal has lost its digits";
}

}  // namespace
