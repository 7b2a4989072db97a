#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

// Text to number by the leading-number rule: blanks, tabs and line feeds anywhere are skipped;
// an optional sign, digits, a decimal point with digits and an exponent (E or D) are read up to
// the first other character; &H and &O read a hexadecimal or octal whole number; text without
// a number reads as 0. A value beyond the range of a double throws AppError(Overflow); a value
// too small for a double reads as 0.
double ParseNumber(QStringView text);

// The same grammar for a text that must be a number and nothing else, such as a numeric item of
// the compound data file: nullopt when anything but blanks, tabs and line feeds is left around
// the number, or when there is no number. A text that is empty once those are removed reads as 0.
// Overflow throws as in ParseNumber.
std::optional<double> ParseWholeNumber(QStringView text);

// The standard number-to-text form: "-" before a negative value, a blank before zero or a
// positive one, at most 15 significant digits, no 0 before the point of a value below 1
// (" .5"), exponent form ("E+15", "E-05") when the decimal exponent is below -4 or 15 or more.
// ParseNumber reads the text of every finite value back to a value with the same text: a value
// whose 15 digits would round up past the largest double rounds toward zero instead.
// Infinities and NaN, which are no numbers of the program, give " INF", "-INF" and " NAN".
QString NumberText(double value);

// The general number format: as NumberText, without the leading blank and with a 0 before the
// point of a value below 1 in magnitude ("0.5", "-0.25", "1E-05"); "INF", "-INF" and "NAN" for
// the values that are no numbers.
QString FormatGeneral(double value);

// A number format pattern: "0" a digit always written, "#" a digit written only when
// significant, "." the decimal point, "E+00"/"E-00" an exponent with at least as many digits
// as zeros (sign always written for "E+"). Rounds the exact binary value to the digits shown,
// ties to even; a value that rounds to zero carries no minus sign. Infinities and NaN are
// written as by FormatGeneral whatever the pattern.
QString FormatNumber(double value, QStringView pattern);

// The general number format padded on the left with blanks to at least width characters.
QString PadLeft(double value, int width);

// The shortest text that reads back as the same double: the outputs for other programs carry
// every bit of the results.
QString ExactNumber(double value);

// A positive value that no double holds, above or below their range, written from its natural
// log: at most `digits` significant digits (trailing zeros dropped) and a decimal exponent of its
// own size, "1.83e-330", "2.5e+868". The log's own rounding, an ulp of ln, is the value's
// relative error, about 2e-13 for ln near 1000: only the digits it leaves are written, 12 there.
QString NumberFromLn(double ln, int digits = 15);

// ExactNumber of a value where it is a normal double or an exact 0, else NumberFromLn of its log:
// a trace amount below the range of a double is never written as 0.
void AppendExactNumberOrLn(QByteArray& out, double value, double ln);

// The decimals a number is written with: "7.7" has 1, "0.01" 2, "1e-3" 3, "273" and "2.5e3" 0.
// For a number that CommandLineNumber took.
int WrittenDecimals(QStringView text);

// The same text appended in place: a long table appends millions of numbers, and a copy through
// a buffer of its own costs as much as the conversion.
void AppendExactNumber(QByteArray& out, double value);
