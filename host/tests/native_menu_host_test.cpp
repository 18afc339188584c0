#include "host/native_menu_host.h"

#include "base/testing/run_task.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace varnel;
using namespace varnel::host;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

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

class NativeMenuHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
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
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void setMenus(Json menus) { runTask(toHost.invoke(kNativeMenuChannel, QStringLiteral("setMenus"), std::move(menus))); }

    // The bar at the top of an active window.
    QQuickItem* showBar()
    {
        window.resize(800, 400);
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/varnel/host/NativeMenuBar.qml")));
        QObject* created = component.createWithInitialProperties({{QStringLiteral("host"), QVariant::fromValue<QObject*>(host.get())}});
        EXPECT_NE(created, nullptr) << component.errorString().toStdString();
        bar = qobject_cast<QQuickItem*>(created);
        bar->setParentItem(window.contentItem());
        bar->setWidth(800);
        window.show();
        window.requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        return bar;
    }

    QStringList call(const char* function, QVariant argument = {})
    {
        QVariant out;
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
    ASSERT_TRUE(pumpUntil([&] { return call("menuTitles").size() == 4; }));
    EXPECT_EQ(call("menuTitles"), (QStringList{"Varnel", "File", "View", "Run"}));
    EXPECT_EQ(call("itemTitles", 0), (QStringList{"업데이트 확인…", "-", "종료"}));
    EXPECT_EQ(call("itemTitles", 1), (QStringList{"폴더 열기…", "-", "저장", "모두 저장", "탭 닫기"}));

    const QVariantList menus = host->menus();
    EXPECT_EQ(menus[1].toMap()[QStringLiteral("items")].toList()[3].toMap()[QStringLiteral("keyLabel")], QStringLiteral("Ctrl+Alt+S"));
    EXPECT_EQ(menus[2].toMap()[QStringLiteral("items")].toList()[0].toMap()[QStringLiteral("keyLabel")], QStringLiteral("Ctrl+\\"));

    QVariant runEnabled;
    QMetaObject::invokeMethod(bar, "itemEnabled", Q_RETURN_ARG(QVariant, runEnabled), Q_ARG(QVariant, 3), Q_ARG(QVariant, 0));
    EXPECT_EQ(runEnabled, QVariant(false)) << "a disabled item is greyed and cannot be picked";

    int frames = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { ++frames; });
    QMetaObject::invokeMethod(bar, "openMenu", Q_ARG(QVariant, 1));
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
    QCoreApplication::processEvents();
    EXPECT_EQ(selected, QStringList{QStringLiteral("select editor.save")});

    setMenus(fourMenus(false));
    QCoreApplication::processEvents();
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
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
        const int openedAt = frames;
        ASSERT_TRUE(pumpUntil([&] { return frames >= openedAt + 2; }));
        QVariant centre;
        QMetaObject::invokeMethod(bar, "itemCentre", Q_RETURN_ARG(QVariant, centre), Q_ARG(QVariant, menu), Q_ARG(QVariant, index));
        ASSERT_GT(centre.toPointF().y(), 0);
        QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPointF().toPoint());
    };

    pick(1, 2);
    ASSERT_TRUE(pumpUntil([&] { return !selected.isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(selected, QStringList{QStringLiteral("select editor.save")});

    pick(0, 2);
    ASSERT_TRUE(pumpUntil([&] { return quits == 1; }));
    EXPECT_EQ(selected.size(), 1) << "Quit does not go through select";
}

TEST_F(NativeMenuHostTest, ASecondSetReplacesTheFirstAndAMalformedOneIsRefused)
{
    setMenus(fourMenus(true));
    setMenus(Json::array({Json{{"title", "Run"}, {"placement", "beforeWindow"}, {"items", Json::array({item("run.stop", "중지", true, ".")})}}}));
    ASSERT_EQ(host->received().size(), 1);
    EXPECT_EQ(host->received()[0].title, QStringLiteral("Run"));
    const QVariantList menus = host->menus();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0].toMap()[QStringLiteral("items")].toList().size(), 1) << "only the host's Quit is left in Varnel";

    const QList<Json> malformed{
        Json{{"title", "File"}},
        Json::array({Json{{"title", "File"}, {"placement", "elsewhere"}, {"items", Json::array()}}}),
        Json::array({Json{{"title", "File"}, {"placement", "afterApp"}, {"items", Json::array({Json{{"id", "x"}, {"title", "X"}}})}}}),
        Json::array({Json{{"title", "File"}, {"placement", "afterApp"}, {"items", Json::array({item("x", "X", true, "x", Json::array({"hyper"}))})}}}),
    };
    for (const Json& argument : malformed) {
        SCOPED_TRACE(dumpJson(argument).toStdString());
        const auto error = varnel::testing::expectFailure<core::MethodChannelError>(
            toHost.invoke(kNativeMenuChannel, QStringLiteral("setMenus"), argument));
        EXPECT_EQ(error.code(), QStringLiteral("INVALID_ARGUMENTS"));
    }
    EXPECT_EQ(host->received()[0].title, QStringLiteral("Run")) << "the previous set stays";
    varnel::testing::expectFailure<core::MethodNotImplementedError>(toHost.invoke(kNativeMenuChannel, QStringLiteral("other")));
}
