#pragma once

#include <QString>

#include <algorithm>

// The path up to and including its last separator ("/" or "\\"), empty when there is none.
inline QString DirectoryPart(const QString& path)
{
    const qsizetype last = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return last < 0 ? QString() : path.left(last + 1);
}
