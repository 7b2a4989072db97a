#include "CompoundFile.h"

#include "ErrorNumber.h"
#include "ItemReader.h"
#include "NumberFormat.h"
#include "ShiftJis.h"

namespace {

bool isComment(QByteArrayView item)
{
    return item.startsWith(';');
}

// Compares a raw item with a name without decoding plain ASCII items, which are most of them.
bool itemEquals(QByteArrayView item, const QString& name)
{
    return ShiftJis::IsAscii(item) ? QLatin1StringView(item) == name : ShiftJis::Decode(item) == name;
}

// Skips comment items and returns the next record's name; nullopt at the end of the file.
std::optional<QByteArrayView> nextName(ItemReader& reader)
{
    while (!reader.AtEnd()) {
        const QByteArrayView item = reader.ReadItem();
        if (!isComment(item))
            return item;
    }
    return std::nullopt;
}

void skipItems(ItemReader& reader, int count)
{
    while (count-- > 0 && reader.SkipItem()) {
    }
}

}  // namespace

double FoundCompound::Item(int n) const
{
    if (n < 1 || n > items_.size())
        throw AppError(ErrorNumber::InputPastEnd, "input past end of file");
    return items_[n - 1];
}

CompoundRecord FoundCompound::Record() const
{
    CompoundRecord record;
    record.Name = name_;
    record.Carbon = Item(1);
    record.Hydrogen = Item(2);
    record.Oxygen = Item(3);
    for (int k = 0; k < TabulatedTemperatureCount; ++k)
        record.DeltaG[k] = Item(4 + k);
    return record;
}

int CompoundFile::ScanCompoundFile() const
{
    ItemReader reader(ReadFileBytes(path_));
    int records = 0;
    while (!reader.AtEnd()) {
        if (records == MaxRecords)
            throw AppError(ErrorNumber::SubscriptOutOfRange, "more than 1000 records");
        if (isComment(reader.ReadItem()))
            continue;
        ++records;
        skipItems(reader, ItemsAfterName);
    }
    return records;
}

std::optional<FoundCompound> CompoundFile::FindCompound(const QString& name) const
{
    ItemReader reader(ReadFileBytes(path_));
    while (const auto item = nextName(reader)) {
        if (!itemEquals(*item, name)) {
            skipItems(reader, ItemsAfterName);
            continue;
        }
        QList<double> items;
        for (int i = 0; i < ItemsAfterName && !reader.AtEnd(); ++i)
            items.append(reader.ReadNumber());
        return FoundCompound(name, std::move(items));
    }
    return std::nullopt;
}

int CompoundFile::CountCompoundLines() const
{
    // Counted as the item reader sees lines: blanks before the first character are passed
    // over, so a blank line or an indented comment is not taken for a record.
    const QByteArray bytes = ReadFileBytes(path_);
    const QByteArrayView all(bytes);
    int count = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= all.size(); ++i) {
        if (i < all.size() && all[i] != '\r' && all[i] != '\n')
            continue;
        const QByteArrayView line = all.sliced(start, i - start).trimmed();
        if (!line.isEmpty() && !line.startsWith(';'))
            ++count;
        start = i + 1;
    }
    return count;
}

QString CompoundFile::RecordLine(const CompoundRecord& record)
{
    QString line = u'"' + record.Name + u'"';
    for (double value : {record.Carbon, record.Hydrogen, record.Oxygen})
        line += u',' + NumberText(value);
    for (double value : record.DeltaG)
        line += u',' + NumberText(value);
    return line;
}

void CompoundFile::AppendCompound(const CompoundRecord& record) const
{
    const QString& name = record.Name;
    if (name.contains(u'"') || name.contains(u'\r') || name.contains(u'\n') || name.trimmed().startsWith(u';'))
        throw AppError(ErrorNumber::InvalidArgument, "name cannot be stored");
    AppendTextLine(path_, RecordLine(record));
}
