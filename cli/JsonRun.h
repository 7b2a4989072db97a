#pragma once

#include "calc/ReactionSystem.h"
#include "cli/TableContent.h"
#include "common/ByteSink.h"

#include <QByteArray>
#include <QString>

// The text as a JSON string, quotes included.
QByteArray JsonString(const QString& text);

// json (UTF-8): the run's object, its meta, points, answers and notes (an answer not in range);
// a case of a batch leads with its line.
void WriteJsonRun(const TableContent& content, const RunPoints& points, OutputBuffer& out);

// The reaction as the run took it: per mole of the limiting compound, in the order typed.
QString NormalisedReaction(const ReactionSystem& prepared);
