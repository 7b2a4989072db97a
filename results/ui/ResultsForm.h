#pragma once

#include "calc/MixtureCalculation.h"
#include "common/ui/QtPrompter.h"
#include "results/ResultsMiniHelp.h"
#include "results/ResultsState.h"

#include <QDialog>
#include <QList>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <optional>

class CandidateListForm;
class CompositionForm;
class MiniHelpSink;
class MiniHelpWatcher;
class QAction;
class QMenu;
class PictureArea;
class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTimer;
struct ResultSet;

// The results window: the graph above, the number table below, the plot-mode choice and the
// buttons under them. Created hidden at program start, shown by every successful run, hidden
// (never destroyed) when the user closes it. The rules live in the results library; this
// class owns the controls and passes their events on.
// A top-level window with no owner: a parent's mnemonics and shortcuts would stay live in it,
// and the window system would keep an owned window above the main window for good.
class ResultsForm : public QDialog {
    Q_OBJECT

public:
    // What the window asks of the main window, which sets these once it exists. Each is
    // checked before use, so the window works alone until then.
    struct Hooks {
        std::function<void()> FocusCalculate;  // after closing: the focus to CalButton
        std::function<void()> ApplyKeepOnTop;  // after showing the results
        std::function<void()> HideProgress;    // PrintTimer: the progress bar goes
        // What the composition window must not cover of the main window (its 計算開始 and 終了
        // buttons while it is on show), screen twips.
        std::function<QList<QRectF>()> MainAreasToKeepClear;
        // The whole mixture of the shown results' reaction at their points, with the choice of
        // compounds; asked only while the composition window shows the whole mixture. Without
        // it that window shows the one reaction's mixture.
        std::function<MixtureResults(const MixtureChoice&)> CalculateMixture = {};
        // Every compound the whole mixture may hold, for the list that excludes some.
        std::function<QStringList()> MixtureCandidates = {};
        // The composition window's choices (State().Mixture) have changed.
        std::function<void()> MixtureChoicesChanged = {};
    };

    // results: the program's shown result set, read at every drawing. prompter: the message
    // boxes of the window; its own, parented to it, when none is given.
    explicit ResultsForm(const ResultSet& results, Prompter* prompter = nullptr);
    ~ResultsForm() override;

    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    void SetMiniHelpSink(MiniHelpSink* sink);

    ResultsState& State() { return state_; }
    const ResultsState& State() const { return state_; }

    // Message boxes of this window.
    Prompter& Prompts() { return prompter_; }

    // Program start: the window, still hidden, goes to the stored place and selects the stored
    // plot mode; nothing is drawn.
    void PlaceAtStart();

    // The end of a successful run: marks the results shown, places the window, selects the
    // plot-mode button, draws the graph, shows the window, applies keep-on-top.
    void ShowResults();

    // The close button and the close box: remembers the place, hides the window (its drawings
    // stay), closes the composition window, gives the focus back to the main window.
    void CloseResults();

    // The start of a run and the main window minimised: the window and its companion hidden,
    // their flags kept, so that the end of the run or the restore brings them back.
    void HideWithCompanion();

    // "平衡組成の表示...": the composition window, refreshed, beside this one.
    void OpenComposition();
    // Its close button and close box.
    void CloseComposition();
    // The composition window's "除外する化合物...": the list of the candidates, whose OK sets the
    // excluded compounds.
    void OpenCandidateList();
    CandidateListForm* CandidateList() const { return candidateList_; }
    // The whole mixture last calculated for the composition window; none until it is shown.
    const std::optional<MixtureResults>& Mixture() const { return mixture_; }

    // "図をｺﾋﾟｰ": the graph of the shown plot mode, drawn afresh, on the clipboard as an image,
    // and the message that says so.
    void CopyFigure();

    // The graph's menu, as the right button or the keyboard (Shift+F10, the menu key) opens it,
    // at a place of the graph area (pixels). "図を保存..." is left to the main window, which
    // knows the result file's folder.
    void ShowGraphMenu(QPoint at);
    QMenu* GraphMenu() const { return graphMenu_; }
    QAction* CopyFigureAction() const { return copyFigureAction_; }
    QAction* SaveFigureAction() const { return saveFigureAction_; }
    QAction* CompositionAction() const { return compositionAction_; }
    CompositionForm* Composition() const { return composition_; }

    // The run's first step: both drawing areas cleared.
    void ClearAreas();

    // The graph of the current plot mode, from a cleared area.
    void DrawGraph();

    // One row of the table (grid index 4·row of both grids); the header with row 0. Never
    // clears the area. Gibbs energies in kcal, conversions as fractions.
    void WriteTableRow(int row, double kelvinDeltaG, double celsiusDeltaG, double kelvinKp, double celsiusKp,
                       double kelvinConv, double celsiusConv);

    // The same row with the values a result set holds at grid index 4·row.
    void WriteTableRow(int row, const ResultSet& set);

    // After a failed run: the graph and the whole table of the shown set again, on the cleared
    // areas, for when the window comes back; nothing while no results were ever shown.
    void RedrawAreas();

    // The whole table again from the result set, on a cleared area.
    void RedrawTable();

    PictureArea* GraphArea() const { return graphArea_; }
    PictureArea* NumberArea() const { return numberArea_; }
    QPushButton* PrintButton() const { return printButton_; }
    QPushButton* CopyButton() const { return copyButton_; }
    QPushButton* ExitButton() const { return exitButton_; }
    QTimer* PrintTimer() const { return printTimer_; }

    // The screen the window is on and the window's frame, in twips. Before the window was
    // first shown its frame is estimated from another window of the program on show.
    QRectF ScreenTwips() const;
    QRectF FrameTwips() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void watchPointer();

    void PlotMode_clicked(int index);
    void ExitButton_clicked();
    void NumberArea_MousePressed(Qt::MouseButton button, QPointF twips);
    void PrintTimer_timeout();
    void buildGraphMenu();
    void refreshComposition();
    void compositionChoicesChanged();
    void setMixtureChoices(const MixtureViewChoices& choices);

    const ResultSet& results_;
    ResultsState state_;
    Hooks hooks_;
    MiniHelpWatcher* miniHelp_ = nullptr;
    QtPrompter ownPrompter_;
    Prompter& prompter_;

    PictureArea* graphArea_;
    PictureArea* numberArea_;
    QGroupBox* plotModeFrame_;
    QButtonGroup* plotModeGroup_;
    QRadioButton* plotMode_[3];
    QPushButton* printButton_;
    QPushButton* copyButton_;
    QPushButton* exitButton_;
    QTimer* printTimer_;
    QMenu* graphMenu_ = nullptr;
    QAction* copyFigureAction_ = nullptr;
    QAction* saveFigureAction_ = nullptr;
    QAction* compositionAction_ = nullptr;
    CompositionForm* composition_ = nullptr;  // a window of its own, deleted with this one
    CandidateListForm* candidateList_ = nullptr;
    // The whole mixture of the shown results with the window's choices, until either changes.
    std::optional<MixtureResults> mixture_;
};
