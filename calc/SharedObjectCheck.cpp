/*
 * Reads the ELF header and then the program headers one at a time with ordinary file reads, so a
 * damaged file is judged without being mapped. The checks run in the order the fields depend on
 * one another: identification bytes, file type and machine, the extent of the program header
 * table, then each segment. A failed open, a short read or a mismatch gives false.
 */
#include "calc/SharedObjectCheck.h"

#include <QFile>

#include <cstring>
#include <elf.h>
#include <limits>

namespace {

#if defined(__x86_64__)
constexpr int HostMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr int HostMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr int HostMachine = EM_386;
#elif defined(__arm__)
constexpr int HostMachine = EM_ARM;
#elif defined(__riscv)
constexpr int HostMachine = EM_RISCV;
#elif defined(__powerpc64__)
constexpr int HostMachine = EM_PPC64;
#else
#error "the machine's ELF code is not known here"
#endif

constexpr bool Host64 = sizeof(void*) == 8;
using Ehdr = std::conditional_t<Host64, Elf64_Ehdr, Elf32_Ehdr>;
using Phdr = std::conditional_t<Host64, Elf64_Phdr, Elf32_Phdr>;

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char HostData = ELFDATA2LSB;
#else
constexpr unsigned char HostData = ELFDATA2MSB;
#endif

// offset + length <= size, without the sum overflowing.
bool inside(quint64 offset, quint64 length, quint64 size)
{
    // With size 100, offset 90 and length 20 the second test asks 20 <= 10 and fails; the first
    // test keeps size - offset from wrapping below zero.
    return offset <= size && length <= size - offset;
}

template <class T>
bool readAt(QFile& file, quint64 offset, T& value)
{
    return file.seek(qint64(offset)) &&
           file.read(reinterpret_cast<char*>(&value), sizeof value) == qint64(sizeof value);
}

}  // namespace

bool IsLoadableSharedObject(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const quint64 size = quint64(file.size());

    Ehdr header;
    if (!readAt(file, 0, header))
        return false;
    const unsigned char* id = header.e_ident;
    if (std::memcmp(id, ELFMAG, SELFMAG) != 0 || id[EI_CLASS] != (Host64 ? ELFCLASS64 : ELFCLASS32) ||
        id[EI_DATA] != HostData || id[EI_VERSION] != EV_CURRENT)
        return false;
    if (header.e_type != ET_DYN || header.e_machine != HostMachine || header.e_version != EV_CURRENT)
        return false;
    // The loop below steps by sizeof(Phdr), so the recorded entry size must equal it. PN_XNUM is
    // ELF's mark that the real count is stored elsewhere, so it cannot serve as a count.
    if (header.e_phentsize != sizeof(Phdr) || header.e_phnum == 0 || header.e_phnum == PN_XNUM ||
        !inside(header.e_phoff, quint64(header.e_phnum) * sizeof(Phdr), size))
        return false;

    bool loadable = false;
    for (quint64 i = 0; i < header.e_phnum; ++i) {
        Phdr segment;
        if (!readAt(file, header.e_phoff + i * sizeof(Phdr), segment))
            return false;
        if (segment.p_type == PT_LOAD) {
            // A memory size above the file size is normal, the rest being zero-filled; the reverse
            // is malformed.
            if (segment.p_filesz > segment.p_memsz || !inside(segment.p_offset, segment.p_filesz, size))
                return false;
            loadable = true;
        } else if (segment.p_type == PT_DYNAMIC || segment.p_type == PT_INTERP) {
            if (!inside(segment.p_offset, segment.p_filesz, size))
                return false;
        }
    }
    // Still false when no PT_LOAD was met: there would be nothing to map.
    return loadable;
}
