#include "core/gamestate.h"
#include "core/roundloop.h"
#include "core/shuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace trinka {
namespace {

// r * 52 + 1 with each single-precision rounding made by hand: the products and sums are exact
// in double precision, so only the two casts to float round, as two separate float operations do.
int SlotByHand(std::uint32_t bits) {
    const double r = static_cast<double>(bits) / 16777216.0;
    const float r52 = static_cast<float>(r * 52.0);
    return static_cast<int>(static_cast<float>(static_cast<double>(r52) + 1.0));
}

TEST(ShuffleTest, EveryRandomValueNamesASlotOfTheDeckAsTwoRoundingsDo) {
    int outside = 0, fused = 0;
    for (std::uint32_t bits = 0; bits < (1U << 24); ++bits) {
        const int slot = ShuffleSlot(bits);
        outside += slot < 1 || slot > ShuffleSlots;
        fused += slot != SlotByHand(bits);
    }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(fused, 0) << "r * 52 + 1 must not be computed with a single rounding";
}

/// The shuffle one random value at a time, as the rules describe it.
std::array<Card, DeckSize + 1> PlainShuffle(Random& rng) {
    std::array<Card, DeckSize + 1> deck{};
    for (int i = 1; i <= DeckSize; ++i)
        deck[static_cast<std::size_t>(i)] = static_cast<Card>(i);
    for (int pass = 0; pass < ShufflePasses; ++pass) {
        for (int i = 1; i <= DeckSize; ++i) {
            const int j = static_cast<int>(std::floor(rng.Next() * 52.0f + 1.0f));
            std::swap(deck[static_cast<std::size_t>(i)], deck[static_cast<std::size_t>(j)]);
        }
    }
    return deck;
}

// Calls `check` with each version this processor runs chosen in turn, and chooses the version
// chosen before again afterwards, also when a check fails. Returns how many versions it checked.
template <class Check> int ForEveryVersionHere(Check check) {
    struct Restore {
        const ShuffleKernel& before = CurrentShuffleKernel();
        ~Restore() { EXPECT_TRUE(ChooseShuffleKernel(before.name)); }
    } restore;
    int versions = 0;
    for (const ShuffleKernel& kernel : ShuffleKernels()) {
        if (!kernel.runsHere()) continue;
        ++versions;
        if (!ChooseShuffleKernel(kernel.name)) {
            ADD_FAILURE() << kernel.name << " runs here but cannot be chosen";
            continue;
        }
        check(kernel);
    }
    return versions;
}

// Each version the processor runs, the portable one always among them, deals the plain shuffle's
// decks and leaves the same last value for the knock threshold, on the first round of a random
// state and on the next ones, whose decks are shuffled alongside earlier ones.
TEST(ShuffleTest, EveryVersionShufflesAsThePlainShuffle) {
    const int versions = ForEveryVersionHere([](const ShuffleKernel& kernel) {
        for (std::uint64_t seed = 0; seed < 300; ++seed) {
            Random plainRng(seed * 0x9e3779b97f4a7c15ULL);
            Random rng(seed * 0x9e3779b97f4a7c15ULL);
            for (int round = 1; round <= 3; ++round) {
                const auto plain = PlainShuffle(plainRng);
                GameState state;
                ShuffleDeck(state, rng);
                ASSERT_EQ(state.Deck, plain) << kernel.name << ", seed " << seed << ", round " << round;
                ASSERT_EQ(rng.Last(), plainRng.Last())
                    << kernel.name << ", seed " << seed << ", round " << round;
            }
        }
    });
    EXPECT_GE(versions, 1);
}

// A round that deals only the first cards may work out only those; every version does so as the
// plain shuffle deals them, with the same last value, for each number of cards a table deals, over
// rounds enough to need the decks worked out alongside earlier ones and new ones, and after a jump
// to a random state of another game.
TEST(ShuffleTest, TheFirstCardsAloneAreThoseOfThePlainShuffle) {
    int traced = 0;
    ForEveryVersionHere([&traced](const ShuffleKernel& kernel) {
        traced += kernel.trace != nullptr;
        for (int known : {9, 15, 16, 18, 24, 32, 33}) {
            for (std::uint64_t seed = 0; seed < 40; ++seed) {
                const std::uint64_t start = seed * 0x9e3779b97f4a7c15ULL + static_cast<std::uint64_t>(known);
                Random plainRng(start);
                Random rng(start);
                for (int round = 1; round <= 2 * TraceDecks + 3; ++round) {
                    const auto plain = PlainShuffle(plainRng);
                    std::array<std::uint8_t, 64> deck{};
                    ShuffleNewDeck(deck.data(), rng, known);
                    for (int place = 1; place <= known; ++place)
                        ASSERT_EQ(deck[static_cast<std::size_t>(place)],
                                  plain[static_cast<std::size_t>(place)])
                            << kernel.name << ", " << known << " cards, seed " << seed << ", round " << round
                            << ", place " << place;
                    ASSERT_EQ(rng.Last(), plainRng.Last())
                        << kernel.name << ", seed " << seed << ", round " << round;
                }
            }
        }
    });
#ifdef __x86_64__
    if (__builtin_cpu_supports("avx2")) {
        EXPECT_GE(traced, 1) << "no version here works out the first cards alone";
    }
#endif
}

// Told the next game's random state, the shuffle works out that game's first decks alongside this
// one's; every game still deals the plain shuffle's cards, however long the one before it ran, and
// also when the game that follows is not the one announced.
TEST(ShuffleTest, DecksWorkedOutForTheNextGameAreThatGamesDecks) {
    ForEveryVersionHere([](const ShuffleKernel& kernel) {
        for (int rounds = 1; rounds <= 2 * TraceDecks + 1; ++rounds) {
            const auto seedOf = [rounds](int game) {
                return static_cast<std::uint64_t>(1000 * rounds + game);
            };
            for (int game = 0; game < 6; ++game) {
                // Game 3 announces game 4 but is followed by game 5.
                const int following = game == 3 ? 5 : game + 1;
                if (game == 4) continue;
                ShuffleNextGameFrom(Random(seedOf(following)).State());
                Random plainRng(seedOf(game));
                Random rng(seedOf(game));
                for (int round = 1; round <= rounds + game % 3; ++round) {
                    const auto plain = PlainShuffle(plainRng);
                    std::array<std::uint8_t, 64> deck{};
                    ShuffleNewDeck(deck.data(), rng, 15);
                    for (int place = 1; place <= 15; ++place)
                        ASSERT_EQ(deck[static_cast<std::size_t>(place)],
                                  plain[static_cast<std::size_t>(place)])
                            << kernel.name << ", games of " << rounds << " rounds, game " << game
                            << ", round " << round << ", place " << place;
                    ASSERT_EQ(rng.Last(), plainRng.Last());
                }
            }
        }
    });
    ShuffleNextGameFrom(std::nullopt);
}

TEST(ShuffleTest, OnlyAVersionThatRunsHereCanBeChosen) {
    EXPECT_FALSE(ChooseShuffleKernel("sse9"));
    EXPECT_TRUE(ChooseShuffleKernel("generic"));
    EXPECT_EQ(CurrentShuffleKernel().name, "generic");
    const auto kernels = ShuffleKernels();
    const auto fastest =
        std::find_if(kernels.rbegin(), kernels.rend(), [](const ShuffleKernel& k) { return k.runsHere(); });
    ASSERT_NE(fastest, kernels.rend());
    EXPECT_TRUE(ChooseShuffleKernel(fastest->name));
}

} // namespace
} // namespace trinka
