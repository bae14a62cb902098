#include "random.h"

#include <random>

namespace {

std::mt19937& Engine()
{
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

} // namespace

double UniformRandom()
{
    // generate_canonical can round up to 1.0 with some libraries; keep the half-open promise.
    for (;;) {
        const double value = std::generate_canonical<double, 53>(Engine());
        if (value < 1.0)
            return value;
    }
}

void SeedRandom(std::uint32_t seed) { Engine().seed(seed); }
