// The foldable's painters drawn into images: the live paint's shells only when flat, an unseen half
// left out entirely, the crease's width at a right angle, the backing clip (none when empty, after
// the spine when not), a collapsed reflection, a wall without a gradient axis, opaque optics, and
// what makes each painter repaint.

#include "vexa_kit/mockup/mockup_fold_painters.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/preset_themes.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <numbers>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;

// Faces posed with the identity put each point where it already is, so the tests can name probe
// pixels directly in body coordinates.
const MockupMatrix kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A plain 400 × 200 body with its hinge at 200, no overflow, so image and pose coordinates agree.
std::shared_ptr<const ResolvedMockupFoldable> painterResolved(bool profileMode = false)
{
    auto r = std::make_shared<ResolvedMockupFoldable>();
    r->width = 400;
    r->height = 200;
    r->hingeX = 200;
    r->innerScreenRect = QRectF(0, 0, 400, 200);
    r->coverWidth = 200;
    // Profile mode is marked by the cover body alone. The wall test that sets it expects a tint
    // towards black, the live-paint test without it one towards white.
    if (profileMode)
        r->coverBody = QRectF(0, 0, 200, 200);
    // The expected greys come from this 0x57, which is 87: halfway to white is (87 + 255) / 2 =
    // 171 = 0xAB, halfway to black is 43.5, within one step of 0x2C = 44.
    r->shellColor = QColor::fromRgba(0xFF575757);
    r->dimColor = QColor::fromRgba(0xFF000000);
    r->shadeColor = QColor::fromRgba(0xFF000000);
    return r;
}

CoreMockupFoldPose painterPose(double angle, bool leftVisible = true, double shade = 0)
{
    CoreMockupFoldPose pose;
    pose.width = 400;
    pose.height = 200;
    pose.angle = angle;
    // The angle reads 180 when open, while the hinge counts the bend away from open in radians:
    // 180 gives 0, 120 gives π/3 and 90 gives π/2.
    pose.hinge = (180 - angle) * std::numbers::pi / 180;
    // An exact comparison is enough because the tests pass whole degrees, which a double holds
    // exactly.
    pose.innerFlat = angle == 180;
    // The right half is in sight in each test pose and the cover in none, so only the left half's
    // visibility is left to the caller.
    pose.right = MockupFoldFace{kIdentity, shade, true};
    pose.left = MockupFoldFace{kIdentity, shade, leftVisible};
    pose.cover = MockupFoldFace{kIdentity, 0, false};
    return pose;
}

// Corners run from the top left through top right and bottom right to the bottom left. A gradient
// or clip test that needs another corner order has to spell out its points, as the collapsed wall
// does.
MockupPolygon painterBox(double x, double y, double w, double h)
{
    return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

QImage painterCanvas(int w = 400, int h = 200)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // QImage leaves new pixels uninitialised. Without this fill the checks for a pixel value of 0
    // would read leftover memory.
    image.fill(Qt::transparent);
    return image;
}

QImage painterSnapshot(QColor colour)
{
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// One step of tolerance absorbs rounding in the tint, such as 43.5 becoming 43 or 44. The alpha is
// compared exactly, since a wall must cover what lies below it.
void expectGrey(const QColor& actual, int level)
{
    EXPECT_NEAR(actual.red(), level, 1);
    EXPECT_NEAR(actual.green(), level, 1);
    EXPECT_NEAR(actual.blue(), level, 1);
    EXPECT_EQ(actual.alpha(), 255);
}

// The whole ARGB value is compared, so an opaque black pixel, 0xFF000000, counts as painted and
// only a fully transparent one as blank.
bool painterBlank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != 0)
                return false;
    return true;
}

// The offset is zero and the snapshot, the target size and the canvas all measure 400 × 200, so
// with identity faces a canvas pixel shows the snapshot pixel of the same coordinates.
QImage paintSnapshotOf(MockupInnerFacePainter& painter, const QImage& snapshot)
{
    QImage canvas = painterCanvas();
    QPainter p(&canvas);
    painter.paintSnapshot(&p, QPointF(), QSizeF(400, 200), snapshot, QSizeF(400, 200), 1);
    return canvas;
}

TEST(MockupFoldPainters, LivePaintAddsShellsOnlyWhileFlat)
{
    // Only the first shell has a wall, and its outline is empty, so whatever is found at (20, 20),
    // the middle of the 20 × 20 box at (10, 10), can only come from that wall.
    auto shells = std::make_shared<QList<MockupSlabShell>>(
            QList<MockupSlabShell>{MockupSlabShell{.outline = {}, .walls = {MockupRailWall{{}, 1, painterBox(10, 10, 20, 20)}}},
                                   MockupSlabShell{}});
    struct Case {
        const char* name;
        double angle;
        bool withShells;
        bool paints;
    };
    // The middle row meets both conditions, a flat pose and shells; each of the others takes one
    // away, so a failing row tells which condition is no longer respected.
    const Case cases[] = {{"flat without shells", 180, false, false},
                          {"flat with shells", 180, true, true},
                          {"folding with shells", 120, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new painter for each case keeps shells set by an earlier row from reaching a row that
        // must have none.
        MockupInnerFacePainter painter;
        painter.setResolved(painterResolved());
        painter.setPose(painterPose(c.angle));
        if (c.withShells)
            painter.setShells(shells);
        QImage canvas = painterCanvas();
        {
            // The block ends the QPainter before the pixels are read, so its drawing is complete
            // by then.
            QPainter p(&canvas);
            painter.paintLive(&p, QPointF());
        }
        EXPECT_EQ(!painterBlank(canvas), c.paints);
        if (c.paints) // plain mode: the wall in its light tint, halfway to white
            expectGrey(canvas.pixelColor(20, 20), 0xAB);
    }
}

TEST(MockupFoldPainters, AnUnseenHalfContributesNeitherImageCreaseDimNorShade)
{
    MockupInnerFacePainter painter;
    painter.setResolved(painterResolved());
    CoreMockupFoldPose pose = painterPose(90, false, 1);
    // With dim and shade both at full strength, either one spilling onto the unseen half would
    // leave alpha there, even though their colour is black.
    pose.innerDim = 1;
    painter.setPose(pose);
    // Red would remain visible on the right half if neither dim nor shade reached it; with them it
    // has to come out as opaque black.
    const QImage canvas = paintSnapshotOf(painter, painterSnapshot(Qt::red));
    // Left of the crease nothing at all; right of it the image under the dim and shade.
    for (int x : {0, 100, 180})
        EXPECT_EQ(canvas.pixel(x, 100), 0u) << x;
    EXPECT_EQ(canvas.pixelColor(300, 100), QColor(0, 0, 0));
    EXPECT_EQ(qAlpha(canvas.pixel(300, 100)), 255);
}

TEST(MockupFoldPainters, CreaseAtARightAngleSpansTwiceItsShareOfThePoseWidth)
{
    MockupInnerFacePainter painter;
    painter.setResolved(painterResolved());
    // The default shade of 0 leaves the faces undarkened, which is why the grey on both sides of
    // the crease can be compared exactly.
    painter.setPose(painterPose(90));
    // A middle grey leaves room both ways: the groove can fall below 128 and the lit edge rise
    // above it. On black or white one of those checks could not succeed.
    const QColor grey(128, 128, 128);
    const QImage canvas = paintSnapshotOf(painter, painterSnapshot(grey));
    // Half width 400 × 0.026 × sin 45° = 7.35.
    const int y = 100;
    EXPECT_EQ(canvas.pixelColor(200 - 9, y), grey);
    EXPECT_EQ(canvas.pixelColor(200 + 9, y), grey);
    EXPECT_LT(canvas.pixelColor(200, y).red(), 128) << "dark groove at the hinge";
    EXPECT_NE(canvas.pixelColor(200 - 6, y), grey);
    EXPECT_GT(canvas.pixelColor(200 + 3, y).red(), 128) << "lit edge past the hinge";

    // The same painter is used again, so this also shows that a new pose removes the crease of the
    // previous one.
    painter.setPose(painterPose(180));
    const QImage flat = paintSnapshotOf(painter, painterSnapshot(grey));
    EXPECT_EQ(flat.pixelColor(200, y), grey) << "no crease when open";
}

TEST(MockupFoldPainters, BackingClipClipsWhatFollowsTheSpine)
{
    // The outline covers x from 50 to 150 and y from 20 to 120, the spine y from 150 to 190. They
    // don't overlap, so each probe answers for one of them.
    auto shells = std::make_shared<QList<MockupSlabShell>>(QList<MockupSlabShell>{
            MockupSlabShell{.outline = painterBox(50, 20, 100, 100), .spine = painterBox(0, 150, 40, 40)},
            MockupSlabShell{}});
    for (bool clipped : {false, true}) {
        SCOPED_TRACE(clipped ? "clip" : "no clip");
        MockupInnerFacePainter painter;
        painter.setResolved(painterResolved());
        // All three probes lie left of the hinge at 200, in the half that is out of sight, so they
        // find the backing and no face over it.
        painter.setPose(painterPose(120, false));
        painter.setShells(shells);
        // This clip ends at x = 100 and y = 120, so it leaves out both the outline's probe at 125
        // and the whole spine. The spine at (20, 170) survives only because it is drawn before the
        // clip is set; the other order would lose it.
        if (clipped)
            painter.setBackingClip(painterBox(50, 20, 50, 100));
        // The right half shows no image here: the snapshot is transparent.
        const QImage canvas = paintSnapshotOf(painter, painterSnapshot(Qt::transparent));
        EXPECT_NE(canvas.pixel(20, 170), 0u) << "the spine";
        EXPECT_NE(canvas.pixel(75, 60), 0u) << "the outline inside the clip";
        // One comparison serves both rounds: the pixel has to be empty with the clip and painted
        // without it.
        EXPECT_EQ(canvas.pixel(125, 60) == 0u, clipped) << "the outline outside the clip";
    }
}

TEST(MockupFoldPainters, AReflectionWithoutLengthPaintsNothing)
{
    const MockupPolygon outline = painterBox(0, 0, 100, 100);
    QImage canvas = painterCanvas(100, 100);
    {
        QPainter p(&canvas);
        // Apart from its two end points this reflection equals the visible one further down, so
        // the blank canvas is due to the ends falling together and not to the outline or the 1.
        MockupGlassReflectionPainter::draw(&p, MockupGlassReflection{{50, 50}, {50, 50}, 1, outline});
        MockupGlassReflectionPainter::draw(&p, std::nullopt);
    }
    EXPECT_TRUE(painterBlank(canvas));
    {
        QPainter p(&canvas);
        // The line runs from right to left, from x = 100 to 0, so (50, 50) is its middle, where
        // the reflection is strongest, and (1, 50) is almost at its end, where it has faded out.
        MockupGlassReflectionPainter::draw(&p, MockupGlassReflection{{100, 0}, {0, 0}, 1, outline});
    }
    EXPECT_GT(qAlpha(canvas.pixel(50, 50)), 240) << "full strength halfway";
    EXPECT_LT(qAlpha(canvas.pixel(1, 50)), 10);
}

TEST(MockupFoldPainters, AWallWithACollapsedGradientAxisIsFilledInItsLastTint)
{
    // The middle points' midpoint lies on the first and last points' own: no axis.
    const MockupRailWall wall{{0.5, -0.5, 0.5, -0.5}, 0, {{50, 10}, {90, 30}, {10, 30}, {50, 50}}};
    // The first and last points, (50, 10) and (50, 50), have their midpoint at (50, 30), and so
    // have (90, 30) and (10, 30).
    const auto [bulge, start] = MockupRailFinish::gradientAxis(wall);
    // This guards the test's own premise: if the two points differed, the wall would have an
    // ordinary gradient and the colour check would say nothing about the collapsed case.
    ASSERT_EQ(bulge, start);
    // The wall's tints alternate between 0.5 and −0.5, so first and last can be told apart: the
    // last takes 87 down to 43.5, while the first would have lightened it.
    auto shells = std::make_shared<QList<MockupSlabShell>>(
            QList<MockupSlabShell>{MockupSlabShell{.walls = {wall}}, MockupSlabShell{}});
    MockupInnerFacePainter painter;
    painter.setResolved(painterResolved(true));
    painter.setPose(painterPose(180));
    painter.setShells(shells);
    // In this corner order the outline crosses itself at (50, 30) and leaves two triangles. The
    // probe (62, 26) lies in the upper one: right of x = 50, above y = 30 and below the slanted
    // edge, which is at y = 16 there.
    QImage canvas = painterCanvas();
    {
        QPainter p(&canvas);
        painter.paintLive(&p, QPointF());
    }
    // 0x57 halfway to black.
    expectGrey(canvas.pixelColor(62, 26), 0x2C);
}

TEST(MockupFoldPainters, OpticalFacesAreOpaqueWhateverTheirTopByte)
{
    // Read as plain ARGB, the first colour would be invisible and the second half transparent.
    // Both must arrive with alpha 0xFF and their other three bytes unchanged.
    const QList<MockupOpticalFace> faces{{painterBox(0, 0, 10, 10), 0x00336699u},
                                         {painterBox(10, 0, 10, 10), 0x80FF0000u}};
    QImage canvas = painterCanvas(20, 10);
    {
        QPainter p(&canvas);
        MockupOpticsPainter::draw(&p, faces);
    }
    EXPECT_EQ(canvas.pixel(5, 5), 0xFF336699u);
    EXPECT_EQ(canvas.pixel(15, 5), 0xFFFF0000u);
}

TEST(MockupFoldPainters, GeometryRepaintsByIdentityPosesColoursAndReflectionsByValue)
{
    KitScene scene(QStringLiteral(R"(
        Item {
            MockupSideButtonPainter { objectName: "buttons"; width: 20; height: 20 }
            MockupGlassReflectionPainter { objectName: "reflection"; x: 20; width: 20; height: 20 }
            MockupInnerFacePainter { objectName: "face"; x: 40; width: 20; height: 20 }
        })"),
                   {}, {60, 20});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    auto* buttons = scene.find<MockupSideButtonPainter>(QStringLiteral("buttons"));
    auto* reflection = scene.find<MockupGlassReflectionPainter>(QStringLiteral("reflection"));
    auto* face = scene.find<MockupInnerFacePainter>(QStringLiteral("face"));
    const auto resolved = painterResolved();
    face->setResolved(resolved);
    face->setPose(painterPose(120));
    // The plain list is kept beside the shared one so that a step can build a second shared list
    // with equal contents at another address.
    const QList<MockupPolygon> box{painterBox(0, 0, 10, 10)};
    const MockupOutlineList outlines = std::make_shared<const QList<MockupPolygon>>(box);
    const MockupGlassReflection glint{{0, 0}, {20, 0}, 0.5, painterBox(0, 0, 20, 20)};
    buttons->setOutlines(outlines);
    buttons->setColor(Qt::red);
    reflection->setReflection(glint);
    // The first grab uses up the paints owed to the setup, so the counts taken in the steps
    // contain only what each change caused.
    scene.grab();
    struct Step {
        const char* name;
        std::function<void()> change;
        int buttonPaints;
        int reflectionPaints;
        int facePaints = 0;
    };
    // The steps run in this order on the same three items and build on each other: each compares
    // with the state the one before it left, and the last button colour, blue, is what the closing
    // pixel check expects.
    const Step steps[] = {
            {"same list, same colour, equal reflection",
             [&] {
                 buttons->setOutlines(outlines);
                 buttons->setColor(QColor(Qt::red));
                 reflection->setReflection(MockupGlassReflection(glint));
             },
             0, 0},
            {"an equal list that is another object",
             [&] { buttons->setOutlines(std::make_shared<const QList<MockupPolygon>>(box)); }, 1, 0},
            {"another colour", [&] { buttons->setColor(Qt::blue); }, 1, 0},
            {"another reflection", [&] { reflection->setReflection(std::nullopt); }, 0, 1},
            {"an equal pose", [&] { face->setPose(painterPose(120)); }, 0, 0, 0},
            {"another pose", [&] { face->setPose(painterPose(110)); }, 0, 0, 1},
            {"an equal resolved value that is another object",
             [&] { face->setResolved(std::make_shared<const ResolvedMockupFoldable>(*resolved)); }, 0, 0, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const int buttonsBefore = buttons->paintCount();
        const int reflectionBefore = reflection->paintCount();
        const int faceBefore = face->paintCount();
        step.change();
        // A change only asks for a repaint; the paint itself comes with the grab, so the counts
        // are read after it. A step expecting 0 therefore also proves that a grab alone repaints
        // nothing.
        scene.grab();
        EXPECT_EQ(buttons->paintCount() - buttonsBefore, step.buttonPaints);
        EXPECT_EQ(reflection->paintCount() - reflectionBefore, step.reflectionPaints);
        EXPECT_EQ(face->paintCount() - faceBefore, step.facePaints);
    }
    // The point (5, 5) is inside the 10 × 10 button box, so this shows that the counted repaints
    // used the new colour.
    EXPECT_EQ(scene.grab().pixelColor(5, 5), QColor(Qt::blue));
}

} // namespace
} // namespace varnel::vexa_kit
