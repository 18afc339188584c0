/*
 * Works out how a measured device face looks and supplies the items that show it. A profile
 * selection becomes a shared viewport, and resolveMockupProfileFace turns that into body, seal,
 * screen, window, bars, cameras and the media data for the content, laid out in the viewport's
 * units beside a scale and an offset. The style objects hold the inputs and call the resolvers
 * with the theme. MockupFaceMetrics publishes media data to the content below it, and the
 * measurement painter draws labelled marks from the same kind of viewport.
 */
#include "vexa_kit/mockup/mockup_profile_face.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/mockup/mockup_foldable_style.h"
#include "vexa_kit/surface/outlined_container_style.h"

#include "vexa_core/color/core_color_tokens.h"

#include <QFontMetricsF>
#include <QPainter>

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

QRectF faceRectOf(const MockupRect& r) { return QRectF(r.left, r.top, r.width, r.height); }

// No border is set here; a caller that wants one, as the camera rings do, adds it to the result.
ResolvedOutlinedContainer faceBox(const QColor& colour, const ToolkitBorderRadius& radius,
                                  const std::optional<ToolkitGradient>& gradient = std::nullopt)
{
    ResolvedOutlinedContainer box;
    box.backgroundColor = colour;
    box.backgroundGradient = gradient;
    box.borderRadius = radius;
    return box;
}

// The distance from the body's edge to the screen on each side, in viewport units.
// foldableProfileGeometry uses the same three numbers for its outset, so change both together.
double faceBezelOf(const MockupProfile& profile)
{
    if (profile.kind != MockupDeviceKind::foldable)
        return 4;
    return profile.clamshell ? 8 : 12;
}

} // namespace

// The viewport is held as a shared constant, so copies of the result share one resolved object
// that none of them can alter.
MockupFaceViewport MockupFaceViewport::of(const MockupProfileSelection& selection, std::optional<double> foldAngle)
{
    return {std::make_shared<const MockupViewport>(selection.resolve(foldAngle))};
}

// Collects hinges and fold lines, falls back to a fold through the middle, then clips each to the
// content and restates it in content coordinates. Regions of other kinds are ignored.
QList<DisplayFeature> mockupFaceDisplayFeatures(const MockupViewport& viewport, const QList<MockupRegion>& regions,
                                                const QRectF& contentRect, CoreFoldState state)
{
    QList<DisplayFeature> candidates;
    for (const MockupRegion& region : regions) {
        const QRectF r = faceRectOf(region.rect);
        if (region.kind == MockupRegionKind::hinge) {
            candidates.append({r, DisplayFeature::Type::hinge});
        } else if (region.kind == MockupRegionKind::foldLine) {
            // A fold has no thickness, so the region shrinks to the centre line of its longer
            // side: one 10 wide and 800 high at x 395 becomes a line at x 400. A square counts as
            // vertical.
            const QRectF line = r.height() >= r.width() ? QRectF(r.center().x(), r.top(), 0, r.height())
                                                        : QRectF(r.left(), r.center().y(), r.width(), 0);
            candidates.append({line, DisplayFeature::Type::fold});
        }
    }
    // Reached when the regions hold neither a hinge nor a fold line, which includes an empty list.
    if (candidates.isEmpty()) {
        const double w = viewport.width();
        const double h = viewport.height();
        candidates.append({viewport.hasHorizontalHinge() ? QRectF(0, h / 2, w, 0) : QRectF(w / 2, 0, 0, h),
                           DisplayFeature::Type::fold});
    }
    QList<DisplayFeature> features;
    const QRectF& c = contentRect;
    for (DisplayFeature feature : candidates) {
        const QRectF& b = feature.bounds;
        // The strict comparisons keep a zero-width line that lies inside the content but drop one
        // lying exactly on its edge. QRectF::intersects would reject both.
        if (!(b.left() < c.right() && b.right() > c.left() && b.top() < c.bottom() && b.bottom() > c.top()))
            continue;
        // Clipped by hand: a zero-width line has no area, and QRectF's own intersection drops it.
        const QPointF topLeft(std::max(b.left(), c.left()), std::max(b.top(), c.top()));
        // Both corners are computed before the bounds are overwritten, because b refers to that
        // same rectangle.
        const QPointF bottomRight(std::min(b.right(), c.right()), std::min(b.bottom(), c.bottom()));
        // Relative to the content's corner: a line at x 400 in content that starts at x 60 is
        // reported at 340.
        feature.bounds = QRectF(topLeft - c.topLeft(), bottomRight - c.topLeft());
        // Each state other than flat is reported as half opened.
        feature.state = state == CoreFoldState::flat ? DisplayFeature::State::postureFlat
                                                     : DisplayFeature::State::postureHalfOpened;
        features.append(feature);
    }
    return features;
}

MockupProfileFaceLook resolveMockupProfileFace(const ThemeData& theme, const MockupViewport& viewport, double width,
                                               const ResolvedMockupDevice& device,
                                               const MockupProfileFaceOptions& options)
{
    // When there is a measured neighbour, the window, content, capture and safe insets come from
    // it, while size, corners, cameras and fold regions still come from the viewport itself.
    // Mixing the two up would move the content or the hardware.
    const MockupViewport& base = viewport.measuredNeighbour() ? *viewport.measuredNeighbour() : viewport;
    const MockupCorners corners = viewport.corners();
    const double bezel = faceBezelOf(viewport.profile());
    const double seal = viewport.glassSeal();
    const double w = viewport.width();
    const double h = viewport.height();

    MockupProfileFaceLook look;
    look.present = true;
    look.bodySize = QSizeF(viewport.bodyWidth(), viewport.bodyHeight());
    look.width = width;
    look.height = options.height.value_or(width * look.bodySize.height() / look.bodySize.width());
    // The smaller ratio fits the whole body, and the offset centres it. A body of 400 × 800 in a
    // width of 200 and a height of 500 gets scale 0.5 and an offset of (0, 50). Without a given
    // height the proportions match and the offset is zero.
    look.scale = std::min(look.width / look.bodySize.width(), look.height / look.bodySize.height());
    look.bodyOffset = QPointF((look.width - look.bodySize.width() * look.scale) / 2,
                              (look.height - look.bodySize.height() * look.scale) / 2);

    const ResolvedOutlinedContainer surface = resolveOutlinedContainer(theme, 0, false, device.bodyStyle);
    // Only the fill is taken from the device's style; the corners follow the measured screen,
    // pushed out by the bezel.
    look.body = faceBox(surface.backgroundColor, profileRadius(corners, bezel), surface.backgroundGradient);
    // The seal is a box behind the screen that shows as a rim: with bezel 12, seal 2 and a screen
    // 400 wide it starts at 10 and is 404 wide. Its radius grows by the same amount to stay
    // concentric.
    if (seal > 0)
        look.seal = MockupPart{true, QRectF(bezel - seal, bezel - seal, w + 2 * seal, h + 2 * seal),
                               faceBox(QColor::fromRgba(0xFF17181B), profileRadius(corners, seal))};
    look.screenRect = QRectF(bezel, bezel, w, h);
    look.screenCorners = SurfaceCorners{profileRadius(corners)};

    const std::optional<MockupCapture>& capture = base.capture();
    look.windowRect = faceRectOf(base.window());
    const QRectF content = faceRectOf(base.contentRect());
    // Content is placed relative to the window, while the window keeps the coordinates it was
    // measured in.
    look.contentRect = content.translated(-look.windowRect.topLeft());
    if (capture && capture->windowCorners) {
        look.roundedWindow = true;
        look.windowCorners = SurfaceCorners{profileRadius(*capture->windowCorners)};
    }

    // The content is told the size of its own rectangle, not that of the screen, so it lays out as
    // it would inside the window.
    look.media.size = content.size();
    look.media.devicePixelRatio = viewport.spec().devicePixelRatio;
    if (const std::optional<MockupInsets> safe = base.safeInsets()) {
        look.media.padding = MediaPadding{safe->left, safe->top, safe->right, safe->bottom};
        look.media.viewPadding = look.media.padding;
    }
    // The untranslated content rectangle is passed because the regions share its coordinates.
    // Without a fold state no features are set at all, not even the fallback fold.
    if (options.foldState) {
        const QList<MockupRegion> regions =
                viewport.capture() && viewport.capture()->regions ? *viewport.capture()->regions : QList<MockupRegion>{};
        look.media.displayFeatures = mockupFaceDisplayFeatures(viewport, regions, content, *options.foldState);
    }

    // Bands mark the system bars inside the window and exist only for live content. The side bands
    // run its full height, so they overlap the top and bottom bands at the corners.
    if (options.live && capture && capture->systemBarInsets) {
        const MockupInsets& bars = *capture->systemBarInsets;
        const QRectF& win = look.windowRect;
        if (options.showStatusBar && bars.top > 0)
            look.bands.append(QRectF(win.left(), win.top(), win.width(), bars.top));
        if (options.showGestureBar) {
            if (bars.right > 0)
                look.bands.append(QRectF(win.right() - bars.right, win.top(), bars.right, win.height()));
            if (bars.bottom > 0)
                look.bands.append(QRectF(win.left(), win.bottom() - bars.bottom, win.width(), bars.bottom));
            if (bars.left > 0)
                look.bands.append(QRectF(win.left(), win.top(), bars.left, win.height()));
        }
    }

    if (options.showCamera) {
        const bool ringed = !viewport.spec().cameras.isEmpty();
        for (const MockupRect& camera : viewport.cameraBounds()) {
            // Half the shorter side gives a circle for a square camera and a pill otherwise: 30 ×
            // 12 gets radius 6. The absolute values keep the radius positive for a rectangle with
            // a negative side.
            const double r = std::min(std::abs(camera.width), std::abs(camera.height)) / 2;
            ResolvedOutlinedContainer box = faceBox(device.islandColor, ToolkitBorderRadius{r, r, r, r});
            // A ring is added only if the spec lists cameras. It grows with the camera's width, so
            // 30 wide gives a border of 2.1.
            if (ringed) {
                box.borderColor = QColor::fromRgba(0xFF45474A);
                box.borderWidth = 0.07 * camera.width;
                box.borderStyle = CoreOutlinedContainerBorderStyle::solid;
            }
            look.cameras.append(QVariant::fromValue(MockupPart{true, faceRectOf(camera), box}));
        }
    }
    look.marks = options.live && options.measurements;
    return look;
}

MockupProfileFaceStyle::MockupProfileFaceStyle(QObject* parent) : ResolvedStyleOf(parent) {}

// An undefined or null value from QML clears the height, and the resolver then derives it from the
// body's proportions.
void MockupProfileFaceStyle::setHeight(const QVariant& height)
{
    set(height_, height.isValid() && !height.isNull() ? std::optional<double>(height.toDouble()) : std::nullopt);
}

QVariant MockupProfileFaceStyle::foldState() const
{
    if (!foldState_)
        return {};
    return *foldState_ == CoreFoldState::flat ? Flat : HalfOpened;
}

// An undefined or null value clears the state, which turns display features off. A number other
// than Flat is taken as half opened.
void MockupProfileFaceStyle::setFoldState(const QVariant& state)
{
    std::optional<CoreFoldState> next;
    if (state.isValid() && !state.isNull())
        next = state.toInt() == Flat ? CoreFoldState::flat : CoreFoldState::halfOpened;
    set(foldState_, next);
}

// Numbers outside the enum's range are dropped and duplicates merge. The cast relies on the QML
// enum and MockupMeasurement having the same values in the same order.
QSet<MockupMeasurement> MockupProfileFaceStyle::kindsOf(const QVariantList& kinds)
{
    QSet<MockupMeasurement> set;
    for (const QVariant& kind : kinds) {
        const int index = kind.toInt();
        if (index >= SafeArea && index <= CornerRadius)
            set.insert(MockupMeasurement(index));
    }
    return set;
}

MockupProfileFaceLook MockupProfileFaceStyle::resolve(const ThemeData& theme) const
{
    // Without a viewport or a positive width there is nothing to scale, so a default look is
    // returned before the viewport is dereferenced.
    if (!viewport_.present() || width_ <= 0)
        return {};
    return resolveMockupProfileFace(theme, *viewport_.viewport, width_, device_.device,
                                    {.height = height_,
                                     .live = live_,
                                     .showCamera = showCamera_,
                                     .showStatusBar = showStatusBar_,
                                     .showGestureBar = showGestureBar_,
                                     .measurements = !kindsOf(measurements_).isEmpty(),
                                     .foldState = foldState_});
}

MockupFaceScreenStyle::MockupFaceScreenStyle(QObject* parent) : ResolvedStyleOf(parent) {}

void MockupFaceScreenStyle::setDevice(const MockupDeviceLook& device)
{
    // Device looks compare by their resolved device, which is all this reads.
    if (device_ == device)
        return;
    update(device_, device);
    emit inputsChanged();
}

void MockupFaceScreenStyle::setBackgroundColor(const QVariant& colour)
{
    const std::optional<QColor> next =
            colour.isValid() && !colour.isNull() ? std::optional<QColor>(colour.value<QColor>()) : std::nullopt;
    // Stopping on an equal colour avoids a needless new look and signal.
    if (background_ == next)
        return;
    update(background_, next);
    emit inputsChanged();
}

MockupFaceScreenLook MockupFaceScreenStyle::resolve(const ThemeData& theme) const
{
    const auto toQt = [&](const CoreColor& c) { return CoreColorToToolkit::toValue(theme.colorScheme().resolve(c)); };
    MockupFaceScreenLook look;
    // An explicit background replaces the device's own screen colour and is used as given, without
    // passing through the colour scheme.
    look.screenColor = background_ ? *background_ : toQt(device_.device.screenColorToken);
    look.barColor = toQt(CoreColor::fromToken(CoreColorTokens::onSurface));
    look.barColor.setAlphaF(float(look.barColor.alphaF() * 0.18));
    return look;
}

MockupFaceMetrics::MockupFaceMetrics(QQuickItem* parent) : QQuickItem(parent) {}

MockupFaceMetrics::~MockupFaceMetrics()
{
    // Disconnected here because QObject's own clean-up runs after this class's members are
    // destroyed, and a late change would otherwise call republish on them.
    disconnect(aboveChanges_);
}

void MockupFaceMetrics::componentComplete()
{
    QQuickItem::componentComplete();
    // The enclosing media scope is looked up once the item is complete. Publishing follows even if
    // none is found, so the content still gets this face's metrics.
    above_ = ScopeLink<MediaDataValue>::at(this);
    if (above_)
        aboveChanges_ = connect(above_, &ScopeLinkBase::changed, this, &MockupFaceMetrics::republish);
    republish();
}

void MockupFaceMetrics::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // A child added later is sized at once; otherwise it would wait for the next resize.
    if (change == ItemChildAddedChange)
        layOut(value.item);
}

void MockupFaceMetrics::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Children are placed relative to this item, so a plain move needs no new layout.
    if (newGeometry.size() != oldGeometry.size())
        for (QQuickItem* child : childItems())
            layOut(child);
}

void MockupFaceMetrics::layOut(QQuickItem* child) const
{
    child->setPosition(QPointF(0, 0));
    child->setSize(size());
}

void MockupFaceMetrics::setMedia(const MediaData& media)
{
    if (media_ == media)
        return;
    // Published before the signal, so a listener that reads the published data already sees the
    // new values.
    media_ = media;
    republish();
    emit mediaChanged();
}

// Starts from the enclosing media data, or defaults if there is none, and replaces the five fields
// that describe the face. Other fields pass through from above, so a new field that belongs to the
// face must be added here too.
void MockupFaceMetrics::republish()
{
    MediaData data = above_ ? above_->value().value_or(MediaData{}) : MediaData{};
    data.size = media_.size;
    data.padding = media_.padding;
    data.viewPadding = media_.viewPadding;
    data.devicePixelRatio = media_.devicePixelRatio;
    data.displayFeatures = media_.displayFeatures;
    published_.set(data);
}

MockupMeasurementPainter::MockupMeasurementPainter(QQuickItem* parent) : SurfacePainterItem(parent) {}

QColor MockupMeasurementPainter::colorOf(MockupMeasurement kind)
{
    switch (kind) {
    case MockupMeasurement::safeArea: return QColor::fromRgba(0xFF237746);
    case MockupMeasurement::insets: return QColor::fromRgba(0xFFAD4908);
    case MockupMeasurement::displayCutout: return QColor::fromRgba(0xFF7442AC);
    case MockupMeasurement::cornerRadius: return QColor::fromRgba(0xFFA72C72);
    }
    // Reached only by a value outside the enum, since each named kind returns above.
    return Qt::black;
}

// Draws in the viewport's units with no scaling of its own. For each mark it lays down a faint
// fill, an outline, a solid badge and the label, in that order, so the label stays on top of its
// badge.
void MockupMeasurementPainter::paint(QPainter* painter)
{
    countPaint();
    if (!viewport_.present())
        return;
    const MockupViewport& viewport = *viewport_.viewport;
    QFont font(QStringLiteral("monospace"));
    font.setPixelSize(14);
    font.setWeight(QFont::Weight(600));
    const QFontMetricsF metrics(font);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setFont(font);
    for (const MockupMark& mark : MockupMeasurementGeometry::measureMarks(viewport, MockupProfileFaceStyle::kindsOf(measurements_))) {
        const QColor c = colorOf(mark.kind);
        QColor fill = c;
        fill.setAlphaF(0.13f);
        const QRectF bounds = faceRectOf(mark.bounds);
        painter->fillRect(bounds, fill);
        // A pen of width 0 is cosmetic: the outline stays one pixel wide however the painter is
        // scaled.
        painter->setPen(QPen(c, 0));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(bounds);
        const QRectF badge = faceRectOf(MockupMeasurementGeometry::measurementBadge(viewport, mark));
        // The outline pen is switched off so that the badge does not gain a border; the next mark
        // sets its own pen again.
        painter->setPen(Qt::NoPen);
        painter->setBrush(c);
        painter->drawRoundedRect(badge, 3, 3);
        const double textWidth = metrics.horizontalAdvance(mark.label);
        const double textHeight = metrics.height();
        painter->setPen(Qt::white);
        // drawText takes the baseline, not the top. With a badge centre at y 20, a text height of
        // 16 and an ascent of 12, the baseline is 20 - 8 + 12 = 24. A label wider than its badge
        // spills equally on both sides.
        painter->drawText(QPointF(badge.center().x() - textWidth / 2, badge.center().y() - textHeight / 2 + metrics.ascent()),
                          mark.label);
    }
}

} // namespace varnel::vexa_kit
