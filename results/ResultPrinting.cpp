/*
 * Prints the results page on the current printer, or into a PDF file when the system has no
 * printer. PrintResults settles the printer, asks the user, obtains a PageSink and lets printPage
 * draw on it, so both targets share the same drawing path. PdfPageSink collects its document in
 * memory, and the file is written only after the page has succeeded. A sink is used in the order
 * Begin, paint, Finish, and the hooks are optional callbacks that keep the window informed
 * meanwhile.
 */
#include "results/ResultPrinting.h"

#include "common/PathText.h"
#include "results/PrinterChoice.h"
#include "results/ResultFile.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace {

// The PDF's resolution, the same as a good printer's.
constexpr int PdfResolution = 1200;

// The margins of the PDF page, those of a common printer's printable area.
const QMarginsF PdfMargins(6.35, 6.35, 6.35, 6.35);

}  // namespace

PdfPageSink::PdfPageSink() = default;
PdfPageSink::~PdfPageSink() = default;

QPainter* PdfPageSink::Begin(bool)
{
    // The writer needs an open device, and the painter needs the writer with its resolution and
    // page layout already set, hence this order.
    buffer_.setBuffer(&bytes_);
    if (!buffer_.open(QIODevice::WriteOnly))
        return nullptr;
    writer_ = std::make_unique<QPdfWriter>(&buffer_);
    writer_->setResolution(PdfResolution);
    writer_->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, PdfMargins, QPageLayout::Millimeter));
    writer_->setCreator(QStringLiteral("Solvarin"));
    writer_->setTitle(QStringLiteral("化学平衡計算の結果"));
    return painter_.begin(writer_.get()) ? &painter_ : nullptr;
}

bool PdfPageSink::Finish()
{
    // Ending the painter writes the closing part of the PDF, so the buffer must stay open until
    // then.
    const bool ended = painter_.end();
    buffer_.close();
    return ended && !bytes_.isEmpty();
}

QString PrintConfirmation(bool colour, const QString& printerName)
{
    return (colour ? QStringLiteral("計算結果のｶﾗｰ印刷を開始しますか？")
                   : QStringLiteral("計算結果のﾓﾉｸﾛ印刷を開始しますか？")) +
           QStringLiteral("\r\n(") + printerName + QStringLiteral("にA4の用紙をｾｯﾄして下さい。)");
}

std::unique_ptr<PageSink> ResultPrintCommand::choosePdf(const QString& folder, QString& path)
{
    if (prompter_.Ask({NoPrinterQuestion, PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::Yes}) !=
        PromptAnswer::Yes)
        return nullptr;
    SavePlace chosen{folder, pdfName_};
    const std::optional<QString> pdf = ChooseSavePath(
        prompter_,
        {.Dialog = {.title = QStringLiteral("名前を付けてPDFﾌｧｲﾙを保存"),
                    .filters = {QStringLiteral("PDFﾌｧｲﾙ(*.PDF) (*.[pP][dD][fF])")},
                    .folder = folder,
                    .fileName = pdfName_},
         .Complete =
             [](const QString& typed) {
                 // Only the part after the folder is searched for a dot: "/a.b/result" becomes
                 // "/a.b/result.pdf", while "result.txt" is kept as typed.
                 return typed.mid(DirectoryPart(typed).size()).contains(u'.') ? typed : typed + QStringLiteral(".pdf");
             },
         .Exists = [&](const QString& candidate) { return files_.Exists(candidate); }},
        chosen);
    // The name is offered again; the folder is the result file's each time.
    pdfName_ = chosen.Name;
    if (!pdf)
        return nullptr;
    path = *pdf;
    return std::make_unique<PdfPageSink>();
}

void ResultPrintCommand::PrintResults(PageRequest request, const QString& folder)
{
    // A printer removed since it was chosen would be named in the confirmation and then fail
    // at every print until a restart; the default takes its place before anything is asked.
    const QString current = printers_.CurrentPrinterName();
    const QString usable = PrinterStillThere(printers_.PrinterNames(), current, printers_.DefaultPrinterName());
    if (usable != current)
        printers_.SetCurrentPrinter(usable);
    // Read again because the current printer may just have been replaced. From here on an empty
    // name stands for the PDF route, in the messages as well as in the choice of sink.
    const QString printerName = printers_.CurrentPrinterName();
    std::unique_ptr<PageSink> sink;
    QString pdfPath;
    if (printerName.isEmpty()) {
        sink = choosePdf(folder, pdfPath);
    } else if (prompter_.Ask({PrintConfirmation(request.Colour, printerName), PromptIcon::Question,
                              PromptButtons::YesNo, PromptAnswer::Yes}) == PromptAnswer::Yes) {
        sink = printers_.OpenCurrentPrinter();
    } else {
        return;
    }
    // A declined PDF question or a cancelled save dialog ends here, before any hook has run, so
    // there is nothing to restore.
    if (!sink)
        return;

    if (hooks_.ClearMiniHelp)
        hooks_.ClearMiniHelp();
    progress(0);
    // Printing stays disabled until the matching call below; a return added in between would leave
    // it disabled.
    if (hooks_.SetPrintEnabled)
        hooks_.SetPrintEnabled(false);

    const bool printed = printPage(*sink, std::move(request));
    progress(100);

    if (!printed) {
        prompter_.Exclaim(printerName.isEmpty()
                              ? QStringLiteral("PDFﾌｧｲﾙを作成できませんでした。")
                              : QStringLiteral("ﾌﾟﾘﾝﾀ「") + printerName +
                                    QStringLiteral("」に印刷できませんでした。ﾌﾟﾘﾝﾀの状態を確認して下さい。"));
    } else if (printerName.isEmpty()) {
        // The cast holds because an empty printer name leads only through choosePdf, which creates
        // a PdfPageSink. The bytes must be taken while the sink is still alive.
        WriteUserFile(files_, prompter_, pdfPath, static_cast<PdfPageSink&>(*sink).Bytes());
    }
    if (hooks_.SetPrintEnabled)
        hooks_.SetPrintEnabled(true);
    if (hooks_.StartPrintTimer)
        hooks_.StartPrintTimer();
}

bool ResultPrintCommand::printPage(PageSink& sink, PageRequest request)
{
    // Begin comes first because the font check and the line heights both need the painter's
    // device. When it gives no painter, Finish is not called.
    QPainter* painter = sink.Begin(request.Colour);
    progress(10);
    if (!painter)
        return false;

    // The request's font is replaced before composing, so the page is measured and painted in the
    // same family.
    request.FontFamily = UsablePrintFont(request.FontFamily, painter->device());
    const PrintedPage page = ComposePrintedPage(request, DeviceLineHeight(request.FontFamily, painter->device()));
    // The texts are painted one at a time so that progress can be reported between them; a text
    // that is empty still reports its step.
    for (qsizetype i = 0; i < page.Texts.size(); ++i) {
        PaintPageTexts(*painter, page, i, i + 1);
        if (page.Texts[i].ProgressAfter > 0)
            progress(page.Texts[i].ProgressAfter);
    }
    PaintPageGraphs(*painter, page);
    progress(90);
    return sink.Finish();
}

void ResultPrintCommand::progress(int percent)
{
    if (hooks_.ShowProgress)
        hooks_.ShowProgress(percent);
}
