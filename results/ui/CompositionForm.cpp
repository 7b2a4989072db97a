#include "results/ui/CompositionForm.h"

#include "common/DisplayFont.h"
#include "common/MiniHelpSink.h"
#include "common/Twips.h"
#include "common/ui/MiniHelpWatcher.h"
#include "common/ui/TwipsGeometry.h"
#include "common/ui/WindowManagerHints.h"
#include "results/CompositionMiniHelp.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Client area, twips: what the numbers are, the table under it, the two buttons under that at
// the right, as in the results window.
const QSizeF ClientSize(4815, 4500);
const QRectF CaptionTwips(120, 60, 4575, 255);
const QRectF TableTwips(120, 360, 4575, 3480);
const QRectF CopyTwips(2940, 3960, 855, 435);
const QRectF ExitTwips(3840, 3960, 915, 435);

}  // namespace

CompositionForm::CompositionForm()
    : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("CompositionForm"));
    SetWindowFrame(this, WindowFrame::Results);
    setWindowTitle(QStringLiteral("平衡組成"));
    setFont(DisplayFont(9.75));
    setModal(false);
    FixSizeInTwips(this, ClientSize);

    captionLabel_ = new QLabel(CompositionCaption, this);
    captionLabel_->setObjectName(QStringLiteral("CaptionLabel"));
    PlaceInTwips(captionLabel_, CaptionTwips);

    tableView_ = new QTableWidget(this);
    tableView_->setObjectName(QStringLiteral("CompositionTable"));
    PlaceInTwips(tableView_, TableTwips);
    tableView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView_->setSelectionMode(QAbstractItemView::NoSelection);
    tableView_->setFocusPolicy(Qt::NoFocus);
    tableView_->verticalHeader()->hide();
    tableView_->setFont(DisplayFont(9));
    tableView_->horizontalHeader()->setFont(DisplayFont(9));

    copyButton_ = new QPushButton(QStringLiteral("ｺﾋﾟｰ(&C)"), this);
    copyButton_->setObjectName(QStringLiteral("CopyButton"));
    PlaceInTwips(copyButton_, CopyTwips);

    exitButton_ = new QPushButton(QStringLiteral("閉じる(&X)"), this);
    exitButton_->setObjectName(QStringLiteral("ExitButton"));
    PlaceInTwips(exitButton_, ExitTwips);
    exitButton_->setDefault(true);

    watchPointer();
    connect(exitButton_, &QPushButton::clicked, this, &CompositionForm::CloseRequested);
}

void CompositionForm::watchPointer()
{
    miniHelp_ = MiniHelpWatcher::Of(this, nullptr);
    const auto role = [](CompositionControl control) {
        return [control](MiniHelpSink& sink, QPointF) { CompositionPointerMoved(control, sink); };
    };
    miniHelp_->WatchBare(this, role(CompositionControl::Window));
    miniHelp_->Watch(tableView_, role(CompositionControl::Table));
    miniHelp_->Watch(copyButton_, role(CompositionControl::CopyButton));
    miniHelp_->Watch(exitButton_, role(CompositionControl::ExitButton));
    miniHelp_->QuietTheRest();
}

void CompositionForm::SetMiniHelpSink(MiniHelpSink* sink)
{
    miniHelp_->SetSink(sink);
}

void CompositionForm::ShowTable(const CompositionTable& table)
{
    table_ = table;
    tableView_->clear();
    tableView_->setColumnCount(int(table.Columns.size()));
    tableView_->setRowCount(int(table.Rows.size()));
    tableView_->setHorizontalHeaderLabels(table.Columns);
    for (int r = 0; r < table.Rows.size(); ++r) {
        const CompositionRow& row = table.Rows[r];
        auto* temperature = new QTableWidgetItem(QString::number(row.Temperature));
        temperature->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tableView_->setItem(r, 0, temperature);
        for (size_t c = 0; c < row.Fractions.size(); ++c) {
            auto* cell = new QTableWidgetItem(FractionCellText(row.Fractions[c], row.LnFractions[c]));
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tableView_->setItem(r, int(c) + 1, cell);
        }
    }
    tableView_->resizeColumnsToContents();
    tableView_->resizeRowsToContents();
}

QRectF CompositionForm::FrameTwips() const
{
    return TwipsRect(frameGeometry(), logicalDpiX(), logicalDpiY());
}

void CompositionForm::MoveToTwips(QPointF frameTopLeft)
{
    MoveFrame(this, PixelPoint(frameTopLeft, logicalDpiX(), logicalDpiY()));
}

void CompositionForm::closeEvent(QCloseEvent* event)
{
    // The close box does what the close button does: the window is hidden, never destroyed.
    event->ignore();
    emit CloseRequested();
}

void CompositionForm::reject()
{
    // No cancel button: Esc leaves the window as it is, as in the results window.
}
