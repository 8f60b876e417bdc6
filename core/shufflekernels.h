#pragma once

// The versions of the shuffle's passes, for shuffle.cpp and the tests; nothing else calls them.

#include "core/shuffle.h"

#include <array>

namespace trinka {

/// Jumps 1..56 from a pass's first state (index k for jump k + 1): the last four only round a
/// pass up to whole vectors, their values unused.
inline constexpr std::size_t PassStepCount = 56;
inline constexpr auto PassSteps = [] {
    std::array<Random::Step, PassStepCount> steps{};
    for (std::size_t k = 0; k < PassStepCount; ++k)
        steps[k] = Random::Jump(static_cast<unsigned>(k + 1));
    return steps;
}();
inline constexpr Random::Step PassStep = PassSteps[ShuffleSlots - 1];
inline constexpr Random::Step WholeShuffle = Random::Jump(ShuffleDraws);

void ShuffleGenericTwo(std::uint8_t* deck, std::uint8_t* next, Random& rng);

/// The exchanges of one pass over two decks, in order, taken in turns: slot i of `deck` with slot
/// `slot`[i - 1], of `next` with `nextSlot`[i - 1]; slots of PassStepCount bytes. Never inlined, so that the
/// slots are read from memory where they were stored, not picked out of vector registers.
[[gnu::noinline]] void ExchangePassTwo(std::uint8_t* deck, const std::uint8_t* slot, std::uint8_t* next,
                                       const std::uint8_t* nextSlot);

#if defined(__x86_64__) && defined(__GNUC__)
#define TRINKA_SHUFFLE_X86 1
bool AVX2RunsHere();
void ShuffleAVX2Two(std::uint8_t* deck, std::uint8_t* next, Random& rng);
bool AVX512RunsHere();
void ShuffleAVX512Two(std::uint8_t* deck, std::uint8_t* next, Random& rng);
void TraceAVX2(const std::uint64_t* states, int places, TracedDeck* decks);
void TraceAVX512(const std::uint64_t* states, int places, TracedDeck* decks);
#endif

} // namespace trinka
