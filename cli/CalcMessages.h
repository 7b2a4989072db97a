#pragma once

#include "cli/CalcFailure.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The language of solvarin-calc's messages: Japanese under a Japanese locale, else English.
enum class MessageLanguage { English, Japanese };

// The locale's language as the C library chooses the messages' one: the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty; Japanese where it starts with "ja".
MessageLanguage LanguageOfLocale(const std::function<QByteArray(const char* name)>& variable);

// The message of a failure of the reaction's checks (failure.Check), in language: the compound
// with its side and row, the element with the atoms on each side, the value with the option or
// file that gave it, and the data file's names like an unknown compound's.
QString CheckMessage(const CalcFailure& failure, MessageLanguage language);
