/*
 * Turns the table's text into the bytes of the data file in one pass over the rows. Each gas row
 * is parsed into a CompoundRecord, its energies are shifted to 1 atm and rounded, and CompoundFile
 * itself formats the line. The lines are gathered first and encoded at the end; a failure at
 * either stage throws, so the caller gets the whole file or nothing.
 */
#include "CompoundDataGenerator.h"

#include "calc/CompoundFile.h"
#include "common/NumberFormat.h"
#include "common/ShiftJis.h"

#include <QList>
#include <QStringList>

#include <cmath>
#include <stdexcept>

namespace {

// R in kcal/(mol·K) (CODATA 2018 R = 8.314462618 J/(mol·K), thermochemical calorie).
constexpr double GasConstant = 8.314462618 / 4184.0;
const double LnAtmInBar = std::log(1.01325);

const QStringList Header = {
    QStringLiteral("; Compound data: standard Gibbs energies of formation in kcal/mol"),
    QStringLiteral("; at 300 400 500 600 700 800 900 and 1000 K (thermochemical calorie = 4.184 J)."),
    QStringLiteral("; Source: NASA Glenn thermodynamic database (McBride Zehe and Gordon"),
    QStringLiteral("; NASA/TP-2002-211556) checked against the NIST-JANAF tables (4th ed. 1998)."),
    QStringLiteral("; Reference state: C(graphite) H2(g) and O2(g); every compound an ideal gas"),
    QStringLiteral("; at the standard pressure of 1 atm: the 1 bar values were converted with"),
    QStringLiteral("; dG(1 atm) = dG(1 bar) + dn R T ln(1.01325) where dn = 1 - (H + O)/2."),
    QStringLiteral("; Solid C(graphite) is left out because every compound is treated as a gas."),
    QStringLiteral("; Record: name then C H O atom counts then the eight Gibbs energies."),
};

double parseField(const QString& text, const QString& name)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        throw std::runtime_error("bad number in row " + name.toStdString());
    return value;
}

double roundTo4Decimals(double value)
{
    // Adding 0.0 turns a negative zero into a plain one: -0.00003 rounds to -0.0 and leaves as
    // 0.0.
    return std::round(value * 1e4) / 1e4 + 0.0;
}

}  // namespace

QByteArray GenerateCompoundData(const QByteArray& csv)
{
    const QStringList rows = SplitLines(QString::fromUtf8(csv));
    if (rows.isEmpty() || !rows.first().startsWith(QStringLiteral("name,carbon,hydrogen,oxygen,dG300")))
        throw std::runtime_error("unexpected table header");

    QStringList lines = Header;
    QString group;
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const QStringList fields = rows[r].split(u',');
        // The header is row 0, so the number in the message counts data rows from 1. Quotes have
        // no meaning here: a comma inside a name would add a field and be refused.
        if (fields.size() != 14)
            throw std::runtime_error("row " + std::to_string(r) + " has not 14 fields");
        CompoundRecord record;
        record.Name = fields[0];
        record.Carbon = parseField(fields[1], record.Name);
        record.Hydrogen = parseField(fields[2], record.Name);
        record.Oxygen = parseField(fields[3], record.Name);
        if (record.Name == QStringLiteral("C(graphite)"))
            continue;

        // Moles of gas gained when one mole forms from solid carbon, H2 and O2; carbon, being
        // solid, does not count. CO gives 1 - 1/2 = 0.5, CH4 gives 1 - 4/2 = -1.
        const double gasChange = 1 - (record.Hydrogen + record.Oxygen) / 2;
        for (int k = 0; k < TabulatedTemperatureCount; ++k) {
            const double kelvin = 300 + 100 * k;
            const double atBar = parseField(fields[4 + k], record.Name);
            record.DeltaG[k] = roundTo4Decimals(atBar + gasChange * GasConstant * kelvin * LnAtmInBar);
        }
        // Compared with the last written row only, so a group whose rows are not adjacent gets its
        // marker again.
        if (fields[13] != group) {
            group = fields[13];
            lines.append(QStringLiteral(";* ") + group);
        }
        lines.append(CompoundFile::RecordLine(record));
    }

    QByteArray bytes;
    for (const QString& line : lines) {
        const auto encoded = ShiftJis::Encode(line);
        if (!encoded)
            throw std::runtime_error("text outside Shift_JIS: " + line.toStdString());
        bytes += *encoded + "\r\n";
    }
    return bytes;
}
