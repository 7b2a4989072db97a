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
};

constexpr int AnyOtherNumber = 0;

constexpr const char16_t* SaveFailed = u"保存に失敗しました。ﾃﾞｨｽｸ容量が不足しているかもしれません。確認して下さい。";

// A null output text: the number itself is the message.
constexpr std::array<FailureRow, 3> FailureTable{{
    {ErrorNumber::PermissionDenied,
     u"ﾌｧｲﾙに書き込みができません。使用中でないか、ﾃﾞｨｽｸ容量が十分あるか確認してください。", SaveFailed},
    {ErrorNumber::PathNotFound, nullptr, u"ﾊﾟｽ名が見つかりません"},
    {AnyOtherNumber, nullptr, SaveFailed},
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
    const char16_t* text = file == WrittenFile::Output ? row->Output : row->Reaction;
    return text ? QString::fromUtf16(text) : QStringLiteral("内部ｴﾗｰ :") + NumberText(number);
}

int WriteUserFileBytes(OutputFiles& files, const QString& path, const QByteArray& bytes)
{
    try {
        files.Replace(path, bytes);
        return 0;
    } catch (const std::exception& e) {
        return ErrorNumberOf(e);
    }
}
