#include "core/shuffle.h"

#include "core/shufflekernels.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <optional>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace trinka {

namespace {

bool Always() {
    return true;
}

constexpr ShuffleKernel Kernels[] = {
    // Traced with the portable instructions only, the places cost more than the exchanges.
    {"generic", Always, ShuffleGenericTwo, nullptr},
#ifdef TRINKA_SHUFFLE_X86
    {"avx2", AVX2RunsHere, ShuffleAVX2Two, TraceAVX2},
    {"avx512", AVX512RunsHere, ShuffleAVX512Two, TraceAVX512},
#endif
};

// Chosen once, on the first shuffle rather than at start-up; racing threads choose alike.
std::atomic<const ShuffleKernel*> chosen{nullptr};

const ShuffleKernel& Fastest() {
    for (auto k = std::size(Kernels); k-- > 1;)
        if (Kernels[k].runsHere()) return Kernels[k];
    return Kernels[0];
}

/// Eight bytes of slots as one number: the exchanges take their slots from it with shifts, as
/// loads, one a slot, would compete with the exchanges' own for the processor's few load ports.
std::uint64_t EightSlots(const std::uint8_t* slot) {
    std::uint64_t eight;
    std::memcpy(&eight, slot, sizeof eight);
    return eight;
}

/// The exchanges of slots g + 1..g + 8 (up to 52) of two decks, taken in turns, with the slots
/// that `eight` and `nextEight` name.
void ExchangeEightTwo(std::uint8_t* deck, std::uint64_t eight, std::uint8_t* next, std::uint64_t nextEight,
                      std::size_t g) {
#pragma GCC unroll 8
    for (std::size_t k = 0; k < 8; ++k) {
        if (g + k == ShuffleSlots) break;
        std::swap(deck[g + k + 1], deck[(eight >> (8 * k)) & 0xff]);
        std::swap(next[g + k + 1], next[(nextEight >> (8 * k)) & 0xff]);
    }
}

} // namespace

void ExchangePassTwo(std::uint8_t* deck, const std::uint8_t* slot, std::uint8_t* next,
                     const std::uint8_t* nextSlot) {
#pragma GCC unroll 7
    for (std::size_t g = 0; g < ShuffleSlots; g += 8)
        ExchangeEightTwo(deck, EightSlots(slot + g), next, EightSlots(nextSlot + g), g);
}

namespace {

// The random states of a deck's draws, in four chains that each step four draws at a time: a
// pass's 52 draws are 13 steps of every chain. A step is one multiplication and one addition by
// constants kept in registers, and it waits only on its own chain's step before; a draw taken
// straight from the pass's first state read both of its constants from memory.
class FourChains {
  public:
    explicit FourChains(std::uint64_t s) : m_state{First(s, 0), First(s, 1), First(s, 2), First(s, 3)} {}

    /// The states of the next pass's 52 draws, into `state`.
    void Pass(std::uint64_t* state) {
        static_assert(ShuffleSlots % 4 == 0);
        constexpr Random::Step step = Random::Jump(4);
        auto [a, b, c, d] = m_state;
        for (std::size_t k = 0; k < ShuffleSlots; k += 4) {
            state[k] = a;
            state[k + 1] = b;
            state[k + 2] = c;
            state[k + 3] = d;
            a = step.After(a);
            b = step.After(b);
            c = step.After(c);
            d = step.After(d);
        }
        m_state = {a, b, c, d};
    }

  private:
    static constexpr std::uint64_t First(std::uint64_t s, std::size_t k) { return PassSteps[k].After(s); }
    std::array<std::uint64_t, 4> m_state;
};

// The slots of a pass's draws from their states. A value's 24 bits are the top of its state, so
// the SSE2 that every x86-64 has picks the high halves of four states in one shuffle.
inline void SlotsOf(const std::uint64_t* state, std::int32_t* slot) {
#ifdef __SSE2__
    const __m128 scale = _mm_set1_ps(Random::Scale * 52.0f);
    const __m128 one = _mm_set1_ps(1.0f);
    for (std::size_t k = 0; k < ShuffleSlots; k += 4) {
        const __m128 low = _mm_load_ps(reinterpret_cast<const float*>(state + k));
        const __m128 high = _mm_load_ps(reinterpret_cast<const float*>(state + k + 2));
        const __m128 halves = _mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1));
        const __m128i bits = _mm_srli_epi32(_mm_castps_si128(halves), 8); // bits 40..63 of the state
        // r * 52, then + 1: two roundings, as ShuffleSlot makes them.
        const __m128 r52 = _mm_mul_ps(_mm_cvtepi32_ps(bits), scale);
        _mm_store_si128(reinterpret_cast<__m128i*>(slot + k), _mm_cvttps_epi32(_mm_add_ps(r52, one)));
    }
#else
    for (std::size_t k = 0; k < ShuffleSlots; ++k)
        slot[k] = ShuffleSlot(Random::Bits(state[k]));
#endif
}

// As ExchangePassTwo, for 32-bit slots.
[[gnu::noinline]] void ExchangeWidePassTwo(std::uint8_t* deck, const std::int32_t* slot, std::uint8_t* next,
                                           const std::int32_t* nextSlot) {
#pragma GCC unroll 52
    for (std::size_t i = 1; i <= ShuffleSlots; ++i) {
        std::swap(deck[i], deck[slot[i - 1]]);
        std::swap(next[i], next[nextSlot[i - 1]]);
    }
}

} // namespace

void ShuffleGenericTwo(std::uint8_t* deck, std::uint8_t* next, Random& rng) {
    const std::uint64_t s = rng.State();
    FourChains draws(s), nextDraws(WholeShuffle.After(s));
    for (int pass = 0; pass < ShufflePasses; ++pass) {
        alignas(16) std::array<std::uint64_t, ShuffleSlots> state, nextState;
        draws.Pass(state.data());
        nextDraws.Pass(nextState.data());
        alignas(16) std::array<std::int32_t, ShuffleSlots> slot, nextSlot;
        SlotsOf(state.data(), slot.data());
        SlotsOf(nextState.data(), nextSlot.data());
        ExchangeWidePassTwo(deck, slot.data(), next, nextSlot.data());
    }
    rng.Skip(WholeShuffle);
}

namespace {

/// Decks worked out ahead on one random stream, one after another.
struct TracedRun {
    std::size_t next = 0;  ///< the deck the next round takes, if its state matches
    std::size_t count = 0; ///< decks worked out
    std::array<std::uint64_t, TraceDecks> states{};
    std::array<TracedDeck, TraceDecks> decks{};

    bool Serves(std::uint64_t state) const { return next < count && states[next] == state; }
    bool Full() const { return count == TraceDecks; }
    /// The state of the deck after the last one here.
    std::uint64_t After() const { return WholeShuffle.After(states[count - 1]); }
};

/// The first places of decks traced eight at a time, per thread, as every thread plays games of
/// its own. Four are always those of this round and the next three. The other four are the four
/// after them, or, while the next game's random state is known and fewer than eight of its decks
/// are worked out, that game's next ones: a game that ends soon leaves its own unused.
struct TracedDecks {
    const ShuffleKernel* kernel = nullptr;
    int places = 0;
    std::optional<std::uint64_t> nextGame;
    TracedRun current;  ///< the decks of the game being played
    TracedRun upcoming; ///< the first decks of the next game

    const TracedDeck& Take(std::uint64_t state, int known, const ShuffleKernel& k) {
        if (kernel != &k || places < known) {
            kernel = &k;
            places = known <= TracedPlaces / 2 ? TracedPlaces / 2 : TracedPlaces;
            current = {};
            upcoming = {};
        }
        if (!current.Serves(state)) {
            if (upcoming.Serves(state)) {
                current = upcoming;
                upcoming = {};
            } else {
                Trace(state);
            }
        }
        return current.decks[current.next++];
    }

  private:
    void Trace(std::uint64_t state) {
        // Decks of a game other than the next one will never be dealt.
        if (upcoming.count > 0 && upcoming.states[0] != nextGame) upcoming = {};
        const bool nextGameKnown = nextGame && *nextGame != state;
        const std::size_t ahead =
            nextGameKnown ? std::min<std::size_t>(TraceDecks / 2, TraceDecks - upcoming.count) : 0;
        const std::size_t own = TraceDecks - ahead;
        std::array<std::uint64_t, TraceDecks> states{};
        std::uint64_t upcomingState = upcoming.count > 0 ? upcoming.After() : nextGame.value_or(0);
        for (std::size_t d = 0; d < TraceDecks; ++d) {
            std::uint64_t& s = d < own ? state : upcomingState;
            states[d] = s;
            s = WholeShuffle.After(s);
        }
        std::array<TracedDeck, TraceDecks> decks;
        kernel->trace(states.data(), places, decks.data());
        current = {};
        for (std::size_t d = 0; d < own; ++d)
            Add(current, states[d], decks[d]);
        for (std::size_t d = own; d < TraceDecks; ++d)
            Add(upcoming, states[d], decks[d]);
    }
    static void Add(TracedRun& run, std::uint64_t state, const TracedDeck& deck) {
        run.states[run.count] = state;
        run.decks[run.count++] = deck;
    }
};

thread_local TracedDecks traced;

} // namespace

void ShuffleNewDeck(std::uint8_t* deck, Random& rng, int known) {
    const ShuffleKernel& kernel = CurrentShuffleKernel();
    if (known <= TracedPlaces && kernel.trace) {
        const TracedDeck& cards = traced.Take(rng.State(), known, kernel);
        std::copy_n(cards.begin(), traced.places, deck + 1);
        rng.Skip(WholeShuffle);
        return;
    }
    // Every other call also shuffles the deck of the next one alongside, as the random state
    // alone decides it: the two chains of exchanges overlap where one alone waits on memory.
    // Kept per thread, as every thread plays games of its own.
    struct Pending {
        std::uint64_t state = 0;
        const ShuffleKernel* kernel = nullptr;
        alignas(64) std::array<std::uint8_t, 64> deck{};
    };
    thread_local Pending pending;
    if (pending.kernel == &kernel && pending.state == rng.State()) {
        std::copy_n(pending.deck.begin() + 1, ShuffleSlots, deck + 1);
        pending.kernel = nullptr;
        rng.Skip(WholeShuffle);
        return;
    }
    for (int i = 1; i <= ShuffleSlots; ++i) {
        deck[i] = static_cast<std::uint8_t>(i);
        pending.deck[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    }
    kernel.shuffleTwo(deck, pending.deck.data(), rng);
    pending.state = rng.State();
    pending.kernel = &kernel;
}

void ShuffleNextGameFrom(std::optional<std::uint64_t> state) {
    traced.nextGame = state;
}

std::span<const ShuffleKernel> ShuffleKernels() {
    return Kernels;
}

const ShuffleKernel& CurrentShuffleKernel() {
    const ShuffleKernel* k = chosen.load(std::memory_order_relaxed);
    if (!k) {
        k = &Fastest();
        chosen.store(k, std::memory_order_relaxed);
    }
    return *k;
}

bool ChooseShuffleKernel(std::string_view name) {
    for (const ShuffleKernel& k : Kernels) {
        if (k.name == name && k.runsHere()) {
            chosen.store(&k, std::memory_order_relaxed);
            return true;
        }
    }
    return false;
}

} // namespace trinka
