/*
 * Runs the generator on a small table held in memory and on the committed one. The small table's
 * output is searched as bytes, then written to a temporary folder and read back through
 * CompoundFile, so that writer and reader are tested together. The expected energies are worked
 * out here from the table's numbers, apart from the generator's own constants.
 */
#include "CompoundDataGenerator.h"

#include "TempFiles.h"
#include "calc/CompoundFile.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// Two neighbouring rows share a group, and graphite stands alone in its own. H2 has a mole change
// of 0, CO and H one of 0.5, so both an unchanged and a shifted energy occur.
const QByteArray Table =
    "name,carbon,hydrogen,oxygen,dG300,dG400,dG500,dG600,dG700,dG800,dG900,dG1000,source,group\r\n"
    "H2,0,2,0,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,src,Inorganic gases\r\n"
    "CO,1,0,1,-32.8252,-34.9787,-37.1481,-39.3165,-41.4756,-43.6216,-45.7534,-47.8708,src,Inorganic gases\r\n"
    "H,0,1,0,25.9,24.5,23.1,21.6,20.1,18.6,17.1,15.5,src,Atoms and radicals\r\n"
    "C(graphite),1,0,0,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,src,Solid carbon\r\n";

TEST(CompoundDataGeneratorTest, WritesAReadableFileWithOneMarkerPerGroup)
{
    const QByteArray data = GenerateCompoundData(Table);
    EXPECT_EQ(GenerateCompoundData(Table), data) << "same table, same bytes";
    EXPECT_EQ(data.count(";* Inorganic gases\r\n"), 1);
    EXPECT_EQ(data.count(";* Atoms and radicals\r\n"), 1);
    EXPECT_FALSE(data.contains("graphite\"")) << "the solid is no record";
    // The graphite row is dropped before its group is compared, so its marker is missing too.
    EXPECT_FALSE(data.contains("Solid carbon"));

    TempFolder folder;
    const CompoundFile compounds(folder.Write("Kendrova.dat", data));
    EXPECT_EQ(compounds.ScanCompoundFile(), 3);
    // Exact equality holds because the correction for H2 is multiplied by 1 - 2/2 = 0 at every
    // temperature.
    EXPECT_EQ(compounds.FindCompound("H2")->DeltaG(1000), 0);
}

TEST(CompoundDataGeneratorTest, MovesGasesToTheOneAtmosphereStandardState)
{
    TempFolder folder;
    const CompoundFile compounds(folder.Write("Kendrova.dat", GenerateCompoundData(Table)));
    const double rLn = 8.314462618 / 4184 * std::log(1.01325);  // kcal/(mol·K)
    // CO: C + 1/2 O2 -> CO gains half a mole of gas; H: 1/2 H2 -> H gains half a mole.
    for (int t : {300, 700, 1000}) {
        // The index turns 300 K into 0, 700 K into 4 and 1000 K into 7. The tolerance is half a
        // unit of the fourth decimal, the most that rounding can add.
        EXPECT_NEAR(compounds.FindCompound("CO")->DeltaG(t),
                    (std::array<double, 8>{-32.8252, -34.9787, -37.1481, -39.3165, -41.4756, -43.6216, -45.7534,
                                           -47.8708})[t / 100 - 3] +
                        0.5 * rLn * t,
                    0.5e-4);
    }
    EXPECT_NEAR(compounds.FindCompound("H")->DeltaG(300), 25.9 + 0.5 * rLn * 300, 0.5e-4);
    // 0.5 * rLn * 300 is about 0.00392, so -32.8252 becomes -32.82128 and rounds to -32.8213.
    EXPECT_EQ(compounds.FindCompound("CO")->DeltaG(300), -32.8213) << "rounded to four decimals";
}

// The shipped data file is what the generator makes of the committed table, to the byte: an edit
// of either alone fails here. The first line that differs is named, not the 8 KB of both.
TEST(CompoundDataGeneratorTest, RebuildsTheShippedFileFromTheCommittedTable)
{
    QFile table(QStringLiteral(SOLVARIN_SOURCE_DIR "/data/thermo/compounds.csv"));
    QFile shipped(QStringLiteral(SOLVARIN_SOURCE_DIR "/data/Kendrova.dat"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly)) << table.fileName().toStdString();
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << shipped.fileName().toStdString();
    const QByteArray rebuilt = GenerateCompoundData(table.readAll());
    const QByteArray committed = shipped.readAll();

    // Splitting at the line feed leaves the carriage return on each line, so a changed line ending
    // counts as a difference.
    const QList<QByteArray> rebuiltLines = rebuilt.split('\n');
    const QList<QByteArray> committedLines = committed.split('\n');
    // The loop stops at the shorter file; lines missing from the end of either are caught by the
    // count below.
    for (qsizetype i = 0; i < std::min(rebuiltLines.size(), committedLines.size()); ++i) {
        if (rebuiltLines[i] != committedLines[i]) {
            ADD_FAILURE() << "line " << i + 1 << " rebuilt as\n  " << rebuiltLines[i].toStdString()
                          << "\nbut committed as\n  " << committedLines[i].toStdString();
            break;
        }
    }
    EXPECT_EQ(rebuiltLines.size(), committedLines.size());
    EXPECT_TRUE(rebuilt == committed) << "byte for byte";
}

TEST(CompoundDataGeneratorTest, RefusesAMalformedTable)
{
    EXPECT_THROW(GenerateCompoundData("no header\r\n"), std::runtime_error);
    EXPECT_THROW(GenerateCompoundData(Table + "X,1,2\r\n"), std::runtime_error);
    // This row has its 14 fields, so it passes the count check and fails on the hydrogen count
    // "a".
    EXPECT_THROW(GenerateCompoundData(Table + "X,1,a,0,0,0,0,0,0,0,0,0,s,g\r\n"), std::runtime_error);
}

}  // namespace
