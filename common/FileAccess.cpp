#include "common/FileAccess.h"

#include "common/ErrorNumber.h"
#include "common/FileErrors.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The working folder's bytes, and its name as Qt shows it, when the two differ.
struct LossyFolder {
    QByteArray Bytes;
    QString Shown;
};

std::optional<LossyFolder> lossyWorkingFolder()
{
    // Asked each time, not kept: it is one system call, and tests move between folders.
    QByteArray bytes(4096, Qt::Uninitialized);
    while (::getcwd(bytes.data(), size_t(bytes.size())) == nullptr) {
        if (errno != ERANGE)
            return std::nullopt;
        bytes.resize(bytes.size() * 2);
    }
    bytes.truncate(qsizetype(qstrlen(bytes.constData())));
    const QString shown = QFile::decodeName(bytes);
    if (QFile::encodeName(shown) == bytes)
        return std::nullopt;
    return LossyFolder{bytes, shown};
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Opens for reading without waiting for a writer, as a pipe's open would; the descriptor is
// known to be a regular file after it, and status describes it. -1 with errno set on failure;
// errno ENOENT for a file that is no regular file.
int openRegularForReading(const QByteArray& name, struct stat& status)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        errno = ENOENT;
        return -1;
    }
    return fd;
}

[[noreturn]] void throwNoUsableFile(FileFault fault, const char* what)
{
    throw AppError(ErrorNumber::FileNotFound, fault, what);
}

}  // namespace

QString LocalFileName(const QString& path)
{
    const auto folder = lossyWorkingFolder();
    if (!folder)
        return path;
    if (path == folder->Shown || path == folder->Shown + u'/')
        return QStringLiteral(".");
    const QString inside = folder->Shown.endsWith(u'/') ? folder->Shown : folder->Shown + u'/';
    if (path.startsWith(inside))
        return path.mid(inside.size());
    return path;
}

QByteArray ReadFileBytes(const QString& path, qint64 maxBytes)
{
    const QByteArray name = QFile::encodeName(LocalFileName(path));
    // A folder is there but cannot be read as a file; anything else that is no regular file
    // counts as no file at all.
    if (IsFolder(name))
        throw AppError(ErrorNumber::PathFileAccess, FileFault::Folder, "a folder stands at the path");
    if (ExistsAsSomethingElse(name))
        throwNoUsableFile(FileFault::NotRegular, "not a regular file");
    struct stat status {};
    const int fd = openRegularForReading(name, status);
    if (fd < 0) {
        const int saved = errno;
        ThrowFileError(name, true, saved);
    }
    const Descriptor file(fd);
    if (status.st_size > maxBytes)
        throwNoUsableFile(FileFault::PastBound, "file past its bound");

    // Read up to one byte past the bound: a file that grew since fstat is caught too.
    QByteArray bytes;
    bytes.resize(qsizetype(status.st_size) + 1);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > maxBytes)
                throwNoUsableFile(FileFault::PastBound, "file past its bound");
            bytes.resize(qsizetype(std::min<qint64>(maxBytes + 1, qint64(bytes.size()) * 2)));
        }
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw AppError(ErrorNumber::DeviceIO, "read error");
        }
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > maxBytes)
        throwNoUsableFile(FileFault::PastBound, "file past its bound");
    bytes.truncate(filled);
    return bytes;
}

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QByteArray name = QFile::encodeName(LocalFileName(path));
    struct stat status {};
    const int fd = openRegularForReading(name, status);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool IsSpecialFile(const QString& path)
{
    return ExistsAsSomethingElse(QFile::encodeName(LocalFileName(path)));
}

namespace {

// The name a file would have once links and "." and ".." are resolved: the file's own real name
// when it is there, else its folder's real name and its last part.
QByteArray resolvedName(const QByteArray& name)
{
    if (char* real = ::realpath(name.constData(), nullptr)) {
        QByteArray resolved(real);
        std::free(real);
        return resolved;
    }
    const QByteArray folder = FolderOf(name);
    const QByteArray last = name.mid(name.lastIndexOf('/') + 1);
    if (char* real = ::realpath(folder.constData(), nullptr)) {
        QByteArray resolved(real);
        std::free(real);
        return resolved.endsWith('/') ? resolved + last : resolved + '/' + last;
    }
    return name;
}

}  // namespace

bool SameFile(const QString& first, const QString& second)
{
    const QByteArray a = QFile::encodeName(LocalFileName(first));
    const QByteArray b = QFile::encodeName(LocalFileName(second));
    struct stat statusA {};
    struct stat statusB {};
    const bool thereA = ::stat(a.constData(), &statusA) == 0;
    const bool thereB = ::stat(b.constData(), &statusB) == 0;
    if (thereA && thereB)
        return statusA.st_dev == statusB.st_dev && statusA.st_ino == statusB.st_ino;
    if (thereA != thereB)
        return false;
    return resolvedName(a) == resolvedName(b);
}

namespace {

std::optional<FileIdentity> regularIdentity(int result, const struct stat& status)
{
    if (result != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileIdentity{quint64(status.st_dev), quint64(status.st_ino)};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const QString& path)
{
    struct stat status {};
    return regularIdentity(::stat(QFile::encodeName(LocalFileName(path)).constData(), &status), status);
}

std::optional<FileIdentity> IdentityOfDescriptor(int fd)
{
    struct stat status {};
    return regularIdentity(::fstat(fd, &status), status);
}
