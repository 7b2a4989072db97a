#include "AppErrors.h"
#include "ErrorNumber.h"
#include "ResultSet.h"
#include "SolverLibrary.h"
#include "TempFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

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
    EXPECT_NEAR(solver.CalCv(1, dryReforming(), SolverPrecision), 1 / std::sqrt(3.0), 1e-15);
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
    QDir::setCurrent(working.Path(""));
    SolverLibrary solver(programFolder.Path(""));
    const int number = ErrorNumberOf([&] { solver.CalCv(1, dryReforming(), SolverPrecision); });
    const bool exists = solver.LibraryFileExists();
    QDir::setCurrent(before);
    EXPECT_EQ(number, ErrorNumber::LibraryLoad);
    EXPECT_FALSE(exists);
}

// Answers with a fixed conversion, or fails like a library that cannot be loaded.
class FixedSolver : public Solver {
public:
    double conversion = 0.25;
    bool fail = false;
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
    EXPECT_EQ(KpFromGibbsEnergy(1e6, 300), 0) << "an underflow is simply no conversion";
    EXPECT_EQ(ErrorNumberOf([] { KpFromGibbsEnergy(-1e6, 300); }), ErrorNumber::Overflow);
}

TEST(ResultSetTest, PointStoresGibbsEnergyKpAndConversionInThisOrder)
{
    ResultGrid grid;
    grid.Conv[4] = 0.5;
    FixedSolver solver;
    const ReactionSystem system = dryReforming();

    CalculatePoint(grid, 4, 0, 400, system, solver);
    EXPECT_EQ(grid.DeltaG[4], 0);
    EXPECT_EQ(grid.Kp[4], 1);
    EXPECT_EQ(solver.lastKp, 1);
    EXPECT_EQ(grid.Conv[4], 0.25);

    solver.fail = true;
    grid.Conv[0] = 0.75;
    EXPECT_THROW(CalculatePoint(grid, 0, -3, 300, system, solver), AppError);
    EXPECT_EQ(grid.DeltaG[0], -3);
    EXPECT_EQ(grid.Kp[0], KpFromGibbsEnergy(-3, 300));
    EXPECT_EQ(grid.Conv[0], 0.75) << "a failed conversion keeps the earlier value";

    grid.Kp[1] = 7;
    EXPECT_THROW(CalculatePoint(grid, 1, -1e6, 300, system, solver), AppError);
    EXPECT_EQ(grid.DeltaG[1], -1e6);
    EXPECT_EQ(grid.Kp[1], 7) << "an infinite Kp is never stored";
}

}  // namespace
