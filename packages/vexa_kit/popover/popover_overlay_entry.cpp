/*
 * Runs one open panel from creation to removal. The constructor nests scope, optional media scope,
 * layout, tap region and fading box, puts them in the root overlay and starts the animation, whose
 * first tick builds the content and begins the entry run. Later ticks move value_ between 0 and 1,
 * which drives the fade and, without a morph, the scale, while follow_ measures the anchor again;
 * both reach the layout through updateLayout. A dismissal completes result_ at once and runs
 * value_ back to 0, after which the items are removed and animationDone_ completes. The flags
 * built_, closed_ and removed_ decide what each call may still do.
 */
#include "vexa_kit/popover/popover_overlay_entry.h"

#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/locale/vexa_localizations.h"
#include "vexa_kit/media/media_data_scope.h"
#include "vexa_kit/popover/popover_barrier.h"
#include "vexa_kit/popover/popover_layout_render.h"
#include "vexa_kit/popover/popover_panel_scope.h"
#include "vexa_kit/popover/root_overlay.h"
#include "vexa_kit/popover/tap_region.h"
#include "vexa_kit/popup/popup_style.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/surface/liquid_morph_clip.h"
#include "vexa_kit/surface/surface_fade_host.h"
#include "vexa_kit/theme/scope_tree.h"
#include "vexa_kit/theme/theme.h"
#include "vexa_kit/window/fold_scope.h"
#include "vexa_kit/window/fold_segment.h"

#include <QGuiApplication>
#include <QAccessible>
#include <QMouseEvent>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickWindow>
#include <algorithm>

namespace varnel::vexa_kit {

namespace {

// The exit curve: linear to 0 at two thirds of the run, then flat.
double popoverExitCurve(double t)
{
    // At half the run this gives 0.75, so a panel closing from full opacity is down to 0.25; from
    // two thirds on it stays at 0.
    return std::min(1.0, t * 3 / 2);
}

// The panel's box: a press on the panel that its content leaves is the panel's, not the barrier's
// beneath it nor a view's under the overlay.
class PopoverPanelBox final : public SurfaceFadeHost {
public:
    PopoverPanelBox() { setAcceptedMouseButtons(Qt::AllButtons); }

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
};

// Qt Quick offers an item's accessibility only through the attached `Accessible` of QML; the
// anchor's context, whose file imports QtQuick, names it.
QObject* popoverAccessibleOf(QQuickItem* item, QQuickItem* anchor)
{
    QQmlContext* context = anchor ? qmlContext(anchor) : nullptr;
    if (!context)
        return nullptr;
    // Resolving the path through the context's imports makes role.object() the attached
    // accessibility object, not the item itself.
    QQmlProperty role(item, QStringLiteral("Accessible.role"), context);
    if (!role.isValid())
        return nullptr;
    return role.object();
}

} // namespace

// The options are copied because the entry outlives the call and changes them below. Without an
// anchorAlignment the negated alignment is used: a panel aligned at (0, -1), its top centre,
// attaches to the anchor's (0, 1), its bottom centre, and so hangs below it.
PopoverOverlayEntry::PopoverOverlayEntry(QObject* owner, QPointF alignment, PopoverPanelBuilder builder,
                                         QQuickItem* anchor, const PopoverShowOptions& options)
    : QObject(owner),
      anchor_(anchor),
      overlay_(rootOverlayOf(anchor)),
      builder_(std::move(builder)),
      options_(options),
      alignment_(alignment),
      anchorAlignment_(options.anchorAlignment.value_or(-alignment)),
      result_(new PopoverFuture(this)),
      animationDone_(new PopoverFuture(this)),
      animation_([this] { onAnimationFrame(); }),
      follow_([this] { measureAnchor(); }),
      frames_(anchor)
{
    // A panel that is not modal has no barrier to catch taps, and clearing this also leaves out
    // the Escape and screen reader actions below. It closes through the tap region's tapOutside
    // instead.
    if (!options_.modal)
        options_.consumeOutsideTaps = false;
    FrameScheduler& scheduler = frames_.scheduler();
    animation_.setScheduler(&scheduler);
    follow_.setScheduler(&scheduler);
    // Only records the anchor's point and size for now, since updateLayout returns while there is
    // no layout_.
    measureAnchor();

    // Both entries read the anchor's scopes (theme, text and icon style, localisations, folds).
    if (options_.modal) {
        barrier_ = new PopoverBarrier(options_.consumeOutsideTaps, [this] { requestDismissal(); });
        ScopeTree::handOver(barrier_, anchor);
    }
    scope_ = new PopoverPanelScope;
    ScopeTree::handOver(scope_, anchor);
    scope_->publishHandlerState(this);
    if (options_.modal)
        scope_->setObjectName(QStringLiteral("vexa-modal-overlay"));
    if (options_.consumeOutsideTaps) {
        scope_->setEscapeAction([this] { requestDismissal(); });
        // A container a screen reader can dismiss, by name and by its press action.
        if (QObject* accessible = popoverAccessibleOf(scope_, anchor)) {
            accessible->setProperty("role", int(QAccessible::Pane));
            accessible->setProperty("name", VexaLocalizations::of(anchor).dismissLabel());
            connect(accessible, SIGNAL(pressAction()), this, SLOT(requestDismissalSlot()));
        }
    }

    // The panel's content reads the window's metrics without the left and right safe-area insets.
    if (MediaDataScope::maybeOf(anchor)) {
        media_ = new MediaDataScope(scope_);
        media_->setObjectName(QStringLiteral("varnel.vexa_kit.popover.media"));
    }
    layout_ = new PopoverLayoutRender(media_ ? static_cast<QQuickItem*>(media_) : scope_);
    layout_->setFrameScheduler(&scheduler);
    layout_->setFlipCallback(options_.onFlipResolved);
    // Every item of the panel is owned by the one above it, so the panel goes as a whole.
    region_ = new TapRegion;
    region_->setParent(layout_);
    region_->setObjectName(QStringLiteral("varnel.vexa_kit.popover.region"));
    region_->setGroupId(options_.regionGroupId);
    if (!options_.modal)
        connect(region_, &TapRegion::tapOutside, this, &PopoverOverlayEntry::requestDismissal);
    fade_ = new PopoverPanelBox;
    fade_->setParent(region_);
    fade_->setParentItem(region_);
    // The panel stays invisible until the animation moves the value.
    fade_->setValue(0);
    // Size comes down this way, from the box to the morph and the content; the content's natural
    // size goes up through naturalSize in buildContent.
    const auto fillPanel = [this] {
        if (morph_)
            morph_->setSize(fade_->size());
        if (content_)
            content_->setSize(fade_->size());
    };
    connect(fade_, &QQuickItem::widthChanged, this, fillPanel);
    connect(fade_, &QQuickItem::heightChanged, this, fillPanel);
    layout_->setPanel(region_);
    if (morphActive())
        layout_->setGeometryCallback([this](const PanelGeometry& geometry) { onPanelGeometry(geometry); });
    updateLayout();

    // The barrier lies directly beneath the panel, both on top of the stack.
    if (overlay_) {
        // Later siblings lie above earlier ones, so the barrier has to be added before the scope.
        if (barrier_)
            barrier_->setParentItem(overlay_);
        scope_->setParentItem(overlay_);
        connect(overlay_, &QQuickItem::widthChanged, this, &PopoverOverlayEntry::fitToOverlay);
        connect(overlay_, &QQuickItem::heightChanged, this, &PopoverOverlayEntry::fitToOverlay);
        fitToOverlay();
    }
    // The first tick finds built_ false and builds the content, so the builder does not run inside
    // this constructor.
    animation_.start();
    if (options_.follow)
        follow_.start();
    scheduler.addPostFrameCallback(this, [this] { takeInitialFocus(); });
}

PopoverOverlayEntry::~PopoverOverlayEntry()
{
    // Barrier and scope are only visual children of the overlay, which does not own them. The
    // layout and all within it go with the scope. Ending here runs no exit animation and completes
    // no future.
    delete barrier_;
    delete scope_;
}

bool PopoverOverlayEntry::morphActive() const
{
    if (!options_.morph || !anchor_)
        return false;
    // The theme is looked up on each call, so the answer can change while the panel is open.
    const std::optional<ThemeData> theme = Theme::maybeOf(anchor_);
    return theme && theme->overlayMorph().has_value();
}

void PopoverOverlayEntry::fitToOverlay()
{
    if (!overlay_)
        return;
    if (barrier_)
        barrier_->setSize(overlay_->size());
    if (scope_)
        scope_->setSize(overlay_->size());
    if (media_)
        media_->QQuickItem::setSize(overlay_->size());
    if (layout_)
        layout_->setSize(overlay_->size());
    updateLayout();
}

void PopoverOverlayEntry::measureAnchor()
{
    // An anchor that went away, or is in no window, leaves the panel where it was.
    if (!anchor_ || !overlay_ || !anchor_->window())
        return;
    const QPointF topLeft = anchor_->mapToItem(overlay_, QPointF(0, 0));
    const QSizeF size = anchor_->size();
    // An anchor of 80 by 30 at (100, 200) with anchor alignment (0, 1) gives (100 + 40 * 1, 200 +
    // 15 * 2) = (140, 230), its bottom centre.
    const QPointF attachment = topLeft + QPointF(size.width() / 2 * (1 + anchorAlignment_.x()),
                                                 size.height() / 2 * (1 + anchorAlignment_.y()));
    // follow_ comes here again and again, so an anchor that has not moved or changed size must
    // cost no layout.
    if (attachment == attachmentPoint_ && size == anchorSize_)
        return;
    attachmentPoint_ = attachment;
    anchorSize_ = size;
    updateLayout();
}

std::optional<QRectF> PopoverOverlayEntry::foldSegment() const
{
    // Fewer than two segments means there is no fold to keep clear of.
    if (!anchor_ || !overlay_ || FoldScope::of(anchor_).segments().size() < 2 || overlay_->size().isEmpty())
        return std::nullopt;
    // Undoes the attachment sum of measureAnchor: (140, 230) less (40 * 0, 15 * 1) is (140, 215),
    // the anchor's centre. The centre picks the segment, as an attachment point on the anchor's
    // edge could fall into the next one.
    const QPointF centre = attachmentPoint_ - QPointF(anchorSize_.width() / 2 * anchorAlignment_.x(),
                                                      anchorSize_.height() / 2 * anchorAlignment_.y());
    return FoldSegment::rectAt(anchor_, overlay_->mapToScene(centre));
}

void PopoverOverlayEntry::updateLayout()
{
    if (!layout_)
        return;
    PopoverLayoutConfig config;
    config.alignment = alignment_;
    config.anchorAlignment = anchorAlignment_;
    config.attachmentPoint = attachmentPoint_;
    config.anchorSize = anchorSize_;
    config.offset = options_.offset;
    // In a fold segment, the panel keeps to it and reads that segment's metrics.
    std::optional<MediaData> room = anchor_ ? MediaDataScope::maybeOf(anchor_) : std::nullopt;
    QMarginsF fold;
    if (const std::optional<QRectF> segment = foldSegment()) {
        const QRectF inOverlay(overlay_->mapFromScene(segment->topLeft()), segment->size());
        // Turns the segment into insets from the overlay's edges: in an overlay 1000 wide, a
        // segment from x 520 to 1000 gives 520 on the left and 0 on the right. A segment that
        // reaches past the overlay gives 0, not a negative inset.
        fold = QMarginsF(std::max(0.0, inOverlay.left()), std::max(0.0, inOverlay.top()),
                         std::max(0.0, overlay_->width() - inOverlay.right()),
                         std::max(0.0, overlay_->height() - inOverlay.bottom()));
        if (room)
            room = FoldSegment::within(*room, *segment);
    }
    // The desktop has no view insets (an on-screen keyboard); the margin and the fold are all.
    config.marginInsets = options_.margin + fold;
    if (options_.fitViewportHeight) {
        const MediaPadding safe = room ? room->padding : MediaPadding{};
        // Taken before the left and right padding is cleared below, because the fit needs the safe
        // area on all four sides.
        config.fitInsets = config.marginInsets + QMarginsF(safe.left, safe.top, safe.right, safe.bottom);
    }
    if (media_ && room) {
        room->padding.left = room->padding.right = 0;
        room->viewPadding.left = room->viewPadding.right = 0;
        media_->setData(*room);
    }
    config.widthConstraint = options_.widthConstraint;
    // Grows from 0.9 at value 0 through 0.95 at 0.5 to 1. A morphing panel keeps its full size, as
    // the morph does the growing.
    config.scale = morphActive() ? 1 : 0.9 + 0.1 * value_;
    config.allowInvertHorizontal = options_.allowInvertHorizontal;
    config.allowInvertVertical = options_.allowInvertVertical;
    // setConfig drops an equal config, so calling updateLayout when nothing changed asks for no
    // polish.
    layout_->setConfig(config);
}

void PopoverOverlayEntry::onAnimationFrame()
{
    if (!built_) {
        buildFirst();
        return;
    }
    const auto elapsed = frames_.clock().now() - start_;
    // A duration of 0 or less counts as finished, which also avoids dividing by zero.
    const double t = duration_.count() <= 0
                             ? 1.0
                             : std::clamp(std::chrono::duration<double, std::milli>(elapsed).count() / duration_.count(), 0.0, 1.0);
    const double eased = closing_ ? popoverExitCurve(t) : t;
    // The run starts from where the last one stood. A panel closed at 0.4 is at 0.4 + (0 - 0.4) *
    // 0.75 = 0.1 halfway through its exit.
    value_ = from_ + (to_ - from_) * eased;
    fade_->setValue(value_);
    updateLayout();
    if (t >= 1)
        finishRun();
}

void PopoverOverlayEntry::buildFirst()
{
    if (closed_) {
        // Closed before it was ever shown: nothing to animate; gone after this frame.
        animation_.stop();
        frames_.scheduler().addPostFrameCallback(this, [this] {
            // Guards against completing the future a second time.
            if (animationDone_->isDone())
                return;
            remove();
            animationDone_->complete();
        });
        return;
    }
    built_ = true;
    buildContent();
    animateTo(1, options_.showDuration, false);
}

void PopoverOverlayEntry::buildContent()
{
    // Also the path of a rebuild: the old content goes first, while the fade value, the running
    // animation and the morph are kept.
    delete content_;
    if (morphActive() && !morph_) {
        morph_ = new LiquidMorphClip(fade_);
        morph_->setObjectName(QStringLiteral("varnel.vexa_kit.popover.morph"));
        morph_->setSpring(vexa_core::CoreMorphSpring(vexa_core::CoreMorphSpeed::fast));
        morph_->setFrameScheduler(&frames_.scheduler());
        morph_->setClock(&frames_.clock());
        morph_->setSize(fade_->size());
    }
    QQuickItem* holder = morph_ ? static_cast<QQuickItem*>(morph_) : fade_;
    // Without a builder, or when it returns null, the panel stays empty and keeps its last
    // implicit size.
    content_ = builder_ ? builder_(holder) : nullptr;
    if (!content_)
        return;
    // The builder may have set only the visual parent; the holder must own the content as well, so
    // that it is deleted with the panel.
    content_->setParent(holder);
    content_->setParentItem(holder);
    // The layout works from implicit sizes, so the content's is passed up to the box now and
    // whenever it changes.
    const auto naturalSize = [this] {
        if (content_)
        {
            fade_->setImplicitWidth(content_->implicitWidth());
            fade_->setImplicitHeight(content_->implicitHeight());
        }
    };
    connect(content_, &QQuickItem::implicitWidthChanged, fade_, naturalSize);
    connect(content_, &QQuickItem::implicitHeightChanged, fade_, naturalSize);
    naturalSize();
    // A rebuild may leave the box's size as it was; then no size change fires fillPanel, and the
    // new content would stay unsized.
    content_->setSize(fade_->size());
}

void PopoverOverlayEntry::animateTo(double target, std::chrono::milliseconds duration, bool closing)
{
    // Starting from the current value lets a close during the entry run turn back without a jump.
    from_ = value_;
    to_ = target;
    duration_ = duration;
    closing_ = closing;
    start_ = frames_.clock().now();
    animation_.start();
}

void PopoverOverlayEntry::finishRun()
{
    animation_.stop();
    // The end of the entry run only stops the ticks; the end of the exit run takes the panel away.
    if (!closed_ || removed_)
        return;
    remove();
    animationDone_->complete();
}

void PopoverOverlayEntry::requestDismissal()
{
    if (closed_ || removed_)
        return;
    // Set before result_ completes, so a listener that asks for closing again returns at the test
    // above.
    closed_ = true;
    result_->complete();
    if (scope_)
        scope_->refuseFocus();
    // Before the first tick there is nothing to animate; buildFirst sees closed_ and does the
    // removal.
    if (built_)
        animateTo(0, options_.dismissDuration, true);
}

void PopoverOverlayEntry::dismissImmediately()
{
    // Marks the entry removed, so a later requestDismissal does nothing and result_ is left as it
    // is.
    remove();
}

void PopoverOverlayEntry::markNeedsBuild()
{
    if (removed_)
        return;
    FrameScheduler& scheduler = frames_.scheduler();
    if (scheduler.phase() == FrameSchedulerPhase::inFrame) {
        scheduler.addPostFrameCallback(this, [this] {
            // Tested again, because the panel may have been removed between the request and the
            // end of the frame.
            if (!removed_ && built_)
                buildContent();
        });
        return;
    }
    // Before the first build nothing is needed, as buildFirst calls the builder anyway.
    if (built_)
        buildContent();
}

void PopoverOverlayEntry::onPanelGeometry(const PanelGeometry& geometry)
{
    geometry_ = geometry;
    // The trigger's rectangle, from the attachment point back through the anchor alignment.
    const double w = anchorSize_.width();
    const double h = anchorSize_.height();
    // An anchor without area gives the morph no body to start from; written as !(w > 0), the test
    // also catches a NaN.
    if (!morph_ || !anchor_ || !(w > 0) || !(h > 0))
        return;
    // Attachment point (140, 230), size 80 by 30 and anchor alignment (0, 1) give back (140 - 40 *
    // 1, 230 - 15 * 2) = (100, 200), the top left corner.
    const double left = attachmentPoint_.x() - w / 2 * (anchorAlignment_.x() + 1);
    const double top = attachmentPoint_.y() - h / 2 * (anchorAlignment_.y() + 1);
    const ResolvedPopup popup = resolvePopup(Theme::of(anchor_), 0, MotionRules::resolveReducedMotion(anchor_),
                                             qGuiApp && qGuiApp->layoutDirection() == Qt::RightToLeft,
                                             options_.morphPanelStyle);
    const auto [from, to] = vexa_core::morphBodies({geometry.offset.x(), geometry.offset.y()}, geometry.size.width(),
                                                   geometry.size.height(), popup.borderRadius.topLeft, left, top, w, h);
    morph_->setFrom(from);
    morph_->setTo(to);
    // The morph starts with the first report; until then the panel is shown unchanged.
    if (!morphStarted_) {
        morphStarted_ = true;
        // The morph is made in C++, so no QML engine completes it. It is done by hand, once, after
        // from and to are set; later reports only move the two bodies.
        static_cast<QQmlParserStatus*>(morph_)->componentComplete();
    }
}

void PopoverOverlayEntry::takeInitialFocus()
{
    // The panel may have been closed or removed since this was queued, and a scope in no window
    // cannot take focus.
    if (removed_ || closed_ || !scope_ || !scope_->window())
        return;
    if (options_.modal) {
        scope_->takeFocus();
        return;
    }
    // Only when nothing else around has the focus.
    QQuickItem* focused = scope_->window()->activeFocusItem();
    // The window's content item holding the focus counts as nobody holding it, so a text field in
    // use keeps it.
    if (options_.dismissBackdropFocus && (!focused || focused == scope_->window()->contentItem()))
        scope_->takeFocus();
}

void PopoverOverlayEntry::remove()
{
    if (removed_)
        return;
    // Set first, so the second of two removals, say dismissImmediately during the exit run,
    // returns above.
    removed_ = true;
    animation_.stop();
    follow_.stop();
    if (scope_)
        scope_->refuseFocus();
    for (QQuickItem* entry : {static_cast<QQuickItem*>(barrier_.data()), static_cast<QQuickItem*>(scope_.data())}) {
        if (!entry)
            continue;
        // Hidden and taken out of the overlay at once, but deleted later, because the call may
        // come from a handler of an item inside this very panel. Leaving the window also makes the
        // layout drop reports still queued.
        entry->setVisible(false);
        entry->setParentItem(nullptr);
        entry->deleteLater();
    }
}

} // namespace varnel::vexa_kit
