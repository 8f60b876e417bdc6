#pragma once

#include <QColor>

class QPainter;

namespace trinka {

/// Our card-drawing component: every card face and back the game shows is painted here with
/// QPainter, at whatever resolution the painter's device has. Card size is 74 x 98 logical pixels.
inline constexpr int CardWidth = 74;
inline constexpr int CardHeight = 98;

/// Drawing modes of cdtDraw.
inline constexpr int ModeFaceUp = 0;
inline constexpr int ModeFaceDown = 1;

/// The component's card indexes: faces 0..51 and the two extra pictures are drawn face up, the
/// back designs face down.
inline constexpr int CardFaces = 52;
inline constexpr int FirstBackDesign = 53;
inline constexpr int LastBackDesign = 63;
inline constexpr int EmptyPileCard = 54;
inline constexpr int BlankPlaceCard = 55;

/// Starts the component; takes the card size in and writes the size it draws back.
bool cdtInit(int* width, int* height);

/// Draws one card with its top-left corner at (x, y) in logical pixels.
/// Face up: 0..51 a face (rank value / 4 + 1, suit value % 4 + 1), 54 the used-up pile, 55 a blank place.
/// Face down: 53..63 a back design (the game uses 54, 56, 57, 58, 61, 62 and 63).
/// `background` fills what the card's rounded corners leave free.
bool cdtDraw(QPainter& dc, int x, int y, int card, int mode, const QColor& background);

/// Ends the component.
bool cdtTerm();

} // namespace trinka
