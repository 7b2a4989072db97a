#include "ItemReader.h"

#include "ErrorNumber.h"
#include "NumberFormat.h"
#include "ShiftJis.h"

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

}  // namespace

ItemReader::ItemReader(QByteArray bytes) : bytes_(std::move(bytes)) {}

void ItemReader::skipBlanks()
{
    for (;;) {
        while (pos_ < bytes_.size() && isBlank(bytes_[pos_]))
            ++pos_;
        // A line end where a line of items would begin is a blank line: pass over it.
        if (!atLineStart_ || pos_ >= bytes_.size() || !isLineEnd(bytes_[pos_]))
            return;
        ++pos_;
    }
}

bool ItemReader::AtEnd()
{
    skipBlanks();
    return pos_ >= bytes_.size();
}

// Consumes the "," or the line end (CR LF, lone CR or lone LF) that ends an item.
void ItemReader::consumeDelimiter()
{
    atLineStart_ = false;
    if (pos_ >= bytes_.size())
        return;
    const char c = bytes_[pos_++];
    if (c == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n')
        ++pos_;
    atLineStart_ = isLineEnd(c);
}

QByteArrayView ItemReader::ReadItem()
{
    if (AtEnd())
        throw AppError(ErrorNumber::InputPastEnd, "input past end of file");

    const QByteArrayView all(bytes_);
    qsizetype begin = pos_;
    qsizetype end;
    auto isDelimiter = [&](char c) { return c == ',' || isLineEnd(c); };

    if (bytes_[pos_] == '"') {
        begin = ++pos_;
        while (pos_ < bytes_.size() && bytes_[pos_] != '"' && !isLineEnd(bytes_[pos_]))
            ++pos_;
        end = pos_;
        while (pos_ < bytes_.size() && !isDelimiter(bytes_[pos_]))
            ++pos_;
    } else {
        while (pos_ < bytes_.size() && !isDelimiter(bytes_[pos_]))
            ++pos_;
        end = pos_;
        while (end > begin && isBlank(bytes_[end - 1]))
            --end;
    }
    consumeDelimiter();
    return all.sliced(begin, end - begin);
}

QString ItemReader::ReadText()
{
    return ShiftJis::Decode(ReadItem());
}

double ItemReader::ReadNumber()
{
    return ParseNumber(ReadText());
}
