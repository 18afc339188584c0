#pragma once
// The little of a scrollable area that edge auto-scroll needs, so a Qt Quick Flickable or ListView
// and a plain test object can both stand behind it.

#include <QtGlobal>

namespace varnel::flexi_board {

class ScrollPosition {
public:
    virtual ~ScrollPosition() = default;
    // The area is shown and scrollable now.
    virtual bool isAttached() const = 0;
    virtual qreal offset() const = 0;
    virtual qreal minScrollExtent() const = 0;
    virtual qreal maxScrollExtent() const = 0;
    // Moves to `offset` at once, without animation.
    virtual void jumpTo(qreal offset) = 0;
};

} // namespace varnel::flexi_board
