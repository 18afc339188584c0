#pragma once
// Says a message through the screen reader (the drag scope and the select announce what changed).
// Whoever makes a QML engine sets one on its services (VexaKitServices::setAnnouncer); tests set one
// that records the calls.

#include "vexa_core/component/contracts/layout/core_text_direction.h"

#include <QString>

namespace varnel::vexa_kit {

class ScreenReaderAnnouncer {
public:
    virtual ~ScreenReaderAnnouncer() = default;
    virtual void announce(const QString& message, vexa_core::CoreTextDirection direction) = 0;
};

// The kit's default. Qt 6.4 has no announcement call, so while assistive technology listens the
// message goes out as an alert from an accessible object named by the message; otherwise nothing
// happens.
class AccessibleAlertAnnouncer final : public ScreenReaderAnnouncer {
public:
    void announce(const QString& message, vexa_core::CoreTextDirection direction) override;
};

} // namespace varnel::vexa_kit
