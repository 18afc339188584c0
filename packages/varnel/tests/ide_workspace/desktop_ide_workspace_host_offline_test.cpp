// The host's start without a connection, from the offline copy of the workspace list, and the
// rebuild of a workspace's resources whenever the running work was released for a switch.

#include "varnel/tests/ide_workspace/desktop_ide_workspace_host_fixture.h"

namespace varnel::app::testing {
namespace {

using Page = DesktopIdeWorkspaceHost::Page;
using varnel::testing::pumpUntil;

class DesktopIdeWorkspaceHostOfflineTest : public DesktopIdeWorkspaceHostFixture {
protected:
    // Counts the list requests that reached the service; a test compares it with an earlier
    // reading.
    int listings() const { return fake.countRequests(QStringLiteral("customerIdeWorkspace"), QStringLiteral("listMine")); }
};

TEST_F(DesktopIdeWorkspaceHostOfflineTest, AnOfflineStartOpensTheLastSelectionFromTheCopyAndComingOnlineRefreshes)
{
    fake.putIdeWorkspace(userId, QStringLiteral("고객사"), QStringLiteral("customer"));
    const QString admin = fake.putIdeWorkspace(userId, QStringLiteral("데모 작업 공간"));
    startHost();
    ASSERT_TRUE(waitUntilLoaded());
    // The admin workspace was added second and is picked by hand, so finding it again offline
    // shows that the choice itself was remembered.
    host->selectWorkspace(admin);
    ASSERT_TRUE(waitForPage(Page::app));
    // Ends the first run; the next host has only the preferences and the support folder to start
    // from.
    host.reset();

    offline = true;
    online = false;
    const int before = listings();
    startHost();
    ASSERT_TRUE(waitForPage(Page::app));
    EXPECT_TRUE(host->controller()->offline());
    EXPECT_EQ(host->controller()->selectedId(), admin);
    EXPECT_EQ(contexts.last().scope, scopeOf(admin));
    EXPECT_EQ(listings(), before) << "nothing was asked of the service";

    // Changing the fields signals nothing, so the host has to be told to look. The first call
    // finds nothing new and must send no request.
    host->offlineMaybeChanged();
    EXPECT_EQ(listings(), before) << "still offline";
    offline = false;
    online = true;
    host->offlineMaybeChanged();
    ASSERT_TRUE(pumpUntil([&] { return !host->controller()->offline() && !host->busy(); }));
    EXPECT_EQ(listings(), before + 1);
    EXPECT_EQ(host->page(), Page::app);
    // One build came from the first host and one from the offline start; a third would mean that
    // coming online had rebuilt the app.
    EXPECT_EQ(contexts.size(), 2) << "the confirmed selection keeps its resources";
}

TEST_F(DesktopIdeWorkspaceHostOfflineTest, ADepartedSwitchRebuildsTheResourcesEvenWhenTheSwitchFails)
{
    const QString first = fake.putIdeWorkspace(userId, QStringLiteral("데모 작업 공간"));
    fake.putIdeWorkspace(userId, QStringLiteral("두 번째"));
    const QString second = fake.putIdeWorkspace(userId, QStringLiteral("세 번째"));
    startHost();
    ASSERT_TRUE(waitForPage(Page::app));
    ASSERT_EQ(contexts.size(), 1);
    int owner = 0;
    // The departure agrees to the switch, so the running work is already released when the service
    // refuses it. The address of owner is the key, and the same key detaches it below.
    host->controller()->attachDeparture(&owner, [](QString) -> QCoro::Task<bool> { co_return true; });
    fake.injectNext(QStringLiteral("customerIdeWorkspace"), QStringLiteral("switchWorkspace"), {.status = 409, .body = "{}"});
    host->selectWorkspace(second);
    // The epoch moves on although the selected workspace stays the first one.
    ASSERT_TRUE(pumpUntil([&] { return host->controller()->epoch() == 1 && !host->busy(); }));
    ASSERT_TRUE(waitForPage(Page::app));
    // The page alone proves little, since it already was the app page before the switch; the
    // second context shows the rebuild.
    ASSERT_TRUE(pumpUntil([&] { return contexts.size() == 2; }));
    EXPECT_EQ(host->controller()->selectedId(), first);
    EXPECT_EQ(contexts[1].scope, scopeOf(first)) << "the released workspace opened again";
    EXPECT_EQ(undisposedRegistries(), 1) << "the first opening was released";
    EXPECT_EQ(openDatabases(), 1);
    host->controller()->detachDeparture(&owner);
}

} // namespace
} // namespace varnel::app::testing
