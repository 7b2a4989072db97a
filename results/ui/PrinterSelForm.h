#pragma once

#include "common/Prompter.h"
#include "common/ui/QtPrompter.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPushButton;

// The printer dialog "ﾌﾟﾘﾝﾀの選択": the system's printers in an editable list, the current
// one in its text field. Modeless; made anew at every opening and deleted when it closes. OK
// takes only a name that equals a printer's exactly; a close from the window manager is Cancel.
class PrinterSelForm : public QDialog {
    Q_OBJECT

public:
    static inline const QString Title = QStringLiteral("ﾌﾟﾘﾝﾀの選択");

    // names: the system's printers in the system's order; current: the current printer's name.
    // prompter: answers the dialog's boxes; by default boxes of its own.
    PrinterSelForm(const QStringList& names, const QString& current, Prompter* prompter = nullptr,
                   QWidget* owner = nullptr);

    // The dialog to the centre of the screen, shown and brought to the front.
    void ShowCentred();

    QComboBox* PrinterList() const { return printerList_; }
    QPushButton* OKButton() const { return okButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }

signals:
    // OK found the printer: it becomes the current one. The dialog closes after this.
    void PrinterChosen(const QString& name);
    // The dialog closes, by OK, Cancel or the window manager: PrinterSelShown clears.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void OKButton_clicked();

    QStringList names_;
    QtPrompter ownPrompter_;
    Prompter& prompter_;
    QComboBox* printerList_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};
