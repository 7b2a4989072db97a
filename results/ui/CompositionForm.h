#pragma once

#include "results/CompositionTable.h"
#include "results/DisplayUnits.h"
#include "results/ResultsState.h"

#include <QDialog>
#include <QPoint>
#include <QRectF>

class MiniHelpSink;
class MiniHelpWatcher;
class PictureArea;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

// The window "平衡組成": the mole fraction of every species at each point of the shown results,
// of the one reaction or of the whole mixture, their graph, a copy button and a close button. A
// companion of the results window, which owns it, opens it, hides and brings it back with itself,
// keeps its choices and tells it the table to show. Like the results window a top-level window of
// its own, hidden (never destroyed) when closed.
class CompositionForm : public QDialog {
    Q_OBJECT

public:
    CompositionForm();

    void SetMiniHelpSink(MiniHelpSink* sink);

    // The table to show, replacing the one shown, its notes and its graph.
    void ShowTable(const CompositionTable& table, DisplayUnits units = {});
    const CompositionTable& Table() const { return table_; }
    DisplayUnits Units() const { return units_; }

    // The controls set to the choices, without ChoicesChanged; Choices gives them back with the
    // excluded names as last set.
    void SetChoices(const MixtureViewChoices& choices);
    MixtureViewChoices Choices() const;

    QTableWidget* TableView() const { return tableView_; }
    QPushButton* CopyButton() const { return copyButton_; }
    QPushButton* ExitButton() const { return exitButton_; }
    QRadioButton* ReactionOnlyButton() const { return reactionOnly_; }
    QRadioButton* WholeMixtureButton() const { return wholeMixture_; }
    QCheckBox* GraphiteCheck() const { return graphiteCheck_; }
    QPushButton* ExcludeButton() const { return excludeButton_; }
    QCheckBox* ShowAllCheck() const { return showAllCheck_; }
    QCheckBox* LogAxisCheck() const { return logAxisCheck_; }
    QLabel* NoteLabel() const { return noteLabel_; }
    PictureArea* GraphArea() const { return graphArea_; }
    QMenu* GraphMenu() const { return graphMenu_; }
    QAction* CopyFigureAction() const { return copyFigureAction_; }
    QAction* SaveFigureAction() const { return saveFigureAction_; }

    QRectF FrameTwips() const;
    void MoveToTwips(QPointF frameTopLeft);

signals:
    // The close button or the close box: the window is to close.
    void CloseRequested();
    // The user changed a choice; Choices() holds the new ones.
    void ChoicesChanged();
    // "除外する化合物...": the list of the candidates is to open.
    void ExcludeRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    void watchPointer();
    void placeGrowingControls();
    void buildGraphMenu();
    void enableMixtureControls();
    void drawGraph();

    CompositionTable table_;
    DisplayUnits units_;
    QStringList excluded_;
    MiniHelpWatcher* miniHelp_ = nullptr;
    QLabel* captionLabel_;
    QRadioButton* reactionOnly_;
    QRadioButton* wholeMixture_;
    QCheckBox* graphiteCheck_;
    QPushButton* excludeButton_;
    QCheckBox* showAllCheck_;
    QCheckBox* logAxisCheck_;
    QTableWidget* tableView_;
    PictureArea* graphArea_;
    QTabWidget* pages_;  // the table and the graph
    QLabel* noteLabel_;
    QPushButton* copyButton_;
    QPushButton* exitButton_;
    QMenu* graphMenu_ = nullptr;
    QAction* copyFigureAction_ = nullptr;
    QAction* saveFigureAction_ = nullptr;
};
