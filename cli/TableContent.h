#pragma once

#include "calc/ReactionSystem.h"
#include "cli/TablePoints.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class WholeMixture;

enum class OutputFormat { Report, Tsv, Csv, Json, JsonLines };

// json and jsonl: the same objects, in one document or a line each.
constexpr bool IsJson(OutputFormat format)
{
    return format == OutputFormat::Json || format == OutputFormat::JsonLines;
}

// The version of the tables' and the JSON's layout, in meta and the manual page: raised with
// every rename of a column or key.
inline constexpr int TableFormatVersion = 3;

// The Celsius column's name: after its zero, T_C273 for the window's 273 K, T_C for 273.15 K.
inline const char* CelsiusColumn(double zero)
{
    return zero == 273 ? "T_C273" : "T_C";
}

// What a JSON output says of its run.
struct TableMeta {
    QString DataFile;  // as opened, absolute
    QString Input;     // the reaction or the reaction file's name, as given
    bool InputIsFile = false;
    QStringList Ratios;  // the reactants' ratios, as read
    QString Limit;       // the limiting compound's name
    std::optional<TemperatureGrid> Temps;
    QByteArray DataSha256 = {};  // of the data file's bytes the run read, lowercase hex
};

// What the tables of one run say of it besides its points.
struct TableContent {
    TableMeta Meta;
    QString Grid;              // "celsius" or "kelvin"
    QString Mode;              // "25K", "100K" or "temps"
    ReactionSystem Prepared;   // at the first pressure
    bool Composition = false;  // each point's mole fractions and partial pressures too
    // The whole mixture, each point's too; nullptr: none.
    const WholeMixture* Mixture = nullptr;
    double CelsiusZero = 273;  // 0 °C in K, which names the Celsius column
    // The line of a batch file the run is one case of: its tables lead with a case column.
    std::optional<int> Case;
};
