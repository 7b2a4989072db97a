#include "common/FileWriter.h"

#include "common/ErrorNumber.h"
#include "common/NumberFormat.h"

#include <array>
#include <exception>

namespace {

// The messages by error number; a number without a row of its own takes the last row's
// message, which for the output family names the number.
struct FailureRow {
    int Number;
    const char16_t* Output;
    const char16_t* Reaction;
    const char16_t* Figure;  // the cause, after FigureNotSaved
};

constexpr int AnyOtherNumber = 0;

constexpr const char16_t* SaveFailed = u"保存に失敗しました。ﾃﾞｨｽｸ容量が不足しているかもしれません。確認して下さい。";
constexpr const char16_t* FigureNotSaved = u"図を保存できませんでした。";

// A null output text: the number itself is the message; a null figure cause: the number after
// FigureNotSaved. A figure replaces its file through a new file beside it, so that a refusal is
// the folder's whatever the old file allows.
constexpr std::array<FailureRow, 8> FailureTable{{
    {ErrorNumber::PermissionDenied,
     u"ﾌｧｲﾙに書き込みができません。使用中でないか、ﾃﾞｨｽｸ容量が十分あるか確認してください。", SaveFailed,
     u"保存先のﾌｫﾙﾀﾞへの書き込みが許可されていません。"},
    {ErrorNumber::PathNotFound, nullptr, u"ﾊﾟｽ名が見つかりません", u"保存先のﾌｫﾙﾀﾞが見つかりません。"},
    {ErrorNumber::DiskFull, nullptr, SaveFailed, u"ﾃﾞｨｽｸ容量が不足しています。"},
    {ErrorNumber::PathFileAccess, nullptr, SaveFailed, u"同じ名前のﾌｫﾙﾀﾞなど、ﾌｧｲﾙでないものがあります。"},
    {ErrorNumber::DeviceIO, nullptr, SaveFailed, u"ﾃﾞｨｽｸの読み書きでｴﾗｰが起きました。"},
    {ErrorNumber::BadFileName, nullptr, SaveFailed, u"ﾌｧｲﾙ名が長すぎます。"},
    {ErrorNumber::OutOfMemory, nullptr, SaveFailed, u"図を描くﾒﾓﾘが足りません。"},
    {AnyOtherNumber, nullptr, SaveFailed, nullptr},
}};

}  // namespace

QString WriteFailureMessage(WrittenFile file, int number)
{
    const FailureRow* row = &FailureTable.back();
    for (const FailureRow& candidate : FailureTable) {
        if (candidate.Number == number) {
            row = &candidate;
            break;
        }
    }
    switch (file) {
    case WrittenFile::Figure:
        return QString::fromUtf16(FigureNotSaved) +
               (row->Figure ? QString::fromUtf16(row->Figure) : QStringLiteral("(No:") + NumberText(number) + u')');
    case WrittenFile::Reaction: return QString::fromUtf16(row->Reaction);
    case WrittenFile::Output: break;
    }
    return row->Output ? QString::fromUtf16(row->Output) : QStringLiteral("内部ｴﾗｰ :") + NumberText(number);
}

int WriteUserFileBytes(FileStore& files, const QString& path, const QByteArray& bytes)
{
    try {
        files.Replace(path, bytes);
        return 0;
    } catch (const std::exception& e) {
        return ErrorNumberOf(e);
    }
}
