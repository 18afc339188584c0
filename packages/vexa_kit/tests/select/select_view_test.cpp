// The Select view in a kit scene: the keys of the focused trigger before its text input, the panel
// below the trigger with its rows in the select's size, a choice from the panel that closes it and
// gives the focus back, the empty panel's text in English and Korean, the placeholder, Tab, closing
// after the frame when disabled, and the screenshot of an open select.

#include "vexa_kit/locale/localizations_scope.h"
#include "vexa_kit/menu/menu_item_look.h"
#include "vexa_kit/popover/popover_controller.h"
#include "vexa_kit/select/select_state.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;

// Loads a page with six selects and a text field into a KitScene, sends it keys, taps and property
// changes, and compares the SelectState behind a select with what the scene shows. A test finds a
// select by objectName, then reaches its state through the logic property and its text input
// through field and input. Panels and shown text follow an action over posted events and animation
// steps, so the tests settle the scene before they look for items. The page's chosen list gathers
// what the main select reports.
const char* const selectScene = R"(
    id: page
    anchors.fill: parent
    property var chosen: []
    property bool mainEnabled: true
    Column {
        x: 40; y: 40
        spacing: 12
        Select {
            objectName: "main"
            width: 240
            enabled: page.mainEnabled
            options: [
                { value: "a", label: "Apple" },
                { value: "b", label: "Banana", enabled: false },
                { value: "be", label: "Berry" },
                { value: "c", label: "Cherry" },
                { value: "d", label: "Date" }
            ]
            value: "be"
            placeholder: "과일 선택"
            onChanged: (value) => page.chosen = page.chosen.concat([value])
        }
        TextField { objectName: "next"; width: 240 }
    }
    Select {
        objectName: "unknown"
        x: 340; y: 40; width: 200
        options: [ { value: "x", label: "Xigua" }, { value: "y", label: "Yuzu" } ]
        value: "nothing"
        placeholder: "과일 선택"
    }
    Select {
        objectName: "empty"
        x: 340; y: 120; width: 200
        options: []
    }
    Select {
        objectName: "allDisabled"
        x: 340; y: 200; width: 200
        options: [ { value: "x", label: "Xigua", enabled: false } ]
    }
    Select {
        objectName: "small"
        x: 40; y: 300; width: 160
        size: SelectStyle.Sm
        options: [ { value: "x", label: "Xigua" } ]
    }
    Select {
        objectName: "large"
        x: 340; y: 300; width: 200
        size: SelectStyle.Lg
        options: [ { value: "x", label: "Xigua" } ]
    }
)";

// Searches depth first, the root included, and returns the first match or null. It follows
// childItems because an item's visual children need not be its QObject children, as with the rows
// a repeater creates. The root must not be null.
QQuickItem* selectPart(QQuickItem* root, const QString& key)
{
    if (root->objectName() == key)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = selectPart(child, key))
            return found;
    }
    return nullptr;
}

// Each test gets a page of its own. If the QML does not load, the fatal check in SetUp stops the
// test with the QML errors before a helper can follow a missing item.
class SelectScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        settle();
    }

    QQuickItem* select(const char* name) const { return scene.item(QString::fromLatin1(name)); }
    // Gives the state that the QML view exposes, for reading the highlight or opening a panel
    // without a key.
    SelectState* logic(const char* name) const { return select(name)->property("logic").value<SelectState*>(); }
    bool isOpen(const char* name) const { return logic(name)->controller()->isOpen(); }
    // Takes two steps, since the select holds a text field and that field holds the input. The
    // active focus is on this innermost item, not on the select.
    QQuickItem* input(const char* name) const
    {
        return select(name)->property("field").value<QQuickItem*>()->property("input").value<QQuickItem*>();
    }
    QQuickItem* panel() const { return scene.item(QStringLiteral("varnel.vexa_kit.select.panel")); }
    QStringList chosen() const { return page()->property("chosen").toStringList(); }
    // The select named unknown is a direct child of the page, while main sits in the Column, so
    // only a select like this one leads to the item with chosen and mainEnabled.
    QQuickItem* page() const { return select("unknown")->parentItem(); }
    QString shownText(const char* name) const { return input(name)->property("text").toString(); }
    void focus(const char* name)
    {
        input(name)->forceActiveFocus();
        settle();
    }
    // Posted events go first so that queued changes are in place before the scene steps and
    // renders, and go again afterwards for whatever those two have queued.
    void settle(std::chrono::milliseconds by = 0ms)
    {
        QCoreApplication::sendPostedEvents();
        scene.step(by);
        scene.grab();
        QCoreApplication::sendPostedEvents();
    }
    // The first pass lets the opening begin, the 300 ms step carries its animation forward, and
    // the last pass picks up what that step brought about.
    void settleOpen()
    {
        settle();
        settle(300ms);
        settle();
    }
    // Works like settleOpen and then carries out pending deleteLater calls. These are asked for by
    // type because a plain sendPostedEvents can hold them back when no event loop is running, and
    // a leftover panel could still be found by name.
    void settleClosed()
    {
        settle();
        settle(300ms);
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The index counts the listed rows, so it skips disabled options. The result is null when the
    // row is not in the scene.
    MenuItemStyle* rowStyle(int index) const
    {
        QQuickItem* option = scene.item(QStringLiteral("varnel.vexa_kit.select.option.%1").arg(index));
        return option ? option->findChild<MenuItemStyle*>() : nullptr;
    }

    ManualAnimationDriver animations;
    KitScene scene{QString::fromUtf8(selectScene), {}, {640, 420}};
};

TEST_F(SelectScene, AltDownOpensBelowTheTriggerOnTheChosenOptionAndEnterChoosesTheHighlightedOne)
{
    focus("main");
    EXPECT_EQ(shownText("main"), QStringLiteral("Berry"));
    // Alt makes the difference: Down alone on the closed trigger would choose Cherry without
    // opening.
    scene.key(Qt::Key_Down, {}, Qt::AltModifier);
    EXPECT_TRUE(isOpen("main"));
    settleOpen();
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(logic("main")->highlighted(), 1) << "Berry, the second enabled option";

    QQuickItem* trigger = select("main");
    const QPointF below = trigger->mapToScene(QPointF(0, trigger->height()));
    const QPointF panelTop = panel()->mapToScene(QPointF());
    EXPECT_GT(panelTop.y(), below.y());
    // The bound adds the gap of 4, the padding of 6 and 1 to spare, so the panel item's top may
    // lie at most 11 below the trigger's lower edge.
    EXPECT_LE(panelTop.y(), below.y() + 4 + 6 + 1) << "4 off the trigger, inside the panel's padding";
    // Five options with one disabled give four rows, numbered 0 to 3 without a gap for Banana.
    EXPECT_NE(scene.item(QStringLiteral("varnel.vexa_kit.select.option.0")), nullptr);
    EXPECT_EQ(scene.item(QStringLiteral("varnel.vexa_kit.select.option.3")) != nullptr, true);
    EXPECT_EQ(scene.item(QStringLiteral("varnel.vexa_kit.select.option.4")), nullptr) << "Banana is not listed";

    scene.key(Qt::Key_Down);
    scene.key(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(chosen(), QStringList{"c"});
    // The choice is reported during the key press itself, while the shown text and the panel need
    // the scene to settle first.
    settleClosed();
    EXPECT_FALSE(isOpen("main"));
    EXPECT_EQ(shownText("main"), QStringLiteral("Cherry"));
    EXPECT_TRUE(input("main")->hasActiveFocus()) << "the focus stays on the trigger";
}

TEST_F(SelectScene, HomeEndAndArrowsOnTheFocusedClosedTriggerChooseBeforeTheInputMovesItsCursor)
{
    focus("main");
    // Home and End would also move a text input's cursor, so the reported values show that the
    // select sees the keys first. From Berry, Home gives a, End gives d and Up gives c.
    scene.key(Qt::Key_Home);
    EXPECT_EQ(chosen(), QStringList{"a"});
    scene.key(Qt::Key_End);
    scene.key(Qt::Key_Up);
    EXPECT_EQ(chosen(), (QStringList{"a", "d", "c"}));
    EXPECT_FALSE(isOpen("main"));
    settle();
    EXPECT_EQ(shownText("main"), QStringLiteral("Cherry"));
}

TEST_F(SelectScene, APressOnARowChoosesItClosesThePanelAndGivesTheFocusBack)
{
    focus("main");
    scene.key(Qt::Key_Space, QStringLiteral(" "));
    settleOpen();
    // Looks for the row inside option 0, because the row's name is shared by the rows of the
    // panel.
    QQuickItem* row = selectPart(scene.item(QStringLiteral("varnel.vexa_kit.select.option.0")),
                                 QStringLiteral("varnel.vexa_kit.select.row"));
    ASSERT_NE(row, nullptr);
    // Invokes the row's pressed directly, so neither the row's position nor mouse delivery plays a
    // part in this test.
    QMetaObject::invokeMethod(row, "pressed");
    EXPECT_EQ(chosen(), QStringList{"a"});
    settleClosed();
    EXPECT_FALSE(isOpen("main"));
    EXPECT_EQ(shownText("main"), QStringLiteral("Apple"));
    EXPECT_TRUE(input("main")->hasActiveFocus());
}

TEST_F(SelectScene, AnUnknownValueShowsThePlaceholderAndArrowDownChoosesTheFirstWithoutOpening)
{
    EXPECT_EQ(shownText("unknown"), QString());
    // The placeholder is an item of its own and not text in the input, which is why the input's
    // text is empty while the placeholder is visible.
    QQuickItem* placeholder = selectPart(select("unknown"), QStringLiteral("varnel.vexa_kit.textField.placeholder"));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->isVisible());
    focus("unknown");
    scene.key(Qt::Key_Down);
    EXPECT_FALSE(isOpen("unknown"));
    settle();
    EXPECT_EQ(shownText("unknown"), QStringLiteral("Xigua"));
}

TEST_F(SelectScene, NoEnabledOptionsOpenAPanelSayingNoResultsInEnglishAndKorean)
{
    for (const char* name : {"empty", "allDisabled"}) {
        SCOPED_TRACE(name);
        focus(name);
        scene.key(Qt::Key_Return, QStringLiteral("\r"));
        settleOpen();
        QQuickItem* text = scene.item(QStringLiteral("varnel.vexa_kit.select.emptyText"));
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->isVisible());
        EXPECT_EQ(text->property("text").toString(), QStringLiteral("No results"));
        EXPECT_EQ(scene.item(QStringLiteral("varnel.vexa_kit.select.option.0")), nullptr);
        // Closes this panel before the next select opens, since the empty text is looked up by a
        // name that both panels use.
        logic(name)->controller()->close();
        settleClosed();
    }

    auto* localizations = scene.find<LocalizationsScope>(QStringLiteral("varnel.vexa_kit.app.localizations"));
    ASSERT_TRUE(localizations);
    // Korean is made a supported locale before the system locale changes to it. The panel is
    // opened afterwards, so the test covers the text of a new panel and not a change of language
    // in an open one.
    localizations->setSupportedLocales({QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("ko_KR"))});
    localizations->setSystemLocale(QLocale(QStringLiteral("ko_KR")));
    focus("empty");
    scene.key(Qt::Key_Return, QStringLiteral("\r"));
    settleOpen();
    EXPECT_EQ(scene.item(QStringLiteral("varnel.vexa_kit.select.emptyText"))->property("text").toString(),
              QStringLiteral("검색 결과가 없어요"));
}

TEST_F(SelectScene, RowsTakeTheMenuItemSizeOfTheSelectsSize)
{
    struct Case {
        const char* name;
        MenuItemStyle::Size size;
    };
    // The selects open one at a time because their rows share the same names. The main select sets
    // no size in the scene, so it also checks that md is the default.
    for (const Case& c : {Case{"small", MenuItemStyle::Sm}, Case{"main", MenuItemStyle::Md}, Case{"large", MenuItemStyle::Lg}}) {
        SCOPED_TRACE(c.name);
        logic(c.name)->controller()->show();
        settleOpen();
        ASSERT_NE(rowStyle(0), nullptr);
        EXPECT_EQ(rowStyle(0)->size(), c.size);
        logic(c.name)->controller()->close();
        settleClosed();
    }
}

TEST_F(SelectScene, TabClosesThePanelAndTheFocusMovesOn)
{
    focus("main");
    scene.key(Qt::Key_Down, {}, Qt::AltModifier);
    settleOpen();
    // The state closes the panel but leaves Tab unhandled, so the focus goes on to the field below
    // main in the Column.
    scene.key(Qt::Key_Tab, QStringLiteral("\t"));
    settleClosed();
    EXPECT_FALSE(isOpen("main"));
    EXPECT_FALSE(input("main")->hasActiveFocus());
    QQuickItem* next = scene.item(QStringLiteral("next"))->property("input").value<QQuickItem*>();
    EXPECT_TRUE(next->hasActiveFocus());
}

TEST_F(SelectScene, ATapOnTheTriggerTogglesAndATapOutsideCloses)
{
    // Sends both events straight to the window in scene coordinates. The last button argument
    // lists the buttons still held, so it is LeftButton for the press and NoButton for the
    // release.
    const auto tap = [this](QPointF at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &release);
    };
    QQuickItem* trigger = select("unknown");
    const QPointF centre = trigger->mapToScene(QPointF(trigger->width() / 2, trigger->height() / 2));
    tap(centre);
    settleOpen();
    EXPECT_TRUE(isOpen("unknown"));
    EXPECT_TRUE(input("unknown")->hasActiveFocus());
    // This point is inside the 640 by 420 scene but clear of the selects, which reach no further
    // right than 340 + 200 = 540.
    tap(QPointF(620, 400));
    settleClosed();
    EXPECT_FALSE(isOpen("unknown"));
    tap(centre);
    settleOpen();
    // If this tap counted both as a tap outside the panel and as a toggle, the panel would close
    // and open again at once.
    tap(centre);
    settleClosed();
    EXPECT_FALSE(isOpen("unknown")) << "a second tap on the trigger closes";
}

TEST_F(SelectScene, DisablingTheSelectWhileOpenClosesThePanelAfterTheFrame)
{
    logic("main")->controller()->show();
    settleOpen();
    page()->setProperty("mainEnabled", false);
    // Delivers the property change without a frame, so the state already knows it is disabled
    // while the panel is still open; the tick below carries out the close.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(isOpen("main")) << "not before the frame";
    scene.frames().tick();
    settleClosed();
    EXPECT_FALSE(isOpen("main"));
}

TEST_F(SelectScene, ScreenshotOfAnOpenMediumSelectWithOneOptionChosenAndAnotherHighlighted)
{
    focus("main");
    scene.key(Qt::Key_Down, {}, Qt::AltModifier);
    settleOpen();
    // Moves the highlight to Cherry at 2 while Berry at 1 stays chosen, so that the picture shows
    // both looks on different rows.
    scene.key(Qt::Key_Down);
    settle();
    // This check is fatal so that no screenshot is saved with the highlight on the wrong row.
    ASSERT_EQ(logic("main")->highlighted(), 2);
    EXPECT_EQ(logic("main")->chosenIndex(), 1);
    scene.saveScreenshots(QStringLiteral("select_open"), animations);
}

} // namespace
} // namespace varnel::vexa_kit
