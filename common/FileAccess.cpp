#include "common/FileAccess.h"

#include "common/ErrorNumber.h"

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

int errorNumberFromErrno(int error, bool reading)
{
    switch (error) {
    case ENOENT: return reading ? ErrorNumber::FileNotFound : ErrorNumber::PathNotFound;
    case ENOTDIR: return ErrorNumber::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return ErrorNumber::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ErrorNumber::DiskFull;
    case EIO: return ErrorNumber::DeviceIO;
    case ENAMETOOLONG: return ErrorNumber::BadFileName;
    default: return ErrorNumber::PathFileAccess;
    }
}

// The folder part of a native name: "." for a bare name.
QByteArray folderOf(const QByteArray& name)
{
    const qsizetype slash = name.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : name.left(slash);
}

bool isFolder(const QByteArray& name)
{
    struct stat status {};
    return ::stat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// name: a native name from LocalFileName. Asked of the file system by its bytes, since Qt's own
// view of a relative name goes through the working folder's text.
[[noreturn]] void throwFileError(const QByteArray& name, bool reading, int savedErrno)
{
    int number;
    FileFault fault = FileFault::Unknown;
    if (reading && savedErrno == ENOENT) {
        // openRegularForReading says ENOENT also of a file that is no regular file.
        const bool there = ::access(name.constData(), F_OK) == 0;
        number = there || isFolder(folderOf(name)) ? ErrorNumber::FileNotFound : ErrorNumber::PathNotFound;
        fault = there ? FileFault::NotRegular : FileFault::Missing;
    } else if (!reading && !isFolder(folderOf(name))) {
        number = ErrorNumber::PathNotFound;
    } else if (isFolder(name)) {
        number = ErrorNumber::PathFileAccess;
        fault = FileFault::Folder;
    } else {
        number = errorNumberFromErrno(savedErrno, reading);
    }
    throw AppError(number, fault, "file error");
}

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

bool existsAsSomethingElse(const QByteArray& name)
{
    struct stat status {};
    return ::stat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode);
}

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
    if (isFolder(name))
        throw AppError(ErrorNumber::PathFileAccess, FileFault::Folder, "a folder stands at the path");
    if (existsAsSomethingElse(name))
        throwNoUsableFile(FileFault::NotRegular, "not a regular file");
    struct stat status {};
    const int fd = openRegularForReading(name, status);
    if (fd < 0) {
        const int saved = errno;
        throwFileError(name, true, saved);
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

FileReplacement::FileReplacement(const QString& path)
{
    name_ = QFile::encodeName(LocalFileName(path));
    // Renaming a new file over a pipe or a device (through a link, /dev itself) is never what
    // the user meant by saving.
    if (existsAsSomethingElse(name_))
        throw AppError(ErrorNumber::PathFileAccess, isFolder(name_) ? FileFault::Folder : FileFault::NotRegular,
                       "no regular file stands at the path");
    // A link is kept, and the file it points to replaced.
    struct stat link {};
    if (::lstat(name_.constData(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* target = ::realpath(name_.constData(), nullptr)) {
            name_ = target;
            std::free(target);
        }
    }

    // The new contents go to a temporary file beside the old one, which is renamed over it only
    // when every byte reached the disk: a failure on the way (a full disk) leaves the old file
    // whole. Done with the system's calls, since Qt's own would make the name absolute through
    // the working folder's text.
    temporary_ = name_ + ".XXXXXX";
    fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        const int saved = errno;
        throwFileError(name_, false, saved);
    }
    // The old file's permissions, or those a new file gets.
    struct stat old {};
    mode_t mode;
    if (::stat(name_.constData(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd_, mode) != 0)
        fail("chmod error");
}

FileReplacement::~FileReplacement()
{
    // Not committed: the old file stays as it was.
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temporary_.constData());
    }
}

void FileReplacement::fail(const char* what)
{
    const int saved = errno;
    ::close(fd_);
    ::unlink(temporary_.constData());
    fd_ = -1;
    throw AppError(errorNumberFromErrno(saved, false), what);
}

void FileReplacement::Write(QByteArrayView bytes)
{
    if (fd_ < 0)
        throw AppError(ErrorNumber::InternalError, "write after the end");
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t put = ::write(fd_, bytes.data() + written, size_t(bytes.size() - written));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            fail("write error");
        written += put;
    }
}

void FileReplacement::Commit()
{
    if (fd_ < 0)
        throw AppError(ErrorNumber::InternalError, "commit after the end");
    if (::fsync(fd_) != 0)
        fail("sync error");
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) {
        const int saved = errno;
        ::unlink(temporary_.constData());
        throw AppError(errorNumberFromErrno(saved, false), "close error");
    }
    if (::rename(temporary_.constData(), name_.constData()) != 0) {
        const int saved = errno;
        ::unlink(temporary_.constData());
        if (isFolder(name_))
            throw AppError(ErrorNumber::PathFileAccess, FileFault::Folder, "rename error");
        throw AppError(errorNumberFromErrno(saved, false), "rename error");
    }
}

void ReplaceFileBytes(const QString& path, const QByteArray& bytes)
{
    FileReplacement file(path);
    file.Write(bytes);
    file.Commit();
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
    return existsAsSomethingElse(QFile::encodeName(LocalFileName(path)));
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
    const QByteArray folder = folderOf(name);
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
