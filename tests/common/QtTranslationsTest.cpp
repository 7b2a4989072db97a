/*
 * Reads the texts that Qt's stock widgets show and compares them with the Japanese ones expected
 * after InstallQtJapanese. Each helper builds a new widget per call and returns its text, so the
 * result depends on the translator in force at that moment. The fixture keeps the translator a
 * test obtained and takes it out again afterwards, because translators apply to the whole
 * application and would otherwise reach later tests.
 */
#include "common/ui/QtTranslations.h"

#include "TempFiles.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// The texts Qt itself puts into the program's windows. CI runs with LANG=C, where Qt used to
// show its English ("Cancel", "Look in", "Undo") inside the Japanese program.

QString fileDialogButton(QDialogButtonBox::StandardButton which)
{
    // A platform's native dialog would have no Qt child widgets to search, hence the option set
    // before the lookup below.
    QFileDialog dialog(nullptr, QStringLiteral("反応系を開く"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const auto* box = dialog.findChild<QDialogButtonBox*>();
    // The placeholder matches no expected text, so a button that is not there shows up as a
    // readable mismatch in the table test and not as a null dereference.
    return box && box->button(which) ? box->button(which)->text() : QStringLiteral("(no button)");
}

QString fileDialogLabel(const char* objectName)
{
    QFileDialog dialog(nullptr, QStringLiteral("反応系を開く"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // These are the object names Qt gives the labels inside its own dialog, not texts, so they
    // stay the same in every language.
    const auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(objectName));
    return label ? label->text() : QStringLiteral("(no label)");
}

// The items of a text box's context menu, without their shortcuts.
QString lineEditMenu()
{
    QLineEdit edit(QStringLiteral("CO2"));
    // The caller owns the menu that createStandardContextMenu returns. Declared after the edit, it
    // is destroyed before it.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList items;
    // An action's text can carry its shortcut after a tab, so "削除\tDelete" is cut to "削除".
    // Separators have no text and would leave empty entries between the bars.
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            items << action->text().section(u'\t', 0, 0);
    return items.join(u'|');
}

QString messageBoxButton(QMessageBox::StandardButton which)
{
    // All four buttons are requested at once because button() returns null for one the box was not
    // given.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Solvarin"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    return box.button(which) ? box.button(which)->text() : QStringLiteral("(no button)");
}

struct ShownTextCase {
    const char* name;
    // A callable, not a string: the table is built before the translator is installed, and the
    // text must be read after that.
    std::function<QString()> shown;
    const char* japanese;
};

class QtTranslationsTest : public testing::Test {
protected:
    // Runs also when an assertion ended the test early. The pointer is null when no catalogue was
    // loaded, and then there is nothing to undo.
    void TearDown() override
    {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    QTranslator* translator = nullptr;
};

TEST_F(QtTranslationsTest, StockDialogsMenusAndButtonsReadJapanese)
{
    const ShownTextCase cases[] = {
        {"fileDialogCancel", [] { return fileDialogButton(QDialogButtonBox::Cancel); }, "キャンセル"},
        {"fileDialogLookIn", [] { return fileDialogLabel("lookInLabel"); }, "アドレス:"},
        {"fileDialogFileName", [] { return fileDialogLabel("fileNameLabel"); }, "ファイル名(&N):"},
        {"fileDialogFileType", [] { return fileDialogLabel("fileTypeLabel"); }, "ファイルの種類:"},
        {"lineEditMenu", lineEditMenu,
         "元に戻す(&U)|やり直す(&R)|切り取り(&T)|コピー(&C)|貼り付け(&P)|削除|すべてを選択"},
        {"messageBoxYes", [] { return messageBoxButton(QMessageBox::Yes); }, "はい(&Y)"},
        {"messageBoxNo", [] { return messageBoxButton(QMessageBox::No); }, "いいえ(&N)"},
        {"messageBoxOk", [] { return messageBoxButton(QMessageBox::Ok); }, "OK"},
        {"messageBoxCancel", [] { return messageBoxButton(QMessageBox::Cancel); }, "キャンセル"},
    };

    // The same call as the program's start, from Qt's own translations folder.
    translator = InstallQtJapanese();
    // Stops here without a catalogue, since the rows below would then only repeat the same
    // failure.
    ASSERT_NE(translator, nullptr) << "qtbase_ja.qm in "
                                   << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString()
                                   << " (package qt6-translations-l10n, tools/install-deps.sh)";
    for (const ShownTextCase& c : cases)
        EXPECT_EQ(c.shown(), QString::fromUtf8(c.japanese)) << c.name;
}

TEST_F(QtTranslationsTest, AMissingCatalogueLeavesQtsTextsAsTheyWere)
{
    // Taken before the call and compared with itself later, so the test does not depend on which
    // wording Qt starts with.
    const QString before = fileDialogButton(QDialogButtonBox::Cancel);
    const TempFolder empty;
    // The path of the new temporary folder itself, which holds no catalogue. The failure is
    // reported as null.
    translator = InstallQtJapanese(empty.Path(""));
    EXPECT_EQ(translator, nullptr);
    EXPECT_EQ(fileDialogButton(QDialogButtonBox::Cancel), before);
}

}  // namespace
