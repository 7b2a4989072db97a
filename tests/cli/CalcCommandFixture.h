#pragma once
// What the tests of solvarin-calc share: a small compound data file, a fixed clock and an
// invocation with the data file and the built solver library.
#include "TempFiles.h"
#include "cli/CalcCommand.h"
#include "common/ShiftJis.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

inline const QByteArray Compounds =
    "; test compounds\r\n"
    "\"CO2\", 1, 0, 2,-94.2594,-94.3264,-94.3894,-94.4473,-94.4989,-94.5438,-94.5824,-94.6151\r\n"
    "\"CH4\", 1, 4, 0,-12.0336,-10.1015,-7.8356,-5.4007,-2.8644,-.2635, 2.3762, 5.0446\r\n"
    "\"CO\", 1, 0, 1,-32.8213,-34.9735,-37.1416,-39.3087,-41.4664,-43.6111,-45.7416,-47.8577\r\n"
    "\"H2\", 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n"
    "\"H2X\", 0, 2, 0,-1E6,-1E6,-1E6,-1E6,-1E6,-1E6,-1E6,-1E6\r\n"
    // Kp within a double at every tabulated temperature, beyond it at 1100 K, extrapolated from
    // 900 and 1000 K (ln Kp = 1800 kcal × 503.2 / 1100 K > 709.8).
    "\"H2Y\", 0, 2, 0,-100,-200,-300,-400,-500,-600,-1000,-1400\r\n"
    // Twice its Gibbs energy at 700 K is beyond a double.
    "\"HZ\", 0, 1, 0, 0, 0, 0, 0, 1E308, 0, 0, 0\r\n"
    // Within a double wherever interpolated, beyond it only extrapolated to 1100 K; Kp is 0.
    "\"H2W\", 0, 2, 0, 1E301, 4E301, 1E303, 4E304, 1E306, 4E306, 1E307, 1.7E308\r\n";

inline const QDateTime Noon(QDate(2024, 5, 6), QTime(12, 0, 0));

inline QByteArray reactionFile(const QStringList& values)
{
    QString text = QStringLiteral("; 平衡計算標準ﾌｧｲﾙ:05-06-2024 12:00:00\r\n");
    for (const QString& v : values)
        text += u'"' + v + QStringLiteral("\"\r\n");
    return *ShiftJis::Encode(text);
}

// jsonl read as a script reads it, a line at a time: each line one JSON object, no blank line,
// the last one ended too.
inline QList<QJsonObject> jsonLines(const QByteArray& output)
{
    QList<QJsonObject> objects;
    EXPECT_TRUE(output.endsWith('\n'));
    QByteArrayList lines = output.split('\n');
    lines.removeLast();
    for (const QByteArray& line : lines) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        EXPECT_TRUE(document.isObject()) << line.toStdString();
        objects << document.object();
    }
    return objects;
}

class CalcCommandTest : public testing::Test {
public:
    CalcOutcome run(QStringList args, const QString& programFolder = QStringLiteral(SOLVER_LIBRARY_DIR)) const
    {
        if (!args.contains(QStringLiteral("--data")))
            args << QStringLiteral("--data") << data;
        return RunCalcCommand(args, {programFolder, [] { return Noon; }});
    }

    static QStringList dryReforming(QStringList more = {})
    {
        return QStringList{"CO2 + CH4 = 2 CO + 2 H2", "--ratio", "1:1", "--limit", "CO2"} << more;
    }

    TempFolder folder;
    QString data = folder.Write("Kendrova.dat", Compounds);
};
