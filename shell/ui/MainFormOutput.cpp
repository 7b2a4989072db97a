// The main window's output commands: the result file, printing and the printer dialog.
#include "common/CommandGuard.h"
#include "results/ResultReport.h"
#include "results/ui/CompositionForm.h"
#include "results/ui/PrinterSelForm.h"
#include "results/ui/ResultsForm.h"
#include "shell/ui/MainForm.h"

#include <QAction>
#include <QDateTime>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

void MainForm::connectOutputCommands()
{
    // Printing starts from the results window and asks its questions there.
    printing_ = std::make_unique<ResultPrintCommand>(*resultsPrompter_, files_, printers_);
    printing_->SetHooks({[this] { miniHelp_.ClearMiniHelp(); },
                         [this](int percent) {
                             // Printing runs inside one click: the bar shows each step at once.
                             ShowProgress(percent);
                             progBar_->repaint();
                         },
                         [this](bool enabled) { resultsForm_->PrintButton()->setEnabled(enabled); },
                         [this] { resultsForm_->PrintTimer()->start(); }});
    connect(resultsForm_->PrintButton(), &QPushButton::clicked, this, &MainForm::PrintButton_clicked);
    // The graph's "図を保存..." asks from the results window, in the result file's folder.
    figureFile_ = std::make_unique<FigureFileCommand>(*resultsPrompter_, files_);
    connect(resultsForm_->SaveFigureAction(), &QAction::triggered, this, &MainForm::SaveFigureItem_clicked);
    compositionFigureFile_ = std::make_unique<FigureFileCommand>(*compositionPrompter_, files_);
    connect(resultsForm_->Composition()->SaveFigureAction(), &QAction::triggered, this,
            &MainForm::CompositionSaveFigure_clicked);
    connect(menu_.SaveResultItem, &QAction::triggered, this, &MainForm::SaveResultItem_clicked);
    connect(menu_.ChangePrinterItem, &QAction::triggered, this, &MainForm::ChangePrinterItem_clicked);
    connect(menu_.ColorPrintModeMenu, &QAction::triggered, this, &MainForm::ColorPrintModeMenu_clicked);
}

void MainForm::SaveResultItem_clicked()
{
    GuardCommand(&prompter_, [&] {
        resultFile_.Save([&] {
            return BuildResultReport(panel_, results_, resultsForm_->State().Units, QDateTime::currentDateTime());
        });
    });
}

void MainForm::SaveFigureItem_clicked()
{
    GuardCommand(resultsPrompter_, [&] {
        figureFile_->Save(ShownGraphFigure(results_, resultsForm_->State()), resultFile_.ResultDirectory());
    });
}

void MainForm::CompositionSaveFigure_clicked()
{
    GuardCommand(compositionPrompter_, [&] {
        const CompositionForm& composition = *resultsForm_->Composition();
        compositionFigureFile_->Save(
            [&] {
                return ComposeFractionFigure(composition.Table(), composition.Units(), composition.Choices().LogAxis);
            },
            resultFile_.ResultDirectory());
    });
}

void MainForm::PrintButton_clicked()
{
    GuardCommand(resultsPrompter_, [&] {
        printing_->PrintResults(session_->PrintRequest(results_, QDateTime::currentDateTime()),
                                resultFile_.ResultDirectory());
    });
    // Whatever failed, the button comes back and the bar goes later.
    resultsForm_->PrintButton()->setEnabled(true);
}

void MainForm::ChangePrinterItem_clicked()
{
    GuardCommand(&prompter_, [&] {
        // Made anew at every opening, so that it lists the printers of the moment.
        if (printerDialog_)
            printerDialog_->close();
        auto* dialog = new PrinterSelForm(printers_.PrinterNames(), printers_.CurrentPrinterName(), givenPrompter_);
        printerDialog_ = dialog;
        connect(dialog, &PrinterSelForm::PrinterChosen, this,
                [this](const QString& name) { printers_.SetCurrentPrinter(name); });
        closesAsSideWindow(dialog, ProgramWindow::PrinterSelForm);
        dialog->ShowCentred();
        sideWindows_.Opened(ProgramWindow::PrinterSelForm);
    });
}

void MainForm::ColorPrintModeMenu_clicked()
{
    session_->State().ColorPrintMode = FlagValue(menu_.ColorPrintModeMenu->isChecked());
}
