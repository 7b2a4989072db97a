#pragma once

#include "common/Prompter.h"
#include "common/ui/QtPrompter.h"
#include "editing/CompoundSearch.h"

#include <QDialog>
#include <QString>

class CompoundListPanel;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The search dialog "化合物名の検索". Modeless; made anew at every opening and deleted when it
// closes. One search run, from the search button to its last message, ends by closing the
// dialog; so do Cancel, Esc and a close from the window manager.
class SearchForm : public QDialog {
    Q_OBJECT

public:
    static inline const QString Title = QStringLiteral("化合物名の検索");
    static constexpr double Width = 4560;  // twips, the client area
    static constexpr double Height = 1065;

    // searchText: what the string box opens with (CompoundSearchText::OpeningSearchText of the
    // list's selection and the last string searched for). The dialog searches panel's list and
    // shows the hits there. prompter: answers the dialog's boxes; by default boxes of its own.
    SearchForm(const QString& searchText, CompoundListPanel& panel, Prompter* prompter = nullptr,
               QWidget* owner = nullptr);

    // Places the dialog below mainWindow and right-aligned with it (kept on the screen), gives
    // the focus to the panel's DummyPicture and shows the dialog. The caller then sets
    // SearchFormShown and applies keep-on-top.
    void ShowBelow(const QWidget* mainWindow);

    // A hit of the current run was shown (the user answered Yes to one).
    bool HitShown() const { return search_.HitShown(); }

    QLineEdit* SearchCompound() const { return searchCompound_; }
    QCheckBox* FromHereCheck() const { return fromHereCheck_; }
    QPushButton* SearchButton() const { return searchButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }

signals:
    // A hit to show in the list; connected to the panel's ShowHit.
    void HitFound(int start, int length);
    // A run started with this string: it becomes the stored setting Search.
    void SearchTextChanged(const QString& search);
    // The dialog closes: SearchFormShown clears. The focus has gone back to the list.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SearchButton_clicked();
    void SearchCompound_textChanged(const QString& text);

    CompoundListPanel& panel_;
    QtPrompter ownPrompter_;
    Prompter& prompter_;
    CompoundSearch search_;
    QLineEdit* searchCompound_;
    QCheckBox* fromHereCheck_;
    QPushButton* searchButton_;
    QPushButton* cancelButton_;
    bool closed_ = false;
};
