// The foldable mockup in offscreen scenes: the app moving between the screens as one live item, the
// stage's layers for plain and measured foldables, input taken only by the flat inner screen, a plain
// screen's metrics, the fold blur's bands, and the three foldables at five angles for the screenshots.

#include "vexa_kit/mockup/mockup_fold_blur.h"
#include "vexa_kit/mockup/mockup_fold_media.h"
#include "vexa_kit/mockup/mockup_fold_stage.h"
#include "vexa_kit/mockup/mockup_foldable_controller.h"
#include "vexa_kit/testing/kit_scene.h"

#include "../shaders/shader_pixels.h"

#include "vexa_core/mockup/mockup_profiles.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlProperty>
#include <QTest>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using namespace std::chrono_literals;

// Wraps the selection in a QVariant so that it can be written to the QML `profile` property with
// `setProperty`.
QVariant foldProfileOf(const MockupProfile& profile)
{
    return QVariant::fromValue(MockupFoldProfile{MockupProfileSelection{profile, profile.defaultCondition, false}});
}

// Follows the visual parents, starting with the item itself, so an item counts as inside itself. A
// null item or a null ancestor gives false, which lets callers pass a layer that may not exist.
bool foldIsInside(const QQuickItem* item, const QQuickItem* ancestor)
{
    for (const QQuickItem* it = item; it; it = it->parentItem())
        if (it == ancestor)
            return true;
    return false;
}

// The item keyed `key` under `root` in the item tree (delegates included), else null.
template <class T = QQuickItem>
T* foldChild(QQuickItem* root, const QString& key)
{
    // Searches depth first below `root`, which must not be null and is not tested itself. A child
    // with the right name but the wrong type is passed over, yet its own children are still
    // searched.
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == key)
            if (auto* found = qobject_cast<T*>(child))
                return found;
        if (T* found = foldChild<T>(child, key))
            return found;
    }
    return nullptr;
}

// Steps frames on the scene's clock until the fold and its blur have settled.
void settleFold(KitScene& scene, QQuickItem* foldable)
{
    // The controller has to be reached through the foldable's `logic` property, and the result is
    // used unchecked, so the argument must be a MockupFoldable.
    auto* logic = foldable->property("logic").value<MockupFoldableController*>();
    // Three conditions have to end: the running fold, the blur clock reaching 1, and the motion
    // itself. The limit of 200 steps of 10 ms, two seconds of scene time, keeps a fold that never
    // settles from hanging the run; the caller's expectations then fail instead.
    for (int i = 0; i < 200 && (logic->running() || logic->blurClock() < 1 || logic->moving()); ++i)
        scene.step(10ms);
    // Delivers what the last frame queued before the caller looks at the scene.
    QCoreApplication::processEvents();
}

// The inner face's picture is taken on a render: render until it has arrived.
void renderFoldSnapshots(KitScene& scene)
{
    // A grab renders the scene and the event loop then delivers the finished picture. Several
    // rounds leave room for a picture that is requested only once an earlier one has arrived.
    for (int i = 0; i < 3; ++i) {
        scene.grab();
        QCoreApplication::processEvents();
    }
}

// The field carries state that would be lost if the app were built again, and the second text
// shows through its binding which fold scope the app sits in.
constexpr auto kTextFoldScene = R"(
    MockupFoldable {
        objectName: "fold"
        modelWidth: 360
        angle: 180
        Rectangle {
            objectName: "app"
            color: "#bfdbfe"
            TextInput { objectName: "app.field"; width: 200; height: 30; text: "" }
            Text { objectName: "app.segments"; y: 40; text: FoldScope.segmentCount }
        }
    })";

TEST(MockupFoldableView, TheAppKeepsItsStateAcrossTheThresholdAndSitsOnTheActiveScreen)
{
    KitScene scene(QString::fromUtf8(kTextFoldScene), {}, {900, 600});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* fold = scene.item("fold");
    QQuickItem* field = scene.item("app.field");
    QQuickItem* app = scene.item("app");
    QQuickItem* innerScreen = foldChild(fold, QStringLiteral("varnel.vexa_kit.mockupFoldable.innerScreen"));
    QQuickItem* coverScreen = foldChild(fold, QStringLiteral("varnel.vexa_kit.mockupFoldable.coverScreen"));
    QQuickItem* innerLayer = foldChild(fold, QStringLiteral("inner"));
    // The items are dereferenced below, so one missing name ends the test here.
    ASSERT_TRUE(field && app && innerScreen && coverScreen && innerLayer);
    // The scene starts the field empty, so this text survives only if the field itself does.
    field->setProperty("text", QStringLiteral("접는 중 folding"));
    EXPECT_TRUE(foldIsInside(app, innerScreen));
    EXPECT_GT(app->width(), 0);

    // The scopes the app reads follow it: the half-open inner screen reports a fold that splits it, the
    // flat one a fold that does not, the cover none.
    const struct {
        // The steps run in order from the open state: 31° is still inside, 30° is already the
        // cover, so the threshold belongs to the cover. Then the fold shuts, and it opens again to
        // show that the way back works as well.
        double angle;
        bool cover;
        int segments;
    } steps[] = {{31, false, 2}, {30, true, 1}, {0, true, 1}, {180, false, 1}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.angle);
        fold->setProperty("angle", s.angle);
        // The app's place is read only after the fold has come to rest.
        settleFold(scene, fold);
        EXPECT_EQ(foldIsInside(app, coverScreen), s.cover);
        EXPECT_EQ(foldIsInside(app, innerScreen), !s.cover);
        // Looked up by name again and compared by pointer, which catches a copy that merely has
        // the same text.
        EXPECT_EQ(scene.item("app.field"), field) << "the same item, never a new one";
        EXPECT_EQ(field->property("text").toString(), QStringLiteral("접는 중 folding"));
        EXPECT_EQ(scene.item("app.segments")->property("text").toString(), QString::number(s.segments));
    }
    EXPECT_TRUE(scene.takeWarnings().isEmpty()) << scene.takeWarnings().join('\n').toStdString();
}

// The app offers three ways in, a mouse area, tab focus and an accessible role, so one scene can
// show that all of them open and close together.
constexpr auto kTapFoldScene = R"(
    MockupFoldable {
        objectName: "fold"
        modelWidth: 360
        angle: 180
        Rectangle {
            objectName: "app"
            color: "#bbf7d0"
            property int taps: 0
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: "app"
            MouseArea { anchors.fill: parent; onClicked: parent.taps += 1 }
        }
    })";

TEST(MockupFoldableView, OnlyTheFlatInnerScreenTakesTapsFocusAndTheScreenReader)
{
    KitScene scene(QString::fromLatin1(kTapFoldScene), {}, {900, 600});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* fold = scene.item("fold");
    QQuickItem* app = scene.item("app");
    // The host wraps the inner screen, and its enabled and ignored states decide for everything
    // inside it.
    QQuickItem* host = foldChild(fold, QStringLiteral("varnel.vexa_kit.mockupFoldable.innerHost"));
    // Renders first so the layout is current, then works out the centre anew, because folding
    // moves the app within the window. The click goes through the window, so Qt's own hit testing
    // decides who receives it.
    const auto tap = [&] {
        scene.grab();
        const QPointF centre = app->mapToScene(QPointF(app->width() / 2, app->height() / 2));
        QTest::mouseClick(&scene.window(), Qt::LeftButton, {}, centre.toPoint());
    };

    tap();
    EXPECT_EQ(app->property("taps").toInt(), 1);
    EXPECT_TRUE(host->isEnabled());
    // `Accessible` is an attached property, so reading it by name needs a QML context in which
    // that type is known; the foldable's own context serves.
    EXPECT_FALSE(QQmlProperty::read(host, QStringLiteral("Accessible.ignored"), qmlContext(fold)).toBool());
    app->forceActiveFocus();
    EXPECT_TRUE(app->hasActiveFocus());

    // One degree short of flat is enough to shut input off: the inner screen still shows the app,
    // but no longer takes part.
    fold->setProperty("angle", 179);
    settleFold(scene, fold);
    EXPECT_FALSE(host->isEnabled());
    // Qt takes active focus away from an item once it or a parent is disabled, so the focus gained
    // above is gone.
    EXPECT_FALSE(app->hasActiveFocus());
    // Asking again must not bring the focus back while the host is disabled.
    app->forceActiveFocus();
    EXPECT_FALSE(app->hasActiveFocus());
    tap();
    // The count is still the 1 from the first tap, so the click on the tilted screen did not reach
    // the app.
    EXPECT_EQ(app->property("taps").toInt(), 1);
    EXPECT_TRUE(QQmlProperty::read(host, QStringLiteral("Accessible.ignored"), qmlContext(fold)).toBool());

    fold->setProperty("angle", 180);
    settleFold(scene, fold);
    EXPECT_FALSE(QQmlProperty::read(host, QStringLiteral("Accessible.ignored"), qmlContext(fold)).toBool());
    // Back at 180° the same item accepts the tap and goes on counting from 1 to 2.
    tap();
    EXPECT_EQ(app->property("taps").toInt(), 2);
}

TEST(MockupFoldableView, PlainStageHasNoButtonsReflectionOrOpticsAndAHiddenCoverAddsNoLayer)
{
    // Three foldables cover three cases: plain and nearly shut at 20°, profiled and open, profiled
    // and shut. The profiles are C++ values, so they are set after loading.
    KitScene scene(QStringLiteral(R"(
        Row {
            MockupFoldable { objectName: "plain"; modelWidth: 240; angle: 20; Rectangle { color: "#fde68a" } }
            MockupFoldable { objectName: "open"; modelWidth: 240; angle: 180; Rectangle { color: "#fde68a" } }
            MockupFoldable { objectName: "shut"; modelWidth: 240; angle: 0; Rectangle { color: "#fde68a" } }
        })"),
                   {}, {900, 600});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.item("open")->setProperty("profile", foldProfileOf(MockupProfiles::galaxyZFold7()));
    scene.item("shut")->setProperty("profile", foldProfileOf(MockupProfiles::galaxyZFold7()));
    // The snapshot counts checked below are reached only after rendering.
    renderFoldSnapshots(scene);

    // Fetches a foldable's stage, the object that tells which layers exist now; an absent layer is
    // a null pointer.
    const auto stageOf = [&](const char* key) {
        return scene.item(QLatin1String(key))->property("stage").value<MockupFoldStage*>();
    };
    MockupFoldStage* plain = stageOf("plain");
    EXPECT_EQ(plain->sideButtons(), nullptr);
    EXPECT_EQ(plain->reflection(), nullptr);
    EXPECT_EQ(plain->coverOptics(), nullptr);
    ASSERT_NE(plain->coverLayer(), nullptr) << "nearly shut the cover faces the viewer";
    EXPECT_EQ(plain->innerLayer()->objectName(), QStringLiteral("inner"));
    EXPECT_EQ(plain->coverLayer()->objectName(), QStringLiteral("cover"));
    EXPECT_GE(plain->snapshots(), 1) << "a bent inner face is drawn from its picture";

    MockupFoldStage* open = stageOf("open");
    EXPECT_EQ(open->coverLayer(), nullptr) << "the cover faces away when open";
    EXPECT_EQ(open->coverOptics(), nullptr);
    // Zero, not merely unchanged: the flat face never needed a picture even though the same
    // renders ran for all three.
    EXPECT_EQ(open->snapshots(), 0) << "a flat inner face is drawn live";

    MockupFoldStage* shut = stageOf("shut");
    EXPECT_NE(shut->coverLayer(), nullptr);
    EXPECT_TRUE(scene.takeWarnings().isEmpty()) << scene.takeWarnings().join('\n').toStdString();
}

TEST(MockupFoldableView, RenewalsDuringAGrabRunOnceAfterItAndNoneWhileOpen)
{
    KitScene scene(QStringLiteral(R"(
        MockupFoldable { objectName: "fold"; modelWidth: 240; angle: 90; Rectangle { color: "#fecaca" } })"),
                   {}, {600, 400});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* fold = scene.item("fold");
    auto* stage = fold->property("stage").value<MockupFoldStage*>();
    renderFoldSnapshots(scene);
    // The baseline is read after the first pictures have arrived, so the count below includes only
    // the renewals asked for here.
    const int taken = stage->snapshots();
    ASSERT_GE(taken, 1);
    EXPECT_NE(stage->innerPainter()->paintCount(), 0);

    // The three calls run back to back with no event processing between them, so the second and
    // third find the first still in flight.
    for (int i = 0; i < 3; ++i)
        QMetaObject::invokeMethod(fold, "renewSnapshot");
    renderFoldSnapshots(scene);
    // The first call starts a picture and the other two merge into a single one after it, so three
    // calls add 2 and not 3.
    EXPECT_EQ(stage->snapshots(), taken + 2) << "one in flight, and one more for the calls made meanwhile";

    fold->setProperty("angle", 180);
    settleFold(scene, fold);
    renderFoldSnapshots(scene);
    // Read again after opening, because the fold on the way to 180° may itself have taken
    // pictures.
    const int open = stage->snapshots();
    QMetaObject::invokeMethod(fold, "renewSnapshot");
    renderFoldSnapshots(scene);
    EXPECT_EQ(stage->snapshots(), open) << "an open inner face is drawn live";
}

TEST(MockupFoldableView, QmlListenersHearTheFoldMoveAndRestUnlessANearerOneStopsIt)
{
    // The listeners are nested, so a notice travels from the foldable to `inner` and then to
    // `outer`. They log by assigning a new array from `concat`, since changing a `var` array in
    // place would not signal a change.
    KitScene scene(QStringLiteral(R"(
        MockupFoldMotionListener {
            objectName: "outer"
            property var heard: []
            onNotified: (n) => { heard = heard.concat([n.moving]) }
            MockupFoldMotionListener {
                objectName: "inner"
                property bool stops: false
                property var heard: []
                onNotified: (n) => { heard = heard.concat([n.moving]); if (stops) n.stop() }
                MockupFoldable { objectName: "fold"; modelWidth: 240; angle: 180; Rectangle { color: "#e9d5ff" } }
            }
        })"),
                   {}, {600, 400});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* fold = scene.item("fold");
    const auto heard = [&](const char* key) { return scene.item(QLatin1String(key))->property("heard").toList(); };

    fold->setProperty("angle", 60);
    settleFold(scene, fold);
    // One fold gives exactly two notices, true as it starts to move and false when it rests, with
    // none for the frames between.
    EXPECT_EQ(heard("inner"), (QVariantList{true, false}));
    EXPECT_EQ(heard("outer"), (QVariantList{true, false}));

    // From here on `inner` still logs a notice before stopping it, so its log grows to four
    // entries while `outer` stays at two.
    scene.item("inner")->setProperty("stops", true);
    fold->setProperty("angle", 180);
    settleFold(scene, fold);
    EXPECT_EQ(heard("inner"), (QVariantList{true, false, true, false}));
    EXPECT_EQ(heard("outer"), (QVariantList{true, false}));
    EXPECT_TRUE(scene.takeWarnings().isEmpty()) << scene.takeWarnings().join('\n').toStdString();
}

TEST(MockupFoldableView, AScreenReportsItsFoldAndTheIslandsInsetsAsPadding)
{
    // The first screen is a half-opened inner one, the second a cover without a fold state at half
    // the model width.
    KitScene scene(QStringLiteral(R"(
        Row {
            MockupFoldableScreen {
                objectName: "half"; width: 300; height: 200; modelWidth: 300
                foldState: MockupProfileFaceStyle.HalfOpened
                Item { objectName: "half.probe" }
            }
            MockupFoldableScreen {
                objectName: "none"; width: 150; height: 200; modelWidth: 300; cover: true
                Item { objectName: "none.probe" }
            }
        })"),
                   {}, {600, 300});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // Returns the media a screen hands to its content. The lookup is not checked, so a missing
    // media item would crash here and not fail an expectation.
    const auto media = [&](const char* key) {
        return foldChild<MockupFoldMedia>(scene.item(QLatin1String(key)),
                                       QStringLiteral("varnel.vexa_kit.mockupFoldableScreen.media"))
                ->media();
    };
    const MediaData half = media("half");
    ASSERT_EQ(half.displayFeatures.size(), 1);
    EXPECT_EQ(half.displayFeatures[0].type, DisplayFeature::Type::fold);
    EXPECT_EQ(half.displayFeatures[0].state, DisplayFeature::State::postureHalfOpened);
    // The fold is a line: it has no width, lies at the middle of the screen and runs its full
    // height, which splits a 300 wide screen at 150.
    EXPECT_EQ(half.displayFeatures[0].bounds.x(), half.size.width() / 2);
    EXPECT_EQ(half.displayFeatures[0].bounds.width(), 0);
    EXPECT_EQ(half.displayFeatures[0].bounds.height(), half.size.height());
    EXPECT_GT(half.padding.right, 0) << "the island's strip";
    EXPECT_EQ(half.viewPadding, half.padding);
    EXPECT_TRUE(media("none").displayFeatures.isEmpty());
    // The content is kept out of the island's strip.
    QQuickItem* probe = scene.item("half.probe");
    // The island's strip is taken from the right, so the content gets the screen's width less that
    // padding.
    EXPECT_EQ(probe->width(), 300 - half.padding.right);
    EXPECT_NE(foldChild(scene.item("none"), QStringLiteral("islandCamera")), nullptr);
    EXPECT_NE(foldChild(scene.item("half"), QStringLiteral("islandClock")), nullptr);
    EXPECT_NE(foldChild(scene.item("half"), QStringLiteral("islandIndicator")), nullptr);
}

TEST(MockupFoldScreenMedia, WithoutAnIslandThePaddingIsZeroWhateverTheAmbientPaddingWas)
{
    // The ambient values are all nonzero and include a hinge, so anything that leaks through from
    // the surrounding media would show.
    MediaData ambient;
    ambient.size = QSizeF(400, 300);
    ambient.padding = MediaPadding{10, 20, 30, 40};
    ambient.viewPadding = MediaPadding{10, 20, 30, 40};
    ambient.displayFeatures = {DisplayFeature{QRectF(0, 0, 10, 300), DisplayFeature::Type::hinge, {}}};
    // No state means no fold feature at all, while `unknown` still yields one with an unknown
    // posture.
    const struct {
        std::optional<CoreFoldState> state;
        int features;
        DisplayFeature::State posture;
    } cases[] = {{std::nullopt, 0, {}},
                 {CoreFoldState::flat, 1, DisplayFeature::State::postureFlat},
                 {CoreFoldState::halfOpened, 1, DisplayFeature::State::postureHalfOpened},
                 {CoreFoldState::unknown, 1, DisplayFeature::State::unknown}};
    for (const auto& k : cases) {
        // The empty padding passed here stands for a screen without an island and must replace the
        // ambient padding, not add to it.
        const MediaData m = mockupFoldScreenMedia(ambient, MediaPadding{}, k.state);
        EXPECT_EQ(m.padding, MediaPadding{});
        EXPECT_EQ(m.viewPadding, MediaPadding{});
        // One feature and not two: the ambient hinge is dropped, and the fold takes its place. The
        // check also guards the index below.
        ASSERT_EQ(m.displayFeatures.size(), k.features);
        if (k.features) {
            // The middle of the ambient width, 400 / 2 = 200, over the whole height of 300.
            EXPECT_EQ(m.displayFeatures[0].bounds, QRectF(200, 0, 0, 300));
            EXPECT_EQ(m.displayFeatures[0].state, k.posture);
        }
    }
}

TEST(MockupFoldBlur, BandsFadeFromTheEdgeAndVanishAtRest)
{
    // The arguments are the shown angle, the blur clock and the band's index. Band 0 at the edge
    // gets the full 7.0 for 90°.
    EXPECT_NEAR(mockupFoldBandSigma(90, 0, 0), 7.0, 1e-9);
    EXPECT_EQ(mockupFoldBandSigma(90, 0, 15), 0);
    // The blur falls off over 15 steps: for band 5 that is 7.0 × (2/3)^1.35 ≈ 4.05, and it reaches
    // 0 at band 15.
    EXPECT_NEAR(mockupFoldBandSigma(90, 0, 5), 7.0 * std::pow(1 - 5.0 / 15, 1.35), 1e-9);
    EXPECT_LT(mockupFoldBandSigma(90, 0.5, 0), 7.0 * 0.5) << "ease-out: more than half gone halfway";
    EXPECT_EQ(mockupFoldBandSigma(90, 1, 0), 0);
    // Near flat the blur is much weaker, 1.5 at 180° against 7.0 at 90°.
    EXPECT_NEAR(mockupFoldBandSigma(180, 0, 0), 1.5, 1e-9);

    MockupFoldBlurBands bands;
    bands.setShownAngle(90);
    bands.setClock(0);
    // Sixteen entries for bands 0 to 15: the outermost index keeps its place though its sigma is
    // already 0.
    ASSERT_EQ(bands.sigmas().size(), 16);
    // At rest the list is empty and not filled with zeros, so nothing has to be built for the
    // bands.
    bands.setClock(1);
    EXPECT_TRUE(bands.sigmas().isEmpty());
}

// Four screens, one per edge, lie over black stripes 5 wide in every 10. A band is 160 / 2 / 16 =
// 5 wide too, so on the left screen band 0 covers exactly one stripe. The blur finds its index two
// parents up, so another item wrapped around it would break both its name and its edge.
constexpr auto kBlurScene = R"(
    Row {
        Repeater {
            model: 4
            Item {
                required property int index
                objectName: "screen." + index
                width: 160
                height: 160
                BackdropScope {
                    anchors.fill: parent
                    backdrop: stripes
                    Item {
                        id: stripes
                        anchors.fill: parent
                        Repeater {
                            model: 16
                            Rectangle { required property int index; x: index * 10; width: 5; height: 160; color: "black" }
                        }
                    }
                    MockupFoldBlur {
                        objectName: "blur." + parent.parent.index
                        anchors.fill: parent
                        clock: 0
                        shownAngle: 90
                        edge: parent.parent.index
                    }
                }
            }
        }
    })";

TEST(MockupFoldBlur, BandZeroLiesAtItsEdgeOverHalfTheScreen)
{
    KitScene scene(QString::fromLatin1(kBlurScene), {}, {700, 200});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // The order follows the scene's edge numbers 0 to 3, and the rectangles below use the same
    // order.
    const char* names[] = {"left", "top", "right", "bottom"};
    for (int edge = 0; edge < 4; ++edge) {
        SCOPED_TRACE(names[edge]);
        QQuickItem* blur = scene.item(QStringLiteral("blur.%1").arg(edge));
        QQuickItem* line = foldChild(blur, QStringLiteral("mockup.fold.blur.") + QLatin1String(names[edge]));
        ASSERT_NE(line, nullptr);
        // Mapped into the blur's own coordinates, so all four edges are compared in one frame
        // however their lines are laid out.
        const QRectF lineBox = line->mapRectToItem(blur, line->boundingRect());
        const QRectF half[] = {QRectF(0, 0, 80, 160), QRectF(0, 0, 160, 80), QRectF(80, 0, 80, 160),
                               QRectF(0, 80, 160, 80)};
        // Half of a 160 screen, 80 deep, on the side of the edge: 16 bands of 5 fill it.
        EXPECT_EQ(lineBox, half[edge]);
        QQuickItem* band0 = foldChild(line, QStringLiteral("mockup.fold.blur.band.0"));
        ASSERT_NE(band0, nullptr);
        const QRectF box0 = band0->mapRectToItem(blur, band0->boundingRect());
        // Band 0 touches the edge itself, so for the right and bottom screens it starts at 160 - 5
        // = 155.
        const QRectF first[] = {QRectF(0, 0, 5, 160), QRectF(0, 0, 160, 5), QRectF(155, 0, 5, 160),
                                QRectF(0, 155, 160, 5)};
        EXPECT_EQ(box0, first[edge]);
        // A disabled band takes no input, so clicks go on to what lies beneath it.
        EXPECT_FALSE(band0->isEnabled());
    }
    // At clock 1 the line item stays but is hidden and has no width, and its bands are gone.
    scene.item("blur.0")->setProperty("clock", 1);
    QQuickItem* line = foldChild(scene.item("blur.0"), QStringLiteral("mockup.fold.blur.left"));
    EXPECT_FALSE(line->isVisible());
    EXPECT_EQ(line->width(), 0);
    EXPECT_EQ(foldChild(line, QStringLiteral("mockup.fold.blur.band.0")), nullptr);
}

// Column x of the left screen: band 0 covers x 0 … 5, where a black stripe lies on white.
int foldStripeSpread(const QImage& image, int y)
{
    // Counts the pixels of one row that are neither near black nor near white. A sharp stripe next
    // to white gives 0, and blurring raises the count, up to 10.
    int grey = 0;
    for (int x = 0; x < 10; ++x)
        if (qGray(image.pixel(x, y)) > 20 && qGray(image.pixel(x, y)) < 235)
            ++grey;
    return grey;
}

TEST(MockupFoldBlur, UnderSoftwareNothingIsDrawn)
{
    KitScene scene(QString::fromLatin1(kBlurScene), {}, {700, 200});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // Skips unless the software renderer is in use; the test after it skips in the opposite case,
    // so a run checks one of the two.
    if (!rendersInSoftware(scene))
        GTEST_SKIP() << "checks the software renderer";
    const QImage image = scene.grab();
    EXPECT_EQ(foldStripeSpread(image, 80), 0) << "the stripes stay sharp";
}

TEST(MockupFoldBlurOnTheGpu, BandZeroBlursWhatLiesUnderIt)
{
    KitScene scene(QString::fromLatin1(kBlurScene), {}, {700, 200});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    if (rendersInSoftware(scene))
        GTEST_SKIP() << "the software renderer runs no shaders";
    // Only the second picture is checked, so a blur that needs an earlier frame to show still
    // counts.
    scene.grab();
    const QImage image = scene.grab();
    EXPECT_GT(foldStripeSpread(image, 80), 2) << "the stripe under band 0 spreads into grey";
}

// The row of the grid is the foldable and the column is its angle: index 7 is 7 / 5 = 1, the
// second foldable, at 7 % 5 = 2, which is 90°.
constexpr auto kGalleryScene = R"(
    Grid {
        columns: 5
        spacing: 12
        padding: 12
        Repeater {
            model: 15
            MockupFoldable {
                required property int index
                objectName: "fold." + index
                modelWidth: 200
                width: 230
                height: 200
                angle: [180, 135, 90, 30, 0][index % 5]
                Rectangle {
                    objectName: "app"
                    color: "#93c5fd"
                    Column {
                        anchors.centerIn: parent
                        Text { text: "Varnel"; font.pixelSize: 16 }
                        Text { text: "접기 " + FoldScope.segmentCount }
                    }
                }
            }
        }
    })";

TEST(MockupFoldableView, Gallery)
{
    KitScene scene(QString::fromUtf8(kGalleryScene), {}, {1250, 700});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // An invalid QVariant leaves the first row plain; the other two rows get a profile.
    const QVariant profiles[] = {QVariant(), foldProfileOf(MockupProfiles::galaxyZFold7()),
                                 foldProfileOf(MockupProfiles::galaxyZFlip7())};
    for (int i = 0; i < 15; ++i)
        scene.item(QStringLiteral("fold.%1").arg(i))->setProperty("profile", profiles[i / 5]);
    renderFoldSnapshots(scene);

    const double angles[] = {180, 135, 90, 30, 0};
    // The plain foldable changes screens at 30°, while the profiled ones bring their own
    // thresholds.
    const double thresholds[] = {30, MockupProfiles::galaxyZFold7().foldThreshold,
                                 MockupProfiles::galaxyZFlip7().foldThreshold};
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        QQuickItem* fold = scene.item(QStringLiteral("fold.%1").arg(i));
        // All fifteen apps share one name, so the lookup has to start at their own foldable and
        // not at the scene.
        QQuickItem* app = foldChild(fold, QStringLiteral("app"));
        ASSERT_NE(app, nullptr);
        // The threshold itself counts as the cover, so the plain foldable at 30° already shows its
        // app there.
        const bool cover = angles[i % 5] <= thresholds[i / 5];
        auto* stage = fold->property("stage").value<MockupFoldStage*>();
        ASSERT_NE(foldChild(fold, QStringLiteral("inner")), nullptr);
        // The app has to be in the inner layer exactly when it is not on the cover, checked in
        // both directions.
        EXPECT_EQ(foldIsInside(app, stage->innerLayer()), !cover);
        if (cover) {
            QQuickItem* coverLayer = foldChild(fold, QStringLiteral("cover"));
            ASSERT_NE(coverLayer, nullptr);
            // The cover layer found by name must be the one the stage reports, so the two ways to
            // reach it agree.
            EXPECT_EQ(coverLayer, stage->coverLayer());
            EXPECT_TRUE(foldIsInside(app, coverLayer));
        }
        if (angles[i % 5] == 180)
            EXPECT_EQ(foldChild(fold, QStringLiteral("cover")), nullptr) << "the cover faces away";
        // The extent of the children must fit the 230 wide cell; the extra pixel allows for
        // rounding.
        EXPECT_LE(fold->childrenRect().width(), 230 + 1);
    }
    // Saved after the checks, with the bent faces' pictures already rendered above.
    scene.saveScreenshots(QStringLiteral("mockup_foldable"));
    EXPECT_TRUE(scene.takeWarnings().isEmpty()) << scene.takeWarnings().join('\n').toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
