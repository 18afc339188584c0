#pragma once
// How every customer mode dialog's route opens: in 100 ms, decelerating (the kit's reduced-motion
// rule still applies where it opens). Callers add their barrier and name.

#include "vexa_kit/dialog/show_dialog.h"

#include <QEasingCurve>
#include <chrono>

namespace varnel::customer_app {

inline vexa_kit::ShowDialogOptions customerDialogOptions()
{
    using namespace std::chrono_literals;
    return {.openDuration = 100ms, .openCurve = QEasingCurve(QEasingCurve::OutQuad)};
}

} // namespace varnel::customer_app
