#pragma once
// Sees every mouse press, release and cancel of one window before Qt Quick delivers it, whoever wins
// it: raw listeners (a popover trigger's tap detector, the tap regions of floating panels) still see
// a press that a modal barrier takes. One per window, made on first use and owned by the window.
// A touch counts by its first finger, reported as a primary-button press; the mouse events a
// platform or Qt makes up from that touch are not reported again.

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickWindow>
#include <optional>

namespace varnel::vexa_kit {

class WindowPointerObserver : public QObject {
    Q_OBJECT

public:
    // The observer of `window`; null for no window.
    static WindowPointerObserver* of(QQuickWindow* window);

signals:
    // Positions in the window's scene.
    void pressed(QPointF scenePosition, Qt::MouseButton button);
    void released(QPointF scenePosition, Qt::MouseButton button);
    void cancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowPointerObserver(QQuickWindow* window);

    void touched(QEvent* event);

    QQuickWindow* window_;
    // The finger a touch is followed by, while it is down.
    std::optional<int> finger_;
};

} // namespace varnel::vexa_kit
