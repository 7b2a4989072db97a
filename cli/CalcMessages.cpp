/*
 * Words the failures of the reaction's checks in English or Japanese. CheckMessage takes what a
 * check found, chooses a sentence by its kind and fills in the placeholders; Words binds the table
 * of texts to one language and builds the recurring pieces, such as a quoted name, a side with its
 * row, or the source of a value. The language is settled beforehand, by LanguageOfLocale from the
 * locale variables. Nothing here keeps state between calls.
 */
#include "cli/CalcMessages.h"

#include "common/ElementNames.h"
#include "common/NumberFormat.h"

#include <array>
#include <cmath>

namespace {

using What = CheckSubject::Kind;

// The texts of the messages, each in both languages: the one table a translation goes through.
enum class Text {
    // The entries down to StandardInput are pieces that go into other texts; from UnknownCompound
    // on they are the messages, with DidYouMean wrapped around a finished one and ElementSums
    // repeated inside Unbalanced.
    Reactant,
    Product,
    Place,
    Quoted,
    Or,
    And,
    ListComma,
    ReactionFile,
    StandardInput,
    UnknownCompound,
    DidYouMean,
    DuplicateCompound,
    Unbalanced,
    ElementSums,
    MissingRatio,
    EmptySide,
    LimitOnEmptyRow,
    NoLimit,
    NegativeCoefficient,
    NegativeRatio,
    NotLimiting,
    BadPressure,
    ZeroCoefficient,
    ZeroRatio,
};

// The numbers of the placeholders belong to the arguments, not to their position, so each language
// may order or repeat them as its grammar needs: the Japanese NotLimiting uses %2 twice. A change
// to the arguments of a text has to be made in both languages and at the call that fills it.
struct TextEntry {
    Text Id;
    const char* English;
    const char* Japanese;
};

// clang-format off
constexpr std::array<TextEntry, 24> Texts{{
    {Text::Reactant, "reactant", "反応系"},
    {Text::Product, "product", "生成系"},
    {Text::Place, "%1 %2", "%1(No.%2)"},
    {Text::Quoted, "\"%1\"", "「%1」"},
    {Text::Or, "%1 or %2", "%1または%2"},
    {Text::And, "%1 and %2", "%1と%2"},
    {Text::ListComma, ", ", "、"},
    {Text::ReactionFile, "reaction file \"%1\"", "反応ファイル「%1」"},
    {Text::StandardInput, "the reaction file on standard input", "標準入力の反応ファイル"},
    {Text::UnknownCompound, "%1 %2 is not in the compound data file \"%3\"",
                            "%1の%2は化合物データファイル「%3」に登録されていません"},
    {Text::DidYouMean, "%1; did you mean %2?", "%1(%2のことですか)"},
    {Text::DuplicateCompound, "%1 %2 stands in %3 too: a compound may stand in one row only",
                              "%1の%2は%3にも指定されています: 化合物は1つの行にだけ指定してください"},
    {Text::Unbalanced, "the reaction does not balance in %1 (%2)", "%1の化学量論が合っていません(%2)"},
    {Text::ElementSums, "%1: %2 left, %3 right", "%1: 左辺 %2、右辺 %3"},
    {Text::MissingRatio, "%1 %2 has no partial-pressure ratio: give one for each reactant with %3",
                         "%1の%2に分圧(比)がありません: %3 で反応系ごとに指定してください"},
    {Text::EmptySide, "the reaction has no %1", "%1に化合物がありません"},
    {Text::LimitOnEmptyRow, "%1 names reactant %2 as the limiting compound, but there is no reactant %2",
                            "%1 は反応系(No.%2)を制限化合物に指定していますが、反応系(No.%2)はありません"},
    {Text::NoLimit, "no limiting compound is chosen: name a reactant or its row (1 to 4) with %1",
                    "制限化合物が指定されていません: %1 で反応系の化合物かその行(1から4)を指定してください"},
    {Text::NegativeCoefficient, "%1 %2 has the coefficient \"%3\": it must not be negative",
                                "%1の%2の量論係数「%3」は負の数です: 0以上の数を指定してください"},
    {Text::NegativeRatio, "%1: %2 %3 has the partial-pressure ratio \"%4\": it must not be negative",
                          "%1: %2の%3の分圧(比)「%4」は負の数です: 0以上の数を指定してください"},
    {Text::NotLimiting, "%1: %2 cannot be the limiting compound: per mol of it, %3 %4 is fed at %5 mol, less than the "
                        "%6 mol the reaction takes",
                        "%1: %2は制限化合物になれません: %2 1 molあたり、%3の%4の供給は%5 molで、反応に要る%6 molに足りません"},
    {Text::BadPressure, "%1: the total pressure \"%2\" is no number above 0 atm",
                        "%1: 全圧「%2」が0 atmより大きい数ではありません"},
    {Text::ZeroCoefficient, "the limiting compound %1 has the coefficient \"%2\": it must be above 0",
                            "制限化合物%1の量論係数「%2」は0です: 0より大きい数を指定してください"},
    {Text::ZeroRatio, "%1: the limiting compound %2 has the partial-pressure ratio \"%3\": it must be above 0",
                      "%1: 制限化合物%2の分圧(比)「%3」は0です: 0より大きい数を指定してください"},
}};
// clang-format on

static_assert(IndexedByKey(Texts, &TextEntry::Id), "the table is indexed by its text");

// Cheap to make for each message, since it holds only the language and reads the constant table.
class Words {
public:
    explicit Words(MessageLanguage language) : language_(language) {}

    QString operator()(Text id) const
    {
        const TextEntry& entry = Texts[size_t(id)];
        // The table's Japanese is taken as UTF-8, so this source file has to be stored and
        // compiled as such.
        return QString::fromUtf8(language_ == MessageLanguage::Japanese ? entry.Japanese : entry.English);
    }

    QString Side(CheckSubject::Side side) const
    {
        return (*this)(side == CheckSubject::Side::Reactant ? Text::Reactant : Text::Product);
    }

    QString Quoted(const QString& text) const { return (*this)(Text::Quoted).arg(text); }

    // "reactant 2", "反応系(No.2)"
    QString Place(const CheckSubject::Place& place) const
    {
        // The row is printed as it comes, with nothing added, so it must already count from 1.
        // Both arguments go into one arg call, which replaces them in a single pass.
        return (*this)(Text::Place).arg(Side(place.Where), QString::number(place.Row));
    }

    // "A", "A or B", "A, B or C" (last joins with Or or And)
    QString List(const QStringList& items, Text last) const
    {
        // An empty list gives an empty string, and a single item stands without a joining word.
        if (items.size() < 2)
            return items.value(0);
        // All items but the last are joined by commas, then the last is added with its word: A, B,
        // C becomes "A, B" and then "A, B or C".
        return (*this)(last).arg(items.mid(0, items.size() - 1).join((*this)(Text::ListComma)), items.last());
    }

    // The option that gave the value, or the reaction file where none did.
    QString Source(const CalcFailure& failure) const
    {
        // The option wins even where a path is set too, since it is what the user has to change.
        // Only without one is the path looked at, with "-" meaning standard input.
        if (!failure.Option.isEmpty())
            return failure.Option;
        if (failure.Path == QStringLiteral("-"))
            return (*this)(Text::StandardInput);
        return (*this)(Text::ReactionFile).arg(failure.Path);
    }

private:
    MessageLanguage language_;
};

// A sum of atoms; "?" for one that is no finite number (a record's count is not).
QString atoms(double value)
{
    // ExactNumber writes the shortest text that reads back as the same double, so two sums that
    // differ never look alike in the message.
    return std::isfinite(value) ? ExactNumber(value) : QStringLiteral("?");
}

// Names only the elements that are off but lists the sums of every element, so the user sees the
// whole count. With two elements off, the first part reads "X and Y" and the sums follow in
// brackets, separated by semicolons.
QString imbalance(const CheckSubject& subject, const Words& words)
{
    QStringList off;
    QStringList sums;
    for (Element element : AllElements) {
        const CheckSubject::ElementSums& s = subject.Sums[size_t(element)];
        const QString& symbol = ElementSymbols[size_t(element)];
        // The check's own verdict decides, not a comparison of the two sums here, so message and
        // check agree on what counts as balanced.
        if (!s.Balanced)
            off << symbol;
        sums << words(Text::ElementSums).arg(symbol, atoms(s.Left), atoms(s.Right));
    }
    return words(Text::Unbalanced).arg(words.List(off, Text::And), sums.join(QStringLiteral("; ")));
}

}  // namespace

MessageLanguage LanguageOfLocale(const std::function<QByteArray(const char* name)>& variable)
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = variable(name);
        // The first variable with a value settles it, whatever it holds: LC_ALL=C with
        // LANG=ja_JP.UTF-8 gives English. An empty value counts as unset and passes to the next
        // name.
        if (!value.isEmpty())
            return value.startsWith("ja") ? MessageLanguage::Japanese : MessageLanguage::English;
    }
    return MessageLanguage::English;
}

QString CheckMessage(const CalcFailure& failure, MessageLanguage language)
{
    const Words words(language);
    // The caller must have set Check; reading an empty optional is undefined.
    const CheckSubject& s = *failure.Check;
    // Made before the switch because most kinds use them; the others, such as EmptySide and
    // NoLimit, leave them out.
    const QString place = words.Place(s.At);
    const QString name = words.Quoted(s.Name);
    switch (s.What) {
    // The option here is the one the user should add, not one that was given, so the thrower has
    // to fill in Option for this kind and for NoLimit.
    case What::MissingRatio: return words(Text::MissingRatio).arg(place, name, failure.Option);
    // A side without compounds has no row to point at, so only the side is named.
    case What::EmptySide: return words(Text::EmptySide).arg(words.Side(s.At.Where));
    case What::UnknownCompound: {
        const QString unknown = words(Text::UnknownCompound).arg(place, name, failure.Path);
        if (failure.Suggestions.isEmpty())
            return unknown;
        QStringList quoted;
        for (const QString& suggestion : failure.Suggestions)
            quoted << words.Quoted(suggestion);
        // The finished sentence goes in as %1. Both arguments are replaced in one pass, so a
        // percent sign and digit inside a compound's name is left as it is.
        return words(Text::DidYouMean).arg(unknown, words.List(quoted, Text::Or));
    }
    case What::DuplicateCompound: return words(Text::DuplicateCompound).arg(place, name, words.Place(s.First));
    case What::Unbalanced: return imbalance(s, words);
    case What::LimitOnEmptyRow:
        return words(Text::LimitOnEmptyRow).arg(words.Source(failure), QString::number(s.At.Row));
    case What::NoLimit: return words(Text::NoLimit).arg(failure.Option);
    case What::NegativeCoefficient: return words(Text::NegativeCoefficient).arg(place, name, s.Value);
    case What::NegativeRatio: return words(Text::NegativeRatio).arg(words.Source(failure), place, name, s.Value);
    case What::NotLimiting:
        // Fed and needed amounts are written exactly: rounded, a narrow shortfall could print as
        // the same number twice.
        return words(Text::NotLimiting)
            .arg(words.Source(failure), words.Quoted(s.Limit), place, name, ExactNumber(s.Fed), ExactNumber(s.Needed));
    case What::BadPressure: return words(Text::BadPressure).arg(words.Source(failure), s.Value);
    case What::ZeroCoefficient: return words(Text::ZeroCoefficient).arg(name, s.Value);
    case What::ZeroRatio: return words(Text::ZeroRatio).arg(words.Source(failure), name, s.Value);
    }
    // Reached only for a kind that no case handles; the failure's own message then stands in. The
    // switch has no default, so compilers can warn when a new kind lacks its case.
    return failure.Message;
}
