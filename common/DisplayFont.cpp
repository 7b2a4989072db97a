#include "common/DisplayFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

bool namedFaceInstalled()
{
    return QFontDatabase::hasFamily(DisplayFontName);
}

}  // namespace

void InstallDisplayFontSubstitute()
{
    if (!namedFaceInstalled())
        QFont::insertSubstitution(DisplayFontName, DisplayFontSubstitute);
}

QFont DisplayFont(double points, bool bold)
{
    QFont font(DisplayFontName);
    font.setPointSizeF(points);
    font.setBold(bold);
    if (!namedFaceInstalled()) {
        // Without the substitution fontconfig would pick any face that has the glyphs (a Latin
        // one on most machines): the substitute comes next in the list of families.
        font.setFamilies(QStringList{DisplayFontName, DisplayFontSubstitute});
        font.setStretch(DisplayFontSubstituteStretch);
    }
    return font;
}

QFont FontOfFamily(const QString& family, double points)
{
    if (family == DisplayFontName)
        return DisplayFont(points);
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}
