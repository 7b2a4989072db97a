#pragma once

#include <QString>
#include <stdexcept>

// One numbering of failures throughout the program; each command maps a number to its own message.
namespace ErrorNumber {
inline constexpr int InvalidArgument = 5;  // also: text the Japanese code page cannot hold
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int DivisionByZero = 11;
inline constexpr int LibraryLoad = 48;
inline constexpr int LibraryCallingConvention = 49;
inline constexpr int InternalError = 51;  // a fault of the program itself
inline constexpr int BadFileName = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int DeviceIO = 57;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int PermissionDenied = 70;
inline constexpr int DiskNotReady = 71;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
}  // namespace ErrorNumber

class AppError : public std::runtime_error {
public:
    explicit AppError(int number, const char* what = "application error")
        : std::runtime_error(what), number_(number) {}

    int number() const { return number_; }

private:
    int number_;
};

// The number of any exception a command catches: its own for an AppError, OutOfMemory for a
// failed allocation, InternalError for anything else.
int ErrorNumberOf(const std::exception& e);

// Throws Overflow when a computed value left the range of a double, so that an infinity
// never travels on into a check, a Kp or a file.
double CheckedValue(double value);
double CheckedDivide(double numerator, double denominator);  // DivisionByZero for a zero denominator
