#pragma once

#include <ostream>
#include <string>

#include <gtest/gtest.h>

// Names the rows of a parameterised test after the "name" member of each case.
struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& row) const
    {
        return row.param.name;
    }
};

// Prints a case as its name, so that test listings stay readable.
#define PRINT_CASE_AS_NAME(Case)                                          \
    [[maybe_unused]] inline void PrintTo(const Case& c, std::ostream* os) \
    {                                                                     \
        *os << c.name;                                                    \
    }
