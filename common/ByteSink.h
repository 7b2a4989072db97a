#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Where an output's bytes go as they are made: standard output, a file replaced once it is
// whole, or memory. Write throws when the bytes cannot be written.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Write(QByteArrayView bytes) = 0;
};

// The sink of the bytes when the caller takes them whole: standard output in the tests.
class MemorySink : public ByteSink {
public:
    explicit MemorySink(QByteArray& bytes) : bytes_(bytes) {}
    void Write(QByteArrayView bytes) override { bytes_.append(bytes); }

private:
    QByteArray& bytes_;
};

// The bytes of an output on their way to its sink, handed over in pieces of some 64 KiB: the
// output is written as it is made, and memory stays flat however long it grows.
class OutputBuffer {
public:
    explicit OutputBuffer(ByteSink& sink) : sink_(sink) {}

    QByteArray& Bytes() { return bytes_; }  // append here, then Settle
    void Settle()
    {
        if (bytes_.size() >= PieceBytes)
            Flush();
    }
    void Flush()
    {
        if (bytes_.isEmpty())
            return;
        sink_.Write(bytes_);
        bytes_.resize(0);  // the capacity stays for the next piece
    }

private:
    static constexpr qsizetype PieceBytes = 64 * 1024;
    ByteSink& sink_;
    QByteArray bytes_;
};
