#pragma once
// What the top bar and the sidebar's head draw: the bar's fill and bottom line, the project name and
// its avatar, the branch and separator in the muted colour, the save badge in its good or neutral
// tone.
#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace varnel::shell_app {

struct VarnelTopBarLook {
    Q_GADGET
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor lineColor MEMBER lineColor)
    Q_PROPERTY(double lineWidth MEMBER lineWidth)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle name MEMBER name)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle muted MEMBER muted)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle branch MEMBER branch)
    Q_PROPERTY(QColor avatarFill MEMBER avatarFill)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle avatarText MEMBER avatarText)
    Q_PROPERTY(QColor badgeFill MEMBER badgeFill)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle badgeText MEMBER badgeText)
    Q_PROPERTY(QColor goodBadgeFill MEMBER goodBadgeFill)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle goodBadgeText MEMBER goodBadgeText)

public:
    QColor background;
    QColor lineColor;
    double lineWidth = 0;
    vexa_kit::DisplayTextStyle name;
    vexa_kit::DisplayTextStyle muted;
    // The muted colour in the monospace family.
    vexa_kit::DisplayTextStyle branch;
    QColor avatarFill;
    vexa_kit::DisplayTextStyle avatarText;
    QColor badgeFill;
    vexa_kit::DisplayTextStyle badgeText;
    QColor goodBadgeFill;
    vexa_kit::DisplayTextStyle goodBadgeText;

    bool operator==(const VarnelTopBarLook&) const = default;
};

VarnelTopBarLook resolveVarnelTopBar(const vexa_kit::ThemeData& theme);

class VarnelTopBarStyle : public vexa_kit::ResolvedStyleOf<VarnelTopBarLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::shell_app::VarnelTopBarLook value READ value NOTIFY valueChanged)

public:
    explicit VarnelTopBarStyle(QObject* parent = nullptr);

protected:
    VarnelTopBarLook resolve(const vexa_kit::ThemeData& theme) const override;
};

} // namespace varnel::shell_app

Q_DECLARE_METATYPE(varnel::shell_app::VarnelTopBarLook)
