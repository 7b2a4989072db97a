#pragma once

#include "calc/ReactionSystem.h"
#include "calc/ResultSet.h"

#include <QString>
#include <QTimer>

#include <functional>

class CompoundFile;
class Prompter;
class Solver;

// What a calculation run does to the windows.
class RunDisplay {
public:
    virtual ~RunDisplay() = default;

    virtual void HideResults() = 0;
    virtual void ClearResultAreas() = 0;                            // the graph and the number table
    virtual void WriteTableRow(int row, const ResultSet& set) = 0;  // row 0..8 of the set being calculated
    virtual void SetResultsCaption(const QString& caption) = 0;
    virtual void ShowResults() = 0;     // the shown set has just been replaced
    virtual void RedrawResults() = 0;   // a failed run: the areas show the kept set again
    virtual void FocusCalculate() = 0;  // the end of a run that left the focus alone

    virtual void SetCalculateEnabled(bool enabled) = 0;  // enabled again: also the default button
    virtual void SetRunInputsEnabled(bool enabled) = 0;  // Pressure, TetraPrec, ReverseButton, ResetButton
    virtual void SetSaveResultEnabled(bool enabled) = 0;
    virtual void ShowProgress(int percent) = 0;  // shows the bar in place of the status line
    virtual void HideProgress() = 0;             // bar set to 0 and hidden
};

// The computing part of a run's steps 1 to 8, without timer, windows or messages. The window's
// run performs one step per tick, solvarin-calc all of them at once: both go through here, so
// their numbers cannot part.
class RunCalculation {
public:
    // Called as the points of a number-table row (0..8) are done, with the set being filled.
    using RowDone = std::function<void(int row, const ResultSet& set)>;

    RunCalculation(PanelView& panel, const CompoundFile& compounds, Solver& solver, KpRange range = KpRange::Refuse);

    // Step 1 trims the names and scans the data file; 2 to 4 gather, balance-check and prepare
    // the reaction and answer the check that failed, if any; 5 to 8 calculate their points into
    // set, where the points the run leaves alone (a 100 K run fills 9 of the 33) keep their
    // values. Step 5 records the precision mode and the prepared reaction in the set. Other
    // failures throw AppError, as a CalcError where it has a subject (see CalcSubject).
    CheckResult PerformStep(int step, ResultSet& set, const RowDone& rowDone = {});

    const ReactionSystem& System() const { return system_; }

private:
    // Steps 2 to 4: gather, check the balance, prepare.
    CheckResult checkStep(int step);
    void calculateLowBlock();
    void calcData(int ci, int cii, int kelvin);
    void calculateHighBlock();
    void pointsBetween(int i1, int i2);
    void rowDone(int row);

    // Interp between two Kelvin points of the set.
    double interpolated(int i1, int i2, int kelvin);
    void kelvinPoint(int i, double g);
    void celsiusPoint(int i, double g);

    PanelView& panel_;
    const CompoundFile& compounds_;
    Solver& solver_;
    KpRange range_;
    ReactionSystem system_;
    // Valid during PerformStep only.
    ResultSet* set_ = nullptr;
    const RowDone* rowDone_ = nullptr;
};

// Steps 1 to 8 at once into set, without windows: the check that failed, if any. Other failures
// throw AppError as in PerformStep.
CheckResult CalculateWholeRun(PanelView& panel, const CompoundFile& compounds, Solver& solver, ResultSet& set,
                              ReactionSystem* system = nullptr, KpRange range = KpRange::Refuse);

// The calculation run: one step per tick of MainTimer, so that the windows stay responsive and
// the progress shows. Steps 1–4 gather and check the reaction, 5–8 calculate the points 100 K
// at a time, 9 shows the results.
// The points go into a set of the run's own, which replaces the shown set (with its mode and the
// window's caption) only at step 9: a run that fails leaves the shown results whole, so that a
// window brought back, a copy or a file never mixes two runs.
class CalculationRun {
public:
    static constexpr int TickMilliseconds = 55;
    static constexpr int Steps = 9;

    CalculationRun(PanelView& panel, const CompoundFile& compounds, Solver& solver, ResultSet& results,
                   RunDisplay& display, Prompter& prompter);

    void StartRun();
    void RunTick();

    bool Calculating() const { return calculating_; }
    int RunStep() const { return runStep_; }
    const ReactionSystem& System() const { return calculation_.System(); }
    QTimer& MainTimer() { return mainTimer_; }

private:
    void performStep(int step);
    void finish();
    void failCheck(const CheckFailure& failure);
    void failWithError(int number);
    void StopRun(bool focusMoved = false);

    PanelView& panel_;
    Solver& solver_;
    RunCalculation calculation_;
    ResultSet& results_;  // the shown set
    ResultSet next_;      // the set this run calculates
    QString caption_;     // the caption that goes with next_
    RunDisplay& display_;
    Prompter& prompter_;

    QTimer mainTimer_;
    int runStep_ = 0;
    bool calculating_ = false;
    bool inTick_ = false;
};

// The message of a run that ended with error number n: the text and whether it is a critical
// (unexpected) error rather than a data problem.
struct RunErrorMessage {
    QString Text;
    bool Critical = false;
};
RunErrorMessage MessageForRunError(int number, bool libraryFileExists);
