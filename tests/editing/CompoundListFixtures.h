#pragma once

#include "editing/CompoundList.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <initializer_list>

// Small compound data files, written as the registration writes them.

// One record line; name is raw Shift_JIS, written between double quotes.
inline QByteArray RecordLine(const QByteArray& name)
{
    return "\"" + name + "\", 1, 4, 0,-12.0,-10.0,-8.0,-6.0,-4.0,-2.0, 0, 2\r\n";
}

inline QByteArray Records(std::initializer_list<const char*> names)
{
    QByteArray bytes;
    for (const char* name : names)
        bytes += RecordLine(name);
    return bytes;
}

// Records whose list entries (name and tab) come to exactly characters characters (at least 10).
inline QByteArray FillerRecords(int characters)
{
    QByteArray bytes;
    int index = 0;
    while (characters > 0) {
        const int entry = characters > 150 ? 100 : characters;
        QByteArray name = "F" + QByteArray::number(index++);
        name += QByteArray(entry - 1 - name.size(), 'x');
        bytes += RecordLine(name);
        characters -= entry;
    }
    return bytes;
}

inline const QString TabText = QStringLiteral("\t");

inline QString Separator(int block)
{
    return CompoundListText::BlockSeparator(block) + TabText;
}

// A list of four blocks as the search tests use it: block 0 holds CO2 and CO; block 1 H2O;
// block 2 CH4 and "Methyl alcohol"; block 3 ".*(" names.
inline QByteArray FourBlockFile()
{
    return ";*\r\n" + Records({"CO2", "CO"}) + ";* one\r\n" + Records({"H2O"}) + ";* two\r\n" +
           Records({"CH4", "Methyl alcohol"}) + ";* three\r\n" + Records({"C.*(X", "ch3ch2oh"});
}

inline QString ListOf(const QByteArray& bytes)
{
    CompoundList list;
    list.Build(bytes);
    return list.Text();
}
