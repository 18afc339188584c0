/*
 * Keeps a stack of items in step with a controller's fold pose. rebuild() runs on every frame and
 * look change: it resolves the style, computes the geometry for the pose and hands the results to
 * the painters. Beside it runs the snapshot path, where grab() turns the inner content into an
 * image that innerPainter_ draws bent while the live item is transparent. Grabs finish
 * asynchronously and run one at a time, with grabbing_ and grabAgain_ as their state. The
 * controller's snapshotsAllowed() decides whether a finished picture is used.
 */
#include "vexa_kit/mockup/mockup_fold_stage.h"

#include "vexa_kit/surface/surface_lerp.h"
#include "vexa_kit/surface/surface_outline.h"

#include <QPainter>
#include <QQuickWindow>

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

// Corners are passed by position, clockwise from the top left; a swapped pair would still compile
// and round the wrong corners.
MockupCorners stageCornersOf(const ToolkitBorderRadius& r)
{
    return MockupCorners{r.topLeft, r.topRight, r.bottomRight, r.bottomLeft};
}

MockupRect stageRectOf(const QRectF& r) { return MockupRect{r.x(), r.y(), r.width(), r.height()}; }

// Scales the colour's own alpha: 0.5 with a factor of 0.4 gives 0.2. The clamp keeps a factor
// above 1 within the valid range.
QColor stageFaded(QColor colour, double factor)
{
    colour.setAlphaF(float(std::clamp(colour.alphaF() * factor, 0.0, 1.0)));
    return colour;
}

void place(QQuickItem* item, const QRectF& rect)
{
    item->setPosition(rect.topLeft());
    item->setSize(rect.size());
}

// The parent becomes both visual parent and owner, so the destructor has no layers to delete. z
// orders a layer only among its siblings.
template <class T>
T* layer(QQuickItem* parent, const char* key, double z)
{
    auto* item = new T(parent);
    item->setObjectName(QLatin1String(key));
    item->setZ(z);
    return item;
}

} // namespace

void MockupFoldFaceTransform::setTransform(const QTransform& transform)
{
    if (transform == transform_)
        return;
    transform_ = transform;
    update();
}

// Multiplying on the right applies the face projection to the item's coordinates before whatever
// the matrix already holds.
void MockupFoldFaceTransform::applyTo(QMatrix4x4* matrix) const
{
    *matrix *= QMatrix4x4(transform_);
}

MockupVeilPainter::MockupVeilPainter(QQuickItem* parent) : SurfacePainterItem(parent) {}

void MockupVeilPainter::paint(QPainter* painter)
{
    countPaint();
    if (color_.alpha() == 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(surface_outline::path(QRectF(QPointF(), size()), borderRadius()), color_);
}

MockupFoldStage::MockupFoldStage(QQuickItem* parent) : QQuickItem(parent)
{
    buttons_ = layer<MockupSideButtonPainter>(this, "varnel.vexa_kit.mockupFoldable.sideButtons", 0);
    inner_ = layer<QQuickItem>(this, "inner", 1);
    innerLive_ = layer<QQuickItem>(inner_, "varnel.vexa_kit.mockupFoldable.innerLive", 0);
    // This item lies between innerLive_ and the slot so that a grab covers the content with its
    // overflow margin, while the opacity that hides the live content is set one level above it.
    auto* capture = layer<QQuickItem>(innerLive_, "varnel.vexa_kit.mockupFoldable.innerCapture", 0);
    innerSlot_ = layer<QQuickItem>(capture, "varnel.vexa_kit.mockupFoldable.innerSlot", 0);
    innerPainter_ = layer<MockupInnerFacePainter>(inner_, "varnel.vexa_kit.mockupFoldable.innerFace", 1);
    cover_ = layer<QQuickItem>(this, "cover", 2);
    coverTransform_ = new MockupFoldFaceTransform(cover_);
    coverTransform_->appendToItem(cover_);
    coverSlot_ = layer<QQuickItem>(cover_, "varnel.vexa_kit.mockupFoldable.coverSlot", 0);
    coverDim_ = layer<MockupVeilPainter>(cover_, "varnel.vexa_kit.mockupFoldable.coverDim", 1);
    coverShade_ = layer<MockupVeilPainter>(cover_, "varnel.vexa_kit.mockupFoldable.coverShade", 2);
    reflection_ = layer<MockupGlassReflectionPainter>(this, "varnel.vexa_kit.mockupFoldable.coverReflection", 3);
    optics_ = layer<MockupOpticsPainter>(this, "varnel.vexa_kit.mockupFoldable.coverOptics", 4);
    for (QQuickItem* item : {static_cast<QQuickItem*>(buttons_), static_cast<QQuickItem*>(innerPainter_),
                             static_cast<QQuickItem*>(coverDim_), static_cast<QQuickItem*>(coverShade_),
                             static_cast<QQuickItem*>(reflection_), static_cast<QQuickItem*>(optics_)}) {
        // Drawn decoration: taps go through to what lies under.
        item->setEnabled(false);
        item->setAcceptedMouseButtons(Qt::NoButton);
    }
    // These layers have no geometry yet; rebuild() shows each one once the pose calls for it.
    buttons_->setVisible(false);
    reflection_->setVisible(false);
    optics_->setVisible(false);
    coverDim_->setVisible(false);
    coverShade_->setVisible(false);
}

MockupFoldStage::~MockupFoldStage()
{
    for (const QMetaObject::Connection& c : std::as_const(connections_))
        disconnect(c);
    disconnect(waitingForWindow_);
}

void MockupFoldStage::setController(MockupFoldableController* controller)
{
    if (controller_ == controller)
        return;
    // The old controller's connections go first, or its frames would keep rebuilding the stage
    // from the new controller's state.
    for (const QMetaObject::Connection& c : std::as_const(connections_))
        disconnect(c);
    connections_.clear();
    controller_ = controller;
    if (controller_) {
        connections_ << connect(controller_, &MockupFoldableController::frame, this, &MockupFoldStage::rebuild)
                     << connect(controller_, &MockupFoldableController::lookChanged, this, &MockupFoldStage::rebuild)
                     << connect(controller_, &MockupFoldableController::snapshotRequested, this,
                                &MockupFoldStage::grab)
                     << connect(controller_, &MockupFoldableController::snapshotsAllowedChanged, this,
                                &MockupFoldStage::snapshotsAllowedChanged);
        // rebuild() comes first because it gives the capture item its size, and takeGrab() refuses
        // an item without one.
        rebuild();
        snapshotsAllowedChanged();
    }
    emit controllerChanged();
}

void MockupFoldStage::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // value.window is null when the item leaves a scene. On entering one, a grab that had no
    // window before can go ahead.
    if (change == ItemSceneChange && value.window && controller_ && controller_->snapshotsAllowed())
        grab();
}

void MockupFoldStage::renewSnapshot()
{
    if (controller_)
        controller_->renewSnapshot();
}

// Brings all layers to the controller's current pose in one pass. The capture item is sized before
// the late grab near the end, and flatChanged() comes last, so its handlers find every layer
// already updated.
void MockupFoldStage::rebuild()
{
    if (!controller_)
        return;
    const auto r = std::make_shared<const ResolvedMockupFoldable>(controller_->resolve());
    const CoreMockupFoldPose pose = controller_->pose();
    const std::optional<MockupProfileSelection>& profile = controller_->profile();
    // Odd quarter turns swap the sides: a 400 by 800 device turned once makes the stage 800 by
    // 400.
    const bool turned = r->quarterTurns % 2 != 0;
    const double pw = turned ? r->height : r->width;
    const double ph = turned ? r->width : r->height;
    const bool clamshell = profile && profile->profile.clamshell;
    setSize(QSizeF(pw, ph));

    std::optional<MockupViewport> open;
    std::shared_ptr<const MockupOptics> optics;
    // Without a profile both stay empty: the shells are then built from a null viewport, and
    // neither optics nor reflections are drawn.
    if (profile) {
        open = profile->resolve(180.0);
        optics = std::make_shared<const MockupOptics>(
                MockupOpticsProjection(pose).optics(profile->resolve(0.0), *open, r->poseCoverWidth()));
    }
    const MockupRect poseCoverBody = stageRectOf(r->poseCoverBody());
    const std::optional<MockupRect> coverBody = clamshell ? std::optional(poseCoverBody) : std::nullopt;
    const MockupCorners coverCorners = stageCornersOf(r->coverBodyRadius);
    const MockupCorners innerCorners = stageCornersOf(r->innerBodyRadius);
    const MockupFoldBodyGeometry geometry(pose);
    const auto shells = std::make_shared<const QList<MockupSlabShell>>(
            geometry.slabShells(open ? &*open : nullptr, coverBody, coverCorners, innerCorners, profile.has_value()));

    const bool shellButtons =
            std::any_of(shells->begin(), shells->end(), [](const MockupSlabShell& s) { return !s.buttons.isEmpty(); });
    // Buttons that are part of a shell are painted with it by innerPainter_, so this item shows
    // only when no shell has any.
    buttons_->setVisible(profile && !shellButtons);
    // A visible item implies a profile, and with it a filled open, which the dereference below
    // relies on.
    if (buttons_->isVisible()) {
        place(buttons_, QRectF(0, 0, pw, ph));
        buttons_->setOutlines(std::make_shared<const QList<MockupPolygon>>(
                geometry.sideButtonOutlines(clamshell, poseCoverBody, &*open)));
        buttons_->setColor(lerpSurfaceColour(r->shellColor, QColor::fromRgba(0xFF0E1014), 0.325));
    }

    const QMarginsF& o = r->overflow;
    // With a 400 by 800 stage and 20 of overflow on each side, this is (-20, -20, 440, 840). The
    // slot sits at (20, 20) inside it and so returns to the stage's origin.
    const QRectF innerRect(-o.left(), -o.top(), pw + o.left() + o.right(), ph + o.top() + o.bottom());
    place(inner_, innerRect);
    place(innerLive_, QRectF(QPointF(), innerRect.size()));
    place(innerSlot_->parentItem(), QRectF(QPointF(), innerRect.size()));
    place(innerSlot_, QRectF(o.left(), o.top(), pw, ph));
    place(innerPainter_, QRectF(QPointF(), innerRect.size()));
    // The setters only schedule a repaint, so the painter later draws once with resolved style,
    // pose, shells, optics and clip all from the same pass.
    innerPainter_->setResolved(r);
    innerPainter_->setPose(pose);
    innerPainter_->setShells(shells);
    innerPainter_->setOptics(optics);
    innerPainter_->setBackingClip(geometry.backingClip(clamshell, poseCoverBody, coverCorners, innerCorners,
                                                      r->coverBody.has_value(), controller_->coverUntil()));

    cover_->setVisible(pose.cover.visible);
    // Found by its key only while it is there to see.
    cover_->setObjectName(pose.cover.visible ? QStringLiteral("cover") : QString());
    if (pose.cover.visible) {
        const double cw = r->poseCoverWidth();
        place(cover_, QRectF(0, 0, cw, ph));
        place(coverSlot_, QRectF(0, 0, cw, ph));
        // The cover is laid out flat and projected by this transform, so its slot, dim and shade
        // keep flat coordinates and bend along with it.
        coverTransform_->setTransform(mockupFoldTransform(pose.cover.matrix));
        coverDim_->setVisible(pose.coverDim > 0);
        if (pose.coverDim > 0) {
            place(coverDim_, r->coverScreenRect);
            coverDim_->setBorderRadius(r->coverScreenRadius);
            coverDim_->setColor(stageFaded(r->dimColor, pose.coverDim));
        }
        const double shade = pose.cover.shade * r->shadeStrength;
        coverShade_->setVisible(shade > 0);
        if (shade > 0) {
            // The shade covers the cover's body, or the full cover when none is given, whereas the
            // dim above stays on the cover's screen.
            place(coverShade_, r->coverBody.value_or(QRectF(0, 0, cw, ph)));
            coverShade_->setBorderRadius(r->coverBodyRadius);
            coverShade_->setColor(stageFaded(r->shadeColor, shade));
        }
    }

    reflection_->setVisible(optics && optics->coverReflection.has_value());
    if (reflection_->isVisible()) {
        place(reflection_, QRectF(0, 0, pw, ph));
        reflection_->setReflection(optics->coverReflection);
    }
    // The lenses show here only while the cover does; otherwise innerPainter_ draws them in its
    // snapshot scene.
    optics_->setVisible(optics && pose.cover.visible && !optics->coverLenses.isEmpty());
    if (optics_->isVisible()) {
        place(optics_, QRectF(0, 0, pw, ph));
        // setFaces() compares pointers, so a fresh list makes the item repaint for the new pose.
        optics_->setFaces(std::make_shared<const QList<MockupOpticalFace>>(optics->coverLenses));
    }

    // A picture asked for before the stage had a window or a size is taken now.
    if (controller_->snapshotsAllowed() && !pictured_ && !grabbing_)
        grab();

    if (flat_ != pose.innerFlat) {
        flat_ = pose.innerFlat;
        emit flatChanged();
    }
}

void MockupFoldStage::snapshotsAllowedChanged()
{
    const bool allowed = controller_ && controller_->snapshotsAllowed();
    // While bent the live content stays laid out for the next picture but only the picture is drawn.
    innerLive_->setOpacity(allowed ? 0 : 1);
    // Dropping the picture sends innerPainter_ back to its live path, and clearing pictured_ lets
    // rebuild() ask for a new one the next time snapshots are allowed.
    if (!allowed) {
        innerPainter_->clearSnapshot();
        pictured_ = false;
        return;
    }
    grab();
}

// Requests during a running grab collapse into one: three calls while it is busy lead to a single
// further grab, taken after the current one ends.
void MockupFoldStage::grab()
{
    if (grabbing_) {
        grabAgain_ = true;
        return;
    }
    takeGrab();
}

void MockupFoldStage::takeGrab()
{
    QQuickItem* capture = innerSlot_->parentItem();
    // Giving up here loses nothing: pictured_ stays as it is, so if no picture was taken yet, a
    // later rebuild() or the entry into a window tries again.
    if (!window() || capture->width() <= 0 || capture->height() <= 0)
        return;
    if (!window()->isVisible()) {
        // Nothing is rendered before the window shows: take the picture once it does.
        if (!waitingForWindow_)
            waitingForWindow_ = connect(window(), &QWindow::visibleChanged, this, [this](bool visible) {
                if (!visible)
                    return;
                // The wait ends with the first showing. Emptying the handle lets a later
                // takeGrab() set up a new wait.
                disconnect(std::exchange(waitingForWindow_, {}));
                if (controller_ && controller_->snapshotsAllowed())
                    grab();
            });
        return;
    }
    grabbing_ = capture->grabToImage();
    // A refused grab leaves grabbing_ empty, so the next request is not held back as if one were
    // running.
    if (!grabbing_)
        return;
    connect(grabbing_.data(), &QQuickItemGrabResult::ready, this, [this] {
        const QImage image = grabbing_->image();
        // The image is copied out before the result is released, and the release marks the stage
        // as free for the next grab.
        grabbing_.reset();
        // The pose may have changed while the grab ran. If snapshots are no longer allowed, the
        // picture is dropped so that it cannot cover the live content.
        if (controller_ && controller_->snapshotsAllowed() && !image.isNull()) {
            // The ratio is measured from the result: 880 pixels for a capture item 440 wide gives
            // 2.
            const double ratio = innerSlot_->parentItem()->width() > 0
                                         ? image.width() / innerSlot_->parentItem()->width()
                                         : 1.0;
            innerPainter_->setSnapshot(image, ratio);
            pictured_ = true;
        }
        // The count and the signal mark a finished grab, even when its picture was dropped.
        ++snapshots_;
        emit snapshotTaken();
        // The flag is cleared before the follow-up starts, so one queued request causes one more
        // grab and not an endless chain.
        if (std::exchange(grabAgain_, false))
            takeGrab();
    });
}

} // namespace varnel::vexa_kit
