/*
 * Chooses printers by name from the list passed in and breaks the dialog's prompt to fit its
 * label, keeping no state between calls.
 */
#include "results/PrinterChoice.h"

QString InitialPrinter(const QStringList& names, const QString& defaultName)
{
    // A default that is not in the list counts as no default.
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

QString PrinterPromptLines(const std::function<double(const QString&)>& width, double room)
{
    if (width(PrinterPrompt) <= room)
        return PrinterPrompt;
    const QString breakAfter = QStringLiteral("ﾌﾟﾘﾝﾀを");
    // The split relies on PrinterPrompt containing this phrase; if the prompt is reworded without
    // it, indexOf gives -1 and the break lands at an unrelated place.
    const qsizetype at = PrinterPrompt.indexOf(breakAfter) + breakAfter.size();
    return PrinterPrompt.left(at) + u'\n' + PrinterPrompt.mid(at);
}
