#pragma once

#include <QString>

// The face of the results texts and the printed graphs.
inline const QString DisplayFontName = QStringLiteral("ＭＳ Ｐゴシック");

// The free face that stands in for DisplayFontName where that font is not installed.
inline const QString DisplayFontSubstitute = QStringLiteral("IPAPGothic");

// Makes every font request for DisplayFontName resolve to the substitute when the named font
// is missing. Needs a QGuiApplication.
void InstallDisplayFontSubstitute();
