#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The rules of the printer dialog, over the system's printer names in the system's order.

inline const QString PrinterPrompt = QStringLiteral("Solvarinで使用するﾌﾟﾘﾝﾀを選択してください。");

// The prompt as the dialog's label shows it: one line where room (in the units of width, which
// measures a text in the label's font) holds it, else two lines broken after "ﾌﾟﾘﾝﾀを". A break
// that falls where the label's width happens to end splits a word ("くださ / い").
QString PrinterPromptLines(const std::function<double(const QString&)>& width, double room);

inline const QString PrinterRefusalMessage = QStringLiteral("このﾌﾟﾘﾝﾀは選択できません。他のﾌﾟﾘﾝﾀを選んで下さい。");

// The printer printing starts with: the system's default, or the first printer when there is
// no default; empty when the system has no printer.
QString InitialPrinter(const QStringList& names, const QString& defaultName);

// OK: the index of the printer whose name equals text exactly, case and all; with several
// equal names the last one wins. nullopt when none matches.
std::optional<qsizetype> MatchPrinter(const QStringList& names, const QString& text);

// The printer a print goes to, against the printers the system lists now: the current one while
// it is still listed; else the start's choice made again, so a queue removed since it was chosen
// is never named nor tried, and a printer installed since a start without one is used. Empty when
// no printer is left.
QString PrinterStillThere(const QStringList& names, const QString& current, const QString& defaultName);
