#pragma once
// A tsv or csv table of solvarin-calc read as a script reads it: the header's names, and each
// row's fields by the name of their column, so that a test says which quantity it checks.
#include <QByteArray>
#include <QByteArrayList>
#include <QList>

#include <gtest/gtest.h>

class PointTable {
public:
    // Fields are split at every separator: names that CSV quotes around one are not for here.
    PointTable(const QByteArray& output, char separator)
    {
        const QByteArrayList lines = output.split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
            if (i == 0)
                header_ = line.split(separator);
            else if (!line.isEmpty())
                rows_ << line.split(separator);
        }
    }

    const QByteArrayList& Header() const { return header_; }
    qsizetype Rows() const { return rows_.size(); }
    const QByteArrayList& Row(qsizetype row) const { return rows_[row]; }

    qsizetype Column(const QByteArray& name) const
    {
        const qsizetype column = header_.indexOf(name);
        if (column < 0)
            ADD_FAILURE() << "no column " << name.toStdString() << " in " << header_.join(' ').toStdString();
        return column;
    }

    QByteArray At(qsizetype row, const QByteArray& name) const
    {
        const qsizetype column = Column(name);
        return column >= 0 && column < rows_[row].size() ? rows_[row][column] : QByteArray();
    }

    double Number(qsizetype row, const QByteArray& name) const { return At(row, name).toDouble(); }

private:
    QByteArrayList header_;
    QList<QByteArrayList> rows_;
};
