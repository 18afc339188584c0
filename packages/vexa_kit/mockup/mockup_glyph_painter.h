#pragma once
// A status-bar glyph of a mockup (signal, Wi-Fi, the battery's cap): its path filled in one colour.
// Repaints only for a different path or colour.

#include "vexa_kit/surface/surface_painter_item.h"

#include <QColor>
#include <QPainterPath>

namespace varnel::vexa_kit {

class MockupGlyphPainter : public SurfacePainterItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QPainterPath path READ path WRITE setPath NOTIFY valuesChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY valuesChanged)

public:
    explicit MockupGlyphPainter(QQuickItem* parent = nullptr);

    QPainterPath path() const { return path_; }
    void setPath(const QPainterPath& path) { setValue(path_, path); }
    QColor color() const { return color_; }
    void setColor(const QColor& color) { setValue(color_, color); }

    void paint(QPainter* painter) override;

private:
    QPainterPath path_;
    QColor color_;
};

} // namespace varnel::vexa_kit
