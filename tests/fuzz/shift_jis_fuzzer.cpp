// The Shift_JIS codec: text -> bytes -> text is the identity for every text it writes.
// bytes -> text -> bytes is not asked for, as code page 932 has characters with two codes.
// The input serves twice: as bytes to decode, and as UTF-16 code units to encode.
#include "FuzzCheck.h"
#include "common/ShiftJis.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

// Writes the text and reads it back. Plain ASCII text must always be written as itself.
void checkWritesBack(const QString& text)
{
    const auto bytes = ShiftJis::Encode(text);
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        check(bytes && *bytes == text.toLatin1());
    if (bytes)
        check(ShiftJis::Decode(*bytes) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // Any bytes decode, one character at most per byte; what they decode to writes back.
    const QString decoded = ShiftJis::Decode(bytes);
    check(decoded.size() <= bytes.size());
    checkWritesBack(decoded);

    // The bytes as UTF-16 code units: the text as it stands, and the text of only those of its
    // characters the codec writes one by one, which it must then write as a whole.
    QString text;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text += QChar(char16_t(data[i] | data[i + 1] << 8));
    checkWritesBack(text);
    QString writable;
    for (QChar c : text) {
        if (ShiftJis::Encode(QStringView(&c, 1)))
            writable += c;
    }
    check(ShiftJis::Encode(writable).has_value());
    checkWritesBack(writable);
    return 0;
}
