#pragma once
// The customer mode's own colours and text faces, which its views take from here rather than
// writing them out: the window's background, the card, the texts, the field and the error.

#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/surface/surface_corners.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

// The customer mode's text: Pretendard, letter spacing of a hundredth of the size, tightened.
struct CustomerTextStyle {
    QFont font;
    QColor color;
    // Also set on the font, which keeps it to 1/64 of a pixel.
    qreal letterSpacing = -0.14;
    // A multiple of the size.
    qreal lineHeight = 1.5;
};

CustomerTextStyle customerText(qreal size = 14, int weight = 400, QColor color = QColor::fromRgba(0xFFF4F5F6),
                               qreal lineHeight = 1.5);

class CustomerPalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor windowBackground READ windowBackground CONSTANT)
    Q_PROPERTY(QColor text READ text CONSTANT)
    Q_PROPERTY(QColor label READ label CONSTANT)
    Q_PROPERTY(QColor dim READ dim CONSTANT)
    Q_PROPERTY(QColor card READ card CONSTANT)
    Q_PROPERTY(QColor tint READ tint CONSTANT)
    Q_PROPERTY(QColor line READ line CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor errorSoft READ errorSoft CONSTANT)

public:
    using QObject::QObject;

    static QColor windowBackground() { return QColor::fromRgba(0xFF0D1013); }
    static QColor text() { return QColor::fromRgba(0xFFF4F5F6); }
    static QColor label() { return QColor::fromRgba(0xFFB1B5BA); }
    static QColor dim() { return QColor::fromRgba(0xFF90959B); }
    static QColor card() { return QColor::fromRgba(0xFF1D2025); }
    static QColor tint() { return QColor::fromRgba(0xFF272B31); }
    static QColor line() { return QColor::fromRgba(0xFF3C4249); }
    static QColor error() { return QColor::fromRgba(0xFFF04452); }
    static QColor errorSoft() { return QColor::fromRgba(0xFFFD9286); }

    // The dialog card's one shadow, or none without the flag.
    Q_INVOKABLE static varnel::vexa_kit::BoxShadowList dialogShadows(bool shadow)
    {
        if (!shadow)
            return {};
        return {{vexa_kit::ToolkitBoxShadow{.color = QColor::fromRgba(0x80000000), .offset = QPointF(0, 24), .blurRadius = 54.5596}}};
    }
    Q_INVOKABLE static varnel::vexa_kit::SurfaceCorners dialogCorners()
    {
        vexa_kit::SurfaceCorners corners;
        corners.radius = {20, 20, 20, 20};
        return corners;
    }

    // The font of `customerText` for QML texts.
    Q_INVOKABLE static QFont font(qreal size, int weight) { return customerText(size, weight).font; }
};

} // namespace varnel::customer_app
