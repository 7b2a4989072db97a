#include "common/FileWriter.h"

#include "CaseName.h"
#include "FileSizeLimit.h"
#include "MemoryFileStore.h"
#include "TempFiles.h"
#include "common/ErrorNumber.h"

#include <QDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

const QString WriteDenied =
    QStringLiteral("ﾌｧｲﾙに書き込みができません。使用中でないか、ﾃﾞｨｽｸ容量が十分あるか確認してください。");
const QString SaveFailed =
    QStringLiteral("保存に失敗しました。ﾃﾞｨｽｸ容量が不足しているかもしれません。確認して下さい。");
const QString NoPath = QStringLiteral("ﾊﾟｽ名が見つかりません");
const QString FigureNotSaved = QStringLiteral("図を保存できませんでした。");

// Every failure a write can meet and what each family of files says about it: a row that slips
// changes what the user reads after a failed save. Each number also comes back from the writer
// as it is, with nothing written.
TEST(WriteFailureTest, EachNumberIsToldInEachFamilysWords)
{
    const struct {
        const char* name;
        int number;
        QString output;
        QString reaction;
        QString figure;
    } failures[] = {
        {"permissionDenied", ErrorNumber::PermissionDenied, WriteDenied, SaveFailed,
         FigureNotSaved + QStringLiteral("保存先のﾌｫﾙﾀﾞへの書き込みが許可されていません。")},
        {"missingFolder", ErrorNumber::PathNotFound, QStringLiteral("内部ｴﾗｰ : 76"), NoPath,
         FigureNotSaved + QStringLiteral("保存先のﾌｫﾙﾀﾞが見つかりません。")},
        {"diskFull", ErrorNumber::DiskFull, QStringLiteral("内部ｴﾗｰ : 61"), SaveFailed,
         FigureNotSaved + QStringLiteral("ﾃﾞｨｽｸ容量が不足しています。")},
        {"deviceError", ErrorNumber::DeviceIO, QStringLiteral("内部ｴﾗｰ : 57"), SaveFailed,
         FigureNotSaved + QStringLiteral("ﾃﾞｨｽｸの読み書きでｴﾗｰが起きました。")},
        {"otherAccess", ErrorNumber::PathFileAccess, QStringLiteral("内部ｴﾗｰ : 75"), SaveFailed,
         FigureNotSaved + QStringLiteral("同じ名前のﾌｫﾙﾀﾞなど、ﾌｧｲﾙでないものがあります。")},
        {"nameTooLong", ErrorNumber::BadFileName, QStringLiteral("内部ｴﾗｰ : 52"), SaveFailed,
         FigureNotSaved + QStringLiteral("ﾌｧｲﾙ名が長すぎます。")},
        {"noMemory", ErrorNumber::OutOfMemory, QStringLiteral("内部ｴﾗｰ : 7"), SaveFailed,
         FigureNotSaved + QStringLiteral("図を描くﾒﾓﾘが足りません。")},
        {"notInTheCodePage", ErrorNumber::InvalidArgument, QStringLiteral("内部ｴﾗｰ : 5"), SaveFailed,
         FigureNotSaved + QStringLiteral("(No: 5)")},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(WriteFailureMessage(WrittenFile::Output, f.number), f.output);
        EXPECT_EQ(WriteFailureMessage(WrittenFile::Reaction, f.number), f.reaction);
        EXPECT_EQ(WriteFailureMessage(WrittenFile::Figure, f.number), f.figure);

        MemoryFileStore files;
        files.FailWith = f.number;
        EXPECT_EQ(WriteUserFileBytes(files, QStringLiteral("/out/a.txt"), "bytes"), f.number);
        EXPECT_EQ(files.Writes, 1);
        EXPECT_TRUE(files.Files.isEmpty());
    }
}

// On disk: the file is written whole, and each way the disk refuses comes back with its number
// while the earlier file stays as it was and no temporary file is left.
struct DiskCase {
    const char* name;
    std::function<QString(const TempFolder&)> prepare;  // the path to write
    int number;
};
PRINT_CASE_AS_NAME(DiskCase)

class WriteUserFileBytesTest : public testing::TestWithParam<DiskCase> {};

TEST_P(WriteUserFileBytesTest, FailsWithItsNumberAndLeavesTheFolderAsItWas)
{
    TempFolder folder;
    folder.Write(QStringLiteral("earlier.txt"), "earlier\r\n");
    const QString path = GetParam().prepare(folder);
    const QStringList before = QDir(folder.Path(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    DiskFileStore disk;

    int number;
    {
        // 4 KiB fit below the limit, the rest meets the full disk.
        const FileSizeLimit full(4096);
        number = WriteUserFileBytes(disk, path, QByteArray(64 * 1024, 'x'));
    }

    EXPECT_EQ(number, GetParam().number);
    EXPECT_EQ(QDir(folder.Path(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(TempFolder::Read(folder.Path(QStringLiteral("earlier.txt"))), "earlier\r\n");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteUserFileBytesTest,
    testing::Values(
        DiskCase{"fullDiskOverAnEarlierFile", [](const TempFolder& f) { return f.Path(QStringLiteral("earlier.txt")); },
                 ErrorNumber::DiskFull},
        DiskCase{"fullDiskForANewFile", [](const TempFolder& f) { return f.Path(QStringLiteral("new.txt")); },
                 ErrorNumber::DiskFull},
        DiskCase{"missingFolder", [](const TempFolder& f) { return f.Path(QStringLiteral("none/new.txt")); },
                 ErrorNumber::PathNotFound},
        DiskCase{"folderChosenAsTheFile",
                 [](const TempFolder& f) {
                     QDir(f.Path(QString())).mkdir(QStringLiteral("dir.txt"));
                     return f.Path(QStringLiteral("dir.txt"));
                 },
                 ErrorNumber::PathFileAccess}),
    CaseName());
// clang-format on

TEST(WriteUserFileBytesDiskTest, WritesEveryByte)
{
    TempFolder folder;
    const QString path = folder.Write(QStringLiteral("a.txt"), "earlier\r\n");
    const QByteArray bytes(64 * 1024, 'y');
    DiskFileStore disk;
    EXPECT_EQ(WriteUserFileBytes(disk, path, bytes), 0);
    EXPECT_EQ(TempFolder::Read(path), bytes);
}

}  // namespace
