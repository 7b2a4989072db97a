#pragma once

#include "cli/TableContent.h"
#include "common/ByteSink.h"

#include <QByteArray>
#include <QByteArrayList>

// tsv or csv: the header line of the points' table (pressure_atm, T_K, T_C, dG_kcal, dG_kJ, Kp,
// conversion, source, and with the composition y_NAME and p_NAME_atm per species), and of the
// inverse answers' table (pressure_atm, quantity, T_K, T_C); with the case column for a batch.
QByteArray TableHeader(const TableContent& content, OutputFormat format);
QByteArray AnswersHeader(const TableContent& content, OutputFormat format);

// tsv or csv: one line of fields, each written as the headers write a compound's name (csv:
// quoted where it holds a separator, a quote or a line break; tsv: a tab, a line break and the
// backslash as \t \n \r \\), with the format's line end.
QByteArray DelimitedLine(const QByteArrayList& fields, OutputFormat format);

// tsv or csv: the run's rows, a row per point at each pressure, written as the pressures are
// calculated; with answers, the inverse answers' rows too, a row per crossing (a stretch over
// which the quantity holds gives its two ends).
void WriteTableRows(const TableContent& content, const RunPoints& points, OutputFormat format, OutputBuffer& table,
                    OutputBuffer* answers);
