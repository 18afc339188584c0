#pragma once
// The raw pointer of one map node, seen beside the node's button: down, movement in the map's own
// coordinates, up and cancel. It watches the button's mouse events without taking them, so a tap
// stays the button's; once the pointer has moved past the platform's drag distance it takes the
// pointer over, which cancels the button's tap, so letting go after a drag presses nothing.

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::renewal_app {

class KnowledgeMapNodeArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The item whose coordinates movements are given in (the map's canvas); the scene's without one.
    Q_PROPERTY(QQuickItem* space READ space WRITE setSpace NOTIFY spaceChanged)

public:
    explicit KnowledgeMapNodeArea(QQuickItem* parent = nullptr);

    QQuickItem* space() const { return space_; }
    void setSpace(QQuickItem* space);

signals:
    void spaceChanged();
    void pointerDown();
    void pointerMoved(double dx, double dy);
    void pointerUp();
    void pointerCancelled();

protected:
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    void press(QPointF scene);
    // True once the movement has gone past the drag distance.
    bool move(QPointF scene);
    void release();
    QPointF inSpace(QPointF scene) const;

    QPointer<QQuickItem> space_;
    std::optional<QPointF> pressedAt_;
    QPointF last_;
    bool dragging_ = false;
};

} // namespace varnel::renewal_app
