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

// What the file layer found where one number stands for several things: 53 for a missing file,
// one that is no regular file and one past its bound; 75 for a folder and for something else at
// the path. The window's messages go by the number; the command line names the thing found,
// known where it was found rather than asked of the disk again.
enum class FileFault { Unknown, Missing, NotRegular, PastBound, Folder };

class AppError : public std::runtime_error {
public:
    explicit AppError(int number, const char* what = "application error") : std::runtime_error(what), number_(number) {}
    AppError(int number, FileFault fault, const char* what) : std::runtime_error(what), number_(number), fault_(fault)
    {
    }

    int number() const { return number_; }
    FileFault fault() const { return fault_; }

private:
    int number_;
    FileFault fault_ = FileFault::Unknown;
};

// The fault an exception carries: Unknown for anything but an AppError that knows it.
FileFault FileFaultOf(const std::exception& e);

// The number of any exception a command catches: its own for an AppError, OutOfMemory for a
// failed allocation, InternalError for anything else.
int ErrorNumberOf(const std::exception& e);

// Throws Overflow when a computed value left the range of a double, so that an infinity
// never travels on into a check, a Kp or a file.
double CheckedValue(double value);
double CheckedDivide(double numerator, double denominator);  // DivisionByZero for a zero denominator
