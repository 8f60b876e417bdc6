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
        Skip(Jump(1));
        return Last();
    }

    float Last() const { return static_cast<float>(m_last) * Scale; }

    static constexpr float Scale = 1.0f / 16777216.0f;

    /// n steps of the generator at once: the state after them is state * mul + add. The shuffle
    /// computes its draws side by side with these instead of one after the other.
    struct Step {
        std::uint64_t mul;
        std::uint64_t add;

        /// The state this many steps after `state`.
        constexpr std::uint64_t After(std::uint64_t state) const { return state * mul + add; }
    };
    static constexpr Step Jump(unsigned n) {
        Step s{1, 0};
        for (unsigned k = 0; k < n; ++k)
            s = {s.mul * A, s.add * A + C};
        return s;
    }
    /// The 24 bits of a value from the state that produced it.
    static constexpr std::uint32_t Bits(std::uint64_t state) {
        return static_cast<std::uint32_t>(state >> 40);
    }

    std::uint64_t State() const { return m_state; }
    /// Moves on by a jump; its last value becomes Last().
    void Skip(Step step) {
        m_state = step.After(m_state);
        m_last = Bits(m_state);
    }

  private:
    static constexpr std::uint64_t A = 6364136223846793005ULL;
    static constexpr std::uint64_t C = 1442695040888963407ULL;

    std::uint64_t m_state = 1;
    std::uint32_t m_last = 0;
};

} // namespace trinka
