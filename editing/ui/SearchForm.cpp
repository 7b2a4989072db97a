/*
 * Runs one search over a list panel's text, then closes and deletes itself. The constructor fills
 * the string box and connects HitFound to the panel; ShowBelow places and shows the dialog. A
 * click on the search button emits the string, passes it to search_.Run and closes the dialog
 * whatever came of it. Cancel, Esc and the window manager's close also end in closeEvent, which
 * emits Closed once and then focuses the list, so the panel must outlive the dialog.
 */
#include "editing/ui/SearchForm.h"

#include "common/CommandGuard.h"
#include "common/DisplayFont.h"
#include "common/Twips.h"
#include "common/ui/TwipsGeometry.h"
#include "common/ui/WindowManagerHints.h"
#include "editing/ui/CompoundListPanel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

SearchForm::SearchForm(const QString& searchText, CompoundListPanel& panel, Prompter* prompter, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      panel_(panel),
      ownPrompter_(this),
      prompter_(prompter ? *prompter : ownPrompter_)
{
    setObjectName(QStringLiteral("SearchForm"));
    SetWindowFrame(this, WindowFrame::TitleOnly);
    setWindowTitle(Title);
    // Closing deletes the object, so it must be created with new and no pointer to it used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setModal(false);
    FixSizeInTwips(this, Width, Height);
    setFont(DisplayFont(9.75));

    auto* label = new QLabel(QStringLiteral("検索文字列:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlaceInTwips(label, 120, 180, 1455, 255);

    searchCompound_ = new QLineEdit(this);
    searchCompound_->setObjectName(QStringLiteral("SearchCompound"));
    searchCompound_->setFont(DisplayFont(11.25));
    PlaceInTwips(searchCompound_, 1620, 120, 2775, 330);
    searchCompound_->installEventFilter(this);

    fromHereCheck_ = new QCheckBox(QStringLiteral("ｶｰｿﾙ位置から検索"), this);
    fromHereCheck_->setObjectName(QStringLiteral("FromHereCheck"));
    PlaceInTwips(fromHereCheck_, 180, 600, 1995, 315);

    searchButton_ = new QPushButton(QStringLiteral("検索(&S)"), this);
    searchButton_->setObjectName(QStringLiteral("SearchButton"));
    PlaceInTwips(searchButton_, 2220, 540, 1095, 435);
    searchButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ(&C)"), this);
    cancelButton_->setObjectName(QStringLiteral("CancelButton"));
    PlaceInTwips(cancelButton_, 3360, 540, 1035, 435);
    // Without auto-default, Cancel does not take the default mark when it gets the focus, and
    // Enter still searches.
    cancelButton_->setAutoDefault(false);

    connect(searchButton_, &QPushButton::clicked, this, &SearchForm::SearchButton_clicked);
    connect(cancelButton_, &QPushButton::clicked, this, &SearchForm::close);
    connect(searchCompound_, &QLineEdit::textChanged, this, &SearchForm::SearchCompound_textChanged);
    connect(this, &SearchForm::HitFound, &panel_, &CompoundListPanel::ShowHit);

    // The load: the button off until the string box's change handling has seen the text.
    searchButton_->setEnabled(false);
    searchCompound_->setText(searchText);
    // Setting an empty text changes nothing and sends no textChanged, so the handler is called
    // directly; after a non-empty text the second call repeats the same result.
    SearchCompound_textChanged(searchCompound_->text());
    searchCompound_->setFocus(Qt::OtherFocusReason);
}

void SearchForm::ShowBelow(const QWidget* mainWindow)
{
    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();
    const QRect mainFrame = mainWindow->frameGeometry();
    const QRect mainClient = mainWindow->geometry();
    // The dialog's frame is not known before it is shown; it is the kind of frame the main
    // window has.
    const QSize dialogFrame = size() + (mainFrame.size() - mainClient.size());
    const QScreen* screen = mainWindow->screen();
    const QRect screenArea = screen ? screen->geometry() : QRect();
    // The placing is done in twips, 1/1440 inch: at 96 dpi a pixel is 15, so the 4560 wide client
    // area is 304 pixels. Without a screen the area passed is empty.
    const QPointF place = CompoundSearchText::SearchFormPlace(
        TwipsRect(mainFrame, dpiX, dpiY), TwipsRect(QRectF(QPointF(), dialogFrame), dpiX, dpiY).size(),
        TwipsRect(screenArea, dpiX, dpiY));
    move(PixelPoint(place, dpiX, dpiY));

    search_.ClearHitShown();
    panel_.DummyPicture()->setFocus(Qt::OtherFocusReason);
    show();
    raise();
    activateWindow();
}

void SearchForm::SearchCompound_textChanged(const QString& text)
{
    // Only emptiness counts: a single blank already enables the button.
    searchButton_->setEnabled(!text.isEmpty());
}

void SearchForm::SearchButton_clicked()
{
    GuardCommand(&prompter_, [&] {
        const QString text = searchCompound_->text();
        emit SearchTextChanged(text);
        // List text and caret are read at the click, not at the opening, so the run works on the
        // list as it stands now.
        search_.Run(panel_.ListText(), text, panel_.Caret(), fromHereCheck_->isChecked(), prompter_,
                    [this](int start, int length) { emit HitFound(start, length); });
    });
    close();
}

bool SearchForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == searchCompound_ && event->type() == QEvent::FocusIn)
        searchCompound_->selectAll();
    return QDialog::eventFilter(watched, event);
}

// Going through close() brings Esc to closeEvent, so Closed is emitted and the list gets the
// focus.
void SearchForm::reject()
{
    close();  // Esc is Cancel
}

// Every close goes ahead. QDialog's own handler would turn it into reject(), which closes.
void SearchForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    // A close request that reaches the dialog after it closed tells nobody twice.
    if (closed_)
        return;
    // Set before the signal, so a slot that closes the dialog again ends at the test above.
    closed_ = true;
    emit Closed();
    panel_.FocusList();
}
