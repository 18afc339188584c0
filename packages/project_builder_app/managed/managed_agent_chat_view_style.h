/*
 * Brings the chat's look from the theme to QML. ManagedAgentChatStyle hands the theme to
 * resolveManagedAgentChat and offers the resulting ManagedAgentChatLook as one value, whose fields
 * QML reads as gadget properties. The side margin is a method instead of a field, since the caller
 * has to supply the current width.
 */
#pragma once
// The managed chat panel's frame: its background, the margins that widen on a wide panel, the
// centred content column, the gaps between blocks, the error line, the tray's share of the height
// and the session menu's button and popover; and the code panel's narrower frame beside the editor.

#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QFont>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace varnel::project_builder_app {

// A plain value that QML reads through its MEMBER properties. A new entry needs three places kept
// in step: the property, the field, and its assignment in resolveManagedAgentChat.
struct ManagedAgentChatLook {
    Q_GADGET
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor error MEMBER error)
    Q_PROPERTY(QColor muted MEMBER muted)
    Q_PROPERTY(QFont bodyFont MEMBER bodyFont)
    Q_PROPERTY(QFont headingFont MEMBER headingFont)
    Q_PROPERTY(QFont noteFont MEMBER noteFont)
    Q_PROPERTY(double contentMaxWidth MEMBER contentMaxWidth)
    Q_PROPERTY(double topMargin MEMBER topMargin)
    Q_PROPERTY(double bottomMargin MEMBER bottomMargin)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double messageGap MEMBER messageGap)
    Q_PROPERTY(double trayMaxFraction MEMBER trayMaxFraction)
    Q_PROPERTY(double trayUnboundedHeight MEMBER trayUnboundedHeight)
    Q_PROPERTY(double bubbleMaxWidth MEMBER bubbleMaxWidth)
    Q_PROPERTY(double menuWidth MEMBER menuWidth)
    Q_PROPERTY(double menuPadding MEMBER menuPadding)
    Q_PROPERTY(double actionsSize MEMBER actionsSize)
    Q_PROPERTY(double iconSize MEMBER iconSize)
    Q_PROPERTY(QFont titleFont MEMBER titleFont)
    Q_PROPERTY(double codeMargin MEMBER codeMargin)
    Q_PROPERTY(double codeGap MEMBER codeGap)
    Q_PROPERTY(double codeInlineGap MEMBER codeInlineGap)
    Q_PROPERTY(double codeTrayMaxFraction MEMBER codeTrayMaxFraction)
    Q_PROPERTY(double codeTrayUnboundedHeight MEMBER codeTrayUnboundedHeight)
    Q_PROPERTY(int codeInputMaxLines MEMBER codeInputMaxLines)
    Q_PROPERTY(double chipMenuWidth MEMBER chipMenuWidth)

public:
    // The first width that gets wideMargin; anything below it gets narrowMargin. These three are
    // not properties, so QML sees their effect through sideMargin.
    static constexpr double wideFrom = 760;
    static constexpr double wideMargin = 48;
    static constexpr double narrowMargin = 16;

    QColor background;
    QColor error;
    QColor muted;
    QFont bodyFont;
    QFont headingFont;
    QFont noteFont;
    double contentMaxWidth = 0;
    double topMargin = 0;
    double bottomMargin = 0;
    double gap = 0;
    double messageGap = 0;
    // A share of a height, not pixels: the default 1 stands for all of it, and the resolver sets
    // 0.5, which makes 300 of 600.
    double trayMaxFraction = 1;
    double trayUnboundedHeight = 0;
    double bubbleMaxWidth = 0;
    double menuWidth = 0;
    double menuPadding = 0;
    double actionsSize = 0;
    double iconSize = 0;
    // The code panel.
    QFont titleFont;
    double codeMargin = 0;
    double codeGap = 0;
    double codeInlineGap = 0;
    double codeTrayMaxFraction = 1;
    double codeTrayUnboundedHeight = 0;
    int codeInputMaxLines = 1;
    double chipMenuWidth = 0;

    // Compares all fields, so a newly added one takes part without a change here.
    bool operator==(const ManagedAgentChatLook&) const = default;
};

ManagedAgentChatLook resolveManagedAgentChat(const vexa_kit::ThemeData& theme);
// The left and right margin of the panel at `width` available.
double managedChatSideMargin(double width);

class ManagedAgentChatStyle : public vexa_kit::ResolvedStyleOf<ManagedAgentChatLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::project_builder_app::ManagedAgentChatLook value READ value NOTIFY valueChanged)

public:
    using ResolvedStyleOf::ResolvedStyleOf;

    // A QML binding that calls this runs again when the width it passes changes; the margin does
    // not depend on the resolved value.
    Q_INVOKABLE double sideMargin(double width) const { return managedChatSideMargin(width); }

protected:
    ManagedAgentChatLook resolve(const vexa_kit::ThemeData& theme) const override { return resolveManagedAgentChat(theme); }
};

} // namespace varnel::project_builder_app

// Has to stand outside the namespace and use the full name, because the macro specialises a global
// Qt template.
Q_DECLARE_METATYPE(varnel::project_builder_app::ManagedAgentChatLook)
