/*
 * Sizes the frame drawn around a preview surface and tweens it when its target size changes. Free
 * functions find, per device kind, the screen size that fits a room and, in the other direction,
 * the frame that goes round a given screen size. In the state item, changed inputs lead to
 * rebuild(), which finds the target and starts the ticker if the size has to move. Each tick goes
 * through frame() to place(), which derives the frame and its outer box from the current size and
 * emits layoutChanged.
 */
#include "ui/preview/varnel_preview_framed_surface.h"

#include "vexa_kit/mockup/mockup_device_look.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/theme/theme.h"

#include "vexa_core/color/core_contrast.h"

#include <algorithm>
#include <cmath>

namespace varnel::ui {

using vexa_core::CoreMockupDevice;
using vexa_core::CoreMockupDeviceStyle;
using vexa_core::CoreMockupOrientation;

namespace {

constexpr std::chrono::milliseconds sizeDuration(300);
constexpr int bisectionSteps = 16;

// The largest x in [0, hi] that `fits`, to within 16 halvings; `fits` is false for NaN.
double bisect(double hi, const std::function<bool(double)>& fits)
{
    // lo is a value that fits, or the untested 0, and hi one that does not, or the untested start,
    // so `fits` has to be true up to some point and false beyond it. The answer stays just under
    // hi even when everything fits: 320 gives 320 - 320 / 65536, about 319.995.
    double lo = 0;
    for (int i = 0; i < bisectionSteps; ++i) {
        const double mid = (lo + hi) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

CoreMockupDevice mockupKindOf(const VarnelPreviewDevice& device)
{
    return device.kind == VarnelPreviewFrameKind::tablet ? CoreMockupDevice::tablet : CoreMockupDevice::phone;
}

CoreMockupOrientation orientationOf(const VarnelPreviewDevice& device)
{
    return device.width > device.height ? CoreMockupOrientation::landscape : CoreMockupOrientation::portrait;
}

double verticalInsets(const vexa_kit::ResolvedMockupDevice& d) { return d.safeArea.top() + d.safeArea.bottom(); }

CoreMockupDeviceStyle withAspect(double a, double b)
{
    CoreMockupDeviceStyle style;
    style.aspectA = a;
    style.aspectB = b;
    return style;
}

} // namespace

PreviewMockupResolvers PreviewMockupResolvers::of(const vexa_kit::ThemeData& theme)
{
    return {[theme](CoreMockupDevice device, CoreMockupOrientation orientation, double width, const CoreMockupDeviceStyle& style) {
                return vexa_kit::resolveMockupDevice(theme, device, orientation, width, {.mockupDeviceStyle = style});
            },
            [theme](double width) { return vexa_kit::resolveMockupFoldable(theme, false, width); }};
}

CoreMockupDeviceStyle previewChrome(const QColor& background, double screenWidth, double deviceWidth)
{
    const vexa_core::CoreColor page(background.rgba());
    // A light page gets dark glyphs: white has luminance 1 and takes 0xFF111111, black has 0 and
    // takes 0xFFF8F8F8.
    const vexa_core::CoreColor glyphs(vexa_core::CoreContrast::relativeLuminance(page) > 0.4 ? 0xFF111111 : 0xFFF8F8F8);
    // The point scale is the drawn screen width over the device's own: 195 for a device 390 wide
    // gives 0.5. It stops at 1, and a device without width gives 0.
    const double share = deviceWidth > 0 ? std::clamp(screenWidth / deviceWidth, 0.0, 1.0) : 0.0;
    CoreMockupDeviceStyle style;
    style.screenColor = page;
    style.homeIndicatorColor = glyphs;
    style.statusBarColor = glyphs;
    style.statusBarBatteryOutlineColor = glyphs;
    style.statusBarBatteryTipColor = glyphs;
    style.statusBarTextStyle = vexa_core::CoreTextStyle{.fontSize = 17, .fontWeight = 600, .color = glyphs};
    style.pointScale = share;
    style.landscapePointScale = share;
    return style;
}

QSizeF previewDeviceTarget(const VarnelPreviewDevice& device, QSizeF room, const PreviewFrameInputs& in, const PreviewMockupResolvers& r)
{
    const CoreMockupDevice kind = mockupKindOf(device);
    const CoreMockupOrientation orientation = orientationOf(device);
    const CoreMockupDeviceStyle style = withAspect(device.width, device.height).merge(in.mockupStyle);
    const double scale = in.themeScale;
    // Kept 3 scaled units short of the room and no wider than the device, but at least 24 scaled
    // units: at scale 1 a room 300 wide offers a 390 device 297, and a room 10 wide still offers
    // 24.
    const double available = std::max(24 * scale, std::min(room.width() - 3 * scale, device.width));
    double width = available / scale;
    // A cap of 0.5 on a device 390 wide with a size factor of 1 limits the width to 195.
    if (in.maxDeviceScale)
        width = std::clamp(width, 0.0, std::max(0.0, *in.maxDeviceScale * device.width / in.sizeFactor));
    const double fitted = bisect(width, [&](double mid) { return r.device(kind, orientation, mid, style).height <= room.height(); });
    // The chrome depends on the screen width, so the device is resolved without it first and then
    // again with it. The second result gives the safe area that is taken off the height.
    const double screenWidth = r.device(kind, orientation, fitted, style).screenRect.width();
    const vexa_kit::ResolvedMockupDevice chromed =
            r.device(kind, orientation, fitted, style.merge(previewChrome(in.background, screenWidth, device.width)));
    return {chromed.screenRect.width(), std::max(0.0, chromed.screenRect.height() - verticalInsets(chromed))};
}

QSizeF previewFoldableScreen(QSizeF room, double themeScale, const PreviewMockupResolvers& r)
{
    const double width = bisect(room.width() / themeScale, [&](double mid) {
        const vexa_kit::ResolvedMockupFoldable f = r.foldable(mid);
        return f.width <= room.width() && f.height <= room.height();
    });
    return r.foldable(width).innerScreenRect.size();
}

// Goes the other way from previewFoldableScreen(): finds the device width whose inner screen fits
// `size`. The search ends at twice the longer side, so 300 × 200 looks between 0 and 600.
double previewFoldableWidthFor(QSizeF size, const PreviewMockupResolvers& r)
{
    return bisect(2 * std::max(size.width(), size.height()), [&](double mid) {
        const QRectF inner = r.foldable(mid).innerScreenRect;
        return inner.width() <= size.width() && inner.height() <= size.height();
    });
}

double previewBrowserBorder(const vexa_kit::ResolvedMockupBrowser& browser)
{
    return browser.frameBorderWidth > 0 ? browser.frameBorderWidth : 1;
}

QSizeF previewDesktopTarget(QSizeF room, double themeScale, const vexa_kit::ResolvedMockupBrowser& browser)
{
    // Padding and the border on both sides come off the room: 800 with 10 of padding each side and
    // a border of 1 at scale 1 leaves 778. The state's place() adds the same amounts back for the
    // outer box.
    const QMarginsF& pad = browser.contentPadding;
    const double border = 2 * previewBrowserBorder(browser) * themeScale;
    return {std::clamp(room.width() - pad.left() - pad.right() - border, 0.0, std::max(0.0, room.width())),
            std::clamp(room.height() - pad.top() - pad.bottom() - border, 0.0, std::max(0.0, room.height()))};
}

QSizeF previewFrameTarget(const VarnelPreviewDevice& device, QSizeF room, const PreviewFrameInputs& in, const PreviewMockupResolvers& r,
                          const vexa_kit::ResolvedMockupBrowser& browser)
{
    switch (device.kind) {
    case VarnelPreviewFrameKind::foldable: return previewFoldableScreen(room, in.themeScale, r);
    case VarnelPreviewFrameKind::phone:
    case VarnelPreviewFrameKind::tablet: return previewDeviceTarget(device, room, in, r);
    case VarnelPreviewFrameKind::desktop: return previewDesktopTarget(room, in.themeScale, browser);
    case VarnelPreviewFrameKind::plain: return room;
    }
    return room;
}

PreviewDeviceFrame previewDeviceFrame(const VarnelPreviewDevice& device, QSizeF size, const PreviewFrameInputs& in,
                                      const PreviewMockupResolvers& r)
{
    PreviewDeviceFrame out;
    out.device = mockupKindOf(device);
    const CoreMockupDeviceStyle chrome = previewChrome(in.background, size.width(), device.width).merge(in.mockupStyle);
    // The sample at width 100 serves only to learn the safe area and how much wider than its
    // screen the body is. With a body 8 wider, a size 300 wide gives a model width of 308 at theme
    // scale 1.
    const vexa_kit::ResolvedMockupDevice sample = r.device(out.device, orientationOf(device), 100, chrome);
    const double insets = verticalInsets(sample);
    // The orientation comes from the size being drawn plus the safe area, not from the device, so
    // it can change during a tween.
    out.orientation = size.width() > size.height() + insets ? CoreMockupOrientation::landscape : CoreMockupOrientation::portrait;
    // The aspect is merged last so that the current size wins over an aspect in the caller's
    // style.
    out.style = chrome.merge(withAspect(size.width(), size.height() + insets));
    out.modelWidth = std::max(0.0, (sample.width + size.width() - sample.screenRect.width()) / in.themeScale);
    const vexa_kit::ResolvedMockupDevice body = r.device(out.device, out.orientation, out.modelWidth, out.style);
    out.body = QSizeF(body.width, body.height);
    return out;
}

VarnelPreviewFramedSurfaceState::VarnelPreviewFramedSurfaceState(QQuickItem* parent)
    : QQuickItem(parent), ticker_([this] { frame(); })
{
    curve_ = QEasingCurve(QEasingCurve::BezierSpline);
    curve_.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
}

void VarnelPreviewFramedSurfaceState::setDeviceKey(const QString& key)
{
    if (const std::optional<VarnelPreviewDevice> device = VarnelPreviewDevice::fromKey(key))
        setDevice(*device);
}

void VarnelPreviewFramedSurfaceState::setDevice(const VarnelPreviewDevice& device)
{
    // As in the setters below, an equal value returns early, and the signal goes out before
    // rebuild(), so its handlers still find the previous layout.
    if (device == device_)
        return;
    device_ = device;
    emit deviceChanged();
    rebuild();
}

void VarnelPreviewFramedSurfaceState::setBackground(const QColor& colour)
{
    const QColor value = colour.isValid() ? colour : QColor(Qt::white);
    if (value == inputs_.background)
        return;
    inputs_.background = value;
    emit inputsChanged();
    rebuild();
}

void VarnelPreviewFramedSurfaceState::setMaxDeviceScaleValue(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    // An undefined, null or non-numeric value removes the cap.
    const std::optional<double> cap = value.isValid() && !value.isNull() && ok ? std::optional(number) : std::nullopt;
    if (cap == inputs_.maxDeviceScale)
        return;
    inputs_.maxDeviceScale = cap;
    emit inputsChanged();
    rebuild();
}

void VarnelPreviewFramedSurfaceState::setMockupStyleValue(const QVariant& value)
{
    if (value == mockupStyle_)
        return;
    mockupStyle_ = value;
    // A name of the stock look adds nothing: the resolver starts from the stock rows anyway, and
    // merging them over would undo the screen's aspect.
    if (value.metaType() == QMetaType::fromType<CoreMockupDeviceStyle>())
        inputs_.mockupStyle = value.value<CoreMockupDeviceStyle>();
    else
        inputs_.mockupStyle.reset();
    emit inputsChanged();
    rebuild();
}

void VarnelPreviewFramedSurfaceState::setScalingValue(const QVariant& value)
{
    if (value == scalingValue_)
        return;
    scalingValue_ = value;
    vexa_kit::AdaptiveScaling scaling;
    if (value.metaType() == QMetaType::fromType<vexa_kit::AdaptiveScaling>()) {
        scaling = value.value<vexa_kit::AdaptiveScaling>();
    } else if (const QVariantList factors = value.toList(); factors.size() == 3) {
        scaling = {factors[0].toDouble(), factors[1].toDouble(), factors[2].toDouble()};
    }
    scaling_ = scaling;
    // sizeFactor divides the scale cap in previewDeviceTarget(), so it must not be 0.
    inputs_.sizeFactor = scaling.sizeScaling > 0 ? scaling.sizeScaling : 1;
    emit inputsChanged();
    rebuild();
}

void VarnelPreviewFramedSurfaceState::setRoom(QSizeF room)
{
    if (room == room_)
        return;
    room_ = room;
    emit inputsChanged();
    rebuild();
}

void VarnelPreviewFramedSurfaceState::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // ItemChangeData is a union, so `window` is read only after the change type is checked;
    // leaving a scene starts no rebuild. A new parent can bring another theme.
    if ((change == ItemSceneChange && value.window) || change == ItemParentHasChanged)
        rebuild();
}

void VarnelPreviewFramedSurfaceState::componentComplete()
{
    QQuickItem::componentComplete();
    services_.followTheme([this] { rebuild(); });
    rebuild();
}

void VarnelPreviewFramedSurfaceState::applyStyle(QObject* look) const
{
    if (auto* style = qobject_cast<vexa_kit::MockupDeviceStyle*>(look))
        style->setStyle(frame_.style);
}

void VarnelPreviewFramedSurfaceState::rebuild()
{
    // Written as !(x > 0) so that NaN counts as no room too. Clearing started_ makes the next
    // usable room take its size at once instead of growing from nothing.
    if (measured() || !(room_.width() > 0 && room_.height() > 0)) {
        ticker_.stop();
        started_ = false;
        target_ = size_ = box_ = {};
        frame_ = {};
        emit layoutChanged();
        return;
    }
    // The theme as the frame reads it inside its adaptive scaler; none before the item is placed.
    const std::optional<vexa_kit::ThemeData> ambient = vexa_kit::Theme::maybeOf(this);
    if (!ambient)
        return;
    const vexa_kit::ThemeData theme = scaling_.scale(*ambient);
    inputs_.themeScale = theme.scaling() > 0 ? theme.scaling() : 1;
    browser_ = vexa_kit::resolveMockupBrowser(theme);
    const QSizeF target = previewFrameTarget(device_, room_, inputs_, PreviewMockupResolvers::of(theme), browser_);
    // With the same target, a changed background or style only reaches place(), and a running
    // tween keeps its start time.
    if (!started_ || target != target_) {
        // A change in mid-tween goes on from the size now shown, so nothing jumps. The first
        // target has nothing to come from and is its own start, which makes progress 1 and needs
        // no ticks.
        from_ = started_ ? size_ : target;
        target_ = target;
        started_ = true;
        duration_ = vexa_kit::MotionRules::resolveMotionDuration(this, sizeDuration);
        progress_ = duration_.count() > 0 && from_ != target_ ? 0 : 1;
        if (progress_ < 1) {
            start_ = services_.clock().now();
            ticker_.setScheduler(&services_.scheduler());
            ticker_.start();
        } else {
            ticker_.stop();
        }
    }
    place();
}

void VarnelPreviewFramedSurfaceState::frame()
{
    // The ticker is started only for a duration above 0, so the division is defined. The last tick
    // stops it and still calls place(), which lands on the target.
    progress_ = std::clamp(double((services_.clock().now() - start_).count()) / double(duration_.count()), 0.0, 1.0);
    if (progress_ >= 1)
        ticker_.stop();
    place();
}

void VarnelPreviewFramedSurfaceState::place()
{
    const double t = curve_.valueForProgress(progress_);
    // At t = 0.5, 200 to 300 gives 250, while 300 to 200 also gives 250 and is clamped to 200.
    const auto along = [&](double from, double to, double limit) { return std::clamp(from + (to - from) * t, 0.0, std::max(0.0, limit)); };
    // The limit is the target itself: a side that grows follows the tween, one that shrinks is
    // already at its new length.
    size_ = QSizeF(along(from_.width(), target_.width(), target_.width()), along(from_.height(), target_.height(), target_.height()));
    const std::optional<vexa_kit::ThemeData> ambient = vexa_kit::Theme::maybeOf(this);
    if (!ambient)
        return;
    const vexa_kit::ThemeData theme = scaling_.scale(*ambient);
    const PreviewMockupResolvers resolvers = PreviewMockupResolvers::of(theme);
    // Clearing first keeps a phone's style or body from lingering after a switch to a kind that
    // does not fill them.
    frame_ = {};
    switch (device_.kind) {
    case VarnelPreviewFrameKind::foldable: {
        frame_.modelWidth = previewFoldableWidthFor(size_, resolvers);
        const vexa_kit::ResolvedMockupFoldable f = resolvers.foldable(frame_.modelWidth);
        box_ = QSizeF(f.width, f.height);
        break;
    }
    case VarnelPreviewFrameKind::phone:
    case VarnelPreviewFrameKind::tablet:
        frame_ = previewDeviceFrame(device_, size_, inputs_, resolvers);
        box_ = frame_.body;
        break;
    case VarnelPreviewFrameKind::desktop: {
        const QMarginsF& pad = browser_.contentPadding;
        const double border = 2 * previewBrowserBorder(browser_) * inputs_.themeScale;
        box_ = QSizeF(size_.width() + pad.left() + pad.right() + border, size_.height() + pad.top() + pad.bottom() + border);
        break;
    }
    case VarnelPreviewFrameKind::plain: box_ = size_; break;
    }
    emit layoutChanged();
}

} // namespace varnel::ui
