#pragma once

#include "common/FileStore.h"
#include "common/Prompter.h"
#include "results/PrintedPage.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPdfWriter;

// A page on its way out: a printer's page or a PDF.
class PageSink {
public:
    virtual ~PageSink() = default;
    // Starts the page: A4 portrait, colour or monochrome, the device's highest resolution. The
    // painter paints in device pixels with (0, 0) at the printable area's top left; nullptr
    // when the device cannot start a page.
    virtual QPainter* Begin(bool colour) = 0;
    // Ends the page and hands it over; false when that failed.
    virtual bool Finish() = 0;
};

// The system's printers as printing sees them: the current one by name, and a page on it.
class PrinterAccess {
public:
    virtual ~PrinterAccess() = default;
    // The system's printer names in the system's order.
    virtual QStringList PrinterNames() const = 0;
    // The system's default printer; empty when it names none.
    virtual QString DefaultPrinterName() const = 0;
    // Empty when the system has no printer.
    virtual QString CurrentPrinterName() const = 0;
    virtual void SetCurrentPrinter(const QString& name) = 0;
    virtual std::unique_ptr<PageSink> OpenCurrentPrinter() = 0;
};

// A page rendered into a PDF in memory; Bytes() after a good Finish. The bytes go to the disk
// through the file layer, whose failures are seen, rather than through the PDF engine.
class PdfPageSink : public PageSink {
public:
    PdfPageSink();
    ~PdfPageSink() override;
    QPainter* Begin(bool colour) override;
    bool Finish() override;
    const QByteArray& Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
};

// What printing asks of the windows around it.
struct PrintHooks {
    std::function<void()> ClearMiniHelp;            // the status line goes
    std::function<void(int percent)> ShowProgress;  // shown and repainted at once
    std::function<void(bool enabled)> SetPrintEnabled;
    std::function<void()> StartPrintTimer;  // hides the progress bar a little later
};

inline const QString NoPrinterQuestion = QStringLiteral("ﾌﾟﾘﾝﾀがありません。PDFﾌｧｲﾙに保存しますか？");

// The confirmation before printing on the named printer.
QString PrintConfirmation(bool colour, const QString& printerName);

// PrintButton: the results on one A4 page, on the current printer after a confirmation, or,
// when the system has no printer, into a PDF file the user names. The printers are looked at
// afresh each time: queues come and go while the program runs.
class ResultPrintCommand {
public:
    ResultPrintCommand(Prompter& prompter, FileStore& files, PrinterAccess& printers)
        : prompter_(prompter), files_(files), printers_(printers)
    {
    }

    void SetHooks(PrintHooks hooks) { hooks_ = std::move(hooks); }

    // request.FontFamily is the stored print font, checked here against the device; folder is
    // where the PDF dialog opens.
    void PrintResults(PageRequest request, const QString& folder);

    // The PDF name offered next, as last chosen.
    const QString& PdfFileName() const { return pdfName_; }

private:
    std::unique_ptr<PageSink> choosePdf(const QString& folder, QString& path);
    bool printPage(PageSink& sink, PageRequest request);
    void progress(int percent);

    Prompter& prompter_;
    FileStore& files_;
    PrinterAccess& printers_;
    PrintHooks hooks_;
    QString pdfName_ = QStringLiteral("RESULT.PDF");
};
