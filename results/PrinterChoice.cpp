#include "results/PrinterChoice.h"

QString InitialPrinter(const QStringList& names, const QString& defaultName)
{
    if (!defaultName.isEmpty() && names.contains(defaultName))
        return defaultName;
    return names.isEmpty() ? QString() : names.first();
}

std::optional<qsizetype> MatchPrinter(const QStringList& names, const QString& text)
{
    std::optional<qsizetype> match;
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i] == text)
            match = i;
    return match;
}

QString PrinterStillThere(const QStringList& names, const QString& current, const QString& defaultName)
{
    if (!current.isEmpty() && names.contains(current))
        return current;
    return InitialPrinter(names, defaultName);
}
