#pragma once

#include "common/ui/QtPrompter.h"
#include "editing/CompoundRegistration.h"

#include <QDialog>

#include <array>

class CompoundFile;
class MiniHelpSink;
class MiniHelpWatcher;
class FileStore;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

// The registration window "化合物ﾃﾞｰﾀの追加登録": a new compound's name, atom counts and Gibbs
// energies, appended to the compound data file. Modeless; hidden, never destroyed, when it
// closes, so its fields keep their texts until ResetButton empties them. The rules are in
// CompoundRegistration; this class owns the controls and passes their events on.
// A top-level window with no owner, like the results window: the main window's mnemonics
// must not stay live in it, and the window system must not keep it bound above the main window.
class RegistrationForm : public QDialog {
    Q_OBJECT

public:
    static inline const QString Title = QStringLiteral("化合物ﾃﾞｰﾀの追加登録");
    static constexpr double Width = 4305;              // twips, the client area
    static constexpr double Height = 3510;             // twips
    static constexpr int RegisterTimerInterval = 500;  // ms

    // compounds: the data file; files: the file layer its new contents go through; prompter:
    // every box (by default the Qt boxes, parented to this window). All must outlive the window.
    RegistrationForm(const CompoundFile& compounds, FileStore& files, Prompter* prompter = nullptr);

    // The status line the controls explain themselves in; none until it is set.
    void SetMiniHelpSink(MiniHelpSink* sink);

    // RegisterItem, the window's part: kcal/mol selected, the count read from the file, the
    // window centred on the screen, shown and given the focus in NewFormula, RegisterTimer on.
    void Open();

    // ExitButton and the close box: RegisterTimer off, the window hidden, Closed emitted.
    void CloseForm();

    // RegisterTimer's tick: RegisterButton follows the fields.
    void UpdateRegisterButton();

    // Between Open and CloseForm.
    bool IsOpen() const { return open_; }

    RegistrationFields Fields() const;
    int ShownCount() const { return count_; }

    QLineEdit* NewFormula() const { return newFormula_; }
    QLineEdit* Number(int i) const { return number_[size_t(i)]; }
    QLineEdit* DeltaG(int k) const { return deltaG_[size_t(k)]; }
    QRadioButton* Unit(int i) const { return unit_[size_t(i)]; }
    QLabel* AtomLabel(int i) const { return atomLabel_[size_t(i)]; }
    QLabel* RegisterNumber() const { return registerNumber_; }
    QPushButton* RegisterButton() const { return registerButton_; }
    QPushButton* ResetButton() const { return resetButton_; }
    QPushButton* ExitButton() const { return exitButton_; }
    QTimer* RegisterTimer() const { return registerTimer_; }
    QLineEdit* Field(RegistrationField field) const;

signals:
    // The window closed (ExitButton or the close box): RegistrationFormShown clears and the
    // main window enables ListMenu and ListButton again.
    void Closed();
    // A record was appended to the data file; name as stored.
    void Registered(const QString& name);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* makeBox(const QString& objectName, double left, double top, double width, double height);
    void focusField(RegistrationField field);

    void RegisterButton_clicked();
    void ResetButton_clicked();
    void ExitButton_clicked();
    void RegisterTimer_timeout();

    QtPrompter ownPrompter_;
    Prompter& prompter_;
    CompoundRegistration registration_;
    int count_ = 0;
    bool open_ = false;
    MiniHelpWatcher* miniHelp_ = nullptr;

    QLineEdit* newFormula_;
    std::array<QLineEdit*, 3> number_{};
    std::array<QLineEdit*, TabulatedTemperatureCount> deltaG_{};
    std::array<QRadioButton*, 2> unit_{};
    std::array<QLabel*, 3> atomLabel_{};
    QLabel* registerNumber_;
    QPushButton* registerButton_;
    QPushButton* resetButton_;
    QPushButton* exitButton_;
    QTimer* registerTimer_;
};
