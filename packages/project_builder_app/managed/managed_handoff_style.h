#pragma once
// What the managed session dialogs and the hand-off notice paint: texts in the interface face with
// letter spacing of −1 % and a line height of 1.4 (body 14 at normal weight by default), the muted
// and error lines, and the summary panel's fill and border.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace varnel::project_builder_app {

struct ManagedHandoffLook {
    Q_GADGET
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle titleStyle MEMBER titleStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle textStyle MEMBER textStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle labelStyle MEMBER labelStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle mutedStyle MEMBER mutedStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle errorStyle MEMBER errorStyle)
    Q_PROPERTY(QColor panelFill MEMBER panelFill)
    Q_PROPERTY(QColor panelBorder MEMBER panelBorder)
    Q_PROPERTY(QColor iconColor MEMBER iconColor)

public:
    vexa_kit::DisplayTextStyle titleStyle;
    vexa_kit::DisplayTextStyle textStyle;
    vexa_kit::DisplayTextStyle labelStyle;
    vexa_kit::DisplayTextStyle mutedStyle;
    vexa_kit::DisplayTextStyle errorStyle;
    QColor panelFill;
    QColor panelBorder;
    QColor iconColor;

    bool operator==(const ManagedHandoffLook&) const = default;
};

ManagedHandoffLook resolveManagedHandoff(const vexa_kit::ThemeData& theme);

class ManagedHandoffStyle : public vexa_kit::ResolvedStyleOf<ManagedHandoffLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::project_builder_app::ManagedHandoffLook value READ value NOTIFY valueChanged)

public:
    explicit ManagedHandoffStyle(QObject* parent = nullptr) : ResolvedStyleOf(parent) {}

protected:
    ManagedHandoffLook resolve(const vexa_kit::ThemeData& theme) const override { return resolveManagedHandoff(theme); }
};

} // namespace varnel::project_builder_app

Q_DECLARE_METATYPE(varnel::project_builder_app::ManagedHandoffLook)
