/*
 * Builds and runs the modeless window that appends a compound to the data file. Open reads the
 * count, shows the window and starts a timer; each tick polls the boxes to enable the register
 * button, so typing needs no signal of its own. A click on that button gathers the texts with
 * Fields, hands them with count_ to registration_.Register and takes the focus, the new count and
 * the Registered signal from the result. CloseForm stops the timer and hides the window, so one
 * object serves every opening.
 */
#include "editing/ui/RegistrationForm.h"

#include "common/CommandGuard.h"
#include "common/ElementNames.h"
#include "common/NumberFormat.h"
#include "common/ui/MiniHelpWatcher.h"
#include "common/ui/ScreenCentre.h"
#include "common/ui/WindowManagerHints.h"
#include "editing/ui/MiniHelpTables.h"
#include "editing/ui/TwipsLayout.h"
#include "results/ui/ClassicFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

using Kind = RegistrationField::Kind;

constexpr double NumberTop[3] = {1410, 1770, 2130};
constexpr double AtomLabelTop[3] = {1440, 1800, 2160};

QFont formFont()
{
    return PanelFont(9.75);
}

QLabel* label(QWidget* parent, const QString& text, double left, double top, double width, double height)
{
    auto* l = new QLabel(text, parent);
    PlaceInTwips(l, left, top, width, height);
    return l;
}

// The frame around a window, estimated from another window of the program on show while this
// one has never been shown: the window system tells it only once the window is on the screen.
QMargins estimatedFrameMargins(const QWidget* window)
{
    const QWidget* framed = window;
    // Equal rectangles mean that no frame has been reported yet. If no other window has one
    // either, framed stays the window itself.
    if (!window->isVisible() || window->frameGeometry() == window->geometry()) {
        for (const QWidget* other : QApplication::topLevelWidgets()) {
            if (other != window && other->isVisible() && other->frameGeometry() != other->geometry()) {
                framed = other;
                break;
            }
        }
    }
    return FrameMargins(framed);
}

}  // namespace

// The members are built in the header's order, not this list's: ownPrompter_ has to come before
// prompter_, which may refer to it, and prompter_ before registration_, which is handed it.
RegistrationForm::RegistrationForm(const CompoundFile& compounds, FileStore& files, Prompter* prompter)
    // A title bar without close, minimise or maximise buttons, on a fixed size.
    : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ownPrompter_(this),
      prompter_(prompter ? *prompter : ownPrompter_),
      registration_(compounds, files, prompter_)
{
    setObjectName(QStringLiteral("RegistrationForm"));
    SetWindowFrame(this, WindowFrame::TitleOnly);
    setWindowTitle(Title);
    setModal(false);
    setFont(formFont());
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    setAutoFillBackground(true);
    FixSizeInTwips(this, Width, Height);

    label(this, QStringLiteral("新しく登録する化学式"), 120, 210, 2055, 255);
    newFormula_ = makeBox(QStringLiteral("NewFormula"), 180, 480, 1935, 315);

    label(this, QStringLiteral("現在の登録数:"), 180, 960, 1755, 255);
    registerNumber_ = label(this, QString(), 1920, 960, 585, 255);
    registerNumber_->setObjectName(QStringLiteral("RegisterNumber"));

    for (int i = 0; i < 3; ++i) {
        atomLabel_[size_t(i)] = label(this, ElementNames[size_t(i)] + u':', 180, AtomLabelTop[i], 975, 195);
        atomLabel_[size_t(i)]->setObjectName(QStringLiteral("AtomLabel%1").arg(i));
        atomLabel_[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        number_[size_t(i)] = makeBox(QStringLiteral("Number%1").arg(i), 1200, NumberTop[i], 855, 285);
    }

    auto* unitFrame = new QGroupBox(QStringLiteral("dGの単位"), this);
    unitFrame->setObjectName(QStringLiteral("UnitFrame"));
    ApplyClassicFrameLook(unitFrame);
    PlaceInTwips(unitFrame, 180, 2460, 2415, 555);
    const QString unitCaptions[2] = {QStringLiteral("kcal/mol"), QStringLiteral("kJ/mol")};
    const double unitLeft[2] = {120, 1320};
    const double unitWidth[2] = {1155, 975};
    // Radio buttons with the same parent exclude each other, so checking one clears the other and
    // Fields needs to ask only unit_[1].
    for (int i = 0; i < 2; ++i) {
        auto* button = new QRadioButton(unitCaptions[i], unitFrame);
        button->setObjectName(QStringLiteral("Unit%1").arg(i));
        button->setFont(formFont());  // the frame's style sheet stops the font passing down
        PlaceInTwips(button, unitLeft[i], 240, unitWidth[i], 255);
        unit_[size_t(i)] = button;
    }
    unit_[0]->setChecked(true);

    label(this, QStringLiteral("Temp./K"), 2550, 240, 735, 255);
    label(this, QStringLiteral("dG"), 3480, 240, 495, 255);
    // Rows are 360 twips apart, with the caption 60 below the top of its box: k = 2 puts the box
    // at 1260 and the caption at 1320.
    for (int k = 0; k < TabulatedTemperatureCount; ++k) {
        label(this, TemperatureCaption(k), 2760, 600 + 360 * k, 495, 315);
        deltaG_[size_t(k)] = makeBox(QStringLiteral("DeltaG%1").arg(k), 3300, 540 + 360 * k, 855, 315);
    }

    registerButton_ = new QPushButton(QStringLiteral("登録(&R)"), this);
    registerButton_->setObjectName(QStringLiteral("RegisterButton"));
    PlaceInTwips(registerButton_, 180, 3060, 855, 375);
    // Enter in a text box clicks the default button, but only while it is enabled.
    registerButton_->setDefault(true);
    // Stays off until the first tick, 500 ms after Open, has looked at the fields.
    registerButton_->setEnabled(false);

    resetButton_ = new QPushButton(QStringLiteral("ｸﾘｱ(&C)"), this);
    resetButton_->setObjectName(QStringLiteral("ResetButton"));
    PlaceInTwips(resetButton_, 1080, 3060, 750, 375);

    exitButton_ = new QPushButton(QStringLiteral("終了(&X)"), this);
    exitButton_->setObjectName(QStringLiteral("ExitButton"));
    PlaceInTwips(exitButton_, 1860, 3060, 795, 375);

    registerTimer_ = new QTimer(this);
    registerTimer_->setObjectName(QStringLiteral("RegisterTimer"));
    registerTimer_->setInterval(RegisterTimerInterval);

    // Reading order: the name, the atom counts, the energies, the units, the buttons.
    QWidget* previous = newFormula_;
    // previous is captured by reference and moves on with each call, so the calls below must
    // follow the reading order. Without them Tab would go by creation order, units before
    // energies.
    const auto chain = [&previous](QWidget* next) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (QLineEdit* box : number_)
        chain(box);
    for (QLineEdit* box : deltaG_)
        chain(box);
    for (QWidget* next :
         {static_cast<QWidget*>(unit_[0]), static_cast<QWidget*>(unit_[1]), static_cast<QWidget*>(registerButton_),
          static_cast<QWidget*>(resetButton_), static_cast<QWidget*>(exitButton_)})
        chain(next);

    miniHelp_ = InstallRegistrationFormMiniHelp(this, nullptr);

    connect(registerButton_, &QPushButton::clicked, this, &RegistrationForm::RegisterButton_clicked);
    connect(resetButton_, &QPushButton::clicked, this, &RegistrationForm::ResetButton_clicked);
    connect(exitButton_, &QPushButton::clicked, this, &RegistrationForm::ExitButton_clicked);
    connect(registerTimer_, &QTimer::timeout, this, &RegistrationForm::RegisterTimer_timeout);
}

// Makes this form the box's event filter, which is how eventFilter comes to see the focus arrive
// in it.
QLineEdit* RegistrationForm::makeBox(const QString& objectName, double left, double top, double width, double height)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(objectName);
    PlaceInTwips(box, left, top, width, height);
    box->installEventFilter(this);
    return box;
}

void RegistrationForm::SetMiniHelpSink(MiniHelpSink* sink)
{
    miniHelp_->SetSink(sink);
}

// field.index must be 0 to 2 for Number and 0 to TabulatedTemperatureCount - 1 for DeltaG; for
// NewFormula it is not read.
QLineEdit* RegistrationForm::Field(RegistrationField field) const
{
    switch (field.kind) {
    case Kind::NewFormula: return newFormula_;
    case Kind::Number: return number_[size_t(field.index)];
    case Kind::DeltaG: return deltaG_[size_t(field.index)];
    }
    return newFormula_;
}

RegistrationFields RegistrationForm::Fields() const
{
    RegistrationFields fields;
    fields.NewFormula = newFormula_->text();
    for (size_t i = 0; i < number_.size(); ++i)
        fields.Number[i] = number_[i]->text();
    for (size_t k = 0; k < deltaG_.size(); ++k)
        fields.DeltaG[k] = deltaG_[k]->text();
    fields.Unit = unit_[1]->isChecked() ? EnergyUnit::KJPerMol : EnergyUnit::KcalPerMol;
    return fields;
}

void RegistrationForm::Open()
{
    // The boxes keep their texts over a close but the unit does not: a kJ/mol choice from the last
    // opening goes back to kcal/mol.
    unit_[0]->setChecked(true);
    count_ = registration_.CurrentCount();
    registerNumber_->setText(NumberText(count_));

    // size() is the client area alone, so the frame is added to centre the outer window: 300
    // pixels with 1 on either side count as 302.
    CentreOnScreen(this, size().grownBy(estimatedFrameMargins(this)));
    show();
    raise();
    activateWindow();
    newFormula_->setFocus(Qt::OtherFocusReason);
    open_ = true;
    registerTimer_->start();
}

void RegistrationForm::CloseForm()
{
    if (!open_)
        return;  // nothing to close, and the main window's list commands must stay as they are
    // Cleared before Closed goes out, so that slots see IsOpen() false and a nested CloseForm
    // returns at once.
    open_ = false;
    registerTimer_->stop();
    hide();
    emit Closed();
}

void RegistrationForm::UpdateRegisterButton()
{
    registerButton_->setEnabled(RegisterButtonEnabled(Fields()));
}

// The reason is not a mouse one, so eventFilter goes on to set the selection in the box.
void RegistrationForm::focusField(RegistrationField field)
{
    Field(field)->setFocus(Qt::OtherFocusReason);
}

void RegistrationForm::closeEvent(QCloseEvent* event)
{
    // The close box does what ExitButton does: the window is hidden, never destroyed.
    event->ignore();
    // An accepted close would only hide the window; this also stops the timer and emits Closed.
    CloseForm();
}

void RegistrationForm::reject()
{
    // No cancel button: Esc leaves the window as it is.
}

bool RegistrationForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A click places the caret itself. Otherwise the selection is made once the box has
        // handled the focus, which selects the whole text when it came by Tab.
        if (box && reason != Qt::MouseFocusReason) {
            // Only the name box is told apart: the energy boxes, too, go as Number with index 0.
            const RegistrationField field{box == newFormula_ ? Kind::NewFormula : Kind::Number, 0};
            QMetaObject::invokeMethod(
                box,
                [box = QPointer<QLineEdit>(box), field] {
                    // The call runs later, when the box may be gone or the focus may have moved
                    // on; the selection is then left alone.
                    if (box && box->hasFocus())
                        box->setSelection(0, FocusSelectionLength(field, int(box->text().size())));
                },
                Qt::QueuedConnection);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RegistrationForm::RegisterButton_clicked()
{
    GuardCommand(&prompter_, [&] {
        // One snapshot serves both the registration and the name announced below, so the two
        // cannot differ.
        const RegistrationFields fields = Fields();
        const RegistrationResult result = registration_.Register(fields, count_);
        if (result.Focus)
            focusField(*result.Focus);
        // On a refusal the count stays as it was. On success it is updated before the signal, so a
        // slot that calls ShownCount gets the new one; the boxes keep their texts.
        if (result.Registered) {
            count_ = result.Count;
            registerNumber_->setText(NumberText(count_));
            emit Registered(RegistrationName(fields.NewFormula));
        }
    });
}

// Leaves the unit and the count alone; the register button follows at the next tick.
void RegistrationForm::ResetButton_clicked()
{
    newFormula_->clear();
    for (QLineEdit* box : number_)
        box->clear();
    for (QLineEdit* box : deltaG_)
        box->clear();
}

void RegistrationForm::ExitButton_clicked()
{
    CloseForm();
}

void RegistrationForm::RegisterTimer_timeout()
{
    UpdateRegisterButton();
}
