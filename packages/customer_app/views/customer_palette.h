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
    Q_PROPERTY(QColor warning READ warning CONSTANT)
    Q_PROPERTY(QColor success READ success CONSTANT)
    Q_PROPERTY(QColor bar READ bar CONSTANT)
    Q_PROPERTY(QColor divider READ divider CONSTANT)
    Q_PROPERTY(QColor brand READ brand CONSTANT)
    Q_PROPERTY(QColor transparent READ transparent CONSTANT)
    Q_PROPERTY(QColor sidebar READ sidebar CONSTANT)
    Q_PROPERTY(QColor sidebarLine READ sidebarLine CONSTANT)
    Q_PROPERTY(QColor appAvatar READ appAvatar CONSTANT)
    Q_PROPERTY(QColor knowledgeAmber READ knowledgeAmber CONSTANT)
    Q_PROPERTY(QColor well READ well CONSTANT)
    Q_PROPERTY(QColor rule READ rule CONSTANT)
    Q_PROPERTY(QColor successFill READ successFill CONSTANT)
    Q_PROPERTY(QColor warningFill READ warningFill CONSTANT)
    Q_PROPERTY(QColor accentText READ accentText CONSTANT)
    Q_PROPERTY(QColor accentFill READ accentFill CONSTANT)
    Q_PROPERTY(QColor info READ info CONSTANT)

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
    // Working amber: what needs a look before it goes wrong.
    static QColor warning() { return QColor::fromRgba(0xFFE7A719); }
    static QColor success() { return QColor::fromRgba(0xFF14C37E); }
    // The shell's top bar and sidebar, and the lines that close them off.
    static QColor bar() { return QColor::fromRgba(0xFF14171B); }
    static QColor divider() { return QColor::fromRgba(0xFF31353C); }
    static QColor brand() { return QColor::fromRgba(0xFFF04452); }
    static QColor transparent() { return QColor(Qt::transparent); }
    static QColor sidebar() { return QColor::fromRgba(0xFF14171B); }
    static QColor sidebarLine() { return QColor::fromRgba(0xFF31353C); }
    static QColor appAvatar() { return QColor::fromRgba(0xFF2B3E6F); }
    static QColor knowledgeAmber() { return QColor::fromRgba(0xFFF5A524); }
    // Wells and bars: the preview stage and the history panel.
    static QColor well() { return QColor::fromRgba(0xFF14171B); }
    // The editors' lines between regions and their bubbles.
    static QColor rule() { return QColor::fromRgba(0xFF31353C); }
    static QColor successFill() { return QColor::fromRgb(23, 51, 39); }
    static QColor warningFill() { return QColor::fromRgb(58, 42, 20); }
    // An editable app's status text and its chip.
    static QColor accentText() { return QColor::fromRgba(0xFF4395F5); }
    static QColor accentFill() { return QColor::fromRgba(0xFF1B2A44); }
    static QColor info() { return QColor::fromRgba(0xFF3182F6); }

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

    // The knowledge badge's colour for its tone: "amber", "grey" or "green".
    Q_INVOKABLE static QColor knowledgeTone(const QString& tone)
    {
        if (tone == u"amber")
            return knowledgeAmber();
        if (tone == u"green")
            return QColor::fromRgba(0xFF3CCB7F);
        return dim();
    }
    // The editor notice's wash: working amber laid over the card at `share` of its strength.
    Q_INVOKABLE static QColor warningWash(qreal share)
    {
        const QColor amber = warning();
        const QColor base = card();
        auto mix = [share](int over, int under) { return qRound(under + (over - under) * share); };
        return QColor(mix(amber.red(), base.red()), mix(amber.green(), base.green()), mix(amber.blue(), base.blue()));
    }

    // The font of `customerText` for QML texts.
    Q_INVOKABLE static QFont font(qreal size, int weight) { return customerText(size, weight).font; }
};

} // namespace varnel::customer_app
