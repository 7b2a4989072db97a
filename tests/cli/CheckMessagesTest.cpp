// The command line's messages for a reaction its checks refuse: each names what is wrong (the
// compound as typed with its side and row, the element with the atoms on each side, the value
// with the option or file that gave it), in the user's language, with a JSON code of its cause
// and the subject as members of their own.
#include "CalcCommandFixture.h"
#include "CaseName.h"
#include "cli/CalcMessages.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// Every check that refuses a reaction, with the message in both languages, the JSON code and
// subject, and nothing written to --out. In the texts "%DATA" stands for the data file's path,
// "%FILE" for the reaction file's.
struct CheckMessageCase {
    std::string name;
    QStringList args;
    // The text goes without the leading "solvarin-calc: " and the final line break, which the test
    // adds. The same text serves as the JSON message, where neither belongs.
    const char* english;
    const char* japanese;
    const char* code;
    // These are the members as JSON text but without the outer braces, which the test puts around
    // them. Rows count from 1 and are those the user typed, and null stands for a count that could
    // not be read.
    const char* members;         // the JSON members beside code, exit_code and message
    // With null no reaction file is written. "%FILE" in the arguments needs this field, or the run
    // would be pointed at a file that does not exist.
    const char* file = nullptr;  // a reaction file's values, ";"-separated: "%FILE" in args
};
PRINT_CASE_AS_NAME(CheckMessageCase)

// Names that a misspelt one differs from only by a hyphen, or only in case, and a record whose
// oxygen count is no number.
const QByteArray MessageCompounds = Compounds +
                                    "\"n-C4H10\", 4, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n"
                                    "\"Co\", 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0\r\n"
                                    "\"HX\", 1, 2, x, 0, 0, 0, 0, 0, 0, 0, 0\r\n";

class CheckMessageTest : public CalcCommandTest, public testing::WithParamInterface<CheckMessageCase> {
protected:
    // The language is set directly in the environment passed to the command, so these tests do not
    // depend on the locale of the machine. The list is taken by value because --data is appended
    // to it.
    CalcOutcome runIn(MessageLanguage language, QStringList args) const
    {
        CalcEnvironment environment{QStringLiteral(SOLVER_LIBRARY_DIR), [] { return Noon; }};
        environment.Language = language;
        return RunCalcCommand(args << "--data" << data, environment);
    }

    // Works on a copy and serves arguments, messages and JSON alike. In JSON the path goes in
    // without escaping, so the test's folder must have no quote or backslash in its path.
    QString filled(QString text) const { return text.replace("%DATA", data).replace("%FILE", file); }

    QStringList arguments() const
    {
        // Each call builds a fresh list, so one run's additional options do not reach the next.
        // Every case gets --out, even when it is about something else, so that each refusal also
        // proves that no output file was begun.
        QStringList args = GetParam().args;
        args.replaceInStrings("%FILE", file);
        return args << "--out" << folder.Path("out.tsv");
    }

    void SetUp() override
    {
        // Replaces the compound data for these tests by the larger set, which the suggestions
        // need: "co" can be met by both "CO" and "Co" only because "Co" is a record here. The
        // member data must point to this file before runIn and filled use it.
        data = folder.Write("Kendrova.dat", MessageCompounds);
        // split() keeps empty parts by default, so the empty cells of a reaction file hold their
        // places, and a row without a compound stays a row.
        if (GetParam().file)
            folder.Write("R.TXT", reactionFile(QString::fromUtf8(GetParam().file).split(u';')));
    }

    // The path is set when the test object is built, after the base class has made its folder, and
    // is valid for substitution even in cases where no file is ever written there.
    QString file = folder.Path("R.TXT");
};

TEST_P(CheckMessageTest, NamesItsSubjectInTheUsersLanguage)
{
    const CheckMessageCase& c = GetParam();
    // Both languages go through the same checks, so a case cannot be added with one text only; the
    // second would be compared as well and fail.
    const std::pair<MessageLanguage, const char*> languages[] = {{MessageLanguage::English, c.english},
                                                                 {MessageLanguage::Japanese, c.japanese}};
    for (const auto& [language, text] : languages) {
        const CalcOutcome outcome = runIn(language, arguments());
        EXPECT_EQ(outcome.Code, ExitCode::Input);
        // The complete output is compared, not a part of it. A second complaint about the same
        // reaction, or a text that names the wrong row, fails the case.
        EXPECT_EQ(outcome.Errors, QStringLiteral("solvarin-calc: ") + filled(QString::fromUtf8(text)) + u'\n');
        EXPECT_TRUE(outcome.Output.isEmpty());
        // Checked inside the loop, after each run, so that a file left by the English run is not
        // put down to the Japanese one.
        EXPECT_FALSE(QFile::exists(folder.Path("out.tsv")));
    }

    // One language is enough for the members here. That the JSON message follows the language
    // while the members stay the same is tested once, in
    // JsonErrorsAreInTheUsersLanguageWithTheSameMembers.
    const CalcOutcome json = runIn(MessageLanguage::English, arguments() << "--format"
                                                                         << "json");
    EXPECT_EQ(json.Errors.count(u'\n'), 1) << "one line";
    QJsonParseError error{};
    // If parsing fails the document is null and object() gives an empty object, so this line does
    // no harm; the assertion after it reports the parse error together with the raw text.
    const QJsonObject object = QJsonDocument::fromJson(json.Errors.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.Errors.toStdString();
    // The braces go round the fragment first and the paths are filled in afterwards, so a percent
    // sign in a path never meets arg(). The result is parsed instead of compared as text, which
    // makes blanks and the order of members irrelevant.
    const QJsonObject members =
        QJsonDocument::fromJson(filled(QStringLiteral("{%1}").arg(QString::fromUtf8(c.members))).toUtf8()).object();
    // An empty object is right only if the case has no members. If it has some and nothing came
    // out, the JSON in the table itself is mistyped, and this says so before the comparison below
    // blames the command.
    ASSERT_FALSE(members.isEmpty() && *c.members) << c.members;
    QJsonObject expected = members;
    expected["code"] = QString::fromLatin1(c.code);
    // Every case here is a refused reaction, so the number is fixed at 2, the same cause that
    // ExitCode::Input stands for in the loop above.
    expected["exit_code"] = 2;
    expected["message"] = filled(QString::fromUtf8(c.english));
    // Whole objects are compared, so surplus members fail too. Arrays keep their order: the
    // suggestions for "co" must be "CO" and then "Co". Numbers must match as numbers, such as 3.5
    // for the 1.75 × 2 hydrogen atoms on the right.
    EXPECT_EQ(object, expected) << json.Errors.toStdString();
}

// The bare reaction is for cases where the ratio or the limiting compound is missing or wrong, and
// each case adds the rest itself. It is balanced (C 2, H 4, O 2 on both sides), so the element
// check does not get in the way.
const QStringList Dry{"CO2 + CH4 = 2 CO + 2 H2"};
// The same reaction with ratio and limit in order, which leaves the pressure as the only value
// that can be refused. With 1:1 each reactant is fed exactly the 1 mol the reaction takes per mol
// of CO2.
const QStringList DryFed = QStringList(Dry) << "--ratio"
                                            << "1:1"
                                            << "--limit"
                                            << "CO2";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Checks, CheckMessageTest,
    testing::Values(
        CheckMessageCase{"ratioMissing", QStringList(Dry) << "--limit" << "CO2",
            "reactant 1 \"CO2\" has no partial-pressure ratio: give one for each reactant with --ratio",
            "反応系(No.1)の「CO2」に分圧(比)がありません: --ratio で反応系ごとに指定してください",
            "missing-ratio", R"("compound": "CO2", "side": "reactant", "row": 1, "option": "--ratio")"},
        CheckMessageCase{"reactantOnlyInAnotherCase", {"co2 + CH4 = 2 CO + 2 H2", "--ratio", "1:1", "--limit", "1"},
            "reactant 1 \"co2\" is not in the compound data file \"%DATA\"; did you mean \"CO2\"?",
            "反応系(No.1)の「co2」は化合物データファイル「%DATA」に登録されていません(「CO2」のことですか)",
            "unknown-compound",
            R"("compound": "co2", "side": "reactant", "row": 1, "path": "%DATA", "suggestions": ["CO2"])"},
        CheckMessageCase{"productInTwoOtherCases", {"CO2 + CH4 = 2 co + 2 H2", "--ratio", "1:1", "--limit", "1"},
            "product 1 \"co\" is not in the compound data file \"%DATA\"; did you mean \"CO\" or \"Co\"?",
            "生成系(No.1)の「co」は化合物データファイル「%DATA」に登録されていません(「CO」または「Co」のことですか)",
            "unknown-compound",
            R"("compound": "co", "side": "product", "row": 1, "path": "%DATA", "suggestions": ["CO", "Co"])"},
        CheckMessageCase{"productWithoutItsHyphen", {"CO2 + CH4 = 2 CO + nC4H10", "--ratio", "1:1", "--limit", "1"},
            "product 2 \"nC4H10\" is not in the compound data file \"%DATA\"; did you mean \"n-C4H10\"?",
            "生成系(No.2)の「nC4H10」は化合物データファイル「%DATA」に登録されていません(「n-C4H10」のことですか)",
            "unknown-compound",
            R"("compound": "nC4H10", "side": "product", "row": 2, "path": "%DATA", "suggestions": ["n-C4H10"])"},
        CheckMessageCase{"reactantLikeNoName", {"CO2 + CH5 = 2 CO + 2 H2", "--ratio", "1:1", "--limit", "1"},
            "reactant 2 \"CH5\" is not in the compound data file \"%DATA\"",
            "反応系(No.2)の「CH5」は化合物データファイル「%DATA」に登録されていません",
            "unknown-compound",
            R"("compound": "CH5", "side": "reactant", "row": 2, "path": "%DATA", "suggestions": [])"},
        CheckMessageCase{"carbonAndOxygenOff", {"CO2 + CH4 = CO + 2 H2", "--ratio", "1:1", "--limit", "1"},
            "the reaction does not balance in C and O (C: 2 left, 1 right; H: 4 left, 4 right; O: 2 left, 1 right)",
            "CとOの化学量論が合っていません(C: 左辺 2、右辺 1; H: 左辺 4、右辺 4; O: 左辺 2、右辺 1)",
            "unbalanced",
            R"("elements": {"C": {"left": 2, "right": 1}, "H": {"left": 4, "right": 4}, "O": {"left": 2, "right": 1}},
               "unbalanced": ["C", "O"])"},
        CheckMessageCase{"hydrogenOffByAHalf", {"CO2 + CH4 = 2 CO + 1.75 H2", "--ratio", "1:1", "--limit", "1"},
            "the reaction does not balance in H (C: 2 left, 2 right; H: 4 left, 3.5 right; O: 2 left, 2 right)",
            "Hの化学量論が合っていません(C: 左辺 2、右辺 2; H: 左辺 4、右辺 3.5; O: 左辺 2、右辺 2)",
            "unbalanced",
            R"("elements": {"C": {"left": 2, "right": 2}, "H": {"left": 4, "right": 3.5}, "O": {"left": 2, "right": 2}},
               "unbalanced": ["H"])"},
        // The check stops at hydrogen; an oxygen count that is no number leaves the failure the imbalance.
        CheckMessageCase{"offWhereALaterCountIsNoNumber", {"CO2 + CH4 = CO + HX", "--ratio", "1:1", "--limit", "1"},
            "the reaction does not balance in H (C: 2 left, 2 right; H: 4 left, 2 right; O: ? left, ? right)",
            "Hの化学量論が合っていません(C: 左辺 2、右辺 2; H: 左辺 4、右辺 2; O: 左辺 ?、右辺 ?)",
            "unbalanced",
            R"("elements": {"C": {"left": 2, "right": 2}, "H": {"left": 4, "right": 2}, "O": {"left": null, "right": null}},
               "unbalanced": ["H"])"},
        CheckMessageCase{"compoundOnBothSides", {"CO2 + CH4 + H2 = 2 CO + 3 H2", "--ratio", "1:1:1", "--limit", "CO2"},
            "product 2 \"H2\" stands in reactant 3 too: a compound may stand in one row only",
            "生成系(No.2)の「H2」は反応系(No.3)にも指定されています: 化合物は1つの行にだけ指定してください",
            "duplicate-compound",
            R"("compound": "H2", "side": "product", "row": 2, "first_side": "reactant", "first_row": 3)"},
        CheckMessageCase{"compoundTwiceOnOneSide", {"CH4 + CH4 = 2 CO + H2", "--ratio", "1:1", "--limit", "1"},
            "reactant 2 \"CH4\" stands in reactant 1 too: a compound may stand in one row only",
            "反応系(No.2)の「CH4」は反応系(No.1)にも指定されています: 化合物は1つの行にだけ指定してください",
            "duplicate-compound",
            R"("compound": "CH4", "side": "reactant", "row": 2, "first_side": "reactant", "first_row": 1)"},
        CheckMessageCase{"limitOnAnEmptyRow", QStringList(Dry) << "--ratio" << "1:1" << "--limit" << "3",
            "--limit names reactant 3 as the limiting compound, but there is no reactant 3",
            "--limit は反応系(No.3)を制限化合物に指定していますが、反応系(No.3)はありません",
            "bad-limit", R"("side": "reactant", "row": 3, "option": "--limit")"},
        CheckMessageCase{"noLimit", QStringList(Dry) << "--ratio" << "1:1",
            "no limiting compound is chosen: name a reactant or its row (1 to 4) with --limit",
            "制限化合物が指定されていません: --limit で反応系の化合物かその行(1から4)を指定してください",
            "no-limit", R"("option": "--limit")"},
        CheckMessageCase{"belowTheLimitingShare", QStringList(Dry) << "--ratio" << "1:0.5" << "--limit" << "CO2",
            "--ratio: \"CO2\" cannot be the limiting compound: per mol of it, reactant 2 \"CH4\" is fed at 0.5 mol, "
            "less than the 1 mol the reaction takes",
            "--ratio: 「CO2」は制限化合物になれません: 「CO2」 1 molあたり、反応系(No.2)の「CH4」の供給は0.5 molで、"
            "反応に要る1 molに足りません",
            "not-limiting",
            R"("compound": "CH4", "side": "reactant", "row": 2, "limit": "CO2", "fed": 0.5, "needed": 1,
               "option": "--ratio")"},
        // The limiting compound moves to the first row for the run; the message keeps the rows as typed.
        CheckMessageCase{"belowTheShareOfALimitInRowTwo",
            QStringList(Dry) << "--ratio" << "0.25:1" << "--limit" << "CH4",
            "--ratio: \"CH4\" cannot be the limiting compound: per mol of it, reactant 1 \"CO2\" is fed at 0.25 mol, "
            "less than the 1 mol the reaction takes",
            "--ratio: 「CH4」は制限化合物になれません: 「CH4」 1 molあたり、反応系(No.1)の「CO2」の供給は0.25 molで、"
            "反応に要る1 molに足りません",
            "not-limiting",
            R"("compound": "CO2", "side": "reactant", "row": 1, "limit": "CH4", "fed": 0.25, "needed": 1,
               "option": "--ratio")"},
        CheckMessageCase{"negativeRatio", QStringList(Dry) << "--ratio" << "1:-1" << "--limit" << "CO2",
            "--ratio: reactant 2 \"CH4\" has the partial-pressure ratio \"-1\": it must not be negative",
            "--ratio: 反応系(No.2)の「CH4」の分圧(比)「-1」は負の数です: 0以上の数を指定してください",
            "bad-ratio", R"("compound": "CH4", "side": "reactant", "row": 2, "value": "-1", "option": "--ratio")"},
        // Balanced: H 4 = 6 − 2.
        CheckMessageCase{"negativeCoefficient", {"CO2 + CH4 = 2 CO + 3 H2 + -1 H2X", "--ratio", "1:1", "--limit", "1"},
            "product 3 \"H2X\" has the coefficient \"-1\": it must not be negative",
            "生成系(No.3)の「H2X」の量論係数「-1」は負の数です: 0以上の数を指定してください",
            "bad-coefficient", R"("compound": "H2X", "side": "product", "row": 3, "value": "-1")"},
        CheckMessageCase{"pressureZero", QStringList(DryFed) << "--pressure" << "0",
            "--pressure: the total pressure \"0\" is no number above 0 atm",
            "--pressure: 全圧「0」が0 atmより大きい数ではありません",
            "bad-pressure", R"("value": "0", "option": "--pressure")"},
        CheckMessageCase{"laterPressureNegative", QStringList(DryFed) << "--pressure" << "1" << "--pressure" << "-2",
            "--pressure: the total pressure \"-2\" is no number above 0 atm",
            "--pressure: 全圧「-2」が0 atmより大きい数ではありません",
            "bad-pressure", R"("value": "-2", "option": "--pressure")"},
        CheckMessageCase{"sweepFromZero", QStringList(DryFed) << "--pressure-sweep" << "0:10:3",
            "--pressure-sweep: the total pressure \"0\" is no number above 0 atm",
            "--pressure-sweep: 全圧「0」が0 atmより大きい数ではありません",
            "bad-pressure", R"("value": "0", "option": "--pressure-sweep")"},
        CheckMessageCase{"limitingRatioZero", QStringList(Dry) << "--ratio" << "0:1" << "--limit" << "CO2",
            "--ratio: the limiting compound \"CO2\" has the partial-pressure ratio \"0\": it must be above 0",
            "--ratio: 制限化合物「CO2」の分圧(比)「0」は0です: 0より大きい数を指定してください",
            "zero-limiting-amount",
            R"("compound": "CO2", "side": "reactant", "row": 1, "value": "0", "option": "--ratio")"},
        CheckMessageCase{"limitingCoefficientZero", {"0 CO2 + H2 = H2X", "--ratio", "1:1", "--limit", "CO2"},
            "the limiting compound \"CO2\" has the coefficient \"0\": it must be above 0",
            "制限化合物「CO2」の量論係数「0」は0です: 0より大きい数を指定してください",
            "zero-limiting-amount", R"("compound": "CO2", "side": "reactant", "row": 1, "value": "0")"},
        // Values of a reaction file are named by the file, unless an option replaced them.
        CheckMessageCase{"pressureOfTheFile", {"%FILE"},
            "reaction file \"%FILE\": the total pressure \"0\" is no number above 0 atm",
            "反応ファイル「%FILE」: 全圧「0」が0 atmより大きい数ではありません",
            "bad-pressure", R"("value": "0", "path": "%FILE")",
            "1;CO2;1;2;CO;1;CH4;1;2;H2;;;;;;;;;;;0;0"},
        CheckMessageCase{"ratioOfTheFile", {"%FILE"},
            "reaction file \"%FILE\": reactant 2 \"CH4\" has the partial-pressure ratio \"-1\": it must not be negative",
            "反応ファイル「%FILE」: 反応系(No.2)の「CH4」の分圧(比)「-1」は負の数です: 0以上の数を指定してください",
            "bad-ratio", R"("compound": "CH4", "side": "reactant", "row": 2, "value": "-1", "path": "%FILE")",
            "1;CO2;1;2;CO;1;CH4;-1;2;H2;;;;;;;;;;;0;1"},
        CheckMessageCase{"ratioOptionOverTheFile", {"%FILE", "--ratio", "1:-2"},
            "--ratio: reactant 2 \"CH4\" has the partial-pressure ratio \"-2\": it must not be negative",
            "--ratio: 反応系(No.2)の「CH4」の分圧(比)「-2」は負の数です: 0以上の数を指定してください",
            "bad-ratio", R"("compound": "CH4", "side": "reactant", "row": 2, "value": "-2", "option": "--ratio")",
            "1;CO2;1;2;CO;1;CH4;1;2;H2;;;;;;;;;;;0;1"},
        CheckMessageCase{"fileWithoutProducts", {"%FILE"},
            "the reaction has no product", "生成系に化合物がありません", "empty-side", R"("side": "product")",
            "1;CO2;1;;;1;CH4;1;;;;;;;;;;;;;0;1"}),
    CaseName());
// clang-format on

// The JSON message is in the user's language too; the code and members are the same in both.
TEST_F(CalcCommandTest, JsonErrorsAreInTheUsersLanguageWithTheSameMembers)
{
    // One object per language is kept from otherwise equal runs, so that whatever differs between
    // the two can come only from the language.
    QMap<MessageLanguage, QJsonObject> objects;
    for (const MessageLanguage language : {MessageLanguage::English, MessageLanguage::Japanese}) {
        CalcEnvironment environment{QStringLiteral(SOLVER_LIBRARY_DIR), [] { return Noon; }};
        environment.Language = language;
        const CalcOutcome outcome = RunCalcCommand(
            {"CO2 + CH5 = 2 CO + 2 H2", "--ratio", "1:1", "--limit", "1", "--data", data, "--format", "json"},
            environment);
        // The parse error is not looked at: text that is no JSON would give an empty object, and
        // the comparison of the Japanese message below would fail.
        objects[language] = QJsonDocument::fromJson(outcome.Errors.toUtf8()).object();
    }
    // Only the Japanese text is spelt out. The English one for the same reaction is covered by the
    // case reactantLikeNoName.
    EXPECT_EQ(objects[MessageLanguage::Japanese]["message"].toString(),
              QStringLiteral("反応系(No.2)の「CH5」は化合物データファイル「%1」に登録されていません").arg(data));
    // The message is the one member that may differ. With it taken out of both, the objects have
    // to be equal in everything else, including the names of the members.
    objects[MessageLanguage::English].remove("message");
    objects[MessageLanguage::Japanese].remove("message");
    EXPECT_EQ(objects[MessageLanguage::English], objects[MessageLanguage::Japanese]);
    // Two equal objects could still share a wrong code, so the code is fixed as well.
    EXPECT_EQ(objects[MessageLanguage::English]["code"].toString(), "unknown-compound");
}

// --- The language of the locale ------------------------------------------------------------

struct LocaleCase {
    std::string name;
    // A variable that is not in the map counts as unset. The case emptyLcAllIsUnset requires that
    // one set to an empty text be treated in the same way.
    QMap<QByteArray, QByteArray> variables;
    MessageLanguage language;
};
PRINT_CASE_AS_NAME(LocaleCase)

class LocaleLanguageTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguageTest, GoesByTheFirstOfLcAllLcMessagesAndLang)
{
    const auto variables = GetParam().variables;
    // The variables come from a function, so the test hands over its own map and never touches the
    // real environment. For a name not in the map value() returns an empty array, so the rule sees
    // unset and empty alike. The first variable with a value decides even when it is not Japanese:
    // LC_ALL "C" with LANG "ja_JP.UTF-8" gives English.
    EXPECT_EQ(LanguageOfLocale([&](const char* name) { return variables.value(name); }), GetParam().language);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Variables, LocaleLanguageTest,
    testing::Values(
        LocaleCase{"none", {}, MessageLanguage::English},
        LocaleCase{"langJapanese", {{"LANG", "ja_JP.UTF-8"}}, MessageLanguage::Japanese},
        LocaleCase{"langBareJa", {{"LANG", "ja"}}, MessageLanguage::Japanese},
        LocaleCase{"langEucJp", {{"LANG", "ja_JP.eucJP"}}, MessageLanguage::Japanese},
        LocaleCase{"langEnglish", {{"LANG", "en_US.UTF-8"}}, MessageLanguage::English},
        LocaleCase{"langCUtf8", {{"LANG", "C.UTF-8"}}, MessageLanguage::English},
        LocaleCase{"lcAllCOverJapaneseLang", {{"LC_ALL", "C"}, {"LANG", "ja_JP.UTF-8"}}, MessageLanguage::English},
        LocaleCase{"lcAllJapaneseOverEnglish",
                   {{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "C"}, {"LANG", "C"}}, MessageLanguage::Japanese},
        LocaleCase{"lcMessagesOverLang", {{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "C"}}, MessageLanguage::Japanese},
        LocaleCase{"lcMessagesCOverLang", {{"LC_MESSAGES", "C"}, {"LANG", "ja_JP.UTF-8"}}, MessageLanguage::English},
        LocaleCase{"emptyLcAllIsUnset", {{"LC_ALL", ""}, {"LANG", "ja_JP.UTF-8"}}, MessageLanguage::Japanese}),
    CaseName());
// clang-format on

// --- The executable ------------------------------------------------------------------------

struct ProcessRun {
    // Stays -1 when the program did not start, did not finish in time or crashed. No case expects
    // -1, so each of these shows up as a wrong code.
    int Code = -1;
    QByteArray Errors;
};

// solvarin-calc with only these locale variables; stdoutFile: where standard output goes.
ProcessRun runProgram(const QStringList& args, const QMap<QString, QString>& locale, const QString& stdoutFile = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The rest of the environment is kept, since the program may need it to start, but these four
    // go. Otherwise the developer's own locale would decide the language wherever a case leaves a
    // variable unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    // Runs after the removal; in the other order the loop above would delete the case's own
    // variables again.
    for (auto it = locale.begin(); it != locale.end(); ++it)
        env.insert(it.key(), it.value());
    QProcess process;
    process.setProcessEnvironment(env);
    // Without a file, standard output goes to a pipe that nothing here reads, because the callers
    // look only at the exit code and standard error.
    if (!stdoutFile.isEmpty())
        process.setStandardOutputFile(stdoutFile);
    process.start(QStringLiteral(SOLVARIN_CALC), args);
    // Covers a program that cannot be started as well as one still running after 30 seconds. The
    // result is then -1 with no error text, which fails the caller's checks instead of blocking
    // the test run.
    if (!process.waitForFinished(30000))
        return {};
    // exitCode() has no meaning after a crash, so such an end is turned into -1 and cannot pass
    // for a real status.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardError()};
}

TEST_F(CalcCommandTest, TheExecutableSpeaksTheLanguageOfItsLocale)
{
    // One CO too few on the right: C is 2 against 1 and O is 2 against 1, while H is 4 on both
    // sides. The message thus has to name two elements, which exercises the "and" of both
    // languages.
    const QStringList args{"CO2 + CH4 = CO + 2 H2", "--ratio", "1:1", "--limit", "1", "--data", data};
    const QByteArray english =
        "solvarin-calc: the reaction does not balance in C and O (C: 2 left, 1 right; H: 4 left, 4 right; O: 2 left, "
        "1 right)\n";
    const QByteArray japanese = QStringLiteral(
                                    "solvarin-calc: CとOの化学量論が合っていません(C: 左辺 2、右辺 1; H: "
                                    "左辺 4、右辺 4; O: 左辺 2、右辺 1)\n")
                                    .toUtf8();
    // The empty map is the run with none of the variables set, and it has to give English. The
    // third entry shows that LC_ALL outranks a Japanese LANG in the real program too, not just in
    // LanguageOfLocale.
    const std::pair<QMap<QString, QString>, QByteArray> cases[] = {
        {{}, english},
        {{{"LC_ALL", "C"}}, english},
        {{{"LC_ALL", "C"}, {"LANG", "ja_JP.UTF-8"}}, english},
        {{{"LANG", "ja_JP.UTF-8"}}, japanese},
        {{{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "C"}}, japanese},
        {{{"LC_ALL", "ja_JP.UTF-8"}}, japanese},
    };
    for (const auto& [locale, text] : cases) {
        const ProcessRun run = runProgram(args, locale);
        // The code is the same for each locale: a script must not depend on the language of the
        // user who runs it.
        EXPECT_EQ(run.Code, 2);
        EXPECT_EQ(run.Errors, text) << QStringList(locale.keys()).join(u' ').toStdString();
    }
}

// `--format json > /dev/full` left the JSON object and then a line of text on standard error,
// which no JSON reader takes.
TEST_F(CalcCommandTest, WithJsonStandardErrorHoldsOnlyJsonObjectsWhenStandardOutputIsFull)
{
    // Not every system has this device. Without it the write error cannot be provoked this way, so
    // the test is skipped and does not fail.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    // The first line of the batch calculates and so has output to lose; the second is refused
    // because CH5 is not in the compound data. One run then has two different causes to report.
    const QString batch =
        folder.Write("cases.txt",
                     "\"CO2 + CH4 = 2 CO + 2 H2\" --ratio 1:1 --limit CO2\n\"CO2 + CH5 = 2 CO + 2 H2\" --ratio 1:1 "
                     "--limit 1\n");
    struct Run {
        QStringList args;
        QStringList codes;  // of the objects on standard error, in order
    };
    // The three runs reach the error in different ways: a single small table, a sweep of 20000
    // pressures whose output is large enough to fail before its end, and a batch. In the batch the
    // refused line is reported first and the lost output last.
    const Run runs[] = {
        {dryReforming({"--data", data, "--format", "json"}), {"output-not-written"}},
        {dryReforming({"--data", data, "--format", "json", "--pressure-sweep", "1:10:20000"}), {"output-not-written"}},
        {{"--batch", batch, "--data", data, "--format", "json"}, {"unknown-compound", "output-not-written"}},
    };
    for (const Run& r : runs) {
        const ProcessRun run = runProgram(r.args, {{"LC_ALL", "C"}}, QStringLiteral("/dev/full"));
        // Also for the batch, where one line on its own would give 2: output that could not be
        // written decides the exit code of the whole run.
        EXPECT_EQ(run.Code, 6) << run.Errors.constData();
        // This has to stop the test, because chopped(1) below removes the last character whatever
        // it is. Without the final line break it would cut into the object, and an empty text has
        // no character to remove.
        ASSERT_TRUE(run.Errors.endsWith('\n')) << run.Errors.constData();
        QStringList codes;
        // Only the last line break was taken off, so a blank line in between stays as an empty
        // entry and fails to parse, as it would for a script that reads line by line.
        for (const QByteArray& line : run.Errors.chopped(1).split('\n')) {
            QJsonParseError error{};
            const QJsonObject object = QJsonDocument::fromJson(line, &error).object();
            EXPECT_EQ(error.error, QJsonParseError::NoError) << line.constData();
            // A line of plain text gives an empty object and so an empty code. It fails twice, at
            // the parse check and in the list compared below, and the output shows which line it
            // was.
            codes << object["code"].toString();
        }
        // Number and order of the objects count: a write error that is reported twice makes the
        // list too long and fails here, although each line is valid JSON.
        EXPECT_EQ(codes, r.codes) << run.Errors.constData();
    }
}

}  // namespace
