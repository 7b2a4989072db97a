#include "results/PrintedPage.h"

#include "CaseName.h"
#include "DryReforming.h"
#include "FakePrinters.h"
#include "MemoryFileStore.h"
#include "ResultSets.h"
#include "ScriptedPrompter.h"
#include "TempFiles.h"
#include "common/DisplayFont.h"
#include "results/ResultPrinting.h"
#include "results/ResultReport.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

#include <gtest/gtest.h>

namespace {

const QDateTime Noon(QDate(2026, 3, 7), QTime(14, 5, 9));

// dG falling through zero, as a reaction that turns favourable on heating.
ResultSet crossingZero(bool tetra)
{
    return resultsFrom([](int i) { return 40.0 - 2.5 * i; }, tetra, [](int i) { return i / 32.0; });
}

PageRequest requestFor(const PlainPanel& panel, const ResultSet& results, DisplayUnits units = {}, bool colour = true)
{
    PageRequest r;
    r.Panel = &panel;
    r.Results = &results;
    r.Units = units;
    r.Now = Noon;
    r.FontFamily = DisplayFontName;
    r.FontPoints = 10;
    r.Colour = colour;
    return r;
}

// Every line 200 twips high, 240 for the 12-point title.
double fixedHeight(double points, bool)
{
    return 20 * points;
}

TEST(PrintedPageTest, TheTextBlockRunsDownTheLeftLineByLine)
{
    const PlainPanel panel = DryReformingPanel();
    const ResultSet results = crossingZero(false);
    const PrintedPage page = ComposePrintedPage(requestFor(panel, results), fixedHeight);

    ASSERT_GE(page.Texts.size(), 15);
    EXPECT_EQ(page.Texts[0], (PageText{"化学平衡計算の結果", {600, 500}, 12, true, 0}));
    EXPECT_EQ(page.Texts[1].Position, QPointF(600, 740)) << "the title's own line height";
    EXPECT_EQ(page.Texts[2], (PageText{"日時 03-07-2026 14:05:09", {600, 940}, 10, false, 0}));
    EXPECT_EQ(page.Texts[4], (PageText{"*** 反 応 系 ***", {600, 1340}, 10, true, 20}));
    EXPECT_EQ(page.Texts[5].Text, QStringLiteral("ﾟCO2+CH4=2CO+2H2"));
    EXPECT_EQ(page.Texts[6].Text, QStringLiteral("    (ﾟ:制限化合物)"));
    EXPECT_EQ(page.Texts[9].Text, QStringLiteral("CO2:CH4=1:1"));
    EXPECT_EQ(page.Texts[12].Text, QStringLiteral("全圧:1 atm"));
    EXPECT_EQ(page.Texts[14], (PageText{"*** 平衡計算の結果 ***", {600, 3340}, 10, true, 60}));

    // The header's four texts on one line, then one line per row.
    const QList<PageText> header = page.Texts.mid(15, 4);
    EXPECT_EQ(header[0], (PageText{"Temp./ﾟC", {600, 3540}, 10, false, 0}));
    EXPECT_EQ(header[1].Text, QStringLiteral("dG/kcal"));
    EXPECT_EQ(header[1].Position, QPointF(1500, 3540));
    EXPECT_EQ(header[2].Position, QPointF(2700, 3540));
    EXPECT_EQ(header[3], (PageText{"転化率./%", {3400, 3540}, 10, false, 70}));
    const QList<PageText> firstRow = page.Texts.mid(19, 4);
    EXPECT_EQ(firstRow[0], (PageText{"0", {800, 3740}, 10, false, 0}));
    EXPECT_EQ(firstRow[1], (PageText{"40.000", {1550, 3740}, 10, false, 0}));
    EXPECT_EQ(firstRow[2].Position, QPointF(2400, 3740));
    EXPECT_EQ(firstRow[3], (PageText{"0.000", {3600, 3740}, 10, false, 0}));
    EXPECT_EQ(page.Texts.size(), 19 + 4 * 9) << "a 100 K run prints 9 rows";
    EXPECT_EQ(page.Texts.last(), (PageText{"100.0", {3600, 3740 + 8 * 200}, 10, false, 80}));

    QList<int> progress;
    for (const PageText& t : page.Texts)
        if (t.ProgressAfter)
            progress << t.ProgressAfter;
    EXPECT_EQ(progress, (QList<int>{20, 30, 40, 50, 60, 70, 80}));
}

struct TableCase {
    const char* name;
    bool tetra;
    DisplayUnits units;
    const char* temperatureHeader;
    const char* deltaGHeader;
    int rows;
    const char* lastTemperature;
    const char* lastDeltaG;
};
PRINT_CASE_AS_NAME(TableCase)

class PrintedTableTest : public testing::TestWithParam<TableCase> {};

TEST_P(PrintedTableTest, FollowsTheRunAndTheShownUnits)
{
    const TableCase& c = GetParam();
    const PlainPanel panel = DryReformingPanel();
    const ResultSet results = crossingZero(c.tetra);
    const PrintedPage page = ComposePrintedPage(requestFor(panel, results, c.units), fixedHeight);
    EXPECT_EQ(page.Texts[15].Text, QString::fromUtf8(c.temperatureHeader));
    EXPECT_EQ(page.Texts[16].Text, QString::fromUtf8(c.deltaGHeader));
    EXPECT_EQ(page.Texts.size(), 19 + 4 * c.rows);
    EXPECT_EQ(page.Texts[page.Texts.size() - 4].Text, QString::fromUtf8(c.lastTemperature));
    EXPECT_EQ(page.Texts[page.Texts.size() - 3].Text, QString::fromUtf8(c.lastDeltaG));
    for (const GraphPicture& graph : page.Graphs)
        EXPECT_EQ(graph.TemperatureTitle.Text,
                  c.units.KelvinMode ? QStringLiteral("Temp. / K") : QStringLiteral("Temp. / ﾟC"));
}

// The page and the clipboard give the same report: a heading, a date, a unit or a row that one of
// them showed otherwise would tell two stories about one run. The page rounds the energy to
// three places where the report writes it whole.
TEST_P(PrintedTableTest, ShowsTheLinesOfTheClipboardsReport)
{
    const TableCase& c = GetParam();
    const PlainPanel panel = DryReformingPanel();
    const ResultSet results = crossingZero(c.tetra);
    const PrintedPage page = ComposePrintedPage(requestFor(panel, results, c.units), fixedHeight);
    const QStringList report = BuildResultReport(panel, results, c.units, Noon).split(QStringLiteral("\r\n"));
    ASSERT_EQ(report.size(), 16 + c.rows + 1);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(page.Texts[i].Text.trimmed(), report[i]) << "line " << i;
    EXPECT_EQ(QStringList({page.Texts[15].Text, page.Texts[16].Text, page.Texts[17].Text}),
              report[15].split(u'\t').mid(0, 3));
    for (int r = 0; r < c.rows; ++r) {
        const QStringList cells = report[16 + r].split(u'\t');
        EXPECT_EQ(page.Texts[19 + 4 * r].Text.toInt(), cells[0].toInt()) << "row " << r;
        EXPECT_NEAR(page.Texts[20 + 4 * r].Text.toDouble(), cells[1].toDouble(), 0.0005 + 1e-9) << "row " << r;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, PrintedTableTest,
                         testing::Values(TableCase{"celsiusKcal100K", false, {false, true}, "Temp./ﾟC", "dG/kcal", 9, "800", "-40.000"},
                                         TableCase{"kelvinKcal25K", true, {true, true}, "Temp./K", "dG/kcal", 33, "1100", "-40.000"},
                                         TableCase{"celsiusKj25K", true, {false, false}, "Temp./ﾟC", "dG/kJ", 33, "800", "-167.360"}),
                         CaseName());
// clang-format on

TEST(PrintedPageTest, TheThreeGraphsStandOnTheRightOneAboveTheOther)
{
    const PlainPanel panel = DryReformingPanel();
    const ResultSet results = crossingZero(false);
    const PrintedPage page = ComposePrintedPage(requestFor(panel, results), fixedHeight);
    const double tops[] = {3000, 6200, 9400};
    const PlotQuantity quantities[] = {PlotQuantity::DeltaG, PlotQuantity::LogKp, PlotQuantity::Conversion};
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        const GraphPicture& graph = page.Graphs[g];
        EXPECT_EQ(graph.Quantity, quantities[g]);
        EXPECT_EQ(graph.Frame, QRectF(6000, tops[g], 3500, 2500));
        EXPECT_EQ(graph.ValueTitle.Position, QPointF(6000, tops[g] - 200));
        EXPECT_EQ(graph.TemperatureTitle.Position, QPointF(7450, tops[g] + 2740));
        ASSERT_FALSE(graph.TemperatureLabels.isEmpty());
        EXPECT_EQ(graph.TemperatureLabels[0].Position.y(), tops[g] + 2550);
        ASSERT_FALSE(graph.Axis.Labels.isEmpty());
        EXPECT_EQ(graph.Axis.Labels[0].Position.x(), 5500);
    }
}

// A font the system does not have falls back to the display font, as does one it replaces
// with another family.
TEST(PrintedPageTest, AnUnknownPrintFontFallsBackToTheDisplayFont)
{
    QImage device(100, 100, QImage::Format_RGB32);
    EXPECT_EQ(UsablePrintFont(QStringLiteral("No Such Font 42"), &device), DisplayFontName);
    EXPECT_EQ(UsablePrintFont(DisplayFontName, &device), DisplayFontName);
    const QString installed = QFontInfo(QFont(QStringLiteral("VL PGothic"))).family();
    EXPECT_EQ(UsablePrintFont(installed, &device), installed);
}

// ---- The print command ----

class PrintCommandTest : public testing::Test {
protected:
    PrintCommandTest()
    {
        command.SetHooks({[this] { log << "clear"; }, [this](int p) { log << QString::number(p); },
                          [this](bool on) { log << (on ? "enable" : "disable"); }, [this] { log << "timer"; }});
    }

    void print(bool colour = true) { command.PrintResults(requestFor(panel, results, {}, colour), "/home/u/out/"); }

    PlainPanel panel = DryReformingPanel();
    ResultSet results = crossingZero(false);
    ScriptedPrompter prompter;
    MemoryFileStore files;
    FakePrinters printers;
    ResultPrintCommand command{prompter, files, printers};
    QStringList log;
};

TEST_F(PrintCommandTest, AConfirmedPagePrintsWithItsProgressSteps)
{
    print();
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(prompter.Messages[0],
              (MessagePrompt{"計算結果のｶﾗｰ印刷を開始しますか？\r\n(OfficeにA4の用紙をｾｯﾄして下さい。)",
                             PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::Yes}));
    EXPECT_EQ(log, (QStringList{"clear", "0", "disable", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100",
                                "enable", "timer"}));
    EXPECT_FALSE(printers.Printed.isNull());
}

TEST_F(PrintCommandTest, NoPrintsNothing)
{
    prompter.Answers.push_back(PromptAnswer::No);
    print(false);
    EXPECT_EQ(prompter.Messages[0].text,
              QStringLiteral("計算結果のﾓﾉｸﾛ印刷を開始しますか？\r\n(OfficeにA4の用紙をｾｯﾄして下さい。)"));
    EXPECT_EQ(printers.Opened, 0);
    EXPECT_TRUE(log.isEmpty()) << "the progress bar stays hidden";
}

// A printer that vanished after it was chosen, or a spooler that refused the page.
TEST_F(PrintCommandTest, APageThatCannotBeHandedOverIsSaidSo)
{
    for (const bool atBegin : {true, false}) {
        prompter.Messages.clear();
        log.clear();
        printers.FailBegin = atBegin;
        printers.FailFinish = !atBegin;
        print();
        ASSERT_EQ(prompter.Messages.size(), 2);
        EXPECT_EQ(prompter.Messages[1].text,
                  QStringLiteral("ﾌﾟﾘﾝﾀ「Office」に印刷できませんでした。ﾌﾟﾘﾝﾀの状態を確認して下さい。"));
        EXPECT_EQ(log.mid(log.size() - 3), (QStringList{"100", "enable", "timer"}));
    }
}

// Without a printer the page can go into a PDF file instead.
TEST_F(PrintCommandTest, WithoutAPrinterThePageBecomesAPdf)
{
    printers.Names.clear();
    printers.Current.clear();
    prompter.Files.push_back(QStringLiteral("/home/u/out/Dry"));
    print();
    ASSERT_GE(prompter.Messages.size(), 1);
    EXPECT_EQ(prompter.Messages[0], (MessagePrompt{"ﾌﾟﾘﾝﾀがありません。PDFﾌｧｲﾙに保存しますか？", PromptIcon::Question,
                                                   PromptButtons::YesNo, PromptAnswer::Yes}));
    ASSERT_EQ(prompter.FileRequests.size(), 1);
    EXPECT_EQ(prompter.FileRequests[0].fileName, QStringLiteral("RESULT.PDF"));
    EXPECT_EQ(prompter.FileRequests[0].folder, QStringLiteral("/home/u/out/"));
    EXPECT_EQ(prompter.FileRequests[0].filters, QStringList{"PDFﾌｧｲﾙ(*.PDF) (*.[pP][dD][fF])"});
    EXPECT_TRUE(files.Files.value(QStringLiteral("/home/u/out/Dry.pdf")).startsWith("%PDF")) << "\".pdf\" added";
    EXPECT_EQ(command.PdfFileName(), QStringLiteral("Dry.pdf"));
    EXPECT_EQ(prompter.Messages.size(), 1);

    // The same name again: the overwrite question; then a failing disk says so.
    prompter.Files.push_back(QStringLiteral("/home/u/out/Dry.pdf"));
    prompter.Answers = {PromptAnswer::Yes, PromptAnswer::Yes};
    files.FailWith = 61;
    print();
    ASSERT_EQ(prompter.Messages.size(), 4);
    EXPECT_EQ(prompter.Messages[2].title, QStringLiteral("上書き保存の確認"));
    EXPECT_EQ(prompter.Messages[3].text, QStringLiteral("内部ｴﾗｰ : 61"));

    prompter.Answers = {PromptAnswer::No};
    log.clear();
    print();
    EXPECT_TRUE(log.isEmpty());
}

// Queues come and go while the program runs: a printer chosen in the printer dialog and removed
// since then was still named in the confirmation, and every print after Yes failed until a
// restart. The list is read again at each print; the current printer is kept while the system
// still lists it, else the system's default (or, without one, the first printer) takes its place
// before the confirmation; with no printer left the page goes into a PDF.
struct ChangedListCase {
    const char* name;
    QStringList before;  // the list when the printer was chosen
    const char* chosen;  // empty: the program started without a printer
    QStringList after;   // the list at the next print
    const char* defaultAfter;
    const char* printsOn;  // the printer the confirmation names; empty: the PDF question
};
PRINT_CASE_AS_NAME(ChangedListCase)

class ChangedPrinterListTest : public PrintCommandTest, public testing::WithParamInterface<ChangedListCase> {};

TEST_P(ChangedPrinterListTest, EachPrintGoesToAPrinterTheSystemStillHas)
{
    const ChangedListCase& c = GetParam();
    // One print on the list as it was, then two on the changed list: the first print's choice
    // holds for the next one.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        if (round == 0) {
            printers.Names = c.before;
            printers.Default = c.before.value(0);
            printers.Current = QString::fromUtf8(c.chosen);
        } else if (round == 1) {
            printers.Names = c.after;
            printers.Default = QString::fromUtf8(c.defaultAfter);
        }
        const QString printsOn = QString::fromUtf8(round == 0 ? c.chosen : c.printsOn);
        prompter.Messages.clear();
        prompter.FileRequests.clear();
        const int opened = printers.Opened;
        print();
        ASSERT_FALSE(prompter.Messages.isEmpty());
        if (printsOn.isEmpty()) {
            EXPECT_EQ(prompter.Messages[0].text, NoPrinterQuestion);
            EXPECT_EQ(prompter.FileRequests.size(), 1) << "the PDF is offered";
            EXPECT_EQ(printers.Opened, opened);
        } else {
            EXPECT_EQ(prompter.Messages[0].text, PrintConfirmation(true, printsOn));
            EXPECT_EQ(prompter.Messages.size(), 1)
                << "printed without a failure: " << prompter.Messages.last().text.toStdString();
            EXPECT_EQ(printers.Opened, opened + 1);
        }
        EXPECT_EQ(printers.Current, printsOn);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedPrinterListTest,
    testing::Values(
        ChangedListCase{"chosenRemovedTheDefaultTakesOver", {"Office", "PDF", "Lab"}, "Lab", {"Office", "PDF"}, "PDF", "PDF"},
        ChangedListCase{"chosenRemovedWithoutADefault", {"Office", "Lab"}, "Lab", {"PDF", "Office"}, "", "PDF"},
        ChangedListCase{"chosenRemovedTheDefaultGoneToo", {"Office", "Lab"}, "Lab", {"Office"}, "Lab", "Office"},
        ChangedListCase{"chosenStaysWhileOthersChange", {"Office", "Lab"}, "Lab", {"New", "Lab"}, "New", "Lab"},
        ChangedListCase{"everyPrinterRemoved", {"Office", "Lab"}, "Lab", {}, "", ""},
        ChangedListCase{"aPrinterInstalledAfterAStartWithout", {}, "", {"Office"}, "Office", "Office"}),
    CaseName());
// clang-format on

// ---- The page as it comes out: a PDF, rasterised ----

QImage rasterisedPdf(const QByteArray& pdf, const TempFolder& folder)
{
    const QString path = folder.Write("page.pdf", pdf);
    QProcess::execute(QStringLiteral("pdftoppm"), {"-r", "72", "-png", "-singlefile", path, folder.Path("page")});
    return QImage(folder.Path("page.png"));
}

// The share of pixels in a page-map rectangle (twips from the printable area's top left) that
// pass a test.
double share(const QImage& page, QRectF twips, const std::function<bool(QColor)>& test)
{
    const double margin = 6.35 / 25.4 * 1440;  // the PDF's printable area
    const double scale = 72.0 / 1440;
    const QRect r((twips.left() + margin) * scale, (twips.top() + margin) * scale, twips.width() * scale,
                  twips.height() * scale);
    int hits = 0, all = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x, ++all)
            hits += test(page.pixelColor(x, y)) ? 1 : 0;
    return all ? double(hits) / all : 0;
}

bool dark(QColor c)
{
    return c.lightness() < 128;
}
bool blue(QColor c)
{
    return c.blue() > 150 && c.red() < 120 && c.green() < 120;
}
bool red(QColor c)
{
    return c.red() > 150 && c.blue() < 120 && c.green() < 120;
}

TEST(PrintedPdfTest, ThePageShowsItsPartsWhereThePageMapPutsThem)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is missing";
    const PlainPanel panel = DryReformingPanel();
    const ResultSet results = crossingZero(true);
    for (const bool colour : {true, false}) {
        SCOPED_TRACE(colour ? "colour" : "monochrome");
        PdfPageSink sink;
        QPainter* painter = sink.Begin(colour);
        ASSERT_TRUE(painter);
        PaintPrintedPage(*painter, ComposePrintedPage(requestFor(panel, results, {}, colour),
                                                      DeviceLineHeight(DisplayFontName, painter->device())));
        ASSERT_TRUE(sink.Finish());
        TempFolder folder;
        const QImage page = rasterisedPdf(sink.Bytes(), folder);
        ASSERT_FALSE(page.isNull());

        for (const double top : {3000.0, 6200.0, 9400.0}) {
            // The frame's left and bottom edges are drawn; the margin beside it is empty.
            EXPECT_GT(share(page, {5990, top + 200, 30, 2100}, dark), 0.5) << top;
            EXPECT_GT(share(page, {6200, top + 2490, 3100, 30}, dark), 0.5) << top;
            EXPECT_EQ(share(page, {9700, top, 800, 2500}, dark), 0) << top;
        }
        // The text block on the left: the title and the table have ink; the space between the
        // table and the graphs has none.
        EXPECT_GT(share(page, {600, 500, 2000, 300}, dark), 0.02);
        EXPECT_GT(share(page, {600, 4000, 3000, 4000}, dark), 0.02);
        EXPECT_EQ(share(page, {4600, 3000, 700, 8000}, dark), 0);

        const double blueInk = share(page, {6000, 3000, 3500, 8900}, blue);
        const double redInk = share(page, {6000, 3000, 3500, 2500}, red);
        if (colour) {
            EXPECT_GT(blueInk, 0.001) << "blue curves";
            EXPECT_GT(redInk, 0.0005) << "a red zero line";
        } else {
            EXPECT_EQ(blueInk, 0);
            EXPECT_EQ(redInk, 0);
        }
    }
}

}  // namespace
