#include "shell/ShellSession.h"

namespace {

const MessagePrompt ExitQuestion{QStringLiteral("現在の反応系ﾃﾞｰﾀを保存していませんが強制終了しますか？"),
                                 PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::No,
                                 QStringLiteral("Solvarinの終了")};

}  // namespace

ShellSession::ShellSession(FileStore& files, const QString& baseFolder, EntryPanelModel& panel, ResultsState& results,
                           ShellWindows& windows)
    : files_(files),
      base_(baseFolder),
      panel_(panel),
      results_(results),
      windows_(windows),
      settings_(InitialSettings(baseFolder))
{
}

void ShellSession::Start()
{
    // The order matters: everything is restored before the file is written back, and the file
    // is written with the main window still at its stored place.
    ReadStateFile(files_, StateFilePath(), settings_);
    ReadMixtureSettings(files_, MixtureSettingsPath(), results_.Mixture);
    PutReaction(settings_.Reaction, panel_);

    // A stored row outside 0..3 selects nothing, but still says a limiting compound was chosen.
    if (settings_.LimitPos >= 0)
        panel_.SetCommandEnabled(PanelCommand::Calculate, true);
    panel_.SelectRestrict(settings_.LimitPos);
    seenLimit_ = panel_.LimitPos();

    if (settings_.PlotMode >= 0 && settings_.PlotMode <= 2)
        results_.PlotMode = PlotQuantity(settings_.PlotMode);
    seenPlotMode_ = int(results_.PlotMode);

    panel_.TetraPrecClicked(settings_.TetraPrecision != 0);
    seenTetra_ = panel_.TetraPrecisionValue();

    results_.ResultsLeft = settings_.ResultsLeft;
    results_.ResultsTop = settings_.ResultsTop;
    windows_.MoveMain({settings_.MainLeft, settings_.MainTop});
    windows_.MoveResults({settings_.ResultsLeft, settings_.ResultsTop});

    // Folds the lines an earlier exit appended into one set of keys, and makes sure the file
    // exists after every start.
    settings_.Reaction = TakeReaction(panel_);
    WriteStateFile(files_, StateFilePath(), settings_, places());

    centreMainWindow_ = CheckPlacementMarker(files_, MarkerFilePath());
    results_.ResultsPlacement = centreMainWindow_ ? Placement::Unplaced : Placement::Closed;
    placeMainWindow();

    panel_.SetCommandEnabled(PanelCommand::Save, false);
    // Restoring the texts ran the edit rule: nothing the user typed yet.
    panel_.SetReactionModified(false);
    panel_.SetReactionHasFile(false);
    resultDirectory_ = settings_.UsualDirectory;
    started_ = true;
}

// A stored place wholly off the screen goes to the centre, axis by axis; one only partly off
// stays, since the user may have put it there.
void ShellSession::placeMainWindow()
{
    const QSizeF size = windows_.MainSize();
    const QRectF screen = windows_.Screen();
    const float centreLeft = float(screen.left() + (screen.width() - size.width()) / 2);
    const float centreTop = float(screen.top() + (screen.height() - size.height()) / 2);
    if (settings_.MainLeft < screen.left() - size.width() || settings_.MainLeft > screen.left() + screen.width())
        settings_.MainLeft = centreLeft;
    if (settings_.MainTop < screen.top() - size.height() || settings_.MainTop > screen.top() + screen.height())
        settings_.MainTop = centreTop;
    if (centreMainWindow_) {
        settings_.MainLeft = centreLeft;
        settings_.MainTop = centreTop;
    }
    windows_.MoveMain({settings_.MainLeft, settings_.MainTop});
}

void ShellSession::gather()
{
    if (panel_.LimitPos() != seenLimit_)
        settings_.LimitPos = std::int16_t(seenLimit_ = panel_.LimitPos());
    if (int(results_.PlotMode) != seenPlotMode_)
        settings_.PlotMode = std::int16_t(seenPlotMode_ = int(results_.PlotMode));
    if (panel_.TetraPrecisionValue() != seenTetra_)
        settings_.TetraPrecision = std::int16_t(seenTetra_ = panel_.TetraPrecisionValue());
    settings_.Reaction = TakeReaction(panel_);
    if (gather_)
        gather_(settings_);
}

// A minimised main window has its stored place written; the results window its own, also
// while it is hidden.
WindowPlaces ShellSession::places() const
{
    WindowPlaces places;
    if (!windows_.MainMinimised()) {
        const QPointF main = windows_.MainPosition();
        places.Main = WindowPlace{float(main.x()), float(main.y())};
    }
    const QPointF results = windows_.ResultsPosition();
    places.Results = WindowPlace{float(results.x()), float(results.y())};
    return places;
}

void ShellSession::KeepNow()
{
    gather();
    WriteStateFile(files_, StateFilePath(), settings_, places());
}

void ShellSession::SaveMixtureChoices()
{
    WriteMixtureSettings(files_, MixtureSettingsPath(), results_.Mixture);
}

void ShellSession::SaveAtEnd()
{
    if (!started_)
        return;
    gather();
    if (windows_.MainMinimised())
        WritePlacementMark(files_, MarkerFilePath(), PlacementMark::Minimised);
    if (IsOn(settings_.KeepMode))
        WriteStateFile(files_, StateFilePath(), settings_, places());
    else
        AppendEnvironmentBlock(files_, StateFilePath(), settings_, places());
}

bool ShellSession::BeginEnd()
{
    if (ending_)
        return false;
    ending_ = true;
    return true;
}

bool ShellSession::MayExit(Prompter& prompter) const
{
    return !panel_.ReactionModified() || prompter.Ask(ExitQuestion) == PromptAnswer::Yes;
}

LogOutAnswer ShellSession::AtLogOut(bool mayAsk, Prompter& prompter) const
{
    if (ending_ || !started_)
        return {};
    if (panel_.ReactionModified() && mayAsk)
        return {true, MayExit(prompter) ? LogOutStep::End : LogOutStep::Refuse};
    return {false, LogOutStep::End};
}

PageRequest ShellSession::PrintRequest(const ResultSet& shown, const QDateTime& now) const
{
    PageRequest request;
    request.Panel = &panel_;
    request.Results = &shown;
    request.Units = results_.Units;
    request.Now = now;
    request.FontFamily = settings_.PrintFontName;
    request.FontPoints = settings_.PrintFontSize;
    request.Colour = IsOn(settings_.ColorPrintMode);
    return request;
}
