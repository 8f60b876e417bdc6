// The shuffle's passes for AVX2 and AVX-512, chosen at run time: the draws of a pass are
// computed eight (AVX-512) or four (AVX2) at a time, the exchanges stay in order. The next pass
// is drawn before this one's exchanges, which the processor overlaps with them; the exchanges run
// in a function of their own, as mixed in here they ran out of registers.
// Built for the plain x86-64 processor; only these functions use the wider instructions.

#include "core/shuffledraw_x86.h"

#ifdef TRINKA_SHUFFLE_X86

#include <immintrin.h>

namespace trinka {

namespace {

// Both decks' passes, for either version's DrawEight (eight slots of a pass from its first state).
// Always inlined, so that the draws are compiled with the caller's wider instructions.
template <void (*DrawEight)(std::uint64_t, std::size_t, std::uint8_t*)>
[[gnu::always_inline]] inline void ShuffleTwo(std::uint8_t* deck, std::uint8_t* next, Random& rng) {
    std::uint64_t s = rng.State();
    std::uint64_t t = WholeShuffle.After(s);
    // [pass % 2][deck]
    alignas(64) std::uint8_t slots[2][2][PassStepCount];
#pragma GCC unroll 7
    for (std::size_t g = 0; g < PassStepCount; g += 8) {
        DrawEight(s, g, slots[0][0]);
        DrawEight(t, g, slots[0][1]);
    }
    for (int pass = 0; pass < ShufflePasses; ++pass) {
        s = PassStep.After(s);
        t = PassStep.After(t);
        const std::uint8_t* slot = slots[pass % 2][0];
        const std::uint8_t* otherSlot = slots[pass % 2][1];
        std::uint8_t* nextSlot = slots[(pass + 1) % 2][0];
        std::uint8_t* nextOtherSlot = slots[(pass + 1) % 2][1];
#pragma GCC unroll 7
        for (std::size_t g = 0; g < PassStepCount; g += 8) {
            DrawEight(s, g, nextSlot);
            DrawEight(t, g, nextOtherSlot);
        }
        ExchangePassTwo(deck, slot, next, otherSlot);
    }
    rng.Skip(WholeShuffle);
}

} // namespace

#pragma GCC push_options
#pragma GCC target("avx2")

bool AVX2RunsHere() {
    return __builtin_cpu_supports("avx2");
}

void ShuffleAVX2Two(std::uint8_t* deck, std::uint8_t* next, Random& rng) {
    ShuffleTwo<DrawEightAVX2>(deck, next, rng);
}

#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx512f,avx512dq,avx512vl")

bool AVX512RunsHere() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
           __builtin_cpu_supports("avx512vl");
}

void ShuffleAVX512Two(std::uint8_t* deck, std::uint8_t* next, Random& rng) {
    ShuffleTwo<DrawEightAVX512>(deck, next, rng);
}

#pragma GCC pop_options

} // namespace trinka

#endif
