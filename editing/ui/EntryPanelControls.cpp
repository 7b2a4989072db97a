/*
 * Builds the reaction entry panel's widgets on the given window and connects them to the model in
 * both directions. Edits, clicks and focus moves go through GuardCommand into model_; the model's
 * answers come back through the observer overrides, which write them into the widgets. While such
 * an answer is written, updating_ is true, because Qt emits textChanged and idToggled for changes
 * made by code as well, and these would otherwise return to the model as user input. Fields are
 * found by casting PanelControl::Kind to an index, so the order of that enum matters throughout.
 */
#include "editing/ui/EntryPanelControls.h"

#include "common/CommandGuard.h"
#include "editing/ui/TwipsLayout.h"
#include "results/ui/ClassicFrame.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using Kind = PanelControl::Kind;

// Rows lie 360 twips apart; a field 315 high leaves a gap of 45, so row 0 ends at 795 and row 1
// starts at 840.
constexpr double RowTop[PanelView::Rows] = {480, 840, 1200, 1560};
constexpr double FieldHeight = 315;
const QColor Highlight(255, 255, 128);

QLabel* heading(QWidget* window, const QString& text, double left, double top, double width, double height,
                double points)
{
    auto* label = new QLabel(text, window);
    label->setFont(PanelFont(points));
    PlaceInTwips(label, left, top, width, height);
    return label;
}

// Controls placed in the box take it as parent, so their twips count from the box's corner and not
// from the window's.
QGroupBox* frame(QWidget* window, const QString& title, double left, double top, double width)
{
    auto* box = new QGroupBox(title, window);
    box->setFont(PanelFont(9.75));
    ApplyClassicFrameLook(box);
    PlaceInTwips(box, left, top, width, 555);
    return box;
}

}  // namespace

EntryPanelControls::EntryPanelControls(EntryPanelModel& model, QWidget* window)
    : QObject(window), model_(model), window_(window)
{
    heading(window, QStringLiteral("制限"), 60, 210, 540, 240, 9.75);
    heading(window, QStringLiteral("量論"), 600, 210, 435, 240, 9.75);
    heading(window, QStringLiteral("反応系"), 1080, 210, 1695, 240, 9.75);
    heading(window, QStringLiteral("分圧"), 2820, 210, 435, 240, 9.75);
    heading(window, QStringLiteral("量論"), 3660, 210, 435, 240, 9.75);
    heading(window, QStringLiteral("生成系"), 4140, 210, 1695, 240, 9.75);
    auto* equals = heading(window, QStringLiteral("="), 3285, 780, 375, 720, 24);
    equals->setAlignment(Qt::AlignCenter);

    // A QButtonGroup is exclusive by default, and each button's id is its row, so idToggled hands
    // over the row directly. No button is checked at the start.
    restrictGroup_ = new QButtonGroup(this);
    for (int row = 0; row < PanelView::Rows; ++row) {
        auto* button = new QRadioButton(QString::number(row + 1), window);
        button->setObjectName(QStringLiteral("Restrict%1").arg(row));
        button->setFont(PanelFont(11.25));
        // The button is centred on its field: 30 twips above, 255 of height and 30 below make up
        // the field's 315.
        PlaceInTwips(button, 60, RowTop[row] + 30, 435, 255);
        button->installEventFilter(this);
        restrictGroup_->addButton(button, row);
        restrict_[row] = button;

        makeField({Kind::ReactNum, row}, 600, RowTop[row], 435, FieldHeight);
        makeField({Kind::React, row}, 1080, RowTop[row], 1695, FieldHeight);
        makeField({Kind::Molar, row}, 2820, RowTop[row], 435, FieldHeight);
        makeField({Kind::ProductNum, row}, 3660, RowTop[row], 435, FieldHeight);
        makeField({Kind::Product, row}, 4140, RowTop[row], 1695, FieldHeight);
    }
    // Moving the choice from row 0 to row 2 toggles two buttons, (0, false) and (2, true). Only
    // the checked one is passed on, so the model gets a single SelectRestrict(2).
    connect(restrictGroup_, &QButtonGroup::idToggled, this, [this](int row, bool checked) {
        if (checked && !updating_)
            GuardCommand(prompter_, [&] { model_.SelectRestrict(row); });
    });

    const char* stepNames[] = {"AddSR", "AddMR", "AddSP"};
    const double stepLeft[] = {570, 2790, 3630};
    // The column index is cast to StepColumn, so both arrays must follow that enum's order. The
    // inner index is 0 for minus and 1 for plus, which also gives the object names, such as AddSR0
    // and AddSR1.
    for (int column = 0; column < 3; ++column) {
        for (int plus = 0; plus < 2; ++plus) {
            auto* button = new QPushButton(plus ? QStringLiteral("+") : QStringLiteral("-"), window);
            button->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(stepNames[column])).arg(plus));
            button->setFont(PanelFont(9.75, true));
            // Outside a dialog autoDefault is off by default; turning it on lets Enter press the
            // button that has the focus.
            button->setAutoDefault(true);
            // A step of 240 for buttons 255 wide makes the pair overlap by 15 twips.
            PlaceInTwips(button, stepLeft[column] + 240 * plus, 1920, 255, 270);
            connect(button, &QPushButton::clicked, this, [this, column, plus] {
                GuardCommand(prompter_, [&] { model_.Step(StepColumn(column), plus == 1); });
            });
            step_[column][plus] = button;
        }
    }

    auto* pressureFrame = frame(window, QStringLiteral("全圧(atm)"), 120, 2340, 1035);
    pressure_ = new QLineEdit(pressureFrame);
    pressure_->setObjectName(QStringLiteral("Pressure"));
    pressure_->setFont(PanelFont(9.75));
    PlaceInTwips(pressure_, 150, 210, 735, 285);
    // The text is set before textChanged is connected, so the model's own value does not come back
    // to it as an edit.
    pressure_->setText(model.Text({Kind::Pressure, 0}));
    pressure_->installEventFilter(this);
    connect(pressure_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!updating_)
            GuardCommand(prompter_, [&] { model_.SetText({Kind::Pressure, 0}, text); });
    });

    auto* precisionFrame = frame(window, QStringLiteral("計算精度"), 1200, 2340, 1035);
    tetraPrec_ = new QCheckBox(QStringLiteral("25K"), precisionFrame);
    tetraPrec_->setObjectName(QStringLiteral("TetraPrec"));
    tetraPrec_->setFont(PanelFont(9.75));
    PlaceInTwips(tetraPrec_, 180, 240, 675, 255);
    // clicked is not emitted by setChecked, unlike toggled, so TetraPrecChanged can set the tick
    // without raising updating_.
    connect(tetraPrec_, &QCheckBox::clicked, this,
            [this](bool ticked) { GuardCommand(prompter_, [&] { model_.TetraPrecClicked(ticked); }); });

    auto* optionFrame = frame(window, QStringLiteral("ｵﾌﾟｼｮﾝ"), 4080, 2340, 1755);
    const QString optionCaptions[] = {QStringLiteral("一覧"), QStringLiteral("反転"), QStringLiteral("ｸﾘｱ")};
    const char* optionNames[] = {"ListButton", "ReverseButton", "ResetButton"};
    QPushButton* options[3];
    for (int i = 0; i < 3; ++i) {
        options[i] = new QPushButton(optionCaptions[i], optionFrame);
        options[i]->setObjectName(QLatin1String(optionNames[i]));
        options[i]->setFont(PanelFont(9.75));
        options[i]->setAutoDefault(true);
        // The buttons stand at 45, 600 and 1155; the last ends at 1710, which leaves 45 twips to
        // the frame's right edge as on the left.
        PlaceInTwips(options[i], 45 + 555 * i, 240, 555, 255);
    }
    listButton_ = options[0];
    reverseButton_ = options[1];
    resetButton_ = options[2];

    // Takes over the model's current command states. This has to come last, because
    // CommandEnabledChanged dereferences the step, pressure, precision and option controls. The
    // signals it emits here reach no outside listener, since none can connect before the
    // constructor has finished.
    for (PanelCommand command : {PanelCommand::StepReactNum, PanelCommand::StepMolar, PanelCommand::StepProductNum,
                                 PanelCommand::RunInputs, PanelCommand::List})
        CommandEnabledChanged(command, model.IsCommandEnabled(command));
}

// Makes one field of the grid, enters it in fields_ and connects it to the model. The kind must be
// one of the five in names, in that order, as it indexes both arrays; Product in row 2 becomes
// "Product2". The pressure field is made separately in the constructor.
QLineEdit* EntryPanelControls::makeField(PanelControl field, double left, double top, double width, double height)
{
    static const char* names[] = {"ReactNum", "React", "Molar", "ProductNum", "Product"};
    auto* edit = new QLineEdit(window_);
    edit->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(names[int(field.kind)])).arg(field.row));
    edit->setFont(PanelFont(9.75));
    PlaceInTwips(edit, left, top, width, height);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& text) {
        if (!updating_)
            GuardCommand(prompter_, [&] { model_.SetText(field, text); });
    });
    fields_[int(field.kind)][field.row] = edit;
    return edit;
}

// The row is ignored for Pressure. Restrict has no line edit, so a caller that may get it must
// handle it first, as FocusRequested does.
QLineEdit* EntryPanelControls::Field(PanelControl field) const
{
    return field.kind == Kind::Pressure ? pressure_ : fields_[int(field.kind)][field.row];
}

void EntryPanelControls::ChainTabOrder()
{
    // setTabOrder links just two widgets at a time, so previous carries the end of the chain from
    // one call to the next, across all the loops.
    QWidget* previous = nullptr;
    auto chain = [&previous](QWidget* next) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (int row = 0; row < PanelView::Rows; ++row)
        for (Kind kind : {Kind::ReactNum, Kind::React, Kind::Molar, Kind::ProductNum, Kind::Product})
            chain(Field({kind, row}));
    for (QRadioButton* button : restrict_)
        chain(button);
    chain(pressure_);
    chain(tetraPrec_);
}

// Tells the model which control gained or lost the focus. It returns false on every path, so the
// widget still handles the event itself. When the focus moves from one field to another, Qt sends
// FocusOut first, so the model hears FocusLeft for the old field before FocusEntered for the new
// one.
bool EntryPanelControls::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    std::optional<PanelControl> control;
    if (watched == pressure_)
        control = PanelControl{Kind::Pressure, 0};
    // Both loops also test control, so the search ends at the first match and is skipped
    // altogether for the pressure field.
    for (int row = 0; row < PanelView::Rows && !control; ++row) {
        if (watched == restrict_[row])
            control = PanelControl{Kind::Restrict, row};
        for (int kind = 0; kind < 5 && !control; ++kind)
            if (watched == fields_[kind][row])
                control = PanelControl{Kind(kind), row};
    }
    if (control) {
        GuardCommand(prompter_, [&] {
            if (event->type() == QEvent::FocusIn)
                model_.FocusEntered(*control);
            else
                model_.FocusLeft(*control);
        });
    }
    return false;
}

void EntryPanelControls::TextChanged(PanelControl field, const QString& text)
{
    QLineEdit* edit = Field(field);
    // When the model reports back the text just typed, nothing is written: setText would move the
    // cursor to the end and clear the undo history in the middle of typing.
    if (edit->text() == text)
        return;
    updating_ = true;
    edit->setText(text);
    updating_ = false;
}

// A negative row means that no reactant is chosen. Checking a button lets the group uncheck the
// old one; going back to none needs the detour below. updating_ covers both, so the model is not
// told of its own change.
void EntryPanelControls::RestrictChanged(int row)
{
    updating_ = true;
    if (row >= 0) {
        restrict_[row]->setChecked(true);
    } else if (QAbstractButton* checked = restrictGroup_->checkedButton()) {
        // An exclusive group never lets its last button go by itself.
        restrictGroup_->setExclusive(false);
        checked->setChecked(false);
        restrictGroup_->setExclusive(true);
    }
    updating_ = false;
}

void EntryPanelControls::CommandEnabledChanged(PanelCommand command, bool enabled)
{
    switch (command) {
    case PanelCommand::StepReactNum:
    case PanelCommand::StepMolar:
    case PanelCommand::StepProductNum: {
        // Needs the three step commands to be consecutive and in column order: StepMolar minus
        // StepReactNum gives 1, the middle pair of buttons.
        const int column = int(command) - int(PanelCommand::StepReactNum);
        for (QPushButton* button : step_[column])
            button->setEnabled(enabled);
        break;
    }
    case PanelCommand::RunInputs:
        for (QWidget* control : {static_cast<QWidget*>(pressure_), static_cast<QWidget*>(tetraPrec_),
                                 static_cast<QWidget*>(reverseButton_), static_cast<QWidget*>(resetButton_)})
            control->setEnabled(enabled);
        break;
    case PanelCommand::List: listButton_->setEnabled(enabled); break;
    case PanelCommand::Calculate:
    case PanelCommand::Save:
    case PanelCommand::SaveResult: break;  // the main window's controls
    }
    // Emitted for each command, also for those whose buttons were just set here, so a listener
    // needs no other source of changes.
    emit commandEnabledChanged(command, enabled);
}

void EntryPanelControls::HighlightChanged(PanelControl nameField, bool highlighted)
{
    QLineEdit* edit = Field(nameField);
    QPalette palette = edit->palette();
    // Removing the highlight takes the window's Base colour rather than a remembered one. The
    // other colours of the field's palette are kept.
    palette.setColor(QPalette::Base, highlighted ? Highlight : window_->palette().color(QPalette::Base));
    edit->setPalette(palette);
}

void EntryPanelControls::SelectText(PanelControl field, int start, int length)
{
    Field(field)->setSelection(start, length);
}

void EntryPanelControls::FocusRequested(PanelControl control)
{
    QWidget* target = control.kind == Kind::Restrict ? static_cast<QWidget*>(restrict_[control.row]) : Field(control);
    // A request for a disabled or hidden control is dropped. Without the test, Qt would remember
    // the focus for a hidden widget and give it when the widget is shown. In an active window
    // setFocus delivers FocusIn at once, so the model's FocusEntered runs before this call
    // returns.
    if (target->isEnabled() && target->isVisible())
        target->setFocus(Qt::OtherFocusReason);
}

void EntryPanelControls::TetraPrecChanged(bool ticked)
{
    if (tetraPrec_->isChecked() != ticked)
        tetraPrec_->setChecked(ticked);
}
