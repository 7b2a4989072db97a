/*
 * Tests how the solver library is found, vetted and called, and how its answers become results.
 * SolverLibrary raises its errors when a routine is called, not when it is constructed, so the
 * calls are what ErrorNumberOf wraps. Damaged or foreign libraries are made by cutting or patching
 * the bytes of the built one. The ResultSet tests put FixedSolver in the library's place, which
 * lets them follow a point through Gibbs energy, Kp and conversion and see what a failure leaves
 * in the grid.
 */
#include "calc/SolverLibrary.h"

#include "AppErrors.h"
#include "TempFiles.h"
#include "calc/ResultSet.h"
#include "calc/SharedObjectCheck.h"
#include "common/ErrorNumber.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <elf.h>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

namespace {

// CO2 + CH4 = 2 CO + 2 H2, fed 1:1, at 1 atm: Kp = 1 gives x = 1/√3.
ReactionSystem dryReforming()
{
    ReactionSystem s;
    s.ReactantCount = s.ProductCount = 2;
    s.ReactantNum = {1, 1, 0, 0};
    s.MolarRatio = {1, 1, 0, 0};
    s.ProductNum = {2, 2, 0, 0};
    s.Pressure = 1;
    return s;
}

TEST(SolverLibraryTest, LoadsTheBuiltLibraryFromTheGivenFolder)
{
    SolverLibrary solver(QStringLiteral(SOLVER_LIBRARY_DIR));
    EXPECT_TRUE(solver.LibraryFileExists());
    // At conversion x the products are 2x each, the reactants 1-x each and the total 2+2x. Kp is
    // then 4x⁴/(1-x²)², and setting it to 1 gives 2x² = 1-x², so x² = 1/3.
    EXPECT_NEAR(solver.CalCv(1, dryReforming(), SolverPrecision), 1 / std::sqrt(3.0), 1e-15);
    // The line through both points is extended beyond them: it rises 2 per 100 K, so 500 K gives 3
    // + 2 = 5.
    EXPECT_DOUBLE_EQ(solver.Interp(300, 1, 400, 3, 500), 5);
    EXPECT_DOUBLE_EQ(solver.Interp(900, -2, 1000, -4, 1100), -6);
}

TEST(SolverLibraryTest, MissingLibraryIsALoadError)
{
    TempFolder empty;
    SolverLibrary solver(empty.Path(""));
    EXPECT_FALSE(solver.LibraryFileExists());
    EXPECT_EQ(ErrorNumberOf([&] { solver.CalCv(1, dryReforming(), SolverPrecision); }), ErrorNumber::LibraryLoad);
    EXPECT_EQ(ErrorNumberOf([&] { solver.Interp(300, 1, 400, 3, 500); }), ErrorNumber::LibraryLoad);
}

TEST(SolverLibraryTest, FileThatIsNoLibraryIsALoadError)
{
    TempFolder folder;
    folder.Write(SolverLibrary::FileName, "MZ this is not a library");
    SolverLibrary solver(folder.Path(""));
    EXPECT_TRUE(solver.LibraryFileExists()) << "the run reports a damaged library, not a missing one";
    EXPECT_EQ(ErrorNumberOf([&] { solver.CalCv(1, dryReforming(), SolverPrecision); }), ErrorNumber::LibraryLoad);
}

TEST(SolverLibraryTest, LibraryWithoutTheRoutinesIsACallingConventionError)
{
    SolverLibrary solver(QStringLiteral(NO_ROUTINES_LIBRARY_DIR));
    // The file is present and can be loaded; only the lookup of the routines fails, which is why
    // the error number differs from that of a damaged file.
    ASSERT_TRUE(solver.LibraryFileExists());
    EXPECT_EQ(ErrorNumberOf([&] { solver.CalCv(1, dryReforming(), SolverPrecision); }),
              ErrorNumber::LibraryCallingConvention);
}

TEST(SolverLibraryTest, NeverLoadsALibraryFromTheWorkingFolder)
{
    // A library planted among the user's files must not run, even when it is a real one.
    TempFolder working;
    ASSERT_TRUE(QFile::copy(QStringLiteral(SOLVER_LIBRARY_DIR "/Kendrova.dll"), working.Path(SolverLibrary::FileName)));
    TempFolder programFolder;
    const QString before = QDir::currentPath();
    // The current folder belongs to the whole process. Results are kept in locals and the folder
    // is restored before they are tested, with no fatal assertion in between that could return
    // early and leave later tests here.
    QDir::setCurrent(working.Path(""));
    SolverLibrary solver(programFolder.Path(""));
    const int number = ErrorNumberOf([&] { solver.CalCv(1, dryReforming(), SolverPrecision); });
    const bool exists = solver.LibraryFileExists();
    QDir::setCurrent(before);
    EXPECT_EQ(number, ErrorNumber::LibraryLoad);
    EXPECT_FALSE(exists);
}

const QString BuiltLibrary = QStringLiteral(SOLVER_LIBRARY_DIR "/Kendrova.dll");

// Where the built library's program headers and loadable segments end, read with this machine's
// own ELF types.
struct LibraryLayout {
    QByteArray bytes;
    qint64 headersEnd = 0;
    // The highest file offset that a loadable segment needs; a shorter file would leave part of a
    // mapping without data behind it.
    qint64 loadEnd = 0;
};

LibraryLayout builtLayout()
{
    LibraryLayout layout;
    layout.bytes = TempFolder::Read(BuiltLibrary);
    Elf64_Ehdr header;
    // Copied out of the buffer, because the bytes carry no promise of alignment for the ELF types.
    std::memcpy(&header, layout.bytes.constData(), sizeof header);
    // Offset just past the table: nine entries of 56 bytes starting at 64 would end at 64 + 504 =
    // 568.
    layout.headersEnd = qint64(header.e_phoff + header.e_phnum * sizeof(Elf64_Phdr));
    for (int i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        std::memcpy(&segment, layout.bytes.constData() + header.e_phoff + i * sizeof segment, sizeof segment);
        // Only the size in the file counts. The size in memory can be larger, as zero-filled data
        // takes no room in the file. The maximum is used so that the result does not depend on
        // segment order.
        if (segment.p_type == PT_LOAD)
            layout.loadEnd = std::max(layout.loadEnd, qint64(segment.p_offset + segment.p_filesz));
    }
    return layout;
}

// A copy cut short used to be mapped by the loader past its end; touching the missing pages
// killed the program with SIGBUS. Every such copy is now refused before the loader sees it.
TEST(SolverLibraryTest, CopiesCutShortAreRefusedBeforeTheLoaderMapsThem)
{
    const LibraryLayout layout = builtLayout();
    // These two conditions make the cuts below true cuts: each length is shorter than the file,
    // and half or all but one byte of the segments is a real position.
    ASSERT_GT(layout.loadEnd, layout.headersEnd);
    ASSERT_LE(layout.loadEnd, layout.bytes.size());
    const struct {
        const char* name;
        qint64 length;
    } cuts[] = {
        {"empty", 0},
        {"insideTheFileHeader", 20},
        {"insideTheProgramHeaders", layout.headersEnd - 1},
        {"halfTheLoadableSegments", layout.loadEnd / 2},
        {"oneByteShortOfTheLastSegment", layout.loadEnd - 1},
    };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.name);
        TempFolder folder;
        folder.Write(SolverLibrary::FileName, layout.bytes.left(cut.length));
        // The check is tried alone first, then through SolverLibrary, which must turn the refusal
        // into a load error while still reporting that the file exists.
        EXPECT_FALSE(IsLoadableSharedObject(folder.Path(SolverLibrary::FileName)));
        SolverLibrary solver(folder.Path(""));
        EXPECT_TRUE(solver.LibraryFileExists());
        EXPECT_EQ(ErrorNumberOf([&] { solver.CalCv(1, dryReforming(), SolverPrecision); }), ErrorNumber::LibraryLoad);
    }

    // Without its section headers at the end the copy still loads: the loader never reads them.
    TempFolder folder;
    // One byte longer than the last refused copy, so the limit is tested from both sides.
    folder.Write(SolverLibrary::FileName, layout.bytes.left(layout.loadEnd));
    EXPECT_TRUE(IsLoadableSharedObject(folder.Path(SolverLibrary::FileName)));
    EXPECT_TRUE(IsLoadableSharedObject(BuiltLibrary));
}

TEST(SolverLibraryTest, SharedObjectsOfAnotherKindAreRefused)
{
    const QByteArray built = TempFolder::Read(BuiltLibrary);
    // Overwrites a few bytes in a copy. The replacement has the same length as what it replaces,
    // so the other offsets stay valid and each case differs from the good library in one field.
    auto patched = [&](qsizetype offset, QByteArray value) {
        return QByteArray(built).replace(offset, value.size(), value);
    };
    // Values are in little-endian order. Their lengths are given explicitly because they contain
    // zero bytes, which would otherwise end the string. The last one sets the table offset to 2 to
    // the power 62, far past the end of the file.
    const struct {
        const char* name;
        QByteArray bytes;
    } kinds[] = {
        {"thirtyTwoBitClass", patched(EI_CLASS, QByteArray(1, ELFCLASS32))},
        {"bigEndian", patched(EI_DATA, QByteArray(1, ELFDATA2MSB))},
        {"executableNotSharedObject", patched(offsetof(Elf64_Ehdr, e_type), QByteArray("\x02\x00", 2))},
        {"anotherMachine", patched(offsetof(Elf64_Ehdr, e_machine), QByteArray("\xb7\x00", 2))},  // AArch64
        {"programHeadersBeyondTheEnd",
         patched(offsetof(Elf64_Ehdr, e_phoff), QByteArray("\x00\x00\x00\x00\x00\x00\x00\x40", 8))},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        TempFolder folder;
        EXPECT_FALSE(IsLoadableSharedObject(folder.Write(SolverLibrary::FileName, kind.bytes)));
    }
}

// Answers with a fixed conversion, or fails like a library that cannot be loaded.
class FixedSolver : public Solver {
public:
    double conversion = 0.25;
    bool fail = false;
    // Kp cannot be negative, so -1 shows that no call has got through.
    double lastKp = -1;

    double CalCv(double kp, const ReactionSystem&, double) override
    {
        if (fail)
            throw AppError(ErrorNumber::LibraryLoad);
        lastKp = kp;
        return conversion;
    }
    double Interp(float, double, float, double, float) override { return 0; }
    bool LibraryFileExists() const override { return true; }
};

TEST(ResultSetTest, KpFollowsTheGibbsEnergy)
{
    EXPECT_EQ(KpFromGibbsEnergy(0, 300), 1);
    EXPECT_GT(KpFromGibbsEnergy(-1, 300), 1);
    EXPECT_LT(KpFromGibbsEnergy(1, 300), 1);
    // ln Kp = −ΔG/(RT): 1.987216 kcal at 1000 K is ln Kp = −1 exactly by the factor's definition.
    EXPECT_NEAR(KpFromGibbsEnergy(1.987216, 1000), std::exp(-1.0), 1e-15);
    // 1e6 kcal at 300 K makes ln Kp about -1.7 million, far below what a double can hold, so the
    // result is 0. The opposite sign has no such harmless limit and is raised as an overflow.
    EXPECT_EQ(KpFromGibbsEnergy(1e6, 300), 0) << "an underflow is simply no conversion";
    EXPECT_EQ(ErrorNumberOf([] { KpFromGibbsEnergy(-1e6, 300); }), ErrorNumber::Overflow);
}

TEST(ResultSetTest, PointStoresGibbsEnergyKpAndConversionInThisOrder)
{
    ResultGrid grid;
    grid.Conv[4] = 0.5;
    FixedSolver solver;
    const ReactionSystem system = dryReforming();

    // ΔG = 0 gives Kp = 1, which is handed to the solver; its 0.25 replaces the 0.5 placed in the
    // slot beforehand.
    CalculatePoint(grid, 4, 0, 400, system, solver);
    EXPECT_EQ(grid.DeltaG[4], 0);
    EXPECT_EQ(grid.Kp[4], 1);
    EXPECT_EQ(solver.lastKp, 1);
    EXPECT_EQ(grid.Conv[4], 0.25);

    solver.fail = true;
    grid.Conv[0] = 0.75;
    EXPECT_THROW(CalculatePoint(grid, 0, -3, 300, system, solver), AppError);
    // Energy and Kp are stored before the solver is called, so they are new even though the
    // conversion beside them is old.
    EXPECT_EQ(grid.DeltaG[0], -3);
    EXPECT_EQ(grid.Kp[0], KpFromGibbsEnergy(-3, 300));
    EXPECT_EQ(grid.Conv[0], 0.75) << "a failed conversion keeps the earlier value";

    grid.Kp[1] = 7;
    EXPECT_THROW(CalculatePoint(grid, 1, -1e6, 300, system, solver), AppError);
    // -1e6 is finite and therefore stored; the error arises only when Kp is computed from it.
    EXPECT_EQ(grid.DeltaG[1], -1e6);
    EXPECT_EQ(grid.Kp[1], 7) << "an infinite Kp is never stored";
}

TEST(ResultSetTest, NonFiniteValuesAreOverflowsNeverResults)
{
    // Huge Gibbs energies in a data file extrapolate to infinity; the point then gave Kp = 0
    // and a conversion of 0, shown as a result, and later crashed the report.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ReactionSystem system = dryReforming();
    for (double g : {inf, -inf, nan}) {
        // A new grid for each value starts from zeros, so a 0 afterwards proves that nothing was
        // written.
        ResultGrid grid;
        FixedSolver solver;
        EXPECT_EQ(ErrorNumberOf([&] { CalculatePoint(grid, 2, g, 500, system, solver); }), ErrorNumber::Overflow) << g;
        // Here the energy itself is not finite, and it is refused before being stored, unlike the
        // finite -1e6 above.
        EXPECT_EQ(grid.DeltaG[2], 0);
    }
    for (double conversion : {inf, nan}) {
        ResultGrid grid;
        FixedSolver solver;
        // Kp is a normal 1 in this loop, so the overflow can come only from the solver's answer,
        // which has to be tested before it reaches the grid.
        solver.conversion = conversion;
        EXPECT_EQ(ErrorNumberOf([&] { CalculatePoint(grid, 2, 0, 500, system, solver); }), ErrorNumber::Overflow);
        EXPECT_EQ(grid.Conv[2], 0);
    }
}

}  // namespace
