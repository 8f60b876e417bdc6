#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace trinka::artwork::detail {

/// A transparent picture of the given logical size, crisp at `dpr`.
QPixmap Canvas(int width, int height, qreal dpr);

/// Turns on antialiasing and scales the design by `scale`.
void Prepare(QPainter& painter, qreal scale = 1.0);

struct Metal {
    QColor light;
    QColor mid;
    QColor dark;
};

/// A round badge with a white rim, the common ground of the markers and the message icons.
void Badge(QPainter& painter, QPointF centre, qreal radius, const QColor& colour);

/// A five-pointed star, point up.
QPainterPath StarPath(QPointF centre, qreal outer, qreal inner);

void DrawFist(QPainter& painter);
void DrawSwapArrows(QPainter& painter, const QColor& colour);
void DrawHourglass(QPainter& painter);

} // namespace trinka::artwork::detail
