#pragma once

#include "calc/PanelView.h"

#include <QString>

#include <array>

// Commands and controls whose enabled state the entry panel's rules drive.
enum class PanelCommand {
    Calculate,       // CalButton
    Save,            // SaveItem and SaveButton together
    SaveResult,      // SaveResultItem
    StepReactNum,    // AddSR pair
    StepMolar,       // AddMR pair
    StepProductNum,  // AddSP pair
    RunInputs,       // Pressure, TetraPrec, ReverseButton, ResetButton (disabled while a run goes on)
    List,            // ListButton and ListMenu together
};
inline constexpr int PanelCommandCount = 8;

// The stepped columns.
enum class StepColumn { ReactNum, Molar, ProductNum };

// What the panel's window shows of the model. Every change of the model reaches the window
// through these calls; the window reports the user's actions back to the model.
class EntryPanelObserver {
public:
    virtual ~EntryPanelObserver() = default;
    virtual void TextChanged(PanelControl field, const QString& text) = 0;
    virtual void RestrictChanged(int row) = 0;  // -1: none selected
    virtual void CommandEnabledChanged(PanelCommand command, bool enabled) = 0;
    virtual void HighlightChanged(PanelControl nameField, bool highlighted) = 0;
    virtual void SelectText(PanelControl field, int start, int length) = 0;
    virtual void FocusRequested(PanelControl control) = 0;
    virtual void TetraPrecChanged(bool ticked) = 0;
};

// The rules of the reaction entry panel, without widgets. Text changes made by any command
// (open, reverse, clear, the run's trimming and compaction) fire the same change handling as
// typing, because they all come through SetText.
class EntryPanelModel : public PanelView {
public:
    EntryPanelModel();

    void SetObserver(EntryPanelObserver* observer) { observer_ = observer; }

    // PanelView
    QString Text(PanelControl field) const override;
    void SetText(PanelControl field, const QString& text) override;
    int SelectedRestrict() const override { return limitPos_; }
    void SelectRestrict(int row) override;
    bool IsEnabled(PanelControl control) const override;
    void SetFocus(PanelControl control) override;
    bool TetraPrecision() const override { return tetraPrecision_ != 0; }

    // Events of the window.
    void FocusEntered(PanelControl control);
    void FocusLeft(PanelControl control);
    void CalculateFocused();
    void TetraPrecClicked(bool ticked);
    void Step(StepColumn column, bool plus);
    void Reverse();
    void Clear();

    // State.
    bool IsCommandEnabled(PanelCommand command) const { return enabled_[int(command)]; }
    void SetCommandEnabled(PanelCommand command, bool enabled);
    bool ReactionModified() const { return reactionModified_; }
    void SetReactionModified(bool modified) { reactionModified_ = modified; }
    bool ReactionHasFile() const { return reactionHasFile_; }
    void SetReactionHasFile(bool hasFile) { reactionHasFile_ = hasFile; }
    int LimitPos() const { return limitPos_; }
    int TetraPrecisionValue() const { return tetraPrecision_; }
    int InsertTarget() const { return insertTarget_; }
    int StepRow(StepColumn column) const { return stepRows_[int(column)]; }
    bool IsHighlighted(PanelControl nameField) const;
    // The compound list panel is open: a focused name field is highlighted as the insert target,
    // and the list is not offered again.
    void SetListPanelOpen(bool open)
    {
        listPanelOpen_ = open;
        updateListCommand();
    }
    // The registration window is open: the list is not offered, since it would not show what is
    // being added to the data file.
    void SetRegistrationOpen(bool open)
    {
        registrationOpen_ = open;
        updateListCommand();
    }
    // The list took or gave up the keyboard focus: the insert target shows the highlight while
    // the user works in the list.
    void ListFocused(bool focused);
    // A double-click in the list chose entry: it replaces the insert target's text, as typing
    // would. Nothing happens without an insert target.
    void InsertEntry(const QString& entry);

private:
    void applyEditRule();
    void setHighlight(int nameIndex, bool on);
    void setStepPairs(bool reactNum, bool molar, bool productNum);
    void updateListCommand();

    PanelTexts texts_;
    int limitPos_ = -1;
    int tetraPrecision_ = 0;
    bool reactionModified_ = false;
    bool reactionHasFile_ = false;
    int insertTarget_ = -1;  // 0..3 React(i), 4..7 Product(i), -1 none
    std::array<int, 3> stepRows_{};
    std::array<bool, 2 * Rows> highlighted_{};
    std::array<bool, PanelCommandCount> enabled_{};
    bool listPanelOpen_ = false;
    bool registrationOpen_ = false;
    EntryPanelObserver* observer_ = nullptr;
};
