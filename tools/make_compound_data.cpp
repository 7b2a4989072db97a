// make_compound_data compounds.csv Kendrova.dat
// Writes the shipped compound data file from the thermochemistry table.
#include "CompoundDataGenerator.h"

#include <QFile>

#include <cstdio>
#include <stdexcept>

// Returns 2 for a wrong number of arguments, 1 when a file cannot be read or written or the table
// is refused, and 0 on success.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s compounds.csv Kendrova.dat\n", argv[0]);
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    try {
        // Generated before the output is opened, since opening empties it: a refused table leaves
        // an existing data file as it was.
        const QByteArray data = GenerateCompoundData(in.readAll());
        QFile out(QString::fromLocal8Bit(argv[2]));
        if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size()) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
