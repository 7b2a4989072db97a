// The built program as a child process: what a start writes, what an end stores, and the
// refusal of a second copy. Each test has its own runtime folder, so that the lock of one test
// (or of a copy the developer is running) never meets another's.
#include "OddFolder.h"
#include "TempFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include <gtest/gtest.h>

namespace {

constexpr int Patience = 30000;  // ms; a sanitizer build starts slowly

class ProgramProcessTest : public testing::Test {
protected:
    // A working folder with the compound data, and a QProcess that would start the program there.
    std::unique_ptr<QProcess> program(const TempFolder& work)
    {
        QFile::copy(QStringLiteral(SOLVARIN_SOURCE_DIR "/data/Kendrova.dat"), work.Path("Kendrova.dat"));
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.Path(""));
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(work.Path(""));
        process->setProgram(QStringLiteral(SOLVARIN_PROGRAM));
        return process;
    }

    // A process that would start the program in the folder of these bytes, which need not be
    // UTF-8 (QProcess takes its folder as text).
    std::unique_ptr<QProcess> programIn(const QByteArray& folder)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.Path(""));
        process->setProcessEnvironment(environment);
        process->setChildProcessModifier([folder] {
            if (::chdir(folder.constData()) != 0)
                ::_exit(126);
        });
        process->setProgram(QStringLiteral(SOLVARIN_PROGRAM));
        return process;
    }

    // The main window's start has written the marker, the last thing it writes.
    static bool started(const TempFolder& work)
    {
        return QTest::qWaitFor([&] { return QFile::exists(work.Path("Kendrova.env")); }, Patience);
    }

    // The start has written the file of that name (by its native name).
    static bool written(const QByteArray& path)
    {
        return QTest::qWaitFor([&] { return ::access(path.constData(), F_OK) == 0; }, Patience);
    }

    static QByteArray readNative(const QByteArray& path)
    {
        const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return {};
        QByteArray bytes;
        char buffer[4096];
        for (ssize_t got; (got = ::read(fd, buffer, sizeof(buffer))) > 0;)
            bytes.append(buffer, got);
        ::close(fd);
        return bytes;
    }

    static void endWithSignal(QProcess& process)
    {
        process.terminate();  // SIGTERM
        ASSERT_TRUE(process.waitForFinished(Patience));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    static QByteArray value(const QByteArray& file, const QByteArray& key)
    {
        const qsizetype at = file.lastIndexOf("\"" + key + "=");
        if (at < 0)
            return "(none)";
        const qsizetype from = at + key.size() + 2;
        return file.mid(from, file.indexOf('"', from) - from);
    }

    TempFolder runtime;
};

// A first start in an empty folder writes both files, centres the window, and the end by a
// signal stores the centred place with the rest of the state.
TEST_F(ProgramProcessTest, AFirstStartWritesItsFilesAndTheEndStoresThePlace)
{
    TempFolder work;
    auto first = program(work);
    first->start();
    ASSERT_TRUE(started(work));
    EXPECT_EQ(TempFolder::Read(work.Path("Kendrova.env")), "B\r\n");
    endWithSignal(*first);

    const QByteArray state = TempFolder::Read(work.Path("Kendrova.ini"));
    EXPECT_EQ(state.count("\r\n"), 36);
    const double left = value(state, "MainLeft").toDouble();
    const double top = value(state, "MainTop").toDouble();
    EXPECT_GT(left, 0) << "centred on the screen";
    EXPECT_GT(top, 0);
    EXPECT_EQ(value(state, "UsualDirectory"), QDir(work.Path("")).absolutePath().toUtf8() + "/");
}

// The second copy says so before it reads or writes anything, also from another folder; the
// first runs on.
TEST_F(ProgramProcessTest, ASecondCopyIsRefusedFromAnyFolder)
{
    TempFolder work;
    TempFolder elsewhere;
    auto first = program(work);
    first->start();
    ASSERT_TRUE(started(work));

    for (const TempFolder* folder : {&work, &elsewhere}) {
        const QByteArray stateBefore = TempFolder::Read(work.Path("Kendrova.ini"));
        auto second = program(*folder);
        second->start();
        QByteArray said;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                said += second->readAllStandardError();
                return said.contains("Solvarinは既に起動しています。");
            },
            Patience))
            << said.toStdString();
        second->kill();  // the refusal box waits for its OK
        second->waitForFinished(Patience);
        EXPECT_FALSE(QFile::exists(elsewhere.Path("Kendrova.ini")));
        EXPECT_FALSE(QFile::exists(elsewhere.Path("Kendrova.env")));
        EXPECT_EQ(TempFolder::Read(work.Path("Kendrova.ini")), stateBefore);
    }
    EXPECT_EQ(first->state(), QProcess::Running);
    endWithSignal(*first);
}

// A copy killed outright leaves its lock behind; the next start takes it over.
TEST_F(ProgramProcessTest, AStaleLockNeverBlocksTheNextStart)
{
    TempFolder work;
    auto killed = program(work);
    killed->start();
    ASSERT_TRUE(started(work));
    killed->kill();  // SIGKILL
    killed->waitForFinished(Patience);
    QFile::remove(work.Path("Kendrova.env"));

    auto next = program(work);
    next->start();
    ASSERT_TRUE(started(work)) << next->readAllStandardError().toStdString();
    endWithSignal(*next);
}

// A signal before the main window has started must not write the defaults over the user's file.
TEST_F(ProgramProcessTest, ASignalDuringTheSplashWritesNothing)
{
    TempFolder work;
    const QByteArray stored = "\"Reactant1=CO2\"\r\n\"KeepMode=-1\"\r\n";
    work.Write("Kendrova.ini", stored);
    auto early = program(work);
    early->start();
    ASSERT_TRUE(early->waitForStarted(Patience));
    early->terminate();
    ASSERT_TRUE(early->waitForFinished(Patience));
    EXPECT_EQ(TempFolder::Read(work.Path("Kendrova.ini")), stored);
    EXPECT_FALSE(QFile::exists(work.Path("Kendrova.env")));
}

// A pipe where a settings file belongs is no file to read: the start goes on with the defaults,
// shows the main window and leaves the pipe as it was.
class PipeInsteadOfFileTest : public ProgramProcessTest, public testing::WithParamInterface<const char*> {};

TEST_P(PipeInsteadOfFileTest, TheStartGoesOn)
{
    TempFolder work;
    const QString pipe = work.Path(QString::fromLatin1(GetParam()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString other =
        work.Path(QString::fromLatin1(GetParam()) == "Kendrova.ini" ? "Kendrova.env" : "Kendrova.ini");
    auto process = program(work);
    process->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(other); }, Patience))
        << "the main window's start writes the other file";
    endWithSignal(*process);
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, PipeInsteadOfFileTest, testing::Values("Kendrova.ini", "Kendrova.env"),
                         [](const auto& row) { return std::string(row.param).substr(9); });
// clang-format on

// A working folder named in Shift_JIS bytes: the start writes both files there, the end stores
// the reaction, and the next start reads it back.
TEST_F(ProgramProcessTest, AFolderNamedInOtherBytesKeepsItsFiles)
{
    const OddFolder odd;
    const QByteArray& folder = odd.Path();
    const QByteArray data = TempFolder::Read(QStringLiteral(SOLVARIN_SOURCE_DIR "/data/Kendrova.dat"));
    const QByteArray stored = "\"Reactant1=CO2\"\r\n\"Product1=CO\"\r\n\"KeepMode=-1\"\r\n";
    for (const auto& [name, bytes] : {std::pair{"/Kendrova.dat", data}, std::pair{"/Kendrova.ini", stored}}) {
        const int fd = ::open((folder + name).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
        ::close(fd);
    }

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ::unlink((folder + "/Kendrova.env").constData());
        auto process = programIn(folder);
        process->start();
        ASSERT_TRUE(written(folder + "/Kendrova.env")) << process->readAllStandardError().toStdString();
        endWithSignal(*process);
        const QByteArray state = readNative(folder + "/Kendrova.ini");
        EXPECT_EQ(state.count("\r\n"), 36);
        EXPECT_EQ(value(state, "Reactant1"), "CO2");
        EXPECT_EQ(value(state, "Product1"), "CO");
        EXPECT_EQ(value(state, "UsualDirectory"), "") << "a folder the file cannot hold is stored empty";
    }
}

}  // namespace
