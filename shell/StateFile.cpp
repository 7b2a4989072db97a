#include "shell/StateFile.h"

#include "common/ErrorNumber.h"
#include "common/ItemReader.h"
#include "common/NumberFormat.h"
#include "common/SettingsLine.h"
#include "common/ShiftJis.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <variant>

using namespace Qt::StringLiterals;

namespace {

using Kind = PanelControl::Kind;

// What a key's value goes into: an integer or flag, a single, a text, or a field of the panel.
using Target = std::variant<std::int16_t Settings::*, float Settings::*, QString Settings::*, PanelControl>;

struct StateKey {
    QLatin1StringView Name;
    Target Into;
};

// The keys in the order of the whole file.
constexpr std::array<StateKey, 36> stateKeys{{
    {"LimitPos"_L1, &Settings::LimitPos},
    {"PlotMode"_L1, &Settings::PlotMode},
    {"ReactantNum1"_L1, PanelControl{Kind::ReactNum, 0}},
    {"ReactantNum2"_L1, PanelControl{Kind::ReactNum, 1}},
    {"ReactantNum3"_L1, PanelControl{Kind::ReactNum, 2}},
    {"ReactantNum4"_L1, PanelControl{Kind::ReactNum, 3}},
    {"Reactant1"_L1, PanelControl{Kind::React, 0}},
    {"Reactant2"_L1, PanelControl{Kind::React, 1}},
    {"Reactant3"_L1, PanelControl{Kind::React, 2}},
    {"Reactant4"_L1, PanelControl{Kind::React, 3}},
    {"MolarRatio1"_L1, PanelControl{Kind::Molar, 0}},
    {"MolarRatio2"_L1, PanelControl{Kind::Molar, 1}},
    {"MolarRatio3"_L1, PanelControl{Kind::Molar, 2}},
    {"MolarRatio4"_L1, PanelControl{Kind::Molar, 3}},
    {"ProductNum1"_L1, PanelControl{Kind::ProductNum, 0}},
    {"ProductNum2"_L1, PanelControl{Kind::ProductNum, 1}},
    {"ProductNum3"_L1, PanelControl{Kind::ProductNum, 2}},
    {"ProductNum4"_L1, PanelControl{Kind::ProductNum, 3}},
    {"Product1"_L1, PanelControl{Kind::Product, 0}},
    {"Product2"_L1, PanelControl{Kind::Product, 1}},
    {"Product3"_L1, PanelControl{Kind::Product, 2}},
    {"Product4"_L1, PanelControl{Kind::Product, 3}},
    {"Pressure"_L1, PanelControl{Kind::Pressure, 0}},
    {"KeepTopCheck"_L1, &Settings::KeepTopCheck},
    {"TetraPrecision"_L1, &Settings::TetraPrecision},
    {"DispHelp"_L1, &Settings::DispHelp},
    {"KeepMode"_L1, &Settings::KeepMode},
    {"ColorPrintMode"_L1, &Settings::ColorPrintMode},
    {"MainLeft"_L1, &Settings::MainLeft},
    {"MainTop"_L1, &Settings::MainTop},
    {"ResultsLeft"_L1, &Settings::ResultsLeft},
    {"ResultsTop"_L1, &Settings::ResultsTop},
    {"Search"_L1, &Settings::Search},
    {"UsualDirectory"_L1, &Settings::UsualDirectory},
    {"PrintFontName"_L1, &Settings::PrintFontName},
    {"PrintFontSize"_L1, &Settings::PrintFontSize},
}};

// The keys of the environment block, in its order.
constexpr std::array<QLatin1StringView, 10> environmentKeys{
    "KeepTopCheck"_L1, "KeepMode"_L1,    "DispHelp"_L1,   "ColorPrintMode"_L1, "MainLeft"_L1,
    "MainTop"_L1,      "ResultsLeft"_L1, "ResultsTop"_L1, "Search"_L1,         "UsualDirectory"_L1,
};

// Keys are matched and numbers read on the raw bytes, and a text is decoded only for the last
// item of its key, the one that counts: decoding every item made a large file take seconds.
// This reads what decoding first would: every character of a key or a number and the half-width
// blank is one ASCII byte, and the full-width blank is the pair 0x81 0x40, so reading character
// by character from the start of an item, a character boundary, finds them where decoding does.

// The position after the blanks from pos on (a character boundary): half-width blanks and the
// full-width blank, which the trim of keys and values removes.
qsizetype skipBlanks(QByteArrayView bytes, qsizetype pos)
{
    for (;;) {
        if (pos < bytes.size() && bytes[pos] == ' ')
            ++pos;
        else if (pos + 1 < bytes.size() && bytes[pos] == '\x81' && bytes[pos + 1] == '\x40')
            pos += 2;
        else
            return pos;
    }
}

bool isKeyCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The key of an item, from the raw text before its "=": blanks around it and its case do not
// count. -1 for a key of no setting.
int findKey(QByteArrayView raw)
{
    // Keys are letters and digits; whatever else stands between the blanks is no key.
    const qsizetype begin = skipBlanks(raw, 0);
    qsizetype end = begin;
    while (end < raw.size() && isKeyCharacter(raw[end]))
        ++end;
    if (end == begin || skipBlanks(raw, end) != raw.size())
        return -1;
    const QByteArrayView key = raw.sliced(begin, end - begin);
    for (int i = 0; i < int(stateKeys.size()); ++i) {
        const QLatin1StringView name = stateKeys[i].Name;
        // Setting bit 0x20 lower-cases a letter and leaves a digit as it is.
        if (name.size() == key.size() &&
            std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) { return (a | 0x20) == (b | 0x20); }))
            return i;
    }
    return -1;
}

// A whole number of up to nine digits with an optional minus sign and nothing else but blanks
// after it: what the program writes for its integers and flags, read without building a text.
std::optional<double> plainWholeNumber(QByteArrayView text)
{
    qsizetype i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative)
        ++i;
    const qsizetype firstDigit = i;
    double value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - firstDigit < 9)
        value = value * 10 + (text[i++] - '0');
    if (i == firstDigit)
        return std::nullopt;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i != text.size())
        return std::nullopt;
    return negative ? -value : value;
}

// The number at the start of a value, by the leading-number rule, after the trim of the value's
// blanks. The first byte outside ASCII ends the number, so the bytes before it are all it needs.
double leadingNumber(QByteArrayView value)
{
    const qsizetype begin = skipBlanks(value, 0);
    qsizetype end = begin;
    while (end < value.size() && static_cast<unsigned char>(value[end]) < 0x80)
        ++end;
    const QByteArrayView number = value.sliced(begin, end - begin);
    if (const auto plain = plainWholeNumber(number))
        return *plain;
    return ParseNumber(QString::fromLatin1(number));
}

// An integer or flag: the number rounded to the nearest integer, halves to the even one
// (nearbyint in the default rounding mode, which nothing here changes). Nothing when it does
// not fit 16 bits.
std::optional<std::int16_t> readInteger(QByteArrayView value)
{
    double number;
    try {
        number = leadingNumber(value);
    } catch (const AppError&) {
        return std::nullopt;
    }
    const double rounded = std::nearbyint(number);
    if (!(rounded >= std::numeric_limits<std::int16_t>::min() && rounded <= std::numeric_limits<std::int16_t>::max()))
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

// A single: the number unrounded. Nothing when it does not fit.
std::optional<float> readSingle(QByteArrayView value)
{
    double number;
    try {
        number = leadingNumber(value);
    } catch (const AppError&) {
        return std::nullopt;
    }
    if (!(std::fabs(number) <= std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(number);
}

// A text value decoded, without the blanks at its ends. Those at its start are passed over before
// decoding and those at its end cut off after, so that a long text is not copied once more.
QString trimmedText(QByteArrayView value)
{
    QString text = ShiftJis::Decode(value.sliced(skipBlanks(value, 0)));
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == u' ' || text[end - 1] == u'\u3000'))
        --end;
    text.truncate(end);
    return text;
}

// Takes the items of a file one after another. The texts' raw values point into the bytes of
// the file, which must live until Finish.
class StateItems {
public:
    explicit StateItems(Settings& settings) : settings_(settings) {}

    void Take(QByteArrayView item)
    {
        // "=" lies below 0x40 and so is never the trail byte of a Shift_JIS character.
        const qsizetype equals = item.indexOf('=');
        if (equals < 0)
            return;
        const int key = findKey(item.first(equals));
        if (key < 0)
            return;
        const QByteArrayView value = item.sliced(equals + 1);
        std::visit(
            [&](auto target) {
                using Member = decltype(target);
                if constexpr (std::is_same_v<Member, std::int16_t Settings::*>) {
                    if (const auto number = readInteger(value))
                        settings_.*target = *number;
                } else if constexpr (std::is_same_v<Member, float Settings::*>) {
                    if (const auto number = readSingle(value))
                        settings_.*target = *number;
                } else {
                    // A text cannot fail: the last item of its key wins.
                    lastTexts_[key] = value;
                }
            },
            stateKeys[key].Into);
    }

    void Finish()
    {
        for (size_t key = 0; key < stateKeys.size(); ++key) {
            if (!lastTexts_[key])
                continue;
            const QString text = trimmedText(*lastTexts_[key]);
            if (const auto* member = std::get_if<QString Settings::*>(&stateKeys[key].Into))
                settings_.** member = text;
            else if (const auto* field = std::get_if<PanelControl>(&stateKeys[key].Into))
                settings_.Reaction[*field] = text;
        }
    }

private:
    Settings& settings_;
    std::array<std::optional<QByteArrayView>, stateKeys.size()> lastTexts_;
};

// A single in the general number format: up to 7 significant digits, trailing zeros and a
// bare decimal point dropped, a 0 before the point of a value below 1, exponent form ("E",
// sign, two digits at least) when the decimal exponent is below -4 or 7 or more, where 7 digits
// no longer reach the units.
QString singleText(float value)
{
    if (!std::isfinite(value))
        return FormatGeneral(value);
    if (value == 0)
        return u"0"_s;
    std::array<char, 32> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), std::chars_format::scientific, 6);
    const std::string scientific(buffer.data(), written.ptr);  // "d.dddddde±XX"
    const auto ePos = scientific.find('e');
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, ePos - 2);
    const int exponent = std::stoi(scientific.substr(ePos + 1));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text = value < 0 ? "-" : "";
    if (exponent < -4 || exponent >= 7) {
        text += digits.substr(0, 1);
        if (digits.size() > 1)
            text += "." + digits.substr(1);
        const int magnitude = std::abs(exponent);
        text += exponent < 0 ? "E-" : "E+";
        text += (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
    } else if (exponent >= 0) {
        const auto integerDigits = size_t(exponent) + 1;
        if (digits.size() < integerDigits)
            digits.append(integerDigits - digits.size(), '0');
        text += digits.substr(0, integerDigits);
        if (digits.size() > integerDigits)
            text += "." + digits.substr(integerDigits);
    } else {
        text += "0.";
        text.append(size_t(-exponent - 1), '0');
        text += digits;
    }
    return QString::fromLatin1(text);
}

// The position written for a stored one: the window's own while it has a place.
float writtenPosition(float Settings::*member, const Settings& settings, const WindowPlaces& places)
{
    if (member == &Settings::MainLeft && places.Main)
        return places.Main->Left;
    if (member == &Settings::MainTop && places.Main)
        return places.Main->Top;
    if (member == &Settings::ResultsLeft && places.Results)
        return places.Results->Left;
    if (member == &Settings::ResultsTop && places.Results)
        return places.Results->Top;
    return settings.*member;
}

QString valueText(const StateKey& key, const Settings& settings, const WindowPlaces& places)
{
    struct Text {
        const Settings& settings;
        const WindowPlaces& places;
        QString operator()(std::int16_t Settings::*member) const { return QString::number(settings.*member); }
        QString operator()(float Settings::*member) const
        {
            return singleText(writtenPosition(member, settings, places));
        }
        QString operator()(QString Settings::*member) const { return settings.*member; }
        QString operator()(PanelControl field) const { return settings.Reaction[field]; }
    };
    return std::visit(Text{settings, places}, key.Into);
}

// One line, its line end included. A value the file cannot hold is written as the key's default,
// so that the file keeps all its keys and the next start gets a value it can use; a default the
// file cannot hold either (a base folder whose name is outside the code page) is written empty.
QByteArray stateLine(const StateKey& key, const Settings& settings, const WindowPlaces& places)
{
    std::optional<QByteArray> encoded = SettingsValue(valueText(key, settings, places));
    if (!encoded)
        encoded = SettingsValue(valueText(key, InitialSettings(settings.BaseFolder), {}));
    return SettingsLine(key.Name, encoded.value_or(QByteArray()));
}

}  // namespace

void ReadStateFile(const FileStore& files, const QString& path, Settings& settings)
{
    FileContents file = ReadIfThere(files, path, MaxStateFileBytes);
    if (file.State != ReadState::Read)
        return;
    ItemReader items(std::move(file.Bytes));
    StateItems state(settings);
    while (!items.AtEnd())
        state.Take(items.ReadItem());
    state.Finish();
}

void WriteStateFile(FileStore& files, const QString& path, const Settings& settings, const WindowPlaces& places)
{
    QByteArray bytes;
    for (const StateKey& key : stateKeys)
        bytes += stateLine(key, settings, places);
    // Replaced as a whole, never emptied first: a write that fails on the way leaves the last
    // good state in place. A failure is not reported.
    ReplaceQuietly(files, path, bytes);
}

void AppendEnvironmentBlock(FileStore& files, const QString& path, const Settings& settings, const WindowPlaces& places)
{
    // Appending rewrites the whole file (so that a failed write leaves it whole), which needs
    // the old bytes: a file that is there but cannot be read is left as it is.
    FileContents file = ReadIfThere(files, path, MaxStateFileBytes);
    if (file.State == ReadState::Unreadable)
        return;
    QByteArray bytes = std::move(file.Bytes);
    // A last line without its line end would run into the first appended item and hide its key.
    if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
        bytes += "\r\n";
    for (QLatin1StringView name : environmentKeys)
        for (const StateKey& key : stateKeys)
            if (key.Name == name)
                bytes += stateLine(key, settings, places);
    ReplaceQuietly(files, path, bytes);
}
