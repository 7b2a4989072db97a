#include "common/DisplayFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

class DisplayFontTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (QFontDatabase::hasFamily(DisplayFontName))
            GTEST_SKIP() << "the named face is installed here";
        ASSERT_TRUE(QFontDatabase::hasFamily(DisplayFontSubstitute)) << "tools/install-deps.sh installs it";
        QFont::removeSubstitutions(DisplayFontName);
    }
};

TEST_F(DisplayFontTest, NamedFaceResolvesToTheSubstituteWhenMissing)
{
    InstallDisplayFontSubstitute();
    EXPECT_EQ(QFontInfo(QFont(DisplayFontName, 10)).family(), DisplayFontSubstitute);
}

// Without the substitution fontconfig took whatever face had the glyphs (a Latin one here), so
// that the windows drew in a font of other widths than the drawings.
TEST_F(DisplayFontTest, DisplayFontIsTheSubstituteAtItsStretchAlsoWithoutTheSubstitution)
{
    const QFont font = DisplayFont(9.75, true);
    EXPECT_EQ(font.family(), DisplayFontName);
    EXPECT_EQ(QFontInfo(font).family(), DisplayFontSubstitute);
    EXPECT_EQ(font.stretch(), DisplayFontSubstituteStretch);
    EXPECT_EQ(font.pointSizeF(), 9.75);
    EXPECT_TRUE(font.bold());
}

// A font engine that ignored the stretch would leave the labels as wide as before.
TEST_F(DisplayFontTest, StretchNarrowsTheTextsByItsFactor)
{
    QFont plain(DisplayFontSubstitute);
    plain.setPointSizeF(90);  // large, so that hinting rounds little
    const QString text = QStringLiteral("1000 Temp. / ﾟC 全圧(atm)");
    const double narrowed = QFontMetricsF(DisplayFont(90)).horizontalAdvance(text);
    const double full = QFontMetricsF(plain).horizontalAdvance(text);
    EXPECT_NEAR(narrowed / full, DisplayFontSubstituteStretch / 100.0, 0.01);
}

TEST_F(DisplayFontTest, FontOfFamilyStretchesOnlyTheDisplayFont)
{
    EXPECT_EQ(FontOfFamily(DisplayFontName, 9), DisplayFont(9));
    const QFont other = FontOfFamily(QStringLiteral("DejaVu Sans"), 9);
    EXPECT_EQ(other.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(other.stretch(), QFont::AnyStretch);
    EXPECT_EQ(other.pointSizeF(), 9);
}

}  // namespace
