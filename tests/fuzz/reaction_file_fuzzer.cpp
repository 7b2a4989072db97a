// The reaction file over any bytes: reading never fails but by the header test or an empty file;
// values that can be written read back as themselves, and writing them again gives the same
// bytes.
#include "FuzzCheck.h"
#include "calc/ReactionFile.h"
#include "common/ErrorNumber.h"

#include <QDateTime>

#include <cstdint>
#include <cstdlib>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    std::optional<ReactionFile::Values> values;
    try {
        values = ReactionFile::Parse(bytes);
    } catch (const AppError& e) {
        check(e.number() == ErrorNumber::InputPastEnd);
        return 0;
    }
    if (!values)
        return 0;
    (void)ReactionFile::LimitRow((*values)[ReactionFile::LimitItem]);

    const QDateTime time(QDate(2024, 5, 6), QTime(12, 0, 0));
    const std::optional<QByteArray> written = ReactionFile::Format(*values, time);
    if (!written) {
        bool unstorable = false;
        for (const QString& value : *values)
            unstorable = unstorable || ReactionFile::UnstorableCharacter(value).has_value();
        check(unstorable);
        return 0;
    }
    const std::optional<ReactionFile::Values> reread = ReactionFile::Parse(*written);
    check(reread && *reread == *values);
    check(ReactionFile::Format(*reread, time) == written);
    return 0;
}
