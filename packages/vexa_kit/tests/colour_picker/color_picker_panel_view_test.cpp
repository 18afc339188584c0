// The colour panel in a window: typing into a channel cell keeps the field and its focus, the area
// and the slider under a dragging pointer, the mode tabs, the recent colours with the draft's swatch
// marked or none without a store, Save and Cancel, and the gallery in light, dark and Korean.

#include "vexa_kit/colour_picker/color_picker_look.h"
#include "vexa_kit/colour_picker/color_picker_panel_state.h"
#include "vexa_kit/locale/localizations_scope.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <QMouseEvent>
#include <QQmlComponent>
#include <QQuickWindow>
#include <gtest/gtest.h>
#include <memory>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;

// Twelve colours, newest first; the panel shows the first ten.
constexpr auto kColorPanelScene = R"(
    RecentColorsScope {
        x: 16; y: 16
        width: 272; height: 560
        maxRecentColors: 14
        initialRecentColors: ["#3366cc", "#e53935", "#fb8c00", "#fdd835", "#43a047", "#00897b",
                              "#1e88e5", "#8e24aa", "#6d4c41", "#757575", "#000000", "#ffffff"]
        ColorPickerPanel {
            objectName: "panel"
            property var reports: []
            startHex: "#3366CC"
            onApplied: (hex) => reports = reports.concat(["applied " + hex])
            onCancelled: reports = reports.concat(["cancelled"])
        }
    }
)";

// Searches depth first through the visual children, testing a child before its own descendants,
// and returns the first match. It follows childItems() rather than QObject parents, so an item is
// found by where it sits on screen, whoever owns it. A null start gives null, which lets one
// lookup be nested in another without a check between them.
QQuickItem* colorPanelPart(QQuickItem* under, const QString& key)
{
    if (!under)
        return nullptr;
    for (QQuickItem* child : under->childItems()) {
        if (child->objectName() == key)
            return child;
        if (QQuickItem* found = colorPanelPart(child, key))
            return found;
    }
    return nullptr;
}

// Puts the scene in a 304 by 592 window: the panel's 272 by 560 plus a margin of 16 on each side.
// Tests check scene.ok() first, because the accessors below use the panel without a null check.
class ColorPanelScene {
public:
    explicit ColorPanelScene(const QString& snippet = QString::fromLatin1(kColorPanelScene))
        : scene(snippet, {}, {304, 592})
    {
        // The first frame lays the panel out, so sizes and positions can be read right after
        // construction. A scene that failed to load is left alone, so that the test can report its
        // errors.
        if (scene.ok())
            scene.grab();
    }

    QQuickItem* panel() const { return scene.item(QStringLiteral("panel")); }
    ColorPickerPanelState* state() const
    {
        // The panel exposes its state object as the property "draft". Going through the property
        // reaches the very object the view is bound to, so a change made with the mouse or
        // keyboard can be read here at once.
        return panel()->property("draft").value<ColorPickerPanelState*>();
    }
    QQuickItem* part(const char* name) const
    {
        return colorPanelPart(panel(), QStringLiteral("varnel.vexa_kit.colorPicker.") + QLatin1String(name));
    }
    // The cells all use the same object name for their field, so the search starts inside the
    // named cell and not at the panel. The text input is then read from the field's "input"
    // property. An unknown cell gives null all the way through.
    QQuickItem* cellInput(const char* cell) const
    {
        QQuickItem* field = colorPanelPart(part(cell), QStringLiteral("varnel.vexa_kit.colorPicker.cellField"));
        return field ? field->property("input").value<QQuickItem*>() : nullptr;
    }
    QString cellLabel(const char* cell) const
    {
        // Unlike cellInput(), this has no null check: the cell and its label must exist.
        return colorPanelPart(part(cell), QStringLiteral("varnel.vexa_kit.colorPicker.cellLabel"))
                ->property("text")
                .toString();
    }
    // Sends one left-button event to the window, with a position given in the item's own
    // coordinates. The position may lie outside the item, which is how the drags overshoot an
    // edge. Delivery is synchronous, so the state can be read on the next line.
    void mouse(QEvent::Type type, QQuickItem* item, QPointF at)
    {
        const QPointF point = item->mapToScene(at);
        // Qt wants the buttons held after the event here, and the button that caused it below. A
        // press is left and left, a move has no cause but left held, a release is caused by left
        // with none held. A move without the held button would be a hover and not a drag.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, point, point, button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &event);
    }
    void click(QQuickItem* item)
    {
        const QPointF centre(item->width() / 2, item->height() / 2);
        mouse(QEvent::MouseButtonPress, item, centre);
        mouse(QEvent::MouseButtonRelease, item, centre);
        // Draws a frame so that texts, borders and layout have caught up with the click before the
        // caller reads them.
        scene.grab();
    }
    QStringList reports() const { return panel()->property("reports").toStringList(); }

    KitScene scene;
};

TEST(ColorPickerPanelView, TypingIntoTheFocusedRedCellBuildsTheNumberInTheSameField)
{
    // The replacement is case-sensitive, so it changes startHex alone; the recent colour "#3366cc"
    // in lower case stays.
    ColorPanelScene s(QString::fromLatin1(kColorPanelScene).replace("#3366CC", "#000000"));
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    QQuickItem* red = s.cellInput("channelCell.0");
    ASSERT_TRUE(red);
    red->forceActiveFocus();
    s.scene.step(16ms);
    // Types one character a round, the last of the expected text: "1", then "2", then "8". The
    // cell starts at 0 for a black draft, so the first round also shows that typing replaces the
    // old number instead of joining it.
    for (const char* expected : {"1", "12", "128"}) {
        s.scene.type(QString::fromLatin1(expected).right(1));
        EXPECT_EQ(red->property("text").toString(), QString::fromLatin1(expected));
        // A cell rebuilt on a draft change would lose the focus and the caret after the first
        // digit, so the pointer is compared after each character.
        EXPECT_EQ(s.cellInput("channelCell.0"), red) << "the same field";
        EXPECT_TRUE(red->hasActiveFocus());
    }
    // 128 is 80 in hex, and green and blue are still 0. The hex cell follows the draft although
    // the typing went into another cell.
    EXPECT_EQ(s.state()->draftHex(), QStringLiteral("#800000"));
    EXPECT_EQ(s.cellInput("hexCell")->property("text").toString(), QStringLiteral("#800000"));

    // Selects the whole text, so that 300 replaces 128. The draft takes the value clamped to 255,
    // hence FF, while the field keeps the raw 300 as long as it has the focus.
    s.scene.key(Qt::Key_A, {}, Qt::ControlModifier);
    s.scene.type(QStringLiteral("300"));
    EXPECT_EQ(red->property("text").toString(), QStringLiteral("300"));
    EXPECT_EQ(s.state()->draftHex(), QStringLiteral("#FF0000"));
    s.scene.key(Qt::Key_Tab);
    EXPECT_FALSE(red->hasActiveFocus());
    EXPECT_EQ(red->property("text").toString(), QStringLiteral("255")) << "leaving the cell shows the clamped value";

    // Enter does the same for text the draft ignored.
    QQuickItem* hex = s.cellInput("hexCell");
    hex->forceActiveFocus();
    s.scene.step(16ms);
    s.scene.type(QStringLiteral("#12"));
    // "#12" is too short to be a colour, so the draft is still the #FF0000 left by the red cell,
    // and that is what Enter brings back.
    EXPECT_EQ(hex->property("text").toString(), QStringLiteral("#12"));
    s.scene.key(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(hex->property("text").toString(), QStringLiteral("#FF0000"));
}

TEST(ColorPickerPanelView, DraggingTheAreaAndTheSliderSetsTheDraftAndMovesTheHandles)
{
    ColorPanelScene s(QString::fromLatin1(kColorPanelScene).replace("#3366CC", "#000000"));
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    QQuickItem* area = s.part("area");
    QQuickItem* handle = s.part("areaHandle");
    const double w = area->width();
    const double size = handle->width();
    ASSERT_GT(w, 0);
    EXPECT_EQ(area->height(), w) << "a square as wide as the panel";

    // Pressed in the middle and then moved without a release, so the drag goes on outside the
    // area. The point (w + 30, -30) is clamped to the corner (w, 0), which is full saturation and
    // full brightness; with the hue 0 of the black start that is pure red.
    s.mouse(QEvent::MouseButtonPress, area, {w / 2, w / 2});
    s.mouse(QEvent::MouseMove, area, {w + 30, -30});
    EXPECT_EQ(s.state()->draftHex(), QStringLiteral("#FF0000")) << "past the top-right corner with hue 0";
    s.scene.grab();
    // The handle is centred on the chosen point, so half of it hangs over the edge: at the corner
    // its left is w - size / 2 and its top is -size / 2.
    EXPECT_DOUBLE_EQ(handle->x(), w - size / 2);
    EXPECT_DOUBLE_EQ(handle->y(), -size / 2);
    // A y of w + 40 is clamped to the bottom edge, where brightness is 0 and any saturation gives
    // black. The hue has to survive this, as black itself carries none.
    s.mouse(QEvent::MouseMove, area, {w / 2, w + 40});
    s.mouse(QEvent::MouseButtonRelease, area, {w / 2, w + 40});
    EXPECT_EQ(s.state()->draftHex(), QStringLiteral("#000000")) << "below the bottom is black";
    EXPECT_DOUBLE_EQ(s.state()->hue(), 0);

    QQuickItem* slider = s.part("hueSlider");
    QQuickItem* hueHandle = s.part("hueHandle");
    // A third of the way along is 360 / 3 = 120 degrees, and the press alone sets it, without a
    // move.
    s.mouse(QEvent::MouseButtonPress, slider, {slider->width() / 3, slider->height() / 2});
    EXPECT_DOUBLE_EQ(s.state()->hue(), 120);
    // Past the right end the hue stops at 359, because 360 is the same hue as 0 and would send the
    // handle back to the left end.
    s.mouse(QEvent::MouseMove, slider, {slider->width() + 50, slider->height() / 2});
    s.mouse(QEvent::MouseButtonRelease, slider, {slider->width() + 50, slider->height() / 2});
    EXPECT_DOUBLE_EQ(s.state()->hue(), 359) << "never 360";
    EXPECT_EQ(s.state()->draftHex(), QStringLiteral("#000000")) << "a grey draft stays grey";
    s.scene.grab();
    // The handle's centre sits at the hue's share of the width, 359 / 360, and its left edge half
    // a handle before that. The size was read from the area's handle, so this also holds the two
    // handles to one width.
    EXPECT_DOUBLE_EQ(hueHandle->x(), 359.0 / 360 * slider->width() - size / 2);
    // At hue 359 red is full and blue is 255 * 1 / 60 = 4.25, rounded to 4.
    EXPECT_EQ(s.state()->hueColor(), QColor(0xFF, 0x00, 0x04)) << "the area shows the new hue";
}

TEST(ColorPickerPanelView, TheModeTabsRelabelTheCellsAndKeepTheDraft)
{
    ColorPanelScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    EXPECT_EQ(s.cellLabel("hexCell"), QStringLiteral("HEX"));
    EXPECT_EQ(s.cellLabel("channelCell.0"), QStringLiteral("R"));
    QQuickItem* blue = s.cellInput("channelCell.2");
    EXPECT_EQ(blue->property("text").toString(), QStringLiteral("204"));
    EXPECT_LE(blue->property("contentWidth").toDouble(), blue->width()) << "three digits fit a channel cell";
    // Option 1 is the second tab, counted from 0.
    s.click(colorPanelPart(s.part("tabs"), QStringLiteral("varnel.vexa_kit.toggleGroup.option.1")));
    EXPECT_EQ(s.state()->activeMode(), ColorPickerPanelState::Hsl);
    const QStringList labels{s.cellLabel("channelCell.0"), s.cellLabel("channelCell.1"), s.cellLabel("channelCell.2")};
    EXPECT_EQ(labels, (QStringList{"H", "S", "L"}));
    // #3366CC: HSL 220, 60, 50.
    EXPECT_EQ(s.cellInput("channelCell.0")->property("text").toString(), QStringLiteral("220"));
    // The channels are 51, 102 and 204. Saturation is (204 - 51) / 255 = 60 percent and lightness
    // (204 + 51) / 510 = 50 percent. The hue is 240 - 60 * (102 - 51) / 153 = 220.
    EXPECT_EQ(s.cellInput("channelCell.1")->property("text").toString(), QStringLiteral("60"));
    EXPECT_EQ(s.cellInput("channelCell.2")->property("text").toString(), QStringLiteral("50"));
    EXPECT_EQ(s.state()->draftHex(), QStringLiteral("#3366CC"));
    EXPECT_EQ(s.cellInput("channelCell.0")->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter))
            << "channel cells centre their text";
}

TEST(ColorPickerPanelView, ShowsTenRecentColoursWithTheDraftsSwatchMarkedAndAPickChangesOnlyTheDraft)
{
    ColorPanelScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    QQuickItem* row = s.part("recentRow");
    ASSERT_TRUE(row);
    int swatches = 0;
    // Counts by name prefix, adding 0 or 1 for each child, so a child of the row that is not a
    // swatch does not count.
    for (QQuickItem* child : row->childItems())
        swatches += child->objectName().startsWith(QLatin1String("varnel.vexa_kit.colorPicker.recentSwatch."));
    EXPECT_EQ(swatches, 10) << "twelve in the store";

    const auto* look = s.panel()->property("pickerLook").value<ColorPickerStyle*>();
    ASSERT_TRUE(look);
    // The swatch is the item that takes the click, and the bordered box is a separate item inside
    // it. The temporary Latin-1 text lives until the end of the whole expression, which is long
    // enough for part() to build its key.
    const auto box = [&](int index) {
        return colorPanelPart(s.part(QStringLiteral("recentSwatch.%1").arg(index).toLatin1().constData()),
                              QStringLiteral("varnel.vexa_kit.colorPicker.recentBox"));
    };
    const auto border = [&](int index) {
        // A Rectangle's border is a grouped object, so it is fetched as a QObject and its colour
        // and width are read from there.
        QObject* b = box(index)->property("border").value<QObject*>();
        return std::pair(b->property("color").value<QColor>(), b->property("width").toDouble());
    };
    const QColor primary = surfaceTokenColour(presetLightTheme(), vexa_core::CoreColorTokens::primary);
    // The store was given "#3366cc" and the draft "#3366CC", so the mark does not depend on letter
    // case.
    EXPECT_EQ(border(0), std::pair(primary, 2.0)) << "#3366CC is the draft";
    EXPECT_EQ(border(1), std::pair(look->value().outlineColor, 1.0));

    // Index 4 is the fifth of the initial colours, "#43a047". The mark moves with the draft:
    // swatch 4 gets the thick border and swatch 0 goes back to the thin one.
    s.click(s.part("recentSwatch.4"));
    EXPECT_EQ(s.state()->draftHex(), QStringLiteral("#43A047"));
    EXPECT_EQ(border(4).second, 2.0);
    EXPECT_EQ(border(0).second, 1.0);
    EXPECT_TRUE(s.reports().isEmpty()) << "nothing is committed by a pick";

    s.click(s.part("save"));
    // The panel is still there after Save: it reports and leaves the closing to its owner, so
    // Cancel can be clicked next and both reports arrive in order.
    s.click(s.part("cancel"));
    EXPECT_EQ(s.reports(), (QStringList{"applied #43A047", "cancelled"}));
}

TEST(ColorPickerPanelView, AnInvalidDraftMarksNoSwatch)
{
    // "blue" names a colour in QML but is not a hex code, which is what the draft needs.
    ColorPanelScene s(QString::fromLatin1(kColorPanelScene).replace("#3366CC", "blue"));
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    for (int index = 0; index < 10; ++index) {
        QQuickItem* swatch = s.part(QStringLiteral("recentSwatch.%1").arg(index).toLatin1().constData());
        ASSERT_TRUE(swatch);
        EXPECT_FALSE(swatch->property("selected").toBool()) << index;
    }
}

TEST(ColorPickerPanelView, WithoutARecentColoursStoreThereIsNoRecentSection)
{
    // Built by hand with just a theme above the panel, so the search for a store finds none. The
    // engine is declared first and so outlives the component and the items made from it.
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import varnel.vexa_kit
        ThemeScope {
            width: 272; height: 560
            theme: ThemePresets.light
            ColorPickerPanel { objectName: "panel"; startHex: "#3366CC" }
        }
    )", QUrl());
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(root) << component.errorString().toStdString();
    QQuickWindow window;
    // Sets the visual parent only; the unique_ptr goes on owning the root. The window is declared
    // later, so it is destroyed before the root.
    root->setParentItem(window.contentItem());
    window.show();
    auto* panel = root->findChild<QQuickItem*>(QStringLiteral("panel"));
    ASSERT_TRUE(panel);
    auto* state = panel->property("draft").value<ColorPickerPanelState*>();
    EXPECT_FALSE(state->hasRecentStore());
    QQuickItem* recent = colorPanelPart(panel, QStringLiteral("varnel.vexa_kit.colorPicker.recent"));
    ASSERT_TRUE(recent);
    EXPECT_FALSE(recent->isVisible());
    // An item's visibility includes that of its parents, so a visible Save button shows that the
    // recent section is hidden by itself and not along with the whole panel.
    EXPECT_TRUE(colorPanelPart(panel, QStringLiteral("varnel.vexa_kit.colorPicker.save"))->isVisible());
}

TEST(ColorPickerPanelView, GalleryWithRecentColoursInLightDarkAndKorean)
{
    // Declared before the scene, so it is destroyed after it.
    ManualAnimationDriver animations;
    ColorPanelScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.scene.saveScreenshots(QStringLiteral("color_picker_panel"), animations);

    auto* localizations = s.scene.find<LocalizationsScope>(QStringLiteral("varnel.vexa_kit.app.localizations"));
    ASSERT_TRUE(localizations);
    localizations->setSupportedLocales({QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("ko_KR"))});
    localizations->setSystemLocale(QLocale(QStringLiteral("ko_KR")));
    s.scene.grab();
    EXPECT_EQ(s.part("cancelLabel")->property("text").toString(), QStringLiteral("취소"));
    EXPECT_EQ(s.part("saveLabel")->property("text").toString(), QStringLiteral("저장"));
    EXPECT_EQ(s.part("recentTitle")->property("text").toString(), QStringLiteral("최근 사용"));
    s.scene.saveScreenshots(QStringLiteral("color_picker_panel_ko"), animations);
    // Taken last, so that warnings raised by the language switch and by the screenshots count as
    // well.
    const QStringList warnings = s.scene.takeWarnings();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
