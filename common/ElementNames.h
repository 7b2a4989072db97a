#pragma once

#include <QString>

#include <array>

// The elements whose atoms a compound record counts, in the order of its atom counts.
enum class Element { Carbon = 0, Hydrogen = 1, Oxygen = 2 };

inline constexpr std::array<Element, 3> AllElements = {Element::Carbon, Element::Hydrogen, Element::Oxygen};

inline const std::array<QString, 3> ElementNames = {QStringLiteral("炭素"), QStringLiteral("水素"),
                                                    QStringLiteral("酸素")};

// Their symbols, for text that is not the window's.
inline const std::array<QString, 3> ElementSymbols = {QStringLiteral("C"), QStringLiteral("H"), QStringLiteral("O")};
