#pragma once

#include <cstdint>

namespace trinka {

/// The game's one random source: uniform single-precision values in [0, 1) with 24 bits each.
/// It remembers the last value drawn, because the computer players' knock threshold reuses it.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) { Seed(seed); }

    void Seed(std::uint64_t seed) { m_state = seed * 2 + 1; }

    /// The next value r in [0, 1); exactly a multiple of 2^-24, so it is exact as a float.
    float Next() {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        m_last = static_cast<std::uint32_t>(m_state >> 40);
        return Last();
    }

    float Last() const { return static_cast<float>(m_last) * (1.0f / 16777216.0f); }

private:
    std::uint64_t m_state = 1;
    std::uint32_t m_last = 0;
};

} // namespace trinka
