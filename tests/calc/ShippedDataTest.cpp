/*
 * Checks the data file that goes with the program, not a made-up one: its record count, chosen
 * values, line format and the Gibbs energy of dry reforming. The tests read the file independently
 * of each other, through CompoundFile or as raw decoded lines, and change nothing in it. Editing
 * the data means that the counts and values here have to be brought along.
 */
#include "DryReforming.h"
#include "calc/CompoundFile.h"
#include "calc/ReactionSystem.h"
#include "common/FileAccess.h"
#include "common/ShiftJis.h"

#include <QRegularExpression>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// The folder macro is joined to the path at compile time, so the build has to define it as a
// string literal.
const QString ShippedFile = QStringLiteral(SOLVARIN_SOURCE_DIR "/data/Kendrova.dat");

TEST(ShippedDataTest, HoldsTheGasesOfTheSourceTable)
{
    const CompoundFile compounds(ShippedFile);
    // The scan and the line count must agree; a line that only one of them accepts would set them
    // apart.
    EXPECT_EQ(compounds.ScanCompoundFile(), 81);
    EXPECT_EQ(compounds.CountCompoundLines(), 81);
    EXPECT_FALSE(compounds.FindCompound(QStringLiteral("C(graphite)"))) << "the solid is left out";

    // Elements in their reference state form from themselves: 0 at every temperature.
    for (const char* element : {"H2", "O2"})
        EXPECT_EQ(compounds.FindCompound(QString::fromLatin1(element))->Record().DeltaG, (std::array<double, 8>{}));

    // CO2 has as many gas moles as its elements: its value is the 1 bar one unchanged.
    EXPECT_EQ(compounds.FindCompound(QStringLiteral("CO2"))->DeltaG(300), -94.2594);
    // CO gains half a mole of gas: + R·T·ln(1.01325)/2, 0.0039 kcal at 300 K (1 bar: -32.8252).
    EXPECT_NEAR(compounds.FindCompound(QStringLiteral("CO"))->DeltaG(300), -32.8252 + 0.0039, 1e-4);
    const CompoundRecord methane = compounds.FindCompound(QStringLiteral("CH4"))->Record();
    EXPECT_EQ(methane.Carbon, 1);
    EXPECT_EQ(methane.Hydrogen, 4);
    EXPECT_EQ(methane.Oxygen, 0);
}

TEST(ShippedDataTest, CommentLinesKeepEveryRecordInPlace)
{
    const QStringList lines = SplitLines(ShiftJis::Decode(ReadFileBytes(ShippedFile, CompoundFile::MaxFileBytes)));
    int markers = 0;
    bool recordSeen = false;
    for (const QString& line : lines) {
        // Marker lines also begin with a semicolon, so this test has to come before the one for
        // plain comments. Unlike those, markers may stand between records.
        if (line.startsWith(u";*")) {
            ++markers;
        } else if (line.startsWith(u';')) {
            EXPECT_FALSE(recordSeen) << "comments stand above the first record";
            EXPECT_FALSE(line.contains(u',')) << line.toStdString();
            for (QChar c : line)
                EXPECT_LT(c.unicode(), 0x80) << line.toStdString();
        } else {
            recordSeen = true;
            // Eleven numbers follow the quoted name: three atom counts and eight energies. The
            // character after each comma must be a blank or a minus sign, as in ", 1" or ",-33".
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\"[^\"]+\"(,[ -][0-9.E+-]+){11}$")).match(line).hasMatch())
                << line.toStdString();
        }
    }
    EXPECT_EQ(markers, 12);
}

TEST(ShippedDataTest, DryReformingTurnsFavourableBetween900And1000K)
{
    // CO2 + CH4 = 2 CO + 2 H2 has ΔG° = 0 near 913 K.
    const CompoundFile compounds(ShippedFile);
    PlainPanel panel = DryReformingPanel();
    ReactionSystem system;
    // Gathering fills system, which the two calls after it depend on, so the order cannot change.
    ASSERT_FALSE(GatherReactionSystem(panel, system));
    ASSERT_FALSE(CheckElementBalance(system, compounds));
    ASSERT_FALSE(PrepareReactionSystem(panel, system));
    EXPECT_GT(ReactionGibbsEnergy(system, compounds, 900), 0);
    EXPECT_LT(ReactionGibbsEnergy(system, compounds, 1000), 0);
    // From the values tested above, 2·(-32.8213) + 94.2594 is about 28.6; the remaining 12 come
    // from subtracting the negative energy of CH4.
    EXPECT_NEAR(ReactionGibbsEnergy(system, compounds, 300), 40.6, 0.5);
}

}  // namespace
