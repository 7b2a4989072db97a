#pragma once

#include "common/ErrorNumber.h"

#include <functional>

// The error number an action raises, 0 when it raises none.
inline int ErrorNumberOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}
