#include "common/FileAccess.h"
#include "common/ui/QtPrompter.h"

#include "OddFolder.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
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
                                                 {QStringLiteral("標準ﾃｷｽﾄ (*.TXT)")}, 0, folder, QString()});
        ASSERT_TRUE(chosen);
        ReplaceFileBytes(*chosen, "x");
        EXPECT_EQ(ReadFileBytes(QStringLiteral("R.TXT"), 1), "x");
        ASSERT_EQ(::unlink("R.TXT"), 0);
    }
}

}  // namespace
