/*
 * Reads, searches and extends the compound data file, a text of comment lines and records made of
 * a name and its numbers. CompoundLineReader walks it in a fixed rhythm: AtEnd, then Next for the
 * name, then ReadItems if the numbers are wanted. Lookups keep items as raw bytes and convert them
 * on request, so a damaged record can be found or listed and fails only when its numbers are used.
 * CompoundFile gets its bytes in one place, which either keeps the first read or reads the file
 * anew.
 */
#include "calc/CompoundFile.h"

#include "calc/CalcError.h"
#include "common/ErrorNumber.h"
#include "common/FileAccess.h"
#include "common/FileStore.h"
#include "common/ItemReader.h"
#include "common/NumberFormat.h"
#include "common/ShiftJis.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace {

// Compares a raw item with a name without decoding plain ASCII items, which are most of them.
bool itemEquals(QByteArrayView item, const QString& name)
{
    return ShiftJis::IsAscii(item) ? QLatin1StringView(item) == name : ShiftJis::Decode(item) == name;
}

}  // namespace

// More than a query: it passes over the unread rest of the current line. Called between Next and
// ReadItems, it would lose the record's items.
bool CompoundLineReader::AtEnd()
{
    if (inLine_) {
        reader_.SkipRestOfLine();
        inLine_ = false;
    }
    return reader_.AtEnd();
}

CompoundLine CompoundLineReader::Next()
{
    AtEnd();  // passes over what is left of the previous line
    CompoundLine line;
    line.Name = reader_.ReadItem();
    line.IsComment = line.Name.startsWith(';');
    // Marks a record whose items are still waiting, so that ReadItems may fetch them or the next
    // AtEnd skip them.
    inLine_ = !line.IsComment;
    if (line.IsComment)
        reader_.SkipRestOfLine();
    return line;
}

void CompoundLineReader::ReadItems(CompoundLine& line)
{
    if (!inLine_)
        return;
    // A short line ends the loop early and leaves ItemCount below the full number, which callers
    // must check. Surplus items are passed over below.
    while (line.ItemCount < CompoundLine::ItemsAfterName && !reader_.AtLineEnd() && !reader_.AtEnd())
        line.Items[size_t(line.ItemCount++)] = reader_.ReadItem();
    reader_.SkipRestOfLine();
    inLine_ = false;
}

QChar CompoundBlocks::Label(int block)
{
    // Blocks 0 to 9 are labelled with digits and go on with letters: 10 is A, 11 is B.
    return block < 10 ? QChar(u'0' + block) : QChar(u'A' + (block - 10));
}

std::optional<int> CompoundBlocks::BlockBegunBy(const CompoundLine& line)
{
    if (!line.IsComment || !line.Name.startsWith(";*"))
        return std::nullopt;
    // Headings beyond the last block stay in that block, so the index remains within Count.
    begun_ = std::min(begun_ + 1, Count - 1);
    return begun_;
}

double CompoundNumber(QByteArrayView item)
{
    // The whole item has to be a number. The error thrown otherwise is the one a missing item
    // gives, so both kinds of damage reach the user as the same message.
    const auto value = ParseWholeNumber(ShiftJis::Decode(item));
    if (!value)
        throw AppError(ErrorNumber::InputPastEnd, "compound data item is not a number");
    return *value;
}

namespace {

// A record whose eleven items are all there and each a number.
bool isWhole(CompoundLineReader& lines, CompoundLine& line)
{
    lines.ReadItems(line);
    if (line.ItemCount < CompoundLine::ItemsAfterName)
        return false;
    // The converted values are dropped; the conversion serves only as a test, and its exception
    // becomes a plain false.
    try {
        for (const QByteArrayView item : line.Items)
            CompoundNumber(item);
    } catch (const AppError&) {
        return false;
    }
    return true;
}

}  // namespace

double FoundCompound::Item(int n) const
{
    try {
        // n counts from 1, and a record cut short holds fewer items than a full one. The error is
        // thrown inside the try so that it also leaves with the compound's name.
        if (n < 1 || n > items_.size())
            throw AppError(ErrorNumber::InputPastEnd, "input past end of file");
        return CompoundNumber(items_[n - 1]);
    } catch (const AppError& e) {
        if (e.number() != ErrorNumber::InputPastEnd)
            throw;
        throw CalcError(e, {.Compound = name_});
    }
}

CompoundRecord FoundCompound::Record() const
{
    CompoundRecord record;
    record.Name = name_;
    record.Carbon = Item(1);
    record.Hydrogen = Item(2);
    record.Oxygen = Item(3);
    // Items 1 to 3 are the atom counts, so DeltaG[0] is item 4. The first bad item ends the
    // conversion with a CalcError.
    for (int k = 0; k < TabulatedTemperatureCount; ++k)
        record.DeltaG[k] = Item(4 + k);
    return record;
}

QByteArray CompoundFile::bytes() const
{
    if (kept_)
        return *kept_;
    QByteArray read = ReadFileBytes(path_, MaxFileBytes);
    // Only Reading::Once keeps the bytes, so that lookups, survey and hash agree on one content
    // even if the file changes meanwhile.
    if (reading_ == Reading::Once)
        kept_ = read;
    return read;
}

QByteArray CompoundFile::Sha256() const
{
    return QCryptographicHash::hash(bytes(), QCryptographicHash::Sha256).toHex();
}

CompoundFile::Survey CompoundFile::SurveyCompoundFile() const
{
    CompoundLineReader lines(bytes());
    Survey survey;
    while (!lines.AtEnd()) {
        if (survey.Records == MaxRecords)
            throw AppError(ErrorNumber::SubscriptOutOfRange, "more than 1000 records");
        CompoundLine line = lines.Next();
        if (line.IsComment)
            continue;
        // Comments do not count. Once a whole record has been seen, the items of later ones stay
        // unread and AtEnd passes over them.
        ++survey.Records;
        // Items are read only until one record proves whole: nearly always the first.
        if (!survey.AnyWholeRecord)
            survey.AnyWholeRecord = isWhole(lines, line);
    }
    return survey;
}

namespace {

FoundCompound foundCompound(CompoundLineReader& lines, CompoundLine& line, QString name)
{
    lines.ReadItems(line);
    QList<QByteArray> items;
    // The line's items are views, so they are copied into byte arrays of their own for a result
    // that outlives the reader.
    for (int i = 0; i < line.ItemCount; ++i)
        items.append(line.Items[size_t(i)].toByteArray());
    return FoundCompound(std::move(name), std::move(items));
}

}  // namespace

// The first record with exactly this name wins; later duplicates are never reached.
std::optional<FoundCompound> CompoundFile::FindCompound(const QString& name) const
{
    CompoundLineReader lines(bytes());
    while (!lines.AtEnd()) {
        CompoundLine line = lines.Next();
        if (line.IsComment || !itemEquals(line.Name, name))
            continue;
        return foundCompound(lines, line, name);
    }
    return std::nullopt;
}

QStringList CompoundFile::SimilarNames(const QString& name) const
{
    // Hyphens and letter case do not count: n-Butane and NBUTANE both become nbutane. The exact
    // name itself is left out below, and repeated records give one entry.
    auto key = [](QString text) { return text.remove(u'-').toCaseFolded(); };
    const QString wanted = key(name);
    QStringList similar;
    CompoundLineReader lines(bytes());
    while (!lines.AtEnd()) {
        const CompoundLine line = lines.Next();
        if (line.IsComment)
            continue;
        const QString candidate = ShiftJis::Decode(line.Name);
        if (candidate != name && key(candidate) == wanted && !similar.contains(candidate))
            similar << candidate;
    }
    return similar;
}

QList<CompoundFile::ListedCompound> CompoundFile::ListCompounds() const
{
    CompoundLineReader lines(bytes());
    CompoundBlocks blocks;
    QList<ListedCompound> listed;
    while (!lines.AtEnd()) {
        CompoundLine line = lines.Next();
        // Comments must go through blocks in file order, as a record belongs to the block that is
        // current when it is met.
        if (line.IsComment)
            blocks.BlockBegunBy(line);
        else
            listed.append({foundCompound(lines, line, ShiftJis::Decode(line.Name)), blocks.Current()});
    }
    return listed;
}

int CompoundFile::CountCompoundLines() const
{
    CompoundLineReader lines(bytes());
    int count = 0;
    while (!lines.AtEnd())
        count += lines.Next().IsComment ? 0 : 1;
    return count;
}

QString CompoundFile::RecordLine(const CompoundRecord& record)
{
    // The name is written without escaping, so it has to have passed StorableNameProblem. The
    // numbers follow in the order that Record reads them.
    QString line = u'"' + record.Name + u'"';
    for (double value : {record.Carbon, record.Hydrogen, record.Oxygen})
        line += u',' + NumberText(value);
    for (double value : record.DeltaG)
        line += u',' + NumberText(value);
    return line;
}

std::optional<CompoundFile::NameProblem> CompoundFile::StorableNameProblem(const QString& name)
{
    using Reason = NameProblem::Reason;
    // A record starting with a semicolon would be read back as a comment; blanks in front do not
    // hide it from this test.
    if (TrimBlanks(name).startsWith(u';'))
        return NameProblem{Reason::LeadingSemicolon, U';'};
    for (qsizetype i = 0; i < name.size();) {
        // A surrogate pair is taken as one character: U+1F600 fills two QChars but is tested and
        // reported as a single code, and i then moves on by 2.
        const qsizetype length =
            name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate() ? 2 : 1;
        const char32_t code = length == 2 ? QChar::surrogateToUcs4(name[i], name[i + 1]) : name[i].unicode();
        if (code == U'"')
            return NameProblem{Reason::DoubleQuote, code};
        // Control characters include line breaks, which would split the record over two lines.
        if (code < 0x20 || code == 0x7F)
            return NameProblem{Reason::ControlCharacter, code};
        if (!ShiftJis::Encode(QStringView(name).sliced(i, length)))
            return NameProblem{Reason::NotInCodePage, code};
        i += length;
    }
    return std::nullopt;
}

void CompoundFile::AppendCompound(const CompoundRecord& record) const
{
    DiskFileStore disk;
    AppendCompound(record, disk);
}

void CompoundFile::AppendCompound(const CompoundRecord& record, FileStore& files) const
{
    if (StorableNameProblem(record.Name))
        throw AppError(ErrorNumber::InvalidArgument, "name cannot be stored");
    // Dropped before the write, so that even an append that throws leaves the next operation
    // reading the file itself.
    kept_.reset();  // the next operation reads the file with its new record
    AppendTextLine(files, path_, RecordLine(record), MaxFileBytes);
}
