#pragma once
// A line of recent values in its own box: the overview's cards and the process rows draw it. It
// keeps its own copy of the values and repaints whenever they or its colour are set.

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::agent_team_app {

class ResourceSparkline : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<double> values READ values WRITE setValues NOTIFY valuesChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit ResourceSparkline(QQuickItem* parent = nullptr);

    QList<double> values() const { return values_; }
    void setValues(const QList<double>& values);
    QColor color() const { return color_; }
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;

signals:
    void valuesChanged();
    void colorChanged();

private:
    QList<double> values_;
    QColor color_;
};

} // namespace varnel::agent_team_app
