#pragma once

#include "PanelView.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// The reaction file: a header line, then one item per line in double quotes: for each of the four
// rows the reactant coefficient, reactant name, partial-pressure ratio, product coefficient and
// product name, then the limiting row (0..3) and the total pressure. Shift_JIS, CR LF.
namespace ReactionFile {

inline constexpr int FieldsPerRow = 5;
inline constexpr std::array<PanelControl::Kind, FieldsPerRow> RowFields{
    PanelControl::Kind::ReactNum, PanelControl::Kind::React, PanelControl::Kind::Molar,
    PanelControl::Kind::ProductNum, PanelControl::Kind::Product};

// The items after the header: five per row, the limit row, the pressure.
inline constexpr int FieldItems = PanelView::Rows * FieldsPerRow;
inline constexpr int LimitItem = FieldItems;
inline constexpr int PressureItem = FieldItems + 1;
inline constexpr int ValueItems = FieldItems + 2;
using Values = std::array<QString, ValueItems>;

// The values of a file's bytes; nullopt when its first item fails the header test. A file
// without any item throws AppError(InputPastEnd). Items missing at the end stay empty; an
// unquoted item that is a number comes back in the general format (1.50 as 1.5).
std::optional<Values> Parse(const QByteArray& bytes);

// The limiting row of the limit item: the whole part of its leading number, row 0 when that is
// no row (also for a number beyond the range of a double).
int LimitRow(const QString& item);

// Fills the panel as opening the file does: the twenty fields row by row, the limiting row,
// then the pressure. The panel's change handling runs as for typing.
void FillPanel(PanelView& panel, const Values& values);

}  // namespace ReactionFile
