#pragma once

#include <QFont>
#include <QString>

// The face of the results texts, the printed graphs and the main window's controls.
inline const QString DisplayFontName = QStringLiteral("ＭＳ Ｐゴシック");

// The free face that stands in for DisplayFontName where that font is not installed (Debian
// package fonts-vlgothic), and the stretch in percent that narrows it to the widths the layout
// was made for. Of the Japanese proportional Gothic faces of Debian it fits the places best and
// puts its ink where the named face does (the same ascent, one em of line height); at its full
// width its digits and Latin letters still ran the graph's Kelvin labels together. The figures
// come from font_fit (tests/display).
inline const QString DisplayFontSubstitute = QStringLiteral("VL PGothic");
inline constexpr int DisplayFontSubstituteStretch = 90;

// Makes every font request for DisplayFontName resolve to the substitute when the named font
// is missing. Needs a QGuiApplication.
void InstallDisplayFontSubstitute();

// The display font at a size. Where the named face is missing it resolves to the substitute at
// its stretch, also without InstallDisplayFontSubstitute; family() still reads DisplayFontName.
// Needs a QGuiApplication.
QFont DisplayFont(double points, bool bold = false);

// The font of a family at a size: the display font, stretch included, when the family is
// DisplayFontName, else that family as it is.
QFont FontOfFamily(const QString& family, double points);
