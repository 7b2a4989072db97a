#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

// A temporary folder named in Shift_JIS bytes ("平衡"), as old archives unpack: Qt shows its path
// with U+FFFD. It is removed by its bytes, which QTemporaryDir cannot do.
class OddFolder {
public:
    static inline const QByteArray Name = "\x95\xBD\x8D\x74";

    OddFolder() : path_(QFile::encodeName(parent_.path()) + '/' + Name)
    {
        if (::mkdir(path_.constData(), 0700) != 0)
            qFatal("cannot make the odd folder");
    }
    ~OddFolder()
    {
        ::nftw(
            path_.constData(), [](const char* file, const struct stat*, int, struct FTW*) { return ::remove(file); },
            16, FTW_DEPTH | FTW_PHYS);
    }
    OddFolder(const OddFolder&) = delete;
    OddFolder& operator=(const OddFolder&) = delete;

    const QByteArray& Path() const { return path_; }

private:
    QTemporaryDir parent_;
    QByteArray path_;
};

// Makes a folder the working folder for its lifetime.
class WorkingFolder {
public:
    explicit WorkingFolder(const QByteArray& path)
    {
        if (::getcwd(previous_, sizeof(previous_)) == nullptr || ::chdir(path.constData()) != 0)
            qFatal("cannot enter the folder");
    }
    ~WorkingFolder()
    {
        if (::chdir(previous_) != 0)
            qWarning("cannot go back to the earlier folder");
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    char previous_[4096] = {};
};
