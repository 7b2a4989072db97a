#pragma once
// The shipped data file's compounds for the mixture's tests and bench, read as plain text: the
// mixture is plain C++ and its tests link nothing of the program's. Names may hold Shift_JIS
// bytes, which only lookups by ASCII name ever compare.
#include "mixture/MixtureEquilibrium.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// 1000 / R in kcal: Delta G / RT = Delta G * 503.216560253138 / T.
inline constexpr double kLnKpPerKcalKelvin = 503.216560253138;

struct Compound {
    std::string name;
    mixture::Atoms atoms;
    std::array<double, 8> gibbs;  // kcal/mol at 300, 400, ... 1000 K
};

// The shipped data file's records, read as plain text: names may hold Shift_JIS bytes, which
// only the tests' own lookups by ASCII name ever compare.
inline const std::vector<Compound>& shipped()
{
    static const std::vector<Compound> compounds = [] {
        std::vector<Compound> out;
        std::ifstream file(std::string(SOLVARIN_SOURCE_DIR) + "/data/Kendrova.dat", std::ios::binary);
        std::string line;
        while (std::getline(file, line)) {
            if (line.empty() || line[0] != '"')
                continue;
            const size_t close = line.find('"', 1);
            Compound c;
            c.name = line.substr(1, close - 1);
            std::string rest = line.substr(close + 1);
            std::replace(rest.begin(), rest.end(), ',', ' ');
            std::istringstream numbers(rest);
            for (int& a : c.atoms)
                numbers >> a;
            for (double& g : c.gibbs)
                numbers >> g;
            if (std::find_if(out.begin(), out.end(), [&](const Compound& o) { return o.name == c.name; }) == out.end())
                out.push_back(c);
        }
        return out;
    }();
    return compounds;
}

inline const Compound& named(const std::string& name)
{
    for (const Compound& c : shipped())
        if (c.name == name)
            return c;
    throw std::runtime_error("no compound " + name);
}
