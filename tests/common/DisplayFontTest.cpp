#include "DisplayFont.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

TEST(DisplayFontTest, NamedFaceResolvesToTheSubstituteWhenMissing)
{
    if (QFontDatabase::hasFamily(DisplayFontName))
        GTEST_SKIP() << "the named face is installed here";
    ASSERT_TRUE(QFontDatabase::hasFamily(DisplayFontSubstitute)) << "fonts-ipafont-gothic is missing";
    InstallDisplayFontSubstitute();
    EXPECT_EQ(QFontInfo(QFont(DisplayFontName, 10)).family(), DisplayFontSubstitute);
}
