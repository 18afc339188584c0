#pragma once
// What the navigation pane and the code side bar draw: the tab buttons' measures, the current tab's
// raised fill and strong icon against the others' muted one, and the side bar's panel background.

#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace varnel::search_app {

struct NavigationPaneLook {
    Q_GADGET
    Q_PROPERTY(double tabWidth MEMBER tabWidth)
    Q_PROPERTY(double tabHeight MEMBER tabHeight)
    Q_PROPERTY(double iconSize MEMBER iconSize)
    Q_PROPERTY(double tabSpacing MEMBER tabSpacing)
    Q_PROPERTY(double rowPadding MEMBER rowPadding)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(QColor currentBackground MEMBER currentBackground)
    Q_PROPERTY(QColor currentIcon MEMBER currentIcon)
    Q_PROPERTY(QColor mutedIcon MEMBER mutedIcon)
    Q_PROPERTY(QColor panelBackground MEMBER panelBackground)
    Q_PROPERTY(QColor divider MEMBER divider)
    Q_PROPERTY(double sidebarWidth MEMBER sidebarWidth)

public:
    double tabWidth = 0;
    double tabHeight = 0;
    double iconSize = 0;
    double tabSpacing = 0;
    double rowPadding = 0;
    double radius = 0;
    QColor currentBackground;
    QColor currentIcon;
    QColor mutedIcon;
    QColor panelBackground;
    QColor divider;
    // Where the workbench places the code side bar.
    double sidebarWidth = 0;

    bool operator==(const NavigationPaneLook&) const = default;
};

NavigationPaneLook resolveNavigationPane(const vexa_kit::ThemeData& theme);

class NavigationPaneStyle : public vexa_kit::ResolvedStyleOf<NavigationPaneLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::search_app::NavigationPaneLook value READ value NOTIFY valueChanged)

public:
    explicit NavigationPaneStyle(QObject* parent = nullptr);

protected:
    NavigationPaneLook resolve(const vexa_kit::ThemeData& theme) const override;
};

} // namespace varnel::search_app

Q_DECLARE_METATYPE(varnel::search_app::NavigationPaneLook)
