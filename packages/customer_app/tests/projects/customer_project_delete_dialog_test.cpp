/*
 * Drives the dialog that deletes an app after its name is typed, from the keyboard through its
 * model and the controller to a fake service and back. The fixture signs in, shows the dialog over
 * an empty scene and keeps the running task, whose done flag tells whether the dialog has closed.
 * Closing depends on both drawn frames and answered requests, so each check has to follow the
 * helper that settles them. The tests cover the name check, a build that blocks deletion, a
 * subject that disappears, failures, and closing while idle or busy.
 */
#include "customer_app/projects/customer_project_delete_dialog.h"

#include "customer_app/tests/projects/customer_projects_fixture.h"
#include "vexa_kit/dialog/dialog_route.h"
#include "vexa_kit/window/overlay_route_stack.h"

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using fake_service::FakeInjection;
using fake_service::LoggedRequest;
using vexa_kit::KitScene;

// begin must run before the other helpers, as it fills the scene they look into and the
// controller's list of apps. The controller and the fake service come from the base fixture.
class CustomerProjectDeleteDialogTest : public CustomerProjectsFixture {
protected:
    // Signs in with two apps, the second named with two inner spaces, over an empty scene.
    void begin(int apps = 2)
    {
        Json held = Json::array({customerPreviewApp("app-1", "예시 앱", {1})});
        if (apps > 1)
            held.push_back(customerPreviewApp("app-2", "Cafe  Moa", {2}));
        signInWithApps(held);
        scene = std::make_unique<KitScene>(QStringLiteral("Item { objectName: \"view\"; anchors.fill: parent }"),
                                           QStringList{QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")},
                                           QSize(720, 720), QStringLiteral("VarnelTheme.dark"));
        // A failure here leaves begin alone, not the test that called it.
        ASSERT_TRUE(scene->ok()) << scene->errors();
    }

    CustomerProject app(const char* id) const
    {
        for (const CustomerProject& project : controller->snapshot()->projects)
            if (project.id == QLatin1String(id))
                return project;
        // Marks the test as failed but lets it go on with an empty project, since a fatal
        // assertion cannot be used in a function that returns a value.
        ADD_FAILURE() << "no app " << id;
        return {};
    }

    // The dialog for `id` over the scene, past its entrance.
    std::shared_ptr<StartedTask<bool>> open(const char* id)
    {
        // The task stays pending while the dialog is open, so the caller keeps it and later reads
        // done to learn whether the dialog has closed.
        auto showing = started(showCustomerProjectDeleteDialog(item(QStringLiteral("view")), controller.get(), app(id)));
        settleDialog();
        return showing;
    }

    // Past the route's frame, its whole transition and the buttons' move to their look.
    void settleDialog()
    {
        for (int i = 0; i < 4; ++i)
            scene->step(100ms);
        scene->grab();
        scene->step(0ms);
        scene->step(250ms);
        scene->grab();
    }

    // Gives null once the dialog has left the scene, so a test that expects it to be open should
    // check that first.
    CustomerProjectDeleteDialogModel* dialogModel() const
    {
        QQuickItem* dialog = item(QStringLiteral("customer.project.delete-dialog"));
        return dialog ? dialog->property("model").value<CustomerProjectDeleteDialogModel*>() : nullptr;
    }

    // Takes whatever lies on top of the overlay stack, so it is useful only while the dialog is
    // open; for another kind of route the cast gives null.
    vexa_kit::DialogRoute* route() const
    {
        return qobject_cast<vexa_kit::DialogRoute*>(vexa_kit::OverlayRouteStack::rootOf(item(QStringLiteral("view")))->top());
    }

    bool submitActive() const { return buttonActive(QStringLiteral("customer.project.delete-submit")); }

    void typeName(const QString& text)
    {
        scene->type(text);
        scene->grab();
    }

    // Emits the button's signal directly, without a pointer and without asking whether the button
    // is active. That lets a test show that an inactive button's action is refused further down
    // too.
    void press(const char* key)
    {
        QQuickItem* button = item(QLatin1String(key));
        ASSERT_NE(button, nullptr) << key;
        QMetaObject::invokeMethod(button, "pressed");
    }

    // Until the dialog has closed, frames and the wire settling by turns.
    void settleClosing()
    {
        // One round is not enough: an answer from the service can start the closing move, which
        // needs frames, and frames can release work that needs the event loop again.
        for (int i = 0; i < 3; ++i) {
            settleDialog();
            settle();
        }
    }
};

TEST_F(CustomerProjectDeleteDialogTest, DeleteIsOfferedOnlyForTheNameItselfSurroundingSpacesAside)
{
    begin();
    CustomerProjectDeleteDialogModel model(controller.get(), app("app-2"));
    EXPECT_EQ(model.title(), u"Cafe  Moa을 삭제할까요?");
    // Spaces, tabs and line breaks around the name are dropped, but the inside must match exactly.
    // "Cafe Moa" with one space fails against the name with two, and so does a change of case or
    // an added full stop.
    const struct {
        const char* typed;
        bool enabled;
    } cases[] = {{"", false},          {"Cafe  Moa", true}, {"  Cafe  Moa ", true}, {"\tCafe  Moa\n", true},
                 {"Cafe Moa", false},  {"cafe  moa", false}, {"CAFE  MOA", false},   {"Cafe  Moa.", false}};
    for (const auto& c : cases) {
        model.setConfirmation(QString::fromLatin1(c.typed));
        EXPECT_EQ(model.submitEnabled(), c.enabled) << '"' << c.typed << '"';
    }
    EXPECT_EQ(model.submitLabel(), u"삭제");
}

TEST_F(CustomerProjectDeleteDialogTest, TheTypedNameAndEnterDeleteTheAppAndCloseTheDialog)
{
    begin();
    auto dialog = open("app-1");
    ASSERT_NE(item(QStringLiteral("customer.project.delete-dialog")), nullptr);
    EXPECT_EQ(item(QStringLiteral("customer.project.delete-dialog"))->width(), 520);
    EXPECT_EQ(text(QStringLiteral("customer.project.delete.title")), u"예시 앱을 삭제할까요?");
    EXPECT_FALSE(route()->barrierDismissible());
    // The alpha 0x99 is 153 of 255, so the barrier is black at 60 percent.
    EXPECT_EQ(route()->barrierColor(), QColor::fromRgba(0x99000000));
    EXPECT_FALSE(submitActive());
    saveShot(QStringLiteral("customer-project-delete-dialog"));
    // The field has the keyboard as the dialog opens.
    typeName(QStringLiteral(" 예시 앱 "));
    EXPECT_EQ(dialogModel()->confirmation(), u" 예시 앱 ");
    EXPECT_TRUE(submitActive());
    scene->key(Qt::Key_Return);
    settleClosing();
    EXPECT_TRUE(dialog->done);
    EXPECT_EQ(item(QStringLiteral("customer.project.delete-dialog")), nullptr);
    const QList<LoggedRequest> calls = fake->requests();
    const auto sent = std::find_if(calls.cbegin(), calls.cend(), [](const LoggedRequest& r) { return r.path == u"/customerWorkspace/deleteProject"; });
    ASSERT_NE(sent, calls.cend());
    // The name was typed with a space on each side, but the request carries it trimmed.
    EXPECT_EQ(parseJson(sent->body).value("confirmationName", std::string()), "예시 앱");
    ASSERT_EQ(controller->snapshot()->projects.size(), 1);
    EXPECT_EQ(controller->snapshot()->projects[0].id, u"app-2");
}

TEST_F(CustomerProjectDeleteDialogTest, ABuildStartingWhileOpenTurnsDeleteOffAtOnce)
{
    // Three build steps match the passSeconds(3) below, after which the build has ended.
    fake->setBuildSteps(3);
    begin();
    auto dialog = open("app-1");
    typeName(QStringLiteral("예시 앱"));
    ASSERT_TRUE(submitActive());
    // The build runs in app-2 while the dialog is about app-1, so a build in another app is enough
    // to block the deletion.
    controller->openProject(QStringLiteral("app-2"));
    auto editing = startTask(controller->edit(QStringLiteral("색을 바꿔 줘"), std::nullopt));
    settle();
    scene->grab();
    ASSERT_TRUE(controller->building());
    EXPECT_FALSE(dialogModel()->submitEnabled());
    EXPECT_FALSE(submitActive());
    // The press skips the button's inactive state, so the missing request shows that the action
    // itself refuses during a build.
    press("customer.project.delete-submit");
    settle();
    EXPECT_EQ(fake->countRequests(QStringLiteral("customerWorkspace"), QStringLiteral("deleteProject")), 0);
    passSeconds(3);
    ASSERT_TRUE(editing->done);
    scene->grab();
    // The typed name was kept through the build, so the button comes back without typing it again.
    EXPECT_TRUE(submitActive());
    EXPECT_FALSE(dialog->done);
}

TEST_F(CustomerProjectDeleteDialogTest, TheDialogClosesByItselfWhenItsSubjectGoes)
{
    const struct {
        const char* what;
        std::function<void()> happen;
    } cases[] = {
        {"signing out", [this] { startTask(controller->signOut()); }},
        {"the app deleted elsewhere",
         [this] {
             // Goes straight to the controller, past the dialog, so the dialog learns of it only
             // from the changed list of apps.
             startTask(controller->deleteProject(app("app-1"), QStringLiteral("예시 앱")));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The old scene goes before the fixture starts over, so no dialog from the last round is
        // left with its bare controller pointer.
        scene.reset();
        startOver();
        begin();
        auto dialog = open("app-1");
        ASSERT_NE(item(QStringLiteral("customer.project.delete-dialog")), nullptr);
        // Half the name keeps the delete button off, so the dialog cannot have closed through its
        // own submit.
        typeName(QStringLiteral("예시"));
        c.happen();
        settleClosing();
        EXPECT_TRUE(dialog->done);
        EXPECT_EQ(item(QStringLiteral("customer.project.delete-dialog")), nullptr);
    }
}

TEST_F(CustomerProjectDeleteDialogTest, AFailureKeepsTheDialogOpenWithTheReasonAndTheTypedName)
{
    const struct {
        const char* what;
        FakeInjection injection;
        bool fallback;
    } cases[] = {
        {"a refusal", {.status = 500}, false},
        // The service answers for another account: the controller drops it without a reason.
        {"an answer for another account",
         {.status = 200,
          .body = dumpJson(Json{{"account", {{"email", "other@example.test"}, {"displayName", "다른 사람"}, {"businessName", ""},
                                              {"plan", "starter"}, {"onboarded", true}, {"notificationsEnabled", false}}},
                                {"projects", Json::array()}, {"activeBuild", nullptr}})},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scene.reset();
        startOver();
        begin(1);
        auto dialog = open("app-1");
        typeName(QStringLiteral("예시 앱"));
        // The injection applies to the next matching request, so it has to be in place before the
        // press.
        fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("deleteProject"), c.injection);
        press("customer.project.delete-submit");
        settleClosing();
        EXPECT_FALSE(dialog->done);
        ASSERT_NE(dialogModel(), nullptr);
        EXPECT_FALSE(dialogModel()->deleting());
        // A refusal leaves its reason in the controller, and the dialog shows that. The dropped
        // answer leaves none, so the dialog falls back to its own fixed text rather than failing
        // silently.
        const QString reason = c.fallback ? CustomerProjectDeleteDialogModel::fallbackError : controller->errorText().value_or(QString());
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_EQ(controller->errorText().has_value(), !c.fallback);
        EXPECT_EQ(text(QStringLiteral("customer.project.delete.error")), reason);
        EXPECT_TRUE(shown(QStringLiteral("customer.project.delete.error")));
        EXPECT_EQ(item(QStringLiteral("customer.project.delete.error"))->property("color").value<QColor>(), QColor::fromRgba(0xFFF04452));
        EXPECT_EQ(dialogModel()->confirmation(), u"예시 앱");
        EXPECT_TRUE(submitActive()) << "ready for another try";
        EXPECT_TRUE(buttonActive(QStringLiteral("customer.project.delete-cancel")));
        if (c.fallback)
            saveShot(QStringLiteral("customer-project-delete-dialog-failed"));
    }
}

TEST_F(CustomerProjectDeleteDialogTest, NothingClosesTheDialogWhileTheDeleteRuns)
{
    begin(1);
    auto dialog = open("app-1");
    typeName(QStringLiteral("예시 앱"));
    // The answer is held for two seconds, which keeps the dialog in its deleting state until the
    // tick below.
    fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("deleteProject"), {.delay = 2s});
    press("customer.project.delete-submit");
    // The request has reached the stand-in, which holds it.
    settle();
    scene->grab();
    ASSERT_TRUE(dialogModel()->deleting());
    EXPECT_EQ(item(QStringLiteral("customer.project.delete-submit"))->property("label").toString(), u"삭제 중…");
    EXPECT_FALSE(submitActive());
    EXPECT_FALSE(buttonActive(QStringLiteral("customer.project.delete-cancel")));
    EXPECT_FALSE(item(QStringLiteral("customer.project.delete-confirmation"))->isEnabled());
    // The ways out are tried one after another: the Escape key, the route's own key and barrier
    // handling, and the cancel button, whose press again skips its inactive state.
    scene->key(Qt::Key_Escape);
    EXPECT_FALSE(route()->dismissByKey());
    EXPECT_FALSE(route()->tapBarrier());
    press("customer.project.delete-cancel");
    settleDialog();
    EXPECT_NE(item(QStringLiteral("customer.project.delete-dialog")), nullptr);
    EXPECT_FALSE(dialog->done);

    // Moves time on by the injected delay, so the answer arrives and the same dialog now closes by
    // itself.
    tick(2s);
    settleClosing();
    EXPECT_TRUE(dialog->done);
    EXPECT_TRUE(controller->snapshot()->projects.isEmpty());
}

TEST_F(CustomerProjectDeleteDialogTest, CancelAndEscapeCloseAnIdleDialog)
{
    begin();
    // Both rounds share one sign-in and one scene, so the second also shows that the dialog can be
    // opened again after a cancel.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "escape" : "cancel");
        auto dialog = open("app-1");
        if (escape)
            scene->key(Qt::Key_Escape);
        else
            press("customer.project.delete-cancel");
        settleClosing();
        EXPECT_TRUE(dialog->done);
        // Both apps are still there, so neither way of closing deleted anything.
        EXPECT_EQ(controller->snapshot()->projects.size(), 2);
    }
}

} // namespace
} // namespace varnel::customer_app::testing
