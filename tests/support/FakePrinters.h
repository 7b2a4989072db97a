#pragma once

#include "results/ResultPrinting.h"

#include <QImage>
#include <QPainter>
#include <QStringList>

#include <memory>

// A page painted into an image; Begin and Finish can fail on request.
class ImageSink : public PageSink {
public:
    ImageSink(bool failBegin, bool failFinish, QImage* out, bool* colourOut = nullptr)
        : failBegin_(failBegin), failFinish_(failFinish), out_(out), colourOut_(colourOut)
    {
    }
    QPainter* Begin(bool colour) override
    {
        if (colourOut_)
            *colourOut_ = colour;
        if (failBegin_)
            return nullptr;
        image_ = QImage(800, 1100, QImage::Format_RGB32);
        image_.setDotsPerMeterX(3780);  // 96 dpi
        image_.setDotsPerMeterY(3780);
        image_.fill(Qt::white);
        painter_.begin(&image_);
        return &painter_;
    }
    bool Finish() override
    {
        painter_.end();
        if (out_)
            *out_ = image_;
        return !failFinish_;
    }

private:
    bool failBegin_, failFinish_;
    QImage* out_;
    bool* colourOut_;
    QImage image_;
    QPainter painter_;
};

// The system's printers as a test wants them; each page is painted into Printed. Like a real
// queue, a current printer that Names no longer lists cannot start a page.
class FakePrinters : public PrinterAccess {
public:
    QStringList Names{"Office", "PDF"};
    QString Default = "Office";
    QString Current = "Office";
    bool FailBegin = false;
    bool FailFinish = false;
    QImage Printed;
    bool PrintedInColour = false;
    int Opened = 0;

    QStringList PrinterNames() const override { return Names; }
    QString DefaultPrinterName() const override { return Default; }
    QString CurrentPrinterName() const override { return Current; }
    void SetCurrentPrinter(const QString& name) override { Current = name; }
    std::unique_ptr<PageSink> OpenCurrentPrinter() override
    {
        ++Opened;
        return std::make_unique<ImageSink>(FailBegin || !Names.contains(Current), FailFinish, &Printed,
                                           &PrintedInColour);
    }
};
