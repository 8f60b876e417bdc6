#pragma once

#include <QPointF>
#include <QRect>
#include <QSize>

namespace trinka {

/// Maps the table's design, laid out for a client area of DesignSize logical pixels, onto a widget
/// of any size: one uniform factor, the design centred, felt around it. The design size is the
/// smallest the table gets, so the factor never drops below 1.
class TableScale {
  public:
    static constexpr QSize DesignSize{688, 481};

    TableScale() = default;
    /// The scale for a widget of `size`.
    static TableScale For(QSize size);

    qreal Factor() const { return m_factor; }
    QPointF Origin() const { return m_origin; }

    /// A design point or rectangle in widget coordinates, edges rounded to whole pixels, so that
    /// neighbouring places keep their gaps and pictures land on whole pixels.
    QPoint Map(QPoint design) const;
    QRect Map(const QRect& design) const;
    /// A design length in widget pixels.
    int Length(int design) const;
    /// A widget point in design coordinates.
    QPointF Unmap(QPointF widget) const;

    bool operator==(const TableScale&) const = default;

  private:
    qreal m_factor = 1.0;
    QPointF m_origin;
};

} // namespace trinka
