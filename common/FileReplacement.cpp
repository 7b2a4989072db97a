#include "common/ErrorNumber.h"
#include "common/FileAccess.h"
#include "common/FileErrors.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The file a link leads to, also where it is not there yet: a dangling link given as an output
// names the file to make, as a shell's ">" would make it. Other names come back as they are.
QByteArray linkTarget(QByteArray name)
{
    if (char* target = ::realpath(name.constData(), nullptr)) {
        QByteArray resolved(target);
        std::free(target);
        return resolved;
    }
    for (int hop = 0; hop < 40; ++hop) {
        struct stat link {};
        if (::lstat(name.constData(), &link) != 0 || !S_ISLNK(link.st_mode))
            return name;
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(name.constData(), target.data(), size_t(target.size()));
        if (length <= 0 || length >= target.size())
            return name;
        target.truncate(length);
        name = target.startsWith('/') ? target : FolderOf(name) + '/' + target;
    }
    return name;
}

// A short name beside the file, whatever the length of the file's own: a name of 255 bytes
// still gets its temporary.
QByteArray temporaryName(const QByteArray& folder)
{
    return folder + "/.solvarin-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

// The permissions the new file gets: the old file's, or those the user's umask gives.
mode_t modeFor(const QByteArray& name)
{
    struct stat old {};
    if (::stat(name.constData(), &old) == 0)
        return old.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The file system cannot make a file without a name here (or the kernel knows no O_TMPFILE).
bool unnamedRefused(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Gives the unnamed file behind fd the name; false with errno where it cannot.
bool linkUnnamed(int fd, const QByteArray& name)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    // Without /proc, AT_EMPTY_PATH does the same where the process may use it.
    return errno == ENOENT && ::linkat(fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0;
}

}  // namespace

FileReplacement::FileReplacement(const QString& path, Temporary preferred)
{
    name_ = linkTarget(QFile::encodeName(LocalFileName(path)));
    // Renaming a new file over a pipe or a device (through a link, /dev itself) is never what
    // the user meant by saving.
    if (ExistsAsSomethingElse(name_))
        throw AppError(ErrorNumber::PathFileAccess, IsFolder(name_) ? FileFault::Folder : FileFault::NotRegular,
                       "no regular file stands at the path");
    if (::access(name_.constData(), F_OK) == 0 && ::access(name_.constData(), W_OK) != 0 && errno == EACCES)
        throw AppError(ErrorNumber::PermissionDenied, "the file is write-protected");

    // Written with the system's calls, since Qt's own would make the name absolute through the
    // working folder's text.
    const mode_t mode = modeFor(name_);
    if (preferred == Temporary::Unnamed) {
        fd_ = ::open(FolderOf(name_).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd_ < 0 && !unnamedRefused(errno)) {
            const int saved = errno;
            ThrowFileError(name_, false, saved);
        }
    }
    if (fd_ < 0)
        openNamed();
    // open and mkostemp leave out what the umask takes; the old file's permissions are kept whole.
    if (::fchmod(fd_, mode) != 0)
        fail("chmod error");
}

void FileReplacement::openNamed()
{
    kind_ = Temporary::Named;
    temporary_ = temporaryName(FolderOf(name_)) + ".XXXXXX";
    fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        const int saved = errno;
        ThrowFileError(name_, false, saved);
    }
    pending_.Hold(temporary_);
}

FileReplacement::~FileReplacement()
{
    // Not committed: the old file stays as it was, and the new one goes.
    if (fd_ >= 0)
        ::close(fd_);
    if (!temporary_.isEmpty())
        ::unlink(temporary_.constData());
}

void FileReplacement::fail(const char* what)
{
    const int saved = errno;
    ::close(std::exchange(fd_, -1));
    if (!temporary_.isEmpty())
        ::unlink(std::exchange(temporary_, {}).constData());
    pending_.Release();
    throw AppError(ErrorNumberFromErrno(saved, false), what);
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

void FileReplacement::Finish()
{
    if (fd_ < 0) {
        if (temporary_.isEmpty())
            throw AppError(ErrorNumber::InternalError, "finish after the end");
        return;
    }
    if (::fsync(fd_) != 0)
        fail("sync error");
    if (kind_ == Temporary::Unnamed) {
        // A random name taken by another file is tried again with another.
        for (int attempt = 0;; ++attempt) {
            const QByteArray name = temporaryName(FolderOf(name_));
            pending_.Hold(name);
            if (linkUnnamed(fd_, name)) {
                temporary_ = name;
                break;
            }
            pending_.Release();
            if (errno != EEXIST || attempt == 100)
                fail("link error");
        }
    }
    if (::close(std::exchange(fd_, -1)) != 0)
        fail("close error");
}

void FileReplacement::Commit()
{
    Finish();
    if (::rename(temporary_.constData(), name_.constData()) != 0) {
        const int saved = errno;
        ::unlink(std::exchange(temporary_, {}).constData());
        pending_.Release();
        if (IsFolder(name_))
            throw AppError(ErrorNumber::PathFileAccess, FileFault::Folder, "rename error");
        throw AppError(ErrorNumberFromErrno(saved, false), "rename error");
    }
    temporary_.clear();
    pending_.Release();
}

void ReplaceFileBytes(const QString& path, const QByteArray& bytes)
{
    FileReplacement file(path);
    file.Write(bytes);
    file.Commit();
}
