#pragma once
// What the kit does to every scroll view: it bounces at its ends, shows no overscroll glow, wraps its
// content in a LayoutGatedSelectionScope and, when it scrolls vertically, gets the kit Scrollbar
// (both axes, auto visibility). Qt Quick has no application-wide scroll configuration, so only the
// kit's own scroll views (VexaFlickable, VexaListView) get this: every scroll view of the
// application must be one of them. The attached reader tells such a view what applies to it now.

#include "vexa_kit/scroll/scrollbar_style.h"
#include "vexa_kit/scroll/scrollbar_tracker.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

struct ScrollBehaviorScrollbar {
    ScrollbarTracker::Axis axis = ScrollbarTracker::Both;
    ScrollbarStyle::Visibility visibility = ScrollbarStyle::Auto;
    bool operator==(const ScrollBehaviorScrollbar&) const = default;
};

struct ScrollBehaviorDecision {
    // None: the view gets no kit scrollbar.
    std::optional<ScrollBehaviorScrollbar> scrollbar;
    bool bounces = true;
    bool overscrollGlow = false;
    bool gatesSelection = true;
    bool operator==(const ScrollBehaviorDecision&) const = default;
};

ScrollBehaviorDecision vexaScrollBehavior(bool vertical);

class VexaScrollBehavior : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("VexaScrollBehavior is read through its attached properties.")
    QML_ATTACHED(varnel::vexa_kit::VexaScrollBehavior)
    Q_PROPERTY(bool addsScrollbar READ addsScrollbar NOTIFY changed)
    Q_PROPERTY(varnel::vexa_kit::ScrollbarTracker::Axis scrollbarAxis READ scrollbarAxis NOTIFY changed)
    Q_PROPERTY(varnel::vexa_kit::ScrollbarStyle::Visibility scrollbarVisibility READ scrollbarVisibility NOTIFY changed)

public:
    // Follows `view`'s axis (a Flickable or one of its kinds).
    explicit VexaScrollBehavior(QObject* view);

    ScrollBehaviorDecision decision() const { return vexaScrollBehavior(axis_.vertical()); }
    bool addsScrollbar() const { return decision().scrollbar.has_value(); }
    ScrollbarTracker::Axis scrollbarAxis() const { return decision().scrollbar.value_or(ScrollBehaviorScrollbar{}).axis; }
    ScrollbarStyle::Visibility scrollbarVisibility() const
    {
        return decision().scrollbar.value_or(ScrollBehaviorScrollbar{}).visibility;
    }

    static VexaScrollBehavior* qmlAttachedProperties(QObject* object);

signals:
    void changed();

private:
    ScrollbarTracker axis_;
    bool vertical_ = true;
};

} // namespace varnel::vexa_kit
