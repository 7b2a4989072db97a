#pragma once

#include "common/FileStore.h"
#include "common/Prompter.h"
#include "common/SaveDialog.h"
#include "results/GraphExport.h"
#include "results/ResultsState.h"

#include <QString>
#include <QStringList>

#include <functional>

struct ResultSet;

// The pictures the results window gives away from its graph's menu: the graph of the shown plot
// mode in the shown units, drawn afresh for the clipboard or a file.

// The clipboard's picture is pasted into documents at its recorded resolution; twice the screen's
// keeps it sharp at the size the graph has on the screen.
inline constexpr int ClipboardPictureDpi = 192;

// The message that follows the figure's copy to the clipboard.
MessagePrompt FigureCopyConfirmation();

// The figure of the graph the window shows.
FigureRequest ShownGraphFigure(const ResultSet& results, const ResultsState& state);

// The save dialog's filters, in the order of PictureFormat; each pattern takes its extension in
// either case, and a name typed without one of the three takes the chosen filter's.
inline const QStringList FigureFileFilters{
    QStringLiteral("PNG画像(*.PNG) (*.[pP][nN][gG])"),
    QStringLiteral("SVG画像(*.SVG) (*.[sS][vV][gG])"),
    QStringLiteral("PDFﾌｧｲﾙ(*.PDF) (*.[pP][dD][fF])"),
};

inline const QString FigureExtensionMessage =
    QStringLiteral("図はPNG、SVG、PDFのいずれかで保存します。ﾌｧｲﾙ名の最後に .png、.svg、.pdf のどれかを付けて下さい。");

// "図を保存...": the save dialog, first in the result file's folder, then in the folder of the
// last figure; the overwrite question; the picture rendered for the format the name's extension
// names (a name without one takes the chosen filter's) and written whole or not at all.
class FigureFileCommand {
public:
    FigureFileCommand(Prompter& prompter, FileStore& files) : prompter_(prompter), files_(files) {}

    // resultFolder: the folder the result file's dialog offers now.
    void Save(const FigureRequest& request, const QString& resultFolder);
    // The same for a figure composed elsewhere (the composition window's graph), once its file
    // has been chosen.
    void Save(const std::function<Figure()>& compose, const QString& resultFolder);

    const QString& FigureFileName() const { return place_.Name; }

private:
    Prompter& prompter_;
    FileStore& files_;
    SavePlace place_{{}, QStringLiteral("GRAPH.PNG")};  // no folder until a figure was saved
};
