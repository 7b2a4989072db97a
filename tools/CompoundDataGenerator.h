#pragma once

#include <QByteArray>

// Builds the shipped compound data file from the thermochemistry table (columns
// name,carbon,hydrogen,oxygen,dG300..dG1000,source,group; kcal/mol at 1 bar). Gases are moved
// to the 1 atm standard state the program's Kp uses; the solid graphite is left out, since the
// program treats every compound as an ideal gas. Same table in, same bytes out.
// Throws std::runtime_error on a malformed table.
QByteArray GenerateCompoundData(const QByteArray& csv);
