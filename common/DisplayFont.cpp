#include "DisplayFont.h"

#include <QFont>
#include <QFontDatabase>

void InstallDisplayFontSubstitute()
{
    if (!QFontDatabase::hasFamily(DisplayFontName))
        QFont::insertSubstitution(DisplayFontName, DisplayFontSubstitute);
}
