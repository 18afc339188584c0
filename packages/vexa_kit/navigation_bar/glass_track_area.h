#pragma once
// The glass navigation track's pointer input: an item round the bar's row that watches the presses,
// moves and releases meant for the items below it and feeds them to its track. A press only grabs the
// lens, so a tap still reaches the item; once a press moves past the drag distance along the row the
// area takes the pointer from the item and the move is a drag of the lens.

#include "vexa_kit/navigation_bar/glass_navigation_track.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class GlassTrackArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::GlassNavigationTrack* track READ track WRITE setTrack NOTIFY trackChanged)

public:
    explicit GlassTrackArea(QQuickItem* parent = nullptr);

    GlassNavigationTrack* track() const { return track_; }
    void setTrack(GlassNavigationTrack* track);

signals:
    void trackChanged();

protected:
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    // True when the area takes the event (a drag under way).
    bool handle(QEvent::Type type, QPointF scenePosition, Qt::MouseButtons buttons);

    QPointer<GlassNavigationTrack> track_;
    bool pressed_ = false;
    bool dragging_ = false;
    double pressX_ = 0;
};

} // namespace varnel::vexa_kit
