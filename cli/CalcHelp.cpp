/*
 * Builds the help text from two fixed passages with the generated option list between them, so the
 * options are described by OptionsHelp and everything else is kept by hand here.
 */
#include "cli/CalcOptions.h"
#include "cli/OptionTable.h"

// RunCalcCommand converts the result to UTF-8 for output. The text holds characters beyond ASCII,
// such as the Δ of ΔG and the dash in 300–1000 K, so this source has to be read as UTF-8 too.
QString CalcUsage()
{
    // The fixed passages repeat facts held elsewhere, and nothing checks them against each other:
    // the table's columns follow Columns and the answers' columns AnswersHeader in CalcOutput.cpp,
    // and the exit codes follow ExitCode, where 1 is left to crashes and the shell. A change there
    // needs the same change here. As an example of the answers' rows, a crossing at a single
    // temperature gives one row, while a quantity that holds from 500 to 520 K gives two, one for
    // each end.
    return QStringLiteral(
               "Usage: solvarin-calc REACTION|REACTION-FILE|- [options]\n"
               "       solvarin-calc --batch FILE|- [options]\n"
               "Computes the chemical equilibrium of one gas-phase reaction as Solvarin does.\n"
               "\n"
               "  REACTION        \"CO2 + CH4 = 2 CO + 2 H2\": terms separated by \" + \", sides by \" = \",\n"
               "                  a leading number and a blank is the coefficient (\"2 1-butene\"),\n"
               "                  a name holding \" + \" goes in double quotes; at most four terms a side\n"
               "  REACTION-FILE   a reaction file saved by Solvarin (Shift_JIS)\n"
               "  -               a reaction file on standard input (at most 64 MiB)\n"
               "\n") +
           OptionsHelp() +
           QStringLiteral(
               "\n"
               "tsv and csv give one table, a row per point: pressure_atm, T_K, T_C, dG_kcal, dG_kJ\n"
               "(per mole of the limiting compound), Kp (pressures in atm), conversion (0 to 1) and\n"
               "source (data, interpolated between the two data values used, or extrapolated).\n"
               "--answers FILE writes where dG = 0 and where the conversion crosses 0.5 and 0.9, at each\n"
               "pressure and to 0.01 K, searched within the grid shown: pressure_atm, quantity, T_K, T_C,\n"
               "a row per crossing (a stretch over which the quantity holds: its two ends), none for\n"
               "none in range. json holds \"meta\" (version, data file, reaction, ratios, limiting\n"
               "compound, mode, grid, units), \"points\", \"answers\" and \"notes\" (answers not in range).\n"
               "\n"
               "With --temps, ΔG at 300, 400 … 1000 K is the data file's, elsewhere the straight line\n"
               "through the two tabulated temperatures around the point (the first or last two outside\n"
               "300–1000 K). The default grids take 398 … 898 K and the points above 1000 K from a\n"
               "neighbouring pair, as the window does, so --temps 0:800:25 may differ from the default\n"
               "grid there. The answers are searched over the --temps range.\n"
               "\n"
               "Numbers on the command line (pressures, sweeps, ratios, coefficients) are decimal\n"
               "numbers such as 2, 0.5 or 1e-3: no blanks, commas, units, hex, inf or nan.\n"
               "With --format json an error is one JSON object on standard error: code, exit_code,\n"
               "message, and option, path or value where they apply.\n"
               "\n"
               "Exit codes:\n"
               "  0  done\n"
               "  2  the input: the options, the numbers, the reaction or its file, a ratio of 0, a\n"
               "     reaction whose values leave the range of a double, --out naming a file the run reads\n"
               "  3  the compound data file: missing, unreadable, not a regular file, empty, damaged,\n"
               "     more than 1000 records\n"
               "  4  the solver library cannot be loaded or called\n"
               "  5  any other error (a fault of the program)\n"
               "  6  an output (--out, standard output) cannot be written\n");
}
