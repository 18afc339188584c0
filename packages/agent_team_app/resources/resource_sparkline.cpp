/*
 * Draws a list of values as a line in a Qt Quick item. The setters store their value, signal the
 * change and request a repaint, and painting works out the points afresh from the item's current
 * size.
 */
#include "agent_team_app/resources/resource_sparkline.h"

#include "agent_team_app/resources/resource_overview_cards.h"

#include <QPainter>
#include <QPainterPath>

namespace varnel::agent_team_app {

ResourceSparkline::ResourceSparkline(QQuickItem* parent) : QQuickPaintedItem(parent), color_(resourceSparklineGrey)
{
    setAntialiasing(true);
}

void ResourceSparkline::setValues(const QList<double>& values)
{
    values_ = values;
    emit valuesChanged();
    update();
}

void ResourceSparkline::setColor(const QColor& color)
{
    color_ = color;
    emit colorChanged();
    update();
}

void ResourceSparkline::paint(QPainter* painter)
{
    const QList<QPointF> points = resourceSparklinePoints(values_, width(), height());
    // Fewer than two values give no points, and first() below must not be called on an empty list.
    if (points.isEmpty())
        return;
    QPainterPath path(points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(color_, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
}

} // namespace varnel::agent_team_app
