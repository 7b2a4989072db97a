/*
 * Holds the texts, the selected restrict row, the highlights and the enabled commands of the entry
 * panel, and reports their changes to one observer. Edits pass through SetText, which stores the
 * text, reports it and then settles which commands are open. Focus events set insertTarget_ and
 * stepRows_, and InsertEntry and Step later read these to find the field to change, so focus
 * events must arrive in the order they happen. Without an observer the state changes all the same.
 */
#include "editing/EntryPanelModel.h"

#include "common/NumberFormat.h"

namespace {

using Kind = PanelControl::Kind;

bool isNameField(Kind kind)
{
    return kind == Kind::React || kind == Kind::Product;
}

// Name fields as InsertTarget counts them: React(0..3) are 0..3, Product(0..3) are 4..7.
int nameIndex(PanelControl control)
{
    return control.kind == Kind::React ? control.row : PanelView::Rows + control.row;
}

// Inverse of nameIndex: 2 gives React(2), 5 gives Product(1). The index must be 0 to 7, so callers
// rule out an insert target of -1 first.
PanelControl nameField(int index)
{
    return index < PanelView::Rows ? PanelControl{Kind::React, index}
                                   : PanelControl{Kind::Product, index - PanelView::Rows};
}

}  // namespace

EntryPanelModel::EntryPanelModel()
{
    enabled_[int(PanelCommand::RunInputs)] = true;
    enabled_[int(PanelCommand::List)] = true;
}

QString EntryPanelModel::Text(PanelControl control) const
{
    return texts_[control];
}

void EntryPanelModel::SetText(PanelControl control, const QString& text)
{
    QString& current = texts_[control];
    // Equal text ends here, so a window that echoes TextChanged back into SetText causes no loop.
    // This works because the new text is stored before the observer hears of it.
    if (current == text)
        return;
    current = text;
    if (observer_)
        observer_->TextChanged(control, text);
    // A name change enables Calculate, also when the name became empty.
    if (isNameField(control.kind))
        SetCommandEnabled(PanelCommand::Calculate, true);
    applyEditRule();
}

void EntryPanelModel::SelectRestrict(int row)
{
    // Any row outside 0 to 3 means no selection.
    if (row < 0 || row >= Rows)
        row = -1;
    if (row == limitPos_)
        return;
    limitPos_ = row;
    if (observer_)
        observer_->RestrictChanged(row);
    // Only choosing a row counts as an edit; clearing the choice leaves the modified flag and the
    // save commands alone.
    if (row >= 0)
        applyEditRule();
}

bool EntryPanelModel::IsEnabled(PanelControl control) const
{
    return control.kind != Kind::Pressure || IsCommandEnabled(PanelCommand::RunInputs);
}

void EntryPanelModel::SetFocus(PanelControl control)
{
    if (observer_)
        observer_->FocusRequested(control);
}

void EntryPanelModel::SetCommandEnabled(PanelCommand command, bool enabled)
{
    if (enabled_[int(command)] == enabled)
        return;
    enabled_[int(command)] = enabled;
    if (observer_)
        observer_->CommandEnabledChanged(command, enabled);
}

void EntryPanelModel::updateListCommand()
{
    SetCommandEnabled(PanelCommand::List, !listPanelOpen_ && !registrationOpen_);
}

// Every edit makes the reaction modified and withdraws SaveResult, which this class never enables
// by itself. Save opens only when the reaction already has a file.
void EntryPanelModel::applyEditRule()
{
    reactionModified_ = true;
    SetCommandEnabled(PanelCommand::Save, reactionHasFile_);
    SetCommandEnabled(PanelCommand::SaveResult, false);
}

bool EntryPanelModel::IsHighlighted(PanelControl control) const
{
    // The kind is tested first because nameIndex would take any other kind for a Product row.
    return isNameField(control.kind) && highlighted_[nameIndex(control)];
}

void EntryPanelModel::setHighlight(int index, bool on)
{
    if (highlighted_[index] == on)
        return;
    highlighted_[index] = on;
    if (observer_)
        observer_->HighlightChanged(nameField(index), on);
}

void EntryPanelModel::setStepPairs(bool reactNum, bool molar, bool productNum)
{
    SetCommandEnabled(PanelCommand::StepReactNum, reactNum);
    SetCommandEnabled(PanelCommand::StepMolar, molar);
    SetCommandEnabled(PanelCommand::StepProductNum, productNum);
}

void EntryPanelModel::FocusEntered(PanelControl control)
{
    const QString& text = texts_[control];
    switch (control.kind) {
    case Kind::React:
    case Kind::Product: {
        if (observer_)
            observer_->SelectText(control, 0, int(text.size()));
        const int first = control.kind == Kind::React ? 0 : Rows;
        // Only the four fields of the entered side are cleared here; a highlight on the other side
        // is removed by FocusLeft.
        for (int i = first; i < first + Rows; ++i)
            setHighlight(i, false);
        if (listPanelOpen_)
            setHighlight(nameIndex(control), true);
        insertTarget_ = nameIndex(control);
        setStepPairs(false, false, false);
        return;
    }
    case Kind::ReactNum:
    case Kind::Molar:
    case Kind::ProductNum:
    case Kind::Pressure: {
        if (observer_)
            observer_->SelectText(control, 0, int(std::min<qsizetype>(text.size(), 100)));
        // With no insert target, a double-click in the list changes nothing.
        insertTarget_ = -1;
        if (control.kind == Kind::Pressure) {
            setStepPairs(false, false, false);
            return;
        }
        const StepColumn column = control.kind == Kind::ReactNum ? StepColumn::ReactNum
                                  : control.kind == Kind::Molar  ? StepColumn::Molar
                                                                 : StepColumn::ProductNum;
        // The row is remembered because Step is given only the column: after focus on Molar(2),
        // Step(Molar, true) raises Molar(2).
        stepRows_[int(column)] = control.row;
        setStepPairs(column == StepColumn::ReactNum, column == StepColumn::Molar, column == StepColumn::ProductNum);
        return;
    }
    case Kind::Restrict:
        insertTarget_ = -1;
        setStepPairs(false, false, false);
        return;
    }
}

void EntryPanelModel::CalculateFocused()
{
    insertTarget_ = -1;
    setStepPairs(false, false, false);
}

// Clears the highlight of the current insert target, not of control, so it must run before the
// next FocusEntered. Going from React(1) to Product(2), it clears 1 and then 6 is lit; in the
// reverse order it would put out 6. The target itself stays set, so the list can still insert into
// the field just left.
void EntryPanelModel::FocusLeft(PanelControl control)
{
    if (isNameField(control.kind) && insertTarget_ >= 0)
        setHighlight(insertTarget_, false);
}

void EntryPanelModel::ListFocused(bool focused)
{
    if (insertTarget_ >= 0)
        setHighlight(insertTarget_, focused);
}

void EntryPanelModel::InsertEntry(const QString& entry)
{
    if (insertTarget_ >= 0)
        SetText(nameField(insertTarget_), entry);
}

void EntryPanelModel::TetraPrecClicked(bool ticked)
{
    tetraPrecision_ = ticked ? 1 : 0;
    if (observer_)
        observer_->TetraPrecChanged(ticked);
    SetCommandEnabled(PanelCommand::SaveResult, false);
}

void EntryPanelModel::Step(StepColumn column, bool plus)
{
    const int row = stepRows_[int(column)];
    const Kind kind = column == StepColumn::ReactNum ? Kind::ReactNum
                      : column == StepColumn::Molar  ? Kind::Molar
                                                     : Kind::ProductNum;
    const PanelControl target{kind, row};
    const double v = ParseNumber(Text(target));
    if (plus)
        SetText(target, FormatGeneral(v + 1));
    else
        SetText(target, v > 1 ? FormatGeneral(v - 1) : QString());
}

void EntryPanelModel::Reverse()
{
    for (int i = 0; i < Rows; ++i) {
        for (auto [productSide, reactantSide] :
             {std::pair{Kind::ProductNum, Kind::ReactNum}, std::pair{Kind::Product, Kind::React}}) {
            // Text returns a copy, so the product side survives being overwritten on the next
            // line.
            const QString product = Text({productSide, i});
            SetText({productSide, i}, Text({reactantSide, i}));
            SetText({reactantSide, i}, product);
        }
        SetText({Kind::Molar, i}, QString());
    }
    SelectRestrict(-1);
}

void EntryPanelModel::Clear()
{
    for (int i = 0; i < Rows; ++i)
        for (Kind kind : {Kind::ProductNum, Kind::Product, Kind::Molar, Kind::ReactNum, Kind::React})
            SetText({kind, i}, QString());
    SelectRestrict(-1);
    SetText({Kind::Pressure, 0}, QString());
    // Must come last, since emptying a filled name field above enables Calculate. A Clear that
    // empties anything also leaves the reaction marked as modified.
    SetCommandEnabled(PanelCommand::Calculate, false);
}
