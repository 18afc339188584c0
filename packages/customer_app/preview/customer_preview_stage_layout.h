#pragma once
// The preview stage's rules as plain functions: which device the stage shows for the owner's index
// and its own override, and how large the frame box is inside the box the stage gets.

#include "ui/preview/varnel_preview_device.h"
#include "vexa_core/mockup/core_mockup_device_style.h"
#include "vexa_kit/theme/theme_data.h"

#include <QSizeF>
#include <optional>

namespace varnel::customer_app {

// The preset at `deviceIndex` (the phone for an index outside the presets), replaced by `override`
// while the override belongs to that preset; otherwise the preset carries the override's safe-area
// flag, so that the owner's new index drops a turn or a fold but keeps the guides.
ui::VarnelPreviewDevice customerStageDevice(int deviceIndex, const std::optional<ui::VarnelPreviewDevice>& override);

// The light screen every stage device shows: white, with its marks and status-bar text in ink.
vexa_core::CoreMockupDeviceStyle customerStageDeviceStyle();

struct CustomerStageFrame {
    // The room left for the frame: the box less the picker row, the badge and the margins.
    double availableWidth = 0;
    double availableHeight = 0;
    double aspect = 0;
    double frameHeight = 0;
    double frameWidth = 0;
    // The width the drawn mock-up is resolved at; 0 for a catalogue device, which is measured.
    double nominalWidth = 0;
    bool landscape = false;
    QSizeF box;
    bool operator==(const CustomerStageFrame&) const = default;
};

// The frame box for `device` shown at `deviceIndex` in a stage of `box`; the drawn phone and tablet
// are resolved under `theme` with the stage's device style.
CustomerStageFrame customerStageFrame(QSizeF box, int deviceIndex, const ui::VarnelPreviewDevice& device,
                                      const vexa_kit::ThemeData& theme);

} // namespace varnel::customer_app
