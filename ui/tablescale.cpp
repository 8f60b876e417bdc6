#include "ui/tablescale.h"

#include <algorithm>
#include <cmath>

namespace trinka {

TableScale TableScale::For(QSize size) {
    TableScale scale;
    const qreal wide = qreal(size.width()) / DesignSize.width();
    const qreal high = qreal(size.height()) / DesignSize.height();
    scale.m_factor = std::max(1.0, std::min(wide, high));
    // Whole pixels for the origin: a picture at a whole design pixel then lies on whole pixels
    // wherever the factor allows it.
    scale.m_origin =
        QPointF(std::floor(std::max(0.0, (size.width() - DesignSize.width() * scale.m_factor) / 2)),
                std::floor(std::max(0.0, (size.height() - DesignSize.height() * scale.m_factor) / 2)));
    return scale;
}

QPoint TableScale::Map(QPoint design) const {
    return {qRound(m_origin.x() + design.x() * m_factor), qRound(m_origin.y() + design.y() * m_factor)};
}

QRect TableScale::Map(const QRect& design) const {
    const QPoint topLeft = Map(design.topLeft());
    const QPoint end = Map(design.topLeft() + QPoint(design.width(), design.height()));
    return {topLeft, end - QPoint(1, 1)};
}

int TableScale::Length(int design) const {
    return qRound(design * m_factor);
}

QPointF TableScale::Unmap(QPointF widget) const {
    return (widget - m_origin) / m_factor;
}

} // namespace trinka
