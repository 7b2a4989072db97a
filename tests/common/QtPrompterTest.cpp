#include "common/ui/QtPrompter.h"

#include "CaseName.h"
#include "OddFolder.h"
#include "TempFiles.h"
#include "common/FileAccess.h"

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

// Picks a filter in the file dialog that is about to open, as the user's pick reports it.
void pickFilterInTheNextFileDialog(int filter)
{
    QTimer::singleShot(0, [filter] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* box = dialog ? dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")) : nullptr;
        if (!box) {
            ADD_FAILURE() << "no filter box";
            return;
        }
        box->setCurrentIndex(filter);
        emit box->activated(filter);
        emit box->textActivated(box->itemText(filter));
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
        const auto chosen = prompter.ChooseFile({FileDialogRequest::Mode::Save,
                                                 QStringLiteral("保存"),
                                                 {QStringLiteral("標準ﾃｷｽﾄ (*.TXT)")},
                                                 0,
                                                 folder,
                                                 QString(),
                                                 {}});
        ASSERT_TRUE(chosen);
        ReplaceFileBytes(*chosen, "x");
        EXPECT_EQ(ReadFileBytes(QStringLiteral("R.TXT"), 1), "x");
        ASSERT_EQ(::unlink("R.TXT"), 0);
    }
}

// In a working folder it cannot show, the dialog opened in Qt's last folder, which the user took
// for the folder a typed name goes to: its title names the working folder.
TEST(QtPrompterTest, ADialogThatCannotShowItsFolderNamesItInTheTitle)
{
    const OddFolder odd;
    const WorkingFolder inside(odd.Path());
    QtPrompter prompter;
    QString title;
    QTimer::singleShot(0, [&title] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no file dialog";
            return;
        }
        title = dialog->windowTitle();
        QMetaObject::invokeMethod(dialog, "reject");
    });
    const auto chosen = prompter.ChooseFile({FileDialogRequest::Mode::Save,
                                             QStringLiteral("保存"),
                                             {QStringLiteral("標準ﾃｷｽﾄ (*.TXT)")},
                                             0,
                                             QString(),
                                             QString(),
                                             {}});
    EXPECT_FALSE(chosen);
    const QString folder = QDir::currentPath();
    ASSERT_TRUE(folder.contains(QChar::ReplacementCharacter)) << "the folder's name is no UTF-8";
    EXPECT_EQ(title, QStringLiteral("保存 - ") + folder);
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
        pickFilterInTheNextFileDialog(1 - filter);
        typeIntoTheNextFileDialog(QStringLiteral("graph"));
        const auto chosen = prompter.ChooseFile({FileDialogRequest::Mode::Save,
                                                 QStringLiteral("保存"),
                                                 {QStringLiteral("PNG (*.png)"), QStringLiteral("SVG (*.svg)")},
                                                 filter,
                                                 folder.Path(QString()) + u'/',
                                                 QString(),
                                                 {"png", "svg"}});
        ASSERT_TRUE(chosen);
        EXPECT_EQ(QFileInfo(*chosen).fileName(),
                  filter == 0 ? QStringLiteral("graph.svg") : QStringLiteral("graph.png"));
    }
}

struct TypedNameCase {
    const char* name;
    const char* typed;
    int picked;
    bool suffixUnlessKnown;
    const char* saved;
};
PRINT_CASE_AS_NAME(TypedNameCase)

class DialogSuffixTest : public testing::TestWithParam<TypedNameCase> {};

// A dialog that asks for it adds the picked filter's suffix to a name whose dot starts no known
// extension; others keep the toolkit's rule, which looks for any dot.
TEST_P(DialogSuffixTest, TheSavedNameEndsInTheSuffixTheRulesGive)
{
    const TypedNameCase& c = GetParam();
    TempFolder folder;
    QtPrompter prompter;
    FileDialogRequest request{
        FileDialogRequest::Mode::Save,
        QStringLiteral("保存"),
        {QStringLiteral("PNG画像(*.PNG) (*.[pP][nN][gG])"), QStringLiteral("SVG画像(*.SVG) (*.[sS][vV][gG])"),
         QStringLiteral("PDFﾌｧｲﾙ(*.PDF) (*.[pP][dD][fF])")},
        0,
        folder.Path(QString()) + u'/',
        QString(),
        {"png", "svg", "pdf"}};
    request.suffixUnlessKnown = c.suffixUnlessKnown;
    pickFilterInTheNextFileDialog(c.picked);
    typeIntoTheNextFileDialog(QString::fromUtf8(c.typed));
    const auto chosen = prompter.ChooseFile(request);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(QFileInfo(*chosen).fileName(), QString::fromUtf8(c.saved));
    EXPECT_EQ(QFileInfo(*chosen).absolutePath(), QFileInfo(folder.Path(QString())).absoluteFilePath());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogSuffixTest,
    testing::Values(TypedNameCase{"dottedNameAsPng", "drm_1.5atm", 0, true, "drm_1.5atm.png"},
                    TypedNameCase{"dottedNameAsSvg", "drm_1.5atm", 1, true, "drm_1.5atm.svg"},
                    TypedNameCase{"dottedNameAsPdf", "drm_1.5atm", 2, true, "drm_1.5atm.pdf"},
                    TypedNameCase{"knownExtensionKept", "drm_1.5atm.PDF", 0, true, "drm_1.5atm.PDF"},
                    TypedNameCase{"noDot", "graph", 2, true, "graph.pdf"},
                    TypedNameCase{"dottedNameWithoutTheAsking", "drm_1.5atm", 0, false, "drm_1.5atm"},
                    TypedNameCase{"noDotWithoutTheAsking", "graph", 1, false, "graph.svg"}),
    CaseName());
// clang-format on

}  // namespace
