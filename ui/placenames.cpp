/*
 * Builds the spoken name of each table place from the table model alone. PlaceName picks the
 * helper for the place's kind after checking the index against that kind's array, and an
 * out-of-range index gives an empty string. The helpers fall back to phrases from Say for hidden,
 * face-down, empty or disabled places.
 */
#include "ui/placenames.h"

#include "core/cardnames.h"
#include "core/spoken.h"

namespace trinka {

namespace {

QString Said(Spoken phrase, int language, std::initializer_list<std::string_view> args = {}) {
    return QString::fromStdString(Say(phrase, language, args));
}

QString CardPlaceName(const Sprite& sprite, int language) {
    if (!sprite.visible) return Said(Spoken::NotInPlay, language);
    // Pictures 1 to DeckSize are card faces. The back picture gives the face-down phrase, and any
    // other value reads as an empty place.
    if (sprite.picture >= 1 && sprite.picture <= DeckSize)
        return QString::fromStdString(CardName(static_cast<Card>(sprite.picture), language));
    if (sprite.picture == PictureBack) return Said(Spoken::FaceDownCard, language);
    return Said(Spoken::EmptyPlace, language);
}

QString SeatName(const TableModel& model, int seat, int language) {
    const auto s = static_cast<std::size_t>(seat);
    const Label& name = model.Label2[s];
    if (!name.visible) return Said(Spoken::NotInPlay, language);
    if (model.Label4[s].visible)
        return Said(Spoken::SeatLost, language, {name.caption, model.Label4[s].caption});
    // Coins are named while a game runs, as the table shows them: none left is still a count.
    if (!model.menuEndEnabled) return QString::fromStdString(name.caption);
    // Counts the seat's coin images still shown. For example, images 0 and 2 set give 2, said with
    // SeatCoins. Exactly 1 uses the singular phrase, and 0 is still said as a count.
    int coins = 0;
    for (int k = 0; k < StartCoins; ++k)
        coins += model.Image1[CoinImage(seat, k)] ? 1 : 0;
    if (coins == 1) return Said(Spoken::SeatOneCoin, language, {name.caption});
    return Said(Spoken::SeatCoins, language, {name.caption, std::to_string(coins)});
}

QString ButtonName(const Button& button, int language) {
    if (button.enabled) return QString::fromStdString(button.caption);
    return Said(Spoken::NotAvailable, language, {button.caption});
}

} // namespace

QString PlaceName(const TableModel& model, TablePlace place, int language) {
    // A negative index turns huge after this cast and so fails every range check below.
    const auto index = static_cast<std::size_t>(place.index);
    switch (place.kind) {
    case PlaceKind::Card:
        return index < model.Player.size() ? CardPlaceName(model.Player[index], language) : QString();
    case PlaceKind::TableCard:
        return index < model.Main.size() ? CardPlaceName(model.Main[index], language) : QString();
    case PlaceKind::DrawPile:
        if (!model.Stack.visible) return Said(Spoken::NotInPlay, language);
        return Said(model.Stack.picture == PictureEmptyPile ? Spoken::EmptyDrawPile : Spoken::DrawPile,
                    language);
    case PlaceKind::Button:
        return index <= 1 ? ButtonName(index == 0 ? model.Command1 : model.Command2, language) : QString();
    case PlaceKind::Seat:
        return index < SeatCount ? SeatName(model, place.index, language) : QString();
    }
    return {};
}

} // namespace trinka
