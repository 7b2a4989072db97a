#pragma once

#include "common/Prompter.h"
#include "editing/EntryPanelModel.h"

#include <QObject>

#include <array>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The controls of the reaction entry panel, placed on the main window at their places in
// twips. They only forward the user's actions to the model and show what it tells them.
class EntryPanelControls : public QObject, public EntryPanelObserver {
    Q_OBJECT

public:
    EntryPanelControls(EntryPanelModel& model, QWidget* window);

    // Where an error of a command of the panel is shown.
    void SetPrompter(Prompter* prompter) { prompter_ = prompter; }

    QLineEdit* Field(PanelControl field) const;
    QRadioButton* Restrict(int row) const { return restrict_[row]; }
    QCheckBox* TetraPrec() const { return tetraPrec_; }
    QPushButton* ReverseButton() const { return reverseButton_; }
    QPushButton* ResetButton() const { return resetButton_; }
    QPushButton* ListButton() const { return listButton_; }
    QPushButton* StepButton(StepColumn column, bool plus) const { return step_[int(column)][plus ? 1 : 0]; }

    // Tab order in reading order: each row's five fields, the limiting buttons, the pressure,
    // the precision box; the caller continues the chain from TetraPrec().
    void ChainTabOrder();

    // EntryPanelObserver
    void TextChanged(PanelControl field, const QString& text) override;
    void RestrictChanged(int row) override;
    void CommandEnabledChanged(PanelCommand command, bool enabled) override;
    void HighlightChanged(PanelControl nameField, bool highlighted) override;
    void SelectText(PanelControl field, int start, int length) override;
    void FocusRequested(PanelControl control) override;
    void TetraPrecChanged(bool ticked) override;

signals:
    // Every command state the model changes, for the controls that live outside the panel.
    void commandEnabledChanged(PanelCommand command, bool enabled);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* makeField(PanelControl field, double left, double top, double width, double height);

    EntryPanelModel& model_;
    QWidget* window_;
    Prompter* prompter_ = nullptr;
    std::array<std::array<QLineEdit*, PanelView::Rows>, 5> fields_{};  // by PanelControl::Kind
    QLineEdit* pressure_ = nullptr;
    std::array<QRadioButton*, PanelView::Rows> restrict_{};
    QButtonGroup* restrictGroup_ = nullptr;
    std::array<std::array<QPushButton*, 2>, 3> step_{};
    QCheckBox* tetraPrec_ = nullptr;
    QPushButton* listButton_ = nullptr;
    QPushButton* reverseButton_ = nullptr;
    QPushButton* resetButton_ = nullptr;
    bool updating_ = false;
};
