#pragma once
// The colours of stock Qt Quick Controls under a root, taken from the kit scheme's nearest roles
// (the table in README.md); the application's palette where there is no theme.

#include "vexa_kit/theme/theme_object.h"

#include <QColor>
#include <QMetaType>

namespace varnel::vexa_kit {

struct ControlPalette {
    Q_GADGET
    Q_PROPERTY(QColor window MEMBER window)
    Q_PROPERTY(QColor windowText MEMBER windowText)
    Q_PROPERTY(QColor base MEMBER base)
    Q_PROPERTY(QColor alternateBase MEMBER alternateBase)
    Q_PROPERTY(QColor text MEMBER text)
    Q_PROPERTY(QColor button MEMBER button)
    Q_PROPERTY(QColor buttonText MEMBER buttonText)
    Q_PROPERTY(QColor highlight MEMBER highlight)
    Q_PROPERTY(QColor highlightedText MEMBER highlightedText)
    Q_PROPERTY(QColor link MEMBER link)
    Q_PROPERTY(QColor placeholderText MEMBER placeholderText)
    Q_PROPERTY(QColor toolTipBase MEMBER toolTipBase)
    Q_PROPERTY(QColor toolTipText MEMBER toolTipText)
    Q_PROPERTY(QColor brightText MEMBER brightText)
    Q_PROPERTY(QColor light MEMBER light)
    Q_PROPERTY(QColor midlight MEMBER midlight)
    Q_PROPERTY(QColor mid MEMBER mid)
    Q_PROPERTY(QColor dark MEMBER dark)
    Q_PROPERTY(QColor shadow MEMBER shadow)

public:
    QColor window, windowText, base, alternateBase, text, button, buttonText, highlight, highlightedText, link,
            placeholderText, toolTipBase, toolTipText, brightText, light, midlight, mid, dark, shadow;

    static ControlPalette of(const ThemeObject* theme);
    bool operator==(const ControlPalette&) const = default;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ControlPalette)
