#pragma once

#include "calc/CompoundRecord.h"
#include "common/FileAccess.h"
#include "common/ItemReader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>

class FileStore;

// One line of the compound data file as every reader of it sees the file.
struct CompoundLine {
    static constexpr int ItemsAfterName = 11;

    // A comment line or block marker: Name holds its first item, ";" included.
    bool IsComment = false;
    // A record's name (its first item), raw Shift_JIS.
    QByteArrayView Name;
    // The record's further items on its line, once read by CompoundLineReader::ReadItems;
    // ItemCount is below 11 when the line is cut short.
    std::array<QByteArrayView, ItemsAfterName> Items;
    int ItemCount = 0;
};

// Reads the compound data file a line at a time, for every reader of the file. A record ends
// at its line end, whatever its items look like: a line with an unclosed quote, too few or too
// many items costs only its own record, never the records behind it. Items beyond the eleventh
// are dropped.
//
// The views of a CompoundLine point into the reader's bytes and live as long as the reader.
class CompoundLineReader {
public:
    explicit CompoundLineReader(QByteArray bytes) : reader_(std::move(bytes)) {}

    // True when no line with an item is left (blank lines hold none).
    bool AtEnd();

    // Starts the next line and gives its first item. A record's further items are read by
    // ReadItems, or passed over when the next line starts: most readers need only the names.
    // Throws AppError(InputPastEnd) when no line is left.
    CompoundLine Next();

    // Reads the further items of the record that Next gave last.
    void ReadItems(CompoundLine& line);

private:
    ItemReader reader_;
    bool inLine_ = false;  // the items of the current line are not read yet
};

// The blocks of the compound list: the window's list panel divides the data file's records at
// its block markers (comment lines whose first item begins with ";*") into up to fourteen
// blocks, labelled 0 to 9 and A to D, and jumps to each by its label. The first marker begins
// block 0, each further one the next; the fifteenth and every later marker begins block D again.
// Records above the first marker count to block 0, in front of its start.
class CompoundBlocks {
public:
    static constexpr int Count = 14;

    // "0" … "9", "A" … "D".
    static QChar Label(int block);

    // Given every line of the file in order: for a block marker the block it begins, nullopt for
    // any other line.
    std::optional<int> BlockBegunBy(const CompoundLine& line);

    // The block of the record read now.
    int Current() const { return std::max(begun_, 0); }

private:
    int begun_ = -1;  // the block the last marker began; -1 before the first
};

// A numeric item of a record: empty reads as 0; text that, blanks removed, is anything but a
// number throws AppError(InputPastEnd) like a missing item, so that a damaged record is
// reported instead of being read as 0.
double CompoundNumber(QByteArrayView item);

// A record found by name. Its items are kept as text and read only when the caller uses them,
// so that a missing or damaged item fails where its value is needed and nowhere else.
class FoundCompound {
public:
    FoundCompound(QString name, QList<QByteArray> items) : name_(std::move(name)), items_(std::move(items)) {}

    const QString& Name() const { return name_; }

    // Item n after the name (1 = carbon … 11 = Gibbs energy at 1000 K); throws
    // AppError(InputPastEnd) when the record's line ended before it or it is not a number.
    double Item(int n) const;

    double AtomCount(Element e) const { return Item(1 + static_cast<int>(e)); }

    // Gibbs energy of formation at a tabulated temperature (300, 400, … 1000 K), kcal/mol.
    double DeltaG(int kelvin) const { return Item(kelvin / 100 + 1); }

    // The whole record; throws AppError(InputPastEnd) when it was cut short.
    CompoundRecord Record() const;

private:
    QString name_;
    QList<QByteArray> items_;
};

// The compound data file. The window keeps nothing of it in memory: every operation reads the
// file afresh, so a compound appended by the registration is found by the very next lookup.
class CompoundFile {
public:
    // How the operations read the file: afresh each time, or once, at the first that succeeds,
    // every later one using the same bytes (a run of the command line, whose lookups then see the
    // very bytes that Sha256 names).
    enum class Reading { Afresh, Once };

    static constexpr int MaxRecords = 1000;
    // Bytes read at most: the file's comment lines have no limit of their own, so the bound is
    // generous; it is there so that a link to an endless device cannot fill the memory.
    static constexpr qint64 MaxFileBytes = 256 * MiB;
    static constexpr int ItemsAfterName = CompoundLine::ItemsAfterName;

    explicit CompoundFile(QString path, Reading reading = Reading::Afresh) : path_(std::move(path)), reading_(reading)
    {
    }

    const QString& Path() const { return path_; }

    // The SHA-256 of the file's bytes in lowercase hex: with Reading::Once, of the bytes every
    // operation reads. Throws as a read of the file does.
    QByteArray Sha256() const;

    // Reads the file through and returns the number of records. Throws FileNotFound when it is
    // missing and SubscriptOutOfRange for any line after the 1000th record.
    int ScanCompoundFile() const { return SurveyCompoundFile().Records; }

    // The scan's one pass, which also tells whether a record is whole (all eleven items there,
    // each a number): a file without one is empty, or no compound data file at all.
    struct Survey {
        int Records = 0;
        bool AnyWholeRecord = false;
    };
    Survey SurveyCompoundFile() const;

    // The first record whose name equals name exactly (case counts, no trimming).
    std::optional<FoundCompound> FindCompound(const QString& name) const;

    // The names of records that differ from name only in case or by hyphens ("co2" and "CO2",
    // "nC4H10" and "n-C4H10"), in the file's order: what may have been meant by a name that
    // FindCompound does not find.
    QStringList SimilarNames(const QString& name) const;

    // Every record in file order with the block of the compound list it is in.
    struct ListedCompound {
        FoundCompound Compound;
        int Block = 0;
    };
    QList<ListedCompound> ListCompounds() const;

    // Lines whose first character is not ";" (blank lines do not count either): the records
    // of CompoundLineReader, without the scan's limit.
    int CountCompoundLines() const;

    // Appends one record line, creating the file if needed. The records already in the file
    // are never damaged: on any failure the file stays as it was. A name the file cannot hold
    // (see StorableNameProblem) throws InvalidArgument and writes nothing.
    void AppendCompound(const CompoundRecord& record) const;

    // The same, with the whole new file handed to files.Replace: the file layer that tests make
    // fail. Its failures pass through with their numbers (70, 76, 61…).
    void AppendCompound(const CompoundRecord& record, FileStore& files) const;

    // Why a name cannot be stored so that it reads back as the same record name, nullopt when
    // it can: a double quote or a control character (a line end, a tab) would end or split the
    // item; a leading ";" (after blanks) would make the line a comment; a character outside
    // Shift_JIS cannot be written at all. Character is the first one at fault.
    struct NameProblem {
        enum class Reason { DoubleQuote, ControlCharacter, LeadingSemicolon, NotInCodePage };
        Reason Why;
        char32_t Character = 0;
    };
    static std::optional<NameProblem> StorableNameProblem(const QString& name);

    // The record line as AppendCompound writes it, without the line end.
    static QString RecordLine(const CompoundRecord& record);

private:
    QByteArray bytes() const;

    QString path_;
    Reading reading_ = Reading::Afresh;
    mutable std::optional<QByteArray> kept_;  // Reading::Once: the bytes read at the first operation
};
