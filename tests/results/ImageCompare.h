#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdlib>

#include <gtest/gtest.h>

// Compares a drawing with its expected image, channel by channel within a small tolerance.
// On failure the actual image is saved beside the test binary for a look. With
// SOLVARIN_UPDATE_GOLDEN set, a missing expected image is written instead (check it by eye
// before committing it).
inline testing::AssertionResult matchesGolden(const QImage& actual, const QString& name, int tolerance = 8)
{
    const QString expectedPath = QStringLiteral(GOLDEN_DIR "/") + name + QStringLiteral(".png");
    const QString actualPath = QStringLiteral(ACTUAL_DIR "/") + name + QStringLiteral(".actual.png");
    QImage expected(expectedPath);
    if (expected.isNull()) {
        if (std::getenv("SOLVARIN_UPDATE_GOLDEN") != nullptr && actual.save(expectedPath))
            return testing::AssertionFailure() << "wrote " << expectedPath.toStdString() << ": check it by eye";
        actual.save(actualPath);
        return testing::AssertionFailure() << "no expected image " << expectedPath.toStdString() << "; actual saved as "
                                           << actualPath.toStdString();
    }
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
    const QImage e = expected.convertToFormat(QImage::Format_ARGB32);
    if (a.size() != e.size()) {
        actual.save(actualPath);
        return testing::AssertionFailure() << "size differs; actual saved as " << actualPath.toStdString();
    }
    int differing = 0;
    QString first;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor pa = a.pixelColor(x, y);
            const QColor pe = e.pixelColor(x, y);
            if (std::abs(pa.red() - pe.red()) > tolerance || std::abs(pa.green() - pe.green()) > tolerance ||
                std::abs(pa.blue() - pe.blue()) > tolerance || std::abs(pa.alpha() - pe.alpha()) > tolerance) {
                if (differing++ == 0)
                    first = QStringLiteral("(%1, %2): %3 instead of %4").arg(x).arg(y).arg(pa.name(), pe.name());
            }
        }
    }
    if (differing == 0)
        return testing::AssertionSuccess();
    actual.save(actualPath);
    return testing::AssertionFailure() << differing << " pixels differ, first at " << first.toStdString()
                                       << "; actual saved as " << actualPath.toStdString();
}
