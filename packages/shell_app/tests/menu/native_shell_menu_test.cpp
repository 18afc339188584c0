/*
 * Checks the exchange between the app and the host's menu bar: NativeShellMenu sends a menu set
 * when it differs from the last one the host took, and passes the host's select calls to the
 * attached owner. The fixture joins the two directions through in-process routers: toHost carries
 * setMenus to a recording handler, and toApp carries the calls a host would make.
 * NativeShellMenu's state is static, so each case starts and ends with a reset. The last case adds
 * NativeAppMenu, which offers its own menu and takes selections while it is in a window.
 */
#include "shell_app/menu/native_app_menu.h"
#include "shell_app/menu/native_shell_menu.h"

#include "base/testing/run_task.h"

#include <QQuickWindow>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::shell_app;
using varnel::testing::runTask;

namespace {

// The host's side as a recording handler; `fail` makes the next setMenus answer a channel error.
class NativeShellMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first, so that a set or owner left by an earlier case cannot affect what
        // this one sends.
        NativeShellMenu::resetForTests();
        NativeShellMenu::useRouters(&toHost, &toApp);
        toHost.setHandler(kNativeMenuChannel, [this](QString method, Json arguments) -> QCoro::Task<Json> {
            // Thrown before the append, so `sent` holds only the sets the host accepted.
            if (fail)
                throw core::MethodChannelError(QStringLiteral("UNAVAILABLE"), QStringLiteral("no menu bar"));
            sent.append({method, arguments});
            co_return Json();
        });
    }
    void TearDown() override { NativeShellMenu::resetForTests(); }

    Json select(const QString& method, Json argument) { return runTask(toApp.invoke(kNativeMenuChannel, method, std::move(argument))); }

    core::MethodChannelRouter toHost, toApp;
    QList<std::pair<QString, Json>> sent;
    // Stays in force until the case sets it back to false.
    bool fail = false;
};

// Two sets from here differ in one enabled flag at most. The save item names no modifiers and gets
// the default, and the last `true` places the menu after the app menu.
QList<NativeMenu> fileMenu(bool saveEnabled)
{
    return {NativeMenu{QStringLiteral("File"),
                       {NativeMenuItem{QStringLiteral("editor.save"), QStringLiteral("저장"), saveEnabled, QStringLiteral("s")},
                        NativeMenuItem::separatorItem(),
                        NativeMenuItem{QStringLiteral("workspace.close"), QStringLiteral("워크스페이스 닫기"), true, {}}},
                       true}};
}

} // namespace

TEST_F(NativeShellMenuTest, SendsTheWholeSetOnlyWhenItChanged)
{
    runTask(NativeShellMenu::update(fileMenu(true)));
    // Equal to the set before it, so nothing goes out and the count stays at one.
    runTask(NativeShellMenu::update(fileMenu(true)));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].first, QStringLiteral("setMenus"));
    EXPECT_EQ(dumpJson(sent[0].second),
              QByteArray(R"([{"title":"File","placement":"afterApp","items":[)"
                         R"({"id":"editor.save","title":"저장","enabled":true,"key":"s","modifiers":["command"]},)"
                         R"({"separator":true},)"
                         R"({"id":"workspace.close","title":"워크스페이스 닫기","enabled":true,"key":"","modifiers":["command"]}]}])"));

    runTask(NativeShellMenu::update(fileMenu(false)));
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1].second[0]["items"].size(), 3u) << "the whole set, not the one changed item";
    EXPECT_FALSE(sent[1].second[0]["items"][0]["enabled"].get<bool>());

    // Taking on routers forgets the last set even when they are the same ones, so an unchanged set
    // is sent once more.
    NativeShellMenu::useRouters(&toHost, &toApp);
    runTask(NativeShellMenu::update(fileMenu(false)));
    EXPECT_EQ(sent.size(), 3) << "a host taken on anew has seen nothing";
}

TEST_F(NativeShellMenuTest, PlacementFollowsTheFlagsWithBelowAboutWinning)
{
    NativeMenu menu{QStringLiteral("M"), {}};
    EXPECT_EQ(menu.placement(), QStringLiteral("beforeWindow"));
    menu.afterAppMenu = true;
    EXPECT_EQ(menu.placement(), QStringLiteral("afterApp"));
    // Both flags are now set, which shows which one wins.
    menu.inAppMenuBelowAbout = true;
    EXPECT_EQ(menu.placement(), QStringLiteral("appMenuBelowAbout"));
}

TEST_F(NativeShellMenuTest, AHostWithoutHandlerIsIgnored)
{
    // An empty handler replaces the recording one, so the request finds nobody. That is passed
    // over quietly, whereas an error answered by the host reaches the caller.
    toHost.setHandler(kNativeMenuChannel, {});
    EXPECT_NO_THROW(runTask(NativeShellMenu::update(fileMenu(true))));
}

TEST_F(NativeShellMenuTest, AFailedSetIsSentAgainByTheNextUpdate)
{
    fail = true;
    EXPECT_THROW(runTask(NativeShellMenu::update(fileMenu(false))), core::MethodChannelError);
    fail = false;
    // A set may count as sent only once the host has taken it. If the failed one were remembered,
    // this equal set would be skipped and `sent` would stay empty.
    runTask(NativeShellMenu::update(fileMenu(false)));
    EXPECT_EQ(sent.size(), 1) << "the host would otherwise keep its stale set";
}

TEST_F(NativeShellMenuTest, SelectReachesOnlyTheLatestOwnerAndOnlyWithATextArgument)
{
    QStringList received;
    // Serves as an owner token; its address is compared and its value is not read.
    int standIn = 0;
    NativeShellMenu::attach(&standIn, [&](const QString& id) { received.append(id); });

    // A number, a null and an unknown method get the same empty answer as a good call, but do not
    // reach the callback.
    EXPECT_EQ(select(QStringLiteral("select"), 7), Json());
    EXPECT_EQ(select(QStringLiteral("select"), nullptr), Json());
    EXPECT_EQ(select(QStringLiteral("other"), "editor.save"), Json());
    EXPECT_TRUE(received.isEmpty());

    EXPECT_EQ(select(QStringLiteral("select"), "editor.save"), Json());
    EXPECT_EQ(received, QStringList{QStringLiteral("editor.save")});

    int other = 0;
    // Detaching takes the owner's own token, so a late call from somebody else cannot cut off the
    // present owner.
    NativeShellMenu::detach(&other);
    EXPECT_EQ(NativeShellMenu::owner(), &standIn) << "a stranger's detach leaves the owner";
    NativeShellMenu::detach(&standIn);
    EXPECT_EQ(select(QStringLiteral("select"), "editor.save"), Json()) << "answered with nobody attached";
    EXPECT_EQ(received.size(), 1);
}

TEST_F(NativeShellMenuTest, TheAppMenuKeepsItsHandlerWhenTheWorkbenchGoesAway)
{
    int workbench = 0;
    QStringList workbenchReceived;
    NativeShellMenu::attach(&workbench, [&](const QString& id) { workbenchReceived.append(id); });

    QQuickWindow window;
    int checks = 0;
    auto* appMenu = new NativeAppMenu;
    // The amounts tell the callbacks apart: the second alone gives 1, the first alone 100, and
    // both together 101.
    appMenu->setCheckForUpdates([&](NativeAppMenu&) { checks += 100; });
    appMenu->setCheckForUpdates([&](NativeAppMenu&) { ++checks; });
    // Entering a window is what makes the item send its menu. That happens later, hence the wait
    // for the first set.
    appMenu->setParentItem(window.contentItem());
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return !sent.isEmpty(); }));
    EXPECT_EQ(dumpJson(sent[0].second),
              QByteArray(R"([{"title":"App","placement":"appMenuBelowAbout","items":[)"
                         R"({"id":"app.checkForUpdates","title":"업데이트 확인…","enabled":true,"key":"","modifiers":["command"]}]}])"));

    // The app menu is the owner by now, so this detach must leave its handler in place.
    NativeShellMenu::detach(&workbench);
    select(QStringLiteral("select"), "app.checkForUpdates");
    select(QStringLiteral("select"), "editor.save");
    EXPECT_EQ(checks, 1) << "the latest callback, on its own id only";
    EXPECT_TRUE(workbenchReceived.isEmpty());

    appMenu->setParentItem(nullptr);
    select(QStringLiteral("select"), "app.checkForUpdates");
    EXPECT_EQ(checks, 1) << "not while it is out of the window";

    // setParentItem sets the visual parent and not the owner, so the test deletes the item itself.
    // Its destruction must also leave no owner behind.
    delete appMenu;
    EXPECT_EQ(NativeShellMenu::owner(), nullptr);
}
