#include "common/FileAccess.h"
#include "common/ui/QtPrompter.h"

#include "OddFolder.h"
#include "TempFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Types a name into the file dialog that is about to open and accepts it.
void typeIntoTheNextFileDialog(const QString& name)
{
    QTimer::singleShot(0, [name] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no file dialog";
            return;
        }
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// In a working folder the dialog cannot show (its name is no UTF-8), a typed name still lands
// in that folder, and not in whichever folder a dialog last visited.
TEST(QtPrompterTest, ANameTypedInAFolderTheDialogCannotShowIsSavedThere)
{
    const OddFolder odd;
    const WorkingFolder inside(odd.Path());
    const QString shown = QDir::currentPath() + u'/';
    QtPrompter prompter;
    for (const QString& folder : {shown, QString()}) {
        SCOPED_TRACE(folder.toStdString());
        typeIntoTheNextFileDialog(QStringLiteral("R.TXT"));
        const auto chosen = prompter.ChooseFile({FileDialogRequest::Mode::Save, QStringLiteral("保存"),
                                                 {QStringLiteral("標準ﾃｷｽﾄ (*.TXT)")}, 0, folder, QString(), {}});
        ASSERT_TRUE(chosen);
        ReplaceFileBytes(*chosen, "x");
        EXPECT_EQ(ReadFileBytes(QStringLiteral("R.TXT"), 1), "x");
        ASSERT_EQ(::unlink("R.TXT"), 0);
    }
}

// A name typed without an extension takes the chosen filter's, so that the picture's format
// follows the filter the user picked.
TEST(QtPrompterTest, ANameWithoutExtensionTakesTheChosenFiltersSuffix)
{
    TempFolder folder;
    QtPrompter prompter;
    for (const int filter : {0, 1}) {
        SCOPED_TRACE(filter);
        // The dialog opens on one filter, the user picks the other before typing: the suffix
        // follows the pick.
        QTimer::singleShot(0, [filter] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* box = dialog ? dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")) : nullptr;
            if (!box) {
                ADD_FAILURE() << "no filter box";
                return;
            }
            box->setCurrentIndex(1 - filter);
            // As the user's pick reports it.
            emit box->activated(1 - filter);
            emit box->textActivated(box->itemText(1 - filter));
        });
        typeIntoTheNextFileDialog(QStringLiteral("graph"));
        const auto chosen = prompter.ChooseFile({FileDialogRequest::Mode::Save, QStringLiteral("保存"),
                                                 {QStringLiteral("PNG (*.png)"), QStringLiteral("SVG (*.svg)")}, filter,
                                                 folder.Path(QString()) + u'/', QString(), {"png", "svg"}});
        ASSERT_TRUE(chosen);
        EXPECT_EQ(QFileInfo(*chosen).fileName(), filter == 0 ? QStringLiteral("graph.svg") : QStringLiteral("graph.png"));
    }
}

}  // namespace
