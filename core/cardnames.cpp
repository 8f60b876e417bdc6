#include "core/cardnames.h"

#include "core/languagecolumn.h"

#include <array>
#include <string_view>

namespace trinka {

namespace {

using Words13 = std::array<std::string_view, 13>;
using Words4 = std::array<std::string_view, 4>;

// Columns as in every table of our own: English, German, Dutch, French. Suits in card order:
// clubs, diamonds, hearts, spades.
constexpr std::array<Words13, LanguageColumns> Ranks = {{
    {"Ace", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten", "Jack", "Queen", "King"},
    {"Ass", "Zwei", "Drei", "Vier", "Fünf", "Sechs", "Sieben", "Acht", "Neun", "Zehn", "Bube", "Dame",
     "König"},
    {"aas", "twee", "drie", "vier", "vijf", "zes", "zeven", "acht", "negen", "tien", "boer", "vrouw", "heer"},
    {"as", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "dix", "valet", "dame", "roi"},
}};

constexpr std::array<Words4, LanguageColumns> Suits = {{
    {"Clubs", "Diamonds", "Hearts", "Spades"},
    {"Kreuz", "Karo", "Herz", "Pik"},
    {"klaveren", "ruiten", "harten", "schoppen"},
    {"trèfle", "carreau", "cœur", "pique"},
}};

constexpr std::size_t Ace = 0;
constexpr std::size_t Queen = 11;

std::string Lowercase(Card card, std::size_t column) {
    const std::string rank(Ranks[column][static_cast<std::size_t>(CardRank(card) - 1)]);
    const std::string suit(Suits[column][static_cast<std::size_t>(CardSuit(card) - 1)]);
    switch (column) {
    case 0:
        return rank + " of " + suit;
    case 3:
        return rank + " de " + suit;
    default:
        return suit + " " + rank; // German and Dutch name the suit first
    }
}

} // namespace

std::string CardName(Card card, int language) {
    std::string name = Lowercase(card, LanguageColumn(language));
    // Every word that can open a name starts with a plain ASCII letter.
    name[0] = static_cast<char>(name[0] >= 'a' && name[0] <= 'z' ? name[0] - 'a' + 'A' : name[0]);
    return name;
}

std::string CardInSentence(Card card, int language) {
    const std::size_t column = LanguageColumn(language);
    const std::string name = Lowercase(card, column);
    if (column == 0) return "the " + name;
    if (column != 3) return name;
    const auto rank = static_cast<std::size_t>(CardRank(card) - 1);
    if (rank == Ace) return "l'" + name;
    return (rank == Queen ? "la " : "le ") + name;
}

} // namespace trinka
