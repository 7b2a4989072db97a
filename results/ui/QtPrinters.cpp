/*
 * Lists the system's printers and opens the current one as a page to paint on. Each opened sink
 * takes the name current at that moment, so a later change of printer does not touch it. Begin
 * must succeed before Finish can return true.
 */
#include "results/ui/QtPrinters.h"

#include "results/PrinterChoice.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>

QtPrinters::QtPrinters() : current_(InitialPrinter(PrinterNames(), QPrinterInfo::defaultPrinterName())) {}

QStringList QtPrinters::PrinterNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString QtPrinters::DefaultPrinterName() const
{
    return QPrinterInfo::defaultPrinterName();
}

std::unique_ptr<PageSink> QtPrinters::OpenCurrentPrinter()
{
    return std::make_unique<PrinterPageSink>(current_);
}

PrinterPageSink::PrinterPageSink(const QString& printerName) : printer_(QPrinter::HighResolution)
{
    printer_.setPrinterName(printerName);
}

QPainter* PrinterPageSink::Begin(bool colour)
{
    // A printer removed since it was chosen leaves the printer invalid: nothing to start.
    if (!printer_.isValid())
        return nullptr;
    // Page, colour and job name are set before begin(), which starts the print job.
    printer_.setPageOrientation(QPageLayout::Portrait);
    printer_.setPageSize(QPageSize(QPageSize::A4));
    printer_.setColorMode(colour ? QPrinter::Color : QPrinter::GrayScale);
    printer_.setDocName(QStringLiteral("化学平衡計算の結果"));
    return painter_.begin(&printer_) ? &painter_ : nullptr;
}

bool PrinterPageSink::Finish()
{
    // end() comes first and is false when painting never began.
    return painter_.end() && printer_.printerState() != QPrinter::Error;
}
