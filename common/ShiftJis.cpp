#include "common/ShiftJis.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// Qt's "Shift_JIS" converter (ICU's IBM-943 table) maps the double-byte characters as code page
// 932 does (0x815C is U+2015, 0x8160 U+FF5E, the NEC and IBM extensions, FA40 preferred for the
// IBM ones on writing), but it is an IBM table in three respects that Windows does not share:
// the single bytes 0x1A, 0x1C and 0x7F read as U+001C, U+007F and U+001A (and are written so),
// U+F86F is written as 0x8782, and a byte it cannot read becomes U+001A too. So ASCII, where
// code page 932 is the identity, never goes through it, and U+F86F is refused before it.
constexpr const char* codec = "Shift_JIS";

constexpr char16_t ibmOnlyCharacter = 0xF86F;

bool isLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool isTrailByte(unsigned char b)
{
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// Decodes bytes that hold no ASCII character of their own (every byte is 0x80 or above or the
// trail byte of a pair), so that any U+001A the converter gives marks a byte it could not read.
QString decodeNonAscii(QByteArrayView bytes)
{
    // A stateless decoder drops a lead byte left without its trail at the very end; a line end
    // behind it (never a trail byte) makes it decode as an invalid character instead.
    QStringDecoder decoder(codec, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes.toByteArray() + '\n');
    text.chop(1);
    text.replace(QChar(0x1A), QChar::ReplacementCharacter);
    return text;
}

}  // namespace

namespace ShiftJis {

bool IsAscii(QByteArrayView bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

QString Decode(QByteArrayView bytes)
{
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);
    QString text;
    text.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            text += QChar(static_cast<unsigned char>(bytes[i++]));
            continue;
        }
        // A run of non-ASCII characters: single bytes from 0x80 and pairs of a lead and a trail
        // byte, up to the next ASCII character.
        qsizetype end = i;
        while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 0x80) {
            const bool pair = isLeadByte(static_cast<unsigned char>(bytes[end])) && end + 1 < bytes.size() &&
                              isTrailByte(static_cast<unsigned char>(bytes[end + 1]));
            end += pair ? 2 : 1;
        }
        text += decodeNonAscii(bytes.sliced(i, end - i));
        i = end;
    }
    return text;
}

std::optional<QByteArray> Encode(QStringView text)
{
    if (text.contains(QChar(ibmOnlyCharacter)))
        return std::nullopt;
    QStringEncoder encoder(codec, QStringEncoder::Flag::Stateless);
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype end = i;
        if (text[i].unicode() < 0x80) {
            while (end < text.size() && text[end].unicode() < 0x80)
                bytes += char(text[end++].unicode());
        } else {
            while (end < text.size() && text[end].unicode() >= 0x80)
                ++end;
            bytes += encoder.encode(text.sliced(i, end - i));
            if (encoder.hasError())
                return std::nullopt;
        }
        i = end;
    }
    return bytes;
}

}  // namespace ShiftJis

QStringList SplitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.mid(start, i - start).toString());
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start).toString());
    return lines;
}

QString TrimBlanks(QStringView text)
{
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\u3000'; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toString();
}
