#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Reads the items of the program's list-style text files. Commas and line ends delimit items;
// an item that begins with a double quote runs to the next double quote (or, when that is
// missing, to the line end), and the quotes are not part of it. Blanks before an item are
// skipped, and so are blank lines between lines of items; blanks after an unquoted item and
// text between a closing quote and the next delimiter are dropped.
//
// The delimiters all lie below 0x40 and are never the trail byte of a Shift_JIS character,
// so the raw bytes can be split first and each item decoded afterwards.
//
// Every compound lookup reads its file through this class from the start, so the byte loops
// are kept in this header where the compiler can fold them into the caller.
class ItemReader {
public:
    explicit ItemReader(QByteArray bytes)
        : bytes_(std::move(bytes)), pos_(bytes_.constData()), end_(pos_ + bytes_.size())
    {
    }

    // True when no item is left.
    bool AtEnd()
    {
        skipBlanks();
        return pos_ == end_;
    }

    // The next item's raw bytes; throws AppError(InputPastEnd) when no item is left.
    QByteArrayView ReadItem()
    {
        if (AtEnd())
            throwPastEnd();
        return takeItem();
    }

    // Passes over the next item; false when none was left.
    bool SkipItem()
    {
        if (AtEnd())
            return false;
        takeItem();
        return true;
    }

    // True when no further item stands on the line of the last item read: that item ended at
    // a line end or at the end of the file (also true before the first item).
    bool AtLineEnd() const { return atLineStart_ || pos_ == end_; }

    // Passes over whatever is left of the current line, its line end included. Quoted items end
    // at a line end too, so the line end found here is the one the items would end at.
    void SkipRestOfLine()
    {
        const char* p = pos_;
        while (!atLineStart_ && p < end_) {
            const char c = *p++;
            if (!isLineEnd(c))
                continue;
            if (c == '\r' && p < end_ && *p == '\n')
                ++p;
            atLineStart_ = true;
        }
        pos_ = p;
    }

    // The next item decoded from Shift_JIS.
    QString ReadText();

    // The next item read as a number by the leading-number rule.
    double ReadNumber();

private:
    static bool isBlank(char c) { return c == ' ' || c == '\t'; }
    static bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
    static bool isDelimiter(char c) { return c == ',' || isLineEnd(c); }

    [[noreturn]] static void throwPastEnd();

    void skipBlanks()
    {
        const char* p = pos_;
        for (;;) {
            while (p < end_ && isBlank(*p))
                ++p;
            // A line end where a line of items would begin is a blank line: pass over it.
            if (!atLineStart_ || p == end_ || !isLineEnd(*p))
                break;
            ++p;
        }
        pos_ = p;
    }

    // Reads the item at pos_ (not at the end) and consumes the "," or the line end (CR LF,
    // lone CR or lone LF) behind it.
    QByteArrayView takeItem()
    {
        const char* p = pos_;
        const char* const last = end_;
        const char* begin = p;
        const char* end;
        if (*p == '"') {
            begin = ++p;
            while (p < last && *p != '"' && !isLineEnd(*p))
                ++p;
            end = p;
            while (p < last && !isDelimiter(*p))
                ++p;
        } else {
            while (p < last && !isDelimiter(*p))
                ++p;
            end = p;
            while (end > begin && isBlank(end[-1]))
                --end;
        }
        atLineStart_ = false;
        if (p < last) {
            const char c = *p++;
            if (c == '\r' && p < last && *p == '\n')
                ++p;
            atLineStart_ = isLineEnd(c);
        }
        pos_ = p;
        return QByteArrayView(begin, end - begin);
    }

    QByteArray bytes_;
    const char* pos_;
    const char* end_;
    bool atLineStart_ = true;
};
