#pragma once

// The versions of the shuffle's passes, for shuffle.cpp and the tests; nothing else calls them.

#include "core/shuffle.h"

#include <array>
#include <cstring>
#include <utility>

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

void ShuffleGeneric(std::uint8_t* deck, Random& rng);
void ShuffleGenericTwo(std::uint8_t* deck, std::uint8_t* next, Random& rng);

/// The exchanges of one pass, in order: slot i with slot `slot`[i - 1], for slots of PassStepCount
/// bytes. Never inlined, so that the slots are read from memory where they were stored, not
/// picked out of vector registers.
[[gnu::noinline]] void ExchangePass(std::uint8_t* deck, const std::uint8_t* slot);
/// The exchanges of one pass over two decks, taken in turns.
[[gnu::noinline]] void ExchangePassTwo(std::uint8_t* deck, const std::uint8_t* slot, std::uint8_t* next,
                                       const std::uint8_t* nextSlot);

/// Eight bytes of slots as one number: the exchanges take their slots from it with shifts, as
/// loads, one a slot, would compete with the exchanges' own for the processor's few load ports.
inline std::uint64_t EightSlots(const std::uint8_t* slot) {
    std::uint64_t eight;
    std::memcpy(&eight, slot, sizeof eight);
    return eight;
}

/// The exchanges of slots g + 1..g + 8 (up to 52) with those that `eight` names.
inline void ExchangeEight(std::uint8_t* deck, std::size_t g, std::uint64_t eight) {
#pragma GCC unroll 8
    for (std::size_t k = 0; k < 8; ++k) {
        if (g + k == ShuffleSlots) break;
        std::swap(deck[g + k + 1], deck[(eight >> (8 * k)) & 0xff]);
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
#define TRINKA_SHUFFLE_X86 1
bool AVX2RunsHere();
void ShuffleAVX2(std::uint8_t* deck, Random& rng);
void ShuffleAVX2Two(std::uint8_t* deck, std::uint8_t* next, Random& rng);
bool AVX512RunsHere();
void ShuffleAVX512(std::uint8_t* deck, Random& rng);
void ShuffleAVX512Two(std::uint8_t* deck, std::uint8_t* next, Random& rng);
#endif

} // namespace trinka
