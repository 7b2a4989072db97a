/*
 * Connects the FileStore interface to the file layer. The disk store passes each call on and
 * streams its outputs into a FileReplacement, while a store that defines no Open of its own
 * collects the pieces in memory and gets them through Replace on Commit. The free functions work
 * on either kind and turn exceptions into a state or a bool where a failure is no concern of the
 * caller.
 */
#include "common/FileStore.h"

#include "common/ErrorNumber.h"
#include "common/FileAccess.h"
#include "common/ShiftJis.h"

namespace {

// The pieces held until Commit hands them to the files' Replace.
class HeldOutputFile : public OutputFile {
public:
    // The reference is used again in Commit, so the store must outlive the output it opened.
    HeldOutputFile(FileStore& files, const QString& path) : files_(files), path_(path) {}

    void Write(QByteArrayView bytes) override { bytes_.append(bytes); }
    void Commit() override { files_.Replace(path_, bytes_); }

private:
    FileStore& files_;
    QString path_;
    QByteArray bytes_;
};

class DiskOutputFile : public OutputFile {
public:
    explicit DiskOutputFile(const QString& path) : file_(path) {}

    void Write(QByteArrayView bytes) override { file_.Write(bytes); }
    // Without this override the empty Finish of the base would run, and a full disk would show
    // only in Commit, when other outputs of the command may already be replaced.
    void Finish() override { file_.Finish(); }
    void Commit() override { file_.Commit(); }

private:
    FileReplacement file_;
};

}  // namespace

std::unique_ptr<OutputFile> FileStore::Open(const QString& path)
{
    return std::make_unique<HeldOutputFile>(*this, path);
}

QByteArray DiskFileStore::Read(const QString& path, qint64 maxBytes) const
{
    return ReadFileBytes(path, maxBytes);
}

bool DiskFileStore::Exists(const QString& path) const
{
    return FileExists(path);
}

void DiskFileStore::Replace(const QString& path, const QByteArray& bytes)
{
    ReplaceFileBytes(path, bytes);
}

std::unique_ptr<OutputFile> DiskFileStore::Open(const QString& path)
{
    return std::make_unique<DiskOutputFile>(path);
}

FileContents ReadIfThere(const FileStore& files, const QString& path, qint64 maxBytes)
{
    try {
        return {ReadState::Read, files.Read(path, maxBytes)};
    } catch (const AppError& e) {
        // ReadFileBytes throws FileNotFound also for a folder, a pipe or a file past maxBytes, so
        // those count as Missing; a refused permission ends as Unreadable.
        const bool missing = e.number() == ErrorNumber::FileNotFound || e.number() == ErrorNumber::PathNotFound;
        return {missing ? ReadState::Missing : ReadState::Unreadable, {}};
    } catch (const std::exception&) {
        return {ReadState::Unreadable, {}};
    }
}

bool ReplaceQuietly(FileStore& files, const QString& path, const QByteArray& bytes)
{
    try {
        files.Replace(path, bytes);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void AppendTextLine(FileStore& files, const QString& path, const QString& line, qint64 maxBytes)
{
    const auto newLine = ShiftJis::Encode(line + QStringLiteral("\r\n"));
    if (!newLine)
        throw AppError(ErrorNumber::InvalidArgument, "text not representable in Shift_JIS");
    // Copy the old bytes untouched: decoding and encoding again could change them, since CP932
    // has characters with two codes.
    QByteArray bytes = FileExists(path) ? ReadFileBytes(path, maxBytes) : QByteArray();
    // A last line without its line end would run into the new one.
    if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
        bytes += "\r\n";
    bytes += *newLine;
    // With maxBytes 100, 95 old bytes ending in LF and a line of four ASCII letters make 95 + 4 +
    // 2 = 101 bytes, which is refused before Replace is called.
    if (bytes.size() > maxBytes)
        throw AppError(ErrorNumber::PathFileAccess, "file past its bound");
    files.Replace(path, bytes);
}
