#pragma once
// The four tones of the application's alerts and toasts, each with its accent, title and gradient
// colours (literal colours of the application's dark palette) and the kit alert variant it maps to.

#include "base/enum_text.h"
#include "vexa_core/component/contracts/alert/core_alert_variant.h"

#include <QColor>

namespace varnel::ui {

VARNEL_ENUM(VarnelAlertTone, info, success, warning, danger)

struct VarnelAlertToneColors {
    QColor accent;
    QColor title;
    QColor gradient;
    vexa_core::CoreAlertVariant kitVariant;
};

const VarnelAlertToneColors& colorsOf(VarnelAlertTone tone);

} // namespace varnel::ui
