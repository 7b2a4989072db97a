#include "common/NumberFormat.h"

#include "common/ErrorNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// A carriage return is not among them, so it ends a number.
bool isSkipped(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

// Walks a text while skipping the characters the leading-number rule ignores.
class NumberScanner {
public:
    explicit NumberScanner(QStringView text) : text_(text) {}

    // Moves past skipped characters before it looks, so "1 2 3" reads as 123. At the end it gives
    // a null QChar, which is no digit and so stops the digit loops.
    QChar peek()
    {
        while (pos_ < text_.size() && isSkipped(text_[pos_]))
            ++pos_;
        return pos_ < text_.size() ? text_[pos_] : QChar();
    }
    // Call it only after peek has found a character: it neither skips blanks nor checks for the
    // end.
    void take() { ++pos_; }

    // True when only skipped characters are left.
    bool atEnd()
    {
        peek();
        return pos_ == text_.size();
    }

    // Callers that want one particular character pass it twice.
    bool takeIf(QChar a, QChar b)
    {
        const QChar c = peek();
        if (c != a && c != b)
            return false;
        take();
        return true;
    }

    // Appends the digits that follow; returns how many.
    int takeDigits(std::string& out)
    {
        int count = 0;
        for (QChar c = peek(); c >= u'0' && c <= u'9'; c = peek()) {
            out.push_back(char(c.unicode()));
            take();
            ++count;
        }
        return count;
    }

    // For the exponent: the scanner must be able to step back when "E" has no digits behind it.
    qsizetype position() const { return pos_; }
    void rewind(qsizetype pos) { pos_ = pos; }

private:
    QStringView text_;
    qsizetype pos_ = 0;
};

// Reads the whole number's digits; returns how many there were.
int parseRadix(NumberScanner& scan, int radix, double& value)
{
    value = 0;
    int count = 0;
    for (;;) {
        const QChar c = scan.peek();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (radix == 16 && c.toUpper() >= u'A' && c.toUpper() <= u'F')
            digit = c.toUpper().unicode() - u'A' + 10;
        // A digit too large for the radix ends the number: "&O18" gives 1 and leaves the 8 unread,
        // so the text is not whole.
        if (digit < 0 || digit >= radix)
            break;
        scan.take();
        ++count;
        value = CheckedValue(value * radix + digit);
    }
    return count;
}

// A decimal exponent read from digits, saturated far beyond any double's range.
long long saturatedExponent(const std::string& digits)
{
    long long e = 0;
    // Clamping at each digit keeps e * 10 from overflowing however long the text is: 99999999
    // reaches 100000 at its sixth digit and stays there.
    for (char c : digits)
        e = std::min(e * 10 + (c - '0'), 100000LL);
    return e;
}

// Decimal digits of |value| rounded to 15 significant digits: value = 0.d1d2... needs the
// exponent of d1, so that value = d1.d2d3... × 10^exponent. Trailing zeros are dropped.
struct Digits15 {
    std::string digits;
    int exponent = 0;
};

// The scientific digits of magnitude with the given number of decimals: "d.ddde±XX".
std::string scientificText(double magnitude, int decimals)
{
    // Besides the decimals there are at most a digit, a point and five characters of exponent such
    // as "e-324", so 16 spare characters are enough.
    std::string buf(size_t(decimals) + 16, '\0');
    const auto r =
        std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::scientific, decimals);
    buf.resize(size_t(r.ptr - buf.data()));
    return buf;
}

// Needs at least one decimal, because it takes index 1 for the point: "1.2500e+02" gives the
// digits "12500" and the exponent 2.
Digits15 splitScientific(const std::string& text)
{
    const auto ePos = text.find('e');
    Digits15 d;
    d.digits = text.substr(0, 1) + text.substr(2, ePos - 2);
    d.exponent = std::stoi(text.substr(ePos + 1));
    return d;
}

// std::from_chars reports a value past the double range as an error instead of returning infinity,
// which is what digits15 relies on.
bool readsAsDouble(const std::string& text)
{
    double value = 0;
    return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc();
}

Digits15 digits15(double magnitude)
{
    std::string text = scientificText(magnitude, 14);
    // Just below the largest double the 15 digits round up past it (1.79769313486232E+308),
    // and the text would read back as an overflow: such values round toward zero instead,
    // which only the digits of the largest double itself can reach.
    if (!readsAsDouble(text)) {
        text = scientificText(std::numeric_limits<double>::max(), 20);
        // The first 16 characters are one digit, the point and 14 decimals. Cutting there drops
        // the rest without rounding: 1.79769313486231570815e+308 becomes 1.79769313486231e+308.
        text = text.substr(0, 16) + text.substr(text.find('e'));
    }
    Digits15 d = splitScientific(text);
    // One digit is kept, so the callers can take the first without a check.
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// The text of a value that is no number. The formats are total over every double, so that
// showing a value that went wrong somewhere upstream never fails.
QString nonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString standardForm(double value, bool leadingZero)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    // Negative zero compares equal to 0 too, so it is written without a sign.
    if (value == 0)
        return QStringLiteral("0");
    const Digits15 d = digits15(std::fabs(value));
    std::string out = value < 0 ? "-" : "";
    // The exponent is the one after rounding, so 999999999999999.9 is written as 1E+15. At the
    // small end 0.0001 has exponent -4 and stays plain, while 0.00001 becomes 1E-05.
    if (d.exponent < -4 || d.exponent >= 15) {
        out += d.digits.substr(0, 1);
        if (d.digits.size() > 1)
            out += "." + d.digits.substr(1);
        const int e = std::abs(d.exponent);
        out += d.exponent < 0 ? "E-" : "E+";
        out += (e < 10 ? "0" : "") + std::to_string(e);
    } else if (d.exponent >= 0) {
        const auto intDigits = size_t(d.exponent) + 1;
        std::string digits = d.digits;
        // Puts back zeros that digits15 dropped before the point: 1200 arrives as "12" with
        // exponent 3, needs four integer digits and gets two zeros.
        if (digits.size() < intDigits)
            digits.append(intDigits - digits.size(), '0');
        out += digits.substr(0, intDigits);
        if (digits.size() > intDigits)
            out += "." + digits.substr(intDigits);
    } else {
        out += leadingZero ? "0." : ".";
        // 0.0025 has exponent -3, so 3 - 1 = 2 zeros stand between the point and "25".
        out.append(size_t(-d.exponent - 1), '0');
        out += d.digits;
    }
    return QString::fromLatin1(out);
}

struct Pattern {
    int minIntegerDigits = 0;
    int decimals = 0;          // digits after the point: '0' and '#' alike, '#' ones dropped when zero
    int optionalDecimals = 0;  // trailing '#' decimals
    bool scientific = false;
    bool exponentSignAlways = false;
    int minExponentDigits = 0;
};

// "0.0##" gives one integer digit, three decimals and two of them optional; "0.00E+00" gives two
// decimals, a sign that is always shown and two exponent digits.
Pattern parsePattern(QStringView pattern)
{
    Pattern p;
    bool afterPoint = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'E' || c == u'e') {
            p.scientific = true;
            p.exponentSignAlways = i + 1 < pattern.size() && pattern[i + 1] == u'+';
            for (qsizetype j = i + 1; j < pattern.size(); ++j)
                p.minExponentDigits += pattern[j] == u'0';
            break;
        }
        if (c == u'.') {
            afterPoint = true;
        } else if (afterPoint) {
            ++p.decimals;
            // Only an unbroken run of '#' at the end is optional. A '0' after it starts the count
            // again, so "0.#0" keeps both decimals.
            p.optionalDecimals = c == u'#' ? p.optionalDecimals + 1 : 0;
        } else if (c == u'0') {
            ++p.minIntegerDigits;
        }
    }
    return p;
}

bool allZeroDigits(const std::string& s)
{
    return s.find_first_of("123456789") == std::string::npos;
}

}  // namespace

namespace {

// The leading number of a text, and whether the text held nothing else besides the skipped
// blanks.
struct ScannedNumber {
    double value = 0;
    bool whole = false;
};

// The separate digits and the exponent serve only when std::from_chars finds number out of range,
// an error it gives for values too large and too small alike.
double decimalValue(const std::string& number, const std::string& integerDigits, const std::string& fractionDigits,
                    long long exponent)
{
    double value = 0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)ptr;
    if (ec != std::errc::result_out_of_range)
        return value + 0.0;  // -0 reads as 0
    // Too large or too small: tell them apart by the decimal magnitude of the first digit.
    const auto firstInt = integerDigits.find_first_not_of('0');
    long long magnitude;
    if (firstInt != std::string::npos) {
        // Counts the decimal places before the point: "12e400" gives 400 + 2 = 402 and overflows,
        // while "0.001e-400" goes through the fraction below, gives -400 - 2 = -402 and reads as
        // 0.
        magnitude = exponent + static_cast<long long>(integerDigits.size() - firstInt);
    } else {
        const auto firstFraction = fractionDigits.find_first_not_of('0');
        if (firstFraction == std::string::npos)
            return 0;
        magnitude = exponent - static_cast<long long>(firstFraction);
    }
    if (magnitude > 0)
        throw AppError(ErrorNumber::Overflow, "overflow");
    return 0;
}

// Reads as much of the text as forms a number. Where none begins, value stays 0 and whole stays
// false.
ScannedNumber scanNumber(QStringView text)
{
    NumberScanner scan(text);
    ScannedNumber result;

    if (scan.peek() == u'&') {
        scan.take();
        int radix = 0;
        if (scan.takeIf(u'H', u'h'))
            radix = 16;
        else if (scan.takeIf(u'O', u'o'))
            radix = 8;
        // parseRadix must run before atEnd, since it moves the scanner. "&H" without a digit gives
        // 0 and is not whole.
        if (radix != 0)
            result.whole = parseRadix(scan, radix, result.value) > 0 && scan.atEnd();
        return result;
    }

    std::string number;
    if (scan.takeIf(u'-', u'-'))
        number = "-";
    else
        scan.takeIf(u'+', u'+');
    std::string integerDigits, fractionDigits;
    scan.takeDigits(integerDigits);
    if (scan.takeIf(u'.', u'.'))
        scan.takeDigits(fractionDigits);
    // A lone sign or point is no number, but ".5" and "5." both are.
    if (integerDigits.empty() && fractionDigits.empty())
        return result;

    long long exponent = 0;
    const auto beforeExponent = scan.position();
    // D marks an exponent just as E does: "1D3" is 1000.
    if (scan.takeIf(u'E', u'e') || scan.takeIf(u'D', u'd')) {
        bool negativeExponent = false;
        if (scan.takeIf(u'-', u'-'))
            negativeExponent = true;
        else
            scan.takeIf(u'+', u'+');
        std::string exponentDigits;
        if (scan.takeDigits(exponentDigits) > 0) {
            exponent = saturatedExponent(exponentDigits);
            if (negativeExponent)
                exponent = -exponent;
        } else {
            // The letter was not an exponent after all: "5EUR" gives 5, and stepping back leaves
            // the E unread, so the text is not whole.
            scan.rewind(beforeExponent);
        }
    }

    // std::from_chars takes neither a leading plus nor a D exponent, so the text is put together
    // anew: "+.5D2" becomes "0.5e2", which is 50.
    number += integerDigits.empty() ? "0" : integerDigits;
    if (!fractionDigits.empty())
        number += "." + fractionDigits;
    number += "e" + std::to_string(exponent);
    result.value = decimalValue(number, integerDigits, fractionDigits, exponent);
    result.whole = scan.atEnd();
    return result;
}

}  // namespace

// Whatever follows the number is ignored: "12abc" gives 12 and "abc" gives 0. A number too large
// for a double throws Overflow.
double ParseNumber(QStringView text)
{
    return scanNumber(text).value;
}

std::optional<double> ParseWholeNumber(QStringView text)
{
    // Blank text counts as zero. It has to be caught here, because scanNumber finds no digits in
    // it and would report it as not whole.
    if (NumberScanner(text).atEnd())
        return 0.0;
    const ScannedNumber scanned = scanNumber(text);
    if (!scanned.whole)
        return std::nullopt;
    return scanned.value;
}

QString NumberText(double value)
{
    const QString text = standardForm(value, false);
    // A value that is not negative gets a blank in the sign's place: 0.5 gives " .5" and -0.5
    // gives "-.5".
    return value < 0 ? text : u' ' + text;
}

QString FormatGeneral(double value)
{
    return standardForm(value, true);
}

QString FormatNumber(double value, QStringView pattern)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    const Pattern p = parsePattern(pattern);
    const double magnitude = std::fabs(value);
    std::string body;
    bool zero;

    if (p.scientific) {
        const std::string text = scientificText(magnitude, p.decimals);
        const auto ePos = text.find('e');
        const std::string mantissa = text.substr(0, ePos);
        const int exponent = std::stoi(text.substr(ePos + 1));
        std::string expDigits = std::to_string(std::abs(exponent));
        // std::to_string writes no leading zeros, so they are added here: 12345 with "0.00E+00"
        // has exponent 4, padded to "04", and comes out as "1.23E+04".
        if (int(expDigits.size()) < p.minExponentDigits)
            expDigits.insert(0, size_t(p.minExponentDigits) - expDigits.size(), '0');
        const char* sign = exponent < 0 ? "-" : (p.exponentSignAlways ? "+" : "");
        body = mantissa + "E" + sign + expDigits;
        zero = allZeroDigits(mantissa);
    } else {
        // The largest double has 309 integer digits.
        std::string text(size_t(p.decimals) + 320, '\0');
        const auto r =
            std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::fixed, p.decimals);
        text.resize(size_t(r.ptr - text.data()));
        zero = allZeroDigits(text);
        auto point = text.find('.');
        std::string integer = text.substr(0, point);
        std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
        // At most the optional decimals go: with "0.0##", 2.5 is first "2.500" and ends as "2.5",
        // while 2 keeps one zero and ends as "2.0".
        for (int i = 0; i < p.optionalDecimals && !fraction.empty() && fraction.back() == '0'; ++i)
            fraction.pop_back();
        // A pattern without a '0' before the point, such as "#.00", writes 0.5 as ".50".
        if (integer == "0" && p.minIntegerDigits == 0)
            integer.clear();
        if (int(integer.size()) < p.minIntegerDigits)
            integer.insert(0, size_t(p.minIntegerDigits) - integer.size(), '0');
        body = fraction.empty() ? integer : integer + "." + fraction;
    }
    // The minus is dropped when rounding leaves only zeros: -0.004 with "0.00" gives "0.00", not
    // "-0.00".
    return QString::fromLatin1((value < 0 && !zero ? "-" : "") + body);
}

// A text longer than width is returned whole, not cut, so a column can grow wider than asked.
QString PadLeft(double value, int width)
{
    return FormatGeneral(value).rightJustified(width, u' ');
}

void AppendExactNumber(QByteArray& out, double value)
{
    constexpr qsizetype MostChars = 32;
    const qsizetype at = out.size();
    // The number is written straight into the array's new tail, which is then trimmed to the
    // length used. The shortest form of a double takes at most 24 characters, as in
    // -2.2250738585072014e-308.
    out.resize(at + MostChars);
    char* const first = out.data() + at;
    const auto [end, error] = std::to_chars(first, first + MostChars, value);
    if (error != std::errc())
        throw AppError(ErrorNumber::InternalError, "number not written");
    out.resize(at + (end - first));
}

QString ExactNumber(double value)
{
    QByteArray text;
    AppendExactNumber(text, value);
    return QString::fromLatin1(text);
}

QString NumberFromLn(double ln, int digits)
{
    if (!std::isfinite(ln))
        return FormatGeneral(std::exp(ln));
    // An ulp of ln is the value's relative error: the digits beyond it would be the log's noise.
    const double error = std::max(std::fabs(ln), 1.0) * std::numeric_limits<double>::epsilon();
    digits = std::clamp(int(std::floor(-std::log10(error))), 3, digits);
    // In long double, so that splitting off the exponent adds nothing to the log's own error.
    const long double log10 = static_cast<long double>(ln) / std::log(10.0L);
    long double exponent = std::floor(log10);
    QString mantissa = QString::number(double(std::pow(10.0L, log10 - exponent)), 'f', digits - 1);
    if (mantissa.startsWith(QStringLiteral("10"))) {  // rounded up to the next decade
        exponent += 1;
        mantissa = QString::number(double(std::pow(10.0L, log10 - exponent)), 'f', digits - 1);
    }
    while (mantissa.contains(u'.') && (mantissa.endsWith(u'0') || mantissa.endsWith(u'.')))
        mantissa.chop(1);
    const long long power = static_cast<long long>(exponent);
    return mantissa + (power < 0 ? QStringLiteral("e-") : QStringLiteral("e+")) +
           QStringLiteral("%1").arg(std::llabs(power), 2, 10, QLatin1Char('0'));
}

void AppendExactNumberOrLn(QByteArray& out, double value, double ln)
{
    const bool inRange = std::fabs(value) >= std::numeric_limits<double>::min() && std::isfinite(value);
    if (inRange || std::isnan(ln) || ln == -std::numeric_limits<double>::infinity())
        AppendExactNumber(out, value);
    else
        out += NumberFromLn(ln).toLatin1();
}

// Tells how many decimals the number has as typed, trailing zeros included: "1.50" gives 2,
// "1.5E-3" gives 1 + 3 = 4, and "1.5E3" gives 1 - 3 = -2, raised to 0.
int WrittenDecimals(QStringView text)
{
    qsizetype exponentAt = text.indexOf(u'e', 0, Qt::CaseInsensitive);
    if (exponentAt < 0)
        exponentAt = text.size();
    const QStringView mantissa = text.first(exponentAt);
    const qsizetype point = mantissa.indexOf(u'.');
    const int fraction = point < 0 ? 0 : int(mantissa.size() - point - 1);
    const int exponent = exponentAt < text.size() ? text.sliced(exponentAt + 1).toInt() : 0;
    return std::max(0, fraction - exponent);
}
