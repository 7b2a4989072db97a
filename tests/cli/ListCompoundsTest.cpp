// --list-compounds: the data file's compounds for a script, in every format, as the file holds
// them and in the blocks of the window's list.
#include "CalcCommandFixture.h"
#include "CaseName.h"

#include <QJsonArray>
#include <QSet>

#include <array>

#include <gtest/gtest.h>

namespace {

// A compound as a script reads it from the list.
struct Listed {
    QString name;
    // C, H and O sit at 0 to 2 and the energies at 3 to 10, which is the column order with name
    // and block left out. The amounts are doubles because a record may hold a fraction, such as
    // the 2.5 of C\D.
    std::array<double, 11> numbers;  // C, H, O, then the Gibbs energies at 300 … 1000 K
    // Kept as text. The expected values count the ;* markers above a record less one, and give 0
    // where there is none: H2 has no marker and CO has one, so both are in 0, while the katakana
    // record has four above it and is in 3.
    QString block;

    // Compares the doubles exactly, which holds only because fileOf writes enough digits to
    // restore them.
    friend bool operator==(const Listed&, const Listed&) = default;
    // GoogleTest finds this by argument-dependent lookup and uses it in failure messages. It
    // prints name and block only, so two records that differ just in a number look alike there.
    friend void PrintTo(const Listed& c, std::ostream* os)
    {
        *os << c.name.toStdString() << " " << c.block.toStdString();
    }
};

// A record of the test's data file, with the lines above it, its name in Shift_JIS and what the
// list gives for it.
struct FileRecord {
    // Carries its own line ends, since fileOf puts nothing between it and the record's opening
    // quote.
    QByteArray linesAbove;
    QByteArray name;
    Listed listed;
};

// Names with a tab, a comma, a backslash and half-width katakana; records above the first block
// marker, a plain comment that is no marker and an empty block.
const QList<FileRecord> Records{
    {"; compounds of the list test\r\n", "H2", {"H2", {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "0"}},
    {"", "a\tb", {"a\tb", {1, 2, 3, -1.5, -2.25, 1e-3, 4, 5, 6, 7, 8}, "0"}},
    {";* gases\r\n",
     "CO",
     {"CO", {1, 0, 1, -32.8213, -34.9735, -37.1416, -39.3087, -41.4664, -43.6111, -45.7416, -47.8577}, "0"}},
    {";* alcohols\r\n; a plain comment\r\n",
     "Methyl, alcohol",
     {"Methyl, alcohol", {1, 4, 1, -38, -36, -34, -32, -30, -28, -26, -24}, "1"}},
    {"", "C\\D", {"C\\D", {2.5, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}, "1"}},
    {";*\r\n;* after an empty block\r\n",
     "\xD2\xC0\xC9\xB0\xD9",
     {QStringLiteral("ﾒﾀﾉｰﾙ"), {1, 4, 1, -39, -37, -35, -33, -31, -29, -27, -25}, "3"}},
};

// Names go between the quotes as raw bytes with no escaping, so a name in Records must not hold a
// double quote.
QByteArray fileOf(const QList<FileRecord>& records)
{
    QByteArray bytes;
    for (const FileRecord& r : records) {
        bytes += r.linesAbove + '"' + r.name + '"';
        // Seventeen significant digits bring every double back unchanged when the text is parsed.
        for (const double n : r.listed.numbers)
            bytes += ", " + QByteArray::number(n, 'g', 17);
        bytes += "\r\n";
    }
    return bytes;
}

// Keeps the order of Records, so comparing against it checks the order of the list as well as its
// contents.
QList<Listed> expected()
{
    QList<Listed> all;
    for (const FileRecord& r : Records)
        all << r.listed;
    return all;
}

// The fields of a tsv line, its escapes undone.
QStringList tsvFields(const QByteArray& line)
{
    QStringList fields;
    // Splitting before undoing escapes is sound because a tab inside a name arrives as a backslash
    // and a t, not as a tab byte.
    for (const QByteArray& field : line.split('\t')) {
        QString text;
        for (qsizetype i = 0; i < field.size(); ++i) {
            // A backslash that ends the field has nothing to escape and is kept as it stands.
            if (field[i] != '\\' || i + 1 == field.size()) {
                text += QChar(field[i]);
                continue;
            }
            const char c = field[++i];
            // Any other escaped character stands for itself, so a doubled backslash gives one:
            // C\\D in the output becomes C\D.
            text += c == 't' ? u'\t' : c == 'n' ? u'\n' : c == 'r' ? u'\r' : QChar(c);
        }
        // Each byte was held as one Latin-1 character until here. Turning them back into bytes
        // first lets a multi-byte UTF-8 character, such as the three bytes of a half-width
        // katakana, decode as a whole.
        fields << QString::fromUtf8(text.toLatin1());
    }
    return fields;
}

// The fields of a csv line: quoted fields with their doubled quotes.
QStringList csvFields(const QByteArray& line)
{
    // Starts with one empty entry so that fields.last() exists from the first comma on, and for a
    // line with no comma at all.
    QStringList fields{QString()};
    QByteArray field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Must be tested before the single quote below, or a doubled quote would close and reopen
        // the field and be lost from the text.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            // Decoded only once the field is complete, as a single byte may be part of a longer
            // UTF-8 character.
            fields.last() = QString::fromUtf8(field);
            fields << QString();
            field.clear();
        } else {
            field += c;
        }
    }
    // No comma follows the last field, so it is stored here.
    fields.last() = QString::fromUtf8(field);
    return fields;
}

Listed fromFields(const QStringList& header, const QStringList& fields)
{
    // An EXPECT, because ASSERT cannot be used in a function that returns a value. The value()
    // calls and the loop bounds below keep a short or long line from reading or writing out of
    // range.
    EXPECT_EQ(fields.size(), header.size());
    Listed c{fields.value(0), {}, fields.value(4)};
    // i runs over the columns and n over the numbers: 13 columns less name at 0 and block at 4
    // fill the 11 places.
    for (qsizetype i = 0, n = 0; i < fields.size() && n < 11; ++i) {
        if (i == 0 || i == 4)
            continue;
        bool ok = false;
        c.numbers[size_t(n++)] = fields[i].toDouble(&ok);
        EXPECT_TRUE(ok) << fields[i].toStdString();
    }
    return c;
}

Listed fromObject(const QStringList& header, const QJsonObject& object)
{
    // jsonl gives each object a kind that is no column. In json there is none and the removal does
    // nothing.
    QStringList keys = object.keys();
    keys.removeOne(QStringLiteral("kind"));
    // Compared as sets because QJsonObject sorts its keys and so loses the column order.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()), QSet<QString>(header.begin(), header.end()))
        << "the members are the columns";
    // toString() gives an empty string for a JSON number, so block has to be written as a string
    // to match.
    Listed c{object["name"].toString(), {}, object["block"].toString()};
    // n has no bound of its own: the test asserts 13 columns before calling this, which makes
    // exactly 11 numbers.
    for (qsizetype i = 1, n = 0; i < header.size(); ++i) {
        if (i != 4)
            c.numbers[size_t(n++)] = object[header[i]].toDouble();
    }
    return c;
}

class ListCompoundsTest : public CalcCommandTest, public testing::WithParamInterface<const char*> {
public:
    // Initialised after the base fixture, whose folder it needs, and written anew for each format.
    QString listFile = folder.Write("list.dat", fileOf(Records));

    // The header of the delimited formats: the columns of every format.
    QStringList header()
    {
        // Runs without --format, so the default output has to be tsv for tsvFields to read it.
        const CalcOutcome tsv = run({"--list-compounds", "--data", listFile});
        return tsvFields(tsv.Output.left(tsv.Output.indexOf('\n')));
    }
};

// Before, --list-compounds was an unknown option and a script had to read the Shift_JIS file.
TEST_P(ListCompoundsTest, ListsEveryRecordAsTheFileHoldsItWithItsBlock)
{
    const QByteArray format = GetParam();
    const CalcOutcome outcome = run({"--list-compounds", "--data", listFile, "--format", QString::fromLatin1(format)});
    ASSERT_EQ(outcome.Code, ExitCode::Ok) << outcome.Errors.toStdString();
    EXPECT_TRUE(outcome.Errors.isEmpty());
    const QStringList columns = header();
    // Has to stop the test on failure, since columns[12] and fromObject rely on this size.
    ASSERT_EQ(columns.size(), 13);
    EXPECT_EQ(columns.mid(0, 5), (QStringList{"name", "C", "H", "O", "block"}));
    EXPECT_EQ(columns[5], "dGf_300K_kcal_per_mol");
    EXPECT_EQ(columns[12], "dGf_1000K_kcal_per_mol");

    QList<Listed> listed;
    if (format == "tsv" || format == "csv") {
        const bool csv = format == "csv";
        QByteArrayList lines = outcome.Output.split('\n');
        // The output ends in a line break, so the split leaves an empty last piece. takeLast()
        // checks it and also removes it, so that it is not read as a record.
        ASSERT_TRUE(lines.takeLast().isEmpty());
        for (QByteArray& line : lines) {
            // Only csv ends its lines in CR LF; the CR is cut off before the last field is parsed.
            EXPECT_EQ(line.endsWith('\r'), csv);
            if (csv)
                line.chop(1);
        }
        EXPECT_EQ(csv ? csvFields(lines.first()) : tsvFields(lines.first()), columns);
        for (const QByteArray& line : lines.mid(1))
            listed << fromFields(columns, csv ? csvFields(line) : tsvFields(line));
    } else if (format == "json") {
        const QJsonObject whole = QJsonDocument::fromJson(outcome.Output).object();
        EXPECT_EQ(whole["meta"]["data_file"].toString(), listFile);
        for (const QJsonValue& c : whole["compounds"].toArray())
            listed << fromObject(columns, c.toObject());
    } else {
        const QList<QJsonObject> objects = jsonLines(outcome.Output);
        ASSERT_FALSE(objects.isEmpty());
        EXPECT_EQ(objects.first()["kind"].toString(), "meta");
        EXPECT_EQ(objects.first()["data_file"].toString(), listFile);
        for (const QJsonObject& c : objects.mid(1)) {
            EXPECT_EQ(c["kind"].toString(), "compound");
            listed << fromObject(columns, c);
        }
    }
    EXPECT_EQ(listed, expected());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Formats, ListCompoundsTest, testing::Values("tsv", "csv", "json", "jsonl"));
// clang-format on

TEST_F(CalcCommandTest, TheCompoundListGoesToOutAndVerboseNamesItsDataFile)
{
    const QString out = folder.Path("list.tsv");
    const CalcOutcome written = run({"--list-compounds", "--out", out, "--verbose"});
    ASSERT_EQ(written.Code, ExitCode::Ok) << written.Errors.toStdString();
    EXPECT_TRUE(written.Output.isEmpty());
    EXPECT_EQ(written.Errors, QStringLiteral("solvarin-calc: data file %1\n").arg(data));
    // The same list on standard output, without --out or --verbose: neither option may change its
    // bytes.
    const QByteArray listed = run({"--list-compounds"}).Output;
    EXPECT_EQ(TempFolder::Read(out), listed);
    EXPECT_EQ(listed.count('\n'), 1 + 8) << "a header and the fixture's eight records";
}

// A damaged record is reported, never listed with a guess, and nothing is written.
TEST_F(CalcCommandTest, ADamagedRecordFailsTheCompoundListNamingIt)
{
    // The record ends after its first energy, with four numbers instead of eleven, and follows
    // intact ones, so the empty output below shows that those are held back too.
    const QString damaged = folder.Write("damaged.dat", Compounds + "\"CUT\", 1, 2, 0,-5\r\n");
    const CalcOutcome outcome = run({"--list-compounds", "--data", damaged, "--format", "json"});
    EXPECT_EQ(outcome.Code, ExitCode::DataFile);
    EXPECT_TRUE(outcome.Output.isEmpty());
    const QJsonObject error = QJsonDocument::fromJson(outcome.Errors.toUtf8()).object();
    EXPECT_EQ(error["code"].toString(), "data-file-damaged");
    EXPECT_TRUE(error["message"].toString().contains(QStringLiteral("\"CUT\""))) << outcome.Errors.toStdString();
}

struct ListRefusalCase {
    std::string name;
    QStringList args;
    // The text without the program's prefix and the line end, which the test adds before comparing
    // the whole of standard error.
    const char* message;
};
PRINT_CASE_AS_NAME(ListRefusalCase)

class ListCompoundsRefusalTest : public CalcCommandTest, public testing::WithParamInterface<ListRefusalCase> {};

TEST_P(ListCompoundsRefusalTest, IsAnInputErrorAndWritesNothing)
{
    const CalcOutcome outcome = run(QStringList{"--list-compounds"} + GetParam().args);
    EXPECT_EQ(outcome.Code, ExitCode::Input);
    EXPECT_TRUE(outcome.Output.isEmpty());
    EXPECT_EQ(outcome.Errors, QStringLiteral("solvarin-calc: %1\n").arg(QString::fromUtf8(GetParam().message)));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Options, ListCompoundsRefusalTest,
    testing::Values(
        ListRefusalCase{"aReaction", {"CO2 + CH4 = 2 CO + 2 H2"}, "--list-compounds lists the data file: no reaction goes with it"},
        ListRefusalCase{"aRunsOption", {"--ratio", "1:1"}, "--list-compounds takes --data, --format, --out and --verbose, not --ratio"},
        ListRefusalCase{"aBatch", {"--batch", "cases.txt"}, "--list-compounds takes --data, --format, --out and --verbose, not --batch"},
        ListRefusalCase{"theReport", {"--format", "report"}, "--list-compounds gives tsv, csv, json or jsonl, not --format report"}),
    CaseName());
// clang-format on

}  // namespace
