#pragma once
// One press-and-glide gesture over an open context menu: once the pointer leaves the press disc,
// the row under it is highlighted, and releasing on a row chooses it. The rows are measured afresh
// on every move. After one release or cancel the gesture ignores all input.

#include "vexa_core/context_menu/context_menu_geometry.h"

#include <QList>
#include <functional>

namespace varnel::vexa_core {

class CoreContextMenuGlide {
public:
    using MeasureTargets = std::function<QList<CoreGlideTarget>()>;
    using Highlight = std::function<void(std::optional<int>)>;
    using Activate = std::function<void(int)>;
    using Dismiss = std::function<void()>;

    CoreContextMenuGlide(double originX, double originY, MeasureTargets measureTargets, Highlight onHighlight,
                         Activate onActivate, Dismiss onDismiss);

    void move(double x, double y);
    // Chooses the row under the point, closes the menu when released off every enabled row, or leaves
    // the menu open when the pointer never left the press disc.
    void release(double x, double y);
    // Ends the gesture, clearing the highlight, without choosing or closing.
    void cancel();

    // The first row whose box holds the point decides: its index when enabled, none when disabled.
    static std::optional<int> targetAt(const QList<CoreGlideTarget>& targets, double x, double y);

    double originX() const { return originX_; }
    double originY() const { return originY_; }
    bool gliding() const { return gliding_; }
    bool finished() const { return finished_; }
    std::optional<int> highlightedIndex() const { return highlightedIndex_; }

private:
    void updateGliding(double x, double y);
    void clearHighlight();

    double originX_;
    double originY_;
    MeasureTargets measureTargets_;
    Highlight onHighlight_;
    Activate onActivate_;
    Dismiss onDismiss_;
    bool gliding_ = false;
    bool finished_ = false;
    std::optional<int> highlightedIndex_;
};

} // namespace varnel::vexa_core
