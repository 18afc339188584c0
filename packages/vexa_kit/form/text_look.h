#pragma once
// One resolved text style as QML binds it: font, colour and line height (undefined: the ambient one).

#include "vexa_kit/convert/toolkit_text_style.h"

#include <QColor>
#include <QFont>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

struct TextLook {
    Q_GADGET
    Q_PROPERTY(QFont font MEMBER font)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QVariant lineHeight MEMBER lineHeight)

public:
    QFont font;
    QColor color;
    QVariant lineHeight;

    static TextLook of(const ToolkitTextStyle& style);
    bool operator==(const TextLook&) const = default;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::TextLook)
