#pragma once

// Whether drawn texts keep apart: each text's box as the painter that draws it measures it
// (TwipsPainter::TextBox), and for two texts how much of the room between them the first one
// takes. Shared by the display tests and font_fit (tests/display), which measures candidate faces.

#include "common/Twips.h"
#include "results/GraphPicture.h"
#include "results/NumberTable.h"
#include "results/TwipsPainter.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>

// Two texts closer than this read as one: a pixel on the screen.
inline constexpr double TextGapTwips = 15;

struct PlacedText {
    QString Text;
    QRectF Box;            // twips
    double Line = 0;       // the top of its line box, twips: texts on one line share it
    double PhraseGap = 0;  // twips more it keeps from a text on its line
};

// How much of the room two texts have the nearer one takes, with the gap: the need (its extent
// and the gap) over the room (from its start to the other's start), along the direction in
// which they are further apart. Above 1 the two overlap or touch.
struct PairFit {
    QString First;
    QString Second;
    double Ratio = 0;
};

inline double alongRatio(double aStart, double aEnd, double bStart, double bEnd, double gap)
{
    if (bStart < aStart) {
        std::swap(aStart, bStart);
        std::swap(aEnd, bEnd);
    }
    const double room = bStart - aStart;
    if (!(room > 0))
        return std::numeric_limits<double>::infinity();
    return (aEnd - aStart + gap) / room;
}

inline double PairRatio(const PlacedText& a, const PlacedText& b)
{
    const double across = TextGapTwips + (a.Line == b.Line ? std::max(a.PhraseGap, b.PhraseGap) : 0);
    return std::min(alongRatio(a.Box.left(), a.Box.right(), b.Box.left(), b.Box.right(), across),
                    alongRatio(a.Box.top(), a.Box.bottom(), b.Box.top(), b.Box.bottom(), TextGapTwips));
}

// Every pair of the texts with its ratio.
inline QList<PairFit> PairFits(const QList<PlacedText>& texts)
{
    QList<PairFit> fits;
    for (qsizetype i = 0; i < texts.size(); ++i)
        for (qsizetype j = i + 1; j < texts.size(); ++j)
            if (!texts[i].Box.isNull() && !texts[j].Box.isNull())
                fits.append({texts[i].Text, texts[j].Text, PairRatio(texts[i], texts[j])});
    return fits;
}

inline PairFit WorstPair(const QList<PairFit>& fits)
{
    PairFit worst;
    for (const PairFit& fit : fits)
        if (fit.Ratio > worst.Ratio)
            worst = fit;
    return worst;
}

// A surface to measure and paint on: a white image of the given resolution and size, as the
// screen areas draw into.
inline QImage MeasuringImage(double dpi, QSizeF twips = QSizeF(120, 120))
{
    QImage image(int(std::ceil(TwipsToPixels(twips.width(), dpi))), int(std::ceil(TwipsToPixels(twips.height(), dpi))),
                 QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMetre = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    return image;
}

// A text as the painter places it. A text of several words keeps more than a blank from the
// texts on its line, or it reads as one phrase with its neighbour ("Temp. / ﾟC dG / kcal").
inline PlacedText Placed(const TwipsPainter& twips, QPointF topLeft, const QString& text)
{
    double phraseGap = 0;
    if (text.trimmed().contains(QLatin1Char(' ')))
        phraseGap = twips.TextBox(QPointF(), QStringLiteral("| |")).width() -
                    twips.TextBox(QPointF(), QStringLiteral("||")).width();
    return {text, twips.TextBox(topLeft, text), topLeft.y(), phraseGap};
}

// The boxes of the texts of a graph, in the order PaintGraph draws them.
inline QList<PlacedText> GraphTextBoxes(const GraphPicture& picture, const QFont& font, QPaintDevice& device)
{
    QPainter painter(&device);
    TwipsPainter twips(painter);
    twips.SetFont(font);
    QList<PlacedText> boxes;
    const auto add = [&](const GraphText& text) { boxes.append(Placed(twips, text.Position, text.Text)); };
    add(picture.TemperatureTitle);
    add(picture.ValueTitle);
    for (const GraphText& label : picture.TemperatureLabels)
        add(label);
    for (const GraphText& label : picture.Axis.Labels)
        add(label);
    return boxes;
}

// The boxes of the texts of the whole table: the header's, and the cells' of all rows. The two
// are measured apart: the design draws the header's rule through the header's descenders, a
// twip above the line box of row 0, and no face leaves a gap there.
struct TableTexts {
    QList<PlacedText> Header;
    QList<PlacedText> Cells;
};

inline TableTexts TableTextBoxes(const QList<TableRowPicture>& table, const QFont& font, QPaintDevice& device)
{
    QPainter painter(&device);
    TwipsPainter twips(painter);
    twips.SetFont(font);
    TableTexts boxes;
    for (const TableRowPicture& row : table) {
        for (const TableText& text : row.Header)
            boxes.Header.append(Placed(twips, text.Position, text.Text));
        for (const TableText& text : row.Cells)
            boxes.Cells.append(Placed(twips, text.Position, text.Text));
    }
    return boxes;
}

// The pairs of a table that must keep apart: within the header, and among the cells.
inline QList<PairFit> TablePairFits(const TableTexts& texts)
{
    return PairFits(texts.Header) + PairFits(texts.Cells);
}
