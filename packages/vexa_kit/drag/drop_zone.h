#pragma once
// A drop target of the drag scope above it: registered under `dragId` with the scope's registry,
// measured after every frame it changed in (also during a drag, so a zone that moves is still
// found), and told the zone's details on every drag-state change: whether a drag runs, which item,
// and whether the pointer is over this zone. Its content binds to those. Outside a scope it shows its
// content with the empty details.

#include "vexa_kit/drag/drag_participant.h"

namespace varnel::vexa_kit {

// The base named in full: Qt 6.4's QML type registrar leaves an unqualified one out, and QML
// tools then miss its properties.
class DropZone : public varnel::vexa_kit::DragParticipant {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isOver READ isOver NOTIFY detailsChanged)
    // A drag of the scope runs.
    Q_PROPERTY(bool dragging READ dragging NOTIFY detailsChanged)
    // The dragged item's id; empty while no drag runs.
    Q_PROPERTY(QString activeId READ activeId NOTIFY detailsChanged)

public:
    explicit DropZone(QQuickItem* parent = nullptr);
    ~DropZone() override;

    const vexa_core::CoreDropZoneDetails& details() const { return details_; }
    bool isOver() const { return details_.isOver; }
    bool dragging() const { return details_.session.has_value(); }
    QString activeId() const { return details_.session ? details_.session->activeId.value : QString(); }

signals:
    void detailsChanged();

protected:
    void registerWith(DragScopeController& controller) override;
    void unregisterFrom(DragScopeController* controller, const QString& id) override;
    void measure(DragScopeController& controller) override;
    void rebuild() override;

private:
    bool owns(const DragScopeController& controller, const QString& id) const;

    vexa_core::CoreDropZoneDetails details_;
};

} // namespace varnel::vexa_kit
