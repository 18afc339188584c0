#pragma once
// A Qt Quick Flickable's scroll position along one axis, as the edge auto-scroller reads and moves
// it: attached while the flickable is in a window, offset = contentX or contentY, extent from the
// origin to the content's end less the view.

#include "flexi_board/views/flexi_board_metatypes.h"

#include <QPointer>
#include <QQuickItem>

namespace varnel::flexi_board {

class FlickableScrollPosition final : public ScrollPosition {
public:
    FlickableScrollPosition(QQuickItem* flickable, bool horizontal) : flickable_(flickable), horizontal_(horizontal) {}

    bool isAttached() const override { return flickable_ && flickable_->window(); }
    double offset() const override { return read(horizontal_ ? "contentX" : "contentY"); }
    double minScrollExtent() const override { return read(horizontal_ ? "originX" : "originY"); }
    double maxScrollExtent() const override
    {
        const double content = read(horizontal_ ? "contentWidth" : "contentHeight");
        const double view = horizontal_ ? flickable_->width() : flickable_->height();
        return std::max(minScrollExtent(), minScrollExtent() + content - view);
    }
    void jumpTo(double offset) override
    {
        if (flickable_)
            flickable_->setProperty(horizontal_ ? "contentX" : "contentY", offset);
    }

private:
    double read(const char* name) const { return flickable_ ? flickable_->property(name).toDouble() : 0; }

    QPointer<QQuickItem> flickable_;
    bool horizontal_;
};

} // namespace varnel::flexi_board
