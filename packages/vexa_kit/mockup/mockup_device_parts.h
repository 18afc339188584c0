#pragma once
// A resolved phone or tablet in the shapes QML places: every drawn part as a rect with a ready box
// decoration (colour or gradient and corner radii) for a `SurfaceDecorationPainter`, the strokes for
// `MockupStrokePainter`, and the status bar's groups with their items. Built from one
// `ResolvedMockupDevice`, which it keeps for C++ readers.

#include "vexa_kit/media/media_data.h"
#include "vexa_kit/mockup/mockup_device_style.h"
#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/surface/outlined_container_style.h"
#include "vexa_kit/surface/surface_corners.h"

#include <QFont>
#include <QMetaType>
#include <QVariantList>

namespace varnel::vexa_kit {

// A stroke for the stroke painter; absent strokes draw nothing.
struct MockupStroke {
    Q_GADGET
    Q_PROPERTY(bool present READ present)
    Q_PROPERTY(double width READ width)

public:
    std::optional<ResolvedMockupStroke> stroke;

    bool present() const { return stroke.has_value(); }
    double width() const { return stroke ? stroke->width : 0; }
    bool operator==(const MockupStroke&) const = default;
};

// A box at `rect` drawn with `decoration`.
struct MockupPart {
    Q_GADGET
    Q_PROPERTY(bool present MEMBER present)
    Q_PROPERTY(QRectF rect MEMBER rect)
    Q_PROPERTY(varnel::vexa_kit::ResolvedOutlinedContainer decoration MEMBER decoration)

public:
    bool present = false;
    QRectF rect;
    ResolvedOutlinedContainer decoration;
    bool operator==(const MockupPart&) const = default;
};

// A side button: three decorations nested from the outside in (fill, length and depth gradients).
struct MockupButtonLook {
    Q_GADGET
    Q_PROPERTY(bool present MEMBER present)
    Q_PROPERTY(QRectF rect MEMBER rect)
    Q_PROPERTY(varnel::vexa_kit::ResolvedOutlinedContainer fill MEMBER fill)
    Q_PROPERTY(varnel::vexa_kit::ResolvedOutlinedContainer length MEMBER length)
    Q_PROPERTY(varnel::vexa_kit::ResolvedOutlinedContainer depth MEMBER depth)

public:
    bool present = false;
    QRectF rect;
    ResolvedOutlinedContainer fill;
    ResolvedOutlinedContainer length;
    ResolvedOutlinedContainer depth;
    bool operator==(const MockupButtonLook&) const = default;
};

// One status-bar item; `kind` says which of the values below apply.
struct MockupStatusItem {
    Q_GADGET
    Q_PROPERTY(bool isText READ isText)
    Q_PROPERTY(bool isGlyph READ isGlyph)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QFont font MEMBER font)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QSizeF size MEMBER size)
    Q_PROPERTY(QPainterPath path MEMBER path)
    Q_PROPERTY(double spacing MEMBER spacing)
    Q_PROPERTY(varnel::vexa_kit::MockupStroke outline MEMBER outline)
    Q_PROPERTY(varnel::vexa_kit::MockupPart level MEMBER level)
    Q_PROPERTY(QPainterPath capPath MEMBER capPath)
    Q_PROPERTY(QColor capColor MEMBER capColor)

public:
    enum Kind { Text, Glyph, Battery };
    Q_ENUM(Kind)

    int kind = Text;
    bool isText() const { return kind == Text; }
    bool isGlyph() const { return kind == Glyph; }
    QString text;
    QFont font;
    // The text's or glyph's colour.
    QColor color;
    // A glyph's or battery's box.
    QSizeF size;
    QPainterPath path;
    double spacing = 0;
    MockupStroke outline;
    MockupPart level;
    // In the battery's box, already at the cap's place.
    QPainterPath capPath;
    QColor capColor;
    bool operator==(const MockupStatusItem&) const = default;
};

struct MockupStatusGroup {
    Q_GADGET
    Q_PROPERTY(QRectF rect MEMBER rect)
    // -1 at the start, 0 centred, 1 at the end of the group's box.
    Q_PROPERTY(int side MEMBER side)
    // MockupStatusItem values, in order.
    Q_PROPERTY(QVariantList items MEMBER items)

public:
    QRectF rect;
    int side = 0;
    QVariantList items;
    bool operator==(const MockupStatusGroup&) const = default;
};

struct MockupStatusBarLook {
    Q_GADGET
    Q_PROPERTY(bool present MEMBER present)
    Q_PROPERTY(QRectF rect MEMBER rect)
    Q_PROPERTY(varnel::vexa_kit::MockupStatusGroup leading MEMBER leading)
    Q_PROPERTY(varnel::vexa_kit::MockupStatusGroup trailing MEMBER trailing)

public:
    bool present = false;
    QRectF rect;
    MockupStatusGroup leading;
    MockupStatusGroup trailing;
    bool operator==(const MockupStatusBarLook&) const = default;
};

struct MockupDeviceLook {
    Q_GADGET
    Q_PROPERTY(double width READ width)
    Q_PROPERTY(double height READ height)
    Q_PROPERTY(varnel::vexa_kit::MockupButtonLook sideButton MEMBER sideButton)
    Q_PROPERTY(varnel::vexa_kit::MockupButtonLook upperVolumeButton MEMBER upperVolumeButton)
    Q_PROPERTY(varnel::vexa_kit::MockupButtonLook lowerVolumeButton MEMBER lowerVolumeButton)
    Q_PROPERTY(varnel::vexa_kit::MockupStroke rimHighlight MEMBER rimHighlight)
    Q_PROPERTY(varnel::vexa_kit::MockupStroke rimSheen MEMBER rimSheen)
    Q_PROPERTY(double rimSheenOpacity READ rimSheenOpacity)
    Q_PROPERTY(double rimSheenBlur READ rimSheenBlur)
    // MockupPart values.
    Q_PROPERTY(QVariantList antennaBands MEMBER antennaBands)
    Q_PROPERTY(double antennaBandOpacity READ antennaBandOpacity)
    Q_PROPERTY(QRectF bezelRect READ bezelRect)
    Q_PROPERTY(varnel::vexa_kit::ResolvedOutlinedContainer bezelFill MEMBER bezelFill)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners bezelRadius READ bezelRadius)
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList bezelGlow MEMBER bezelGlow)
    Q_PROPERTY(varnel::vexa_kit::MockupStroke bezelEdge MEMBER bezelEdge)
    Q_PROPERTY(QRectF screenRect READ screenRect)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners screenRadius READ screenRadius)
    Q_PROPERTY(QColor screenColor READ screenColor)
    // The screen's colour in its rounded shape.
    Q_PROPERTY(varnel::vexa_kit::ResolvedOutlinedContainer screenFill MEMBER screenFill)
    Q_PROPERTY(varnel::vexa_kit::MediaPadding safeArea READ safeArea)
    Q_PROPERTY(bool cameraInBezel READ cameraInBezel)
    Q_PROPERTY(varnel::vexa_kit::MockupPart island MEMBER island)
    Q_PROPERTY(varnel::vexa_kit::MockupPart lensHousing MEMBER lensHousing)
    Q_PROPERTY(varnel::vexa_kit::MockupPart lens MEMBER lens)
    Q_PROPERTY(varnel::vexa_kit::MockupPart glint MEMBER glint)
    Q_PROPERTY(varnel::vexa_kit::MockupStatusBarLook statusBar MEMBER statusBar)
    Q_PROPERTY(varnel::vexa_kit::MockupPart gestureBar MEMBER gestureBar)
    Q_PROPERTY(bool showCamera READ showCamera)
    Q_PROPERTY(bool showStatusBar READ showStatusBar)
    Q_PROPERTY(bool showGestureBar READ showGestureBar)

public:
    ResolvedMockupDevice device;
    MockupButtonLook sideButton;
    MockupButtonLook upperVolumeButton;
    MockupButtonLook lowerVolumeButton;
    MockupStroke rimHighlight;
    MockupStroke rimSheen;
    QVariantList antennaBands;
    ResolvedOutlinedContainer bezelFill;
    BoxShadowList bezelGlow;
    MockupStroke bezelEdge;
    ResolvedOutlinedContainer screenFill;
    MockupPart island;
    MockupPart lensHousing;
    MockupPart lens;
    MockupPart glint;
    MockupStatusBarLook statusBar;
    MockupPart gestureBar;

    double width() const { return device.width; }
    double height() const { return device.height; }
    double rimSheenOpacity() const { return device.rimSheenOpacity; }
    double rimSheenBlur() const { return device.rimSheenBlur; }
    double antennaBandOpacity() const { return device.antennaBandOpacity; }
    QRectF bezelRect() const { return device.bezelRect; }
    SurfaceCorners bezelRadius() const;
    QRectF screenRect() const { return device.screenRect; }
    SurfaceCorners screenRadius() const;
    QColor screenColor() const { return device.screenColor; }
    MediaPadding safeArea() const;
    bool cameraInBezel() const { return device.cameraPlacement == vexa_core::CoreMockupCameraPlacement::bezel; }
    bool showCamera() const { return device.showCamera; }
    bool showStatusBar() const { return device.showStatusBar; }
    bool showGestureBar() const { return device.showGestureBar; }

    // Everything else follows from the device.
    bool operator==(const MockupDeviceLook& other) const { return device == other.device; }
};

MockupDeviceLook mockupDeviceLookOf(const ResolvedMockupDevice& device);

// A box decoration of one colour or gradient with the given corners, no border and no shadow.
ResolvedOutlinedContainer mockupBoxOf(const QColor& color, const vexa_core::CoreBorderRadius& radius,
                                      const std::optional<ToolkitGradient>& gradient = std::nullopt);

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::MockupStroke)
Q_DECLARE_METATYPE(varnel::vexa_kit::MockupPart)
Q_DECLARE_METATYPE(varnel::vexa_kit::MockupButtonLook)
Q_DECLARE_METATYPE(varnel::vexa_kit::MockupStatusItem)
Q_DECLARE_METATYPE(varnel::vexa_kit::MockupStatusGroup)
Q_DECLARE_METATYPE(varnel::vexa_kit::MockupStatusBarLook)
Q_DECLARE_METATYPE(varnel::vexa_kit::MockupDeviceLook)
