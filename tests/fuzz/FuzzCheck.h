#pragma once

#include <cstdlib>

// A property of a fuzz target that must hold: libFuzzer saves the input that breaks it.
inline void check(bool condition)
{
    if (!condition)
        std::abort();
}
