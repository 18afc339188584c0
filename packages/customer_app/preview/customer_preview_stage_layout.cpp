/*
 * Works out which device the preview stage shows and how large its frame box is, without keeping
 * state. The device comes first, from the owner's index and the override, and is then passed with
 * the stage's size to the frame calculation. That calculation takes one of three paths: catalogue
 * devices fill the available width, the third preset is sized by its aspect alone, and the first
 * two are scaled from a resolved mock-up.
 */
#include "customer_app/preview/customer_preview_stage_layout.h"

#include "vexa_kit/mockup/mockup_device_style.h"

#include <algorithm>

namespace varnel::customer_app {

using ui::VarnelPreviewDevice;
using vexa_core::CoreMockupDevice;
using vexa_core::CoreMockupOrientation;

namespace {

constexpr int kBasicPresets = 3;
// The drawn basic devices keep these proportions upright, whatever their logical window.
constexpr double kBasicAspects[kBasicPresets] = {0.4878049066947478, 0.75, 1.6};
constexpr double kPhoneHeight = 573.868713;
constexpr double kFrameHeight = 680;
constexpr double kPhoneNominalWidth = 160;

const VarnelPreviewDevice& presetAt(int index)
{
    const QList<VarnelPreviewDevice>& presets = VarnelPreviewDevice::presets();
    return index >= 0 && index < presets.size() ? presets[index] : presets.front();
}

} // namespace

VarnelPreviewDevice customerStageDevice(int deviceIndex, const std::optional<VarnelPreviewDevice>& override)
{
    const VarnelPreviewDevice& preset = presetAt(deviceIndex);
    if (override && override->presetId() == preset.id)
        return *override;
    return preset.withSafeArea(override && override->safeArea);
}

vexa_core::CoreMockupDeviceStyle customerStageDeviceStyle()
{
    const vexa_core::CoreColor ink(0xFF1D2025);
    vexa_core::CoreMockupDeviceStyle style;
    style.screenColor = vexa_core::CoreColor(0xFFFFFFFF);
    style.homeIndicatorColor = ink;
    style.statusBarColor = ink;
    style.statusBarBatteryOutlineColor = ink;
    style.statusBarBatteryTipColor = ink;
    style.statusBarTextStyle = vexa_core::CoreTextStyle{.fontFamily = QStringLiteral("Pretendard"), .color = ink};
    return style;
}

CustomerStageFrame customerStageFrame(QSizeF box, int deviceIndex, const VarnelPreviewDevice& device,
                                      const vexa_kit::ThemeData& theme)
{
    CustomerStageFrame frame;
    frame.availableWidth = std::max(0.0, box.width() - 48);
    frame.availableHeight = std::max(0.0, box.height() - 116);
    const bool basic = deviceIndex >= 0 && deviceIndex < kBasicPresets;
    frame.landscape = device.width > device.height;
    // The fixed proportions hold only upright; a turned basic device uses its own width over
    // height, and a height of zero gives aspect 0 instead of a division by zero.
    frame.aspect = basic && !frame.landscape ? kBasicAspects[deviceIndex]
                 : device.height > 0        ? device.width / device.height
                                            : 0;
    frame.frameHeight = std::min(frame.availableHeight, basic && deviceIndex == 0 ? kPhoneHeight : kFrameHeight);
    // For the upright phone in a stage 800 high, 684 is available, the height is capped at about
    // 573.9 and the width becomes about 279.9.
    frame.frameWidth = std::min(frame.frameHeight * frame.aspect, frame.availableWidth);
    if (!basic) {
        frame.box = QSizeF(frame.availableWidth, frame.frameHeight);
        return frame;
    }
    frame.nominalWidth = deviceIndex == 0 ? kPhoneNominalWidth : frame.frameWidth;
    if (deviceIndex == 2) {
        // The height is derived again because the width may have been clipped: at aspect 1.6,
        // height 680 asks for 1088, but with 1000 available the box becomes 1000 by 625.
        frame.box = QSizeF(frame.frameWidth, frame.aspect > 0 ? frame.frameWidth / frame.aspect : 0);
        return frame;
    }
    const vexa_kit::ResolvedMockupDevice mockup = vexa_kit::resolveMockupDevice(
        theme, device.kind == ui::VarnelPreviewFrameKind::phone ? CoreMockupDevice::phone : CoreMockupDevice::tablet,
        frame.landscape ? CoreMockupOrientation::landscape : CoreMockupOrientation::portrait, frame.nominalWidth,
        {.mockupDeviceStyle = customerStageDeviceStyle()});
    if (mockup.width <= 0 || mockup.height <= 0)
        return frame;
    // One factor for both sides, the smaller of the two, keeps the mock-up's proportions and fits
    // it inside the frame on both axes.
    const double scale = std::min(frame.frameWidth / mockup.width, frame.frameHeight / mockup.height);
    frame.box = QSizeF(mockup.width * scale, mockup.height * scale);
    return frame;
}

} // namespace varnel::customer_app
