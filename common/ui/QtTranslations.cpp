/*
 * Installs the translator only after its catalogue has loaded, and deletes it if either step
 * fails.
 */
#include "common/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QTranslator>

QTranslator* InstallQtJapanese(const QString& folder)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QtJapaneseCatalogue, folder) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}
