/*
 * Checks how the remote apps view turns its inputs into a controller and a workspace area. Both
 * are absent until the first setInputs call makes them. A later call with the same service keeps
 * the controller and updates the area, while another service brings a new controller. A controller
 * is disposed when it is replaced or when the view goes, which the tests observe through its
 * signal. The last test draws the view in a window to check its size and background.
 */
#include "varnel/shell_views/desktop_remote_apps.h"

#include "customer_app/data/customer_server_service.h"
#include "customer_app/remote/customer_remote_controller.h"
#include "customer_app/testing/in_memory_keychain_store.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::app;
using customer_app::CustomerRemoteController;
using customer_app::CustomerServerService;

namespace {

// Each service gets its own in-memory stores, so two services made in one test share no stored
// items and no system keychain is needed.
std::unique_ptr<CustomerServerService> makeService()
{
    return std::make_unique<CustomerServerService>(std::make_shared<customer_app::testing::InMemoryKeychainStore>(),
        QUrl(QStringLiteral("varnel://desktop/auth/done")), QUrl(QStringLiteral("https://api.example.test")), [] {},
        std::make_shared<customer_app::testing::InMemoryKeychainStore>(),
        std::make_shared<customer_app::testing::InMemoryKeychainStore>());
}

// Counts a controller's disposal even after it is gone.
struct DisposalWatch {
    explicit DisposalWatch(CustomerRemoteController* controller)
    {
        // The lambda holds this object's address and the connection has no context object, so the
        // watch must stay in place and outlive the controller's last signal.
        QObject::connect(controller, &CustomerRemoteController::disposedChanged, [this] { ++disposals; });
    }
    int disposals = 0;
};

} // namespace

TEST(DesktopRemoteAppsTest, FirstBuildMakesOneControllerAndHandsTheAreaItsInputs)
{
    auto service = makeService();
    DesktopRemoteApps apps;
    EXPECT_EQ(apps.controller(), nullptr);
    EXPECT_EQ(apps.workspace(), nullptr);
    QStringList built;
    // The builder records the address and returns null, so the test needs no real preview item.
    apps.setInputs({.service = service.get(),
                    .remoteAllowed = true,
                    .previewBuilder = [&built](const QString& address, int) {
                        built << address;
                        return nullptr;
                    },
                    .newAppName = QStringLiteral("가계부")});
    ASSERT_NE(apps.controller(), nullptr);
    EXPECT_EQ(apps.controller()->service(), service.get());
    auto* area = apps.workspace();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->controller(), apps.controller());
    EXPECT_TRUE(area->remoteAllowed());
    EXPECT_FALSE(area->compact());
    EXPECT_EQ(area->newAppName(), QStringLiteral("가계부"));
    ASSERT_TRUE(area->previewBuilder());
    // The allowed address has to arrive at the test's builder unchanged.
    area->previewBuilder()(QStringLiteral("https://preview.example.test/app"), 1);
    EXPECT_EQ(built, QStringList{QStringLiteral("https://preview.example.test/app")});
    // Only what the service may serve reaches the web view: not a file, nor plain http elsewhere.
    EXPECT_EQ(area->previewBuilder()(QStringLiteral("file:///tmp/app.html"), 1), nullptr);
    EXPECT_EQ(area->previewBuilder()(QStringLiteral("http://127.0.0.1:3000/"), 1), nullptr);
    // The test's builder returns null as well, so the null results above would not prove a
    // refusal. The count staying at 1 shows that neither address reached it.
    EXPECT_EQ(built.size(), 1);

    // A rebuild over the same client keeps its controller and passes the new inputs on.
    CustomerRemoteController* first = apps.controller();
    // Fields left out here take their defaults instead of keeping earlier values, which is why the
    // app name is expected to be empty again.
    apps.setInputs({.service = service.get(), .remoteAllowed = false});
    EXPECT_EQ(apps.controller(), first);
    EXPECT_FALSE(first->isDisposed());
    EXPECT_FALSE(area->remoteAllowed());
    EXPECT_EQ(area->newAppName(), std::nullopt);
    EXPECT_EQ(apps.workspace(), area);
}

TEST(DesktopRemoteAppsTest, AnotherClientReplacesTheControllerAndTheViewDisposesTheLast)
{
    auto one = makeService();
    auto two = makeService();
    // Declared outside the view's scope because the second disposal is signalled while the view is
    // being destroyed. The optional lets emplace build each watch in its final place.
    std::optional<DisposalWatch> firstWatch;
    std::optional<DisposalWatch> secondWatch;
    {
        DesktopRemoteApps apps;
        apps.setInputs({.service = one.get()});
        firstWatch.emplace(apps.controller());
        QPointer<CustomerRemoteController> first = apps.controller();
        apps.setInputs({.service = two.get()});
        ASSERT_NE(apps.controller(), nullptr);
        EXPECT_NE(apps.controller(), first.data());
        EXPECT_EQ(apps.controller()->service(), two.get());
        EXPECT_EQ(apps.workspace()->controller(), apps.controller());
        EXPECT_EQ(firstWatch->disposals, 1) << "replaced";
        // Disposal is immediate but deletion is deferred. No event loop runs here, so the pending
        // delete is delivered by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(first.isNull());
        secondWatch.emplace(apps.controller());
        EXPECT_EQ(secondWatch->disposals, 0);
    }
    EXPECT_EQ(secondWatch->disposals, 1) << "gone with the view";
    // Still 1, so destroying the view does not dispose the replaced controller a second time.
    EXPECT_EQ(firstWatch->disposals, 1);
}

TEST(DesktopRemoteAppsTest, TheAreaFillsTheViewOnTheNearBlackBackground)
{
    // Declared before the window, so the service outlives the window and the view inside it.
    auto service = makeService();
    QQuickWindow window;
    window.resize(200, 120);
    auto* apps = new DesktopRemoteApps(window.contentItem());
    apps->setSize(QSizeF(200, 120));
    apps->setInputs({.service = service.get()});
    // The size was set before the area existed, so the area has to take it over when created; the
    // next resize checks that it also follows later changes.
    EXPECT_EQ(apps->workspace()->size(), QSizeF(200, 120));
    apps->setSize(QSizeF(160, 100));
    EXPECT_EQ(apps->workspace()->size(), QSizeF(160, 100));
    window.show();
    const QImage shot = window.grabWindow();
    ASSERT_FALSE(shot.isNull());
    // The point (80, 50) is the middle of the 160 by 100 view, well inside its edges after the
    // shrink.
    EXPECT_EQ(shot.pixelColor(80, 50), DesktopRemoteApps::background());
    // The pixel check would pass with a light background too, so the colour itself is also held to
    // be dark.
    EXPECT_LT(DesktopRemoteApps::background().lightnessF(), 0.1);
}
