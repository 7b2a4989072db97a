/*
 * Gets the inputs of a run from outside the program: it tells a typed reaction from a file, reads
 * reaction and batch files or standard input under one size bound, and picks the compound data
 * file. The readers report trouble as AppError, which OpenReactionFile and ReadBatchFile turn into
 * a CalcFailure that names the input. Reaction bytes are parsed as a saved file first, and only
 * standard input may fall back to a reaction typed on one line.
 */
#include "cli/RunInputs.h"

#include "calc/ReactionFile.h"
#include "cli/CalcFailure.h"
#include "cli/FileProblems.h"
#include "cli/OptionTable.h"
#include "cli/ReactionText.h"
#include "common/ErrorNumber.h"
#include "common/FileAccess.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <cstdio>

bool IsReactionText(const QString& input)
{
    // An existing file wins over the "=", so a file named "a=b" is opened, not parsed.
    return input != StandardInputName && !QFileInfo::exists(input) && input.contains(u'=');
}

namespace {

// A reaction file is named by its path; standard input has none.
QString reactionFileName(const QString& path)
{
    return path == StandardInputName ? QStringLiteral("reaction file on standard input")
                                     : QStringLiteral("reaction file \"%1\"").arg(path);
}

// Never returns, which OpenReactionFile relies on: it uses the parsed values right after the check
// that refuses missing ones.
[[noreturn]] void refuseReactionFile(const QString& path, const QString& reason)
{
    throw CalcFailure{.Cause = FailureCause::ReactionFile,
                      .Message = QStringLiteral("%1: %2").arg(reactionFileName(path), reason),
                      .Path = path};
}

// May return more than maxBytes, by up to one buffer, so that the caller can see the bound was
// passed. With a bound of 100000 it reads 65536, then 131072 bytes, and stops.
QByteArray readProcessInput(qint64 maxBytes)
{
    QByteArray bytes;
    std::array<char, 65536> buffer{};
    while (bytes.size() <= maxBytes) {
        const size_t count = std::fread(buffer.data(), 1, buffer.size(), stdin);
        bytes.append(buffer.data(), qsizetype(count));
        // A short count means the end of input or a read error; the caller tells them apart with
        // ferror.
        if (count < buffer.size())
            break;
    }
    return bytes;
}

// Standard input under the same bound as a reaction file on disk: a pipe from /dev/zero would
// otherwise fill the memory.
QByteArray readStandardInput(const CalcEnvironment& environment, qint64 maxBytes)
{
    QByteArray bytes =
        environment.ReadStandardInput ? environment.ReadStandardInput(maxBytes) : readProcessInput(maxBytes);
    // Asked only when the process's own stream was read; a reader supplied by the environment
    // leaves stdin untouched.
    if (!environment.ReadStandardInput && std::ferror(stdin))
        throw AppError(ErrorNumber::DeviceIO, "standard input");
    // The fault, not the number, sets this apart from a missing file, and keeps the typing hint in
    // OpenReactionFile from being added.
    if (bytes.size() > maxBytes)
        throw AppError(ErrorNumber::FileNotFound, FileFault::PastBound, "standard input past the bound");
    return bytes;
}

}  // namespace

namespace {

// Standard input that is no reaction file but one line of text with " = " in it: the reaction as
// it would be typed as the first argument (`echo "$R" | solvarin-calc - …`).
std::optional<QString> reactionLine(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    // Line ends at the end are dropped first, so "A = B\r\n" passes as one line; a line break
    // still left after that means several lines.
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    if (text.contains(u'\n') || text.contains(u'\r') || !text.contains(u'='))
        return std::nullopt;
    return text;
}

}  // namespace

void OpenReactionFile(PanelView& panel, const QString& path, const CalcEnvironment& environment)
{
    std::optional<ReactionFile::Values> values;
    try {
        const QByteArray bytes = path == StandardInputName ? readStandardInput(environment, ReactionFile::MaxFileBytes)
                                                           : ReadFileBytes(path, ReactionFile::MaxFileBytes);
        values = ReactionFile::Parse(bytes);
        if (!values && path == StandardInputName) {
            if (const std::optional<QString> line = reactionLine(bytes)) {
                // The line is parsed before the panel is touched, so one that fails to parse
                // leaves the panel as it was.
                FillPanel(panel, ParseReactionText(*line));
                return;
            }
        }
    } catch (const AppError& e) {
        if (e.number() == ErrorNumber::InputPastEnd)
            refuseReactionFile(path, QStringLiteral("holds no items (it is empty)"));
        QString reason = ReadFailureReason(path, e, ReactionFile::MaxFileBytes);
        // A reaction typed without "=" is taken for a file name by IsReactionText and ends here as
        // a missing file, hence the hint.
        if (e.number() == ErrorNumber::FileNotFound && e.fault() == FileFault::Missing)
            reason += QStringLiteral(" (a reaction is typed with \" = \" between its sides)");
        refuseReactionFile(path, reason);
    }
    if (!values)
        refuseReactionFile(path, QStringLiteral("is no reaction file saved by Solvarin (its first line is no reaction "
                                                "file header)"));
    ReactionFile::FillPanel(panel, *values);
}

QByteArray ReadBatchFile(const QString& path, const CalcEnvironment& environment)
{
    const qint64 bound = ReactionFile::MaxFileBytes;
    try {
        return path == StandardInputName ? readStandardInput(environment, bound) : ReadFileBytes(path, bound);
    } catch (const AppError& e) {
        const QString reason = ReadFailureReason(path, e, bound);
        throw CalcFailure{.Cause = FailureCause::BatchFile,
                          .Message = QStringLiteral("%1 \"%2\": %3").arg(OptionName(CalcOption::Batch), path, reason),
                          .Option = OptionName(CalcOption::Batch),
                          .Path = path};
    }
}

QStringList DataFileCandidates(const CalcEnvironment& environment)
{
    QString home = environment.DataHome;
    if (home.isEmpty()) {
        // An XDG folder that is not absolute is to be ignored.
        home = qEnvironmentVariable("XDG_DATA_HOME");
        // An unset variable reads as an empty string, which is not absolute either, so it takes
        // the same way to the home folder.
        if (!QDir::isAbsolutePath(home))
            home = QDir::homePath() + QStringLiteral("/.local/share");
    }
    const QString name = QStringLiteral("Kendrova.dat");
    // The first name is relative and so depends on the working folder. For the last, cleanPath
    // resolves the ".." in the text alone: /usr/libexec/solvarin leads to /usr/share/solvarin.
    return {name, home + QStringLiteral("/solvarin/") + name,
            // Installed: the programs in <prefix>/libexec/solvarin, the data in <prefix>/share/solvarin.
            QDir::cleanPath(environment.ProgramFolder + QStringLiteral("/../../share/solvarin/") + name)};
}

QString ChosenDataFile(const CalcOptions& options, const CalcEnvironment& environment)
{
    // Taken without looking whether it exists, so a mistyped --data is not silently replaced by
    // another file.
    if (!options.DataFile.isEmpty())
        return options.DataFile;
    const QStringList candidates = DataFileCandidates(environment);
    for (const QString& candidate : candidates) {
        if (FileExists(candidate))
            return candidate;
    }
    return candidates.first();
}

QString DataFileNotice(const QString& path)
{
    return QStringLiteral("solvarin-calc: data file %1\n").arg(QFileInfo(path).absoluteFilePath());
}
