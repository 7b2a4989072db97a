/*
 * Writes the compounds of the data file as a delimited table or as JSON. Each record becomes a
 * list of byte strings in the order of columns(), and both output forms are made from these same
 * lists. All records are read before the first byte goes into the buffer, so a damaged record ends
 * the run with no partial list.
 */
#include "cli/CompoundListing.h"

#include "calc/CompoundFile.h"
#include "cli/DelimitedTable.h"
#include "cli/JsonRun.h"
#include "cli/PointRows.h"
#include "cli/RunFailures.h"
#include "cli/RunInputs.h"

#include <QByteArrayList>
#include <QFileInfo>
#include <QList>

#include <utility>

namespace {

// The columns of the list, which are also the members of its json objects.
QByteArrayList columns()
{
    QByteArrayList names{"name", "C", "H", "O", "block"};
    // The names count up from 300 K in steps of 100: k = 0 gives dGf_300K_kcal_per_mol and k = 3
    // gives dGf_600K_kcal_per_mol.
    for (int k = 0; k < TabulatedTemperatureCount; ++k)
        names << "dGf_" + QByteArray::number(300 + 100 * k) + "K_kcal_per_mol";
    return names;
}

// Positions within columns() of the two text fields, which writeJson puts in quotes. They have to
// change along with the column order.
constexpr qsizetype NameColumn = 0;
constexpr qsizetype BlockColumn = 4;

// A compound's fields in the order of the columns: its name and block as text, the numbers
// written as every table writes them.
QByteArrayList fieldsOf(const CompoundFile::ListedCompound& listed)
{
    const CompoundRecord record = listed.Compound.Record();
    QByteArrayList fields{record.Name.toUtf8()};
    for (const double atoms : {record.Carbon, record.Hydrogen, record.Oxygen})
        fields << NumberBytes(atoms);
    fields << QByteArray(1, CompoundBlocks::Label(listed.Block).toLatin1());
    for (const double gibbs : record.DeltaG)
        fields << NumberBytes(gibbs);
    return fields;
}

QList<QByteArrayList> readAll(const CompoundFile& compounds)
{
    QList<QByteArrayList> all;
    try {
        for (const CompoundFile::ListedCompound& listed : compounds.ListCompounds())
            all << fieldsOf(listed);
    } catch (const std::exception& e) {
        // A failure in listing or in converting a record is rethrown with the data file at hand to
        // describe it.
        throw DamagedRecordFailure(e, compounds);
    }
    return all;
}

void writeJson(const QList<QByteArrayList>& all, const CompoundFile& compounds, OutputFormat format,
               OutputBuffer& buffer)
{
    const JsonItems items(format);
    const QByteArray meta = '{' + JsonMetaHead(QFileInfo(compounds.Path()).absoluteFilePath(), compounds.Sha256()) +
                            ", \"units\": {\"C, H, O\": \"atoms per molecule\", \"dGf\": \"kcal/mol, the standard "
                            "Gibbs energy of formation at the temperature its name gives\"}}";
    QByteArray& out = buffer.Bytes();
    // With one object per line, the meta is a complete line. Otherwise this opens an object and an
    // array, which the end of the function closes.
    out += items.Lines() ? items.Line("meta", meta) : "{\n  \"meta\": " + meta + ",\n  \"compounds\": [";
    const QByteArrayList names = columns();
    bool first = true;
    for (const QByteArrayList& fields : all) {
        // The exchange yields true for the first record and false afterwards, so Before can tell
        // whether another item precedes this one.
        out += items.Before(std::exchange(first, false));
        out += items.Open("compound");
        for (qsizetype i = 0; i < fields.size(); ++i) {
            // Numbers go out as the bytes already formatted, without quotes, while text is escaped
            // by JsonString.
            const bool text = i == NameColumn || i == BlockColumn;
            out +=
                (i ? ", \"" : "\"") + names[i] + "\": " + (text ? JsonString(QString::fromUtf8(fields[i])) : fields[i]);
        }
        out += '}';
        out += items.After();
        buffer.Settle();
    }
    if (!items.Lines())
        out += "\n  ]\n}\n";
}

}  // namespace

void WriteCompoundList(const CalcOptions& options, const CalcEnvironment& environment, QString& errors, ByteSink& out)
{
    const CompoundFile compounds(ChosenDataFile(options, environment), CompoundFile::Reading::Once);
    if (options.Verbose)
        errors += DataFileNotice(compounds.Path());
    // The file is checked before its records are listed.
    CheckDataFile(compounds);
    const QList<QByteArrayList> all = readAll(compounds);
    OutputBuffer buffer(out);
    if (IsJson(options.Format)) {
        writeJson(all, compounds, options.Format, buffer);
    } else {
        buffer.Bytes() += DelimitedLine(columns(), options.Format);
        for (const QByteArrayList& fields : all) {
            buffer.Bytes() += DelimitedLine(fields, options.Format);
            buffer.Settle();
        }
    }
    // Hands over what Settle left behind, which for a list under 64 KiB is all of it.
    buffer.Flush();
}
