#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

// "除外する化合物": the candidates of the whole mixture, each with a check box that is ticked while
// the compound is counted, and two buttons that tick or untick them all; OK hands over the
// names left unticked.
class CandidateListForm : public QDialog {
    Q_OBJECT

public:
    CandidateListForm(const QStringList& candidates, const QStringList& excluded, QWidget* parent = nullptr);

    QListWidget* List() const { return list_; }
    QPushButton* CheckAllButton() const { return checkAllButton_; }
    QPushButton* UncheckAllButton() const { return uncheckAllButton_; }
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }
    QStringList Excluded() const;

signals:
    void ExclusionChosen(const QStringList& excluded);

private:
    QListWidget* list_;
    QPushButton* checkAllButton_;
    QPushButton* uncheckAllButton_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};
