#pragma once

#include <array>
#include <cstdint>

namespace trinka {

/// The game's one random source: uniform single-precision values in [0, 1) with 24 bits each.
/// It remembers the last value drawn, because the computer players' knock threshold reuses it.
class Random {
  public:
    explicit Random(std::uint64_t seed = 0) { Seed(seed); }

    void Seed(std::uint64_t seed) { m_state = seed * 2 + 1; }

    /// The next value r in [0, 1); a multiple of 2^-24, so it is exact as a float.
    float Next() {
        m_state = m_state * A + C;
        m_last = static_cast<std::uint32_t>(m_state >> 40);
        return Last();
    }

    /// The next four values, the same as four calls of Next(); the four steps are computed
    /// side by side, which the shuffle's 780 draws a round gain from.
    std::array<float, 4> Next4() { return Next4Scaled(Scale); }

    /// Four values times `factor` (a power of two times a small whole number, so the product is
    /// rounded exactly as r * factor would be): the shuffle's r * 52 in one multiplication.
    std::array<float, 4> Next4Scaled(float factor) {
        const std::uint64_t s = m_state;
        const std::array<std::uint64_t, 4> next = {s * A + C, s * A2 + C2, s * A3 + C3, s * A4 + C4};
        m_state = next[3];
        m_last = static_cast<std::uint32_t>(next[3] >> 40);
        std::array<float, 4> r{};
        for (std::size_t k = 0; k < 4; ++k)
            r[k] = static_cast<float>(static_cast<std::int32_t>(next[k] >> 40)) * factor;
        return r;
    }

    float Last() const { return static_cast<float>(m_last) * Scale; }

    static constexpr float Scale = 1.0f / 16777216.0f;

  private:
    static constexpr std::uint64_t A = 6364136223846793005ULL;
    static constexpr std::uint64_t C = 1442695040888963407ULL;
    static constexpr std::uint64_t A2 = A * A, C2 = C * (A + 1);
    static constexpr std::uint64_t A3 = A2 * A, C3 = C2 * A + C;
    static constexpr std::uint64_t A4 = A3 * A, C4 = C3 * A + C;

    std::uint64_t m_state = 1;
    std::uint32_t m_last = 0;
};

} // namespace trinka
