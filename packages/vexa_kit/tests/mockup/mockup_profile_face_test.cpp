// A measured face in a scene and its resolution: the content reading the display's own metrics
// without being padded, the camera ring, bands and marks only on the live face, the bands each
// switch hides, the measured neighbour's insets, the fold reported as a display feature (and not
// when it misses the content), the foldable's glass seal, the marks' badges, the device view giving
// way to a selected profile, and the gallery.

#include "vexa_kit/mockup/mockup_device_look.h"
#include "vexa_kit/mockup/mockup_profile_face.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/preset_themes.h"
#include "vexa_kit/window/fold_scope.h"

#include "vexa_core/mockup/mockup_profiles.h"

#include <QPainter>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;

// Object name of one part inside the face: the shared prefix plus `part`, so "band" gives
// `varnel.vexa_kit.mockupProfileFace.band`. The text must match the name the face gives that part;
// a misspelt one would let the checks for a count of 0 pass without testing anything.
QString faceKey(const char* part)
{
    return QStringLiteral("varnel.vexa_kit.mockupProfileFace.") + QLatin1String(part);
}

// Takes the profile in its own default condition, with the last flag off. The Duo test needs
// another condition and the flag on, so it builds its selection by hand.
MockupProfileSelection faceSelection(const MockupProfile& profile)
{
    return MockupProfileSelection{profile, profile.defaultCondition, false};
}

// The device look is resolved for a width of 160 and wrapped in a QVariant, because
// `FaceScene::show` hands it to a QML property. The face in the scene is 300 wide all the same.
QVariant faceDevice()
{
    return QVariant::fromValue(mockupDeviceLookOf(
            resolveMockupDevice(presetLightTheme(), CoreMockupDevice::phone, CoreMockupOrientation::portrait, 160)));
}

// Walks the whole visual tree from the window's content item and counts the visible items with
// this name. A lookup by name gives one item, which would not tell two bands from one.
int faceCount(KitScene& scene, const QString& key)
{
    int count = 0;
    // A `std::function` rather than `auto`, since the lambda calls itself through its own name.
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        // `isVisible()` is also false when an ancestor is hidden, so a part inside a hidden
        // subtree is visited but not counted.
        if (item->objectName() == key && item->isVisible())
            ++count;
        for (QQuickItem* child : item->childItems())
            visit(child);
    };
    visit(scene.window().contentItem());
    return count;
}

// A face in a scene, its viewport and switches set from C++.
struct FaceScene {
    // `extra` is pasted into the QML in place of `%1`, so it has to be valid property assignments,
    // separated by semicolons, or empty. The child copies what the attached objects tell it into
    // properties of its own, which the tests then read from C++.
    explicit FaceScene(const QString& extra = {}, QSize size = {400, 800})
        : scene(QStringLiteral(R"(
            MockupProfileFace {
                objectName: "face"
                width: 300
                %1
                Item {
                    objectName: "child"
                    anchors.fill: parent
                    property size seen: MediaData.size
                    property var padding: MediaData.padding
                    property real ratio: MediaData.devicePixelRatio
                    property int segments: FoldScope.segmentCount
                }
            })")
                        .arg(extra),
                {}, size)
    {
    }
    // Sets both C++ values, then renders once so that what a test reads afterwards reflects them.
    // The face item is used without a null check, so callers assert `scene.ok()` first.
    void show(const MockupFaceViewport& viewport)
    {
        QQuickItem* face = scene.item(QStringLiteral("face"));
        // `setProperty` on an undeclared name reports no error and only adds a dynamic property,
        // so these strings must keep matching the QML property names.
        face->setProperty("device", faceDevice());
        face->setProperty("viewport", QVariant::fromValue(viewport));
        scene.grab();
    }
    KitScene scene;
};

TEST(MockupProfileFace, ThePixelEightChildSeesTheDisplayUnpaddedWithItsRing)
{
    FaceScene face;
    ASSERT_TRUE(face.scene.ok()) << face.scene.errors();
    const MockupFaceViewport pixel = MockupFaceViewport::of(faceSelection(MockupProfiles::pixel8()));
    face.show(pixel);
    QQuickItem* child = face.scene.item(QStringLiteral("child"));
    ASSERT_TRUE(child);
    // Pixels over the pixel ratio: 1080 / 2.625 is about 411.43 and 2400 / 2.625 about 914.29. The
    // child sees the display's own logical size, not the 300 the face is drawn at.
    EXPECT_EQ(child->property("seen").toSizeF(), QSizeF(1080 / 2.625, 2400 / 2.625));
    EXPECT_DOUBLE_EQ(child->property("ratio").toDouble(), 2.625);
    const MockupInsets safe = *pixel.viewport->safeInsets();
    // With a top inset of 0, the padding check below and the unshifted origin further down would
    // say much less about reporting an inset without applying it.
    ASSERT_GT(safe.top, 0);
    EXPECT_EQ(child->property("padding").value<MediaPadding>(),
              (MediaPadding{safe.left, safe.top, safe.right, safe.bottom}));
    // Laid out over the whole window: the insets are reported, not applied.
    EXPECT_EQ(child->width(), 1080 / 2.625);
    // The width alone would miss a child moved down by the top inset, so its origin is compared
    // with the screen's as well.
    const QPointF at = child->mapToItem(face.scene.item(faceKey("screen")), QPointF(0, 0));
    EXPECT_EQ(at, QPointF(0, 0));
    // Scaled to the face's width: 300 over the body's width (display + 2 × 4).
    EXPECT_NEAR(face.scene.item(QStringLiteral("face"))->implicitHeight(), 300 * (2400 / 2.625 + 8) / (1080 / 2.625 + 8),
                1e-9);
    QQuickItem* camera = face.scene.item(faceKey("camera"));
    ASSERT_TRUE(camera);
    const auto decoration = camera->property("decoration").value<ResolvedOutlinedContainer>();
    EXPECT_EQ(decoration.borderColor, QColor::fromRgba(0xFF45474A));
    EXPECT_DOUBLE_EQ(decoration.borderWidth, 0.07 * camera->width());
    // Half the shorter side is the largest radius that fits: a square camera gets a full circle,
    // an oblong one a pill.
    EXPECT_DOUBLE_EQ(decoration.borderRadius.topLeft, std::min(camera->width(), camera->height()) / 2);
    EXPECT_EQ(faceCount(face.scene, faceKey("seal")), 0) << "a phone has no glass seal";
    // A QML binding that fails at run time only warns and the scene carries on, so the test has to
    // ask for the warnings.
    EXPECT_TRUE(face.scene.takeWarnings().isEmpty()) << face.scene.takeWarnings().join('\n').toStdString();
}

// Each case counts the visible parts of a live scene. "not live" asks for safe area marks too, so
// its 0 marks show that `live` wins over `measurements`, while the camera stays.
TEST(MockupProfileFace, BandsAndMarksFollowLiveAndTheBarSwitches)
{
    // `extra` is the QML pasted into the face; the three numbers are how many visible items of
    // each kind it should leave.
    struct Case {
        const char* name;
        const char* extra;
        int bands;
        int marks;
        int cameras;
    };
    // The gesture capture has a top and a bottom bar.
    const Case cases[] = {
            {"live with marks", "measurements: [MockupProfileFaceStyle.SafeArea]", 2, 1, 1},
            {"not live", "live: false; measurements: [MockupProfileFaceStyle.SafeArea]", 0, 0, 1},
            {"no status bar", "showStatusBar: false", 1, 0, 1},
            {"no gesture bar", "showGestureBar: false", 1, 0, 1},
            {"no camera", "showCamera: false", 2, 0, 0},
    };
    const MockupFaceViewport pixel = MockupFaceViewport::of(faceSelection(MockupProfiles::pixel8()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, because the switches are part of its QML source and nothing
        // may carry over from the case before.
        FaceScene face(QLatin1String(c.extra));
        ASSERT_TRUE(face.scene.ok()) << face.scene.errors();
        face.show(pixel);
        EXPECT_EQ(faceCount(face.scene, faceKey("band")), c.bands);
        EXPECT_EQ(faceCount(face.scene, faceKey("marks")), c.marks);
        EXPECT_EQ(faceCount(face.scene, faceKey("camera")), c.cameras);
    }
    // Which band goes: without the status bar only the bottom one is left.
    const MockupProfileFaceLook look = resolveMockupProfileFace(
            presetLightTheme(), *pixel.viewport, 300, {}, {.showStatusBar = false, .showGestureBar = true});
    // Asserted rather than expected, since the next line indexes the list and an empty one has no
    // element 0.
    ASSERT_EQ(look.bands.size(), 1);
    EXPECT_GT(look.bands[0].toRectF().top(), 0);
}

// The angle asked for has no capture, so the test first checks which capture stands in, by its id,
// and then that its insets reach the child through the scene.
TEST(MockupProfileFace, ADuoBetweenCapturesReportsItsMeasuredNeighboursInsets)
{
    const MockupProfile& duo = MockupProfiles::iphoneDuo();
    // No angle of its own: the nearest measured one (135°) stands in for 90°.
    const MockupCondition inner{.display = MockupDisplay::inner,
                                .rotation = MockupRotation::landscapeLeft,
                                .osBuild = QStringLiteral("Not reported"),
                                .sdk = QStringLiteral("Xcode 27.1")};
    const MockupFaceViewport viewport = MockupFaceViewport::of(MockupProfileSelection{duo, inner, true}, 90.0);
    // Has to hold before the next line looks through it for the capture.
    ASSERT_TRUE(viewport.viewport->measuredNeighbour());
    EXPECT_EQ(viewport.viewport->measuredNeighbour()->capture()->id, "duo-reference-partial");
    FaceScene face;
    ASSERT_TRUE(face.scene.ok()) << face.scene.errors();
    face.show(viewport);
    // In the order left, top, right, bottom: the neighbour's insets are 84 on the right and 34 at
    // the bottom.
    EXPECT_EQ(face.scene.item(QStringLiteral("child"))->property("padding").value<MediaPadding>(),
              (MediaPadding{0, 0, 84, 34}));
}

// The viewport is taken at 180 degrees, yet the fold is reported as half opened: the state comes
// from `foldState`, not from the angle.
TEST(MockupProfileFace, AFoldedInnerFaceReportsOneVerticalFold)
{
    const MockupFaceViewport fold7 = MockupFaceViewport::of(faceSelection(MockupProfiles::galaxyZFold7()), 180.0);
    {
        FaceScene face(QStringLiteral(
                "foldState: MockupProfileFaceStyle.HalfOpened; foldBlur: Component { Item { objectName: \"blur\" } }"));
        ASSERT_TRUE(face.scene.ok()) << face.scene.errors();
        face.show(fold7);
        // One fold cuts the content once, which leaves two segments.
        EXPECT_EQ(face.scene.item(QStringLiteral("child"))->property("segments").toInt(), 2);
        // The fold blur lies over the whole screen, above the content.
        QQuickItem* blur = face.scene.item(QStringLiteral("blur"));
        ASSERT_TRUE(blur);
        // The blur has the display's own size, not the 300 of the face: it is laid out in the same
        // unscaled units as the content.
        EXPECT_EQ(blur->size(), QSizeF(fold7.viewport->width(), fold7.viewport->height()));
        EXPECT_EQ(blur->mapToItem(face.scene.item(faceKey("screen")), QPointF(0, 0)), QPointF(0, 0));
        EXPECT_TRUE(face.scene.takeWarnings().isEmpty()) << face.scene.takeWarnings().join('\n').toStdString();
    }
    const MockupProfileFaceLook look = resolveMockupProfileFace(presetLightTheme(), *fold7.viewport, 300, {},
                                                                {.foldState = CoreFoldState::halfOpened});
    ASSERT_EQ(look.media.displayFeatures.size(), 1);
    const DisplayFeature& fold = look.media.displayFeatures[0];
    const double w = fold7.viewport->width();
    // A line of no width at the display's middle. Features are given relative to the content's
    // window, so the window's top left corner is subtracted.
    EXPECT_EQ(fold.bounds, QRectF(w / 2, 0, 0, fold7.viewport->height()).translated(-look.windowRect.topLeft()));
    EXPECT_EQ(fold.type, DisplayFeature::Type::fold);
    EXPECT_EQ(fold.state, DisplayFeature::State::postureHalfOpened);
    // Without a fold state nothing is reported.
    EXPECT_TRUE(resolveMockupProfileFace(presetLightTheme(), *fold7.viewport, 300, {}).media.displayFeatures.isEmpty());
    // The foldable's 12 bezel holds a 6-wide seal.
    ASSERT_TRUE(look.seal.present);
    // With a bezel of 12 the body is w + 24 wide. Going in 6 on each side leaves w + 12, and the
    // display starts another 6 further in, which is the seal's width.
    EXPECT_EQ(look.seal.rect, QRectF(6, 6, w + 12, fold7.viewport->height() + 12));
    EXPECT_EQ(look.seal.decoration.backgroundColor, QColor::fromRgba(0xFF17181B));
}

TEST(MockupProfileFace, RegionsBecomeFeaturesOnlyWhereTheyCrossTheContent)
{
    const MockupFaceViewport fold7 = MockupFaceViewport::of(faceSelection(MockupProfiles::galaxyZFold7()), 180.0);
    // The content starts at 100 rather than 0, so a feature left in display coordinates would show
    // up as 100 too far right.
    const QRectF content(100, 0, 300, 800);
    struct Case {
        const char* name;
        QList<MockupRegion> regions;
        QList<QRectF> expected;
    };
    // The tall fold line has its middle at 180 + 20 = 200, which is 100 inside the content, and
    // its 900 height is cut to 800. The wide one thins to 390 + 10 = 400. The line at 10 has its
    // middle at 30, left of the content's 100. The hinge moves to 290 and keeps 10 of its 20
    // width, as the content ends at 400.
    const Case cases[] = {
            {"tall fold line thinned to its middle, moved into the content",
             {{MockupRegionKind::foldLine, {180, 0, 40, 900}}},
             {QRectF(100, 0, 0, 800)}},
            {"wide fold line becomes horizontal", {{MockupRegionKind::foldLine, {100, 390, 300, 20}}}, {QRectF(0, 400, 300, 0)}},
            {"fold line left of the content", {{MockupRegionKind::foldLine, {10, 0, 40, 800}}}, {}},
            {"hinge keeps its rect, clipped", {{MockupRegionKind::hinge, {390, 100, 20, 50}}}, {QRectF(290, 100, 10, 50)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<DisplayFeature> features =
                mockupFaceDisplayFeatures(*fold7.viewport, c.regions, content, CoreFoldState::flat);
        // Comparing whole lists checks number, order and bounds at once, including the case that
        // expects none.
        QList<QRectF> bounds;
        for (const DisplayFeature& f : features) {
            bounds << f.bounds;
            EXPECT_EQ(f.state, DisplayFeature::State::postureFlat);
        }
        EXPECT_EQ(bounds, c.expected);
    }
    // Other kinds do not count: with none left, one fold down the display's middle.
    const MockupViewport& v = *fold7.viewport;
    // The line expected below is vertical, which would not suit a display whose hinge runs across.
    ASSERT_FALSE(v.hasHorizontalHinge());
    const QList<DisplayFeature> synthetic = mockupFaceDisplayFeatures(
            v, {{MockupRegionKind::camera, {200, 10, 20, 20}}}, content, CoreFoldState::halfOpened);
    ASSERT_EQ(synthetic.size(), 1);
    // The display's middle less the content's left edge of 100; the height is that of the display
    // or of the content, whichever is shorter.
    EXPECT_EQ(synthetic[0].bounds, QRectF(v.width() / 2 - 100, 0, 0, std::min(800.0, v.height())));
    EXPECT_EQ(synthetic[0].type, DisplayFeature::Type::fold);
}

TEST(MockupProfileFace, ALongLabelWidensItsBadgeButNotPastTheDisplay)
{
    const MockupFaceViewport pixel = MockupFaceViewport::of(faceSelection(MockupProfiles::pixel8()));
    const MockupViewport& v = *pixel.viewport;
    for (const QString& label : {QStringLiteral("24"), QStringLiteral("412.57 × 914.29 safe area, measured"),
                                 QString(80, QLatin1Char('x'))}) {
        SCOPED_TRACE(label.toStdString());
        const MockupMark mark{{0, 0, 10, 10}, MockupMeasurement::safeArea, label, 200, 400};
        const MockupRect badge = MockupMeasurementGeometry::measurementBadge(v, mark);
        // 12 plus 8.5 for each character: "24" gives 12 + 17 = 29. The 80 letters would need 692,
        // more than the display's width, so that badge is capped.
        EXPECT_DOUBLE_EQ(badge.width, std::min(v.width(), 12 + 8.5 * label.size()));
        EXPECT_GE(badge.left, 0);
        EXPECT_LE(badge.left + badge.width, v.width());
    }
    // The painter fills each mark at 0.13 and its badge opaque in the kind's colour.
    MockupMeasurementPainter painter;
    painter.setViewport(pixel);
    painter.setMeasurements({MockupProfileFaceStyle::SafeArea});
    // One pixel per display unit, so the geometry's coordinates can be used as pixel positions
    // below.
    QImage image(int(v.width()), int(v.height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends this painter before the image is read.
        QPainter p(&image);
        painter.paint(&p);
    }
    // Copied, because the list it comes from is a temporary that is gone after this statement.
    const MockupMark first = *MockupMeasurementGeometry::measureMarks(v, {MockupMeasurement::safeArea}).begin();
    const MockupRect badge = MockupMeasurementGeometry::measurementBadge(v, first);
    EXPECT_EQ(image.pixelColor(int(badge.left + 2), int(badge.top + badge.height / 2)), QColor::fromRgba(0xFF237746));
    const QColor fill = image.pixelColor(int(first.bounds.left + 3), int(first.bounds.top + first.bounds.height - 3));
    // Alpha is stored in 8 bits, so 0.13 comes back as 33 / 255, about 0.129; hence the tolerance.
    EXPECT_NEAR(fill.alphaF(), 0.13, 0.01);
}

// Sets a profile and clears it again in one scene, so the same child is seen first on the face's
// screen and then on the device's own.
TEST(MockupProfileFace, TheDeviceViewShowsOnlyTheFaceOfASelectedProfile)
{
    KitScene scene(QStringLiteral(R"(
        MockupDevice {
            objectName: "phone"
            modelWidth: 160
            Item { objectName: "child"; anchors.fill: parent; property size seen: MediaData.size }
        })"),
                   {}, {320, 400});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* phone = scene.item(QStringLiteral("phone"));
    phone->setProperty("profile", QVariant::fromValue(MockupFaceViewport::of(faceSelection(MockupProfiles::pixel8()))));
    scene.grab();
    EXPECT_FALSE(scene.item(QStringLiteral("varnel.vexa_kit.mockupDevice.stack"))->isVisible())
            << "no frame, buttons or rim of its own";
    QQuickItem* face = scene.item(QStringLiteral("varnel.vexa_kit.mockupDevice.face"));
    ASSERT_TRUE(face);
    EXPECT_EQ(face->width(), 160);
    // The device has to take its height from the face, whose proportions are those of the profile.
    EXPECT_EQ(phone->implicitHeight(), face->implicitHeight());
    EXPECT_EQ(scene.item(QStringLiteral("child"))->property("seen").toSizeF(), QSizeF(1080 / 2.625, 2400 / 2.625));
    EXPECT_EQ(faceCount(scene, faceKey("marks")), 0);
    EXPECT_EQ(faceCount(scene, faceKey("band")), 2) << "the device's face is live";
    // Back without a profile: the device's own screen again.
    phone->setProperty("profile", QVariant());
    scene.grab();
    EXPECT_TRUE(scene.item(QStringLiteral("varnel.vexa_kit.mockupDevice.stack"))->isVisible());
    // Without a profile the child sees the device's own 144 wide screen again, inside a model of
    // 160.
    EXPECT_EQ(scene.item(QStringLiteral("child"))->property("seen").toSizeF().width(), 144);
}

} // namespace
} // namespace varnel::vexa_kit
