/*
 * Turns the bytes of a help file into text for the viewer. ReadHelpFile fetches the bytes, picks a
 * charset and decodes; when the read fails it returns a generated HTML page instead, so the caller
 * has something to show either way. The charset comes from a declaration near the start of the
 * file, or else from testing whether the bytes decode as UTF-8.
 */
#include "shell/HelpFile.h"

#include "common/ShiftJis.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace {

// Browsers look no further for a declaration; a help file declares it in its head.
constexpr qsizetype DeclarationWindow = 1024;

bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool endsCharsetName(char c)
{
    // The slash ends an unquoted value in a self-closing tag, and the semicolon ends one inside a
    // content type.
    return isAsciiSpace(c) || c == '"' || c == '\'' || c == ';' || c == '>' || c == '/';
}

std::optional<HelpCharset> charsetNamed(const QByteArray& name)
{
    // The names are compared exactly, so both tables must stay in lower case to match the lowered
    // head.
    static constexpr std::array<const char*, 3> utf8Names{"utf-8", "utf8", "unicode-1-1-utf-8"};
    static constexpr std::array<const char*, 9> shiftJisNames{
        "shift_jis", "shift-jis", "sjis", "x-sjis", "ms_kanji", "csshiftjis", "windows-31j", "cp932", "ms932"};
    for (const char* known : utf8Names)
        if (name == known)
            return HelpCharset::Utf8;
    for (const char* known : shiftJisNames)
        if (name == known)
            return HelpCharset::ShiftJis;
    return std::nullopt;
}

bool isValidUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder(bytes);  // the decoder finds errors only while it decodes
    return !decoder.hasError();
}

QString decode(QByteArrayView bytes, HelpCharset charset)
{
    if (charset == HelpCharset::ShiftJis)
        return ShiftJis::Decode(bytes);
    QStringDecoder decoder(QStringDecoder::Utf8);  // drops a byte order mark
    return decoder(bytes);
}

// The page the viewer shows instead of the help: what is wrong, where the file was looked for,
// and what the user can do about it.
QString problemPage(const QString& path, const QString& problem, const QString& remedy)
{
    const QString name = QFileInfo(path).fileName().toHtmlEscaped();
    return QStringLiteral(
               "<html><head><meta charset=\"UTF-8\"></head><body>"
               "<h2>ﾍﾙﾌﾟを表示できません</h2>"
               "<p>ﾍﾙﾌﾟﾌｧｲﾙ %1 %2</p>"
               "<p>ﾌｧｲﾙ: %3</p>"
               "<p>%4</p>"
               "</body></html>")
        .arg(name, problem, QFileInfo(path).absoluteFilePath().toHtmlEscaped(), remedy.arg(name));
}

HelpDocument missing(const QString& path)
{
    return {HelpFileState::Missing, HelpCharset::Utf8,
            problemPage(path, QStringLiteral("が見つかりません。"),
                        QStringLiteral("Solvarinを起動したﾌｫﾙﾀﾞに %1 があるか確認してください。"))};
}

HelpDocument unreadable(const QString& path)
{
    return {HelpFileState::Unreadable, HelpCharset::Utf8,
            problemPage(path, QStringLiteral("を読み込めません。"),
                        QStringLiteral("%1 がﾌｫﾙﾀﾞでなく、読み取りを許されたﾌｧｲﾙであるか確認してください。"))};
}

}  // namespace

std::optional<HelpCharset> DeclaredHelpCharset(QByteArrayView bytes)
{
    // first() must not be asked for more bytes than there are, hence the minimum.
    const QByteArray head = bytes.first(std::min(bytes.size(), DeclarationWindow)).toByteArray().toLower();
    static const QByteArray key("charset");
    for (qsizetype at = head.indexOf(key); at >= 0; at = head.indexOf(key, at + 1)) {
        qsizetype i = at + key.size();
        while (i < head.size() && isAsciiSpace(head[i]))
            ++i;
        // The word may occur without a value, in a title for instance; the search then goes on
        // behind it.
        if (i >= head.size() || head[i] != '=')
            continue;
        ++i;
        while (i < head.size() && isAsciiSpace(head[i]))
            ++i;
        if (i < head.size() && (head[i] == '"' || head[i] == '\''))
            ++i;
        // For charset=Shift_JIS" in a content type the name runs up to the closing quote and gives
        // shift_jis.
        const qsizetype start = i;
        while (i < head.size() && !endsCharsetName(head[i]))
            ++i;
        // The first non-empty value decides, even an unknown one, which gives nullopt; an empty
        // value lets the search continue.
        if (i > start)
            return charsetNamed(head.mid(start, i - start));
    }
    return std::nullopt;
}

HelpCharset HelpCharsetOf(QByteArrayView bytes)
{
    if (const auto declared = DeclaredHelpCharset(bytes))
        return *declared;
    // The test comes in this order because Shift_JIS text with Japanese characters is rarely valid
    // UTF-8, while pure ASCII passes and reads the same.
    return isValidUtf8(bytes) ? HelpCharset::Utf8 : HelpCharset::ShiftJis;
}

HelpDocument ReadHelpFile(const QString& path, const FileStore& files)
{
    const FileContents contents = ReadIfThere(files, path, MaxHelpFileBytes);
    switch (contents.State) {
    case ReadState::Missing: return missing(path);
    case ReadState::Unreadable: return unreadable(path);
    case ReadState::Read: break;
    }
    const HelpCharset charset = HelpCharsetOf(contents.Bytes);
    return {HelpFileState::Read, charset, decode(contents.Bytes, charset)};
}

bool IsInDocumentLink(const QUrl& link)
{
    // "#contents" passes; "other.html#contents" fails on its path and a bare "#" on its empty
    // fragment.
    return !link.fragment().isEmpty() && link.scheme().isEmpty() && link.host().isEmpty() && link.path().isEmpty() &&
           !link.hasQuery();
}
