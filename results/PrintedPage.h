#pragma once

#include "results/DisplayUnits.h"
#include "results/GraphPicture.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <functional>

class PanelView;
class QPaintDevice;
class QPainter;
struct ResultSet;

// The printed page of the results, A4 portrait: the text block on the left (title, date,
// reaction, ratios, pressure, the table) and the three graphs on the right. Computed as a plain
// value in twips from the top-left of the printable area, then painted onto any QPainter: a
// printer's page or a PDF.

// One text of the page, the top-left of its line box at Position.
struct PageText {
    QString Text;
    QPointF Position;
    double Points = 10;
    bool Bold = false;
    // The print progress reached once this text is on the page, 0 where none is reported.
    int ProgressAfter = 0;

    friend bool operator==(const PageText&, const PageText&) = default;
};

struct PrintedPage {
    QString FontFamily;                  // the text block's font
    QList<PageText> Texts;               // in the order they are printed
    std::array<GraphPicture, 3> Graphs;  // dG, log Kp, conversion, top to bottom
    bool Colour = true;
};

// The height of one printed line of the text block's font in twips, as the device measures it.
using PageLineHeight = std::function<double(double points, bool bold)>;

struct PageRequest {
    const PanelView* Panel = nullptr;  // the reaction as the entry panel shows it now
    const ResultSet* Results = nullptr;
    DisplayUnits Units;
    QDateTime Now;
    QString FontFamily;  // the print font, already checked against the device
    double FontPoints = 10;
    bool Colour = true;
};

// Where a graph stands on the page: frame 6000..9500 across, its top by the quantity.
GraphGeometry PageGraphGeometry(PlotQuantity quantity);

PrintedPage ComposePrintedPage(const PageRequest& request, const PageLineHeight& lineHeight);

// The print font the device can use: requested when the device gives that family (or, for
// the display font, its stand-in), else the display font.
QString UsablePrintFont(const QString& requested, QPaintDevice* device);

// A line height measured on a device, for ComposePrintedPage.
PageLineHeight DeviceLineHeight(const QString& family, QPaintDevice* device);

// Paints texts [from, to) of the page.
void PaintPageTexts(QPainter& painter, const PrintedPage& page, qsizetype from, qsizetype to);

// Paints the three graphs in the display font, 9 points, colours by the page's colour mode.
void PaintPageGraphs(QPainter& painter, const PrintedPage& page);

// The whole page at once.
void PaintPrintedPage(QPainter& painter, const PrintedPage& page);
