// jsonl: json's objects one a line, so that a result of any size is read a line at a time; and
// the meta of every json and jsonl output naming the data file by the SHA-256 of its bytes.
#include "CalcCommandFixture.h"
#include "CaseName.h"

#include <QJsonArray>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// An object of a line without what only jsonl gives it.
QJsonObject withoutKind(QJsonObject object)
{
    object.remove(QStringLiteral("kind"));
    return object;
}

struct JsonLinesCase {
    std::string name;
    QStringList args;
    bool notes = false;  // the run has notes, so that their lines are compared too
};
PRINT_CASE_AS_NAME(JsonLinesCase)

class JsonLinesTest : public CalcCommandTest, public testing::WithParamInterface<JsonLinesCase> {};

// Before, --format jsonl was refused. The lines hold json's meta, then its points, answers and
// notes, each the same object with its kind first: the same numbers, read a line at a time.
TEST_P(JsonLinesTest, EachLineIsOneOfJsonsObjectsMetaFirstThenPointsAnswersAndNotes)
{
    const CalcOutcome json = run(QStringList(GetParam().args) << "--format"
                                                              << "json");
    const CalcOutcome lines = run(QStringList(GetParam().args) << "--format"
                                                               << "jsonl");
    ASSERT_EQ(json.Code, ExitCode::Ok) << json.Errors.toStdString();
    ASSERT_EQ(lines.Code, ExitCode::Ok) << lines.Errors.toStdString();
    EXPECT_TRUE(lines.Errors.isEmpty());
    const QJsonObject whole = QJsonDocument::fromJson(json.Output).object();

    const QList<QJsonObject> objects = jsonLines(lines.Output);
    ASSERT_FALSE(objects.isEmpty());
    EXPECT_EQ(objects.first()["kind"].toString(), "meta");
    EXPECT_EQ(withoutKind(objects.first()), whole["meta"].toObject());
    const QStringList order{"meta", "point", "answer", "note"};
    QJsonArray points, answers, notes;
    qsizetype last = 1;
    for (const QJsonObject& object : objects.mid(1)) {
        const qsizetype kind = order.indexOf(object["kind"].toString());
        ASSERT_GE(kind, last) << "a point, answer or note, in that order: " << object["kind"].toString().toStdString();
        last = kind;
        if (kind == 1)
            points.append(withoutKind(object));
        else if (kind == 2)
            answers.append(withoutKind(object));
        else {
            EXPECT_EQ(object.size(), 2) << "the kind and the text";
            notes.append(object["text"]);
        }
    }
    EXPECT_EQ(points, whole["points"].toArray());
    EXPECT_EQ(answers, whole["answers"].toArray());
    EXPECT_EQ(notes, whole["notes"].toArray());
    EXPECT_FALSE(points.isEmpty());
    EXPECT_EQ(notes.isEmpty(), !GetParam().notes);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Runs, JsonLinesTest,
    testing::Values(JsonLinesCase{"logSweep", CalcCommandTest::dryReforming({"--pressure-sweep", "0.5:4:3:log"}), true},
                    JsonLinesCase{"compositionAndNotes", CalcCommandTest::dryReforming(
                                      {"--composition", "--pressure", "1", "--pressure", "30", "--mode", "100"}), true},
                    JsonLinesCase{"gridOfOnesOwn", CalcCommandTest::dryReforming({"--kelvin", "--temps", "300:1100:50"})}),
    CaseName());
// clang-format on

struct JsonErrorCase {
    std::string name;
    QStringList args;
    ExitCode code;
};
PRINT_CASE_AS_NAME(JsonErrorCase)

class JsonLinesErrorTest : public CalcCommandTest, public testing::WithParamInterface<JsonErrorCase> {};

// Standard error holds one JSON object and nothing else, as with json, also for a command line
// that does not parse.
TEST_P(JsonLinesErrorTest, IsOneJsonObjectOnStandardErrorAndNothingOnStandardOutput)
{
    const CalcOutcome outcome = run(QStringList(GetParam().args) << "--format"
                                                                 << "jsonl");
    EXPECT_EQ(outcome.Code, GetParam().code);
    EXPECT_TRUE(outcome.Output.isEmpty());
    const QList<QJsonObject> errors = jsonLines(outcome.Errors.toUtf8());
    ASSERT_EQ(errors.size(), 1) << outcome.Errors.toStdString();
    EXPECT_EQ(errors.first()["exit_code"].toInt(), int(GetParam().code));
    EXPECT_FALSE(errors.first()["code"].toString().isEmpty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Failures, JsonLinesErrorTest,
    testing::Values(JsonErrorCase{"zeroRatio", CalcCommandTest::dryReforming({"--ratio", "0:1"}), ExitCode::Input},
                    JsonErrorCase{"unknownOption", CalcCommandTest::dryReforming({"--nonsense"}), ExitCode::Input},
                    JsonErrorCase{"missingData", CalcCommandTest::dryReforming({"--data", "/nonexistent/Kendrova.dat"}),
                                  ExitCode::DataFile}),
    CaseName());
// clang-format on

// ---- data_sha256 ----------------------------------------------------------------------------

// The hash of the file as coreutils computes it.
QString sha256sumOf(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("sha256sum"), {path});
    EXPECT_TRUE(process.waitForFinished(30000));
    return QString::fromLatin1(process.readAllStandardOutput().left(64));
}

// Every meta of an output: json's and its cases', or the meta lines of jsonl.
QList<QJsonObject> metasOf(const QByteArray& output, bool lines)
{
    QList<QJsonObject> metas;
    if (lines) {
        for (const QJsonObject& object : jsonLines(output)) {
            if (object["kind"] == QStringLiteral("meta"))
                metas << object;
        }
        return metas;
    }
    const QJsonObject whole = QJsonDocument::fromJson(output).object();
    metas << whole["meta"].toObject();
    for (const QJsonValue& c : whole["cases"].toArray()) {
        if (c.toObject().contains("meta"))
            metas << c["meta"].toObject();
    }
    return metas;
}

struct ShaCase {
    std::string name;
    QStringList args;  // %BATCH: a batch file of two cases and a failing line
    int metas;
};
PRINT_CASE_AS_NAME(ShaCase)

class DataSha256Test : public CalcCommandTest, public testing::WithParamInterface<ShaCase> {};

// After the window's first start the tool finds the user's copy of the data file instead of the
// shipped one: the meta tells them apart by their bytes.
TEST_P(DataSha256Test, EveryMetaNamesTheDataFileByTheSha256OfItsBytes)
{
    const QString batch = folder.Write("cases.txt",
                                       "\"CO2 + CH4 = 2 CO + 2 H2\" --ratio 1:1 --limit CO2\n"
                                       "\"CO2 + CH4 = 2 CO + 2 H2\" --ratio 1:1\n"
                                       "\"CO2 + CH4 = 2 CO + 2 H2\" --ratio 2:1 --limit CH4 --mode 100\n");
    const QString expected = sha256sumOf(data);
    ASSERT_EQ(expected.size(), 64);
    for (const char* format : {"json", "jsonl"}) {
        QStringList args = GetParam().args;
        args.replaceInStrings(QStringLiteral("%BATCH"), batch);
        const CalcOutcome outcome = run(args << "--format" << format);
        const QList<QJsonObject> metas = metasOf(outcome.Output, QByteArrayView(format) == "jsonl");
        ASSERT_EQ(metas.size(), GetParam().metas) << format;
        for (const QJsonObject& meta : metas)
            EXPECT_EQ(meta["data_sha256"].toString(), expected) << format;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Outputs, DataSha256Test,
    testing::Values(ShaCase{"run", CalcCommandTest::dryReforming(), 1},
                    ShaCase{"batch", {"--batch", "%BATCH"}, 3},
                    ShaCase{"compoundList", {"--list-compounds"}, 1}),
    CaseName());
// clang-format on

TEST_F(CalcCommandTest, ABatchWhoseDataFileCannotBeReadHasNoSha256)
{
    const QString batch = folder.Write("cases.txt", "\"CO2 + CH4 = 2 CO + 2 H2\" --ratio 1:1 --limit CO2\n");
    const CalcOutcome outcome = run({"--batch", batch, "--data", folder.Path("missing.dat"), "--format", "jsonl"});
    EXPECT_EQ(outcome.Code, ExitCode::DataFile);
    const QList<QJsonObject> objects = jsonLines(outcome.Output);
    ASSERT_EQ(objects.size(), 2);
    EXPECT_TRUE(objects[0]["data_sha256"].isNull());
    EXPECT_TRUE(objects[0].contains("data_sha256"));
    EXPECT_EQ(objects[1]["kind"].toString(), "error");
    EXPECT_EQ(objects[1]["error"]["code"].toString(), "data-file-unreadable");
}

}  // namespace
