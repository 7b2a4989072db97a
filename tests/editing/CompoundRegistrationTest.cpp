/*
 * Registers compounds through CompoundRegistration against a data file in a temporary folder, and
 * checks the result, the messages shown and the exact bytes left on disk. Register first checks
 * the fields, then asks the user, then looks for a duplicate and last writes the file; a stop at
 * one step must leave the later ones undone. The fixture holds the file, a disk that can be told
 * to fail and a prompter with scripted answers, and the registration works on all three. The last
 * tests cover two plain functions for the button and the focus.
 */
#include "editing/CompoundRegistration.h"

#include "CaseName.h"
#include "ScriptedPrompter.h"
#include "TempFiles.h"
#include "common/ErrorNumber.h"
#include "common/FileStore.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

// Failure output names the field; found by argument-dependent lookup in the global namespace.
[[maybe_unused]] static void PrintTo(const RegistrationField& field, std::ostream* os)
{
    *os << "field " << int(field.kind) << "." << field.index;
}

namespace {

using Kind = RegistrationField::Kind;

// The comment and the block marker are not counted, so this file holds three compounds. The third
// name has a comma inside its quotes, which must not split it. The final line end matters, because
// a new record is expected to follow these bytes directly.
const QByteArray ThreeRecords =
    "; Gibbs energies of formation, kcal/mol\r\n"
    ";* block 0\r\n"
    "\"CO\", 1, 0, 1,-32.8213,-34.9735,-37.1416,-39.3087,-41.4664,-43.6111,-45.7416,-47.8577\r\n"
    "\"H2O\", 0, 2, 1,-54.6,-53.5,-52.4,-51.2,-50,-48.8,-47.6,-46.3\r\n"
    "\"a,b\", 2, 4, 0, 1, 2, 3, 4, 5, 6, 7, 8\r\n";

// The disk, whose writes fail with a chosen error number on request: the tests run as root,
// where file permissions stop nothing.
class FlakyDisk : public DiskFileStore {
public:
    // Zero lets writes through to the real disk. Another value is thrown as the error number until
    // a test sets it back.
    int FailWith = 0;
    // Counts attempts, including those that fail, so zero proves that a write was not even tried.
    int Writes = 0;

    void Replace(const QString& path, const QByteArray& bytes) override
    {
        ++Writes;
        // Thrown before the real Replace is called, so the file keeps its old bytes.
        if (FailWith != 0)
            throw AppError(FailWith, "injected write failure");
        DiskFileStore::Replace(path, bytes);
    }
};

MessagePrompt exclaim(const QString& text)
{
    return {text, PromptIcon::Exclamation};
}

MessagePrompt question(const QString& text)
{
    return {text, PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::Yes};
}

// Methanol, typed as a user would: energies in kcal/mol, every box filled.
RegistrationFields methanol()
{
    RegistrationFields f;
    f.NewFormula = QStringLiteral("CH4O");
    // Carbon, hydrogen and oxygen, in this order; the refusal messages further down name them by
    // this index.
    f.Number = {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("1")};
    // One energy for each 100 K from 300 K to 1000 K, so index k belongs to 300 + 100 * k: index 3
    // is 600 K and index 7 is 1000 K.
    f.DeltaG = {QStringLiteral("-38.7"), QStringLiteral("-35.5"), QStringLiteral("-32.1"), QStringLiteral("-28.6"),
                QStringLiteral("-25.0"), QStringLiteral("-21.4"), QStringLiteral("-17.8"), QStringLiteral("-14.2")};
    return f;
}

// Numbers are written in their shortest form, so the typed "-25.0" becomes -25. A negative number
// follows its comma directly, while zero and positive ones have a blank in front.
const QByteArray MethanolLine = "\"CH4O\", 1, 4, 1,-38.7,-35.5,-32.1,-28.6,-25,-21.4,-17.8,-14.2\r\n";

class CompoundRegistrationTest : public testing::Test {
protected:
    // The members are already constructed when this body writes the file, so the count of 3 can
    // only come from reading it later.
    CompoundRegistrationTest() { folder.Write(QStringLiteral("Kendrova.dat"), ThreeRecords); }

    // The second argument is the number of compounds on display when the user clicks. It matches
    // the three records of the fixture unless a test says otherwise.
    RegistrationResult registerAs(const RegistrationFields& fields, int shownCount = 3)
    {
        return registration.Register(fields, shownCount);
    }

    // Reads the raw bytes, so the checks don't depend on the parser that the registration uses
    // itself.
    QByteArray fileBytes() const { return TempFolder::Read(compounds.Path()); }

    // Members are constructed in the order of declaration: the folder must exist before its path
    // is used, and the registration comes last because it is built from the three members before
    // it.
    TempFolder folder;
    CompoundFile compounds{folder.Path(QStringLiteral("Kendrova.dat"))};
    FlakyDisk disk;
    ScriptedPrompter prompter;
    CompoundRegistration registration{compounds, disk, prompter};
};

// ---- The main road ----

TEST_F(CompoundRegistrationTest, AsksThenAppendsTheRecordAndCountsIt)
{
    EXPECT_EQ(registration.CurrentCount(), 3);
    const RegistrationResult result = registerAs(methanol());

    EXPECT_TRUE(result.Registered);
    EXPECT_EQ(result.Count, 4);
    // No box gets the focus after success.
    EXPECT_FALSE(result.Focus);
    // Comparing the whole list also proves that no second message follows. With no answer
    // scripted, the prompter agrees to the question.
    EXPECT_EQ(prompter.Messages,
              QList<MessagePrompt>{question(QStringLiteral("CH4Oをkcal/molの単位で登録しますか？"))});
    EXPECT_EQ(fileBytes(), ThreeRecords + MethanolLine);
    // Uses the CompoundFile made before the record was added, so the lookup has to see the new
    // content of the file.
    const auto found = compounds.FindCompound(QStringLiteral("CH4O"));
    ASSERT_TRUE(found) << "the very next lookup finds it";
    EXPECT_EQ(
        found->Record(),
        (CompoundRecord{QStringLiteral("CH4O"), 1, 4, 1, {-38.7, -35.5, -32.1, -28.6, -25, -21.4, -17.8, -14.2}}));
}

TEST_F(CompoundRegistrationTest, KilojoulesAreStoredAsKilocalories)
{
    RegistrationFields f = methanol();
    f.Unit = EnergyUnit::KJPerMol;
    // Divided by 4.184 before writing: 41.84 becomes 10 and 418.4 becomes 100. 1E3 gives
    // 239.005736137667, cut to 15 significant digits. The question still names the unit the user
    // typed in.
    f.DeltaG = {QStringLiteral("41.84"), QStringLiteral("-41.84"), QStringLiteral("0"),     QStringLiteral("4.184"),
                QStringLiteral("-0"),    QStringLiteral("418.4"),  QStringLiteral("8.368"), QStringLiteral("1E3")};
    ASSERT_TRUE(registerAs(f).Registered);
    EXPECT_EQ(prompter.Messages.first().text, QStringLiteral("CH4OをkJ/molの単位で登録しますか？"));
    EXPECT_EQ(fileBytes(), ThreeRecords + "\"CH4O\", 1, 4, 1, 10,-10, 0, 1, 0, 100, 2, 239.005736137667\r\n");
}

TEST_F(CompoundRegistrationTest, EmptyAtomCountsAndMinusZeroAreWrittenAsZero)
{
    RegistrationFields f = methanol();
    f.NewFormula = QStringLiteral("X");
    // An empty atom count is accepted as zero, unlike an empty energy. Negative zero is a
    // floating-point value of its own and could be written as "-0", so the sign has to be dropped.
    f.Number = {QString(), QStringLiteral("-0"), QString()};
    f.DeltaG.fill(QStringLiteral("-0"));
    ASSERT_TRUE(registerAs(f).Registered);
    EXPECT_EQ(fileBytes(), ThreeRecords + "\"X\", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n");
}

TEST_F(CompoundRegistrationTest, TheNameIsStoredWithoutBlanksAroundIt)
{
    RegistrationFields f = methanol();
    // Mixes the full-width blank U+3000 with ordinary blanks on both sides, so trimming only one
    // kind would leave something behind.
    f.NewFormula = u"\u3000 CH4O \u3000"_qs;
    ASSERT_TRUE(registerAs(f).Registered);
    EXPECT_EQ(prompter.Messages.first().text, QStringLiteral("CH4Oをkcal/molの単位で登録しますか？"));
    EXPECT_EQ(fileBytes(), ThreeRecords + MethanolLine)
        << "a run trims the names typed, so only the trimmed one is ever found";
}

TEST_F(CompoundRegistrationTest, ANameWithACommaAndHalfWidthKatakanaReadsBackWhole)
{
    RegistrationFields f = methanol();
    f.NewFormula = QStringLiteral("ﾒﾀﾉｰﾙ, gas");
    ASSERT_TRUE(registerAs(f).Registered);
    const auto found = compounds.FindCompound(QStringLiteral("ﾒﾀﾉｰﾙ, gas"));
    ASSERT_TRUE(found);
    // The last energy shows that the comma in the name did not shift the columns when the record
    // was read back.
    EXPECT_EQ(found->DeltaG(1000), -14.2);
    EXPECT_EQ(registration.CurrentCount(), 4);
}

// ---- Refusals: one message, the focus to the box at fault, nothing written ----

struct RefusalCase {
    std::string name;
    // Applied to fields that are otherwise valid, so the message and the focus can only come from
    // this one change.
    std::function<void(RegistrationFields&)> change;
    QString message;
    RegistrationField focus;
};
PRINT_CASE_AS_NAME(RefusalCase)

class RefusedFieldsTest : public CompoundRegistrationTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedFieldsTest, RefusesBeforeAskingAndWritesNothing)
{
    RegistrationFields f = methanol();
    GetParam().change(f);
    const RegistrationResult result = registerAs(f);

    EXPECT_FALSE(result.Registered);
    EXPECT_EQ(result.Count, 3);
    EXPECT_EQ(result.Focus, GetParam().focus);
    // Exactly one message means that the question was not asked. A user should not have to confirm
    // fields that are going to be refused.
    EXPECT_EQ(prompter.Messages, QList<MessagePrompt>{exclaim(GetParam().message)});
    EXPECT_EQ(disk.Writes, 0);
    EXPECT_EQ(fileBytes(), ThreeRecords);
}

// The index chooses both the box changed and the box that gets the focus, and the message must
// name its temperature. A lone number is not enough: "12,5" is refused rather than read as 12.
RefusalCase energy(const char* name, int k, const QString& text, const char* message)
{
    // Captures by value, because the function object is called long after the arguments of this
    // helper are gone.
    return {name,
            [=](RegistrationFields& f) { f.DeltaG[size_t(k)] = text; },
            QString::fromUtf8(message),
            {Kind::DeltaG, k}};
}

// A missing energy sends the focus to the first energy box, whichever is empty.
RefusalCase missingEnergy(const char* name, int k, const QString& text)
{
    // The focus stays at index 0 even when k is 5, since the message speaks of all energies and
    // not of one temperature.
    return {name,
            [=](RegistrationFields& f) { f.DeltaG[size_t(k)] = text; },
            QStringLiteral("全てのdGを入力してください"),
            {Kind::DeltaG, 0}};
}

// The message has to name the element of the box changed: 0 is carbon, 1 hydrogen and 2 oxygen.
// Text behind a number, such as a unit, makes the count invalid.
RefusalCase count(const char* name, int i, const QString& text, const char* message)
{
    return {name,
            [=](RegistrationFields& f) { f.Number[size_t(i)] = text; },
            QString::fromUtf8(message),
            {Kind::Number, i}};
}

// The message names the character at fault and its code point, but a line end or a tab by code
// point only. The semicolon is tested with a blank before it, so the check must look at the
// trimmed name: stored at the start of a line, it would turn the record into a comment.
RefusalCase named(const char* name, const QString& text, const char* message)
{
    return {
        name, [=](RegistrationFields& f) { f.NewFormula = text; }, QString::fromUtf8(message), {Kind::NewFormula, 0}};
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedFieldsTest,
    testing::Values(
        missingEnergy("emptyEnergy", 5, QString()), missingEnergy("blankEnergy", 2, u"\u3000 "_qs),
        energy("energyNotANumber", 3, QStringLiteral("abc"), "600KのdGを正しく入力してください"),
        energy("energyOverflows", 0, QStringLiteral("1e400"), "300KのdGを正しく入力してください"),
        energy("energyWithTextBehind", 7, QStringLiteral("12,5"), "1000KのdGを正しく入力してください"),
        count("countNotANumber", 0, QStringLiteral("abc"), "炭素数を正しく入力してください"),
        count("countOverflows", 2, QStringLiteral("1e400"), "酸素数を正しく入力してください"),
        count("countWithUnit", 1, QStringLiteral("4個"), "水素数を正しく入力してください"),
        named("doubleQuote", QStringLiteral("CH\"4"), "文字「\"」(U+0022)は化合物名に使えません。別の文字に置き換えて下さい。"),
        named("leadingSemicolon", QStringLiteral(" ;CH4"), "「;」で始まる化合物名は登録できません。ﾃﾞｰﾀﾌｧｲﾙではｺﾒﾝﾄ行になります。"),
        named("notInShiftJis", u"CH\u22124"_qs, "文字「\u2212」(U+2212)は化合物名に使えません。別の文字に置き換えて下さい。"),
        named("lineEnd", QStringLiteral("CH\n4"), "文字(U+000A)は化合物名に使えません。別の文字に置き換えて下さい。"),
        named("tab", QStringLiteral("CH\t4"), "文字(U+0009)は化合物名に使えません。別の文字に置き換えて下さい。")),
    CaseName());
// clang-format on

TEST_F(CompoundRegistrationTest, NothingHappensWithoutAName)
{
    // A missing name and one made only of blanks count the same. Register returns without a
    // message or a focus, unlike for the other faulty fields.
    for (const QString& name : {QString(), u" \u3000 "_qs}) {
        RegistrationFields f = methanol();
        f.NewFormula = name;
        const RegistrationResult result = registerAs(f);
        EXPECT_FALSE(result.Registered);
        EXPECT_FALSE(result.Focus);
    }
    EXPECT_TRUE(prompter.Messages.isEmpty());
    EXPECT_EQ(fileBytes(), ThreeRecords);
}

TEST_F(CompoundRegistrationTest, AnsweringNoWritesNothing)
{
    // Replaces the prompter's usual agreement for the next question.
    prompter.Answers = {PromptAnswer::No};
    const RegistrationResult result = registerAs(methanol());
    EXPECT_FALSE(result.Registered);
    EXPECT_FALSE(result.Focus);
    // Declining is the user's choice and not a mistake, so no message follows the question and no
    // box gets the focus.
    EXPECT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(fileBytes(), ThreeRecords);
}

// ---- The duplicate check ----

TEST_F(CompoundRegistrationTest, ANameDifferingOnlyInCaseIsRefusedWithTheStoredName)
{
    const struct {
        QString typed;
        QString message;
    } cases[] = {
        {QStringLiteral("co"), QStringLiteral("COはﾃﾞｰﾀﾌｧｲﾙに既に登録されています")},
        {QStringLiteral(" h2o"), QStringLiteral("H2Oはﾃﾞｰﾀﾌｧｲﾙに既に登録されています")},
        {QStringLiteral("A,B"), QStringLiteral("a,bはﾃﾞｰﾀﾌｧｲﾙに既に登録されています")},
    };
    for (const auto& c : cases) {
        // Messages pile up in the prompter. Without this the second round would find more than two
        // and compare the wrong one.
        prompter.Messages.clear();
        RegistrationFields f = methanol();
        f.NewFormula = c.typed;
        const RegistrationResult result = registerAs(f);
        EXPECT_FALSE(result.Registered);
        EXPECT_EQ(result.Focus, (RegistrationField{Kind::NewFormula, 0}));
        ASSERT_EQ(prompter.Messages.size(), 2) << "the question comes first";
        // The message shows the spelling in the file and not the one typed, so "co" is answered
        // with "CO".
        EXPECT_EQ(prompter.Messages[1], exclaim(c.message));
    }
    EXPECT_EQ(disk.Writes, 0);
    EXPECT_EQ(fileBytes(), ThreeRecords);
}

TEST_F(CompoundRegistrationTest, TheSameRegistrationClickedTwiceIsRefusedTheSecondTime)
{
    const RegistrationResult first = registerAs(methanol(), 3);
    ASSERT_TRUE(first.Registered);
    // Passes on the count of the first result, as a window would that has just updated its
    // display.
    const RegistrationResult second = registerAs(methanol(), first.Count);
    EXPECT_FALSE(second.Registered);
    EXPECT_EQ(second.Count, 4);
    EXPECT_EQ(prompter.Messages.last(), exclaim(QStringLiteral("CH4Oはﾃﾞｰﾀﾌｧｲﾙに既に登録されています")));
    // The record must be there once, not twice.
    EXPECT_EQ(fileBytes(), ThreeRecords + MethanolLine);
}

TEST_F(CompoundRegistrationTest, TheDuplicateCheckReadsRecordsAsTheLookupsDo)
{
    // A damaged line costs only its own record; comments and block markers are no names.
    folder.Write(QStringLiteral("Kendrova.dat"),
                 ";* CH4O block\r\n"
                 "\"BROKEN, 1, 2\r\n"
                 "\"Methane\", 1, 4, 0,-12.7,-10.1,-7.8,-5.5,-3.1,-0.7, 1.7, 4.1\r\n"
                 ";CH3OH\r\n");
    // Found although it stands behind the damaged line, so one bad line must not end the search
    // for duplicates.
    RegistrationFields f = methanol();
    f.NewFormula = QStringLiteral("METHANE");
    EXPECT_FALSE(registerAs(f).Registered);
    EXPECT_EQ(prompter.Messages.last().text, QStringLiteral("Methaneはﾃﾞｰﾀﾌｧｲﾙに既に登録されています"));

    // These names appear in the file only in a marker, a comment and a line without a closing
    // quote. None of them is a stored compound, so each can be registered.
    for (const char* name : {"CH4O block", "CH3OH", "BROKEN"}) {
        f.NewFormula = QString::fromLatin1(name);
        EXPECT_TRUE(registerAs(f).Registered) << name;
    }
}

// ---- The data file that changes or fails under the window ----

TEST_F(CompoundRegistrationTest, ADataFileDeletedWhileTheWindowIsOpenIsMadeAgain)
{
    // Read while the file still exists, so it is 3 and out of date by the time it is passed on.
    const int shown = registration.CurrentCount();
    ASSERT_TRUE(QFile::remove(compounds.Path()));

    const RegistrationResult result = registerAs(methanol(), shown);
    EXPECT_TRUE(result.Registered);
    EXPECT_EQ(result.Count, 1) << "the count is the file's, not the stale one plus one";
    // The new file holds only the record, without a heading or a block marker.
    EXPECT_EQ(fileBytes(), MethanolLine);
}

TEST_F(CompoundRegistrationTest, CountOfAMissingOrUnreadableFileIsZero)
{
    EXPECT_EQ(
        CompoundRegistration(CompoundFile(folder.Path(QStringLiteral("none.dat"))), disk, prompter).CurrentCount(), 0);
    // A folder with the name of the data file can't be read as a file, which works as a test even
    // for root.
    QDir(folder.Path(QString())).mkdir(QStringLiteral("folder.dat"));
    EXPECT_EQ(
        CompoundRegistration(CompoundFile(folder.Path(QStringLiteral("folder.dat"))), disk, prompter).CurrentCount(),
        0);
}

struct WriteFailureCase {
    std::string name;
    int number;
    // The second line of the message. An error without a wording of its own is shown by its
    // number.
    QString reason;
};
PRINT_CASE_AS_NAME(WriteFailureCase)

class WriteFailureTest : public CompoundRegistrationTest, public testing::WithParamInterface<WriteFailureCase> {};

TEST_P(WriteFailureTest, SaysSoAndLeavesTheFileAndTheCount)
{
    // Takes effect although the registration was built earlier, because it works on this same disk
    // object.
    disk.FailWith = GetParam().number;
    const RegistrationResult result = registerAs(methanol());

    EXPECT_FALSE(result.Registered) << "a registration that wrote nothing must not look like success";
    EXPECT_EQ(result.Count, 3);
    // One attempt only: a failed write is reported and not repeated.
    EXPECT_EQ(disk.Writes, 1);
    // The last message, because the question was asked and answered before the write failed.
    EXPECT_EQ(prompter.Messages.last(),
              exclaim(QStringLiteral("化合物ﾃﾞｰﾀﾌｧｲﾙ(Kendrova.dat)に書き込めないため登録できませんでした。\n") +
                      GetParam().reason));
    EXPECT_EQ(fileBytes(), ThreeRecords);

    // The same compound must now go through. A duplicate message here would mean that the failed
    // attempt had been remembered or partly written.
    disk.FailWith = 0;
    EXPECT_TRUE(registerAs(methanol()).Registered) << "nothing was left behind that blocks the next try";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteFailureTest,
    testing::Values(WriteFailureCase{"permissionDenied", ErrorNumber::PermissionDenied, QStringLiteral("書き込みが許可されていません。")},
                    WriteFailureCase{"folderMissing", ErrorNumber::PathNotFound, QStringLiteral("ﾌｧｲﾙのあるﾌｫﾙﾀﾞが見つかりません。")},
                    WriteFailureCase{"diskFull", ErrorNumber::DiskFull, QStringLiteral("ﾃﾞｨｽｸ容量が不足しています。")},
                    WriteFailureCase{"deviceError", ErrorNumber::DeviceIO, QStringLiteral("(No: 57)")}),
    CaseName());
// clang-format on

TEST_F(CompoundRegistrationTest, AFolderThatIsGoneIsReportedFromTheRealDisk)
{
    // The folder is not created, and the disk is not told to fail, so this error comes from the
    // real write. A missing file is made again, but a missing folder is not.
    const CompoundFile gone(folder.Path(QStringLiteral("gone/Kendrova.dat")));
    CompoundRegistration inGone(gone, disk, prompter);
    EXPECT_FALSE(inGone.Register(methanol(), 0).Registered);
    EXPECT_EQ(
        prompter.Messages.last().text,
        QStringLiteral(
            "化合物ﾃﾞｰﾀﾌｧｲﾙ(Kendrova.dat)に書き込めないため登録できませんでした。\nﾌｧｲﾙのあるﾌｫﾙﾀﾞが見つかりません。"));
    EXPECT_FALSE(QFile::exists(gone.Path()));
}

TEST_F(CompoundRegistrationTest, ADataFileThatCannotBeReadIsNotWrittenEither)
{
    QDir(folder.Path(QString())).mkdir(QStringLiteral("folder.dat"));
    const CompoundFile notAFile(folder.Path(QStringLiteral("folder.dat")));
    // CurrentCount quietly takes such a path as zero compounds. Register must not do the same,
    // because it would then replace content it could not read.
    CompoundRegistration onFolder(notAFile, disk, prompter);
    EXPECT_FALSE(onFolder.Register(methanol(), 0).Registered);
    // The name in the message comes from the path in use, and the error number is given as the
    // reason.
    EXPECT_EQ(prompter.Messages.last().text,
              QStringLiteral("化合物ﾃﾞｰﾀﾌｧｲﾙ(folder.dat)を読み込めないため登録できませんでした。\n(No: 75)"));
    EXPECT_EQ(disk.Writes, 0);
}

// ---- RegisterTimer and the focus selections ----

struct ButtonCase {
    std::string name;
    std::function<void(RegistrationFields&)> change;
    bool enabled;
};
PRINT_CASE_AS_NAME(ButtonCase)

class RegisterButtonTest : public testing::TestWithParam<ButtonCase> {};

// The button asks only whether the name and all eight energies are filled in, with blanks counting
// as empty. Whether an energy is a number is left to Register, which can tell the user what is
// wrong. Atom counts may stay empty because they are taken as zero.
TEST_P(RegisterButtonTest, FollowsTheNameAndTheEnergies)
{
    RegistrationFields f = methanol();
    GetParam().change(f);
    EXPECT_EQ(RegisterButtonEnabled(f), GetParam().enabled);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, RegisterButtonTest,
    testing::Values(ButtonCase{"allFilled", [](RegistrationFields&) {}, true},
                    ButtonCase{"atomCountsEmpty", [](RegistrationFields& f) { f.Number = {}; }, true},
                    ButtonCase{"energiesNotNumbers", [](RegistrationFields& f) { f.DeltaG.fill(QStringLiteral("x")); }, true},
                    ButtonCase{"nameEmpty", [](RegistrationFields& f) { f.NewFormula.clear(); }, false},
                    ButtonCase{"nameBlank", [](RegistrationFields& f) { f.NewFormula = u"\u3000"_qs; }, false},
                    ButtonCase{"lastEnergyEmpty", [](RegistrationFields& f) { f.DeltaG[7].clear(); }, false},
                    ButtonCase{"firstEnergyBlank", [](RegistrationFields& f) { f.DeltaG[0] = QStringLiteral("  "); }, false}),
    CaseName());
// clang-format on

TEST(RegistrationFocusTest, SelectsTheFirst500CharactersOfTheNameAnd100OfANumber)
{
    // The result is the smaller of the text length and the limit of the box. The same 120
    // characters are selected whole in the name box but cut to 100 in an energy box.
    EXPECT_EQ(FocusSelectionLength({Kind::NewFormula, 0}, 600), 500);
    EXPECT_EQ(FocusSelectionLength({Kind::NewFormula, 0}, 120), 120);
    EXPECT_EQ(FocusSelectionLength({Kind::DeltaG, 3}, 120), 100);
    EXPECT_EQ(FocusSelectionLength({Kind::Number, 1}, 7), 7);
}

}  // namespace
