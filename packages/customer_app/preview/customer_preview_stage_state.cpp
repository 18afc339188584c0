/*
 * Keeps the preview stage's inputs (owner's index, room, reduced motion and device override) and
 * derives the shown device and frame from them. Changes to the index, room or override go through
 * one refresh, which recomputes both and then emits the single changed signal shared by the
 * properties. The preset helpers translate between device keys, picker indices and frame names and
 * hold no state of their own.
 */
#include "customer_app/preview/customer_preview_stage_state.h"

#include "customer_app/base_preview/customer_preview_theme.h"
#include "vexa_kit/mockup/mockup_device_look.h"
#include "vexa_kit/mockup/mockup_device_style.h"
#include "vexa_kit/motion/motion_rules.h"

namespace varnel::customer_app {

using ui::VarnelPreviewDevice;

void CustomerPreviewStageState::setDeviceIndex(int index)
{
    if (index == deviceIndex_)
        return;
    // The override is kept, not cleared: while the index names another preset only its safe-area
    // flag counts, and returning to its own preset shows it again.
    deviceIndex_ = index;
    refresh();
}

void CustomerPreviewStageState::setRoom(QSizeF room)
{
    if (room == room_)
        return;
    room_ = room;
    refresh();
}

void CustomerPreviewStageState::setReducedMotion(bool reduced)
{
    if (reduced == reducedMotion_)
        return;
    reducedMotion_ = reduced;
    // No refresh is needed, since neither the device nor the frame depends on motion; only
    // frameDuration reads this flag.
    emit changed();
}

bool CustomerPreviewStageState::browser() const
{
    return CustomerPreviewPresets::frameOf(deviceKey()) == u"browser";
}

int CustomerPreviewStageState::frameDuration() const
{
    using namespace std::chrono_literals;
    return int(vexa_kit::MotionRules::resolveMotionDuration(reducedMotion_, 300ms).count());
}

void CustomerPreviewStageState::pick(int index)
{
    if (index < 0 || index >= VarnelPreviewDevice::presets().size())
        return;
    // This does not move deviceIndex_, so a pick of another preset shows fully only once the owner
    // sets the index to match.
    setOverride(VarnelPreviewDevice::presets()[index].withSafeArea(device_.safeArea));
}

void CustomerPreviewStageState::applyDevice(const QString& key)
{
    if (std::optional<VarnelPreviewDevice> device = VarnelPreviewDevice::fromKey(key))
        setOverride(std::move(device));
}

void CustomerPreviewStageState::setOverride(std::optional<VarnelPreviewDevice> device)
{
    override_ = std::move(device);
    refresh();
}

void CustomerPreviewStageState::refresh()
{
    // The device must be updated before the frame, which is measured from it, and the signal comes
    // last so that listeners read a matching pair.
    device_ = customerStageDevice(deviceIndex_, override_);
    frame_ = customerStageFrame(room_, deviceIndex_, device_, CustomerPreviewTheme::light());
    emit changed();
}

QString CustomerPreviewPresets::keyAt(int index)
{
    const QList<VarnelPreviewDevice>& presets = VarnelPreviewDevice::presets();
    return index >= 0 && index < presets.size() ? presets[index].key() : QString();
}

int CustomerPreviewPresets::indexOf(const QString& key)
{
    const std::optional<VarnelPreviewDevice> device = VarnelPreviewDevice::fromKey(key);
    if (!device)
        return -1;
    const QList<VarnelPreviewDevice>& presets = VarnelPreviewDevice::presets();
    for (int i = 0; i < presets.size(); ++i) {
        // Comparing preset ids, not whole keys, lets a turned device or one with guides still find
        // its preset.
        if (presets[i].id == device->presetId())
            return i;
    }
    return -1;
}

QString CustomerPreviewPresets::frameOf(const QString& key)
{
    // A key that names no device is treated as the desktop, so callers always get a frame name.
    const VarnelPreviewDevice device = VarnelPreviewDevice::fromKey(key).value_or(VarnelPreviewDevice::desktop());
    // The profile is checked before the kind, so a phone with a measured profile gives "measured",
    // not "phone".
    if (device.profileId)
        return QStringLiteral("measured");
    switch (device.kind) {
    case ui::VarnelPreviewFrameKind::phone:
        return QStringLiteral("phone");
    case ui::VarnelPreviewFrameKind::tablet:
    case ui::VarnelPreviewFrameKind::foldable:
        return QStringLiteral("tablet");
    case ui::VarnelPreviewFrameKind::desktop:
    case ui::VarnelPreviewFrameKind::plain:
        break;
    }
    return QStringLiteral("browser");
}

bool CustomerPreviewPresets::safeAreaOf(const QString& key)
{
    const std::optional<VarnelPreviewDevice> device = VarnelPreviewDevice::fromKey(key);
    return device && device->safeArea;
}

void CustomerPreviewPresets::applyStageStyle(QObject* look)
{
    // The cast yields null for a null or unrelated object, and the call then does nothing.
    if (auto* style = qobject_cast<vexa_kit::MockupDeviceStyle*>(look))
        style->setStyle(customerStageDeviceStyle());
}

QSizeF CustomerPreviewPresets::mockupSize(bool tablet, double width, bool landscape)
{
    const vexa_kit::ResolvedMockupDevice mockup = vexa_kit::resolveMockupDevice(
        CustomerPreviewTheme::light(), tablet ? vexa_core::CoreMockupDevice::tablet : vexa_core::CoreMockupDevice::phone,
        landscape ? vexa_core::CoreMockupOrientation::landscape : vexa_core::CoreMockupOrientation::portrait, width,
        {.mockupDeviceStyle = customerStageDeviceStyle()});
    return {mockup.width, mockup.height};
}

} // namespace varnel::customer_app
