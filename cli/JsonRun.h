#pragma once

#include "calc/ReactionSystem.h"
#include "cli/TableContent.h"
#include "common/ByteSink.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

// The text as a JSON string, quotes included.
QByteArray JsonString(const QString& text);

// A JSON array of strings.
QByteArray JsonStringList(const QStringList& texts);

// How json and jsonl set out their objects: json as one document, the items of its arrays
// indented; jsonl as one object a line, each saying what it is ("kind": "meta", "point",
// "answer", "note", "error", "compound") and, for a case of a batch, the line the case is on.
class JsonItems {
public:
    explicit JsonItems(OutputFormat format, std::optional<int> caseLine = std::nullopt)
        : lines_(format == OutputFormat::JsonLines), case_(caseLine)
    {
    }

    bool Lines() const { return lines_; }

    // An object up to its first member: "{", in jsonl with its kind and line first.
    QByteArray Open(const char* kind) const;

    // Around each item of an array: json's separator and indent before it, jsonl's line end
    // after it.
    const char* Before(bool first) const;
    const char* After() const { return lines_ ? "\n" : ""; }

    // jsonl: an object made for json as one line, its kind and line first.
    QByteArray Line(const char* kind, QByteArrayView object) const;

private:
    bool lines_;
    std::optional<int> case_;
};

// The members every meta begins with: the program, its version, the data file and the SHA-256
// of the bytes the run read from it (null where none could be read).
QByteArray JsonMetaHead(const QString& dataFile, QByteArrayView sha256);

// json or jsonl (UTF-8): the run's meta, points, answers and notes (an answer not in range); a
// case of a batch leads with its line. json: the run's object; jsonl: a line each, the meta first.
void WriteJsonRun(const TableContent& content, const RunPoints& points, OutputFormat format, OutputBuffer& out);

// A batch in json or jsonl: its meta (json: the document up to its cases), and a case that
// failed, with its error object.
QByteArray JsonBatchStart(OutputFormat format, const QString& dataFile, QByteArrayView sha256, const QString& batch);
QByteArray JsonCaseError(OutputFormat format, int line, const QByteArray& error);

// The reaction as the run took it: per mole of the limiting compound, in the order typed.
QString NormalisedReaction(const ReactionSystem& prepared);
