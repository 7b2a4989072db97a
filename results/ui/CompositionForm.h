#pragma once

#include "results/CompositionTable.h"

#include <QDialog>
#include <QPoint>
#include <QRectF>

class MiniHelpSink;
class MiniHelpWatcher;
class QLabel;
class QPushButton;
class QTableWidget;

// The window "平衡組成": the mole fraction of every species at each point of the shown results,
// a copy button and a close button. A companion of the results window, which owns it, opens it,
// hides and brings it back with itself, and tells it the table to show. Like the results window a
// top-level window of its own, hidden (never destroyed) when closed.
class CompositionForm : public QDialog {
    Q_OBJECT

public:
    CompositionForm();

    void SetMiniHelpSink(MiniHelpSink* sink);

    // The table to show, replacing the one shown.
    void ShowTable(const CompositionTable& table);
    const CompositionTable& Table() const { return table_; }

    QTableWidget* TableView() const { return tableView_; }
    QPushButton* CopyButton() const { return copyButton_; }
    QPushButton* ExitButton() const { return exitButton_; }

    QRectF FrameTwips() const;
    void MoveToTwips(QPointF frameTopLeft);

signals:
    // The close button or the close box: the window is to close.
    void CloseRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void watchPointer();

    CompositionTable table_;
    MiniHelpWatcher* miniHelp_ = nullptr;
    QLabel* captionLabel_;
    QTableWidget* tableView_;
    QPushButton* copyButton_;
    QPushButton* exitButton_;
};
