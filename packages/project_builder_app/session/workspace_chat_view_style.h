/*
 * Gives QML the panel's colours, font and measures as one value that is worked out from the theme.
 * The style element inherits its value and change signal from ResolvedStyleOf and supplies only
 * the resolve step, which forwards to a free function. That function can therefore also be called
 * with a theme alone, without creating a QML element.
 */
#pragma once
// The workspace chat panel's frame: its dark background, the centred content column and its
// margins, the gaps between turns and between tray and composer, and the bubbles' widths.

#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QFont>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace varnel::project_builder_app {

struct WorkspaceChatViewLook {
    Q_GADGET
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor muted MEMBER muted)
    Q_PROPERTY(QFont noteFont MEMBER noteFont)
    Q_PROPERTY(double contentMaxWidth MEMBER contentMaxWidth)
    Q_PROPERTY(double margin MEMBER margin)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double turnGap MEMBER turnGap)
    Q_PROPERTY(double trayMaxFraction MEMBER trayMaxFraction)
    Q_PROPERTY(double bubbleMaxWidth MEMBER bubbleMaxWidth)
    Q_PROPERTY(double buttonHeight MEMBER buttonHeight)
    Q_PROPERTY(double iconSize MEMBER iconSize)

public:
    QColor background;
    QColor muted;
    QFont noteFont;
    double contentMaxWidth = 0;
    double margin = 0;
    double gap = 0;
    double turnGap = 0;
    // Starts at 1, the whole extent, where the lengths start at 0.
    double trayMaxFraction = 1;
    double bubbleMaxWidth = 0;
    double buttonHeight = 0;
    double iconSize = 0;

    // Compares every field, so a field added later takes part by itself but must have an equality
    // operator.
    bool operator==(const WorkspaceChatViewLook&) const = default;
};

WorkspaceChatViewLook resolveWorkspaceChatView(const vexa_kit::ThemeData& theme);

class WorkspaceChatViewStyle : public vexa_kit::ResolvedStyleOf<WorkspaceChatViewLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::project_builder_app::WorkspaceChatViewLook value READ value NOTIFY valueChanged)

public:
    using ResolvedStyleOf::ResolvedStyleOf;

protected:
    // The theme is the only input; this style has no property of its own that could alter the
    // result.
    WorkspaceChatViewLook resolve(const vexa_kit::ThemeData& theme) const override { return resolveWorkspaceChatView(theme); }
};

} // namespace varnel::project_builder_app

// Has to stand outside the namespace and use the full type name, because the macro specializes a
// Qt template.
Q_DECLARE_METATYPE(varnel::project_builder_app::WorkspaceChatViewLook)
