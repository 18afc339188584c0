/*
 * Resolves a mockup device in one pass, from merged style fields to a finished set of drawing
 * values. The style chain and the device's own defaults fill a layout input, the core computes the
 * frame from it in unscaled units, and the results are multiplied by the theme's scaling on the
 * way out. Colours, the body surface, strokes, buttons and the status bar are then added from the
 * same merged style. The small helpers hold the conversions shared by these steps, and the hash
 * functions let a resolved stroke serve as a hash key.
 */
#include "vexa_kit/mockup/mockup_device_style.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_gradient_to_toolkit.h"
#include "vexa_kit/convert/core_shadow_layers_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/convert/core_vector_glyph_to_toolkit.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/mockup/core_mockup_device_layout.h"

#include <QHashFunctions>

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

// Scales both corners instead of the origin and size, so the far edge is one product of the
// unscaled edge. With left 10, width 20 and scale 1.5 the rect runs from 15 to 45.
QRectF mockupScaledRect(const MockupRect& r, double s)
{
    return QRectF(QPointF(r.left * s, r.top * s), QPointF((r.left + r.width) * s, (r.top + r.height) * s));
}

// Half the shorter side rounds the short ends fully, whichever way the rect lies: 120 by 36 gives
// 18, and a square becomes a circle. An empty rect gives radius zero.
CoreBorderRadius mockupPillRadius(const QRectF& rect)
{
    const double r = std::min(rect.width(), rect.height()) / 2;
    return CoreBorderRadius{r, r, r, r};
}

// The corners are passed by position, with bottom left before bottom right, so the order here has
// to match the fields of CoreBorderRadius.
CoreBorderRadius mockupScaledRadius(const CoreBorderRadius& r, double s)
{
    return CoreBorderRadius{r.topLeft * s, r.topRight * s, r.bottomLeft * s, r.bottomRight * s};
}

CoreBorderRadius mockupCircular(double r)
{
    return CoreBorderRadius{r, r, r, r};
}

// The points are in alignment units, where -1 is the top edge and 1 the bottom, so the same
// gradient fits a rect of any height.
ToolkitGradient mockupVertical(QGradientStops stops)
{
    ToolkitGradient g;
    g.begin = {0, -1};
    g.end = {0, 1};
    g.stops = std::move(stops);
    return g;
}

// Chains the seed through the geometry and then through each stop, which makes the order of the
// stops count. Colours enter as 8-bit rgba, so two that differ only in finer precision may share a
// hash; equality still tells them apart.
size_t mockupHashGradient(const ToolkitGradient& g, size_t seed)
{
    seed = qHashMulti(seed, int(g.type), g.begin.start, g.begin.y, g.end.start, g.end.y, g.radius, int(g.spread));
    for (const QGradientStop& stop : g.stops)
        seed = qHashMulti(seed, stop.first, stop.second.rgba());
    return seed;
}

// The merged style's value of a field, else the device row's.
template <typename T>
std::optional<T> mockupField(const std::optional<T>& merged, const std::optional<T>& row)
{
    return merged ? merged : row;
}

} // namespace

// Covers the same fields as the defaulted equality, so equal strokes hash alike. A field added to
// the stroke should be added here too, or strokes differing only in it will collide.
size_t qHash(const ResolvedMockupStroke& stroke, size_t seed)
{
    // The trailing flag separates a stroke without a colour from one whose colour is fully
    // transparent black, since both contribute 0 as their rgba value.
    seed = qHashMulti(seed, stroke.rect.x(), stroke.rect.y(), stroke.rect.width(), stroke.rect.height(),
                      stroke.radius, stroke.width, stroke.color ? stroke.color->rgba() : 0u, bool(stroke.color));
    return stroke.gradient ? mockupHashGradient(*stroke.gradient, seed) : qHashMulti(seed, false);
}

// The generic lambda compiles only if each alternative of the variant has a `spacing` member, so a
// new item type must carry one. The value already includes the theme's scaling.
double spacingOf(const ResolvedMockupStatusBarItem& item)
{
    return std::visit([](const auto& i) { return i.spacing; }, item);
}

// The order of the steps matters: the show flags feed the safe area, the layout feeds the
// geometry, and the scaled size feeds the body style. `width` is the body width before theme
// scaling, so a layout width of 300 under a scaling of 1.5 comes out as 450.
ResolvedMockupDevice resolveMockupDevice(const ThemeData& theme, CoreMockupDevice device,
                                         CoreMockupOrientation orientation, double width,
                                         const MockupDeviceOptions& options)
{
    using T = CoreColorTokens;
    const ResolvedColorScheme& scheme = theme.colorScheme();
    const auto toQt = [&](const CoreColor& c) { return CoreColorToToolkit::toValue(scheme.resolve(c)); };
    const double s = theme.scaling();
    const bool realistic = options.finish == CoreMockupDeviceFinish::realistic;

    ResolvedMockupDevice r;
    // An explicit option wins in both directions: a flat device can show its camera and a
    // realistic one can hide it. Only an unset option falls back to the finish.
    r.showCamera = options.showCamera.value_or(realistic);
    r.showStatusBar = options.showStatusBar.value_or(realistic);
    r.showGestureBar = options.showGestureBar.value_or(realistic);

    // The four middle layers are the theme-wide and inherited styles, which this system never sets.
    const CoreMockupDeviceStyle m = resolveStyleChain(
            CoreMockupDeviceStyle{}, {CoreMockupDeviceStyle::presetFor(options.finish), std::nullopt, std::nullopt,
                                      std::nullopt, std::nullopt, options.mockupDeviceStyle});
    // Fields read from `m` alone, such as the colours and stroke widths, fall back to constants
    // below; those read through the macro fall back to this per-device row.
    const CoreMockupDeviceStyle& d = CoreMockupDeviceStyle::defaultsFor(device);
// Dereferences without a check, so each field named through it must be set in the merged style or
// in the device row. The macro relies on the local names `m` and `d` and is undefined again once
// the last use is past.
#define VARNEL_MOCKUP_FIELD(name) (*mockupField(m.name, d.name))

    const CoreBorderRadius cornerRadius = VARNEL_MOCKUP_FIELD(borderRadius);
    // Two radii are kept on purpose: the layout and the rim strokes take the one passed through
    // the theme's geometry, while the body style below receives the styled value as it stands.
    const CoreBorderRadius constrainedRadius = theme.geometry().borderRadius(cornerRadius);
    // Zero is a meaningful value here, standing for a body without a ring; it is tested again when
    // the bezel colour is chosen.
    const double frameWidth = m.frameWidth.value_or(3);

    CoreMockupDeviceLayoutInput in;
    in.device = device;
    in.orientation = orientation;
    in.bodyWidth = width;
    in.borderRadius = constrainedRadius;
    in.frameWidth = frameWidth;
    in.bezelWidth = VARNEL_MOCKUP_FIELD(bezelWidth);
    in.aspectA = VARNEL_MOCKUP_FIELD(aspectA);
    in.aspectB = VARNEL_MOCKUP_FIELD(aspectB);
    in.cameraPlacement = VARNEL_MOCKUP_FIELD(cameraPlacement);
    in.cameraWidth = VARNEL_MOCKUP_FIELD(cameraWidth);
    in.cameraHeight = VARNEL_MOCKUP_FIELD(cameraHeight);
    in.cameraOffset = VARNEL_MOCKUP_FIELD(cameraOffset);
    in.cameraRingSize = VARNEL_MOCKUP_FIELD(cameraRingSize);
    in.cameraRingInset = VARNEL_MOCKUP_FIELD(cameraRingInset);
    in.lensSize = VARNEL_MOCKUP_FIELD(lensSize);
    in.sideButtonLength = VARNEL_MOCKUP_FIELD(sideButtonLength);
    in.sideButtonPosition = VARNEL_MOCKUP_FIELD(sideButtonPosition);
    in.landscapeSideButtonLength = VARNEL_MOCKUP_FIELD(landscapeSideButtonLength);
    in.landscapeSideButtonPosition = VARNEL_MOCKUP_FIELD(landscapeSideButtonPosition);
    in.volumeButtonLength = VARNEL_MOCKUP_FIELD(volumeButtonLength);
    in.volumeButtonPosition = VARNEL_MOCKUP_FIELD(volumeButtonPosition);
    in.landscapeVolumeButtonLength = VARNEL_MOCKUP_FIELD(landscapeVolumeButtonLength);
    in.landscapeVolumeButtonPosition = VARNEL_MOCKUP_FIELD(landscapeVolumeButtonPosition);
    in.volumeButtonGap = VARNEL_MOCKUP_FIELD(volumeButtonGap);
    in.antennaBandWidth = VARNEL_MOCKUP_FIELD(antennaBandWidth);
    in.referenceWidth = VARNEL_MOCKUP_FIELD(referenceWidth);
    in.landscapeReferenceWidth = VARNEL_MOCKUP_FIELD(landscapeReferenceWidth);
    in.pointScale = VARNEL_MOCKUP_FIELD(pointScale);
    in.landscapePointScale = VARNEL_MOCKUP_FIELD(landscapePointScale);
    in.statusBarHeight = VARNEL_MOCKUP_FIELD(statusBarHeight);
    in.landscapeStatusBarHeight = VARNEL_MOCKUP_FIELD(landscapeStatusBarHeight);
    in.statusBarCenterY = VARNEL_MOCKUP_FIELD(statusBarCenterY);
    in.statusBarSideInset = VARNEL_MOCKUP_FIELD(statusBarSideInset);
    in.statusBarTrailingInset = VARNEL_MOCKUP_FIELD(statusBarTrailingInset);
    in.statusBarItemGap = VARNEL_MOCKUP_FIELD(statusBarItemGap);
    in.statusBarEarWidth = VARNEL_MOCKUP_FIELD(statusBarEarWidth);
    in.homeIndicatorWidth = VARNEL_MOCKUP_FIELD(homeIndicatorWidth);
    in.landscapeHomeIndicatorWidth = VARNEL_MOCKUP_FIELD(landscapeHomeIndicatorWidth);
    in.gestureAreaHeight = VARNEL_MOCKUP_FIELD(gestureAreaHeight);
    in.landscapeGestureAreaHeight = VARNEL_MOCKUP_FIELD(landscapeGestureAreaHeight);
    // From here on the layout is read only. Its lengths are still unscaled, so whatever is copied
    // out as a drawing length has to be multiplied by `s`.
    const CoreMockupDeviceLayout layout = CoreMockupDeviceLayout::compute(in);

    // Geometry.
    r.width = layout.width * s;
    r.height = layout.height * s;
    r.bezelRect = mockupScaledRect(layout.bezelRect, s);
    // The layout gives both rects in the same coordinates, so the bezel's origin is subtracted
    // before scaling. With the bezel at left 3 and the screen at left 11, the result is 8, or 12
    // at a scaling of 1.5.
    r.screenRect = mockupScaledRect(MockupRect{layout.screenRect.left - layout.bezelRect.left,
                                               layout.screenRect.top - layout.bezelRect.top, layout.screenRect.width,
                                               layout.screenRect.height},
                                    s);
    const CoreBorderRadius outerRadius = mockupScaledRadius(constrainedRadius, s);
    r.bezelRadius = mockupScaledRadius(layout.bezelRadius, s);
    r.screenRadius = mockupScaledRadius(layout.screenRadius, s);
    r.islandRect = mockupScaledRect(layout.cameraRect, s);
    r.islandRadius = mockupPillRadius(r.islandRect);
    if (layout.cameraRingRect)
        r.lensHousingRect = mockupScaledRect(*layout.cameraRingRect, s);
    r.lensRect = mockupScaledRect(layout.lensRect, s);
    r.lensRadius = mockupPillRadius(r.lensRect);
    // Without a separate ring the housing takes its radius from the lens rect, so the field holds
    // a usable value even when `lensHousingRect` is empty.
    r.lensHousingRadius = mockupPillRadius(r.lensHousingRect.value_or(r.lensRect));
    r.lensGlintRect = mockupScaledRect(layout.lensGlintRect, s);
    r.lensGlintRadius = mockupPillRadius(r.lensGlintRect);
    r.gestureBarRect = mockupScaledRect(layout.homeIndicatorRect, s);
    r.gestureBarRadius = mockupCircular(layout.homeIndicatorRadius * s);
    for (const CoreMockupAntennaBand& band : layout.antennaBands)
        r.antennaBands.append(mockupScaledRect(band.rect, s));
    // Uses the resolved show flags, not the raw options, so hidden parts are reported to the
    // layout as hidden. The arguments are three plain bools with the gesture bar before the status
    // bar; swapping them would still compile.
    const MockupSafeInsets safe = layout.safeAreaInsets(r.showCamera, r.showGestureBar, r.showStatusBar);
    r.safeArea = QMarginsF(safe.left * s, safe.top * s, safe.right * s, safe.bottom * s);
    r.cameraPlacement = layout.cameraPlacement;
    // Left unscaled, unlike the other widths: it is the reference width of the modelled device in
    // its orientation, not a length on the mockup.
    r.logicalWidth = orientation == CoreMockupOrientation::landscape ? in.landscapeReferenceWidth : in.referenceWidth;

    // Colours.
    r.screenColorToken = m.screenColor.value_or(CoreColor::fromToken(T::surface));
    r.screenColor = toQt(r.screenColorToken);
    // Only a body without a ring passes the caller's frame colour on to the bezel, and there it
    // wins over the style's rim colour. With a ring, the frame colour fills the body alone.
    if (frameWidth == 0 && options.frameColor)
        r.bezelColor = toQt(*options.frameColor);
    else
        r.bezelColor = toQt(m.rimColor.value_or(CoreColor(0xFF000000)));
    r.buttonColor = toQt(m.buttonColor.value_or(CoreColor(0xFFAEAFB2)));
    r.gestureBarColor = toQt(m.homeIndicatorColor.value_or(CoreColor::fromToken(T::onSurface)));
    r.islandColor = QColor::fromRgba(0xFF000000);
    r.lensHousingColor = r.islandColor;
    r.lensColor = r.islandColor;
    r.lensGlintColor = QColor::fromRgba(0xFFFFFFFF);
    r.lensGradient.type = ToolkitGradient::Type::radial;
    r.lensGradient.radius = 0.5;
    r.lensGradient.spread = QGradient::PadSpread;
    // The first stop sits at 0.2, so the centre stays solid black up to there; the blues brighten
    // to 0.62 and fall back to black at the rim.
    r.lensGradient.stops = {{0.2, QColor::fromRgba(0xFF000000)},  {0.35, QColor::fromRgba(0xFF0A3348)},
                            {0.5, QColor::fromRgba(0xFF0C3B52)},  {0.62, QColor::fromRgba(0xFF105171)},
                            {0.8, QColor::fromRgba(0xFF0C3B52)},  {1.0, QColor::fromRgba(0xFF000000)}};

    // The body surface; a metallic gradient unless the caller asked for a solid colour.
    CoreOutlinedContainerStyle body;
    body.backgroundColor = m.bodyColor.value_or(CoreColor(0xFF7D7F82));
    // A body colour from the preset or from the caller's style suppresses the gradient, which
    // would otherwise be set along with the flat fill. On a body 800 high the gradient shades the
    // first and last 80 and stays even between them.
    if (!m.bodyColor) {
        body.backgroundGradient = CoreGradient{
                .type = CoreGradientType::linear,
                .colors = {CoreColor(0xFFC3C4C6), CoreColor(0xFF7D7F82), CoreColor(0xFF7D7F82), CoreColor(0xFFAEAFB2)},
                .stops = {0, 0.1, 0.9, 1},
                .begin = CoreAlignment{0, -1},
                .end = CoreAlignment{0, 1}};
    }
    body.clearBackgroundGradient = false;
    body.borderColor = m.bodyBorderColor.value_or(CoreColor(0xFF646568));
    body.borderRadius = cornerRadius;
    body.borderWidth = m.bodyBorderWidth.value_or(1);
    body.width = r.width;
    body.height = r.height;
    // These shadows are only a base: the style's own `bodyStyle` is merged onto them first, and
    // the combined result then goes onto the body, so an override also reaches the fields set
    // above.
    const CoreOutlinedContainerStyle defaultShadows{
            .boxShadow = CoreShadowLayers{
                    CoreShadowLayer{.blurRadius = 28, .inset = false, .offsetX = 0, .offsetY = 14, .opacity = 0.08,
                                    .spreadRadius = -5},
                    CoreShadowLayer{.blurRadius = 10, .inset = false, .offsetX = 0, .offsetY = 6, .opacity = 0.05,
                                    .spreadRadius = -3}},
            .shadowColor = CoreColor(0xFF000000)};
    body = body.merge(defaultShadows.merge(m.bodyStyle));
    // Applied after the merge so that the solid fill is not replaced by a colour or gradient from
    // `bodyStyle`. The opacity is set to 1 to keep the requested colour opaque.
    if (options.frameColor)
        body = body.withSolidFill(*options.frameColor).copyWith({.surfaceOpacity = 1.0});
    r.bodyStyle = body;

    // Rim strokes: a zero width leaves the stroke out rather than drawing it empty.
    const double highlightWidth = m.rimStrokeWidth.value_or(0.5) * s;
    if (highlightWidth > 0)
        r.rimHighlight = ResolvedMockupStroke{mockupScaledRect(layout.rimStrokeRect, s), outerRadius, highlightWidth,
                                              QColor::fromRgba(0xFFFFFFFF), std::nullopt};
    // The sheen is painted by a gradient and carries no plain colour. It fades from white at the
    // top to clear just past the middle; the clear stop is still white, so only the alpha changes
    // along the way.
    const double sheenWidth = m.sheenStrokeWidth.value_or(0.6) * s;
    if (sheenWidth > 0)
        r.rimSheen = ResolvedMockupStroke{
                mockupScaledRect(layout.sheenStrokeRect, s), outerRadius, sheenWidth, std::nullopt,
                mockupVertical({{0, QColor::fromRgba(0xFFFFFFFF)}, {0.51, QColor::fromRgba(0x00FFFFFF)}})};
    const double edgeWidth = m.bezelStrokeWidth.value_or(0.5) * s;
    if (edgeWidth > 0)
        r.bezelEdge = ResolvedMockupStroke{QRectF(QPointF(0, 0), r.bezelRect.size()), r.bezelRadius, edgeWidth,
                                           QColor::fromRgba(0xFF27282B), std::nullopt};

    const double glowBlur = m.innerShadowBlur.value_or(0.5);
    const double glowSpread = m.innerShadowSpread.value_or(0.3);
    // Either value alone is enough for a glow: a spread with no blur still gives a hard inner
    // line. It is left out only when neither is above zero.
    if (glowBlur > 0 || glowSpread > 0)
        r.bezelGlow = CoreShadowLayersToToolkit::toValue(
                CoreShadowLayer{.blurRadius = glowBlur, .inset = true, .offsetX = 0, .offsetY = 0, .opacity = 1,
                                .spreadRadius = glowSpread},
                QColor::fromRgba(0x29FFFFFF), s);

    // Buttons.
    const auto button = [&](const MockupRect& rect, CoreMockupDeviceEdge edge) {
        // The edge the button sits on selects both gradients, one along its length and one across
        // its depth, so the shading follows the side of the body.
        return ResolvedMockupButton{
                mockupScaledRect(rect, s),
                CoreGradientToToolkit::toValue(CoreMockupDeviceLayout::buttonLengthGradient(edge), scheme),
                CoreGradientToToolkit::toValue(CoreMockupDeviceLayout::buttonDepthGradient(edge), scheme)};
    };
    // The side and upper volume rects are plain values, so an empty size is what marks a missing
    // button. The second volume button is optional in the layout and is tested for presence
    // instead.
    if (layout.sideButtonRect.width > 0 && layout.sideButtonRect.height > 0)
        r.sideButton = button(layout.sideButtonRect, layout.sideButtonEdge);
    if (layout.volumeButtonRect.width > 0 && layout.volumeButtonRect.height > 0)
        r.upperVolumeButton = button(layout.volumeButtonRect, layout.volumeButtonEdge);
    if (layout.secondVolumeButtonRect)
        r.lowerVolumeButton = button(*layout.secondVolumeButtonRect, layout.volumeButtonEdge);
    r.buttonRadius = mockupPillRadius(mockupScaledRect(layout.sideButtonRect, s));

    // Status bar: its text is sized by the modelled device's point scale, not by the theme's scaling.
    if (layout.statusBar) {
        const CoreMockupStatusBarLayout& bar = *layout.statusBar;
        // The device row must supply a text style, as it is dereferenced unchecked; the merged
        // style is then laid over it.
        ToolkitTextStyle textStyle =
                CoreTextStyleToToolkit::toValue(d.statusBarTextStyle->merge(m.statusBarTextStyle), theme);
        // Size and letter spacing shrink or grow together to keep the text's proportions: 15 at a
        // bar scale of 0.8 becomes 12. Unset values stay unset.
        if (textStyle.fontSize)
            *textStyle.fontSize *= bar.scale;
        if (textStyle.letterSpacing)
            *textStyle.letterSpacing *= bar.scale;
        const QColor onSurface = toQt(CoreColor::fromToken(T::onSurface));
        const QColor statusColor = m.statusBarColor ? toQt(*m.statusBarColor) : onSurface;
        // Multiplies the existing alpha instead of replacing it: 0.35 on an opaque colour gives
        // 0.35, and on one at 0.5 gives 0.175. It starts from the theme's onSurface colour, so a
        // custom status bar colour does not alter the faded defaults.
        const auto faded = [&](double opacity) {
            QColor c = onSurface;
            c.setAlphaF(float(c.alphaF() * opacity));
            return c;
        };
        const QColor outlineColor =
                m.statusBarBatteryOutlineColor ? toQt(*m.statusBarBatteryOutlineColor) : faded(0.35);
        const QColor capColor = m.statusBarBatteryTipColor ? toQt(*m.statusBarBatteryTipColor) : faded(0.4);

        const auto item = [&](const CoreMockupStatusBarItem& source) -> ResolvedMockupStatusBarItem {
            if (const auto* text = std::get_if<CoreMockupStatusBarText>(&source))
                return ResolvedMockupStatusBarText{text->text, textStyle, text->gap * s};
            if (const auto* glyph = std::get_if<CoreMockupStatusBarGlyph>(&source)) {
                const QSizeF size(glyph->width * s, glyph->height * s);
                return ResolvedMockupStatusBarGlyph{size, CoreVectorGlyphToToolkit::toPath(glyph->glyph, size),
                                                    statusColor, glyph->gap * s};
            }
            // Reached once text and glyph are ruled out. std::get throws for any other
            // alternative, so a new item type needs its own branch above.
            const auto& battery = std::get<CoreMockupStatusBarBattery>(source);
            // The cap's rect lies within the battery's box, and its path is requested at the size
            // of this scaled rect so that the two match.
            const QRectF capRect = mockupScaledRect(battery.tip, s);
            return ResolvedMockupStatusBarBattery{
                    QSizeF(battery.width * s, battery.height * s),
                    ResolvedMockupStroke{mockupScaledRect(battery.outline, s), mockupCircular(battery.outlineRadius * s),
                                         battery.strokeWidth * s, outlineColor, std::nullopt},
                    mockupScaledRect(battery.level, s),
                    mockupCircular(battery.levelRadius * s),
                    statusColor,
                    capRect,
                    CoreVectorGlyphToToolkit::toPath(battery.tipGlyph, capRect.size()),
                    capColor,
                    battery.gap * s};
        };
        const auto group = [&](const CoreMockupStatusBarGroup& source) {
            ResolvedMockupStatusBarGroup g;
            g.rect = mockupScaledRect(source.rect, s);
            g.alignment = source.alignment;
            g.boxAlignment = source.alignment == CoreMainAxisAlignment::start ? Qt::AlignLeft | Qt::AlignVCenter
                             : source.alignment == CoreMainAxisAlignment::end ? Qt::AlignRight | Qt::AlignVCenter
                                                                               : Qt::Alignment(Qt::AlignCenter);
            // The layout's order is kept, since each item carries its own gap and the row depends
            // on the sequence.
            for (const CoreMockupStatusBarItem& i : source.items)
                g.items.append(item(i));
            return g;
        };
        r.statusBar = ResolvedMockupStatusBar{mockupScaledRect(bar.frame, s), group(bar.leading), group(bar.trailing)};
    }
#undef VARNEL_MOCKUP_FIELD

    r.rimSheenOpacity = 0.5;
    // The blur is a length and follows the scaling; the opacities around it are ratios and do not.
    r.rimSheenBlur = 0.4 * s;
    r.antennaBandGradient = mockupVertical({{0, QColor::fromRgba(0xFFFCFCFD)}, {1, QColor::fromRgba(0xFFE4E5E7)}});
    r.antennaBandOpacity = 0.7;
    return r;
}

} // namespace varnel::vexa_kit
