#pragma once
// The barrier under a modal floating panel, filling the overlay. Consuming, it takes the press, so
// no button beneath fires, and asks for dismissal on the tap; raw listeners (a trigger's tap
// detector) still see the pointer through the window's observer. Not consuming, it asks for
// dismissal on the press and lets the press through to the views beneath.

#include <QQuickItem>
#include <functional>

namespace varnel::vexa_kit {

class PopoverBarrier : public QQuickItem {
    Q_OBJECT

public:
    PopoverBarrier(bool consumesOutsideTaps, std::function<void()> requestDismissal, QQuickItem* parent = nullptr);

    bool consumesOutsideTaps() const { return consumes_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool consumes_;
    std::function<void()> requestDismissal_;
};

} // namespace varnel::vexa_kit
