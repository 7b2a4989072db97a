#pragma once

#include "calc/Solver.h"
#include "solver/Kendrova.h"

#include <QLibrary>
#include <QString>

// The solver library Kendrova.dll, loaded at the first call from the program's own folder and
// kept loaded. Only that folder is ever searched: a library placed beside the user's data or
// reaction files must never run.
class SolverLibrary : public Solver {
public:
    static inline const QString FileName = QStringLiteral("Kendrova.dll");

    // folder: where the library lies, normally QCoreApplication::applicationDirPath().
    explicit SolverLibrary(const QString& folder);

    QString LibraryPath() const { return path_; }

    // Whether a file of the library's name is there; tells a damaged library from a missing one.
    bool LibraryFileExists() const override;

    // Both throw AppError(LibraryLoad) when the library cannot be loaded and
    // AppError(LibraryCallingConvention) when it lacks the routine.
    double CalCv(double kp, const ReactionSystem& system, double precision) override;
    double Interp(float x1, double y1, float x2, double y2, float x) override;

private:
    void load();

    QString path_;
    QLibrary library_;
    KendrovaCalCvFunction calCv_ = nullptr;
    KendrovaInterpFunction interp_ = nullptr;
};
