#pragma once
// The program's one source of randomness.
#include <cstdint>

// Uniform in [0, 1).
double UniformRandom();
// Makes the sequence repeatable (tests).
void SeedRandom(std::uint32_t seed);
