// The phone and tablet in a scene: the content laid out in the simulated screen's safe area and
// reading its size with the padding consumed, the landscape phone without a status bar, the camera
// in the bezel or the screen, buttons under the body, a screen forced light or dark apart from the
// body, the status texts drawn but not read out, the two painters, and the gallery.

#include "vexa_kit/mockup/mockup_device_look.h"
#include "vexa_kit/mockup/mockup_device_style.h"
#include "vexa_kit/mockup/mockup_glyph_painter.h"
#include "vexa_kit/mockup/mockup_stroke_painter.h"
#include "vexa_kit/surface/surface_decoration_painter.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <QAccessible>
#include <QQuickItem>
#include <functional>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;

// Builds small QML scenes, finds the mockup's parts by object name and checks where they lie, how
// they stack and what they paint. The helpers make the part names, resolve a token in a chosen
// theme and gather items or accessible texts by walking a tree. Expected values come from
// resolveMockupDevice or the preset themes, called with the same settings as the scene. Each test
// first asserts that the scene loaded, then grabs it before reading geometry, colours or pixels,
// and grabs again after a change to see its effect. Each test makes its own scenes, so no scene
// state passes between tests.
QString deviceKey(const char* part)
{
    return QStringLiteral("varnel.vexa_kit.mockupDevice.") + QLatin1String(part);
}

// Takes the theme as an argument because the screen and the body can be in different themes within
// one scene, and a test needs the same token's colour in each.
QColor mockupDeviceToken(const ThemeData& theme, const CoreColorToken& token)
{
    return QColor::fromRgba(theme.colorScheme().resolve(CoreColor::fromToken(token)).value());
}

// Visits the item before its children, depth first. It follows childItems, the visual tree, so it
// reaches items by where they are shown and not by which object owns them. The item must not be
// null.
void mockupEachItem(QQuickItem* item, const std::function<void(QQuickItem*)>& visit)
{
    visit(item);
    for (QQuickItem* child : item->childItems())
        mockupEachItem(child, visit);
}

// Returns every item with the name, in visiting order, or an empty list. It serves names that
// repeat, such as the status texts, and checks that a part exists exactly once.
QList<QQuickItem*> mockupItemsKeyed(KitScene& scene, const QString& key)
{
    QList<QQuickItem*> found;
    mockupEachItem(scene.window().contentItem(), [&](QQuickItem* item) {
        if (item->objectName() == key)
            found << item;
    });
    return found;
}

// Every name and value the accessibility tree holds, from the window down.
QStringList mockupAccessibleTexts(QAccessibleInterface* node, int depth = 0)
{
    QStringList texts;
    // A null node ends the walk with an empty list, which also covers a child the interface cannot
    // supply. The depth limit of 64 stops the recursion if the tree ever leads back into itself.
    if (!node || depth > 64)
        return texts;
    texts << node->text(QAccessible::Name) << node->text(QAccessible::Value);
    for (int i = 0; i < node->childCount(); ++i)
        texts << mockupAccessibleTexts(node->child(i), depth + 1);
    return texts;
}

TEST(MockupDeviceView, ThePhoneContentSitsInTheSafeAreaAndReadsTheScreen)
{
    KitScene scene(QStringLiteral(R"(
        MockupDevice {
            objectName: "phone"
            modelWidth: 160
            Item {
                objectName: "child"
                property size seen: MediaData.size
                property var padding: MediaData.padding
            }
        })"),
                   {}, {320, 400});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    const ResolvedMockupDevice resolved =
            resolveMockupDevice(presetLightTheme(), CoreMockupDevice::phone, CoreMockupOrientation::portrait, 160);
    // With no top inset, a child that filled the whole screen would pass the placement check
    // below, so the test needs a real inset first.
    ASSERT_GT(resolved.safeArea.top(), 0);
    QQuickItem* child = scene.item(QStringLiteral("child"));
    QQuickItem* screen = scene.item(deviceKey("screen"));
    ASSERT_TRUE(child && screen);
    // The child is told the size of the whole simulated screen, 144 × 312, although it is laid out
    // in the smaller safe area.
    EXPECT_EQ(child->property("seen").toSizeF(), QSizeF(144, 312));
    const auto padding = child->property("padding").value<MediaPadding>();
    EXPECT_EQ(padding, MediaPadding{}) << "the safe area consumed the padding";
    // The child may sit several items below the screen, so its rect is mapped into screen
    // coordinates before it is compared with the safe area.
    const QRectF inScreen = child->mapRectToItem(screen, QRectF(0, 0, child->width(), child->height()));
    EXPECT_EQ(inScreen, QRectF(0, 0, 144, 312).marginsRemoved(resolved.safeArea));
    EXPECT_EQ(scene.item(QStringLiteral("phone"))->implicitWidth(), 160);
    EXPECT_EQ(scene.item(QStringLiteral("phone"))->implicitHeight(), resolved.height);
    EXPECT_TRUE(scene.item(deviceKey("statusBar"))->isVisible());
    EXPECT_TRUE(scene.takeWarnings().isEmpty()) << scene.takeWarnings().join('\n').toStdString();
}

// The scene asks for the status bar outright, and landscape still hides it. The content then
// starts at the screen's top edge but stays clear of the island at the left.
TEST(MockupDeviceView, ALandscapePhoneHasNoStatusBarAndNoTopInset)
{
    KitScene scene(QStringLiteral(R"(
        MockupDevice {
            modelWidth: 320
            orientation: MockupDeviceStyle.Landscape
            showStatusBar: true
            Item { objectName: "child" }
        })"),
                   {}, {400, 240});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    EXPECT_FALSE(scene.item(deviceKey("statusBar"))->isVisible());
    QQuickItem* child = scene.item(QStringLiteral("child"));
    const QPointF at = child->mapToItem(scene.item(deviceKey("screen")), QPointF(0, 0));
    EXPECT_EQ(at.y(), 0);
    EXPECT_GT(at.x(), 0) << "the island's side is kept clear";
}

TEST(MockupDeviceView, TheCameraSitsInTheBezelOfATabletAndOnTheScreenOfAPhone)
{
    struct Case {
        const char* device;
        bool inBezel;
    };
    for (const Case& c : {Case{"Phone", false}, Case{"Tablet", true}}) {
        SCOPED_TRACE(c.device);
        KitScene scene(QStringLiteral(R"(
            MockupDevice {
                modelWidth: 240
                device: MockupDeviceStyle.%1
                Rectangle { objectName: "child"; color: "#ff0000" }
            })")
                               .arg(QLatin1String(c.device)),
                       {}, {320, 400});
        ASSERT_TRUE(scene.ok()) << scene.errors();
        scene.grab();
        const QList<QQuickItem*> cameras = mockupItemsKeyed(scene, deviceKey("camera"));
        // Exactly one camera: moving it between the bezel and the screen must not leave a second
        // one in the other place.
        ASSERT_EQ(cameras.size(), 1);
        QQuickItem* camera = cameras.first();
        QQuickItem* screen = scene.item(deviceKey("screen"));
        QQuickItem* bezel = scene.item(deviceKey("bezel"));
        EXPECT_EQ(screen->isAncestorOf(camera), !c.inBezel);
        // Holds for both devices, since the screen is itself inside the bezel. The line above is
        // the one that tells the two placements apart.
        EXPECT_TRUE(bezel->isAncestorOf(camera));
        // Stacked above what it covers: the bezel fill, or the content.
        QQuickItem* under = c.inBezel ? scene.item(deviceKey("bezelFill")) : scene.item(QStringLiteral("child"));
        QQuickItem* holder = camera->parentItem();
        // Stacking order can only be compared between siblings, so this climbs from the covered
        // item until it reaches one with the same parent as the camera's holder. If there is none
        // the climb ends at null, which the ASSERT reports.
        QQuickItem* lowest = under;
        while (lowest && lowest->parentItem() != holder->parentItem())
            lowest = lowest->parentItem();
        ASSERT_TRUE(lowest) << "the camera and what it covers share a stack";
        // childItems lists siblings in stacking order, so a lower index is painted earlier and
        // lies underneath.
        const QList<QQuickItem*> siblings = holder->parentItem()->childItems();
        EXPECT_LT(siblings.indexOf(lowest), siblings.indexOf(holder));
        // The lens is drawn: its centre is not the colour under it.
        QQuickItem* lens = scene.item(deviceKey("lens"));
        const QPointF centre = lens->mapToScene(QPointF(lens->width() / 2, lens->height() / 2));
        const QImage image = scene.grab();
        // Red would mean the phone's content shows through the lens, and black that only the bezel
        // is there. Any other colour at the centre comes from the lens.
        EXPECT_NE(image.pixelColor(centre.toPoint()), QColor(Qt::red));
        EXPECT_NE(image.pixelColor(centre.toPoint()), QColor(Qt::black)) << "the lens' blue ring";
    }
}

TEST(MockupDeviceView, ButtonsLieUnderTheBody)
{
    KitScene scene(QStringLiteral("MockupDevice { modelWidth: 160 }"), {}, {320, 400});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* body = scene.item(deviceKey("body"));
    // The buttons and the body are compared within one parent, where an earlier child is painted
    // first and so lies under a later one.
    const QList<QQuickItem*> stack = scene.item(deviceKey("stack"))->childItems();
    for (const char* button : {"sideButton", "upperVolumeButton", "lowerVolumeButton"}) {
        SCOPED_TRACE(button);
        QQuickItem* item = scene.item(deviceKey(button));
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->isVisible());
        EXPECT_LT(stack.indexOf(item), stack.indexOf(body));
        // Only the outer edge shows beside the body.
        EXPECT_TRUE(item->x() < 0 || item->x() + item->width() > body->width());
    }
}

TEST(MockupDeviceView, AForcedScreenBrightnessLeavesTheBodyInTheAmbientTheme)
{
    struct Case {
        const char* brightness;
        bool ambientDark;
    };
    // Each forced brightness is paired with the opposite ambient theme, so a part that takes its
    // colour from the wrong one shows up.
    for (const Case& c : {Case{"Light", true}, Case{"Dark", false}}) {
        SCOPED_TRACE(c.brightness);
        // The flat finish turns the status and gesture bars off, so the scene switches both on
        // again to have their colours to check.
        KitScene scene(QStringLiteral(R"(
            MockupDevice {
                modelWidth: 160
                finish: MockupDeviceStyle.Flat
                showStatusBar: true
                showGestureBar: true
                brightness: MockupBrightnessScope.%1
            })")
                               .arg(QLatin1String(c.brightness)),
                       {}, {320, 400});
        ASSERT_TRUE(scene.ok()) << scene.errors();
        scene.setDark(c.ambientDark);
        scene.grab();
        const ThemeData& screenTheme = c.ambientDark ? presetLightTheme() : presetDarkTheme();
        const ThemeData& ambient = c.ambientDark ? presetDarkTheme() : presetLightTheme();
        // If both themes had the same surface colour, the checks below could not tell which one a
        // part had used.
        ASSERT_NE(mockupDeviceToken(screenTheme, CoreColorTokens::surface),
                  mockupDeviceToken(ambient, CoreColorTokens::surface));
        // Reads the colour the painter was given and not a pixel, so blending at edges cannot
        // disturb the comparison.
        const auto fill = [&](const char* part) {
            return scene.find<SurfaceDecorationPainter>(deviceKey(part))->decoration().backgroundColor;
        };
        EXPECT_EQ(fill("screenFill"), mockupDeviceToken(screenTheme, CoreColorTokens::surface));
        EXPECT_EQ(fill("gestureBar"), mockupDeviceToken(screenTheme, CoreColorTokens::onSurface));
        const QList<QQuickItem*> texts = mockupItemsKeyed(scene, deviceKey("statusText"));
        ASSERT_FALSE(texts.isEmpty());
        for (QQuickItem* text : texts)
            EXPECT_EQ(text->property("color").value<QColor>(),
                      mockupDeviceToken(screenTheme, CoreColorTokens::onSurface));
        // The search is limited to the body's own children, because the box's name belongs to a
        // general container and not to this mockup.
        auto* box = scene.item(deviceKey("body"))->findChild<SurfaceDecorationPainter*>(
                QStringLiteral("varnel.vexa_kit.outlinedContainer.box"));
        ASSERT_TRUE(box);
        // surfaceContainerHighest is the flat finish's body colour. It has to come from the
        // ambient theme although the screen inside uses the other one.
        EXPECT_EQ(box->decoration().backgroundColor,
                  mockupDeviceToken(ambient, CoreColorTokens::surfaceContainerHighest));
    }
}

TEST(MockupDeviceView, TheScreenTextTurnsWithAForcedBrightnessAndBackToAmbient)
{
    KitScene scene(QStringLiteral(R"(
        Column {
            Text { objectName: "outside"; text: "a"; color: DefaultTextStyle.color }
            MockupDevice {
                objectName: "phone"
                modelWidth: 160
                brightness: MockupBrightnessScope.Light
                Text { objectName: "inside"; text: "a"; color: DefaultTextStyle.color }
            }
        })"),
                   {}, {320, 400});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.setDark(true);
    scene.grab();
    const auto colour = [&](const char* key) {
        return scene.item(QLatin1String(key))->property("color").value<QColor>();
    };
    EXPECT_EQ(colour("inside"), mockupDeviceToken(presetLightTheme(), CoreColorTokens::onSurface));
    // The two colours must differ while the brightness is forced, or their being equal at the end
    // would prove nothing.
    ASSERT_NE(colour("inside"), colour("outside"));
    // Value 0 drops the forced brightness. It is set on the live device, so the text inside has to
    // follow the change without the scene being rebuilt.
    scene.item(QStringLiteral("phone"))->setProperty("brightness", 0);
    scene.grab();
    EXPECT_EQ(colour("inside"), colour("outside")) << "the ambient text colour again";
}

// The screen has a forced brightness here, so it resolves its colours apart from the body. The
// caller's style must still reach both.
TEST(MockupDeviceView, TheCallersStyleReachesTheScreenAsWellAsTheBody)
{
    KitScene scene(QStringLiteral(R"(
        MockupDevice { objectName: "phone"; modelWidth: 160; brightness: MockupBrightnessScope.Light })"),
                   {}, {320, 400});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    auto* look = scene.item(QStringLiteral("phone"))->property("look").value<MockupDeviceStyle*>();
    ASSERT_TRUE(look);
    CoreMockupDeviceStyle style;
    // Two different strong colours, so a screen painted with the body's colour, or the reverse,
    // would fail.
    style.screenColor = CoreColor(0xFF00FF00);
    style.bodyColor = CoreColor(0xFF0000FF);
    look->setStyle(style);
    scene.grab();
    EXPECT_EQ(scene.find<SurfaceDecorationPainter>(deviceKey("screenFill"))->decoration().backgroundColor,
              QColor(0, 255, 0));
    auto* box = scene.item(deviceKey("body"))->findChild<SurfaceDecorationPainter*>(
            QStringLiteral("varnel.vexa_kit.outlinedContainer.box"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->decoration().backgroundColor, QColor(0, 0, 255));
}

TEST(MockupDeviceView, TabletStatusTextsAreDrawnButNotReadOut)
{
    KitScene scene(QStringLiteral(R"(
        MockupDevice { modelWidth: 480; device: MockupDeviceStyle.Tablet; Rectangle { objectName: "child" } })"),
                   {}, {520, 700});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QStringList drawn;
    // The texts must be visible and have a width, so their absence from the accessibility tree
    // cannot be explained by their not being drawn.
    for (QQuickItem* text : mockupItemsKeyed(scene, deviceKey("statusText"))) {
        EXPECT_TRUE(text->isVisible());
        EXPECT_GT(text->width(), 0);
        drawn << text->property("text").toString();
    }
    const QStringList expected{QStringLiteral("9:41"), QStringLiteral("오전"), QStringLiteral("4월 1일 수요일"),
                               QStringLiteral("100%")};
    for (const QString& text : expected)
        EXPECT_TRUE(drawn.contains(text)) << text.toStdString();
    const QStringList read = mockupAccessibleTexts(QAccessible::queryAccessibleInterface(&scene.window()));
    // Compares by substring, so a text joined into a longer name, such as a label holding both the
    // time and the battery level, is caught as well.
    for (const QString& text : expected)
        for (const QString& r : read)
            EXPECT_FALSE(r.contains(text)) << text.toStdString() << " is read out";
}

TEST(MockupDeviceView, TheStrokeIsDrawnInsideOrOutsideItsRectAndRepaintsOnlyWhenItChanges)
{
    struct Case {
        bool outside;
        int drawnX;
        int clearX;
    };
    // The rect's left edge is at 20 and the stroke 4 wide: inside it covers 20–24, outside 16–20.
    for (const Case& c : {Case{false, 22, 18}, Case{true, 18, 22}}) {
        SCOPED_TRACE(c.outside ? "outside" : "inside");
        // The painter reaches 8 beyond its parent on each side, which leaves room for a stroke
        // outside the rect. The stroke's rect is still measured from the parent: the parent is at
        // window x 10 and the rect at 10 within it, which gives 20, although the painter itself
        // starts at 2.
        KitScene scene(QStringLiteral(R"(
            Item {
                width: 100
                height: 100
                Rectangle { anchors.fill: parent; color: "#ffffff" }
                Item {
                    x: 10
                    y: 10
                    width: 80
                    height: 80
                    MockupStrokePainter { objectName: "stroke"; anchors.fill: parent; anchors.margins: -8; outside: %1 }
                }
            })")
                               .arg(c.outside ? QStringLiteral("true") : QStringLiteral("false")),
                       {}, {100, 100});
        ASSERT_TRUE(scene.ok()) << scene.errors();
        auto* painter = scene.find<MockupStrokePainter>(QStringLiteral("stroke"));
        const MockupStroke stroke{ResolvedMockupStroke{QRectF(10, 10, 40, 40), CoreBorderRadius{}, 4,
                                                       QColor(Qt::black), std::nullopt}};
        painter->setStroke(stroke);
        QImage image = scene.grab();
        // Item coordinates (10, 10) onward: the rect's left edge is at window x 20.
        EXPECT_EQ(image.pixelColor(c.drawnX, 40), QColor(Qt::black));
        // Row 40 is halfway down the rect, which spans 20 to 60, so only the left edge is met
        // there. The two cases swap the black and white columns, 22 and 18.
        EXPECT_EQ(image.pixelColor(c.clearX, 40), QColor(Qt::white));
        const int painted = painter->paintCount();
        painter->setStroke(stroke);
        scene.grab();
        EXPECT_EQ(painter->paintCount(), painted) << "an equal stroke does not repaint";
        // A copy that differs only in its width, 6 in place of 4, so one changed field is enough
        // to cause exactly one more paint.
        MockupStroke wider = stroke;
        wider.stroke->width = 6;
        painter->setStroke(wider);
        scene.grab();
        EXPECT_EQ(painter->paintCount(), painted + 1);
    }
}

TEST(MockupDeviceView, TheGlyphFillsItsPathAndRepaintsOnlyWhenItChanges)
{
    KitScene scene(QStringLiteral(R"(
        Item {
            width: 40
            height: 40
            Rectangle { anchors.fill: parent; color: "#ffffff" }
            MockupGlyphPainter { objectName: "glyph"; width: 40; height: 40 }
        })"),
                   {}, {40, 40});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    auto* glyph = scene.find<MockupGlyphPainter>(QStringLiteral("glyph"));
    QPainterPath path;
    // The path covers the left half of the 40 × 40 item, so x 10 falls inside it and x 30 outside,
    // where the white background must remain.
    path.addRect(0, 0, 20, 40);
    glyph->setPath(path);
    glyph->setColor(Qt::blue);
    QImage image = scene.grab();
    EXPECT_EQ(image.pixelColor(10, 20), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(30, 20), QColor(Qt::white));
    const int painted = glyph->paintCount();
    // Both setters get the values they already hold. Neither may schedule a repaint, so the count
    // stays the same across the grab.
    glyph->setPath(path);
    glyph->setColor(Qt::blue);
    scene.grab();
    EXPECT_EQ(glyph->paintCount(), painted);
    glyph->setColor(Qt::green);
    image = scene.grab();
    EXPECT_EQ(glyph->paintCount(), painted + 1);
    EXPECT_EQ(image.pixelColor(10, 20), QColor(Qt::green));
}

TEST(MockupDeviceView, Gallery)
{
    // The widths 160, 160, 320, 280 and 320, four gaps of 24 and 48 of padding come to 1384, which
    // fits the 1440 window. The browser's column is moved up by the bar's height of 44 so that its
    // stripes also run under the bar; 26 stripes of 10 make 260, more than the 220 needed.
    KitScene scene(QStringLiteral(R"(
        Row {
            spacing: 24
            padding: 24
            MockupDevice { modelWidth: 160; Rectangle { anchors.fill: parent; color: "#3b82f6" } }
            MockupDevice { modelWidth: 160; finish: MockupDeviceStyle.Flat }
            MockupDevice { modelWidth: 320; orientation: MockupDeviceStyle.Landscape }
            MockupDevice {
                modelWidth: 280
                device: MockupDeviceStyle.Tablet
                brightness: MockupBrightnessScope.Light
            }
            MockupBrowser {
                width: 320
                height: 220
                Column {
                    anchors.fill: parent
                    anchors.topMargin: -44
                    Repeater {
                        model: 26
                        Rectangle { required property int index; width: 320; height: 10; color: index % 2 ? "#f97316" : "#0ea5e9" }
                    }
                }
            }
        })"),
                   {}, {1440, 460});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // The pictures are saved for viewing and not compared with anything. What this test checks is
    // that the scene loads and gives no warnings.
    scene.saveScreenshots(QStringLiteral("mockup_gallery"));
    EXPECT_TRUE(scene.takeWarnings().isEmpty()) << scene.takeWarnings().join('\n').toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
