#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Numbers typed on the command line (pressures, sweep bounds and count, ratios, the
// coefficients of a typed reaction) are read by one strict rule: the whole text is a finite
// decimal number in the C locale, an optional sign, digits with an optional decimal point and an
// optional exponent e or E with an optional sign and digits. The window's leading-number rule
// would read "1,5", "1 atm" or "2e" as 1 or 2 and calculate another case without a word. Reaction
// files keep their own reading rule, which is the window's.

// The text has the shape of such a number (its value may still be beyond a double).
bool IsDecimalNumber(QStringView text);

// The value of a text of that shape; nullopt when it has another shape or its value is beyond
// the range of a double.
std::optional<double> DecimalValue(QStringView text);

// The number typed for option (as the message names it, "--pressure"); throws CalcFailure(Input)
// naming the option and the text when it is none.
double CommandLineNumber(const QString& option, const QString& text);

// The same for a whole number from 1 to max.
int CommandLineCount(const QString& option, const QString& text, int max);
