#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <array>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// What may stand at a path where a reader expects a regular file: each of them once hung the
// start (a pipe without a writer) or filled the memory (a link to an endless device).
enum class SpecialFile { Pipe, LinkToDevZero, Folder, Socket, PastTheBound };

inline constexpr std::array<SpecialFile, 5> AllSpecialFiles{
    SpecialFile::Pipe, SpecialFile::LinkToDevZero, SpecialFile::Folder, SpecialFile::Socket, SpecialFile::PastTheBound};

inline std::string SpecialFileName(SpecialFile kind)
{
    switch (kind) {
    case SpecialFile::Pipe: return "pipe";
    case SpecialFile::LinkToDevZero: return "linkToDevZero";
    case SpecialFile::Folder: return "folder";
    case SpecialFile::Socket: return "socket";
    case SpecialFile::PastTheBound: return "pastTheBound";
    }
    return "?";
}

// Puts the kind of file at path. A file past the bound is one byte longer than bound, sparse, so
// that it costs no disk. The socket's name stays a socket after its descriptor is closed.
inline void MakeSpecialFile(SpecialFile kind, const QString& path, qint64 bound)
{
    const QByteArray name = QFile::encodeName(path);
    bool made = false;
    switch (kind) {
    case SpecialFile::Pipe: made = ::mkfifo(name.constData(), 0600) == 0; break;
    case SpecialFile::LinkToDevZero: made = ::symlink("/dev/zero", name.constData()) == 0; break;
    case SpecialFile::Folder: made = ::mkdir(name.constData(), 0700) == 0; break;
    case SpecialFile::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (size_t(name.size()) >= sizeof(address.sun_path))
            qFatal("socket path too long");
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        made = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        if (fd >= 0)
            ::close(fd);
        break;
    }
    case SpecialFile::PastTheBound: {
        QFile file(path);
        made = file.open(QIODevice::WriteOnly) && file.resize(bound + 1);
        break;
    }
    }
    if (!made)
        qFatal("cannot make the special file %s", name.constData());
}
