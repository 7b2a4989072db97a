// The item reader over any bytes: it always ends, every item lies inside one line, and reading
// a line's first item then skipping the rest of the line meets the same lines as reading all.
#include "FuzzCheck.h"
#include "common/ErrorNumber.h"
#include "common/ItemReader.h"
#include "common/ShiftJis.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // Every item, grouped by line; the first item of each line.
    QList<QByteArray> firstItems;
    {
        ItemReader reader(bytes);
        qsizetype items = 0;
        while (!reader.AtEnd()) {
            const bool newLine = reader.AtLineEnd();
            const QByteArrayView item = reader.ReadItem();
            // An item never holds a line end, and each takes at least its delimiter.
            check(!item.contains('\r') && !item.contains('\n'));
            check(++items <= bytes.size() + 1);
            if (newLine)
                firstItems.append(item.toByteArray());
            ShiftJis::Decode(item);
        }
        try {
            reader.ReadItem();
            check(false);
        } catch (const AppError& e) {
            check(e.number() == ErrorNumber::InputPastEnd);
        }
    }

    {
        ItemReader reader(bytes);
        qsizetype line = 0;
        while (!reader.AtEnd()) {
            const QByteArrayView item = reader.ReadItem();
            check(line < firstItems.size() && item == firstItems[line]);
            ++line;
            reader.SkipRestOfLine();
            check(reader.AtLineEnd());
        }
        check(line == firstItems.size());
    }
    return 0;
}
