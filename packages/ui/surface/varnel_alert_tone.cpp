/*
 * Looks up a tone's colours and kit variant in a fixed table indexed by the tone's number.
 */
#include "ui/surface/varnel_alert_tone.h"

#include <array>

namespace varnel::ui {

const VarnelAlertToneColors& colorsOf(VarnelAlertTone tone)
{
    using vexa_core::CoreAlertVariant;
    // Row order must follow VarnelAlertTone. The table is static, so the returned reference stays
    // valid after the call.
    static const std::array<VarnelAlertToneColors, 4> rows{{
            {QColor::fromRgba(0xFF4395F5), QColor::fromRgba(0xFF4395F5), QColor::fromRgba(0xFF3182F6),
             CoreAlertVariant::info},
            {QColor::fromRgba(0xFF35A759), QColor::fromRgba(0xFF14C37E), QColor::fromRgba(0xFF14C37E),
             CoreAlertVariant::success},
            {QColor::fromRgba(0xFFE7A719), QColor::fromRgba(0xFFE7A719), QColor::fromRgba(0xFFFF9F1A),
             CoreAlertVariant::warning},
            {QColor::fromRgba(0xFFFA574E), QColor::fromRgba(0xFFFD9286), QColor::fromRgba(0xFFF04452),
             CoreAlertVariant::destructive},
    }};
    // A value outside the four rows throws std::out_of_range instead of reading past the table.
    return rows.at(size_t(tone));
}

} // namespace varnel::ui
