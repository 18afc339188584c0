#pragma once
// The overlay a view is shown in: a floating panel publishes its own state (its engine record) to
// the panel's content, as a dialog's overlay does, so a view inside can tell that it sits in an
// overlay and which one. Outside any overlay there is none.

#include "vexa_kit/theme/scope_link.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace varnel::vexa_kit {

struct OverlayHandlerStateValue {
    using Value = QPointer<QObject>;
};

class OverlayHandlerState {
public:
    // The nearest overlay's state above `item`; null outside any.
    static QObject* maybeOf(QQuickItem* item);
};

} // namespace varnel::vexa_kit
