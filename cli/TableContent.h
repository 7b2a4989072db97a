#pragma once

#include "calc/ReactionSystem.h"
#include "cli/TablePoints.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

enum class OutputFormat { Report, Tsv, Csv, Json, JsonLines };

// json and jsonl: the same objects, in one document or a line each.
constexpr bool IsJson(OutputFormat format)
{
    return format == OutputFormat::Json || format == OutputFormat::JsonLines;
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
    // The line of a batch file the run is one case of: its tables lead with a case column.
    std::optional<int> Case;
};
