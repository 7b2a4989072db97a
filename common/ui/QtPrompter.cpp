#include "common/ui/QtPrompter.h"

#include "common/FileAccess.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

QMessageBox::Icon boxIcon(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Exclamation: return QMessageBox::Warning;
    case PromptIcon::Question: return QMessageBox::Question;
    case PromptIcon::Critical: return QMessageBox::Critical;
    case PromptIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::Ok: return QMessageBox::Ok;
    case PromptButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton boxButton(PromptAnswer answer)
{
    switch (answer) {
    case PromptAnswer::Ok: return QMessageBox::Ok;
    case PromptAnswer::Cancel: return QMessageBox::Cancel;
    case PromptAnswer::Yes: return QMessageBox::Yes;
    case PromptAnswer::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

PromptAnswer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    case QMessageBox::Cancel: return PromptAnswer::Cancel;
    default: return PromptAnswer::Ok;
    }
}

// The window that asked takes the keyboard back when its box or dialog closes. A window off the
// task bar (the results, the composition, the registration) is passed over by openbox, which
// gives the focus to a window of the task bar instead: the keys went to the main window while
// the asking window still looked active.
class KeysBackToAsker {
public:
    explicit KeysBackToAsker(QWidget* parent) : asker_(parent ? parent->window() : nullptr) {}
    ~KeysBackToAsker()
    {
        if (asker_ && asker_->isVisible() && !asker_->isMinimized())
            asker_->activateWindow();
    }
    KeysBackToAsker(const KeysBackToAsker&) = delete;
    KeysBackToAsker& operator=(const KeysBackToAsker&) = delete;

private:
    QPointer<QWidget> asker_;
};

// The index of a filter as the dialog names it: the whole filter, or its description alone when
// the patterns are hidden. -1 for none.
int filterIndex(const FileDialogRequest& request, const QString& shown)
{
    for (qsizetype i = 0; i < request.filters.size(); ++i)
        if (!shown.isEmpty() && request.filters[i].startsWith(shown))
            return int(i);
    return -1;
}

}  // namespace

QString UnshowableFolderTitle(const QString& title, const QString& folder)
{
    return title + QStringLiteral(" - ") + QDir::toNativeSeparators(QDir::cleanPath(folder));
}

PromptAnswer QtPrompter::Ask(const MessagePrompt& prompt)
{
    QMessageBox box(boxIcon(prompt.icon), prompt.title, prompt.text, boxButtons(prompt.buttons), parent_);
    box.setDefaultButton(boxButton(prompt.defaultAnswer));
    // Closing the box by its close button or Esc answers like its cancelling button.
    if (prompt.buttons == PromptButtons::YesNo)
        box.setEscapeButton(QMessageBox::No);
    // A box with no owner (a second copy's refusal) would open behind the running copy's
    // topmost windows, where nobody sees it.
    if (parent_ == nullptr)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const KeysBackToAsker keysBack(parent_);
    return answerOf(box.exec());
}

std::optional<QString> QtPrompter::ChooseFile(const FileDialogRequest& request)
{
    // Without a folder the working folder is meant, not the last folder any dialog visited.
    const QString folder = request.folder.isEmpty() ? QDir::currentPath() + u'/' : request.folder;
    QFileDialog dialog(parent_, request.title, folder);
    dialog.setOption(QFileDialog::ReadOnly, false);
    // The filters' descriptions alone are shown; their patterns may be wider than they say.
    // Set before the filters, which a later change of this option would list afresh.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(request.filters);
    if (request.firstFilter >= 0 && request.firstFilter < request.filters.size())
        dialog.selectNameFilter(request.filters.at(request.firstFilter));
    // The dialogs ask nothing of their own: the commands ask about replacing a file and report
    // a missing one in their own words.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (request.mode == FileDialogRequest::Mode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
    }
    if (!request.defaultSuffixes.isEmpty()) {
        dialog.setDefaultSuffix(request.defaultSuffixes.value(request.firstFilter));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &request](const QString& filter) {
            dialog.setDefaultSuffix(request.defaultSuffixes.value(filterIndex(request, filter)));
        });
    }
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // Qt cannot show a folder whose name is no UTF-8 (the working folder unpacked from an old
    // archive) and opens in another one; a name typed without moving on is meant for the asked
    // folder all the same.
    // The user would take the folder it opens in for the one a typed name goes to: the title
    // names that folder (U+FFFD where a byte cannot be shown).
    const bool unshowable = LocalFileName(folder) != folder;
    if (unshowable)
        dialog.setWindowTitle(UnshowableFolderTitle(request.title, folder));
    const QString openedIn = dialog.directory().absolutePath();
    const KeysBackToAsker keysBack(parent_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QFileInfo chosen(dialog.selectedFiles().constFirst());
    QString path = chosen.filePath();
    if (unshowable && chosen.absolutePath() == openedIn)
        path = (folder.endsWith(u'/') ? folder : folder + u'/') + chosen.fileName();
    // The toolkit adds the default suffix only to a name without a dot.
    return NameWithDefaultSuffix(request, path, filterIndex(request, dialog.selectedNameFilter()));
}
