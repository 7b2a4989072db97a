// ParseNumber never fails on any text but with Overflow, ParseWholeNumber agrees with it, and
// every formatter writes every double; NumberText of a finite value reads back to the same text.
#include "FuzzCheck.h"
#include "common/ErrorNumber.h"
#include "common/NumberFormat.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void checkRoundTrip(double value)
{
    if (!std::isfinite(value))
        return;
    const QString text = NumberText(value);
    double back = 0;
    try {
        back = ParseNumber(text);
    } catch (const AppError&) {
        check(false);  // the text of a finite value must never overflow
    }
    check(NumberText(back) == text);
}

void checkFormats(double value, QStringView pattern)
{
    const QString general = FormatGeneral(value);
    check(!general.isEmpty());
    check(PadLeft(value, 8).endsWith(general));
    check(!NumberText(value).isEmpty());
    FormatNumber(value, pattern);
    for (const char16_t* programPattern : {u"#000", u"###0", u"###0.000", u"0.00E+00", u"0.000", u"00.00"})
        check(!FormatNumber(value, programPattern).isEmpty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The input as text: the reader must not crash, and the whole-number reader agrees with it.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const double value = ParseNumber(text);
        check(value == value);
        checkRoundTrip(value);
        checkFormats(value, u"0.0");
        const auto whole = ParseWholeNumber(text);
        if (whole)
            check(*whole == value);
    } catch (const AppError& e) {
        check(e.number() == ErrorNumber::Overflow);
    }

    // The first eight bytes as a double of any bit pattern, the rest as a format pattern.
    if (size >= sizeof(double)) {
        double value;
        std::memcpy(&value, data, sizeof value);
        checkRoundTrip(value);
        const QString pattern = QString::fromLatin1(reinterpret_cast<const char*>(data) + sizeof value,
                                                    qsizetype(std::min<std::size_t>(size - sizeof value, 24)));
        checkFormats(value, pattern);
    }
    return 0;
}
