#pragma once
// An area that tells when the pointer goes down outside it: outside every region of its group in the
// same window (a region without a group is a group of its own). It takes nothing from the press,
// which reaches the views beneath as usual; a floating panel and its trigger share a group, so a
// press on the trigger is not outside the panel. It wraps its content like a TriggerTapDetector.

#include "vexa_kit/popover/raw_pointer_item.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class TapRegion : public varnel::vexa_kit::RawPointerItem {
    Q_OBJECT
    QML_ELEMENT
    // Any value compared by equality; regions with an equal, valid group count as one.
    Q_PROPERTY(QVariant groupId READ groupId WRITE setGroupId NOTIFY groupIdChanged)

public:
    explicit TapRegion(QQuickItem* parent = nullptr);
    ~TapRegion() override;

    QVariant groupId() const { return groupId_; }
    void setGroupId(const QVariant& groupId);
    bool sharesGroupWith(const TapRegion& other) const;
    // Whether the scene point lies on this region.
    bool containsScenePoint(QPointF scenePosition) const;

signals:
    void groupIdChanged();
    void tapOutside();

protected:
    void pointerPressed(QPointF scenePosition, Qt::MouseButton button) override;

private:
    QVariant groupId_;
};

} // namespace varnel::vexa_kit
