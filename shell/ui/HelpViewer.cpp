#include "shell/ui/HelpViewer.h"

#include "common/DisplayFont.h"
#include "common/Twips.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The window's first size, twips: wide enough for the manual's tables.
const QSizeF FirstSize(10080, 8640);

}  // namespace

HelpViewer::HelpViewer(const QString& helpFilePath, QWidget* parent) : QWidget(parent, Qt::Window), path_(helpFilePath)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(Title);
    // The viewer stands apart from the program's windows: closing it never ends the program,
    // and the program's end closes it (Quit).
    setAttribute(Qt::WA_QuitOnClose, false);

    contentsButton_ = new QPushButton(QStringLiteral("目次(&C)"), this);
    contentsButton_->setObjectName(QStringLiteral("ContentsButton"));
    backButton_ = new QPushButton(QStringLiteral("戻る(&B)"), this);
    backButton_->setObjectName(QStringLiteral("BackButton"));
    backButton_->setEnabled(false);
    for (QPushButton* button : {contentsButton_, backButton_}) {
        button->setFont(DisplayFont(9.75));
        button->setAutoDefault(false);
    }

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpText"));
    // Links are followed here, not by the browser, which would load other files as sources.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    browser_->document()->setDefaultFont(DisplayFont(10.5));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contentsButton_);
    buttons->addWidget(backButton_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);

    resize(PixelRect(QRectF(QPointF(0, 0), FirstSize), logicalDpiX(), logicalDpiY()).size());

    connect(contentsButton_, &QPushButton::clicked, this, &HelpViewer::ContentsButton_clicked);
    connect(backButton_, &QPushButton::clicked, this, &HelpViewer::BackButton_clicked);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpViewer::Browser_anchorClicked);
}

void HelpViewer::ShowContents()
{
    if (!placed_) {
        const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        if (s) {
            const QRect area = s->availableGeometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
        placed_ = true;
    }
    if (isMinimized())
        showNormal();
    // Shown before the text is set, so that the text is laid out at the window's own width
    // and the contents lie where the scroll bar is put.
    show();

    const HelpDocument document = ReadHelpFile(path_);
    state_ = document.State;
    browser_->setHtml(document.Html);
    backPositions_.clear();
    backButton_->setEnabled(false);
    contentsButton_->setEnabled(state_ == HelpFileState::Read);
    browser_->verticalScrollBar()->setValue(0);
    browser_->scrollToAnchor(HelpContentsAnchor);

    raise();
    activateWindow();
}

void HelpViewer::Quit()
{
    backPositions_.clear();
    close();
}

void HelpViewer::ContentsButton_clicked()
{
    jumpTo(HelpContentsAnchor);
}

void HelpViewer::BackButton_clicked()
{
    if (backPositions_.isEmpty())
        return;
    browser_->verticalScrollBar()->setValue(backPositions_.takeLast());
    backButton_->setEnabled(!backPositions_.isEmpty());
}

void HelpViewer::Browser_anchorClicked(const QUrl& link)
{
    if (IsInDocumentLink(link))
        jumpTo(link.fragment(QUrl::FullyDecoded));
}

void HelpViewer::jumpTo(const QString& anchor)
{
    backPositions_.append(browser_->verticalScrollBar()->value());
    backButton_->setEnabled(true);
    browser_->scrollToAnchor(anchor);
}
