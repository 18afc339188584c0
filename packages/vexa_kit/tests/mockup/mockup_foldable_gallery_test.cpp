// The foldable pieces side by side for the screenshots: the plain foldable's island on its inner and
// cover screens, a Pixel 8 face with every measurement kind, a Galaxy Z Fold7 inner face told its fold
// state, the inner-face painter over a test snapshot at 135° and 30° for the plain foldable, the
// Fold7 and the Flip7, and the three whole foldable mockups half open.

#include "vexa_kit/mockup/mockup_device_look.h"
#include "vexa_kit/mockup/mockup_foldable_controller.h"
#include "vexa_kit/mockup/mockup_fold_painters.h"
#include "vexa_kit/mockup/mockup_profile_face.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/mockup/mockup_profiles.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;

// The values are matched by position, clockwise from the top left, so bottom right has to come
// before bottom left. Swapping them would show only on bodies whose lower corners differ.
MockupCorners galleryCorners(const ToolkitBorderRadius& r)
{
    return MockupCorners{r.topLeft, r.topRight, r.bottomRight, r.bottomLeft};
}

// The core rectangle is filled with position and size, not with the right and bottom edges.
MockupRect galleryRect(const QRectF& r) { return MockupRect{r.x(), r.y(), r.width(), r.height()}; }

QImage gallerySnapshot(const QSizeF& size)
{
    // The image gets whole pixels while the drawing below keeps the exact size: a width of 220.4
    // gives an image 220 wide and a gradient ending at 220.4.
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(0x3b, 0x82, 0xf6));
    gradient.setColorAt(1, QColor(0xf9, 0x73, 0x16));
    p.fillRect(QRectF(QPointF(), size), gradient);
    p.setPen(QPen(Qt::white, 2));
    // Upright lines at equal distances make the perspective visible: on a bent half they move
    // together or lean, which a smooth gradient alone would hardly show. A width of 220 gets ten
    // of them, from 0 to 216.
    for (double x = 0; x < size.width(); x += 24)
        p.drawLine(QPointF(x, 0), QPointF(x, size.height()));
    return image;
}

// Hands one painter what the stage would for the angle: pose, shells, clip, optics and a snapshot.
void galleryFold(MockupInnerFacePainter* painter, const std::optional<MockupProfile>& profile, double angle)
{
    // Stays empty for the plain foldable, and the viewport and the optics further down depend on
    // it.
    std::optional<MockupProfileSelection> selection;
    if (profile)
        selection = MockupProfileSelection{*profile, profile->defaultCondition, false};
    auto r = std::make_shared<const ResolvedMockupFoldable>(
            resolveMockupFoldable(presetLightTheme(), false, 220, {.profile = selection}));
    // An odd number of quarter turns swaps the sides: a body of 220 × 100 turned once is posed as
    // 100 × 220, while two turns leave it as it was.
    const bool turned = r->quarterTurns % 2 != 0;
    const double pw = turned ? r->height : r->width;
    const double ph = turned ? r->width : r->height;
    const bool clamshell = profile && profile->clamshell;
    // Without a profile the plain foldable's threshold applies, 30 degrees, the angle at which it
    // puts the app on the cover.
    const double threshold = profile ? profile->foldThreshold : 30;
    // Exactly one of the three flags is true: the first for a profile that is no clamshell, the
    // second for a clamshell, the fourth argument for the plain foldable. The height goes in
    // before the depth and the width comes last, so two plain numbers are easily swapped here.
    const CoreMockupFoldPose pose =
            CoreMockupFoldPose::compute(profile && !clamshell, clamshell, profile ? profile->foldCamera : std::nullopt,
                                        !profile, angle, threshold, ph, r->depth, pw);
    // Resolved at 180 whatever angle is drawn: the shells and optics start from the open device,
    // and the pose supplies the bend.
    const std::optional<MockupViewport> open = selection ? std::optional(selection->resolve(180.0)) : std::nullopt;
    const std::optional<MockupRect> coverBody =
            r->coverBody ? std::optional(galleryRect(*r->coverBody)) : std::nullopt;
    // Shells and clip are computed from the very pose the painter is given. Taken from another
    // angle they would no longer line up with the faces.
    const MockupFoldBodyGeometry geometry(pose);
    painter->setResolved(r);
    painter->setPose(pose);
    // The viewport goes in as a pointer because the plain foldable has none and passes null; the
    // last argument tells the geometry separately whether there is a profile.
    painter->setShells(std::make_shared<const QList<MockupSlabShell>>(
            geometry.slabShells(open ? &*open : nullptr, coverBody, galleryCorners(r->coverBodyRadius),
                                galleryCorners(r->innerBodyRadius), profile.has_value())));
    // The clip receives a cover rectangle in each case, while the flag after the radii says
    // whether the device really has a cover body.
    painter->setBackingClip(geometry.backingClip(clamshell, galleryRect(r->poseCoverBody()),
                                                 galleryCorners(r->coverBodyRadius),
                                                 galleryCorners(r->innerBodyRadius), coverBody.has_value(), threshold));
    // The viewport is dereferenced without a check of its own because it is filled exactly when
    // there is a selection. The optics take both ends, the device closed at 0 and open at 180.
    if (selection)
        painter->setOptics(std::make_shared<const MockupOptics>(
                MockupOpticsProjection(pose).optics(selection->resolve(0.0), *open, r->coverWidth)));
    // The item is larger than the body by the overflow on each side, and the snapshot is made in
    // the same size, so the two cover the same area.
    const QSizeF size(pw + r->overflow.left() + r->overflow.right(), ph + r->overflow.top() + r->overflow.bottom());
    painter->setSize(size);
    painter->setSnapshot(gallerySnapshot(size), 1);
}

TEST(MockupFoldableGallery, Gallery)
{
    KitScene scene(QStringLiteral(R"(
        Column {
            spacing: 16
            padding: 16
            Row {
                spacing: 16
                Repeater {
                    model: ["inner", "cover"]
                    Rectangle {
                        required property string modelData
                        objectName: "island." + modelData
                        width: modelData === "inner" ? 300 : 150
                        height: 200
                        color: "#e5e7eb"
                        Rectangle { objectName: "island." + parent.modelData + ".camera"; color: "black"; visible: false }
                        Text { objectName: "island." + parent.modelData + ".clock"; horizontalAlignment: Text.AlignHCenter }
                        MockupIndicatorPainter { objectName: "island." + parent.modelData + ".indicator" }
                    }
                }
                MockupProfileFace {
                    objectName: "pixel"
                    width: 160
                    measurements: [MockupProfileFaceStyle.SafeArea, MockupProfileFaceStyle.Insets,
                                   MockupProfileFaceStyle.DisplayCutout, MockupProfileFaceStyle.CornerRadius]
                    Rectangle { anchors.fill: parent; color: "#93c5fd" }
                }
                MockupProfileFace {
                    objectName: "fold7"
                    width: 320
                    foldState: MockupProfileFaceStyle.HalfOpened
                    Rectangle {
                        anchors.fill: parent
                        color: "#fde68a"
                        Text { anchors.centerIn: parent; text: "segments " + FoldScope.segmentCount }
                    }
                }
            }
            Grid {
                spacing: 16
                columns: 2
                Repeater {
                    model: 6
                    MockupInnerFacePainter { required property int index; objectName: "fold" + index }
                }
            }
            Row {
                spacing: 16
                Repeater {
                    model: ["plain", "fold7", "flip7"]
                    MockupFoldable {
                        required property string modelData
                        objectName: "foldable." + modelData
                        modelWidth: 260
                        width: 300
                        height: 240
                        angle: 135
                        Rectangle { color: "#c4b5fd" }
                    }
                }
            }
        })"),
                   {}, {1100, 1390});
    // The lookups by object name below rely on a loaded scene, so a QML error has to end the test
    // here with its text.
    ASSERT_TRUE(scene.ok()) << scene.errors();

    for (const auto& [name, screen] : {std::pair{"inner", CoreMockupFoldScreen::inner},
                                       std::pair{"cover", CoreMockupFoldScreen::cover}}) {
        const auto island = resolveMockupFoldableIsland(presetLightTheme(), std::nullopt, screen, 300);
        // The island is optional and is dereferenced from here on, so a missing one ends the test.
        ASSERT_TRUE(island);
        const QString key = QStringLiteral("island.") + QLatin1String(name);
        // An island may come without a camera. The rectangle starts hidden in the scene and is
        // shown only here, so without one nothing black is left at the origin.
        if (island->camera) {
            QQuickItem* camera = scene.item(key + ".camera");
            camera->setVisible(true);
            camera->setPosition(island->camera->topLeft());
            camera->setSize(island->camera->size());
            // Half the width as radius turns the square rectangle into a circle.
            camera->setProperty("radius", island->camera->width() / 2);
        }
        // Clock and indicator are placed from the resolved geometry, not by QML bindings, so the
        // picture shows the numbers that resolveMockupFoldableIsland returned.
        QQuickItem* clock = scene.item(key + ".clock");
        clock->setPosition(island->clock.topLeft());
        clock->setSize(island->clock.size());
        clock->setProperty("text", island->clockText);
        auto* indicator = scene.find<MockupIndicatorPainter>(key + ".indicator");
        indicator->setPosition(island->indicator->topLeft());
        indicator->setSize(island->indicator->size());
        indicator->setGlyph(*island->indicatorPath);
        indicator->setGlyphColor(island->indicatorColor);
        indicator->setDots(*island->indicatorDotsPath);
        indicator->setDotsColor(island->indicatorDotsColor);
    }

    // Both profile faces share this one device look; what sets them apart is the viewport each is
    // given below.
    const QVariant device = QVariant::fromValue(mockupDeviceLookOf(
            resolveMockupDevice(presetLightTheme(), CoreMockupDevice::phone, CoreMockupOrientation::portrait, 160)));
    // The values are set by property name, so the keys here have to match the QML names, and the
    // own types travel wrapped in a QVariant.
    const auto face = [&](const char* key, const MockupProfile& profile, std::optional<double> angle) {
        QQuickItem* item = scene.item(QLatin1String(key));
        item->setProperty("device", device);
        item->setProperty("viewport", QVariant::fromValue(MockupFaceViewport::of(
                                              MockupProfileSelection{profile, profile.defaultCondition, false}, angle)));
    };
    // The Pixel 8 doesn't fold and gets no angle. The Fold7 is resolved fully open at 180, while
    // its half-opened state is set separately in the scene.
    face("pixel", MockupProfiles::pixel8(), std::nullopt);
    face("fold7", MockupProfiles::galaxyZFold7(), 180.0);

    // Three profiles at two angles fill the six painters fold0 to fold5. With two columns each
    // profile gets a row, 135 on the left and 30 on the right: the Fold7, second in the list, is
    // fold2 and fold3. Another profile or angle needs a larger Repeater model.
    const std::optional<MockupProfile> profiles[] = {std::nullopt, MockupProfiles::galaxyZFold7(),
                                                     MockupProfiles::galaxyZFlip7()};
    int index = 0;
    for (const std::optional<MockupProfile>& profile : profiles)
        for (double angle : {135.0, 30.0})
            galleryFold(scene.find<MockupInnerFacePainter>(QStringLiteral("fold%1").arg(index++)), profile, angle);

    // Only two of the three whole foldables get a profile; the one named plain keeps none and so
    // shows the plain look.
    for (const auto& [key, profile] : {std::pair{"foldable.fold7", MockupProfiles::galaxyZFold7()},
                                       std::pair{"foldable.flip7", MockupProfiles::galaxyZFlip7()}})
        scene.item(QLatin1String(key))->setProperty(
                "profile", QVariant::fromValue(MockupFoldProfile{
                                   MockupProfileSelection{profile, profile.defaultCondition, false}}));
    // The bent inner faces are drawn from pictures taken on a render.
    for (int i = 0; i < 3; ++i) {
        // Each round renders and then handles the events that rendering left behind, so a picture
        // taken in one round can be drawn in a later one. The screenshots therefore come after the
        // loop.
        scene.grab();
        QCoreApplication::processEvents();
    }

    scene.saveScreenshots(QStringLiteral("mockup_foldable_gallery"));
    EXPECT_TRUE(scene.takeWarnings().isEmpty()) << scene.takeWarnings().join('\n').toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
