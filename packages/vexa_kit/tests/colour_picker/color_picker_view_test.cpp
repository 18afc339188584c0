// The colour picker in a window: the empty look with its placeholder, a hex code typed into the
// field, the row that opens and closes the panel, the panel's draft shown live and what Cancel, a
// tap outside and Save leave, a picker with no recent colours above it, and the gallery in light and dark.

#include "vexa_kit/colour_picker/color_picker_panel_state.h"
#include "vexa_kit/colour_picker/color_picker_state.h"
#include "vexa_kit/locale/localizations_scope.h"
#include "vexa_kit/overlay/recent_colors_scope.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQmlComponent>
#include <gtest/gtest.h>
#include <memory>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;

// Two pickers, one clear and one filled, whose reports go into one list on the page with the
// picker's name in front, so a test sees who committed and in what order. QML writes an opaque
// colour as text in lower case, "#rrggbb", so the commits read lower case while the pickers show
// upper case.
constexpr auto kColorPickerScene = R"(
    id: page
    anchors.fill: parent
    property var commits: []
    Column {
        x: 16; y: 16
        spacing: 16
        ColorPicker {
            objectName: "empty"
            value: "transparent"
            onChanged: (color) => page.commits = page.commits.concat(["empty " + color])
        }
        ColorPicker {
            objectName: "filled"
            value: "#3366cc"
            onChanged: (color) => page.commits = page.commits.concat(["filled " + color])
        }
    }
)";

// Depth-first search by object name below one item. Both pickers have parts of the same names, so
// a search has to start at the picker that is meant. A null start or no match gives null.
QQuickItem* pickerPart(QQuickItem* under, const QString& key)
{
    if (!under)
        return nullptr;
    for (QQuickItem* child : under->childItems()) {
        if (child->objectName() == key)
            return child;
        if (QQuickItem* found = pickerPart(child, key))
            return found;
    }
    return nullptr;
}

// The scene is a member, so each test has its own window, pickers and recent colours, and no
// commit carries over from one test to the next.
class ColorPickerScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        scene.grab();
        // The pickers look for their recent-colours store in a posted event, so it is delivered
        // before the test body starts.
        QCoreApplication::sendPostedEvents();
    }

    QQuickItem* picker(const char* name) const { return scene.item(QString::fromLatin1(name)); }
    static QQuickItem* part(QQuickItem* picker, const char* key)
    {
        return pickerPart(picker, QStringLiteral("varnel.vexa_kit.colorPicker.") + QLatin1String(key));
    }
    // The picker exposes its state as the property "logic", the same object its view is bound to.
    static ColorPickerState* stateOf(QQuickItem* picker)
    {
        return picker->property("logic").value<ColorPickerState*>();
    }
    static QString triggerText(QQuickItem* picker) { return part(picker, "triggerText")->property("text").toString(); }
    // Looks the field up on each call. A commit replaces the field, so an input pointer kept from
    // before a commit must not be used after it.
    static QQuickItem* hexInput(QQuickItem* picker)
    {
        QQuickItem* field = part(picker, "hexField");
        return field ? field->property("input").value<QQuickItem*>() : nullptr;
    }
    // The picker's parent is the column, and the column's parent is the page that holds the list.
    QStringList commits() const { return picker("empty")->parentItem()->parentItem()->property("commits").toStringList(); }
    QStringList recent() const
    {
        QStringList hexes;
        // The scope belongs to the application around the scene and is shared by the pickers
        // inside it.
        auto* scope = scene.find<RecentColorsScope>(QStringLiteral("varnel.vexa_kit.layer.recentColors"));
        for (const vexa_core::CoreColor& color : scope->store()->recentColors())
            hexes << color.toHex();
        return hexes;
    }
    // Searches the whole scene, as an open panel is not looked for under its picker. It suits
    // names that occur in the panel alone; names such as "trigger" exist once in each picker. It
    // gives null when no panel is open.
    QQuickItem* panelPart(const char* key) const
    {
        return scene.item(QStringLiteral("varnel.vexa_kit.colorPicker.") + QLatin1String(key));
    }

    // Moves the animation clock first and then draws, so the frame shows the state at the new
    // time. With the default of 0 ms it just brings bindings and layout up to date.
    void settle(std::chrono::milliseconds by = 0ms)
    {
        scene.step(by);
        scene.grab();
    }
    // The first step draws the new panel at the start of its opening, the 150 ms step carries the
    // opening on, and the last one draws the result. Mouse positions inside the panel are reliable
    // only after this.
    void settleOpen()
    {
        settle();
        settle(150ms);
        settle();
    }
    // Closing queues events as well as animating. They are delivered before the clock moves and
    // again after the last frame, so that a later panelPart("panel") no longer finds the panel.
    void settleClosed()
    {
        QCoreApplication::sendPostedEvents();
        settle(150ms);
        settle();
        QCoreApplication::sendPostedEvents();
    }
    // Positions are in the item's coordinates and may lie outside it. The event goes to the
    // window, which keeps passing a pressed drag to the item that took the press.
    void mouse(QEvent::Type type, QQuickItem* item, QPointF at)
    {
        const QPointF point = item->mapToScene(at);
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, point, point, button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &event);
    }
    // Draws no frame afterwards, so a test can check the controller at once and has to settle
    // before it reads anything on screen.
    void click(QQuickItem* item)
    {
        const QPointF centre(item->width() / 2, item->height() / 2);
        mouse(QEvent::MouseButtonPress, item, centre);
        mouse(QEvent::MouseButtonRelease, item, centre);
    }
    // Focuses the input directly, because a click would also open or close the panel. What is
    // typed takes the place of the present text: "abcdef" in a field showing #3366CC gives
    // #abcdef.
    void typeInto(QQuickItem* picker, const QString& text)
    {
        hexInput(picker)->forceActiveFocus();
        settle(16ms);
        scene.type(text);
    }

    KitScene scene{QString::fromLatin1(kColorPickerScene), {}, {440, 720}};
};

TEST_F(ColorPickerScene, AClearValueShowsTheDashedSwatchAndThePlaceholderUntilTheFirstCommit)
{
    QQuickItem* empty = picker("empty");
    EXPECT_TRUE(part(empty, "swatchOutline")->isVisible());
    EXPECT_FALSE(part(empty, "swatchFill")->isVisible());
    EXPECT_EQ(triggerText(empty), QStringLiteral("No colour picked"));
    // The state holds #000000 for a transparent value, but an empty picker shows no code in its
    // field.
    EXPECT_EQ(hexInput(empty)->property("text").toString(), QString());

    auto* localizations = scene.find<LocalizationsScope>(QStringLiteral("varnel.vexa_kit.app.localizations"));
    ASSERT_TRUE(localizations);
    localizations->setSupportedLocales({QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("ko_KR"))});
    localizations->setSystemLocale(QLocale(QStringLiteral("ko_KR")));
    // The placeholder is not fixed at creation: a frame after the language change, the same item
    // has the Korean text.
    scene.grab();
    EXPECT_EQ(triggerText(empty), QStringLiteral("고른 색이 없어요"));

    QQuickItem* filled = picker("filled");
    EXPECT_FALSE(part(filled, "swatchOutline")->isVisible());
    EXPECT_EQ(part(filled, "swatchFill")->property("color").value<QColor>(), QColor(0x33, 0x66, 0xCC));
    EXPECT_EQ(triggerText(filled), QStringLiteral("#3366CC"));
    EXPECT_EQ(hexInput(filled)->property("text").toString(), QStringLiteral("#3366CC"));
}

TEST_F(ColorPickerScene, SixTypedDigitsCommitAtOnceAndFiveCommitNothing)
{
    QQuickItem* empty = picker("empty");
    QQuickItem* field = part(empty, "hexField");
    // Five digits after the "#" are one short of a code. The text has to stay as typed, since a
    // field that was reset here could not be completed by hand.
    typeInto(empty, QStringLiteral("#12345"));
    EXPECT_TRUE(commits().isEmpty());
    EXPECT_EQ(part(empty, "hexField"), field) << "the same field keeps what is typed";
    EXPECT_EQ(hexInput(empty)->property("text").toString(), QStringLiteral("#12345"));
    EXPECT_TRUE(stateOf(empty)->isEmptyBuffer());

    // The old text has to be selected first. Otherwise the first "1" would make #123451, a full
    // code, and commit it.
    scene.key(Qt::Key_A, {}, Qt::ControlModifier);
    scene.type(QStringLiteral("1a2b3c"));
    settle();
    EXPECT_EQ(commits(), QStringList{"empty #1a2b3c"});
    EXPECT_EQ(triggerText(empty), QStringLiteral("#1A2B3C"));
    EXPECT_FALSE(part(empty, "swatchOutline")->isVisible()) << "the empty state is gone";
    EXPECT_EQ(part(empty, "swatchFill")->property("color").value<QColor>(), QColor(0x1A, 0x2B, 0x3C));
    // The commit puts a new field in place, and it starts with the normalised code: "1a2b3c" was
    // typed and #1A2B3C is shown.
    EXPECT_NE(part(empty, "hexField"), field) << "a new field";
    EXPECT_EQ(hexInput(empty)->property("text").toString(), QStringLiteral("#1A2B3C"));
    // value(0) gives an empty string for an empty list, so a missing entry fails the comparison
    // instead of stopping the program.
    EXPECT_EQ(recent().value(0), QStringLiteral("#1A2B3C"));
}

TEST_F(ColorPickerScene, AClickOnTheHexFieldOpensThePanelBelowAndTheNextClosesIt)
{
    QQuickItem* filled = picker("filled");
    PopoverController* controller = stateOf(filled)->controller();
    click(part(filled, "hexField"));
    EXPECT_TRUE(controller->isOpen());
    settleOpen();
    QQuickItem* panel = panelPart("panel");
    ASSERT_TRUE(panel);
    // The panel and the picker have different parents, so both edges are mapped to the scene: the
    // panel's top must lie below the picker's bottom.
    EXPECT_GT(panel->mapToScene(QPointF()).y(), filled->mapToScene(QPointF(0, filled->height())).y()) << "below";
    EXPECT_EQ(panel->property("draft").value<ColorPickerPanelState*>()->draftHex(), QStringLiteral("#3366CC"));
    EXPECT_EQ(panel->property("draft").value<ColorPickerPanelState*>()->activeMode(), ColorPickerPanelState::Rgb);

    // The trigger row works as a toggle. With the panel already open, a click on it closes the
    // panel.
    click(part(filled, "trigger"));
    settleClosed();
    EXPECT_FALSE(controller->isOpen());
    EXPECT_EQ(panelPart("panel"), nullptr);
    click(part(filled, "swatch"));
    EXPECT_TRUE(controller->isOpen()) << "the swatch is part of the trigger";
}

TEST_F(ColorPickerScene, ThePanelsDraftShowsLiveAndOnlySaveCommitsIt)
{
    QQuickItem* filled = picker("filled");
    PopoverController* controller = stateOf(filled)->controller();
    // Opens the panel and drags from the middle of the area to 20 past its top-right corner, which
    // is clamped to full saturation and brightness. If the area is missing, the lambda records a
    // failure and leaves before using the pointer.
    const auto drag = [&] {
        click(part(filled, "trigger"));
        settleOpen();
        QQuickItem* area = panelPart("area");
        EXPECT_TRUE(area);
        if (!area)
            return;
        mouse(QEvent::MouseButtonPress, area, {area->width() / 2, area->height() / 2});
        mouse(QEvent::MouseMove, area, {area->width() + 20, -20});
        mouse(QEvent::MouseButtonRelease, area, {area->width() + 20, -20});
        settle();
    };

    // At hue 220 blue is full, red is 0 and green is 255 * (240 - 220) / 60 = 85, which is 55 in
    // hex.
    drag();
    // #3366CC has hue 220: the area's top-right corner is its pure colour, #0055FF.
    EXPECT_EQ(triggerText(filled), QStringLiteral("#0055FF"));
    EXPECT_EQ(hexInput(filled)->property("text").toString(), QStringLiteral("#0055FF"));
    EXPECT_TRUE(commits().isEmpty()) << "a drag commits nothing";
    click(panelPart("cancel"));
    settleClosed();
    EXPECT_FALSE(controller->isOpen());
    EXPECT_EQ(triggerText(filled), QStringLiteral("#3366CC"));
    // The field has to go back along with the trigger, since the draft was shown in both.
    EXPECT_EQ(hexInput(filled)->property("text").toString(), QStringLiteral("#3366CC"));

    drag();
    // A panel that is not modal closes on a tap outside it (Escape is only a modal panel's).
    QQuickItem* page = picker("empty")->parentItem()->parentItem();
    // A point 4 in from the bottom-right corner of the page, clear of the pickers at the top left
    // and of the panel under them.
    mouse(QEvent::MouseButtonPress, page, {page->width() - 4, page->height() - 4});
    mouse(QEvent::MouseButtonRelease, page, {page->width() - 4, page->height() - 4});
    settleClosed();
    EXPECT_FALSE(controller->isOpen());
    EXPECT_EQ(triggerText(filled), QStringLiteral("#3366CC")) << "a tap outside discards the draft too";

    drag();
    click(panelPart("save"));
    settleClosed();
    EXPECT_FALSE(controller->isOpen());
    // Three drags and a single entry: neither Cancel nor the tap outside has reported anything.
    EXPECT_EQ(commits(), QStringList{"filled #0055ff"});
    EXPECT_EQ(triggerText(filled), QStringLiteral("#0055FF"));
    EXPECT_EQ(stateOf(filled)->committedHex(), QStringLiteral("#0055FF"));
    EXPECT_EQ(recent().value(0), QStringLiteral("#0055FF"));
}

TEST_F(ColorPickerScene, ACodeTypedWhileThePanelIsOpenJoinsTheRecentColoursItShows)
{
    QQuickItem* filled = picker("filled");
    // Opened through the controller, so no click is involved and the field can take the focus with
    // the panel open.
    stateOf(filled)->controller()->show();
    settleOpen();
    auto* draft = panelPart("panel")->property("draft").value<ColorPickerPanelState*>();
    ASSERT_TRUE(draft->hasRecentStore());
    // The application's store starts empty, so the one colour found below must come from the typed
    // code.
    EXPECT_TRUE(draft->recentColors().isEmpty());
    // Reached by keyboard: a click on the field would close the panel.
    typeInto(filled, QStringLiteral("abcdef"));
    EXPECT_EQ(commits(), QStringList{"filled #abcdef"});
    EXPECT_TRUE(stateOf(filled)->controller()->isOpen());
    // The same panel state is read before and after the commit. It follows the shared store while
    // open, and does not just copy the list when it is opened.
    EXPECT_EQ(draft->recentColors(), QStringList{"#ABCDEF"});
}

TEST_F(ColorPickerScene, WithoutRecentColoursAboveNothingIsRecordedAndThePanelHasNoRecentSection)
{
    // Placed beside the application, outside its layer.
    QQmlComponent component(&scene.engine());
    component.setData(R"(
        import QtQuick
        import varnel.vexa_kit
        ThemeScope {
            x: 220; y: 16; width: 200; height: 40
            theme: ThemePresets.light
            property var commits: []
            ColorPicker {
                objectName: "bare"
                value: "#ff0000"
                onChanged: (color) => parent.commits = parent.commits.concat([color.toString()])
            }
        }
    )", QUrl());
    // The test owns the root. As a local it is destroyed before the fixture, and so before the
    // engine and the window it uses.
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(root) << component.errorString().toStdString();
    // Shares the window's content item with the application, so mouse and keyboard reach the
    // picker while the application's recent-colours scope is not among its ancestors.
    root->setParentItem(scene.window().contentItem());
    settle();
    QQuickItem* bare = root->findChild<QQuickItem*>(QStringLiteral("bare"));
    ASSERT_TRUE(bare);
    EXPECT_FALSE(stateOf(bare)->hasRecentStore());
    const QStringList before = recent();

    typeInto(bare, QStringLiteral("00ff00"));
    EXPECT_EQ(root->property("commits").toStringList(), QStringList{"#00ff00"});
    // Compared with a list taken before the commit, so the check holds whatever the application
    // had recorded by then.
    EXPECT_EQ(recent(), before) << "the application's colours are not this picker's";

    click(part(bare, "trigger"));
    settleOpen();
    QQuickItem* panel = panelPart("panel");
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->property("draft").value<ColorPickerPanelState*>()->hasRecentStore());
    // The section exists in the panel without a store too, and is hidden rather than left out.
    EXPECT_FALSE(pickerPart(panel, QStringLiteral("varnel.vexa_kit.colorPicker.recent"))->isVisible());
    // Closed and settled inside the test, so the panel is gone before the root deletes the picker
    // it belongs to.
    stateOf(bare)->controller()->close();
    settleClosed();
}

// Makes its own scene instead of using the fixture, whose scene would already exist before the
// animation driver could be declared.
TEST(ColorPickerView, GalleryEmptyFilledAndOpenInLightAndDark)
{
    // Declared before the scene, so it outlives it.
    ManualAnimationDriver animations;
    KitScene scene(QString::fromLatin1(kColorPickerScene), {}, {440, 720});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    scene.saveScreenshots(QStringLiteral("color_picker"), animations);

    QQuickItem* trigger = pickerPart(scene.item(QStringLiteral("filled")), QStringLiteral("varnel.vexa_kit.colorPicker.trigger"));
    ASSERT_TRUE(trigger);
    const QPointF at = trigger->mapToScene(QPointF(trigger->width() / 2, trigger->height() / 2));
    // A press has the left button held, a release has none. Both go to the centre of the trigger,
    // worked out once, because no frame is drawn between them.
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &release);
    // The same three steps as the fixture's settleOpen(), so the screenshots show the panel after
    // its opening and not halfway through.
    for (const auto by : {0ms, 150ms, 0ms}) {
        scene.step(by);
        scene.grab();
    }
    ASSERT_TRUE(scene.item(QStringLiteral("varnel.vexa_kit.colorPicker.panel")));
    scene.saveScreenshots(QStringLiteral("color_picker_open"), animations);
    // Read at the end, so a QML warning from loading, opening or either set of screenshots fails
    // the test.
    const QStringList warnings = scene.takeWarnings();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
