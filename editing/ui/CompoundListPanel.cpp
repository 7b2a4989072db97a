#include "editing/ui/CompoundListPanel.h"

#include "calc/CompoundFile.h"
#include "common/CommandGuard.h"
#include "editing/ui/TwipsLayout.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>

namespace {

// The classic text box's tab stops: every eight average characters.
constexpr int TabStopCharacters = 8;

}  // namespace

CompoundListPanel::CompoundListPanel(Prompter& prompter, QWidget* client) : QWidget(client), prompter_(prompter)
{
    setObjectName(QStringLiteral("CompoundListPanel"));
    PlaceInTwips(this, Left, 0, Width, Height);

    listBox_ = new QPlainTextEdit(this);
    listBox_->setObjectName(QStringLiteral("ListBox"));
    listBox_->setFont(PanelFont(9.75));
    listBox_->setReadOnly(true);
    listBox_->setUndoRedoEnabled(false);
    listBox_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The list ends its lines between entries itself (showList); the box wraps only a name that
    // is wider than the box alone.
    listBox_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    listBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    listBox_->setTabStopDistance(listBox_->fontMetrics().averageCharWidth() * TabStopCharacters);
    // A search hit is shown while the search dialog has the focus.
    QPalette palette = listBox_->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setBrush(QPalette::Inactive, role, palette.brush(QPalette::Active, role));
    listBox_->setPalette(palette);
    place(listBox_, 6000, 60, 2415, 2835);

    for (int block = 0; block < CompoundListText::BlockCount; ++block) {
        auto* button = new QPushButton(CompoundBlocks::Label(block), this);
        button->setObjectName(QStringLiteral("SearchButton%1").arg(block));
        button->setFont(PanelFont(9.75));
        const int column = block % 7;
        place(button, 6060 + 180 * column, block < 7 ? 2940 : 3180, 195, 255);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, block] { JumpToBlock(block); });
        searchButtons_[size_t(block)] = button;
    }

    // A tall, narrow button: its caption stands in two lines, as a wrapping button shows it.
    findButton_ = new QPushButton(QStringLiteral("検\n索"), this);
    findButton_->setObjectName(QStringLiteral("FindButton"));
    findButton_->setFont(PanelFont(9.75));
    place(findButton_, 7380, 2940, 315, 495);
    connect(findButton_, &QPushButton::clicked, this, &CompoundListPanel::FindRequested);

    closeButton_ = new QPushButton(QStringLiteral("閉じる"), this);
    closeButton_->setObjectName(QStringLiteral("CloseButton"));
    closeButton_->setFont(PanelFont(9.75));
    place(closeButton_, 7740, 2940, 675, 495);
    closeButton_->installEventFilter(this);
    connect(closeButton_, &QPushButton::clicked, this, &CompoundListPanel::CloseRequested);

    dummyPicture_ = new QWidget(this);
    dummyPicture_->setObjectName(QStringLiteral("DummyPicture"));
    dummyPicture_->setFocusPolicy(Qt::StrongFocus);
    place(dummyPicture_, 8400, 2940, 195, 495);
    dummyPicture_->installEventFilter(this);

    // A click into the list places the caret there, but the focus goes on to DummyPicture.
    listBox_->setFocusPolicy(Qt::ClickFocus);
    listBox_->setFocusProxy(dummyPicture_);
    listBox_->viewport()->installEventFilter(this);
}

void CompoundListPanel::place(QWidget* control, double left, double top, double width, double height)
{
    // The edges of the main window's twips rounded there, so the panel's controls line up with
    // the window's exactly as if they were its own.
    const QWidget* window = this->window();
    const QRect panel = PixelRect(QRectF(Left, 0, Width, Height), window->logicalDpiX(), window->logicalDpiY());
    const QRect rect = PixelRect(QRectF(left, top, width, height), window->logicalDpiX(), window->logicalDpiY());
    control->setGeometry(rect.translated(-panel.topLeft()));
}

bool CompoundListPanel::BuildList(const QString& dataPath)
{
    if (!list_.Open(dataPath, prompter_))
        return false;
    showList(false);
    return true;
}

bool CompoundListPanel::lineFits(QStringView line) const
{
    // Laid out exactly as the box lays out its text: its font, tab stops and wrapping, and the
    // width its document gives a line (the viewport less the document's margins).
    const QTextDocument* document = listBox_->document();
    QTextLayout layout(line.toString(), document->defaultFont());
    layout.setTextOption(document->defaultTextOption());
    layout.beginLayout();
    QTextLine first = layout.createLine();
    first.setLineWidth(listBox_->viewport()->width() - 2 * document->documentMargin());
    const bool whole = first.textLength() >= line.size();
    layout.endLayout();
    return whole;
}

void CompoundListPanel::showList(bool keepPlace)
{
    const QString shown =
        CompoundListText::LineBrokenText(list_.Text(), [this](QStringView line) { return lineFits(line); });
    if (shown == listBox_->document()->toRawText())
        return;
    const QTextCursor before = listBox_->textCursor();
    const int scrolled = listBox_->verticalScrollBar()->value();
    listBox_->setPlainText(shown);
    if (!keepPlace)
        return;
    // The same characters stand at the same offsets: the caret, the selection and the view
    // stay where they were.
    QTextCursor cursor = listBox_->textCursor();
    cursor.setPosition(before.anchor());
    cursor.setPosition(before.position(), QTextCursor::KeepAnchor);
    listBox_->setTextCursor(cursor);
    listBox_->verticalScrollBar()->setValue(scrolled);
}

int CompoundListPanel::Caret() const
{
    return listBox_->textCursor().selectionStart();
}

QString CompoundListPanel::SelectedText() const
{
    // Sliced from the list text itself: the box's copy turns some characters into others.
    const QTextCursor cursor = listBox_->textCursor();
    const int start = std::clamp(cursor.selectionStart(), 0, int(list_.Text().size()));
    const int end = std::clamp(cursor.selectionEnd(), start, int(list_.Text().size()));
    return list_.Text().mid(start, end - start);
}

void CompoundListPanel::JumpToBlock(int block)
{
    const int caret = list_.JumpToBlock(block);
    const int size = int(listBox_->document()->characterCount()) - 1;
    // The block's first line goes to the top of the box: scrolled from the end, the box stops
    // as soon as that line shows. The caret then stands where the jump puts it, in view.
    QTextCursor cursor = listBox_->textCursor();
    cursor.movePosition(QTextCursor::End);
    listBox_->setTextCursor(cursor);
    listBox_->ensureCursorVisible();
    cursor.setPosition(std::clamp(int(list_.BlockStart()[size_t(block)]), 0, size));
    listBox_->setTextCursor(cursor);
    listBox_->ensureCursorVisible();
    cursor.setPosition(caret);
    listBox_->setTextCursor(cursor);
    listBox_->ensureCursorVisible();
    dummyPicture_->setFocus(Qt::OtherFocusReason);
}

void CompoundListPanel::ShowHit(int start, int length)
{
    const int size = int(listBox_->document()->characterCount()) - 1;
    QTextCursor cursor = listBox_->textCursor();
    cursor.setPosition(std::clamp(start, 0, size));
    cursor.setPosition(std::clamp(start + length, 0, size), QTextCursor::KeepAnchor);
    listBox_->setTextCursor(cursor);
    listBox_->ensureCursorVisible();
}

void CompoundListPanel::FocusList()
{
    listBox_->setFocus(Qt::OtherFocusReason);
}

void CompoundListPanel::ListBox_doubleClicked(QPoint position)
{
    // The caret where the double-click was, with no selection.
    QTextCursor cursor = listBox_->cursorForPosition(position);
    cursor.clearSelection();
    listBox_->setTextCursor(cursor);
    if (const auto entry = CompoundListText::EntryToCopy(list_.Text(), cursor.position()))
        emit EntryChosen(*entry);
}

bool CompoundListPanel::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
        // The lines are broken for the box's width, which is final only once it is on show.
        if (watched == listBox_->viewport())
            showList(true);
        break;
    case QEvent::KeyPress:
        if (watched == dummyPicture_ || watched == closeButton_ ||
            std::find(searchButtons_.begin(), searchButtons_.end(), watched) != searchButtons_.end()) {
            if (const auto block = CompoundListText::BlockOfKey(static_cast<QKeyEvent*>(event)->text())) {
                JumpToBlock(*block);
                return true;
            }
        }
        break;
    case QEvent::MouseButtonDblClick:
        // The box's own double-click would select a word; the list copies the entry instead.
        if (watched == listBox_->viewport()) {
            const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
            GuardCommand(&prompter_, [&] { ListBox_doubleClicked(position); });
            return true;
        }
        break;
    case QEvent::FocusIn:
        if (watched == dummyPicture_)
            emit FocusEnteredList();
        break;
    case QEvent::FocusOut:
        if (watched == dummyPicture_)
            emit FocusLeftList();
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}
