// The test programs ran with the user's own home: Qt's dialogs wrote their history into
// ~/.config/QtProject.conf, where a /tmp folder of a test stayed behind after every run.
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

QString usersOwnHome()
{
    const passwd* user = ::getpwuid(::getuid());
    return user ? QDir(QString::fromLocal8Bit(user->pw_dir)).canonicalPath() : QString();
}

bool within(const QString& path, const QString& folder)
{
    const QString canonical = QDir(path).absolutePath();
    return canonical == folder || canonical.startsWith(folder + u'/');
}

TEST(TestHomeTest, NothingIsWrittenUnderTheUsersOwnHome)
{
    const QString own = usersOwnHome();
    ASSERT_FALSE(own.isEmpty());
    const QString places[] = {
        QDir::homePath(),
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("QtProject")).fileName(),
    };
    for (const QString& place : places)
        EXPECT_FALSE(within(place, own)) << place.toStdString();
}

}  // namespace
