#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <functional>
#include <optional>

class QPainter;
class QTransform;

namespace trinka::cardpaint {

enum class Suit { Clubs, Diamonds, Hearts, Spades };

/// Starts building, on a helper thread, the suit and rank shapes every card shares, so that the
/// build overlaps the rest of start-up. Returns at once; a card drawn before the helper is done
/// waits for it, or builds them itself when the helper has not begun. Starts one helper at most.
void BuildSharedShapesInBackground();

/// Suit outline centred on the origin, about one unit wide and high.
const QPainterPath& SuitPath(Suit suit);
QColor SuitColor(Suit suit);
bool IsRed(Suit suit);

/// Rank glyph ("A", "2".."10", "J", "Q", "K") with its top-left corner at the origin, one unit high.
const QPainterPath& RankGlyph(int rank);

void DrawPip(QPainter& painter, Suit suit, QPointF centre, qreal size, bool upsideDown = false);

/// The rounded card outline in logical card coordinates.
QPainterPath CardOutline();
QPainterPath CardOutline(qreal inset, qreal radius);

void PaintFace(QPainter& painter, int rank, Suit suit);
void PaintCourtPanel(QPainter& painter, int rank, Suit suit);
void PaintBack(QPainter& painter, int designId);
void PaintEmptyPile(QPainter& painter);
void PaintBlankPlace(QPainter& painter);

/// The scale of a device transform that only moves and scales, alike along both axes and not
/// mirrored: a piece drawn through it can be rasterised once at that scale and copied in device
/// pixels. Nothing for one that rotates, shears, mirrors or stretches.
std::optional<qreal> UniformScale(const QTransform& device);

/// Paints what `paint` draws around the origin at `anchor`. When the painter only moves and scales,
/// the result is rasterised once into a sprite (keyed by `id`, scale and sub-pixel phase) and copied;
/// `bounds` must hold everything `paint` draws.
void Stamp(QPainter& painter, int id, QPointF anchor, const QRectF& bounds,
           const std::function<void(QPainter&)>& paint);
void ReleaseStamps();

enum class StampKind { CardBase = 1, Pip, Index, Back };
constexpr int StampId(StampKind kind, int a, int b) {
    return static_cast<int>(kind) * 1000000 + a * 1000 + b;
}

} // namespace trinka::cardpaint
