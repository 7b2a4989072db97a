#include "common/FileAccess.h"

#include "OddFolder.h"
#include "TempFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>


namespace {

// Inside a folder whose name Qt cannot show, its paths open by their names relative to it; every
// other path stays as it is.
TEST(LocalFileNameTest, MapsOnlyPathsOfAFolderWhoseNameDidNotSurvive)
{
    {
        const OddFolder odd;
        const WorkingFolder inside(odd.Path());
        const QString shown = QDir::currentPath();
        ASSERT_TRUE(shown.contains(QChar::ReplacementCharacter));
        EXPECT_EQ(LocalFileName(shown + QStringLiteral("/Kendrova.ini")), QStringLiteral("Kendrova.ini"));
        EXPECT_EQ(LocalFileName(shown + QStringLiteral("/sub/R.TXT")), QStringLiteral("sub/R.TXT"));
        EXPECT_EQ(LocalFileName(shown + u'/'), QStringLiteral("."));
        EXPECT_EQ(LocalFileName(QStringLiteral("/tmp/a.txt")), QStringLiteral("/tmp/a.txt"));
        EXPECT_EQ(LocalFileName(QStringLiteral("R.TXT")), QStringLiteral("R.TXT"));

        ReplaceFileBytes(shown + QStringLiteral("/R.TXT"), "x");
        EXPECT_EQ(ReadFileBytes(shown + QStringLiteral("/R.TXT"), 1), "x");
        EXPECT_TRUE(FileExists(shown + QStringLiteral("/R.TXT")));
        EXPECT_TRUE(QFile::exists(QStringLiteral("R.TXT"))) << "written into the folder itself";
    }
    {
        TempFolder plain;  // a name Qt shows as it is
        const WorkingFolder inside(QFile::encodeName(plain.Path("")));
        const QString path = QDir::currentPath() + QStringLiteral("/Kendrova.ini");
        EXPECT_EQ(LocalFileName(path), path);
    }
}

}  // namespace
