/*
 * Converts one resolved device record into parts that QML can place: rects with ready decorations,
 * strokes and status-bar groups. `mockupDeviceLookOf` drives the conversion and the local helpers
 * each build one kind of part. Optional pieces that the record lacks stay default-constructed,
 * which QML sees as `present` being false or as an empty list.
 */
#include "vexa_kit/mockup/mockup_device_parts.h"

#include "vexa_kit/theme/default_text_style.h"

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

ToolkitBorderRadius mockupCorners(const CoreBorderRadius& r)
{
    return ToolkitBorderRadius{r.topLeft, r.topRight, r.bottomLeft, r.bottomRight};
}

// Marks its result present in every case, so a caller with an optional rect must skip the call to
// leave the part absent.
MockupPart mockupPart(const QRectF& rect, const CoreBorderRadius& radius, const QColor& color,
                      const std::optional<ToolkitGradient>& gradient = std::nullopt)
{
    return MockupPart{true, rect, mockupBoxOf(color, radius, gradient)};
}

MockupButtonLook mockupButton(const std::optional<ResolvedMockupButton>& button, const QColor& color,
                              const CoreBorderRadius& radius)
{
    if (!button)
        return {};
    // The two gradient layers have a transparent base colour so that the fill below can show
    // through, and all three share the same corners.
    return MockupButtonLook{true, button->rect, mockupBoxOf(color, radius),
                            mockupBoxOf(Qt::transparent, radius, button->lengthGradient),
                            mockupBoxOf(Qt::transparent, radius, button->depthGradient)};
}

// Text and glyph are probed with `get_if` and whatever remains is taken as a battery. A further
// alternative in the variant needs its own branch before the last one, or `std::get` throws.
// Fields that do not belong to the item's kind keep their defaults.
MockupStatusItem mockupStatusItem(const ResolvedMockupStatusBarItem& source)
{
    MockupStatusItem item;
    item.spacing = spacingOf(source);
    if (const auto* text = std::get_if<ResolvedMockupStatusBarText>(&source)) {
        item.kind = MockupStatusItem::Text;
        item.text = text->text;
        item.font = DefaultTextStyle::fontOf(text->textStyle);
        // Text whose style carries no colour falls back to black.
        item.color = text->textStyle.color.value_or(QColor(Qt::black));
    } else if (const auto* glyph = std::get_if<ResolvedMockupStatusBarGlyph>(&source)) {
        item.kind = MockupStatusItem::Glyph;
        item.size = glyph->size;
        item.path = glyph->path;
        item.color = glyph->color;
    } else {
        const auto& battery = std::get<ResolvedMockupStatusBarBattery>(source);
        item.kind = MockupStatusItem::Battery;
        item.size = battery.size;
        item.outline = MockupStroke{battery.outline};
        item.level = mockupPart(battery.levelRect, battery.levelRadius, battery.levelColor);
        // Placed in the battery's box: the cap alone is under a pixel wide on a small phone, too
        // narrow for a painted item of its own.
        item.capPath = battery.capPath.translated(battery.capRect.topLeft());
        item.capColor = battery.capColor;
    }
    return item;
}

MockupStatusGroup mockupStatusGroup(const ResolvedMockupStatusBarGroup& source)
{
    MockupStatusGroup group;
    group.rect = source.rect;
    // Tests single alignment flags, left first. `AlignRight | AlignVCenter` gives 1, and a value
    // with neither horizontal flag gives 0, the centre.
    group.side = source.boxAlignment & Qt::AlignLeft ? -1 : source.boxAlignment & Qt::AlignRight ? 1 : 0;
    // The items are wrapped in `QVariant` because the group exposes them to QML as a
    // `QVariantList`; their order is kept.
    for (const ResolvedMockupStatusBarItem& item : source.items)
        group.items.append(QVariant::fromValue(mockupStatusItem(item)));
    return group;
}

} // namespace

ResolvedOutlinedContainer mockupBoxOf(const QColor& color, const CoreBorderRadius& radius,
                                      const std::optional<ToolkitGradient>& gradient)
{
    ResolvedOutlinedContainer box;
    box.backgroundColor = color;
    box.backgroundGradient = gradient;
    box.borderRadius = mockupCorners(radius);
    return box;
}

SurfaceCorners MockupDeviceLook::bezelRadius() const
{
    return {mockupCorners(device.bezelRadius)};
}

SurfaceCorners MockupDeviceLook::screenRadius() const
{
    return {mockupCorners(device.screenRadius)};
}

MediaPadding MockupDeviceLook::safeArea() const
{
    const QMarginsF& m = device.safeArea;
    return MediaPadding{m.left(), m.top(), m.right(), m.bottom()};
}

// Builds every part up front from the record, so later changes to the device inside a look do not
// reach its parts. Make a new look instead of editing one.
MockupDeviceLook mockupDeviceLookOf(const ResolvedMockupDevice& d)
{
    MockupDeviceLook look;
    // The copy backs the look's getters and is all that its `operator==` compares, so two looks
    // that differ only in a part count as equal.
    look.device = d;
    look.sideButton = mockupButton(d.sideButton, d.buttonColor, d.buttonRadius);
    look.upperVolumeButton = mockupButton(d.upperVolumeButton, d.buttonColor, d.buttonRadius);
    look.lowerVolumeButton = mockupButton(d.lowerVolumeButton, d.buttonColor, d.buttonRadius);
    look.rimHighlight = MockupStroke{d.rimHighlight};
    look.rimSheen = MockupStroke{d.rimSheen};
    // Each band is a separate part with the same gradient over a transparent base, so only the
    // gradient gives it colour.
    for (const QRectF& band : d.antennaBands)
        look.antennaBands.append(
                QVariant::fromValue(mockupPart(band, CoreBorderRadius{}, Qt::transparent, d.antennaBandGradient)));
    look.bezelFill = mockupBoxOf(d.bezelColor, d.bezelRadius);
    // Without a glow the shadow list stays empty.
    if (d.bezelGlow)
        look.bezelGlow.shadows = {*d.bezelGlow};
    look.bezelEdge = MockupStroke{d.bezelEdge};
    look.screenFill = mockupBoxOf(d.screenColor, d.screenRadius);
    // The island, lens and glint are marked present whatever `showCamera` says, so a reader has to
    // check that flag as well. Only the housing depends on its rect being there.
    look.island = mockupPart(d.islandRect, d.islandRadius, d.islandColor);
    if (d.lensHousingRect)
        look.lensHousing = mockupPart(*d.lensHousingRect, d.lensHousingRadius, d.lensHousingColor);
    look.lens = mockupPart(d.lensRect, d.lensRadius, d.lensColor, d.lensGradient);
    look.glint = mockupPart(d.lensGlintRect, d.lensGlintRadius, d.lensGlintColor);
    // Without a status bar, `present` stays false and both groups are empty.
    if (d.statusBar)
        look.statusBar = MockupStatusBarLook{true, d.statusBar->rect, mockupStatusGroup(d.statusBar->leading),
                                             mockupStatusGroup(d.statusBar->trailing)};
    // Like the camera parts, this is present even when `showGestureBar` is false; the flag is
    // exposed separately.
    look.gestureBar = mockupPart(d.gestureBarRect, d.gestureBarRadius, d.gestureBarColor);
    return look;
}

} // namespace varnel::vexa_kit
