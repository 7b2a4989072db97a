#pragma once

#include "CompoundRecord.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// A record found by name. The items after the name are read only as far as the caller uses
// them: a record cut short at the end of the file fails only when a missing item is asked for.
class FoundCompound {
public:
    FoundCompound(QString name, QList<double> items) : name_(std::move(name)), items_(std::move(items)) {}

    const QString& Name() const { return name_; }

    // Item n after the name (1 = carbon … 11 = Gibbs energy at 1000 K); throws
    // AppError(InputPastEnd) when the file ended before it.
    double Item(int n) const;

    double AtomCount(Element e) const { return Item(1 + static_cast<int>(e)); }

    // Gibbs energy of formation at a tabulated temperature (300, 400, … 1000 K), kcal/mol.
    double DeltaG(int kelvin) const { return Item(kelvin / 100 + 1); }

    // The whole record; throws AppError(InputPastEnd) when it was cut short.
    CompoundRecord Record() const;

private:
    QString name_;
    QList<double> items_;
};

// The compound data file. Nothing of it is kept in memory: every operation reads the file
// afresh, so a compound appended by the registration is found by the very next lookup.
class CompoundFile {
public:
    static constexpr int MaxRecords = 1000;
    static constexpr int ItemsAfterName = 11;

    explicit CompoundFile(QString path) : path_(std::move(path)) {}

    const QString& Path() const { return path_; }

    // Reads the file through and returns the number of records. Throws FileNotFound when it is
    // missing and SubscriptOutOfRange for any item after the 1000th record.
    int ScanCompoundFile() const;

    // The first record whose name equals name exactly (case counts, no trimming).
    std::optional<FoundCompound> FindCompound(const QString& name) const;

    // Lines whose first character is not ";" (blank lines do not count either).
    int CountCompoundLines() const;

    // Appends one record line, creating the file if needed. The records already in the file
    // are never damaged: on any failure the file stays as it was. A name the file cannot hold
    // (a double quote, a line end, a leading ";", a character outside Shift_JIS) throws
    // InvalidArgument and writes nothing.
    void AppendCompound(const CompoundRecord& record) const;

    // The record line as AppendCompound writes it, without the line end.
    static QString RecordLine(const CompoundRecord& record);

private:
    QString path_;
};
