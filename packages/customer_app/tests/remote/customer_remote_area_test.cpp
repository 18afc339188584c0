// The remote-app area on screen: the list in both forms, the app view with its editor and create
// page, and the dialogs, over the real client and the local stand-in on fake time, found by key.

#include "customer_app/remote/customer_remote_workspace.h"

#include "base/async.h"
#include "customer_app/remote/customer_remote_area_model.h"
#include "customer_app/tests/remote/customer_remote_fixture.h"
#include "customer_app/tests/support/started_task.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/text_field/text_editing_controller.h"

#include <QQmlContext>

namespace varnel::customer_app::testing {
namespace {

using vexa_kit::KitScene;

// Drives the remote-app area through a rendered scene and checks what it shows against the
// controller's state and the requests the fake service received. A test usually seeds projects or
// injects a reply, mounts the workspace with showArea or a dialog on a bare scene from showScene,
// then acts through press, typeInto or the controller itself. Items are looked up by objectName,
// so the keys are the contract between these tests and the panels. The helpers share one scene,
// area and controller, and the area has to be deleted before the controller it was given is reset
// or replaced. Time is fake, so a test settles after a change before it reads the screen.
class CustomerRemoteAreaTest : public CustomerRemoteFixture {
protected:
    // The order matters: the area holds a raw controller pointer and sits in the scene, so it goes
    // first, then the scene, and the fixture's own teardown comes last.
    void TearDown() override
    {
        delete area.data();
        scene.reset();
        CustomerRemoteFixture::TearDown();
    }

    // Inputs of the full form; a test that wants the compact form or another view changes the
    // returned copy before mounting. No value in name means that no app is waiting to be created.
    CustomerRemoteWorkspaceInputs full(std::optional<QString> name = std::nullopt) const
    {
        return {.controller = controller.get(), .remoteAllowed = true, .compact = false, .newAppName = std::move(name)};
    }

    // The root is an empty item that fills the window and serves as the parent for the area and
    // the dialogs. A failed assert here leaves only this helper, and the calling test goes on.
    void showScene(QSize size)
    {
        scene = std::make_unique<KitScene>(QStringLiteral("Item { objectName: \"view\"; anchors.fill: parent }"),
                                           QStringList{QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")}, size,
                                           QStringLiteral("VarnelTheme.dark"));
        ASSERT_TRUE(scene->ok()) << scene->errors();
    }

    // setParentItem sets the visual parent only, so the workspace has no QObject owner here and is
    // deleted by the test or by TearDown. It gets its place and size before its inputs, so what
    // the inputs bring up is laid out at the wanted width from the start.
    void showArea(CustomerRemoteWorkspaceInputs inputs, QSize size = QSize(1200, 800))
    {
        showScene(size);
        area = new CustomerRemoteWorkspace();
        area->setParentItem(scene->item(QStringLiteral("view")));
        area->setSize(QSizeF(size));
        area->setInputs(std::move(inputs));
        settleAll();
    }

    // Finished work changes items, and laying out or drawing those items may start more work, so
    // one pass may not be enough. Three rounds move the scene on by 300 ms in all, and the last
    // settle takes up what the final frame began.
    void settleAll(int held = 0)
    {
        for (int i = 0; i < 3; ++i) {
            settle(held);
            scene->step(100ms);
            scene->grab();
        }
        settle(held);
    }

    // The item of that key that is on show; several panels share keys of their buttons.
    QQuickItem* visible(const QString& key) const
    {
        // Breadth first: items are taken from the front and their children added at the back, so
        // the shallowest visible match wins. A hidden match does not end the search, which is how
        // a key shared by a hidden and a visible panel finds the right one.
        QList<QQuickItem*> pending{scene->window().contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (item->objectName() == key && item->isVisible())
                return item;
            pending << item->childItems();
        }
        return nullptr;
    }

    bool shown(const QString& key) const { return visible(key) != nullptr; }

    // A missing item, a hidden one and one without text all give an empty string, so compare with
    // a text that is not empty.
    QString textOf(const QString& key) const
    {
        QQuickItem* item = visible(key);
        return item ? item->property("text").toString() : QString();
    }

    // Calls the item's pressed by name instead of sending a mouse event, so the button's enabled
    // state is not tested on the way. Use buttonEnabled for that.
    void press(const QString& key)
    {
        QQuickItem* item = visible(key);
        ASSERT_NE(item, nullptr) << key.toStdString();
        QMetaObject::invokeMethod(item, "pressed");
        settleAll();
    }

    // The keyed item wraps the kit's button, and the enabled state is read from that inner one. A
    // missing keyed item gives false but also records a failure, so an expected false cannot pass
    // just because the button is not there.
    bool buttonEnabled(const QString& key) const
    {
        QQuickItem* item = visible(key);
        EXPECT_NE(item, nullptr) << key.toStdString();
        auto* kit = item ? item->findChild<QQuickItem*>(QStringLiteral("varnel.ui.button.kit")) : nullptr;
        return kit && kit->property("isEnabled").toBool();
    }

    // The text of a customer field, set as if typed.
    void typeInto(const QString& key, const QString& text)
    {
        QQuickItem* field = scene->item(key);
        ASSERT_NE(field, nullptr) << key.toStdString();
        // The text belongs to the editing controller reached through field, logic and
        // effectiveController. Setting it there makes the change come from below the field, as
        // typing does, instead of overwriting the field's own text property.
        QObject* input = field->property("field").value<QObject*>();
        ASSERT_NE(input, nullptr);
        QObject* logic = input->property("logic").value<QObject*>();
        QObject* edited = logic ? logic->property("effectiveController").value<QObject*>() : nullptr;
        ASSERT_NE(edited, nullptr);
        edited->setProperty("text", text);
        settleAll();
    }

    QString fieldText(const QString& key) const
    {
        QQuickItem* field = scene->item(key);
        return field ? field->property("text").toString() : QString();
    }

    // Polls until no turn runs, as the editor on screen would.
    void finishTurns()
    {
        // Stops as soon as the turn is over and gives up after 120 fake seconds, so a turn that
        // never ends fails the assert below instead of hanging the run.
        for (int i = 0; i < 120 && controller->turnActive(); ++i)
            tick(1s);
        ASSERT_FALSE(controller->turnActive());
    }

    // An app made by the person, open, its create turn done, then each request in `requests` done.
    void makeApp(const QString& name, const QStringList& requests = {})
    {
        // Each turn is finished before the next request goes out, so the turns run one after
        // another. The create turn and each request then leave one saved point apiece, which the
        // history test counts on.
        controller->show();
        run(controller->load());
        ASSERT_TRUE(run(controller->create(name)));
        finishTurns();
        for (const QString& request : requests) {
            ASSERT_TRUE(run(controller->send(request)));
            finishTurns();
        }
        tick(0ms);
    }

    // The outside of the dialog, pressed and released as a mouse would.
    void tapBarrier()
    {
        // Four pixels in from the bottom left corner, which a centred dialog does not reach: in a
        // 640 by 640 window this is the point (4, 636).
        const QPointF corner(4, scene->window().height() - 4);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The buttons argument is the state after the event, so the press carries the left
            // button and the release carries none.
            QMouseEvent event(type, corner, corner, Qt::LeftButton, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(&scene->window(), &event);
        }
        settleAll();
    }

    QQuickItem* view() const { return scene->item(QStringLiteral("view")); }

    std::unique_ptr<KitScene> scene;
    // Guarded, not owning: it turns null when the workspace is deleted, so TearDown may delete
    // again after a test has already done so.
    QPointer<CustomerRemoteWorkspace> area;
};

TEST_F(CustomerRemoteAreaTest, APendingNameBecomesTheCreatePageOnceTheListIsKnownUnlessTheFeatureIsRefused)
{
    showArea(full(QStringLiteral("가계부")));
    EXPECT_EQ(area->viewInForce(), CustomerRemoteView::app);
    EXPECT_TRUE(shown(QStringLiteral("customer.remote.create.page")));
    EXPECT_EQ(fieldText(QStringLiteral("customer.remote.create.name")), QStringLiteral("가계부"));
    EXPECT_TRUE(controller->creating());
    EXPECT_EQ(received("create"), 0) << "the person still confirms the name";

    // The second half mounts again with the same name while the service refuses the feature. The
    // area goes before the reset so that it does not watch its controller being cleared, and the
    // reset makes the new mount learn of the refusal from its own load.
    delete area.data();
    controller->reset();
    fake->setRemoteUnavailable(userId, QStringLiteral("REMOTE_UNAVAILABLE"));
    showArea(full(QStringLiteral("가계부")));
    EXPECT_EQ(area->viewInForce(), CustomerRemoteView::list);
    // Both the request and the name have to be gone; if either stayed, the create page could still
    // come up once the service accepts the person again.
    EXPECT_FALSE(area->createRequested());
    EXPECT_EQ(area->initialName(), QString()) << "dropped for good";
    EXPECT_TRUE(shown(QStringLiteral("customer.remote.unavailable")));
    EXPECT_FALSE(shown(QStringLiteral("customer.remote.create.page")));
}

TEST_F(CustomerRemoteAreaTest, ALoadThatNeverEndsLeavesTheCompactListEmptyAndShowsTheFullListLoading)
{
    const struct Case {
        bool compact;
        bool loadingShown;
    } cases[] = {{true, false}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.compact ? "compact" : "full");
        // Injected inside the loop because it covers the next snapshot call, and each round makes
        // one of its own.
        fake->injectNext(QStringLiteral("customerRemote"), QStringLiteral("snapshot"), {.neverAnswer = true});
        CustomerRemoteWorkspaceInputs inputs = full();
        inputs.compact = c.compact;
        // The compact list does not load by itself, so the test plays the host and starts the
        // load. It is detached because the answer never comes and waiting for it would not end.
        // The full form starts its own load when mounted.
        if (c.compact)
            detach(controller->load(), QStringLiteral("the host's load"));
        showArea(std::move(inputs));
        EXPECT_TRUE(controller->loading());
        EXPECT_EQ(shown(QStringLiteral("customer.remote.loading")), c.loadingShown);
        EXPECT_FALSE(shown(QStringLiteral("customer.remote.section")));
        if (c.compact) {
            EXPECT_FALSE(shown(QStringLiteral("customer.remote.spinner")));
        }
        delete area.data();
        // The old controller is stuck in its unanswered load, so the next round needs a new one.
        // The area that points to the old one is deleted first.
        controller = std::make_unique<CustomerRemoteController>(service.get(), &time);
    }
}

TEST_F(CustomerRemoteAreaTest, RetryAfterAFailedLoadLoadsAgainWithTheSpinnerBack)
{
    injectReply("snapshot", 400, Json{{"message", "bad request"}});
    showArea(full());
    ASSERT_TRUE(shown(QStringLiteral("customer.remote.load_failed")));
    // Taken after the failed load, so that the check below measures just the request that the
    // retry adds.
    const int loads = received("snapshot");

    // Holding the reply back for five fake seconds leaves time to see the loading state; tick(5s)
    // then lets the answer through.
    fake->injectNext(QStringLiteral("customerRemote"), QStringLiteral("snapshot"), {.delay = 5s});
    press(QStringLiteral("customer.remote.retry"));
    EXPECT_EQ(received("snapshot"), loads + 1);
    EXPECT_TRUE(shown(QStringLiteral("customer.remote.loading")));
    EXPECT_FALSE(shown(QStringLiteral("customer.remote.load_failed")));
    tick(5s);
    settleAll();
    EXPECT_TRUE(shown(QStringLiteral("customer.remote.list")));
    // No project was seeded, so a load that succeeds ends in the list with its empty message.
    EXPECT_TRUE(shown(QStringLiteral("customer.remote.empty")));
}

TEST_F(CustomerRemoteAreaTest, RowsTellEachAppsStateAndOfferOnlyWhatItAllows)
{
    fake->putRemoteProject(userId, QStringLiteral("r1"), QStringLiteral("책방"), QStringLiteral("ready"), QStringLiteral("ready"));
    fake->putRemoteProject(userId, QStringLiteral("r2"), QStringLiteral("실패한 앱"), QStringLiteral("failed"));
    // Enough steps to keep the new app's create turn running through all the checks below.
    fake->setRemoteTurnSteps(100);
    showArea(full());
    ASSERT_TRUE(run(controller->create(QStringLiteral("새 앱"))));
    settleAll();
    // Read while the new app is still the selected one; leave then takes the area back to the
    // list, where its row is checked.
    const QString made = *controller->selectedId();
    controller->leave();
    run(controller->load());
    settleAll();
    ASSERT_TRUE(controller->turnActive()) << "the create turn of the new app runs";

    // The state line and the open button depend on the app, while delete is offered on all three
    // rows. The failed app cannot be opened, and the app whose create turn still runs can.
    const struct Row {
        QString id;
        QString line;
        bool open;
    } rows[] = {
        {QStringLiteral("r1"), QStringLiteral("작업 공간이 켜져 있어요"), true},
        {QStringLiteral("r2"), QStringLiteral("만들지 못했어요. 지우고 다시 만들어 주세요."), false},
        {made, QStringLiteral("만드는 중이에요"), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id.toStdString());
        const QString key = QStringLiteral("customer.remote.project.") + row.id;
        ASSERT_TRUE(shown(key));
        EXPECT_EQ(textOf(key + QStringLiteral(".state")), row.line);
        EXPECT_TRUE(shown(QStringLiteral("customer.remote.delete.") + row.id));
        EXPECT_EQ(shown(QStringLiteral("customer.remote.open.") + row.id), row.open);
        EXPECT_FALSE(shown(QStringLiteral("customer.remote.stop.") + row.id)) << "only in read-only mode";
        EXPECT_TRUE(buttonEnabled(QStringLiteral("customer.remote.delete.") + row.id));
    }

    // Any action in flight turns every row's delete off.
    fake->injectNext(QStringLiteral("customerRemote"), QStringLiteral("cancelTurn"), {.delay = 5s});
    // Started without waiting, since run would not come back until the cancel is answered. The
    // held reply keeps the controller busy for the checks.
    auto cancelling = startTask(controller->cancel());
    settleAll();
    ASSERT_TRUE(controller->busy());
    for (const Row& row : rows)
        EXPECT_FALSE(buttonEnabled(QStringLiteral("customer.remote.delete.") + row.id)) << row.id.toStdString();
    // Lets the held reply arrive, so the cancel does not outlive the test's objects.
    tick(5s);
}

TEST_F(CustomerRemoteAreaTest, TheEditorStandsSideBySideFrom850WideAndStacksBelow)
{
    fake->putRemoteProject(userId, QStringLiteral("r1"), QStringLiteral("책방"), QStringLiteral("ready"), QStringLiteral("ready"));
    // 850 is the narrowest width that stands side by side and 849 the widest that stacks, so the
    // pair pins the limit exactly.
    for (int width : {850, 849}) {
        SCOPED_TRACE(width);
        // A new controller for each width, so the app opened in the round before is not still
        // selected and the area starts from the list.
        controller = std::make_unique<CustomerRemoteController>(service.get(), &time);
        showArea(full(), QSize(width, 800));
        press(QStringLiteral("customer.remote.open.r1"));
        ASSERT_TRUE(shown(QStringLiteral("customer.remote.editor.r1")));
        QQuickItem* conversation = scene->item(QStringLiteral("customer.remote.conversation"));
        ASSERT_NE(conversation, nullptr);
        if (width == 850) {
            EXPECT_EQ(conversation->width(), 400);
        } else {
            // Stacked, the conversation takes the full 849 and stays under 400 of the 800 height,
            // which leaves the larger part to the stage. Side by side it is 400 wide.
            EXPECT_EQ(conversation->width(), width);
            EXPECT_LT(conversation->height(), 800 / 2);
        }
        delete area.data();
    }
}

TEST_F(CustomerRemoteAreaTest, OpeningAnotherAppGivesAFreshEditor)
{
    fake->putRemoteProject(userId, QStringLiteral("r1"), QStringLiteral("책방"), QStringLiteral("ready"), QStringLiteral("ready"));
    fake->putRemoteProject(userId, QStringLiteral("r2"), QStringLiteral("카페"), QStringLiteral("ready"), QStringLiteral("ready"));
    showArea(full());
    press(QStringLiteral("customer.remote.open.r1"));
    // Two pieces of editor state are changed for r1, the unsent text and the chosen device,
    // because either could leak into the next app if the editor were reused as it stands.
    auto* text = qobject_cast<vexa_kit::TextEditingController*>(scene->item(QStringLiteral("customer.remote.editor"))
                                                                     ->findChild<QObject*>(QStringLiteral("customer.remote.composer.text")));
    ASSERT_NE(text, nullptr);
    text->setText(QStringLiteral("제목을 바꿔 주세요"));
    scene->item(QStringLiteral("customer.remote.editor"))->setProperty("deviceIndex", 2);

    // Goes straight from r1 to r2 without leaving to the list, the case in which an editor could
    // be kept. The empty callback is allowed.
    CustomerRemoteWorkspace::open(controller.get(), QStringLiteral("r2"), {});
    settleAll();
    // Editor and text controller are looked up again, since the pointers taken for r1 may no
    // longer be valid.
    QQuickItem* editor = scene->item(QStringLiteral("customer.remote.editor"));
    ASSERT_TRUE(shown(QStringLiteral("customer.remote.editor.r2")));
    EXPECT_EQ(editor->property("deviceIndex").toInt(), 0);
    auto* fresh = qobject_cast<vexa_kit::TextEditingController*>(editor->findChild<QObject*>(QStringLiteral("customer.remote.composer.text")));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->text(), QString());
}

TEST_F(CustomerRemoteAreaTest, TheCreatePageTakesOneToSixtyCharactersAndKeepsWhatWasTyped)
{
    showArea(full(QStringLiteral("독서 모임")));
    ASSERT_TRUE(shown(QStringLiteral("customer.remote.create.page")));
    typeInto(QStringLiteral("customer.remote.create.name"), QStringLiteral("내가 고친 이름"));
    // A change of the controller rebuilds the page; the typed name stays.
    controller->dismissError();
    // Detached because the test needs just the changes the reload causes on the controller, not
    // its result. If the page took the pending name again on a rebuild, the field would fall back
    // to the name given to full.
    detach(controller->load(), QStringLiteral("a reload"));
    settleAll();
    EXPECT_EQ(fieldText(QStringLiteral("customer.remote.create.name")), QStringLiteral("내가 고친 이름"));

    // The length is counted after trimming: 2 + 60 + 2 typed characters count as 60 and pass, 61
    // letters are one too many, and three spaces count as none.
    const struct Case {
        QString name;
        bool enabled;
    } cases[] = {
        {QStringLiteral("  ") + QString(60, QLatin1Char('a')) + QStringLiteral("  "), true},
        {QString(61, QLatin1Char('a')), false},
        {QStringLiteral("   "), false},
        {QStringLiteral("a"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        typeInto(QStringLiteral("customer.remote.create.name"), c.name);
        EXPECT_EQ(buttonEnabled(QStringLiteral("customer.remote.create.submit")), c.enabled);
    }
}

TEST_F(CustomerRemoteAreaTest, AQmlHostEmbedsTheCompactListAndHearsTheViewItAsksFor)
{
    fake->putRemoteProject(userId, QStringLiteral("r1"), QStringLiteral("책방"), QStringLiteral("ready"), QStringLiteral("ready"));
    run(controller->load());
    // The host gives the list its implicit height and keeps the views it is asked for. The handler
    // assigns a new array made by concat, so each call adds one entry and a second call would show
    // in the comparison below.
    scene = std::make_unique<KitScene>(QStringLiteral("Column {\n"
                                                      "    property var asked: []\n"
                                                      "    objectName: \"host\"\n"
                                                      "    width: 900\n"
                                                      "    CustomerRemoteWorkspace {\n"
                                                      "        objectName: \"embedded\"\n"
                                                      "        width: 900\n"
                                                      "        height: implicitHeight\n"
                                                      "        usable: true\n"
                                                      "        compact: true\n"
                                                      "        view: \"list\"\n"
                                                      "        viewAction: (view) => parent.asked = parent.asked.concat([view])\n"
                                                      "    }\n"
                                                      "}"),
                                       QStringList{QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")}, QSize(900, 700),
                                       QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene->ok()) << scene->errors();
    QQuickItem* embedded = scene->item(QStringLiteral("embedded"));
    ASSERT_NE(embedded, nullptr);
    // Set from C++ once the scene stands, since the QML text has no name for this controller. The
    // embedded area therefore has to cope with having none at first.
    embedded->setProperty("controller", QVariant::fromValue(controller.get()));
    settleAll();
    ASSERT_TRUE(shown(QStringLiteral("customer.remote.project.r1")));
    EXPECT_GT(embedded->implicitHeight(), 0) << "the host lays the list out by its height";
    // The one request is the test's own load above, so the embedded list has sent none.
    EXPECT_EQ(received("snapshot"), 1) << "the compact list leaves loading to its host";

    press(QStringLiteral("customer.remote.open.r1"));
    // The app is selected on the controller, but the change of view is only asked for: the host
    // hears "app" once and decides itself whether to switch.
    EXPECT_EQ(scene->item(QStringLiteral("host"))->property("asked").toStringList(), QStringList{QStringLiteral("app")});
    EXPECT_EQ(controller->selectedId(), QStringLiteral("r1"));
}

TEST_F(CustomerRemoteAreaTest, ATurnedOffSessionOffersTurningItOnAgainOnTheStage)
{
    fake->putRemoteProject(userId, QStringLiteral("r1"), QStringLiteral("책방"), QStringLiteral("ready"), QStringLiteral("ready"));
    showArea(full());
    press(QStringLiteral("customer.remote.open.r1"));
    // Opening wakes the session; once it is ready the stage offers no restart.
    for (int i = 0; i < 30 && !(controller->session() && controller->session()->ready()); ++i)
        tick(1s);
    settleAll();
    ASSERT_TRUE(controller->session() && controller->session()->ready());
    EXPECT_FALSE(shown(QStringLiteral("customer.remote.restart")));

    ASSERT_TRUE(run(controller->closeSession()));
    settleAll();
    ASSERT_TRUE(shown(QStringLiteral("customer.remote.session")));
    ASSERT_TRUE(buttonEnabled(QStringLiteral("customer.remote.restart")));
    // Counted after the first opening, which may have asked for a session already, so the check
    // sees the restart alone.
    const int opened = received("openSession");
    press(QStringLiteral("customer.remote.restart"));
    settleAll();
    EXPECT_EQ(received("openSession"), opened + 1);
    ASSERT_TRUE(controller->session());
    // Both states are accepted, because how far the session has come depends on how much the
    // settling lets through.
    EXPECT_TRUE(controller->session()->starting() || controller->session()->ready());
}

TEST_F(CustomerRemoteAreaTest, ACreatingAppOpensWithTheComposerOff)
{
    const struct Case {
        QString state;
        bool composer;
    } cases[] = {{QStringLiteral("ready"), true}, {QStringLiteral("creating"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.toStdString());
        fake->putRemoteProject(userId, QStringLiteral("r1"), QStringLiteral("책방"), c.state, QStringLiteral("ready"));
        controller = std::make_unique<CustomerRemoteController>(service.get(), &time);
        showArea(full());
        press(QStringLiteral("customer.remote.open.r1"));
        ASSERT_TRUE(shown(QStringLiteral("customer.remote.editor.r1")));
        QQuickItem* composer = visible(QStringLiteral("customer.remote.composer"));
        ASSERT_NE(composer, nullptr);
        // Checks the panel's flag and also the field's real state, so a flag that is set but never
        // reaches the field would be noticed.
        EXPECT_EQ(composer->property("composerEnabled").toBool(), c.composer);
        QQuickItem* field = composer->findChild<QQuickItem*>(QStringLiteral("editor.composer.field"));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->isEnabled(), c.composer);
        delete area.data();
    }
}

TEST_F(CustomerRemoteAreaTest, ARunningRevertReadsAsGoingBack)
{
    makeApp(QStringLiteral("책방"), {QStringLiteral("제목을 바꿔 주세요")});
    const QList<CustomerRemoteTurn> points = controller->savedPoints();
    // Found by its kind and not by its position, so the test does not depend on the order of the
    // saved points.
    const auto created = std::find_if(points.cbegin(), points.cend(), [](const CustomerRemoteTurn& t) { return t.kind == u"create"; });
    ASSERT_NE(created, points.cend());
    ASSERT_TRUE(created->resultCommit.has_value());
    CustomerRemoteWorkspaceInputs inputs = full();
    // makeApp leaves the app open on the controller, so the area is told to start in the app view
    // and shows the editor without a press on the list.
    inputs.view = CustomerRemoteView::app;
    showArea(std::move(inputs));
    ASSERT_TRUE(shown(QStringLiteral("customer.remote.editor.") + *controller->selectedId()));

    // Raised only after makeApp, whose turns had to finish within their polling limit. The revert
    // now stays running long enough to be read.
    fake->setRemoteTurnSteps(100);
    ASSERT_TRUE(run(controller->revert(*created->resultCommit)));
    // The revert is the newest turn, so last() is the one to watch. It waits in the queue first,
    // and the texts checked below belong to the running state.
    for (int i = 0; i < 10 && controller->thread().last().state == u"queued"; ++i)
        tick(1s);
    settleAll();
    ASSERT_TRUE(controller->turnActive());
    ASSERT_EQ(controller->thread().last().state, QStringLiteral("running"));
    const QString turn = QStringLiteral("customer.remote.turn.") + controller->thread().last().id;
    EXPECT_EQ(controller->thread().last().kind, QStringLiteral("revert"));
    QQuickItem* bubble = visible(turn + QStringLiteral(".request"));
    ASSERT_NE(bubble, nullptr);
    ASSERT_FALSE(bubble->childItems().isEmpty());
    // The request bubble of a revert shows a fixed line in the place where a chat turn has the
    // person's words.
    EXPECT_EQ(bubble->childItems().first()->property("text").toString(), QStringLiteral("이 시점으로 되돌리기"));
    EXPECT_EQ(textOf(turn + QStringLiteral(".status")), QStringLiteral("되돌리는 중이에요"));
    EXPECT_FALSE(shown(turn + QStringLiteral(".ended")));
}

TEST_F(CustomerRemoteAreaTest, TheDeleteDialogTakesTheNameWithATrailingSpaceAndSendsItAsTyped)
{
    fake->putRemoteProject(userId, QStringLiteral("r1"), QStringLiteral("책방"), QStringLiteral("ready"));
    run(controller->load());
    showScene(QSize(640, 640));
    // Started and not awaited, because the task ends when the dialog closes and the test has to
    // act while it is open. dialog->done tells when that has happened.
    auto dialog = startVoidTask(showCustomerRemoteDeleteDialog(view(), controller.get(), controller->snapshot()->projects.first()));
    settleAll();
    ASSERT_TRUE(shown(QStringLiteral("customer.remote.delete")));
    // Spaces at either end are ignored when the name is compared, but a part of the name is not
    // enough. The order counts: the last text stays in the field and is the one sent by the press
    // below.
    const struct Case {
        QString typed;
        bool enabled;
    } cases[] = {{QString(), false}, {QStringLiteral("책"), false}, {QStringLiteral(" 책방"), true}, {QStringLiteral("책방 "), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        typeInto(QStringLiteral("customer.remote.delete.name"), c.typed);
        EXPECT_EQ(buttonEnabled(QStringLiteral("customer.remote.delete.confirm")), c.enabled);
    }

    press(QStringLiteral("customer.remote.delete.confirm"));
    settleAll();
    const Json sent = lastBodyTo("deleteProject");
    ASSERT_TRUE(sent.is_object());
    // Trimming serves only the comparison; the body carries the trailing space just as it was
    // typed.
    EXPECT_EQ(sent.value("confirmationName", std::string()), "책방 ");
    EXPECT_TRUE(controller->snapshot()->projects.isEmpty());
    EXPECT_TRUE(dialog->done) << "a deletion that went through closes the dialog";
    EXPECT_FALSE(shown(QStringLiteral("customer.remote.delete")));
}

TEST_F(CustomerRemoteAreaTest, TheHistoryMarksTheCurrentPointAndAnActiveTurnStopsEveryRevert)
{
    showScene(QSize(640, 640));
    makeApp(QStringLiteral("책방"));
    auto dialog = startVoidTask(showCustomerRemoteHistory(view(), controller.get()));
    settleAll();
    ASSERT_TRUE(shown(QStringLiteral("customer.remote.history")));
    const QList<CustomerRemoteTurn> only = controller->savedPoints();
    ASSERT_EQ(only.size(), 1) << "only the create turn";
    const QString created = QStringLiteral("customer.remote.point.") + only.first().id;
    ASSERT_TRUE(shown(created));
    QStringList labels;
    // The point's label is searched for by its text, so the visible texts under the point are
    // gathered and also printed when the label is missing.
    for (QQuickItem* line : visible(created)->findChildren<QQuickItem*>())
        if (line->isVisible() && line->property("text").isValid())
            labels << line->property("text").toString();
    EXPECT_TRUE(labels.contains(QStringLiteral("처음 만든 앱"))) << labels.join(u'|').toStdString();
    // The create point is where the app stands now, so it bears the mark and has no revert button.
    EXPECT_TRUE(shown(created + QStringLiteral(".now")));
    EXPECT_FALSE(shown(created + QStringLiteral(".revert")));
    EXPECT_FALSE(shown(QStringLiteral("customer.remote.history.empty")));
    tapBarrier();
    ASSERT_TRUE(dialog->done);

    for (const QString& request : {QStringLiteral("제목을 바꿔 주세요"), QStringLiteral("버튼을 크게 해 주세요")}) {
        ASSERT_TRUE(run(controller->send(request)));
        finishTurns();
    }
    // Raised only now, so the two requests above could finish; the third one stays running while
    // the history is open.
    fake->setRemoteTurnSteps(100);
    ASSERT_TRUE(run(controller->send(QStringLiteral("색을 바꿔 주세요"))));
    ASSERT_TRUE(controller->turnActive());
    dialog = startVoidTask(showCustomerRemoteHistory(view(), controller.get()));
    settleAll();
    const QList<CustomerRemoteTurn> points = controller->savedPoints();
    ASSERT_EQ(points.size(), 3) << "the running request is no point yet";
    // Three points less the current one leave two with a revert button. The count proves that the
    // loop did check both and did not skip them as current.
    int reverts = 0;
    for (const CustomerRemoteTurn& point : points) {
        const QString key = QStringLiteral("customer.remote.point.") + point.id;
        SCOPED_TRACE(key.toStdString());
        ASSERT_TRUE(shown(key));
        if (shown(key + QStringLiteral(".now")))
            continue;
        ++reverts;
        EXPECT_FALSE(buttonEnabled(key + QStringLiteral(".revert")));
    }
    EXPECT_EQ(reverts, 2);
}

TEST_F(CustomerRemoteAreaTest, AnAppWithoutConversationsSaysSo)
{
    showScene(QSize(640, 640));
    makeApp(QStringLiteral("책방"));
    // A create turn alone starts no conversation, so the app is open and its list is still empty.
    auto dialog = startVoidTask(showCustomerRemoteConversations(view(), controller.get()));
    settleAll();
    ASSERT_TRUE(shown(QStringLiteral("customer.remote.conversations")));
    EXPECT_EQ(textOf(QStringLiteral("customer.remote.conversations.empty")), QStringLiteral("아직 대화가 없어요."));
}

TEST_F(CustomerRemoteAreaTest, EachDialogSitsOverADarkBarrierThatClosesItOnATap)
{
    fake->putRemoteProject(userId, QStringLiteral("r1"), QStringLiteral("책방"), QStringLiteral("ready"), QStringLiteral("ready"));
    // The delete case dereferences controller->project(), so an app has to be open before any of
    // the dialogs is started.
    openOnScreen(QStringLiteral("r1"));
    const struct Case {
        const char* key;
        std::function<QCoro::Task<void>(QQuickItem*)> open;
    } cases[] = {
        {"customer.remote.delete",
         [this](QQuickItem* at) { return showCustomerRemoteDeleteDialog(at, controller.get(), *controller->project()); }},
        {"customer.remote.history", [this](QQuickItem* at) { return showCustomerRemoteHistory(at, controller.get()); }},
        {"customer.remote.conversations", [this](QQuickItem* at) { return showCustomerRemoteConversations(at, controller.get()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each dialog gets a scene of its own, so the barrier found below cannot be one left by
        // the dialog before it.
        showScene(QSize(640, 640));
        auto dialog = startVoidTask(c.open(view()));
        settleAll();
        ASSERT_TRUE(shown(QLatin1String(c.key)));
        QQuickItem* barrier = visible(QStringLiteral("varnel.vexa_kit.dialog.barrier"));
        ASSERT_NE(barrier, nullptr);
        // The colour is written alpha first: 0x99 is 153 of 255, so the barrier is black at 60
        // percent.
        EXPECT_EQ(barrier->property("color").value<QColor>(), QColor::fromRgba(0x99000000));
        tapBarrier();
        EXPECT_TRUE(dialog->done);
        EXPECT_FALSE(shown(QLatin1String(c.key)));
    }
}

} // namespace
} // namespace varnel::customer_app::testing
