/*
 * Reads numbers in two steps: IsDecimalNumber checks the shape of the whole text, then
 * DecimalValue converts it. CommandLineNumber runs both so that a wrong shape and a value out of
 * range get different messages, and CommandLineCount narrows its result to a whole number.
 */
#include "cli/CommandNumber.h"

#include "cli/CalcFailure.h"

#include <charconv>
#include <cmath>

namespace {

// ASCII digits only; QChar::isDigit would also accept those of other scripts, which from_chars
// cannot read.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isSign(QChar c)
{
    return c == u'+' || c == u'-';
}

[[noreturn]] void refuse(const QString& option, const QString& text, const QString& why)
{
    throw CalcFailure{.Cause = FailureCause::BadNumber,
                      .Message = QStringLiteral("%1: \"%2\" %3").arg(option, text, why),
                      .Option = option,
                      .Value = text};
}

const QString NotANumber =
    QStringLiteral("is not a number: write a decimal number such as 2, 0.5 or 1e-3, without blanks, commas or units");
const QString BeyondDouble = QStringLiteral("is beyond the range of a double");

}  // namespace

bool IsDecimalNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && isSign(text[i]))
        ++i;
    // Counts the digits on both sides of the point together, so "5." and ".5" pass while "." and
    // "+" do not.
    qsizetype digits = 0;
    for (; i < n && isDigit(text[i]); ++i)
        ++digits;
    if (i < n && text[i] == u'.') {
        for (++i; i < n && isDigit(text[i]); ++i)
            ++digits;
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && isSign(text[i]))
            ++i;
        qsizetype exponentDigits = 0;
        for (; i < n && isDigit(text[i]); ++i)
            ++exponentDigits;
        // An exponent mark needs digits after it: "2e" and "2e+" fail here.
        if (exponentDigits == 0)
            return false;
    }
    // Anything left over fails the text: "1,5" stops at the comma with i at 1 and n at 3.
    return i == n;
}

std::optional<double> DecimalValue(QStringView text)
{
    if (!IsDecimalNumber(text))
        return std::nullopt;
    // from_chars knows no leading "+" and never looks at the locale.
    const QByteArray bytes = (text.startsWith(u'+') ? text.mid(1) : text).toLatin1();
    double value = 0;
    const auto [end, error] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    // A text of the right shape can still fail here: "1e999" is out of range.
    if (error != std::errc() || end != bytes.constData() + bytes.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double CommandLineNumber(const QString& option, const QString& text)
{
    if (!IsDecimalNumber(text))
        refuse(option, text, NotANumber);
    const auto value = DecimalValue(text);
    if (!value)
        refuse(option, text, BeyondDouble);
    return *value;
}

int CommandLineCount(const QString& option, const QString& text, int max)
{
    const double value = CommandLineNumber(option, text);
    // Tested as a double before the cast, since converting a value outside int's range is
    // undefined. "1e2" counts as 100; 2.5 differs from its floor and is refused.
    if (value != std::floor(value) || value < 1 || value > max)
        refuse(option, text, QStringLiteral("is not a whole number from 1 to %1").arg(max));
    return int(value);
}
