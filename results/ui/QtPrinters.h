#pragma once

#include "results/ResultPrinting.h"

#include <QPrinter>
#include <QString>
#include <QStringList>

// The system's printers through Qt's print support (CUPS on Linux). The current printer starts
// as the system's default and lasts until the program ends; it is not stored.
class QtPrinters : public PrinterAccess {
public:
    QtPrinters();

    QStringList PrinterNames() const override;
    QString DefaultPrinterName() const override;
    QString CurrentPrinterName() const override { return current_; }
    void SetCurrentPrinter(const QString& name) override { current_ = name; }
    std::unique_ptr<PageSink> OpenCurrentPrinter() override;

private:
    QString current_;
};

// A page on a printer by name.
class PrinterPageSink : public PageSink {
public:
    explicit PrinterPageSink(const QString& printerName);
    QPainter* Begin(bool colour) override;
    bool Finish() override;

private:
    QPrinter printer_;
    QPainter painter_;
};
