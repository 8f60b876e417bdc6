#include "core/shuffle.h"

#include "core/shufflekernels.h"

#include <atomic>
#include <utility>

namespace trinka {

namespace {

bool Always() {
    return true;
}

constexpr ShuffleKernel Kernels[] = {
    {"generic", Always, ShuffleGeneric},
#ifdef TRINKA_SHUFFLE_X86
    {"avx2", AVX2RunsHere, ShuffleAVX2},
    {"avx512", AVX512RunsHere, ShuffleAVX512},
#endif
};

// Chosen once, on the first shuffle rather than at start-up; racing threads choose alike.
std::atomic<const ShuffleKernel*> chosen{nullptr};

const ShuffleKernel& Fastest() {
    for (auto k = std::size(Kernels); k-- > 1;)
        if (Kernels[k].runsHere()) return Kernels[k];
    return Kernels[0];
}

} // namespace

void ExchangePass(std::uint8_t* deck, const std::int32_t* slot) {
#pragma GCC unroll 52
    for (std::size_t i = 1; i <= ShuffleSlots; ++i)
        std::swap(deck[i], deck[slot[i - 1]]);
}

void ShuffleGeneric(std::uint8_t* deck, Random& rng) {
    const Random::Step* steps = PassSteps.data();
#if defined(__GNUC__)
    // Hidden from the optimiser, so that the jumps are read from the table as the operands of
    // their multiplications instead of being built from immediates, two instructions each.
    asm("" : "+r"(steps));
#endif
    std::uint64_t s = rng.State();
    for (int pass = 0; pass < ShufflePasses; ++pass) {
        // The pass's draws first, each straight from the pass's first state, so that they do
        // not wait for one another; then the exchanges, which must go in order. The slots are
        // worked out in a loop of their own, which the compiler turns into vector code.
        std::uint32_t bits[ShuffleSlots];
#pragma GCC unroll 52
        for (std::size_t k = 0; k < ShuffleSlots; ++k) {
            bits[k] = Random::Bits(s * steps[k].mul + steps[k].add);
        }
        std::int32_t slot[ShuffleSlots];
        for (std::size_t k = 0; k < ShuffleSlots; ++k)
            slot[k] = ShuffleSlot(bits[k]);
        ExchangePass(deck, slot);
        s = s * PassStep.mul + PassStep.add;
    }
    rng.Skip(WholeShuffle);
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
