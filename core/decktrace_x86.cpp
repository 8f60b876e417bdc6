// The first cards of eight new decks at once, for AVX2 and AVX-512, chosen at run time: the
// simulator deals from them when nothing else ever looks at the rest of the deck.
//
// Instead of making a deck's 780 exchanges, each place that will be dealt is followed back through
// them, last to first, to the place it started from: a new deck holds card n at place n, so that
// place is the card that ends there. An exchange of places i and j moves a followed place that is
// i to j and one that is j to i, whatever the cards: that is two comparisons and a masked flip,
// done for the places of four decks in one vector, a byte each. The decks' slots come in
// 32-bit words, a byte for each of the four, so one broadcast serves the whole vector. Two groups
// of four decks give the processor independent chains to overlap, as each step of a vector's
// tracing waits for the step before it.

#include "core/shuffledraw_x86.h"

#ifdef TRINKA_SHUFFLE_X86

#include <immintrin.h>

#include <cstring>

namespace trinka {

// Everything here uses AVX2 at least; the AVX-512 version takes it in with its own additions.
#pragma GCC push_options
#pragma GCC target("avx2")

namespace {

constexpr int Groups = TraceDecks / 4;

// The places of every vector's bytes before the tracing: byte l of row r is place 8 r + l / 4 + 1
// of deck l % 4 of its group.
struct alignas(32) TraceTables {
    std::array<std::array<std::uint8_t, 32>, TracedPlaces / 8> start;
    std::array<std::array<std::uint8_t, 32>, ShuffleSlots> slot; ///< slot k: k + 1 in every byte
    std::array<std::uint32_t, PassStepCount> slotWord;           ///< slot k: k + 1 in every byte
};
constexpr TraceTables MakeTraceTables() {
    TraceTables t{};
    for (std::size_t r = 0; r < t.start.size(); ++r)
        for (std::size_t l = 0; l < 32; ++l)
            t.start[r][l] = static_cast<std::uint8_t>(8 * r + l / 4 + 1);
    for (std::size_t k = 0; k < ShuffleSlots; ++k)
        t.slot[k].fill(static_cast<std::uint8_t>(k + 1));
    for (std::size_t k = 0; k < PassStepCount; ++k)
        t.slotWord[k] = static_cast<std::uint32_t>(k + 1) * 0x01010101U;
    return t;
}
constexpr TraceTables Tables = MakeTraceTables();

// The slots of a group's passes, a 32-bit word a step with a byte for each of its four decks, and
// the same words flipped by the step's own place: the exchange of k + 1 with slot s turns a place
// into the other by an exclusive or with s ^ (k + 1).
struct GroupSlots {
    alignas(32) std::uint32_t slot[ShufflePasses][PassStepCount];
    alignas(32) std::uint32_t flip[ShufflePasses][PassStepCount];
};

// Four decks' slots of one pass from their first states `s`, drawn eight at a time per deck, turned
// from one row a deck into one word a step.
template <void (*DrawEight)(std::uint64_t, std::size_t, std::uint8_t*)>
[[gnu::always_inline]] inline void DrawGroupPassByRows(const std::uint64_t* s, std::uint32_t* slot,
                                                       std::uint32_t* flip) {
    alignas(32) std::uint8_t rows[4][PassStepCount];
    for (std::size_t d = 0; d < 4; ++d) {
#pragma GCC unroll 7
        for (std::size_t g = 0; g < PassStepCount; g += 8)
            DrawEight(s[d], g, rows[d]);
    }
    const auto eight = [&rows](std::size_t d, std::size_t g) {
        long long v;
        std::memcpy(&v, &rows[d][g], sizeof v);
        return v;
    };
    // In each half, two decks' eight bytes become eight pairs; the halves' pairs then make words.
    const __m128i pairs = _mm_setr_epi8(0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15);
#pragma GCC unroll 7
    for (std::size_t g = 0; g < PassStepCount; g += 8) {
        const __m128i low = _mm_shuffle_epi8(_mm_set_epi64x(eight(1, g), eight(0, g)), pairs);
        const __m128i high = _mm_shuffle_epi8(_mm_set_epi64x(eight(3, g), eight(2, g)), pairs);
        const __m128i first = _mm_unpacklo_epi16(low, high);
        const __m128i second = _mm_unpackhi_epi16(low, high);
        const auto store = [](std::uint32_t* at, __m128i v) {
            _mm_store_si128(reinterpret_cast<__m128i*>(at), v);
        };
        const auto own = [](std::size_t at) {
            return _mm_load_si128(reinterpret_cast<const __m128i*>(&Tables.slotWord[at]));
        };
        store(&slot[g], first);
        store(&slot[g + 4], second);
        store(&flip[g], _mm_xor_si128(first, own(g)));
        store(&flip[g + 4], _mm_xor_si128(second, own(g + 4)));
    }
}

// `DrawGroupPass` the slots of a group's pass, `Flip`(place, mask, flip) the masked exclusive or,
// `Rows` vectors of eight places a group.
template <void (*DrawGroupPass)(const std::uint64_t*, std::uint32_t*, std::uint32_t*),
          __m256i (*Flip)(__m256i, __m256i, __m256i), int Rows>
[[gnu::always_inline]] inline void TraceInGroups(const std::uint64_t* states, TracedDeck* decks) {
    GroupSlots slots[Groups];
    for (int group = 0; group < Groups; ++group) {
        std::uint64_t s[4];
        for (int d = 0; d < 4; ++d)
            s[d] = states[4 * group + d];
        for (int pass = 0; pass < ShufflePasses; ++pass) {
            DrawGroupPass(s, slots[group].slot[pass], slots[group].flip[pass]);
            for (std::uint64_t& state : s)
                state = PassStep.After(state);
        }
    }

    __m256i place[Groups][Rows];
    for (auto& group : place)
        for (int r = 0; r < Rows; ++r)
            group[r] = _mm256_load_si256(
                reinterpret_cast<const __m256i*>(Tables.start[static_cast<std::size_t>(r)].data()));
    const TraceTables* tables = &Tables;
    for (int pass = ShufflePasses - 1; pass >= 0; --pass) {
#if defined(__GNUC__)
        // Hidden from the optimiser, so that the steps' own places are read from the table where
        // they are needed rather than held in registers the places need.
        asm("" : "+r"(tables));
#endif
#pragma GCC unroll 4
        for (int k = ShuffleSlots - 1; k >= 0; --k) {
            const __m256i own = _mm256_load_si256(
                reinterpret_cast<const __m256i*>(tables->slot[static_cast<std::size_t>(k)].data()));
            for (int group = 0; group < Groups; ++group) {
                const __m256i other = _mm256_set1_epi32(static_cast<int>(slots[group].slot[pass][k]));
                const __m256i flip = _mm256_set1_epi32(static_cast<int>(slots[group].flip[pass][k]));
                for (int r = 0; r < Rows; ++r) {
                    __m256i& p = place[group][r];
                    p = Flip(p, _mm256_or_si256(_mm256_cmpeq_epi8(p, own), _mm256_cmpeq_epi8(p, other)),
                             flip);
                }
            }
        }
    }

    alignas(32) std::uint8_t bytes[Groups][Rows][32];
    for (int group = 0; group < Groups; ++group)
        for (int r = 0; r < Rows; ++r)
            _mm256_store_si256(reinterpret_cast<__m256i*>(bytes[group][r]), place[group][r]);
    for (int group = 0; group < Groups; ++group)
        for (int d = 0; d < 4; ++d)
            for (int q = 0; q < 8 * Rows; ++q)
                decks[4 * group + d][static_cast<std::size_t>(q)] = bytes[group][q / 8][(q % 8) * 4 + d];
}

// Half the places in two rows a group, all of them in four.
template <void (*DrawGroupPass)(const std::uint64_t*, std::uint32_t*, std::uint32_t*),
          __m256i (*Flip)(__m256i, __m256i, __m256i)>
[[gnu::always_inline]] inline void TraceDecksOf(const std::uint64_t* states, int places, TracedDeck* decks) {
    if (places <= TracedPlaces / 2)
        TraceInGroups<DrawGroupPass, Flip, TracedPlaces / 16>(states, decks);
    else
        TraceInGroups<DrawGroupPass, Flip, TracedPlaces / 8>(states, decks);
}

} // namespace

static __m256i FlipAVX2(__m256i place, __m256i mask, __m256i flip) {
    return _mm256_xor_si256(place, _mm256_and_si256(mask, flip));
}

static void DrawGroupPassAVX2(const std::uint64_t* s, std::uint32_t* slot, std::uint32_t* flip) {
    DrawGroupPassByRows<DrawEightAVX2>(s, slot, flip);
}

void TraceAVX2(const std::uint64_t* states, int places, TracedDeck* decks) {
    TraceDecksOf<DrawGroupPassAVX2, FlipAVX2>(states, places, decks);
}

#pragma GCC push_options
#pragma GCC target("avx512f,avx512dq,avx512vl")

static __m256i FlipAVX512(__m256i place, __m256i mask, __m256i flip) {
    return _mm256_ternarylogic_epi32(place, mask, flip, 0x78); // place ^ (mask & flip)
}

// The 64-bit lanes of a vector hold the four decks' draws of two steps, so the draws come out in
// the words the tracing reads, four steps a pair of vectors, without turning rows into words.
struct alignas(64) GroupSteps {
    std::array<std::array<std::uint64_t, 8>, ShuffleSlots / 2> mul, add; ///< pair q: steps 2 q, 2 q + 1
};
constexpr GroupSteps MakeGroupSteps() {
    GroupSteps g{};
    for (std::size_t q = 0; q < g.mul.size(); ++q) {
        for (std::size_t l = 0; l < 8; ++l) {
            g.mul[q][l] = PassSteps[2 * q + l / 4].mul;
            g.add[q][l] = PassSteps[2 * q + l / 4].add;
        }
    }
    return g;
}
constexpr GroupSteps Steps512 = MakeGroupSteps();

static void DrawGroupPassAVX512(const std::uint64_t* s, std::uint32_t* slot, std::uint32_t* flip) {
    // The zero-masked forms throughout: GCC 12 takes the unmasked ones for reads of uninitialised
    // values.
    constexpr __mmask16 All = 0xffff;
    const __m512i state =
        _mm512_maskz_broadcast_i64x4(0xff, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)));
    // The high halves of both vectors' 64-bit lanes, in order.
    const __m512i highs = _mm512_setr_epi32(1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31);
    const auto draw = [&state](std::size_t q) {
        return _mm512_add_epi64(_mm512_mullo_epi64(state, _mm512_load_si512(Steps512.mul[q].data())),
                                _mm512_load_si512(Steps512.add[q].data()));
    };
#pragma GCC unroll 13
    for (std::size_t k = 0; k < ShuffleSlots; k += 4) {
        const __m512i top = _mm512_permutex2var_epi32(draw(k / 2), highs, draw(k / 2 + 1));
        // r * 52, then + 1: two roundings, never fused into one.
        const __m512 r52 = _mm512_mul_ps(_mm512_maskz_cvtepi32_ps(All, _mm512_maskz_srli_epi32(All, top, 8)),
                                         _mm512_set1_ps(Random::Scale * 52.0f));
        const __m512i slots = _mm512_maskz_cvttps_epi32(All, _mm512_add_ps(r52, _mm512_set1_ps(1.0f)));
        const __m128i words = _mm512_maskz_cvtepi32_epi8(All, slots);
        _mm_store_si128(reinterpret_cast<__m128i*>(&slot[k]), words);
        _mm_store_si128(
            reinterpret_cast<__m128i*>(&flip[k]),
            _mm_xor_si128(words, _mm_load_si128(reinterpret_cast<const __m128i*>(&Tables.slotWord[k]))));
    }
}

void TraceAVX512(const std::uint64_t* states, int places, TracedDeck* decks) {
    TraceDecksOf<DrawGroupPassAVX512, FlipAVX512>(states, places, decks);
}

#pragma GCC pop_options
#pragma GCC pop_options

} // namespace trinka

#endif
