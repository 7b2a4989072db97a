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
class ItemReader {
public:
    explicit ItemReader(QByteArray bytes);

    // True when no item is left.
    bool AtEnd();

    // The next item's raw bytes; throws AppError(InputPastEnd) when no item is left.
    QByteArrayView ReadItem();

    // The next item decoded from Shift_JIS.
    QString ReadText();

    // The next item read as a number by the leading-number rule.
    double ReadNumber();

private:
    void skipBlanks();
    void consumeDelimiter();

    QByteArray bytes_;
    qsizetype pos_ = 0;
    bool atLineStart_ = true;
};
