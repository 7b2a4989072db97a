#pragma once

#include <QString>

// The version the splash window and the about box show.
inline const QString ProgramVersion = QStringLiteral("3.51");
