/*
 * Runs a CustomerAuthGate in a QQuickWindow against a fake customer service and checks what it
 * shows as the sign-in state changes. A test first seeds a stored session or a held store, then
 * makes the gate, whose restore reads that state and settles on the customer or the administrator
 * mode. Builders handed to the gate record their calls, so tests can count rebuilds and watch
 * through weak pointers whether old content is destroyed. The gate keeps raw pointers to the
 * fixture's service, link stream, engine and clock, so it has to go first. Tests step time with
 * tick() and let queued work run with settle() or pumpUntil().
 */
#include "customer_app/gate/customer_auth_gate.h"

#include "base/testing/run_task.h"
#include "customer_app/controller/customer_controller.h"
#include "customer_app/data/customer_random_key.h"
#include "customer_app/gate/customer_link_stream.h"
#include "customer_app/gate/customer_session_scope.h"
#include "customer_app/tests/controller/customer_controller_test_support.h"
#include "customer_app/tests/data/customer_server_service_test_support.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

// Static QML plugins have to be referenced from the executable; without these imports the linker
// may drop them and the engine would not find the modules' types.
Q_IMPORT_QML_PLUGIN(varnel_vexa_kitPlugin)
Q_IMPORT_QML_PLUGIN(varnel_uiPlugin)
Q_IMPORT_QML_PLUGIN(varnel_customer_appPlugin)

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;

// The development environment as the tests' administrator builder makes it.
struct AdminBuild {
    CustomerAccount account;
    // Kept so that a test can sign out later through the same callback the real environment would
    // be given.
    CustomerAuthGateParameters::SignOut signOut;
    // Turns null when the item is destroyed, so a test can see that the environment is gone
    // without touching freed memory.
    QPointer<QQuickItem> item;
};

// The engine, window, links and service are declared before the gate that points to them, so they
// outlive it even when members are destroyed in reverse order.
class CustomerAuthGateTest : public CustomerServiceFixture {
protected:
    void SetUp() override
    {
        // Lets the engine find modules from the root of the resource system, which the workspace
        // and the inline component further down import from.
        engine.addImportPath(QStringLiteral("qrc:/"));
        service = makeService();
    }

    void TearDown() override
    {
        // The gate points to the service, so it goes first; the service goes before the base
        // fixture takes down what it set up.
        gate.reset();
        service.reset();
        CustomerServiceFixture::TearDown();
    }

    // A fresh set of parameters on each call. They point into the fixture and the builders capture
    // it, so a gate made from them must not outlive it. A test may change one entry before use, as
    // the preview builder's test does.
    CustomerAuthGateParameters parameters()
    {
        CustomerAuthGateParameters p;
        p.service = service.get();
        p.links = &links;
        p.engine = &engine;
        p.clock = &time;
        p.timers = &time;
        // Answers a bare item in place of the real environment and records account, sign-out and
        // item. The item has no parent here; the gate takes it over, and the tests see it
        // destroyed when the mode changes.
        p.adminBuilder = [this](const CustomerAccount& account, CustomerAuthGateParameters::SignOut signOut) {
            auto* item = new QQuickItem;
            item->setObjectName(QStringLiteral("admin.environment"));
            builds.push_back({account, std::move(signOut), item});
            return item;
        };
        // Each call stands for one newly built customer workspace, which is why the count of
        // frames tells how often it was rebuilt. Setting the parent item moves the workspace below
        // the frame visually but does not change which QObject owns it.
        p.menuFrame = [this](QQuickItem* context, QQuickItem* workspace) {
            ++frames;
            auto* frame = new QQuickItem(context);
            frame->setObjectName(QStringLiteral("menu.frame"));
            workspace->setParentItem(frame);
            return frame;
        };
        return p;
    }

    // The gate in the window; its restore runs until the wire is quiet.
    void showGate()
    {
        // The gate is given the window's size by hand, so its content is laid out on the same 640
        // by 480 area.
        window.resize(640, 480);
        gate = std::make_unique<CustomerAuthGate>(parameters(), window.contentItem());
        gate->setSize(QSizeF(640, 480));
        restored();
    }

    // Until the gate's restore has ended and the wire is quiet.
    void restored()
    {
        // The task ends with the restore itself; settle() then lets the work that the restore set
        // off run out.
        varnel::testing::runTask(gate->restored());
        settle();
    }

    // Puts a session the fake has issued into the session store, as an earlier run would have left
    // it. Call it before the gate is made, since the gate's restore reads the store.
    void storeSessionOf(const QString& user) { sessionStore->setText(QString::fromUtf8(dumpJson(fake->issueSession(user)))); }

    // Looks an item up by its object name in what the gate shows now. Null without a gate, without
    // content, or when no item has the name.
    QQuickItem* find(const QString& key) const
    {
        if (!gate || !gate->content())
            return nullptr;
        // findChild() searches descendants and leaves out the object it is called on, so the root
        // is compared separately.
        if (gate->content()->objectName() == key)
            return gate->content();
        return gate->content()->findChild<QQuickItem*>(key);
    }

    // The customer mode's navigator places its home page a frame after the root is made.
    QQuickItem* workspace()
    {
        // Waits at most two seconds and ignores the outcome; the lookup below answers null after a
        // timeout, so callers assert on it.
        varnel::testing::pumpUntil([this] { return find(QStringLiteral("customer.workspace")) != nullptr; }, 2s);
        return find(QStringLiteral("customer.workspace"));
    }

    QQmlEngine engine;
    QQuickWindow window;
    CustomerLinkStream links;
    std::unique_ptr<CustomerServerService> service;
    std::unique_ptr<CustomerAuthGate> gate;
    // One entry for each call of the administrator builder, in order; entries stay after their
    // item is destroyed.
    std::vector<AdminBuild> builds;
    // Number of calls of the menu frame builder.
    int frames = 0;
};

// Follows one administrator session from restore to sign-out: one build, no rebuild on later
// notifications, then the customer mode in its place.
TEST_F(CustomerAuthGateTest, AStoredAdministratorSessionBuildsTheEnvironmentOnceAndSigningOutShowsTheCustomerMode)
{
    storeSessionOf(userId);
    showGate();
    ASSERT_EQ(gate->controller().loginState(), CustomerLoginState::signedIn);
    // Notifications during the restore must not lead to a second build, hence exactly one.
    ASSERT_EQ(builds.size(), 1u);
    EXPECT_EQ(builds[0].account.email, QStringLiteral("admin@example.test"));
    EXPECT_EQ(builds[0].account.role, CustomerRole::admin);
    EXPECT_EQ(gate->mode(), CustomerAuthGate::Mode::admin);
    EXPECT_EQ(gate->content(), builds[0].item.data());
    // The environment sits below the session scope.
    EXPECT_EQ(CustomerSessionScope::maybeOf(builds[0].item), &gate->controller());

    // Later notifications of the same account keep what is shown.
    gate->controller().navigate(CustomerPage::editor);
    // The count shows that nothing new was built, and the live weak pointer that the first
    // environment was not dropped.
    EXPECT_EQ(builds.size(), 1u);
    ASSERT_TRUE(builds[0].item);

    // The sign-out the builder was handed takes the gate back to the customer mode.
    EXPECT_TRUE(varnel::testing::runTask(builds[0].signOut()));
    settle();
    EXPECT_NE(gate->controller().loginState(), CustomerLoginState::signedIn);
    EXPECT_EQ(gate->mode(), CustomerAuthGate::Mode::customer);
    // The environment is destroyed, not just hidden, so no administrator content survives the
    // sign-out.
    EXPECT_FALSE(builds[0].item);
    EXPECT_EQ(builds.size(), 1u);
    ASSERT_NE(workspace(), nullptr);
}

// The mode depends on role and tour together: the same administrator session that builds the
// environment elsewhere gives the customer mode once the guest tour starts.
TEST_F(CustomerAuthGateTest, WhatTheGateShowsFollowsTheRoleAndTheGuestTour)
{
    const QString customer = fake->putAccount(Json{{"email", "shop@example.test"}, {"displayName", "가게"}});
    // `before` runs after the stores are cleared and before the gate exists, so it can seed a
    // session; `after` runs on the restored gate.
    struct Case {
        const char* name;
        std::function<void()> before;
        std::function<void(CustomerController&)> after;
        CustomerAuthGate::Mode mode;
        bool signInShown;
    } cases[] = {
        {"no session", [] {}, [](CustomerController&) {}, CustomerAuthGate::Mode::customer, true},
        {"customer session", [&] { storeSessionOf(customer); }, [](CustomerController&) {}, CustomerAuthGate::Mode::customer, false},
        {"administrator on the guest tour", [&] { storeSessionOf(userId); },
         [](CustomerController& c) { CustomerControllerTestAccess::startTour(c); }, CustomerAuthGate::Mode::customer, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old gate has to go before its service is replaced below, because it holds a raw
        // pointer to that service.
        gate.reset();
        // Drops the records of the former case, so the check below looks at builds of this case
        // alone.
        builds.clear();
        // Removes the session the former case stored; the case without a session depends on it.
        sessionStore->setText(std::nullopt);
        service = makeService();
        c.before();
        showGate();
        c.after(gate->controller());
        EXPECT_EQ(gate->mode(), c.mode);
        // The tour's rebuild drops the environment it had built; none is left standing.
        for (const AdminBuild& build : builds)
            EXPECT_FALSE(build.item);
        QQuickItem* shown = workspace();
        ASSERT_NE(shown, nullptr);
        // An item's visible property is also false when an ancestor is hidden, so the expected
        // true needs the whole chain above the button to be shown.
        EXPECT_EQ(shown->findChild<QQuickItem*>(QStringLiteral("customer.workspace.signIn"))->property("visible").toBool(),
                  c.signInShown);
        EXPECT_EQ(find(QStringLiteral("customer.app"))->property("title").toString(), QStringLiteral("Varnel IDE"));
        // The menu frame wraps the workspace.
        EXPECT_EQ(shown->parentItem()->objectName(), QStringLiteral("menu.frame"));
    }
}

// The workspace belongs to the account it was made for. The frame count goes from 2 after the
// restore to 3 after signing out, one new workspace for each change of account.
TEST_F(CustomerAuthGateTest, AnotherAccountGetsAFreshCustomerWorkspace)
{
    const QString first = fake->putAccount(Json{{"email", "one@example.test"}});
    storeSessionOf(first);
    showGate();
    // Held weakly, because the point is that signing out destroys this very item.
    QPointer<QQuickItem> before = workspace();
    ASSERT_TRUE(before);
    // One before the restore, one for the account.
    EXPECT_EQ(frames, 2);
    EXPECT_TRUE(varnel::testing::runTask(gate->controller().signOut()));
    settle();
    EXPECT_FALSE(before) << "signing out changes the key to none";
    EXPECT_NE(workspace(), nullptr);
    EXPECT_EQ(frames, 3);
}

// With both addresses empty, a gate that told accounts apart by e-mail would take the second
// account for the first and keep its shell. The test passes through the signed-out screen and
// checks that each of the three states has its own item.
TEST_F(CustomerAuthGateTest, TwoAccountsWithoutAnAddressGetAShellEach)
{
    // The service names neither account by an address.
    const auto withoutAddress = [this](const char* name) {
        fake_service::FakeInjection reply;
        reply.status = 200;
        reply.body = dumpJson(Json{{"account", Json{{"email", ""}, {"displayName", name}, {"businessName", ""}, {"plan", "starter"},
                                                     {"onboarded", true}, {"notificationsEnabled", false}}},
                                   {"projects", Json::array()},
                                   {"activeBuild", nullptr}});
        // Replaces the next snapshot answer, so it has to be set up just before the sign-in whose
        // snapshot it is meant for.
        fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot"), std::move(reply));
    };
    const QString first = fake->putAccount(Json{{"email", "one@example.test"}});
    const QString second = fake->putAccount(Json{{"email", "two@example.test"}});
    storeSessionOf(first);
    withoutAddress("하나");
    showGate();
    ASSERT_EQ(gate->controller().loginState(), CustomerLoginState::signedIn);
    // A null QString compares equal to an empty one, so this holds for the empty address sent
    // above.
    ASSERT_EQ(gate->controller().snapshot()->account.email, QString());
    QPointer<QQuickItem> firstShell = workspace();
    ASSERT_TRUE(firstShell);

    EXPECT_TRUE(varnel::testing::runTask(gate->controller().signOut()));
    settle();
    EXPECT_FALSE(firstShell) << "the signed-out screen is not the account's shell";
    QPointer<QQuickItem> signedOut = workspace();
    ASSERT_TRUE(signedOut);

    // The other account signs in by e-mail on the same screen.
    detach(gate->controller().login(LoginProvider::email, QStringLiteral("two@example.test")), QStringLiteral("the second sign-in"));
    settle();
    ASSERT_EQ(gate->controller().loginState(), CustomerLoginState::emailSent);
    withoutAddress("둘");
    // The challenge's state names the pending login to the fake. The nameless snapshot is queued
    // before this, because the sign-in that follows the approval reads it.
    varnel::testing::runTask(fake->approve(gate->controller().challenge()->state));
    // Steps at most five seconds and stops as soon as the sign-in is through; the assertion below
    // reports it if that was not enough.
    for (int i = 0; i < 5 && gate->controller().loginState() != CustomerLoginState::signedIn; ++i)
        tick(1s);
    ASSERT_EQ(gate->controller().loginState(), CustomerLoginState::signedIn);
    ASSERT_EQ(gate->controller().signedInUserId(), second);
    EXPECT_FALSE(signedOut) << "the second account gets a shell of its own";
    QPointer<QQuickItem> secondShell = workspace();
    ASSERT_TRUE(secondShell);
    const QVariant shell = secondShell->property("shell");
    ASSERT_TRUE(shell.isValid());
    // The injected businessName is empty, so the shell takes its name from displayName, and it is
    // the second account's.
    EXPECT_EQ(shell.value<QObject*>()->property("workspaceName").toString(), QStringLiteral("둘"));
}

// A link that comes in while the restore waits is kept back and leaves state and error untouched;
// once the restore ends without a session, it is handled.
TEST_F(CustomerAuthGateTest, ALinkDuringTheRestoreIsHandedOverAfterIt)
{
    // The restore waits for the keychain.
    pendingStore->holdReads = Completer<>();
    // Both stores wait on the same completer, so one complete() lets them go on together.
    sessionStore->holdReads = pendingStore->holdReads;
    window.resize(640, 480);
    // Made here and not by showGate(), which would wait for a restore that cannot end while the
    // reads are held.
    gate = std::make_unique<CustomerAuthGate>(parameters(), window.contentItem());
    // A link of a login that is not this computer's: handed over, it shows the link text.
    emit links.linkArrived(QStringLiteral("varnel://desktop/auth/email#token=%1&state=%2").arg(customerRandomKey(), customerRandomKey()));
    // The condition is never true, so this runs the event loop for 50 ms and gives an early
    // handover the chance to show itself.
    varnel::testing::pumpUntil([] { return false; }, 50ms);
    EXPECT_EQ(gate->controller().loginState(), CustomerLoginState::checking);
    EXPECT_EQ(gate->controller().errorText(), std::nullopt);

    // The handle is copied before the stores let go of theirs: later reads no longer wait, and the
    // pending ones can still be completed.
    Completer<> held = *pendingStore->holdReads;
    pendingStore->holdReads.reset();
    sessionStore->holdReads.reset();
    held.complete();
    ASSERT_TRUE(varnel::testing::pumpUntil([this] { return gate->controller().errorText().has_value(); }));
    EXPECT_EQ(gate->controller().loginState(), CustomerLoginState::idle);
    EXPECT_EQ(gate->controller().errorText(),
              QStringLiteral("이 컴퓨터에서 요청한 로그인 링크인지 확인하고, 만료됐다면 다시 요청해 주세요."));
}

// The same kind of link as in the test before, but the restore ends signed in. The queued link is
// then dropped, with no error text and no receiving state.
TEST_F(CustomerAuthGateTest, ALinkQueuedBeforeARestoreThatSignsInIsIgnored)
{
    storeSessionOf(userId);
    sessionStore->holdReads = Completer<>();
    window.resize(640, 480);
    gate = std::make_unique<CustomerAuthGate>(parameters(), window.contentItem());
    emit links.linkArrived(QStringLiteral("varnel://desktop/auth/email#token=%1&state=%2").arg(customerRandomKey(), customerRandomKey()));
    // Failures of the link source are not the sign-in's concern.
    emit links.failed(QStringLiteral("the queue broke"));
    varnel::testing::pumpUntil([] { return false; }, 50ms);
    EXPECT_EQ(gate->controller().loginState(), CustomerLoginState::checking);

    Completer<> held = *sessionStore->holdReads;
    sessionStore->holdReads.reset();
    held.complete();
    restored();
    ASSERT_EQ(gate->controller().loginState(), CustomerLoginState::signedIn);
    // Leaves time for a late handover before checking that there was none.
    varnel::testing::pumpUntil([] { return false; }, 50ms);
    EXPECT_EQ(gate->controller().errorText(), std::nullopt);
    EXPECT_FALSE(gate->controller().receivingLink());
    EXPECT_EQ(builds.size(), 1u);
}

TEST_F(CustomerAuthGateTest, ALinkAfterTheGateWentIsNotHandedOverAndTheControllerIsDisposed)
{
    // The snapshot answer takes a second, so the gate is removed while the restore is still under
    // way.
    fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("snapshot"), {.delay = 1s});
    storeSessionOf(userId);
    window.resize(640, 480);
    gate = std::make_unique<CustomerAuthGate>(parameters(), window.contentItem());
    emit links.linkArrived(QStringLiteral("varnel://desktop/auth/done"));
    // Watches the controller across the removal; it must be destroyed together with the gate.
    QPointer<CustomerController> controller(&gate->controller());
    gate.reset();
    EXPECT_FALSE(controller);
    // Links after removal reach nobody.
    emit links.linkArrived(QStringLiteral("varnel://desktop/auth/done"));
    // Lets the delayed snapshot come due; it must not build an environment for a gate that is
    // gone.
    tick(1s);
    EXPECT_TRUE(builds.empty());
}

TEST_F(CustomerAuthGateTest, MaybeOfGivesTheGatesControllerBelowItAndNothingAbove)
{
    showGate();
    QQuickItem* below = workspace();
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(CustomerSessionScope::maybeOf(below), &gate->controller());
    EXPECT_EQ(CustomerSessionScope::maybeOf(window.contentItem()), nullptr);
    // A sibling of the gate in the same window: sharing a window is not enough to be in the scope.
    QQuickItem beside(window.contentItem());
    EXPECT_EQ(CustomerSessionScope::maybeOf(&beside), nullptr);

    // A QML reader below hears of the controller and of its changes.
    QQmlComponent component(&engine);
    // `seen` is bound to the attached property and `heard` counts its change signal, so both
    // lookup and notification are covered from the QML side.
    component.setData("import QtQuick\nimport varnel.customer_app\nItem { property var seen: CustomerSessionScope.controller;"
                      " property int heard: 0; Connections { target: CustomerSessionScope; function onControllerChanged() { heard++ } } }",
                      QUrl());
    std::unique_ptr<QObject> made(component.create());
    ASSERT_TRUE(made) << component.errorString().toStdString();
    auto* reader = qobject_cast<QQuickItem*>(made.get());
    // Without a parent item there is no scope above the reader, so the controller is null until it
    // is moved below the gate.
    EXPECT_EQ(reader->property("seen").value<QObject*>(), nullptr);
    reader->setParentItem(below);
    EXPECT_EQ(reader->property("seen").value<QObject*>(), &gate->controller());
    const int heard = reader->property("heard").toInt();
    // Navigating changes the controller's state and not which controller it is, yet readers are
    // notified, so bindings that go through the controller are evaluated again.
    gate->controller().navigate(CustomerPage::editor);
    EXPECT_GT(reader->property("heard").toInt(), heard);
    // Takes the reader out of the gate's tree; `made` still owns it and deletes it when the test
    // ends.
    reader->setParentItem(nullptr);
}

// The whole way in from the sign-in screen: typed address, button, e-mail state, approval,
// administrator environment.
TEST_F(CustomerAuthGateTest, AnAddressTypedOnTheSignInScreenSignsTheAdministratorInWhenTheServiceApproves)
{
    // A service that approves every sign-in after two seconds, as the local stand-in runs.
    fake_service::FakeCustomerService::Options options;
    options.clock = &time;
    options.timers = &time;
    options.autoApproveAfter = 2s;
    fake = std::make_unique<fake_service::FakeCustomerService>(options);
    // Port 0 lets the system choose a free port. The service is made after this, so that it talks
    // to the new fake and not to the one from the base fixture.
    fake->listen(0);
    fake->putAccount(Json{{"email", "admin@example.test"}, {"displayName", "관리자"}, {"plan", "admin"}});
    service = makeService();
    showGate();
    ASSERT_EQ(gate->controller().loginState(), CustomerLoginState::idle);
    ASSERT_TRUE(varnel::testing::pumpUntil([this] { return find(QStringLiteral("login.continue")) != nullptr; }, 2s));

    // Writes the address into the screen's model, where typing would put it.
    find(QStringLiteral("login.screen"))->property("model").value<QObject*>()->setProperty("email", QStringLiteral("admin@example.test"));
    // Calls `pressed` by name, so no mouse event and no position of the button are needed.
    QMetaObject::invokeMethod(find(QStringLiteral("login.continue")), "pressed");
    settle();
    ASSERT_EQ(gate->controller().loginState(), CustomerLoginState::emailSent);
    EXPECT_EQ(gate->controller().email(), QStringLiteral("admin@example.test"));
    // The fake approves two seconds after the request, so five steps of one second leave room for
    // the controller to notice it.
    for (int i = 0; i < 5 && gate->controller().loginState() != CustomerLoginState::signedIn; ++i)
        tick(1s);
    ASSERT_EQ(gate->controller().loginState(), CustomerLoginState::signedIn);
    ASSERT_EQ(builds.size(), 1u);
    EXPECT_EQ(builds[0].account.email, QStringLiteral("admin@example.test"));
    EXPECT_EQ(gate->mode(), CustomerAuthGate::Mode::admin);
}

TEST_F(CustomerAuthGateTest, TheCustomerModesPreviewBuilderLoadsOnlyWhatTheServiceServes)
{
    QStringList built;
    CustomerAuthGateParameters p = parameters();
    // Counts what reaches the real builder. An address the gate turns away must not show up in
    // this list.
    p.previewBuilder = [&built](const QString& address, int) {
        built.append(address);
        return new QQuickItem;
    };
    gate = std::make_unique<CustomerAuthGate>(std::move(p), window.contentItem());
    restored();

    std::unique_ptr<QQuickItem> served(gate->previewBuilder()(QStringLiteral("https://preview.example.com/app"), 0));
    EXPECT_EQ(built.size(), 1);
    // The file address stops at the gate: the list stays at one entry, and the caller gets a
    // placeholder item in place of null.
    std::unique_ptr<QQuickItem> refused(gate->previewBuilder()(QStringLiteral("file:///tmp/app.html"), 0));
    EXPECT_EQ(built.size(), 1);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->objectName(), u"customer.preview.placeholder");
}

} // namespace
} // namespace varnel::customer_app::testing
