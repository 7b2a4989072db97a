#include "calc/SolverLibrary.h"

#include "calc/SharedObjectCheck.h"
#include "common/ErrorNumber.h"
#include "common/FileAccess.h"

#include <QDir>

SolverLibrary::SolverLibrary(const QString& folder) : path_(QDir(QDir(folder).absolutePath()).filePath(FileName)) {}

bool SolverLibrary::LibraryFileExists() const
{
    return FileExists(path_);
}

void SolverLibrary::load()
{
    if (calCv_ && interp_)
        return;
    // The loader would try other names (libKendrova.dll.so …) when the file itself is missing.
    if (!LibraryFileExists())
        throw AppError(ErrorNumber::LibraryLoad, "solver library missing");
    // A damaged file must be refused before the loader maps it: a copy cut short kills the
    // process inside the loader, beyond the reach of any error handling.
    if (!IsLoadableSharedObject(path_))
        throw AppError(ErrorNumber::LibraryLoad, "solver library damaged");
    library_.setFileName(path_);
    if (!library_.load())
        throw AppError(ErrorNumber::LibraryLoad, "solver library not loadable");
    calCv_ = reinterpret_cast<KendrovaCalCvFunction>(library_.resolve("CalCv"));
    interp_ = reinterpret_cast<KendrovaInterpFunction>(library_.resolve("Interp"));
    if (!calCv_ || !interp_) {
        calCv_ = nullptr;
        interp_ = nullptr;
        library_.unload();
        throw AppError(ErrorNumber::LibraryCallingConvention, "solver routine missing");
    }
}

double SolverLibrary::CalCv(double kp, const ReactionSystem& s, double precision)
{
    load();
    const auto& a = s.ReactantNum;
    const auto& r = s.MolarRatio;
    const auto& b = s.ProductNum;
    return calCv_(kp, s.Pressure, s.ReactantCount, s.ProductCount, a[0], a[1], a[2], a[3], r[0], r[1], r[2], r[3], b[0],
                  b[1], b[2], b[3], precision);
}

double SolverLibrary::Interp(float x1, double y1, float x2, double y2, float x)
{
    load();
    return interp_(x1, y1, x2, y2, x);
}
