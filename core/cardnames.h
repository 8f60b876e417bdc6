#pragma once

#include "core/card.h"

#include <string>

namespace trinka {

/// A card's name as a player says it, standing alone: "Ten of Diamonds", "Karo Zehn",
/// "Ruiten tien", "Dix de carreau". Spanish and Italian read English. `card` is 1..52.
std::string CardName(Card card, int language);

/// The same card inside a sentence, with the article the language needs there: "the Ten of
/// Diamonds", "Karo Zehn", "ruiten tien", "le dix de carreau".
std::string CardInSentence(Card card, int language);

} // namespace trinka
