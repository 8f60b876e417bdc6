#pragma once

// The shuffle's draws for AVX2 and AVX-512, eight slots of a pass at a time, for the versions of
// the shuffle and of the deck tracing that use those instructions. Each is compiled with the
// wider instructions of its caller, which the processor must be known to have.

#include "core/shufflekernels.h"

#ifdef TRINKA_SHUFFLE_X86

#include <immintrin.h>

namespace trinka {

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
inline constexpr AVX2Constants Avx2 = MakeAVX2Constants();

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
inline constexpr AVX512Constants Avx512 = MakeAVX512Constants();

// Eight slots of a pass from its first state `s`: draws g..g+7.
#pragma GCC push_options
#pragma GCC target("avx2")

inline void DrawEightAVX2(std::uint64_t s, std::size_t g, std::uint8_t* slot) {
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

// Eight slots of a pass from its first state `s`: draws g..g+7.
#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx512f,avx512dq,avx512vl")

inline void DrawEightAVX512(std::uint64_t s, std::size_t g, std::uint8_t* slot) {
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

#pragma GCC pop_options

} // namespace trinka

#endif
