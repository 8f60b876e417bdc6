#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

namespace trinka {

/// The game's own small pictures, drawn in code at the given device pixel ratio.
namespace artwork {

/// The green of the card table, and of every window and picture that stands on it.
inline constexpr QColor FeltGreen(0, 128, 0);

/// Coin design 0..4, at its own size: 24x27, 29x26, 24x24, 30x30, 24x24 logical pixels.
QPixmap Coin(int design, qreal dpr);

/// Markers shown beside a seat.
QPixmap KnockMarker(qreal dpr);
QPixmap SwapMarker(qreal dpr);
QPixmap LastTurnMarker(qreal dpr);

/// Pictures of the notification window: icons about 32x32, the winner and 31 pictures larger.
QPixmap MessageSwap(qreal dpr);
QPixmap MessageKnock(qreal dpr);
QPixmap MessageOut(qreal dpr);
QPixmap MessageHighScore(qreal dpr);
QPixmap MessageWinner(qreal dpr);
QPixmap MessageTrinka(qreal dpr);

/// The loading window's splash (SplashSize), the About picture (91 x 85) and the window icon.
inline constexpr QSize SplashSize(498, 177);
QPixmap Splash(qreal dpr);
QPixmap AboutPicture(qreal dpr);
QPixmap AppIcon(int size);

} // namespace artwork
} // namespace trinka
