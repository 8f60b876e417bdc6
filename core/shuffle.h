#pragma once

#include "core/random.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace trinka {

/// Fifteen passes over a deck, each exchanging every slot 1..52 in turn with the slot the next
/// random value names. The round loop shuffles with it; the simulator does so millions of times
/// a second, so the passes come in versions for the vector units of the processor.
inline constexpr int ShufflePasses = 15;
inline constexpr int ShuffleSlots = 52;
inline constexpr int ShuffleDraws = ShufflePasses * ShuffleSlots;

/// The slot that a random value's 24 bits name: the whole part of r * 52 + 1 for r = bits / 2^24,
/// in single precision as the game always computed it; 1..52 for every value.
inline int ShuffleSlot(std::uint32_t bits) {
    const float r52 = static_cast<float>(static_cast<std::int32_t>(bits)) * (Random::Scale * 52.0f);
    return static_cast<int>(r52 + 1.0f);
}

/// The tracing of a deck's first places, for when only those are dealt: how many it follows at
/// most, and how many decks it works out at once.
inline constexpr int TracedPlaces = 32;
inline constexpr int TraceDecks = 8;
using TracedDeck = std::array<std::uint8_t, TracedPlaces>;

/// One version of the passes. `deck` holds slots 0..63, slot 0 and 53..63 unused.
struct ShuffleKernel {
    std::string_view name;
    bool (*runsHere)(); ///< whether this processor has what the version needs
    /// Shuffles the new deck in `deck` and, into `next`, the deck of the shuffle after it, which
    /// `rng` has not yet drawn: two decks' exchanges do not wait for one another, so the
    /// processor overlaps them.
    void (*shuffleTwo)(std::uint8_t* deck, std::uint8_t* next, Random& rng);
    /// Places 1..`places` (at most TracedPlaces) of the decks shuffled from TraceDecks random
    /// states, into places 0..`places` - 1 of `decks`; null where the exchanges are as fast.
    void (*trace)(const std::uint64_t* states, int places, TracedDeck* decks);
};

/// Every version built in, the portable one first, the fastest last.
std::span<const ShuffleKernel> ShuffleKernels();

/// The version ShuffleDeck uses: the fastest one this processor runs, unless another was chosen.
const ShuffleKernel& CurrentShuffleKernel();

/// Shuffles the new deck 1..52 into slots 1..52 of `deck` (64 bytes) with the current version.
/// Only slots 1..`known` are sure to be filled, the others may be left as they were: a round that
/// deals 15 cards from a pile nobody draws from needs no more.
void ShuffleNewDeck(std::uint8_t* deck, Random& rng, int known = ShuffleSlots);

/// The random state the next game on this thread will shuffle from, or none when unknown: the decks
/// worked out ahead may then include that game's first ones rather than more of this game's, which
/// may end before it deals them.
void ShuffleNextGameFrom(std::optional<std::uint64_t> state);

/// Chooses the version by name; false when it is unknown or cannot run here.
bool ChooseShuffleKernel(std::string_view name);

} // namespace trinka
