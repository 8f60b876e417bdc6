// The shuffle's passes for AVX2 and AVX-512, chosen at run time: the draws of a pass are
// computed eight (AVX-512) or four (AVX2) at a time, the exchanges stay one after the other.
// Built for the plain x86-64 processor; only these functions use the wider instructions.

#include "core/shufflekernels.h"

#ifdef TRINKA_SHUFFLE_X86

#include <immintrin.h>

#include <utility>

namespace trinka {

namespace {

// A pass's constants, split the way each version's multiplication wants them.
struct alignas(64) AVX2Constants {
    // Draws k and k + 1 of each group of eight sit in the low and high half of one 64-bit lane
    // after the narrowing, so the even draws go first: lanes 0..3 hold draws 0, 2, 4, 6 of the
    // group, lanes 4..7 draws 1, 3, 5, 7.
    std::array<std::uint64_t, PassStepCount> mul, mulHigh, add;
};
constexpr AVX2Constants MakeAVX2Constants() {
    AVX2Constants c{};
    for (std::size_t g = 0; g < PassStepCount / 8; ++g) {
        for (std::size_t k = 0; k < 8; ++k) {
            const std::size_t lane = 8 * g + (k % 2) * 4 + k / 2;
            const Random::Step step = PassSteps[8 * g + k];
            c.mul[lane] = step.mul;
            c.mulHigh[lane] = step.mul >> 32;
            c.add[lane] = step.add;
        }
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

// The exchanges of one pass; the slots come as 32-bit numbers from the vector code.
inline void Exchange(std::uint8_t* deck, const std::int32_t* slot) {
#pragma GCC unroll 52
    for (std::size_t i = 1; i <= ShuffleSlots; ++i)
        std::swap(deck[i], deck[slot[i - 1]]);
}

} // namespace

#pragma GCC push_options
#pragma GCC target("avx2")

bool AVX2RunsHere() {
    return __builtin_cpu_supports("avx2");
}

void ShuffleAVX2(std::uint8_t* deck, Random& rng) {
    const __m256 scale = _mm256_set1_ps(Random::Scale * 52.0f);
    const __m256 one = _mm256_set1_ps(1.0f);
    std::uint64_t s = rng.State();
    alignas(32) std::int32_t slot[PassStepCount];
    for (int pass = 0; pass < ShufflePasses; ++pass) {
        // The 64-bit product from 32-bit ones: low * low, plus both cross products shifted up.
        const __m256i low = _mm256_set1_epi64x(static_cast<long long>(s));
        const __m256i high = _mm256_set1_epi64x(static_cast<long long>(s >> 32));
#pragma GCC unroll 7
        for (std::size_t g = 0; g < PassStepCount; g += 8) {
            __m256i bits[2];
            for (std::size_t h = 0; h < 2; ++h) {
                const auto at = [&](const std::array<std::uint64_t, PassStepCount>& a) {
                    return _mm256_load_si256(reinterpret_cast<const __m256i*>(&a[g + 4 * h]));
                };
                const __m256i mul = at(Avx2.mul);
                const __m256i cross =
                    _mm256_add_epi64(_mm256_mul_epu32(high, mul), _mm256_mul_epu32(low, at(Avx2.mulHigh)));
                const __m256i state = _mm256_add_epi64(
                    _mm256_add_epi64(_mm256_mul_epu32(low, mul), _mm256_slli_epi64(cross, 32)), at(Avx2.add));
                bits[h] = _mm256_srli_epi64(state, 40);
            }
            const __m256i both = _mm256_blend_epi32(bits[0], _mm256_slli_epi64(bits[1], 32), 0b10101010);
            // r * 52, then + 1: two roundings, never fused into one.
            const __m256 r52 = _mm256_mul_ps(_mm256_cvtepi32_ps(both), scale);
            _mm256_store_si256(reinterpret_cast<__m256i*>(&slot[g]),
                               _mm256_cvttps_epi32(_mm256_add_ps(r52, one)));
        }
        Exchange(deck, slot);
        s = s * PassStep.mul + PassStep.add;
    }
    rng.Skip(WholeShuffle);
}

#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx512f,avx512dq,avx512vl")

bool AVX512RunsHere() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
           __builtin_cpu_supports("avx512vl");
}

void ShuffleAVX512(std::uint8_t* deck, Random& rng) {
    const __m256 scale = _mm256_set1_ps(Random::Scale * 52.0f);
    const __m256 one = _mm256_set1_ps(1.0f);
    std::uint64_t s = rng.State();
    alignas(32) std::int32_t slot[PassStepCount];
    for (int pass = 0; pass < ShufflePasses; ++pass) {
        const __m512i state = _mm512_set1_epi64(static_cast<long long>(s));
#pragma GCC unroll 7
        for (std::size_t g = 0; g < PassStepCount; g += 8) {
            const __m512i mul = _mm512_load_si512(&Avx512.mul[g]);
            const __m512i add = _mm512_load_si512(&Avx512.add[g]);
            // The masked shift: GCC 12 takes the unmasked one for a read of an uninitialised value.
            const __m512i bits =
                _mm512_maskz_srli_epi64(0xff, _mm512_add_epi64(_mm512_mullo_epi64(state, mul), add), 40);
            const __m256 r52 = _mm256_mul_ps(_mm512_cvtepi64_ps(bits), scale);
            _mm256_store_si256(reinterpret_cast<__m256i*>(&slot[g]),
                               _mm256_cvttps_epi32(_mm256_add_ps(r52, one)));
        }
        Exchange(deck, slot);
        s = s * PassStep.mul + PassStep.add;
    }
    rng.Skip(WholeShuffle);
}

#pragma GCC pop_options

} // namespace trinka

#endif
