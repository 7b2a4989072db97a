/*
 * Checks the typed texts of a new compound, turns them into a record and appends it to the
 * compound data file once the user agrees. Register drives the sequence: the fields become a
 * record, the user is asked, the file is searched for the same name, the record is appended and
 * the records are counted again. A refusal at one step ends the sequence, so nothing is written
 * before the checks have passed. The object keeps only references; the count on display comes in
 * from the caller and goes back in the result.
 */
#include "editing/CompoundRegistration.h"

#include "common/ElementNames.h"
#include "common/ErrorNumber.h"
#include "common/FileAccess.h"
#include "common/NumberFormat.h"
#include "common/Prompter.h"
#include "common/ShiftJis.h"

#include <QFileInfo>

#include <algorithm>

namespace {

using Kind = RegistrationField::Kind;

constexpr int NameSelection = 500;
constexpr int NumberSelection = 100;

bool isBlank(const QString& text)
{
    return TrimBlanks(text).isEmpty();
}

// The ASCII path reads the bytes as Latin-1, which is right only because they are all below 0x80;
// other items must be decoded from Shift JIS first.
bool sameNameIgnoringCase(QByteArrayView item, const QString& name)
{
    // Most names are plain ASCII and need no decoding.
    if (ShiftJis::IsAscii(item))
        return QString::compare(QLatin1StringView(item), name, Qt::CaseInsensitive) == 0;
    return QString::compare(ShiftJis::Decode(item), name, Qt::CaseInsensitive) == 0;
}

// "文字「"」(U+0022)": the character itself where the box can show it, always its number.
QString characterText(char32_t code)
{
    // At least four hex digits, padded with zeros: a double quote gives (U+0022), and a code above
    // U+FFFF takes more digits.
    const QString number = QStringLiteral("(U+%1)").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
    if (code < 0x20 || code == 0x7F)
        return QStringLiteral("文字") + number;  // a line end or tab would break the box's line
    return QStringLiteral("文字「") + QString::fromUcs4(&code, 1) + u'」' + number;
}

QString nameProblemText(const CompoundFile::NameProblem& problem)
{
    using Reason = CompoundFile::NameProblem::Reason;
    if (problem.Why == Reason::LeadingSemicolon)
        return QStringLiteral("「;」で始まる化合物名は登録できません。ﾃﾞｰﾀﾌｧｲﾙではｺﾒﾝﾄ行になります。");
    return characterText(problem.Character) + QStringLiteral("は化合物名に使えません。別の文字に置き換えて下さい。");
}

QString numberBoxName(RegistrationField field)
{
    if (field.kind == Kind::Number)
        return ElementNames[size_t(field.index)] + QStringLiteral("数");
    return TemperatureCaption(field.index).trimmed() + QStringLiteral("KのdG");
}

// Why reading or writing the data file failed, in the user's words.
QString fileFailureReason(int number, bool reading)
{
    switch (number) {
    case ErrorNumber::PermissionDenied:
        return reading ? QStringLiteral("読み込みが許可されていません。")
                       : QStringLiteral("書き込みが許可されていません。");
    case ErrorNumber::PathNotFound: return QStringLiteral("ﾌｧｲﾙのあるﾌｫﾙﾀﾞが見つかりません。");
    case ErrorNumber::DiskFull: return QStringLiteral("ﾃﾞｨｽｸ容量が不足しています。");
    default: return QStringLiteral("(No:") + NumberText(number) + u')';
    }
}

}  // namespace

QString RegistrationName(const QString& typed)
{
    return TrimBlanks(typed);
}

bool RegisterButtonEnabled(const RegistrationFields& fields)
{
    // The same blank test as in recordFromFields, so a box holding only blanks counts as empty in
    // both places.
    return !isBlank(fields.NewFormula) && std::none_of(fields.DeltaG.begin(), fields.DeltaG.end(), isBlank);
}

int FocusSelectionLength(RegistrationField field, int textLength)
{
    return std::min(textLength, field.kind == Kind::NewFormula ? NameSelection : NumberSelection);
}

QString TemperatureCaption(int k)
{
    // Width 4 right-aligns the captions: k = 0 gives 300 behind one blank, k = 7 gives 1000
    // without any.
    return QStringLiteral("%1").arg(300 + 100 * k, 4);
}

int CompoundRegistration::CurrentCount() const
{
    try {
        return compounds_.CountCompoundLines();
    } catch (const AppError&) {
        return 0;
    }
}

QString CompoundRegistration::fileName() const
{
    return QFileInfo(compounds_.Path()).fileName();
}

std::optional<QString> CompoundRegistration::FindDuplicate(const QString& name) const
{
    QByteArray bytes;
    try {
        bytes = ReadFileBytes(compounds_.Path(), CompoundFile::MaxFileBytes);
    } catch (const AppError& e) {
        // No file, or not even its folder: it holds no names, and the append says what it finds.
        if (e.number() == ErrorNumber::FileNotFound || e.number() == ErrorNumber::PathNotFound)
            return std::nullopt;
        // Register catches this and reports the file as unreadable; returning "no duplicate"
        // instead would let the append go ahead with the name unchecked.
        throw;
    }
    CompoundLineReader lines(std::move(bytes));
    while (!lines.AtEnd()) {
        const CompoundLine line = lines.Next();
        // A name in a comment line does not count as taken. The stored spelling is returned, which
        // may differ in case from the typed one.
        if (!line.IsComment && sameNameIgnoringCase(line.Name, name))
            return ShiftJis::Decode(line.Name);
    }
    return std::nullopt;
}

std::optional<CompoundRecord> CompoundRegistration::recordFromFields(const RegistrationFields& fields,
                                                                     std::optional<RegistrationField>& focus)
{
    const auto refuse = [&](const QString& message, RegistrationField at) {
        prompter_.Exclaim(message);
        focus = at;
        return std::nullopt;
    };

    CompoundRecord record;
    record.Name = RegistrationName(fields.NewFormula);
    // Tested before the name and the numbers; the focus goes to the first energy box, whichever
    // one is empty.
    if (std::any_of(fields.DeltaG.begin(), fields.DeltaG.end(), isBlank))
        return refuse(QStringLiteral("全てのdGを入力してください"), {Kind::DeltaG, 0});
    if (const auto problem = CompoundFile::StorableNameProblem(record.Name))
        return refuse(nameProblemText(*problem), {Kind::NewFormula, 0});

    // Every box must be a number and nothing else: the leading-number rule would quietly read
    // "12,5" as 12 and "abc" as 0, and a wrong Gibbs energy in the file spoils every later run.
    const auto number = [&](const QString& text, RegistrationField field) -> std::optional<double> {
        // Stays empty both for a text that is no number and for one out of range, so the two cases
        // share one message.
        std::optional<double> value;
        try {
            value = ParseWholeNumber(text);
        } catch (const AppError&) {
            value.reset();  // beyond the range of a double
        }
        if (!value)
            prompter_.Exclaim(numberBoxName(field) + QStringLiteral("を正しく入力してください"));
        return value;
    };
    // The pointers must stand in the order of fields.Number: carbon, hydrogen, oxygen. The loop
    // stops at the first bad box, so an attempt shows one message.
    const std::array<double*, 3> counts = {&record.Carbon, &record.Hydrogen, &record.Oxygen};
    for (int i = 0; i < 3; ++i) {
        const RegistrationField field{Kind::Number, i};
        const auto value = number(fields.Number[size_t(i)], field);
        if (!value) {
            focus = field;
            return std::nullopt;
        }
        *counts[size_t(i)] = *value + 0.0;  // "-0" is stored as 0
    }
    // Converts to the file's kcal/mol: 41.84 typed as kJ/mol is divided by 4.184 and stored as 10.
    const double divisor = fields.Unit == EnergyUnit::KJPerMol ? KJPerKcal : 1.0;
    for (int k = 0; k < TabulatedTemperatureCount; ++k) {
        const RegistrationField field{Kind::DeltaG, k};
        const auto value = number(fields.DeltaG[size_t(k)], field);
        if (!value) {
            focus = field;
            return std::nullopt;
        }
        record.DeltaG[size_t(k)] = *value / divisor + 0.0;
    }
    return record;
}

RegistrationResult CompoundRegistration::Register(const RegistrationFields& fields, int shownCount)
{
    RegistrationResult result;
    // Set first, so that each early return below hands back the count the window already shows.
    result.Count = shownCount;
    if (RegistrationName(fields.NewFormula).isEmpty())
        return result;

    const std::optional<CompoundRecord> record = recordFromFields(fields, result.Focus);
    if (!record)
        return result;

    const QString unit = fields.Unit == EnergyUnit::KcalPerMol ? QStringLiteral("kcal/mol") : QStringLiteral("kJ/mol");
    if (!prompter_.AskYesNo(record->Name + QStringLiteral("を") + unit + QStringLiteral("の単位で登録しますか？")))
        return result;

    try {
        // Looked up after the Yes and just before the append, so the check sees the file as it
        // stands then, not as it was when the window opened.
        if (const auto stored = FindDuplicate(record->Name)) {
            prompter_.Exclaim(*stored + QStringLiteral("はﾃﾞｰﾀﾌｧｲﾙに既に登録されています"));
            result.Focus = RegistrationField{Kind::NewFormula, 0};
            return result;
        }
    } catch (const AppError& e) {
        // No focus is set here or after a failed append, since no field is the cause.
        prompter_.Exclaim(QStringLiteral("化合物ﾃﾞｰﾀﾌｧｲﾙ(") + fileName() +
                          QStringLiteral(")を読み込めないため登録できませんでした。\n") +
                          fileFailureReason(e.number(), true));
        return result;
    }

    try {
        compounds_.AppendCompound(*record, files_);
    } catch (const AppError& e) {
        prompter_.Exclaim(QStringLiteral("化合物ﾃﾞｰﾀﾌｧｲﾙ(") + fileName() +
                          QStringLiteral(")に書き込めないため登録できませんでした。\n") +
                          fileFailureReason(e.number(), false));
        return result;
    }

    result.Registered = true;
    // The file's own count: the same as one more in every ordinary case, and the truth when
    // the file was changed or replaced behind the window's back.
    try {
        result.Count = compounds_.CountCompoundLines();
    } catch (const AppError&) {
        // The record is already written, so a failed recount must not turn success into failure;
        // one more than the shown count stands in.
        result.Count = shownCount + 1;
    }
    return result;
}
