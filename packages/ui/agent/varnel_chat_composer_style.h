#pragma once
// What the chat composer draws: its outlined box, the gap between the field and the action row, the
// send button's height and the dimming while the chat is busy. `styleField` strips the kit text
// field to bare text in the composer's type.

#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

struct VarnelChatComposerLook {
    Q_GADGET
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(double paddingLeft MEMBER paddingLeft)
    Q_PROPERTY(double paddingTop MEMBER paddingTop)
    Q_PROPERTY(double paddingRight MEMBER paddingRight)
    Q_PROPERTY(double paddingBottom MEMBER paddingBottom)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(int minLines MEMBER minLines)
    Q_PROPERTY(int maxLines MEMBER maxLines)
    Q_PROPERTY(double buttonHeight MEMBER buttonHeight)
    Q_PROPERTY(double busyOpacity MEMBER busyOpacity)

public:
    QColor background;
    QColor borderColor;
    double borderWidth = 0;
    double radius = 0;
    double paddingLeft = 0;
    double paddingTop = 0;
    double paddingRight = 0;
    double paddingBottom = 0;
    double gap = 0;
    int minLines = 1;
    int maxLines = 1;
    double buttonHeight = 0;
    double busyOpacity = 1;

    bool operator==(const VarnelChatComposerLook&) const = default;
};

VarnelChatComposerLook resolveVarnelChatComposer(const vexa_kit::ThemeData& theme);

class VarnelChatComposerStyle : public vexa_kit::ResolvedStyleOf<VarnelChatComposerLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::ui::VarnelChatComposerLook value READ value NOTIFY valueChanged)

public:
    explicit VarnelChatComposerStyle(QObject* parent = nullptr);

    // Gives the kit text field's style object no fill, outline, focus ring or padding and the
    // composer's text and hint styles.
    Q_INVOKABLE void styleField(QObject* textFieldStyle) const;

protected:
    VarnelChatComposerLook resolve(const vexa_kit::ThemeData& theme) const override;
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelChatComposerLook)
