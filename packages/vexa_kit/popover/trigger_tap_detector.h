#pragma once
// A tap detector for popover triggers that works on raw pointer events and takes part in no
// competition for the tap, so a pressable child keeps its own tap and a modal barrier above does not
// hide the tap from it. A primary-button press inside it is remembered; a release within 18 px of
// that press (wherever the release lands) is a tap; a cancel forgets the press. No time limit. It
// takes its child's natural size and lays the child over itself.

#include "vexa_kit/popover/raw_pointer_item.h"

#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

class TriggerTapDetector : public varnel::vexa_kit::RawPointerItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit TriggerTapDetector(QQuickItem* parent = nullptr);

    // The distance a release may lie from its press and still be a tap.
    static constexpr double slop = 18;

signals:
    void tap();

protected:
    void pointerPressed(QPointF scenePosition, Qt::MouseButton button) override;
    void pointerReleased(QPointF scenePosition) override;
    void pointerCancelled() override { down_.reset(); }

private:
    std::optional<QPointF> down_;
};

} // namespace varnel::vexa_kit
