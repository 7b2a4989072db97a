#pragma once

#include "common/FileStore.h"
#include "results/DisplayUnits.h"
#include "results/FigureTexts.h"
#include "results/GraphPicture.h"
#include "results/ResultsState.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;

// Pictures of the graphs that leave the program: a PNG, SVG or PDF file, or an image on the
// clipboard. Each graph is the printed page's (its frame, titles and labels) drawn afresh for
// the output by the painting code of the screen and the page; nothing is taken from the screen.

enum class PictureFormat { Png, Svg, Pdf };

// The format a file name asks for by its extension (.png, .svg, .pdf, in either case).
std::optional<PictureFormat> PictureFormatOf(const QString& path);

inline constexpr int DefaultPictureDpi = 300;
// A PNG of the three graphs at this resolution is already some 11,000 pixels wide.
inline constexpr int MaxPictureDpi = 1200;
// An SVG counts in twips: every position of the picture is a whole number there, and the lines
// and texts come out at the sizes the page gives them.
inline constexpr int SvgPictureResolution = 1440;
// A PDF's, the printed page's.
inline constexpr int PdfPictureResolution = 1200;
// The curves the conversion graph holds at most, one per total pressure.
inline constexpr int MaxFigureCurves = 10;

// A figure for a document, the command line's: a size of its own in millimetres that the
// graphs are fitted into with their texts at the graph's size, a title above them, the texts in
// a language chosen, and a legend on the conversion graph also for one curve.
struct PaperFigure {
    QSizeF Millimetres;
    FigureLanguage Language = FigureLanguage::Japanese;
    QString Title;     // wrapped at blanks to the figure's width; empty: none
    QString Limiting;  // the limiting compound, which the English value titles name
};

// The sizes a paper figure has unless told, millimetres: one graph a journal's column wide,
// three in a row the width of a page's text.
inline constexpr QSizeF PaperColumnFigure{85, 65};
inline constexpr QSizeF PaperRowFigure{170, 55};
// A side longer than this is no figure for a document.
inline constexpr double MaxPaperMillimetres = 500;
// A PNG holds at most this many pixels: four bytes each in memory while it is drawn.
inline constexpr double MaxPicturePixels = 250e6;

// What a figure shows.
struct FigureRequest {
    // One graph alone; nullopt: dG, log Kp and the conversion side by side, in that order.
    std::optional<PlotQuantity> Mode;
    DisplayUnits Units;
    // The result sets, 1 to MaxFigureCurves, differing in the total pressure alone, each with the
    // legend text that names it ("1 atm"); the window's figure shows the legend only with two or
    // more.
    QList<GraphSeries> Series;
    // nullopt: the window's figure, each graph the printed page's in a cell of its own, its texts
    // Japanese.
    std::optional<PaperFigure> Paper;
};

// A figure as a value, twips from its top-left corner. In the window's figure each graph stands
// in a cell of the width CellWidth (wider by LegendWidth for a conversion graph with a legend)
// and the height CellHeight, its frame FrameInCell from the cell's corner; a paper figure keeps
// that room around each frame and gives the frames the rest of its size.
struct Figure {
    static constexpr double CellWidth = 4500;
    static constexpr double CellHeight = 3500;
    static constexpr QPointF FrameInCell{600, 400};

    QSizeF Size;
    QList<GraphText> Title;  // its lines, drawn at FigureTitlePoints
    QList<GraphPicture> Graphs;
};

inline constexpr double FigureTitlePoints = 10;

// A paper figure smaller than LeastPaperMillimetres(request) (either side) has no graphs.
Figure ComposeFigure(const FigureRequest& request);

// The window "平衡組成"'s graph as a figure: the mole fractions of the table (ComputeFractionGraph)
// in the printed page's graph of the conversion, in a cell with room for the legend.
Figure ComposeFractionFigure(const CompositionTable& table, DisplayUnits units, bool logAxis);

// The least size of a paper figure, millimetres rounded up to a tenth, at which every text has
// its room: the value titles beside each other, the longest word of the title, the legend's
// rows beside the frame, the frames not narrower or lower than a graph can be read. The height
// holds the title as it wraps at the request's width, or at the least width where that is
// narrower.
QSizeF LeastPaperMillimetres(const FigureRequest& request);

// How an output of a format draws a figure on the painter's device: lines at the screen's
// widths there; the texts in the display font, or for an SVG in the installed face by its own
// name with lines that scale; the temperature labels at the largest size up to the graph's at
// which neighbours keep apart in that face at the device's resolution.
GraphStyle FigureStyle(QPainter& painter, const Figure& figure, PictureFormat format);

// A white ground, then the title and the graphs in the style of a PNG or a PDF.
void PaintFigure(QPainter& painter, const Figure& figure);

// The figure as an image at dpi (its resolution recorded in it); a null image for a dpi
// outside 1 … MaxPictureDpi, more than MaxPicturePixels, or when the memory for it is missing.
QImage FigureImage(const Figure& figure, int dpi = DefaultPictureDpi);

// The bytes of a picture file: a PNG at dpi, an SVG (a viewBox in twips, its size in
// millimetres), or a one-page PDF the size of the figure. Empty when it could not be made.
QByteArray FigureBytes(const Figure& figure, PictureFormat format, int dpi = DefaultPictureDpi);

// Renders the figure, then replaces the file at path with it through the file layer
// (WriteUserFileBytes, atomic): 0 when written, else the error number of the failure;
// ErrorNumber::OutOfMemory when the picture could not be made.
int WriteFigureFile(FileStore& files, const QString& path, const Figure& figure, PictureFormat format,
                    int dpi = DefaultPictureDpi);
