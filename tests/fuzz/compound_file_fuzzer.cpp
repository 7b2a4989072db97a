// The compound data file's readers on any file: the scan, the lookup and the count end without
// a crash, agree on what is a record, and fail only with the numbers they are allowed.
#include "FuzzCheck.h"
#include "calc/CompoundFile.h"
#include "common/ErrorNumber.h"
#include "common/ShiftJis.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

const QString& dataFile()
{
    static const QTemporaryDir folder;
    static const QString path = QDir(folder.path()).filePath(QStringLiteral("Kendrova.dat"));
    return path;
}

// Reads an item as a record's user does; the item's text decides whether it may fail.
void checkItem(const FoundCompound& found, const CompoundLine& line, int n)
{
    std::optional<double> expected;
    int expectedError = ErrorNumber::InputPastEnd;
    if (n <= line.ItemCount) {
        try {
            expected = CompoundNumber(line.Items[size_t(n - 1)]);
        } catch (const AppError& e) {
            expectedError = e.number();
        }
    }
    try {
        const double value = found.Item(n);
        check(expected && value == *expected);
    } catch (const AppError& e) {
        check(!expected && e.number() == expectedError);
        check(e.number() == ErrorNumber::InputPastEnd || e.number() == ErrorNumber::Overflow);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        QFile file(dataFile());
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    const CompoundFile compounds(dataFile());

    // The records as the shared line reader sees them, with their items; then only the names,
    // which must give the same lines.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    CompoundLineReader lines(bytes);
    int records = 0;
    int linesAfterLimit = 0;
    int totalLines = 0;
    std::optional<CompoundLine> firstRecord;
    while (!lines.AtEnd()) {
        ++totalLines;
        CompoundLine line = lines.Next();
        lines.ReadItems(line);
        check(line.ItemCount >= 0 && line.ItemCount <= CompoundLine::ItemsAfterName);
        check(!line.IsComment || line.ItemCount == 0);
        linesAfterLimit += records >= CompoundFile::MaxRecords;
        if (line.IsComment)
            continue;
        ++records;
        if (!firstRecord)
            firstRecord = line;
    }

    CompoundLineReader names(bytes);
    int lineCount = 0;
    while (!names.AtEnd()) {
        names.Next();
        ++lineCount;
    }
    check(lineCount == totalLines);

    check(compounds.CountCompoundLines() == records);
    try {
        check(compounds.ScanCompoundFile() == records);
        check(linesAfterLimit == 0);
    } catch (const AppError& e) {
        check(e.number() == ErrorNumber::SubscriptOutOfRange && linesAfterLimit > 0);
    }

    // The first record is found under its own name, and every item reads as its text says.
    if (firstRecord) {
        const auto found = compounds.FindCompound(ShiftJis::Decode(firstRecord->Name));
        check(found.has_value());
        for (int n = 1; n <= CompoundLine::ItemsAfterName + 1; ++n)
            checkItem(*found, *firstRecord, n);
    }
    check(!compounds.FindCompound(QStringLiteral("\n")));  // no name holds a line end
    return 0;
}
