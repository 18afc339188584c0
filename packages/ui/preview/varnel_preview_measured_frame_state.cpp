/*
 * Turns a measured device into the geometry and layout that QML reads. Setting a device runs
 * build, which resolves the profile, sets the start and end of the fold and turn animation and
 * starts the ticker when there is something to animate. Each tick goes through frame, which
 * updates the progress, to step, which recomputes angle, geometry and layout and emits
 * layoutChanged. The setters for space, cap and motion go straight to step, so they leave a
 * running animation's timing alone. The getters at the end convert the last step's results for
 * QML.
 */
#include "ui/preview/varnel_preview_measured_frame_state.h"

#include "vexa_kit/mockup/mockup_device_look.h"
#include "vexa_kit/mockup/mockup_foldable_controller.h"
#include "vexa_kit/mockup/mockup_profile_face.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/theme/theme.h"

#include "vexa_core/mockup/mockup_enums.h"

#include <QMarginsF>
#include <algorithm>
#include <cmath>

namespace varnel::ui {

namespace {

constexpr std::chrono::milliseconds turnDuration(420);
// The frame's margin on every side of the space it gets.
constexpr double margin = 10;

// Signed, so a turn to either side animates the short way: landscapeRight is −1, not 3.
int signedQuarterTurns(vexa_core::MockupRotation rotation)
{
    switch (rotation) {
    case vexa_core::MockupRotation::portrait: return 0;
    case vexa_core::MockupRotation::landscapeLeft: return 1;
    case vexa_core::MockupRotation::landscapeRight: return -1;
    case vexa_core::MockupRotation::portraitUpsideDown: return 2;
    }
    return 0;
}

// The order is top left, top right, bottom right, bottom left, which the QML side reads by index.
QVariantList scaledCorners(const vexa_core::MockupCorners& c, double scale)
{
    return {c.topLeft * scale, c.topRight * scale, c.bottomRight * scale, c.bottomLeft * scale};
}

} // namespace

VarnelPreviewMeasuredFrameState::VarnelPreviewMeasuredFrameState(QQuickItem* parent)
    : QQuickItem(parent), ticker_([this] { frame(); })
{
}

void VarnelPreviewMeasuredFrameState::componentComplete()
{
    QQuickItem::componentComplete();
    services_.followTheme([this] {
        // Also heard when the item leaves its scope on the way out, with no theme left to read.
        if (vexa_kit::Theme::maybeOf(this))
            step();
    });
}

void VarnelPreviewMeasuredFrameState::setDeviceKey(const QString& key) { setDevice(VarnelPreviewDevice::fromKey(key)); }

// Devices without a profile are emptied before the comparison, so going from one such device to
// another changes nothing and signals nothing. Since build ends in step, layoutChanged goes out
// before deviceChanged.
void VarnelPreviewMeasuredFrameState::setDevice(std::optional<VarnelPreviewDevice> device)
{
    if (device && !device->profileId)
        device.reset();
    if (device_ == device)
        return;
    device_ = std::move(device);
    build();
    emit deviceChanged();
}

// The conversion is QVariant's own, so numeric text such as "1.5" also sets a cap; text that does
// not parse removes it.
void VarnelPreviewMeasuredFrameState::setMaxScaleValue(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    const std::optional<double> cap = value.isValid() && !value.isNull() && ok ? std::optional(number) : std::nullopt;
    if (maxScale_ == cap)
        return;
    maxScale_ = cap;
    step();
}

void VarnelPreviewMeasuredFrameState::setSpace(QSizeF space)
{
    if (space_ == space)
        return;
    space_ = space;
    step();
}

void VarnelPreviewMeasuredFrameState::setInMotion(bool moving)
{
    if (inMotion_ == moving)
        return;
    inMotion_ = moving;
    step();
}

// The counter goes up before step, so whoever hears layoutChanged already reads the new count.
void VarnelPreviewMeasuredFrameState::refresh()
{
    ++refreshes_;
    step();
}

void VarnelPreviewMeasuredFrameState::stillFold(QObject* foldableController) const
{
    using namespace std::chrono_literals;
    if (auto* controller = qobject_cast<vexa_kit::MockupFoldableController*>(foldableController))
        controller->setStyle(vexa_core::CoreMockupFoldableStyle{.foldDuration = 0us});
}

void VarnelPreviewMeasuredFrameState::build()
{
    if (!device_) {
        selection_.reset();
        measurements_.reset();
        ticker_.stop();
        // Forgetting the key makes the next device count as a new profile, even the same one
        // again, so it appears at its own values instead of animating from old ones.
        animationKey_.clear();
        step();
        return;
    }
    selection_ = device_->profileSelection();
    const vexa_core::MockupViewport viewport =
            selection_->resolve(device_->condition ? device_->condition->foldAngle : std::nullopt);
    const bool foldable = selection_->profile.kind == vexa_core::MockupDeviceKind::foldable;
    const vexa_core::MockupRotation rotation = foldable ? selection_->profile.rotationFor(viewport.condition(), vexa_core::MockupDisplay::cover)
                                                        : viewport.condition().rotation;
    measurements_ = device_->safeArea ? std::optional(VarnelPreviewMeasurements::fromViewport(viewport)) : std::nullopt;

    const double angle = device_->foldAngle();
    const double turns = signedQuarterTurns(rotation);
    // What is on show now has to be worked out before the from and to values are overwritten
    // below. Retargeting halfway through a turn from 0 to 1 gives 0.5 here, and the new run starts
    // there without a jump.
    const double progress = curve_.valueForProgress(progress_);
    const double nowAngle = fromAngle_ + (toAngle_ - fromAngle_) * progress;
    const double nowTurns = fromTurns_ + (toTurns_ - fromTurns_) * progress;
    const bool newProfile = *device_->profileId != animationKey_;
    if (newProfile) {
        animationKey_ = *device_->profileId;
        // The flag was reported for the previous profile's mock-up and must not carry over to this
        // one.
        inMotion_ = false;
    }
    // A new profile or reduced motion puts both ends on the target with progress 1, so step shows
    // the final pose at once. When neither angle nor turns differ from the current target, both
    // branches are skipped and a run under way carries on, for example when just the safe area is
    // switched.
    if (newProfile || vexa_kit::MotionRules::resolveReducedMotion(this)) {
        ticker_.stop();
        fromAngle_ = toAngle_ = angle;
        fromTurns_ = toTurns_ = turns;
        progress_ = 1;
    } else if (angle != toAngle_ || turns != toTurns_) {
        fromAngle_ = nowAngle;
        fromTurns_ = nowTurns;
        toAngle_ = angle;
        toTurns_ = turns;
        progress_ = 0;
        start_ = services_.clock().now();
        // The scheduler is set for each run before the start, so the ticker uses the one the
        // services give at that moment.
        ticker_.setScheduler(&services_.scheduler());
        ticker_.start();
    }
    step();
}

void VarnelPreviewMeasuredFrameState::frame()
{
    const auto total = std::chrono::duration_cast<std::chrono::microseconds>(turnDuration);
    const auto elapsed = services_.clock().now() - start_;
    // The raw counts are divided, so this relies on the clock's differences being in microseconds
    // like the total. 210 ms into the run gives 0.5; the clamp holds a late frame at 1.
    progress_ = std::clamp(double(elapsed.count()) / double(total.count()), 0.0, 1.0);
    // The step below still runs after the stop and lays out the exact end values.
    if (progress_ >= 1)
        ticker_.stop();
    step();
}

void VarnelPreviewMeasuredFrameState::step()
{
    // Without a device everything returns to its resting values, and the signal still goes out so
    // that QML drops the old frame.
    if (!selection_) {
        geometry_ = {};
        layout_ = {};
        angle_ = 180;
        theta_ = 0;
        emit layoutChanged();
        return;
    }
    const double progress = curve_.valueForProgress(progress_);
    angle_ = fromAngle_ + (toAngle_ - fromAngle_) * progress;
    const double turns = fromTurns_ + (toTurns_ - fromTurns_) * progress;
    // The geometry is already built for the target rotation, so theta is just the turn still to go
    // and ends at 0. From portrait (0) to landscapeLeft (1) it starts at (0 − 1) · 90° = −90°, and
    // at half progress it is −45°.
    theta_ = (turns - toTurns_) * M_PI / 2;
    geometry_ = previewFrameGeometry(vexa_kit::Theme::of(this), *selection_, angle_, inMotion_, measurements_);
    // The margin comes off both sides: a space of 400 × 300 leaves room for 380 × 280.
    const QSizeF room(space_.width() - 2 * margin, space_.height() - 2 * margin);
    layout_ = previewFrameLayout(geometry_, room, theta_, maxScale_);
    emit layoutChanged();
}

QVariantList VarnelPreviewMeasuredFrameState::faces() const
{
    QVariantList out;
    for (const VarnelFoldFace& face : layout_.faces)
        out.append(QVariantMap{{QStringLiteral("bounds"), face.bounds}, {QStringLiteral("matrix"), face.matrix}});
    return out;
}

// Positions are relative to the window's corner and then scaled. With the window at left 10, a
// camera at left 60 and a scale of 0.5, the cut-out lands at x = 25. The display itself starts at
// −5, since it reaches past the window.
QVariantMap VarnelPreviewMeasuredFrameState::screen() const
{
    if (!geometry_.viewport)
        return {};
    const vexa_core::MockupViewport& v = *geometry_.viewport;
    const double scale = layout_.screenScale;
    const vexa_core::MockupRect window = v.window();
    QVariantList cutouts;
    for (const vexa_core::MockupRect& camera : v.cameraBounds())
        cutouts.append(QRectF((camera.left - window.left) * scale, (camera.top - window.top) * scale, camera.width * scale,
                              camera.height * scale));
    QVariantMap out{{QStringLiteral("display"), QRectF(-window.left * scale, -window.top * scale, v.width() * scale, v.height() * scale)},
                    {QStringLiteral("corners"), scaledCorners(v.corners(), scale)},
                    {QStringLiteral("cutouts"), cutouts}};
    // The key is left out when the capture has no window corners, so QML reads undefined.
    if (v.capture() && v.capture()->windowCorners)
        out.insert(QStringLiteral("windowCorners"), scaledCorners(*v.capture()->windowCorners, scale));
    return out;
}

// Reads the geometry's measurements rather than those kept by build, so they belong to the step on
// show.
QVariant VarnelPreviewMeasuredFrameState::measurementsValue() const
{
    return geometry_.measurements ? QVariant::fromValue(*geometry_.measurements) : QVariant();
}

// These are in the viewport's own units, without the screenScale that screen() applies. QMarginsF
// takes left, top, right, bottom.
QVariant VarnelPreviewMeasuredFrameState::insets() const
{
    if (!geometry_.viewport)
        return {};
    const std::optional<vexa_core::MockupInsets> insets = safeInsetsFor(*geometry_.viewport);
    return insets ? QVariant::fromValue(QMarginsF(insets->left, insets->top, insets->right, insets->bottom)) : QVariant();
}

QVariant VarnelPreviewMeasuredFrameState::faceViewport() const
{
    return selection_ ? QVariant::fromValue(vexa_kit::MockupFaceViewport::of(*selection_)) : QVariant();
}

// The condition comes from the viewport of the current step, not from the selection, so the
// mock-up is handed the same condition the layout was made from.
QVariant VarnelPreviewMeasuredFrameState::foldProfile() const
{
    if (!selection_ || !geometry_.viewport)
        return {};
    return QVariant::fromValue(
            vexa_kit::MockupFoldProfile{vexa_core::MockupProfileSelection{selection_->profile, geometry_.viewport->condition(), true}});
}

} // namespace varnel::ui
