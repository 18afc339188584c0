#pragma once
// A resolved text style in the form a `DefaultTextStyle` publisher takes it, so the views' labels
// (drawn by `WrappedText`) inherit it: `font`, `color`, and `lineHeight` as a multiple of the size
// (undefined when the style leaves the font's own spacing).

#include "vexa_kit/convert/toolkit_text_style.h"

#include <QColor>
#include <QFont>
#include <QMetaType>
#include <QVariant>

namespace varnel::vexa_kit {

struct DisplayTextStyle {
    Q_GADGET
    Q_PROPERTY(QFont font READ font)
    Q_PROPERTY(QColor color READ color)
    Q_PROPERTY(QVariant lineHeight READ lineHeight)

public:
    ToolkitTextStyle style;

    QFont font() const;
    QColor color() const { return style.color.value_or(QColor()); }
    QVariant lineHeight() const { return style.height ? QVariant(*style.height) : QVariant(); }
    bool operator==(const DisplayTextStyle&) const = default;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::DisplayTextStyle)
