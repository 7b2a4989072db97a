// Measures how the Japanese proportional Gothic faces of Debian fit the program's layout, which
// was made for the widths of the display font "ＭＳ Ｐゴシック": for each candidate face and
// stretch, the worst ratio of a text's width to the room it has, over the captions of both
// windows (frames apart), the graph labels and the table texts (the pictures the display tests
// check). A ratio above 1 is a caption cut or over its border, or two texts that touch.
// Besides the widths, where a face puts its ink below a text's top, which the layout assumes
// too: "line px" is the line height at 9.75 points against the text fields' inside, "rule" the
// table header's baseline with the gap over the room down to the header's rule (above 1 the rule
// crosses the letters), "off px" how far the value labels' ink stands below their grid lines.
//   QT_QPA_PLATFORM=offscreen build/bin/font_fit [face ...]
#include "CaptionFit.h"
#include "FitCases.h"
#include "TextFit.h"
#include "common/DisplayFont.h"
#include "editing/ui/EntryPanelControls.h"
#include "results/ui/ResultsForm.h"
#include "shell/ui/MainForm.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const double Stretches[] = {100, 95, 92, 90, 88, 85, 80};

struct Worst {
    double Ratio = 0;
    QString What;

    void Take(double ratio, const QString& what)
    {
        if (ratio > Ratio) {
            Ratio = ratio;
            What = what;
        }
    }
};

QFont candidateFont(const QString& family, double points, bool bold, double stretch)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setStretch(int(stretch));
    return font;
}

struct Measurement {
    Worst Controls;
    Worst Frames;
    Worst Graph;
    Worst Table;
    double LineHeight = 0;      // pixels
    double HeaderOverRule = 0;  // ratio
    double LabelOffLine = 0;    // pixels, down positive

    double Overall() const { return std::max({Controls.Ratio, Frames.Ratio, Graph.Ratio, Table.Ratio}); }
};

Measurement measure(const QString& family, double stretch, const QList<Caption>& captions, double dpi)
{
    Measurement m;
    for (const Caption& caption : captions) {
        const QFont control = caption.Control->font();
        const double ratio =
            CaptionRatio(caption, candidateFont(family, control.pointSizeF(), control.bold(), stretch));
        const QString what = CaptionName(caption) + " " + caption.Text;
        (qobject_cast<QGroupBox*>(caption.Control) ? m.Frames : m.Controls).Take(ratio, what);
    }

    QImage screen = MeasuringImage(dpi);
    const QFont graphFont = candidateFont(family, GraphStyle().FontPoints, false, stretch);
    for (const GraphFitCase& c : GraphFitCases()) {
        const GraphPicture picture = ComputeGraph(c.results(), c.quantity, c.units, GraphGeometry::Screen());
        const PairFit worst = WorstPair(PairFits(GraphTextBoxes(picture, graphFont, screen)));
        m.Graph.Take(worst.Ratio, QString::fromStdString(c.name) + " '" + worst.First + "'/'" + worst.Second + "'");
    }

    const QFont tableFont = candidateFont(family, TableStyle().FontPoints, false, stretch);
    for (const TableFitCase& c : TableFitCases()) {
        const PairFit worst =
            WorstPair(TablePairFits(TableTextBoxes(ComputeTable(c.results, c.units), tableFont, screen)));
        m.Table.Take(worst.Ratio, QString::fromStdString(c.name) + " '" + worst.First + "'/'" + worst.Second + "'");
    }

    const QFontMetricsF metrics(candidateFont(family, 9.75, false, stretch), &screen);
    m.LineHeight = metrics.ascent() + metrics.descent();

    const double pixelsPerTwip = dpi / 1440;
    const TableRowPicture header = ComputeTableRow(0, {}, CelsiusKcal);
    const QFontMetricsF tableMetrics(tableFont, &screen);
    m.HeaderOverRule = (tableMetrics.ascent() / pixelsPerTwip + TextGapTwips) /
                       (header.HeaderLine->y1() - header.Header.first().Position.y());

    const GraphPicture graph =
        ComputeGraph(GraphFitCases().first().results(), PlotQuantity::DeltaG, CelsiusKcal, GraphGeometry::Screen());
    QPainter painter(&screen);
    TwipsPainter twips(painter);
    twips.SetFont(graphFont);
    const ValueGridLine& line = graph.Axis.GridLines.first();
    const GraphText& label = graph.Axis.Labels.first();
    m.LabelOffLine = (twips.TextBox(label.Position, label.Text).center().y() - line.Line.y1()) * pixelsPerTwip;
    return m;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList faces = app.arguments().mid(1);
    if (faces.isEmpty())
        faces = {QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic"), QStringLiteral("VL PGothic"),
                 QStringLiteral("Noto Sans CJK JP")};

    // The windows as the program builds them; the captions' rooms come from the style.
    QTemporaryDir work;
    MainForm form(ProgramFolders{work.path() + QLatin1Char('/'), QCoreApplication::applicationDirPath()});
    QList<Caption> captions = Captions(&form);
    captions += Captions(&form.ResultsWindow());
    const double dpi = form.logicalDpiX();
    const double fieldInside = form.PanelControls().Field({PanelControl::Kind::React, 0})->contentsRect().height();

    std::printf("%d captions, %lld graphs, %lld tables; %.0f dpi; gap %.0f twips; text field inside %.0f px\n",
                int(captions.size()), (long long)GraphFitCases().size(), (long long)TableFitCases().size(), dpi,
                TextGapTwips, fieldInside);
    std::printf("%-17s %7s %8s %8s %8s %8s %8s %7s %6s %7s\n", "face", "stretch", "worst", "controls", "frames",
                "graph", "table", "line px", "rule", "off px");
    for (const QString& face : faces) {
        if (!QFontDatabase::hasFamily(face)) {
            std::printf("%-17s not installed\n", qPrintable(face));
            continue;
        }
        for (double stretch : Stretches) {
            const Measurement m = measure(face, stretch, captions, dpi);
            std::printf("%-17s %7.0f %8.3f %8.3f %8.3f %8.3f %8.3f %7.1f %6.3f %7.1f\n", qPrintable(face), stretch,
                        m.Overall(), m.Controls.Ratio, m.Frames.Ratio, m.Graph.Ratio, m.Table.Ratio, m.LineHeight,
                        m.HeaderOverRule, m.LabelOffLine);
            if (stretch == 100 || stretch == DisplayFontSubstituteStretch) {
                for (const Worst* w : {&m.Controls, &m.Frames, &m.Graph, &m.Table})
                    std::printf("%27s %.3f %s\n", "", w->Ratio, qPrintable(w->What));
            }
        }
    }
    return 0;
}
