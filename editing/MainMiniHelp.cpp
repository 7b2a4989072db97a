/*
 * Turns a control under the pointer into an effect on the status line, in three steps. An object
 * name is looked up to give a control, the control is mapped to an effect with its text, and
 * ApplyMiniHelp passes that effect to a sink. The lookups and mappings keep no state beyond their
 * constant tables; MiniHelpLine is the sink that holds the line's text and visibility and decides
 * whether a text may be written. The main and registration windows have separate lookups because
 * both own a ResetButton and an ExitButton.
 */
#include "editing/MainMiniHelp.h"

#include "common/ElementNames.h"
#include "common/Prompter.h"

#include <QHash>

namespace {

MiniHelpEffect explain(const QString& text)
{
    return {MiniHelpEffect::Kind::Explain, text};
}

// These three effects carry no text, so one shared constant of each is enough.
const MiniHelpEffect Leave{MiniHelpEffect::Kind::Leave, {}};
const MiniHelpEffect Clear{MiniHelpEffect::Kind::Clear, {}};
const MiniHelpEffect Hide{MiniHelpEffect::Kind::Hide, {}};

// A name split into its stem and the index of a control array: "AddSR1" → ("AddSR", 1);
// a name without digits at its end has index -1.
struct IndexedName {
    // A view into the caller's name, valid only as long as that string lives.
    QStringView stem;
    int index = -1;
};

IndexedName splitIndex(QStringView name)
{
    qsizetype digits = name.size();
    // isDigit also accepts decimal digits of other scripts, so the second test keeps to ASCII.
    while (digits > 0 && name[digits - 1].isDigit() && name[digits - 1].unicode() < 0x80)
        --digits;
    const qsizetype length = name.size() - digits;
    // An index has one or two digits and no leading zero, so each control has just one spelling:
    // "React2" splits, while "React02" and "React123" come back whole with -1. For
    // "SearchButton13", digits stops at 12 and length is 2, which gives ("SearchButton", 13). The
    // length limit also keeps toInt far from overflow.
    if (length == 0 || length > 2 || (length == 2 && name[digits] == u'0'))
        return {name, -1};
    return {name.first(digits), name.sliced(digits).toInt()};
}

// Finds a control by its full name first and only then as a member of a control array. The pair in
// arrays holds the number of members and the role they share.
template <typename Role>
std::optional<Role> lookUp(QStringView objectName, const QHash<QString, std::pair<int, Role>>& arrays,
                           const QHash<QString, Role>& singles)
{
    // Trying the whole name first lets names such as "AddSR1" or "Number0" have a role of their
    // own although they end in a digit.
    if (const auto single = singles.constFind(objectName.toString()); single != singles.cend())
        return *single;
    const IndexedName name = splitIndex(objectName);
    if (name.index < 0)
        return std::nullopt;
    const auto array = arrays.constFind(name.stem.toString());
    // The count is an exclusive bound: with 4 members, "React3" is found and "React4" is not.
    if (array == arrays.cend() || name.index >= array->first)
        return std::nullopt;
    return array->second;
}

}  // namespace

void ApplyMiniHelp(const MiniHelpEffect& effect, MiniHelpSink& sink)
{
    switch (effect.kind) {
    case MiniHelpEffect::Kind::Leave: break;
    case MiniHelpEffect::Kind::Explain: sink.ShowControlHelp(effect.text); break;
    // Clear goes through ShowMiniHelp, so MiniHelpLine ignores it during a calculation and
    // otherwise shows an empty but visible line. Hide takes the other call, which no calculation
    // holds back.
    case MiniHelpEffect::Kind::Clear: sink.ShowMiniHelp(QString()); break;
    case MiniHelpEffect::Kind::Hide: sink.ClearMiniHelp(); break;
    }
}

MiniHelpEffect MainFormHelp(MainControl control, bool tetraPrecTicked)
{
    // The switch has no default, so a compiler can warn when a new control has no case. The return
    // after it covers values that match no enumerator.
    switch (control) {
    case MainControl::Window: return Hide;
    case MainControl::Message: return Clear;
    case MainControl::StoichNum: return explain(QStringLiteral("量論係数を入力します"));
    case MainControl::NameField: return explain(QStringLiteral("化学式･慣用名を入力します"));
    case MainControl::Molar: return explain(QStringLiteral("分圧(比)を入力します"));
    case MainControl::Restrict: return explain(QStringLiteral("制限化合物を指定します"));
    case MainControl::Pressure: return explain(QStringLiteral("反応全圧を入力します"));
    case MainControl::StepUp: return explain(QStringLiteral("数値を1増加させます"));
    case MainControl::StepDown: return explain(QStringLiteral("数値を1減少させます"));
    case MainControl::TetraPrec:
        // A click on a ticked box turns the 25 K steps off, so the text names the other mode.
        return explain(tetraPrecTicked ? QStringLiteral("100K計算ﾓｰﾄﾞに設定します")
                                       : QStringLiteral("25K計算ﾓｰﾄﾞに設定します"));
    case MainControl::ListButton: return explain(QStringLiteral("登録ﾃﾞｰﾀ一覧を表示します"));
    case MainControl::ReverseButton: return explain(QStringLiteral("反応･生成系を反転します"));
    case MainControl::ResetButton: return explain(QStringLiteral("表示ﾃﾞｰﾀをｸﾘｱします"));
    case MainControl::CalButton: return explain(QStringLiteral("計算を開始します"));
    case MainControl::ExitButton: return explain(ProgramTitle + QStringLiteral("を終了します"));
    case MainControl::ListBox: return explain(QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸしてﾃﾞｰﾀをｺﾋﾟｰします"));
    case MainControl::SearchButton: return explain(QStringLiteral("指定ﾌﾞﾛｯｸを表示します"));
    case MainControl::FindButton: return explain(QStringLiteral("指定文字を含む化合物名を検索します"));
    case MainControl::CloseButton: return explain(QStringLiteral("一覧を閉じます"));
    }
    return Leave;
}

// The names must equal the object names set on the widgets, such as "ListBox" or "FindButton" in
// the list panel. A widget renamed on one side only gets nullopt and silently loses its help.
std::optional<MainControl> MainControlNamed(QStringView objectName)
{
    // Built on the first call and kept for later ones. A new member of an array needs its count
    // raised here.
    static const QHash<QString, std::pair<int, MainControl>> arrays = {
        {QStringLiteral("ReactNum"), {4, MainControl::StoichNum}},
        {QStringLiteral("ProductNum"), {4, MainControl::StoichNum}},
        {QStringLiteral("React"), {4, MainControl::NameField}},
        {QStringLiteral("Product"), {4, MainControl::NameField}},
        {QStringLiteral("Molar"), {4, MainControl::Molar}},
        {QStringLiteral("Restrict"), {4, MainControl::Restrict}},
        {QStringLiteral("SearchButton"), {14, MainControl::SearchButton}},
    };
    // The AddSR, AddMR and AddSP buttons stand here rather than in arrays because their index
    // picks the role: 1 steps up and 0 steps down.
    static const QHash<QString, MainControl> singles = {
        {QStringLiteral("MainForm"), MainControl::Window},
        // The list panel's own face, around ListBox and the buttons, is bare window too.
        {QStringLiteral("CompoundListPanel"), MainControl::Window},
        {QStringLiteral("Message"), MainControl::Message},
        {QStringLiteral("Pressure"), MainControl::Pressure},
        {QStringLiteral("AddSR1"), MainControl::StepUp},
        {QStringLiteral("AddMR1"), MainControl::StepUp},
        {QStringLiteral("AddSP1"), MainControl::StepUp},
        {QStringLiteral("AddSR0"), MainControl::StepDown},
        {QStringLiteral("AddMR0"), MainControl::StepDown},
        {QStringLiteral("AddSP0"), MainControl::StepDown},
        {QStringLiteral("TetraPrec"), MainControl::TetraPrec},
        {QStringLiteral("ListButton"), MainControl::ListButton},
        {QStringLiteral("ReverseButton"), MainControl::ReverseButton},
        {QStringLiteral("ResetButton"), MainControl::ResetButton},
        {QStringLiteral("CalButton"), MainControl::CalButton},
        {QStringLiteral("ExitButton"), MainControl::ExitButton},
        {QStringLiteral("ListBox"), MainControl::ListBox},
        {QStringLiteral("FindButton"), MainControl::FindButton},
        {QStringLiteral("CloseButton"), MainControl::CloseButton},
    };
    return lookUp(objectName, arrays, singles);
}

MiniHelpEffect RegistrationFormHelp(RegistrationControl control)
{
    // The enum value is the index into ElementNames, so the order of the two must agree.
    const auto countHelp = [](Element e) {
        return explain(ElementNames[size_t(e)] + QStringLiteral("数を入力します"));
    };
    switch (control) {
    case RegistrationControl::Window: return Hide;
    case RegistrationControl::AtomLabel: return Clear;
    case RegistrationControl::NewFormula: return explain(QStringLiteral("追加する化学式･慣用名を入力します"));
    case RegistrationControl::CarbonCount: return countHelp(Element::Carbon);
    case RegistrationControl::HydrogenCount: return countHelp(Element::Hydrogen);
    case RegistrationControl::OxygenCount: return countHelp(Element::Oxygen);
    case RegistrationControl::DeltaG: return explain(QStringLiteral("dGを入力します"));
    case RegistrationControl::Unit: return explain(QStringLiteral("dGの単位を指定します"));
    case RegistrationControl::RegisterButton: return explain(QStringLiteral("登録します"));
    case RegistrationControl::ResetButton: return explain(QStringLiteral("表示ﾃﾞｰﾀをｸﾘｱします"));
    case RegistrationControl::ExitButton: return explain(QStringLiteral("登録ﾓｰﾄﾞを終了します"));
    }
    return Leave;
}

std::optional<RegistrationControl> RegistrationControlNamed(QStringView objectName)
{
    static const QHash<QString, std::pair<int, RegistrationControl>> arrays = {
        {QStringLiteral("AtomLabel"), {3, RegistrationControl::AtomLabel}},
        {QStringLiteral("DeltaG"), {8, RegistrationControl::DeltaG}},
        {QStringLiteral("Unit"), {2, RegistrationControl::Unit}},
    };
    // Number0 to Number2 are listed singly because each counts a different element and so has its
    // own text.
    static const QHash<QString, RegistrationControl> singles = {
        {QStringLiteral("RegistrationForm"), RegistrationControl::Window},
        {QStringLiteral("NewFormula"), RegistrationControl::NewFormula},
        {QStringLiteral("Number0"), RegistrationControl::CarbonCount},
        {QStringLiteral("Number1"), RegistrationControl::HydrogenCount},
        {QStringLiteral("Number2"), RegistrationControl::OxygenCount},
        {QStringLiteral("RegisterButton"), RegistrationControl::RegisterButton},
        {QStringLiteral("ResetButton"), RegistrationControl::ResetButton},
        {QStringLiteral("ExitButton"), RegistrationControl::ExitButton},
    };
    return lookUp(objectName, arrays, singles);
}

MiniHelpEffect AboutFormHelp()
{
    return Hide;
}

void MiniHelpLine::ShowMiniHelp(const QString& text)
{
    // Leaves before state_ is touched: a text that arrives during a calculation is dropped, not
    // kept for later.
    if (calculating_())
        return;
    // The line becomes visible even for an empty text.
    state_ = {text, true};
    show_(state_);
}

void MiniHelpLine::ClearMiniHelp()
{
    // Only the visibility changes. The old text stays in state_, so a reader of Line() must check
    // Visible before using Text.
    state_.Visible = false;
    show_(state_);
}
