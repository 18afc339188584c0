#pragma once
// One built toast: holds the toast's view, keeps it on screen for its show time (paused while the
// pointer is over it or it is dragged), lets it be flung away sideways, and draws it where its six
// animated values put it. The layer says where its stack places it and gives it its index, its
// visibility in the stack and whether the stack is expanded; it tells the layer when it is gone.

#include "base/clock.h"
#include "vexa_kit/animation/animated_value_builder.h"
#include "vexa_kit/toast/toast_layout.h"

#include <QPointer>
#include <QQuickItem>
#include <array>
#include <memory>
#include <optional>

namespace varnel::vexa_kit {

class ToastHandle;
class ToastLayer;

class ToastEntryLayout : public QQuickItem {
    Q_OBJECT

public:
    // Not owned: `timers`, `scheduler` and `clock` must outlive the layout.
    struct Services {
        varnel::TimerSource* timers = nullptr;
        FrameScheduler* scheduler = nullptr;
        const varnel::Clock* clock = nullptr;
    };

    ToastEntryLayout(ToastLayer* layer, ToastHandle* handle, int firstIndex, const Services& services);
    ~ToastEntryLayout() override;

    // Starts the animations and the close timer; the layer calls it once the layout is in place.
    void start();

    ToastHandle* handle() const { return handle_; }
    // The toast's view, once made (it is handed over to the layout).
    QQuickItem* view() const { return view_; }
    void setView(QQuickItem* view);

    void setIndex(int index);
    void setStackVisible(bool visible);
    void setExpanded(bool expanded);
    void setFrameInputs(const ToastFrameInputs& inputs);
    // Where the stack puts the toast before its animations move it.
    void setBase(const QRectF& base);

    ToastMotion motion() const;
    ToastFrame frame() const;
    bool dragging() const { return dragging_; }
    double dragOffset() const { return dragOffset_; }
    std::optional<int> dismissTarget() const { return dismissTarget_; }
    bool timerRunning() const { return timerRunning_; }

    // The horizontal drag, in pixels of pointer movement; the pointer events call these.
    void dragStart();
    void dragUpdate(double dx);
    void dragEnd();

protected:
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;

private:
    enum Value { Drag, Fling, Index, Showing, Visible, Expand, ValueCount };

    void startCloseTimer();
    void cancelCloseTimer();
    void retarget();
    void place();
    void closed();
    AnimatedValueBuilder& value(Value which) { return *values_[which]; }
    // Whether a press-and-move of `delta` turns into the toast's drag.
    bool movesSideways(QPointF delta) const;

    QPointer<ToastLayer> layer_;
    QPointer<ToastHandle> handle_;
    QPointer<QQuickItem> view_;
    Services services_;
    std::array<AnimatedValueBuilder*, ValueCount> values_{};
    ToastFrameInputs inputs_;
    QRectF base_;
    int index_ = 0;
    bool stackVisible_ = true;
    bool expanded_ = false;

    bool dragging_ = false;
    double dragOffset_ = 0;
    std::optional<int> dismissTarget_;
    // A press that may still become a drag: where it went down, in scene coordinates.
    std::optional<QPointF> pressAt_;
    QPointF lastDragAt_;

    bool timerRunning_ = false;
    int timerGeneration_ = 0;
    bool removed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace varnel::vexa_kit
