#pragma once

#include <QLibraryInfo>
#include <QString>

class QTranslator;

// Qt's own texts in Japanese: the buttons, labels and context menus that Qt itself puts into
// file dialogs, message boxes and text fields. The program's own texts are Japanese in every
// locale, so these are loaded whatever the locale says.
inline const QString QtJapaneseCatalogue = QStringLiteral("qtbase_ja");

// Loads the catalogue from folder and installs it into the running application, which owns it.
// Returns the installed translator, or nullptr when the catalogue is missing or unreadable; the
// program then goes on with Qt's English. Needs a QCoreApplication.
QTranslator* InstallQtJapanese(const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));
