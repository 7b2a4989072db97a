#pragma once

#include "calc/PanelView.h"
#include "common/FileAccess.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

// The reaction file: a header line, then one item per line in double quotes: for each of the four
// rows the reactant coefficient, reactant name, partial-pressure ratio, product coefficient and
// product name, then the limiting row (0..3) and the total pressure. Shift_JIS, CR LF.
namespace ReactionFile {

// The longest reaction file read; a longer one is no reaction file of ours.
inline constexpr qint64 MaxFileBytes = 64 * MiB;

// What the user is told when a file chosen as a reaction file fails the header test, and when
// it cannot be read at all: the same words in the window and on the command line.
inline const QString NotAReactionFileMessage =
    QStringLiteral("このﾌｧｲﾙはSolvarinの標準ﾌｧｲﾙ形式と異なります。別のﾌｧｲﾙを指定して下さい。");
inline const QString NoSuchFileMessage = QStringLiteral("そのﾌｧｲﾙは存在しません。ﾌｧｲﾙ名を確認して下さい。");

inline constexpr int FieldsPerRow = 5;
inline constexpr std::array<PanelControl::Kind, FieldsPerRow> RowFields{
    PanelControl::Kind::ReactNum, PanelControl::Kind::React, PanelControl::Kind::Molar, PanelControl::Kind::ProductNum,
    PanelControl::Kind::Product};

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

// The first character of text that a reaction file cannot give back: one the code page lacks,
// which an encoder would replace unseen, or a double quote or line end, which would end the item
// early on reading and cut the field short.
std::optional<char32_t> UnstorableCharacter(const QString& text);

// The file's bytes for values, its header dated at time; nullopt when a value holds a character
// the file cannot give back.
std::optional<QByteArray> Format(const Values& values, const QDateTime& time);

// The limiting row of the limit item: the whole part of its leading number, row 0 when that is
// no row (also for a number beyond the range of a double).
int LimitRow(const QString& item);

// Fills the panel as opening the file does: the twenty fields row by row, the limiting row,
// then the pressure. The panel's change handling runs as for typing.
void FillPanel(PanelView& panel, const Values& values);

}  // namespace ReactionFile
