/*
 * Drives the menu host through its two routers: menu sets go in through toHost, and a choice comes
 * back either as a "select" call recorded from toApp or as a counted quit. Picks and ordinary
 * shortcuts need the QML bar in an active window, and those tests let it follow a new set before
 * they act. The host's lists and its scan-code matching of punctuation keys work without the bar
 * and are checked without it. The last test runs both ways of matching a key together on a real X
 * display.
 */
#include "host/native_menu_host.h"

#include "base/testing/run_task.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QQuickWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace varnel;
using namespace varnel::host;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

// Builds one item as the channel carries it. The modifiers are the channel's words: the host reads
// "command" as Ctrl and "option" as Alt, so "s" with the default is Ctrl+S.
Json item(const char* id, const char* title, bool enabled, const char* key, Json modifiers = Json::array({"command"}))
{
    return Json{{"id", id}, {"title", title}, {"enabled", enabled}, {"key", key}, {"modifiers", std::move(modifiers)}};
}

// The four menus the workbench sends, cut to what the bar's order and keys need.
Json fourMenus(bool saveEnabled)
{
    return Json::array({
        Json{{"title", "File"}, {"placement", "afterApp"}, {"items", Json::array({
            item("workspace.open", "폴더 열기…", true, "o"), Json{{"separator", true}},
            item("editor.save", "저장", saveEnabled, "s"), item("editor.saveAll", "모두 저장", true, "s", Json::array({"command", "option"})),
            item("editor.closeTab", "탭 닫기", true, "w")})}},
        Json{{"title", "View"}, {"placement", "beforeWindow"}, {"items", Json::array({item("editor.splitRight", "오른쪽으로 분할", true, "\\")})}},
        Json{{"title", "Run"}, {"placement", "beforeWindow"}, {"items", Json::array({item("run.start", "실행", false, "r")})}},
        Json{{"title", "App"}, {"placement", "appMenuBelowAbout"}, {"items", Json::array({item("app.checkForUpdates", "업데이트 확인…", true, "")})}},
    });
}

// Holds both ends of the channel around one host. The routers are declared before the host and so
// outlive it; the bar is a plain pointer that TearDown() has to delete while the engine and window
// still exist.
class NativeMenuHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stands in for App's end: each call is kept as the method, a space and the id, such as
        // "select editor.save", so a test sees the method and how often it was called.
        toApp.setHandler(kNativeMenuChannel, [this](QString method, Json arguments) -> QCoro::Task<Json> {
            selected.append(method + u' ' + fromStd(arguments.get<std::string>()));
            co_return Json();
        });
        host = std::make_unique<NativeMenuHost>(toHost, toApp, [this] { ++quits; });
    }

    // The bar was made from C++ and is ours to delete, before its window and engine go.
    void TearDown() override
    {
        delete bar;
        bar = nullptr;
        // Objects that QML or the bar left to deleteLater() go now, while the engine is still
        // alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs the call to its end, so the host's own lists can be read right after it. The bar may
    // still need the event loop to follow.
    void setMenus(Json menus) { runTask(toHost.invoke(kNativeMenuChannel, QStringLiteral("setMenus"), std::move(menus))); }

    // The bar at the top of an active window.
    QQuickItem* showBar()
    {
        window.resize(800, 400);
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/varnel/host/NativeMenuBar.qml")));
        // The host is handed over at creation, so the bar's bindings never run without it.
        QObject* created = component.createWithInitialProperties({{QStringLiteral("host"), QVariant::fromValue<QObject*>(host.get())}});
        EXPECT_NE(created, nullptr) << component.errorString().toStdString();
        bar = qobject_cast<QQuickItem*>(created);
        // This places the bar in the window but does not give the window ownership, hence the
        // delete in TearDown().
        bar->setParentItem(window.contentItem());
        bar->setWidth(800);
        window.show();
        window.requestActivate();
        // Qt matches window shortcuts only in an active window; without this wait a key could be
        // sent too early and select nothing.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        return bar;
    }

    QStringList call(const char* function, QVariant argument = {})
    {
        QVariant out;
        // Menu index 0 is still a valid QVariant and is passed on; only the default, invalid
        // argument picks the call without parameters. Untyped QML functions take and return
        // QVariant, so the argument types here must be exactly that.
        if (argument.isValid())
            QMetaObject::invokeMethod(bar, function, Q_RETURN_ARG(QVariant, out), Q_ARG(QVariant, argument));
        else
            QMetaObject::invokeMethod(bar, function, Q_RETURN_ARG(QVariant, out));
        return out.toStringList();
    }

    core::MethodChannelRouter toHost, toApp;
    std::unique_ptr<NativeMenuHost> host;
    QStringList selected;
    int quits = 0;
    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem* bar = nullptr;
};

} // namespace

TEST_F(NativeMenuHostTest, DrawsTheApplicationMenuFirstAndTheOthersInPlacementOrder)
{
    showBar();
    setMenus(fourMenus(true));
    // Four menus were sent and four titles come out, but not the same four: "App" is folded into
    // the host's own "Varnel" menu, which leaves File, View and Run after it.
    ASSERT_TRUE(pumpUntil([&] { return call("menuTitles").size() == 4; }));
    EXPECT_EQ(call("menuTitles"), (QStringList{"Varnel", "File", "View", "Run"}));
    // The sent item stands above the host's Quit, with a separator between them, shown as "-" in
    // this list.
    EXPECT_EQ(call("itemTitles", 0), (QStringList{"업데이트 확인…", "-", "종료"}));
    EXPECT_EQ(call("itemTitles", 1), (QStringList{"폴더 열기…", "-", "저장", "모두 저장", "탭 닫기"}));

    const QVariantList menus = host->menus();
    // Separators count in the index: in File, item 1 is the separator and item 3 is
    // "editor.saveAll".
    EXPECT_EQ(menus[1].toMap()[QStringLiteral("items")].toList()[3].toMap()[QStringLiteral("keyLabel")], QStringLiteral("Ctrl+Alt+S"));
    EXPECT_EQ(menus[2].toMap()[QStringLiteral("items")].toList()[0].toMap()[QStringLiteral("keyLabel")], QStringLiteral("Ctrl+\\"));

    // Invoked directly because the answer is a bool, which call() would turn into a string list.
    QVariant runEnabled;
    QMetaObject::invokeMethod(bar, "itemEnabled", Q_RETURN_ARG(QVariant, runEnabled), Q_ARG(QVariant, 3), Q_ARG(QVariant, 0));
    EXPECT_EQ(runEnabled, QVariant(false)) << "a disabled item is greyed and cannot be picked";

    int frames = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { ++frames; });
    QMetaObject::invokeMethod(bar, "openMenu", Q_ARG(QVariant, 1));
    // The first swap may still show the closed menu, so the picture is taken after the second. No
    // expectation depends on the picture.
    ASSERT_TRUE(pumpUntil([&] { return frames >= 2; }));
    QDir().mkpath(QStringLiteral("screenshots"));
    window.grabWindow().save(QStringLiteral("screenshots/native-menu-bar-file.png"));
}

TEST_F(NativeMenuHostTest, KeysSelectOnceOnlyWhileTheirItemIsEnabledAndQuitStaysTheHosts)
{
    showBar();
    setMenus(fourMenus(true));
    ASSERT_TRUE(pumpUntil([&] { return call("menuTitles").size() == 4; }));

    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(pumpUntil([&] { return !selected.isEmpty(); }));
    // Gives a second selection from the same key press the chance to arrive before the list is
    // compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(selected, QStringList{QStringLiteral("select editor.save")});

    setMenus(fourMenus(false));
    // Lets the bar take over the set with Save disabled before the key is pressed again.
    QCoreApplication::processEvents();
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    // Quit is not in the sent set. The host adds it with its own key and answers it through the
    // callback, so quits rises while selected stays at the one entry from the first half.
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(selected.size(), 1) << "a disabled Save answers no key";
    EXPECT_EQ(quits, 1);
}

TEST_F(NativeMenuHostTest, PickingAnItemSelectsItOnceAndQuitCallsTheHost)
{
    showBar();
    setMenus(fourMenus(true));
    ASSERT_TRUE(pumpUntil([&] { return call("menuTitles").size() == 4; }));
    int frames = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { ++frames; });
    // Clicks where the item is drawn, once the open menu has been laid out and drawn.
    const auto pick = [&](int menu, int index) {
        QMetaObject::invokeMethod(bar, "openMenu", Q_ARG(QVariant, menu));
        // Taken after the menu was told to open, so the two swaps waited for both come later than
        // that.
        const int openedAt = frames;
        ASSERT_TRUE(pumpUntil([&] { return frames >= openedAt + 2; }));
        QVariant centre;
        QMetaObject::invokeMethod(bar, "itemCentre", Q_RETURN_ARG(QVariant, centre), Q_ARG(QVariant, menu), Q_ARG(QVariant, index));
        ASSERT_GT(centre.toPointF().y(), 0);
        // The point goes to the window unchanged, so itemCentre() has to answer in window
        // coordinates.
        QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPointF().toPoint());
    };

    // File's item 2 is "editor.save", since the separator takes index 1.
    pick(1, 2);
    ASSERT_TRUE(pumpUntil([&] { return !selected.isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(selected, QStringList{QStringLiteral("select editor.save")});

    // In the "Varnel" menu the update check is 0, the separator 1 and Quit 2.
    pick(0, 2);
    ASSERT_TRUE(pumpUntil([&] { return quits == 1; }));
    EXPECT_EQ(selected.size(), 1) << "Quit does not go through select";
}

TEST_F(NativeMenuHostTest, ASecondSetReplacesTheFirstAndTheSameSetTwiceLeavesOne)
{
    setMenus(fourMenus(true));
    setMenus(Json::array({Json{{"title", "Run"}, {"placement", "beforeWindow"}, {"items", Json::array({item("run.stop", "중지", true, ".")})}}}));
    ASSERT_EQ(host->received().size(), 1);
    EXPECT_EQ(host->received()[0].title, QStringLiteral("Run"));
    const QVariantList menus = host->menus();
    // The Run menu and the host's own. Nothing is left of the first set, not even the update check
    // it had put into "Varnel", and the separator went with it.
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0].toMap()[QStringLiteral("items")].toList().size(), 1) << "only the host's Quit is left in Varnel";
    // The "." key is punctuation, so its item is listed by scan code, with the "command" modifier
    // already turned into Ctrl.
    EXPECT_EQ(host->physicalShortcuts(), (QList<PhysicalShortcut>{{60, Qt::ControlModifier, QStringLiteral("run.stop")}}));

    setMenus(fourMenus(true));
    const QVariantList once = host->menus();
    const QVariantList shortcutsOnce = host->shortcuts();
    const QList<PhysicalShortcut> physicalOnce = host->physicalShortcuts();
    setMenus(fourMenus(true));
    EXPECT_EQ(host->menus(), once);
    EXPECT_EQ(host->shortcuts(), shortcutsOnce);
    EXPECT_EQ(host->physicalShortcuts(), physicalOnce);
    // Four, not eight, after two equal sets. received() keeps the menus as sent, so "App" counts
    // here although menus() folds it into the first menu.
    EXPECT_EQ(host->received().size(), 4);
}

TEST_F(NativeMenuHostTest, ReadsMenusLenientlyAndRefusesOnlyAnArgumentThatIsNotAListOfMaps)
{
    const Json good{{"title", "Edit"}, {"placement", "afterApp"}, {"items", Json::array({item("edit.undo", "실행 취소", true, "z")})}};
    // Seven menus, of which only "Edit" and "Odd" can be kept. The others lack a title, have a
    // number as title, lack items, have text for items, or hold an item that is not a map; that
    // last fault drops the whole menu, "lost.b" included.
    setMenus(Json::array({
        Json{{"items", Json::array({item("lost.a", "A", true, "a")})}},
        Json{{"title", 7}, {"items", Json::array()}},
        Json{{"title", "NoItems"}},
        Json{{"title", "TextItems"}, {"items", "x"}},
        Json{{"title", "MixedItems"}, {"items", Json::array({item("lost.b", "B", true, "b"), 3})}},
        good,
        Json{{"title", "Odd"}, {"placement", "elsewhere"}, {"items", Json::array({
            Json{{"id", "odd.words"}, {"title", "말"}, {"enabled", "no"}, {"key", "k"}, {"modifiers", Json::array({"command", 3, "hyper", "shift"})}},
            Json{{"id", 5}, {"title", Json::array()}, {"enabled", 0}, {"key", true}, {"modifiers", "command"}},
            Json{{"separator", "yes"}, {"id", "odd.notSeparator"}, {"title", "구분선 아님"}, {"enabled", false}},
            Json{{"separator", true}, {"id", "odd.separator"}},
        })}},
    }));
    ASSERT_EQ(host->received().size(), 2) << "the menus without a text title or an item list of maps are skipped";
    EXPECT_EQ(host->received()[0].title, QStringLiteral("Edit"));
    const HostMenu& odd = host->received()[1];
    EXPECT_EQ(odd.placement, QStringLiteral("beforeWindow")) << "an unknown placement is the default";
    ASSERT_EQ(odd.items.size(), 4);
    // A field of the wrong type counts as absent: "no" and 0 are not booleans, so those items stay
    // enabled, and a number as id gives an empty one. Among the modifiers 3 and "hyper" are passed
    // over, which leaves Ctrl+Shift+K. Only a true boolean makes a separator, and a separator
    // keeps neither its id nor the enabled state.
    const struct {
        QString id, title, keyLabel;
        bool enabled, separator;
    } expected[] = {
        {QStringLiteral("odd.words"), QStringLiteral("말"), QStringLiteral("Ctrl+Shift+K"), true, false},
        {QString(), QString(), QString(), true, false},
        {QStringLiteral("odd.notSeparator"), QStringLiteral("구분선 아님"), QString(), false, false},
        {QString(), QString(), QString(), false, true},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(odd.items[i].id, expected[i].id);
        EXPECT_EQ(odd.items[i].title, expected[i].title);
        EXPECT_EQ(odd.items[i].keyLabel, expected[i].keyLabel);
        EXPECT_EQ(odd.items[i].enabled, expected[i].enabled);
        EXPECT_EQ(odd.items[i].separator, expected[i].separator);
    }

    // A map, a text, a null and a list with one entry that is not a map. The last is refused as a
    // whole although it also holds a good menu, whereas a bad item inside a menu costs only that
    // menu.
    for (const Json& argument : {Json{{"title", "File"}}, Json("menus"), Json(), Json::array({good, Json(3)})}) {
        SCOPED_TRACE(dumpJson(argument).toStdString());
        varnel::testing::expectFailure<core::MethodNotImplementedError>(toHost.invoke(kNativeMenuChannel, QStringLiteral("setMenus"), argument));
    }
    EXPECT_EQ(host->received().size(), 2) << "the previous set stays";
    varnel::testing::expectFailure<core::MethodNotImplementedError>(toHost.invoke(kNativeMenuChannel, QStringLiteral("other")));
}

// A window that counts the key presses that reach it.
class KeyCountingWindow : public QWindow {
public:
    int presses = 0;

protected:
    bool event(QEvent* event) override
    {
        // Adds one for a key press and nothing for other events, so the shortcut override sent
        // before each press is not counted. The host is never given this window, so a press can
        // only be held back by a filter on the application.
        presses += event->type() == QEvent::KeyPress;
        return QWindow::event(event);
    }
};

TEST_F(NativeMenuHostTest, RecognisesPunctuationShortcutsByThePhysicalKeyAndTheExactModifiers)
{
    setMenus(Json::array({Json{{"title", "Edit"}, {"placement", "afterApp"}, {"items", Json::array({
        item("edit.comment", "주석", true, "/"),
        item("edit.saveAs", "다른 이름으로", true, "s", Json::array({"command", "option"})),
        item("view.zoomOut", "축소", false, "-", Json::array({"control"})),
        item("view.zoomOutAgain", "축소 (다시)", true, "-", Json::array({"command"})),
        item("view.split", "분할", true, "\\", Json::array({"shift", "command"})),
        item("view.bare", "맨 키", true, "]", Json::array()),
    })}}}));
    // Disabled items are listed too, since they take part in the matching. "control" and "command"
    // both mean Ctrl, so the two zoom items end up with the same key and modifiers.
    EXPECT_EQ(host->physicalShortcuts(), (QList<PhysicalShortcut>{
        {61, Qt::ControlModifier, QStringLiteral("edit.comment")},
        {20, Qt::ControlModifier, QStringLiteral("view.zoomOut")},
        {20, Qt::ControlModifier, QStringLiteral("view.zoomOutAgain")},
        {51, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("view.split")},
        {35, Qt::NoModifier, QStringLiteral("view.bare")},
    })) << "in item order, the Alt+Ctrl+S item has none";
    const QVariantList shortcuts = host->shortcuts();
    ASSERT_EQ(shortcuts.size(), 1) << "the physical ones get no window-wide shortcut";
    EXPECT_EQ(shortcuts[0].toMap()[QStringLiteral("id")], QStringLiteral("edit.saveAs"));
    // Index 1, because the host's own menu is at 0.
    EXPECT_EQ(host->menus()[1].toMap()[QStringLiteral("items")].toList()[0].toMap()[QStringLiteral("keyLabel")], QStringLiteral("Ctrl+/"))
        << "the label still shows the key";

    KeyCountingWindow target;
    // The key and the scan code are given separately to show which one decides: Key_Minus with
    // scan code 61 selects the slash item, while Key_Slash with 24 selects nothing. With scan code
    // 20 the search stops at the disabled "view.zoomOut" and never reaches the enabled item after
    // it.
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode;
        QStringList selects;
    } cases[] = {
        {"Ctrl on the slash key", Qt::Key_Slash, Qt::ControlModifier, 61, {QStringLiteral("select edit.comment")}},
        {"another layout's character on the slash key", Qt::Key_Minus, Qt::ControlModifier, 61, {QStringLiteral("select edit.comment")}},
        {"the keypad flag does not count", Qt::Key_Slash, Qt::ControlModifier | Qt::KeypadModifier, 61, {QStringLiteral("select edit.comment")}},
        {"Ctrl+Shift is not Ctrl", Qt::Key_Question, Qt::ControlModifier | Qt::ShiftModifier, 61, {}},
        {"Super on top is not Ctrl", Qt::Key_Slash, Qt::ControlModifier | Qt::MetaModifier, 61, {}},
        {"no modifier", Qt::Key_Slash, Qt::NoModifier, 61, {}},
        {"the slash character on another key", Qt::Key_Slash, Qt::ControlModifier, 24, {}},
        {"a disabled first record hides a later one", Qt::Key_Minus, Qt::ControlModifier, 20, {}},
        {"Ctrl+Shift on the backslash key", Qt::Key_Bar, Qt::ControlModifier | Qt::ShiftModifier, 51, {QStringLiteral("select view.split")}},
        {"a bare key", Qt::Key_BracketRight, Qt::NoModifier, 35, {QStringLiteral("select view.bare")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        selected.clear();
        target.presses = 0;
        // Qt offers a key as a shortcut override before the press itself; sendEvent() skips that
        // step, so both are sent by hand. The two zeros are the native virtual key and native
        // modifiers, which leaves only the scan code and Qt's modifiers to match on.
        QKeyEvent override(QEvent::ShortcutOverride, c.key, c.modifiers, c.scanCode, 0, 0);
        // Starts as ignored, so an accepted override afterwards is the filter's doing.
        override.ignore();
        QCoreApplication::sendEvent(&target, &override);
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.scanCode, 0, 0);
        QCoreApplication::sendEvent(&target, &press);
        QCoreApplication::processEvents();
        // Two events went out but at most one selection is expected: the override may claim the
        // key, and only the press selects.
        EXPECT_EQ(selected, c.selects);
        EXPECT_EQ(override.isAccepted(), !c.selects.isEmpty()) << "a match keeps other shortcuts off its keys";
        EXPECT_EQ(target.presses, c.selects.isEmpty() ? 1 : 0) << "a match is consumed, anything else goes on";
    }

    host.reset();
    QKeyEvent afterwards(QEvent::KeyPress, Qt::Key_Slash, Qt::ControlModifier, 61, 0, 0);
    QCoreApplication::sendEvent(&target, &afterwards);
    // The last case was consumed and left the count at 0, so the 1 is this press alone; with the
    // host alive the same key was held back.
    EXPECT_EQ(target.presses, 1) << "the filter goes with the host";
}

// On a real X display: the key goes through the X server, the platform's keyboard mapping and Qt's
// shortcut matching, where the slash character also matches the item's key.
class NativeMenuHostOnX : public NativeMenuHostTest {};

// Both the scan-code filter and a shortcut on the "/" character could answer this press, so the
// test looks for a second selection and not only for the first.
TEST_F(NativeMenuHostOnX, OnePressOfCtrlSlashSelectsExactlyOnce)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display";
    showBar();
    setMenus(Json::array({Json{{"title", "Edit"}, {"placement", "afterApp"}, {"items", Json::array({
        item("edit.comment", "주석", true, "/"), item("editor.save", "저장", true, "s")})}}}));
    QCoreApplication::processEvents();
    const auto press = [](const char* keys) {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(keys)});
        // The event loop has to keep running while the tool works, since the key it sends arrives
        // in this process.
        EXPECT_TRUE(pumpUntil([&] { return xdotool.state() == QProcess::NotRunning; }));
        EXPECT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
    };
    press("ctrl+slash");
    ASSERT_TRUE(pumpUntil([&] { return !selected.isEmpty(); }));
    // The X server delivers keys in order: once the later Ctrl+S has selected, a second selection of
    // the slash item would have come before it.
    press("ctrl+s");
    ASSERT_TRUE(pumpUntil([&] { return selected.size() >= 2 && selected.last() == QStringLiteral("select editor.save"); }));
    // A doubled selection would put "edit.comment" in the list twice, ahead of the save.
    EXPECT_EQ(selected, (QStringList{QStringLiteral("select edit.comment"), QStringLiteral("select editor.save")}));
}
