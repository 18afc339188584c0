#pragma once
// The input surface of the kit's DragItem view (qml/DragItem.qml): registers the item under
// `dragId` with the drag scope's controller, keeps its measured rectangle in the registry, and turns
// pointer and keyboard input into runtime calls. A press makes the runtime pending; the drag starts
// once the pointer has moved past the platform's drag distance, so a jittery click stays a click
// (and reaches the content, which keeps the press until then). Mouse, touch and stylus all arrive
// here as mouse input; a touchpad's two-finger pan arrives as wheel or gesture events and is left
// alone. Keys: Space or the main Enter picks the item up at its centre and drops it, the arrows
// move it by `keyboardStep`, Escape cancels.

#include "vexa_kit/drag/drag_participant.h"

namespace varnel::vexa_kit {

// The base named in full: Qt 6.4's QML type registrar leaves an unqualified one out, and QML
// tools then miss its properties.
class DragItemArea : public varnel::vexa_kit::DragParticipant {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double keyboardStep READ keyboardStep WRITE setKeyboardStep NOTIFY keyboardStepChanged)

public:
    using DragEnd = std::function<void(const vexa_core::CoreDragEndEvent&)>;

    explicit DragItemArea(QQuickItem* parent = nullptr);
    ~DragItemArea() override;

    double keyboardStep() const { return keyboardStep_; }
    void setKeyboardStep(double step);
    // Called, as well as `dragEnd`, when this item is dropped.
    void setOnDragEnd(DragEnd onDragEnd);

signals:
    void keyboardStepChanged();
    // This item was dropped; `overId` is the zone's id, or undefined outside every zone.
    void dragEnd(const QVariant& overId);

protected:
    void registerWith(DragScopeController& controller) override;
    void unregisterFrom(DragScopeController* controller, const QString& id) override;
    void measure(DragScopeController& controller) override;
    void rebuild() override;
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool press(const QPointF& scenePosition);
    // True once the pan is accepted (this event included).
    bool move(const QPointF& scenePosition);
    void release();
    bool handleKey(QKeyEvent* event);
    bool startKeyboardDrag();

    double keyboardStep_ = 25;
    DragEnd onDragEnd_;
    // Where the pointer went down, in the scene; none while no pointer is down on the item.
    std::optional<QPointF> pressedAt_;
    bool panAccepted_ = false;
    varnel::Timestamp pressedTime_;
    std::optional<vexa_core::CoreDragPoint> keyboardPoint_;
};

} // namespace varnel::vexa_kit
