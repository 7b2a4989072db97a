/*
 * Carries a calculation through numbered steps. RunCalculation holds the computing part: it fills
 * a ResultSet from file energies at the tabulated temperatures and interpolates other points from
 * Gibbs energies already in the set, so the steps must run in ascending order. CalculateWholeRun
 * drives steps 1 to 8 in one loop, while CalculationRun takes one step per timer tick and adds
 * windows and messages. Failed checks come back as a CheckResult, other failures as exceptions;
 * both end in StopRun when the timer drives the run.
 */
#include "calc/CalculationRun.h"

#include "calc/CalcError.h"
#include "calc/CompoundFile.h"
#include "calc/Solver.h"
#include "common/CommandGuard.h"
#include "common/ErrorNumber.h"
#include "common/Prompter.h"

RunErrorMessage MessageForRunError(int number, bool libraryFileExists)
{
    switch (number) {
    case ErrorNumber::LibraryLoad:
    case ErrorNumber::LibraryCallingConvention:
        return {libraryFileExists ? QStringLiteral("Kendrova.dllﾌｧｲﾙが異常なため計算できません")
                                  : QStringLiteral("Kendrova.dllﾌｧｲﾙがないため計算できません")};
    // The same number is thrown for a compound record that is cut short or holds an item that is
    // no number, hence the text about the data file.
    case ErrorNumber::InputPastEnd: return {QStringLiteral("化合物ﾃﾞｰﾀﾌｧｲﾙ(Kendrova.dat)が異常です")};
    default: return {InternalErrorText(number), true};
    }
}

RunCalculation::RunCalculation(PanelView& panel, const CompoundFile& compounds, Solver& solver, KpRange range)
    : panel_(panel), compounds_(compounds), solver_(solver), range_(range)
{
}

CheckResult RunCalculation::PerformStep(int step, ResultSet& set, const RowDone& rowDone)
{
    // Both pointers refer to the caller's arguments. The default rowDone is a temporary that dies
    // when the call ends, so neither may be used between steps.
    set_ = &set;
    rowDone_ = &rowDone;
    CheckResult failure;
    switch (step) {
    case 1:
        TrimReactionNames(panel_);
        compounds_.ScanCompoundFile();
        break;
    case 2:
    case 3:
    case 4:
        failure = WithOverflowSubject({.Failed = CalcSubject::Value::Amounts}, [&] { return checkStep(step); });
        break;
    case 5:
        // The mode is taken from the panel once. Later steps read it from the set, so a run that
        // spans several ticks cannot mix 25 K and 100 K blocks.
        set.RunTetraPrecision = panel_.TetraPrecision();
        set.Reaction = system_;
        calculateLowBlock();
        break;
    case 6:
        // Arguments are the Kelvin index, the table row and the temperature: index 8 is 300 + 25·8
        // = 500 K, in row 2. The order matters, since 600 K interpolates down to the 500 K point.
        calcData(8, 2, 500);
        calcData(12, 3, 600);
        calcData(16, 4, 700);
        break;
    case 7:
        calcData(20, 5, 800);
        calcData(24, 6, 900);
        calcData(28, 7, 1000);
        break;
    case 8: calculateHighBlock(); break;
    default: break;
    }
    return failure;
}

CheckResult RunCalculation::checkStep(int step)
{
    switch (step) {
    case 2: return GatherReactionSystem(panel_, system_);
    case 3: return CheckElementBalance(system_, compounds_);
    default: return PrepareReactionSystem(panel_, system_);
    }
}

void RunCalculation::rowDone(int row)
{
    if (*rowDone_)
        (*rowDone_)(row, *set_);
}

double RunCalculation::interpolated(int i1, int i2, int kelvin)
{
    // Points i1 and i2 must already belong to this run. The set starts as a copy of the shown
    // results, so reading a point too early would silently use the previous run's energy.
    const auto& g = set_->Kelvin.DeltaG;
    return solver_.Interp(float(ResultSet::KelvinAt(i1)), g[i1], float(ResultSet::KelvinAt(i2)), g[i2], float(kelvin));
}

void RunCalculation::kelvinPoint(int i, double g)
{
    CalculatePoint(set_->Kelvin, i, g, ResultSet::KelvinAt(i), system_, solver_, range_);
}

void RunCalculation::celsiusPoint(int i, double g)
{
    CalculatePoint(set_->Celsius, i, g, ResultSet::CelsiusKelvinAt(i), system_, solver_, range_);
}

// 300 and 400 K from the data file; everything below 400 K (and 0–100 °C) between them.
void RunCalculation::calculateLowBlock()
{
    // Both ends come first because the Celsius points are derived from them. 273 K lies below 300
    // K and is extrapolated; 373 K lies between the two.
    kelvinPoint(0, ReactionGibbsEnergy(system_, compounds_, 300));
    kelvinPoint(4, ReactionGibbsEnergy(system_, compounds_, 400));
    celsiusPoint(0, interpolated(0, 4, 273));
    celsiusPoint(4, interpolated(0, 4, 373));
    // The rows are reported before the 25 K points are filled in, so the callback may still see
    // older values in between.
    rowDone(0);
    rowDone(1);
    if (set_->RunTetraPrecision)
        pointsBetween(0, 4);
}

// The three points of each grid between Kelvin points i1 and i1 + 4, Kelvin first, each
// interpolated from the Gibbs energies of Kelvin points i1 and i2.
void RunCalculation::pointsBetween(int i1, int i2)
{
    // For i1 = 0 these are 325, 350 and 375 K; the Celsius loop then takes 298, 323 and 348 K.
    for (int i = i1 + 1; i < i1 + 4; ++i)
        kelvinPoint(i, interpolated(i1, i2, int(ResultSet::KelvinAt(i))));
    for (int i = i1 + 1; i < i1 + 4; ++i)
        celsiusPoint(i, interpolated(i1, i2, int(ResultSet::CelsiusKelvinAt(i))));
}

// One 100 K block ending at kelvin (500 … 1000 K): Kelvin point ci from the data file, the
// points below it down to the previous block between the two.
void RunCalculation::calcData(int ci, int cii, int kelvin)
{
    kelvinPoint(ci, ReactionGibbsEnergy(system_, compounds_, kelvin));
    // A Celsius point lies 27 K below the Kelvin point of the same index: for 500 K that is 473 K,
    // or 200 °C.
    celsiusPoint(ci, interpolated(ci - 4, ci, kelvin - 27));
    rowDone(cii);
    if (set_->RunTetraPrecision) {
        for (int n = 3; n >= 1; --n) {
            // With ci = 8 and n = 3 this is index 5 at 500 − 75 = 425 K. Its Celsius partner is at
            // 398 K, just below the block's lower end of 400 K.
            kelvinPoint(ci - n, interpolated(ci - 4, ci, kelvin - 25 * n));
            celsiusPoint(ci - n, interpolated(ci - 4, ci, kelvin - 27 - 25 * n));
        }
    }
}

// 1100 K and 800 °C lie beyond the data file's 1000 K: extrapolated from 900 and 1000 K.
void RunCalculation::calculateHighBlock()
{
    // Indices 24 and 28 are 900 and 1000 K, filled in by step 7, which must have run before.
    kelvinPoint(32, interpolated(24, 28, 1100));
    celsiusPoint(32, interpolated(24, 28, 1073));
    rowDone(8);
    if (set_->RunTetraPrecision)
        pointsBetween(28, 32);
}

CheckResult CalculateWholeRun(PanelView& panel, const CompoundFile& compounds, Solver& solver, ResultSet& set,
                              ReactionSystem* system, KpRange range)
{
    RunCalculation calculation(panel, compounds, solver, range);
    // Stops before step 9, which only concerns the windows. A failed check returns before step 5,
    // so set is then untouched; an exception from a later step can leave it partly filled.
    for (int step = 1; step < CalculationRun::Steps; ++step) {
        if (CheckResult failure = calculation.PerformStep(step, set))
            return failure;
    }
    if (system)
        *system = calculation.System();
    return std::nullopt;
}

CalculationRun::CalculationRun(PanelView& panel, const CompoundFile& compounds, Solver& solver, ResultSet& results,
                               RunDisplay& display, Prompter& prompter)
    : panel_(panel),
      solver_(solver),
      calculation_(panel, compounds, solver),
      results_(results),
      display_(display),
      prompter_(prompter)
{
    QObject::connect(&mainTimer_, &QTimer::timeout, [this] { RunTick(); });
}

void CalculationRun::StartRun()
{
    calculating_ = true;
    runStep_ = 0;
    mainTimer_.start(TickMilliseconds);
    display_.SetCalculateEnabled(false);
}

void CalculationRun::RunTick()
{
    // A message box of the run runs its own event loop, in which the timer could fire again.
    if (inTick_ || !calculating_)
        return;
    inTick_ = true;
    ++runStep_;
    // Integer division: step 5 shows 500 / 9 = 55 percent, step 9 shows 100.
    display_.ShowProgress(std::min(runStep_ * 100 / Steps, 100));
    try {
        performStep(runStep_);
    } catch (const std::exception& e) {
        // Exceptions must end here: Qt does not carry them through its event loop, and inTick_
        // would stay true and block later ticks.
        failWithError(ErrorNumberOf(e));
    }
    inTick_ = false;
}

void CalculationRun::performStep(int step)
{
    if (step == 1) {
        display_.HideResults();
        display_.ClearResultAreas();
        display_.SetRunInputsEnabled(false);
    } else if (step == 5) {
        // Points a 100 K run leaves alone keep what the shown set holds.
        next_ = results_;
    } else if (step >= Steps) {
        finish();
        return;
    }
    const RunCalculation::RowDone writeRow = [this](int row, const ResultSet& set) {
        display_.WriteTableRow(row, set);
    };
    // Steps 1 and 5 do their window or set preparation above and then go on to compute here. The
    // copy into next_ has to come first, as step 5 writes the mode and reaction into it.
    if (const CheckResult failure = calculation_.PerformStep(step, next_, writeRow)) {
        failCheck(*failure);
        return;
    }
    if (step == 8)
        caption_ =
            next_.RunTetraPrecision ? QStringLiteral("計算結果 - 25Kﾓｰﾄﾞ") : QStringLiteral("計算結果 - 100Kﾓｰﾄﾞ");
}

void CalculationRun::finish()
{
    mainTimer_.stop();
    // The run is over once its set is the shown one: showing it applies keep-on-top, which
    // leaves the results window alone while a run is in progress.
    results_ = next_;
    calculating_ = false;
    display_.SetResultsCaption(caption_);
    display_.ShowResults();
    display_.HideProgress();
    display_.SetCalculateEnabled(true);
    display_.SetSaveResultEnabled(true);
    display_.SetRunInputsEnabled(true);
    display_.FocusCalculate();
}

void CalculationRun::failCheck(const CheckFailure& failure)
{
    mainTimer_.stop();
    // Switched on before the focus test below; otherwise a failure that points at an input
    // disabled in step 1 would find it disabled and leave the focus where it was.
    display_.SetRunInputsEnabled(true);
    prompter_.Exclaim(failure.Message);
    const bool focusMoved = failure.Focus && panel_.IsEnabled(*failure.Focus);
    if (focusMoved)
        panel_.SetFocus(*failure.Focus);
    StopRun(focusMoved);
}

void CalculationRun::failWithError(int number)
{
    // Stopped before the message box, whose event loop would otherwise keep delivering ticks.
    mainTimer_.stop();
    const RunErrorMessage message = MessageForRunError(number, solver_.LibraryFileExists());
    if (message.Critical)
        prompter_.Critical(message.Text);
    else
        prompter_.Exclaim(message.Text);
    StopRun();
}

void CalculationRun::StopRun(bool focusMoved)
{
    display_.SetRunInputsEnabled(true);
    mainTimer_.stop();
    display_.HideProgress();
    calculating_ = false;
    display_.SetCalculateEnabled(true);
    // Step 1 cleared the result areas, but results_ was never overwritten, so the earlier results
    // can be drawn again. The partly filled next_ is replaced at step 5 of the next run.
    display_.RedrawResults();
    if (!focusMoved)
        display_.FocusCalculate();
}
