// The seedable random source behind KitRandom, shared by both backends so a
// seed gives the same numbers everywhere.
#pragma once

#include <cstdint>
#include <random>

namespace kitrandom {

void Seed(std::uint32_t seed);
// Draws from `numbers` (the kit's own for nullptr).
void Use(std::mt19937* numbers);
// Uniform integer from 0 to n inclusive (0 for n <= 0).
int Next(int n);

}  // namespace kitrandom
