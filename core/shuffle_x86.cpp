// The shuffle's passes for AVX2 and AVX-512, chosen at run time: the draws of a pass are
// computed eight (AVX-512) or four (AVX2) at a time, the exchanges stay in order. The next pass
// is drawn before this one's exchanges, which the processor overlaps with them; the exchanges run
// in a function of their own, as mixed in here they ran out of registers.
// Built for the plain x86-64 processor; only these functions use the wider instructions.

#include "core/shufflekernels.h"

#ifdef TRINKA_SHUFFLE_X86

#include <immintrin.h>

namespace trinka {

namespace {

// A pass's constants, split the way each version's multiplication wants them.
struct alignas(64) AVX2Constants {
    // AVX2 multiplies 32 by 32 bits. The state's high half is the high half of s_lo * m_lo + add,
    // in 64-bit lanes, plus the cross products s_lo * m_hi + s_hi * m_lo, in 32-bit lanes. The
    // 64-bit lanes take the even draws of a group of eight in one vector and the odd ones in
    // another, so that their high halves blend into draw order.
    std::array<std::uint64_t, PassStepCount / 2> evenMul, evenAdd, oddMul, oddAdd;
    std::array<std::uint32_t, PassStepCount> mulLow, mulHigh;
};
constexpr AVX2Constants MakeAVX2Constants() {
    AVX2Constants c{};
    for (std::size_t k = 0; k < PassStepCount; ++k) {
        const Random::Step step = PassSteps[k];
        auto& mul = k % 2 ? c.oddMul : c.evenMul;
        auto& add = k % 2 ? c.oddAdd : c.evenAdd;
        mul[k / 2] = step.mul;
        add[k / 2] = step.add;
        c.mulLow[k] = static_cast<std::uint32_t>(step.mul);
        c.mulHigh[k] = static_cast<std::uint32_t>(step.mul >> 32);
    }
    return c;
}
constexpr AVX2Constants Avx2 = MakeAVX2Constants();

struct alignas(64) AVX512Constants {
    std::array<std::uint64_t, PassStepCount> mul, add;
};
constexpr AVX512Constants MakeAVX512Constants() {
    AVX512Constants c{};
    for (std::size_t k = 0; k < PassStepCount; ++k) {
        c.mul[k] = PassSteps[k].mul;
        c.add[k] = PassSteps[k].add;
    }
    return c;
}
constexpr AVX512Constants Avx512 = MakeAVX512Constants();

// Both decks' passes, for either version's DrawEight (eight slots of a pass from its first state).
// Always inlined, so that the draws are compiled with the caller's wider instructions.
template <void (*DrawEight)(std::uint64_t, std::size_t, std::uint8_t*)>
[[gnu::always_inline]] inline void ShuffleTwo(std::uint8_t* deck, std::uint8_t* next, Random& rng) {
    std::uint64_t s = rng.State();
    std::uint64_t t = s * WholeShuffle.mul + WholeShuffle.add;
    // [pass % 2][deck]
    alignas(64) std::uint8_t slots[2][2][PassStepCount];
#pragma GCC unroll 7
    for (std::size_t g = 0; g < PassStepCount; g += 8) {
        DrawEight(s, g, slots[0][0]);
        DrawEight(t, g, slots[0][1]);
    }
    for (int pass = 0; pass < ShufflePasses; ++pass) {
        s = s * PassStep.mul + PassStep.add;
        t = t * PassStep.mul + PassStep.add;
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

// Eight slots of a pass from its first state `s`: draws g..g+7.
static void DrawEightAVX2(std::uint64_t s, std::size_t g, std::uint8_t* slot) {
    const auto load = [](const auto* at) { return _mm256_load_si256(reinterpret_cast<const __m256i*>(at)); };
    const __m256i state = _mm256_set1_epi64x(static_cast<long long>(s));
    const __m256i low = _mm256_set1_epi32(static_cast<int>(s));
    const __m256i high = _mm256_set1_epi32(static_cast<int>(s >> 32));
    const std::size_t h = g / 2;
    const __m256i even =
        _mm256_add_epi64(_mm256_mul_epu32(state, load(&Avx2.evenMul[h])), load(&Avx2.evenAdd[h]));
    const __m256i odd =
        _mm256_add_epi64(_mm256_mul_epu32(state, load(&Avx2.oddMul[h])), load(&Avx2.oddAdd[h]));
    const __m256i cross = _mm256_add_epi32(_mm256_mullo_epi32(low, load(&Avx2.mulHigh[g])),
                                           _mm256_mullo_epi32(high, load(&Avx2.mulLow[g])));
    const __m256i top =
        _mm256_add_epi32(_mm256_blend_epi32(_mm256_srli_epi64(even, 32), odd, 0b10101010), cross);
    // r * 52, then + 1: two roundings, never fused into one.
    const __m256 r52 =
        _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_srli_epi32(top, 8)), _mm256_set1_ps(Random::Scale * 52.0f));
    // To bytes: the packs work within halves, so the halves' first four bytes come together.
    const __m256i slots = _mm256_cvttps_epi32(_mm256_add_ps(r52, _mm256_set1_ps(1.0f)));
    const __m256i bytes = _mm256_packus_epi16(_mm256_packus_epi32(slots, slots), slots);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&slot[g]),
                     _mm_unpacklo_epi32(_mm256_castsi256_si128(bytes), _mm256_extracti128_si256(bytes, 1)));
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

// Eight slots of a pass from its first state `s`: draws g..g+7.
static void DrawEightAVX512(std::uint64_t s, std::size_t g, std::uint8_t* slot) {
    const __m512i state = _mm512_set1_epi64(static_cast<long long>(s));
    const __m512i mul = _mm512_load_si512(&Avx512.mul[g]);
    const __m512i add = _mm512_load_si512(&Avx512.add[g]);
    // The masked shift: GCC 12 takes the unmasked one for a read of an uninitialised value.
    const __m512i bits =
        _mm512_maskz_srli_epi64(0xff, _mm512_add_epi64(_mm512_mullo_epi64(state, mul), add), 40);
    const __m256 r52 = _mm256_mul_ps(_mm512_cvtepi64_ps(bits), _mm256_set1_ps(Random::Scale * 52.0f));
    _mm_storel_epi64(
        reinterpret_cast<__m128i*>(&slot[g]),
        _mm256_maskz_cvtepi32_epi8(0xff, _mm256_cvttps_epi32(_mm256_add_ps(r52, _mm256_set1_ps(1.0f)))));
}

void ShuffleAVX512Two(std::uint8_t* deck, std::uint8_t* next, Random& rng) {
    ShuffleTwo<DrawEightAVX512>(deck, next, rng);
}

#pragma GCC pop_options

} // namespace trinka

#endif
