#pragma once
// One toast as `showToast` asks for it: the view to build, where it gathers, how it moves and how long
// it stays. The caller is kept, not copied: the toast's view reads the caller's scopes (themes, text
// and icon styles, localisations) for as long as the caller lives.

#include "vexa_kit/toast/toast_location.h"

#include <QEasingCurve>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <chrono>

namespace varnel::vexa_kit {

struct ToastEntry {
    // Made once per built toast; its root may declare `property ToastHandle handle`.
    QPointer<QQmlComponent> builder;
    QPointer<QQuickItem> caller;
    ToastLocation location = ToastLocation::bottomRight;
    bool dismissible = true;
    QEasingCurve curve{QEasingCurve::OutCubic};
    std::chrono::milliseconds duration{500};
    std::chrono::milliseconds showDuration{5000};
};

} // namespace varnel::vexa_kit
