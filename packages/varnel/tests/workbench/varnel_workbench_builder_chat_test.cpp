// The chat area's builder chat over a real session database: the root's active session found or
// started, the app sidebar's new conversation, the readiness check that holds edits back while a
// document is unsaved, and the chat on screen, with a screenshot.

#include "varnel/tests/workbench/workbench_fixture.h"
#include "varnel/workbench/varnel_workbench_view_model.h"

#include "project_builder_app/session/builder_session_store.h"
#include "project_builder_app/testing/fake_managed_agent_host.h"
#include "project_builder_app/testing/fake_managed_file_bridge.h"
#include "varnel/managed/managed_workspace_sessions.h"
#include "project_builder_app/session/workspace_chat_view.h"
#include "varnel/ide_workspace/desktop_session_database.h"

#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTemporaryDir>

namespace varnel::app::workbench_testing {
namespace {

using project_builder_app::BuilderSession;
using project_builder_app::BuilderSessionStore;
using project_builder_app::WorkspaceChatView;
using vexa_kit::KitScene;

// Usual order in a test: store rows if needed, open the workbench over the store, then show() it.
// The store reads its rows from a database in a temporary folder, so tests share no sessions.
class BuilderChatTest : public WorkbenchTest {
protected:
    // Members of this class are destroyed before those of its base. Without the reset here, the
    // store would go first and the inherited workbench would still point to it.
    ~BuilderChatTest() override
    {
        // The workbench reads the store to its end.
        bench.reset();
    }
    void TearDown() override
    {
        // The view goes before the scene whose engine created it, and takes the model along as its
        // child. Deleting null is fine for tests that never call show().
        delete view;
        scene.reset();
    }

    // Every call opens the database again with the same folder and scope, so rows written through
    // one handle can be read through the next.
    std::shared_ptr<DesktopSessionDatabase> database() { return DesktopSessionDatabase::open(support.path(), QStringLiteral("scope")); }
    // A stored session of the root with a first turn, made active.
    void storeTitledSession(const QString& id, const char* prompt)
    {
        // Rows are written straight to the database, so this has to happen before
        // openWithSessions() makes the store. The first turn's prompt is what the chat later shows
        // as its title.
        auto rows = database();
        rows->writeSession(Json{{"version", 1},
                                {"id", toStd(id)},
                                {"project", toStd(workspace.root())},
                                {"createdAt", "2026-01-02T03:04:05.000"},
                                {"builder", nullptr},
                                {"chat", Json{{"draft", ""},
                                              {"phase", "applied"},
                                              {"error", nullptr},
                                              {"turns", Json::array({Json{{"prompt", prompt}, {"reply", ""}, {"undone", false}}})}}}});
        // Writing a row does not choose it; the active session of a root is recorded separately.
        rows->activate(workspace.root(), id);
        rows->close();
    }
    void openWithSessions(VarnelShellMode mode = VarnelShellMode::chat)
    {
        // The workbench gets only a raw pointer, so the store is made first and kept by the
        // fixture.
        store = std::make_unique<BuilderSessionStore>(project_builder_app::BuilderAccessPolicy{}, nullptr, database());
        open([&](VarnelWorkbenchStateInputs& made) {
            made.initialMode = mode;
            made.builderSessions = store.get();
        });
    }
    // A failed assertion in here returns from this function only. The workbench must already be
    // open, because the model is built over it.
    void show()
    {
        scene = std::make_unique<KitScene>(QStringLiteral("Item { objectName: \"host\"; anchors.fill: parent }"),
                                           QStringList{QStringLiteral("varnel.varnel")}, QSize(1200, 720));
        ASSERT_TRUE(scene->ok()) << scene->errors();
        ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene->engine()).iconResolver());
        model = new VarnelWorkbenchViewModel(bench.get());
        QQmlComponent component(&scene->engine());
        component.setData("import QtQuick\nimport varnel.varnel\nVarnelWorkbench { anchors.fill: parent }",
                          QUrl(QStringLiteral("qrc:/workbench_builder_chat_test.qml")));
        // Creation is split in two so that the model is set before bindings are completed. With a
        // plain create() the view would first evaluate them without a model.
        view = qobject_cast<QQuickItem*>(component.beginCreate(scene->engine().rootContext()));
        ASSERT_NE(view, nullptr) << component.errorString().toStdString();
        component.setInitialProperties(view, {{QStringLiteral("model"), QVariant::fromValue(model)}});
        // This sets the visual parent only, not the owner, which is why TearDown deletes the view
        // itself.
        view->setParentItem(scene->item(QStringLiteral("host")));
        component.completeCreate();
        // From here on the view owns the model, and deleting the view deletes both.
        model->setParent(view);
        scene->grab();
    }
    bool visibleOnScreen(const QString& key) const
    {
        QQuickItem* item = scene->item(key);
        // Opacity is not passed on to the children's own values, so an item inside a fully
        // transparent parent still reports 1. Each ancestor is therefore checked. A missing item
        // skips the loop and gives false below.
        for (QQuickItem* up = item; up; up = up->parentItem())
            if (!up->isVisible() || up->opacity() == 0)
                return false;
        return item != nullptr;
    }
    void click(QQuickItem* item)
    {
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, scene->window().mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            // Each event gets a later time, 1 ms after the one before, so a press and its release
            // count as a tap and not as a long press.
            event.setTimestamp(++stamp);
            QGuiApplication::sendEvent(&scene->window(), &event);
        }
    }
    // Null when the model has no builder chat. It reads the model, so show() must have run.
    WorkspaceChatView* chat() const { return qobject_cast<WorkspaceChatView*>(model->builderChat()); }

    // Declared before the store so that it is destroyed after it: the folder is removed only once
    // the store is gone.
    QTemporaryDir support;
    std::unique_ptr<BuilderSessionStore> store;
    vexa_kit::ManualAnimationDriver animations;
    std::unique_ptr<KitScene> scene;
    VarnelWorkbenchViewModel* model = nullptr;
    QQuickItem* view = nullptr;
    quint64 stamp = 1000;
};

TEST_F(BuilderChatTest, SessionsStartedInTheStoreAreReadBackFromTheDatabase)
{
    store = std::make_unique<BuilderSessionStore>(project_builder_app::BuilderAccessPolicy{}, nullptr, database());
    // Asking for the active session of a project without one starts it, and asking again must
    // return the same one rather than start another.
    const BuilderSession first = store->activeFor(QStringLiteral("/p"));
    EXPECT_EQ(store->activeFor(QStringLiteral("/p")).id(), first.id());
    // An untouched session is the new one already; one with a draft is not.
    EXPECT_EQ(store->startNew(QStringLiteral("/p")).id(), first.id());
    // A draft is enough to make the session count as used, so the next startNew() has to make a
    // second one.
    store->workspaceChatFor(first, nullptr)->setDraft(QStringLiteral("초안"));
    const BuilderSession second = store->startNew(QStringLiteral("/p"));
    EXPECT_EQ(store->saveError(), std::nullopt);
    // The first store is finished before another opens the same database, so what is read below
    // comes from stored rows and not from memory.
    store->dispose();

    // Every row passes the start-up check, in order, with the last started one active.
    BuilderSessionStore reopened(project_builder_app::BuilderAccessPolicy{}, nullptr, database());
    const QList<BuilderSession> sessions = reopened.sessionsFor(QStringLiteral("/p"));
    ASSERT_EQ(sessions.size(), 2);
    EXPECT_EQ(sessions[0].id(), first.id());
    EXPECT_EQ(sessions[1].id(), second.id());
    EXPECT_EQ(reopened.activeIdFor(QStringLiteral("/p")), second.id());
    // The creation time must survive being written and read back without losing precision.
    EXPECT_EQ(sessions[1].createdAt(), second.createdAt());
    reopened.dispose();
}

TEST_F(BuilderChatTest, TheChatAreaShowsTheActiveSessionAndNewConversationStartsAnother)
{
    // The row is stored before the store is made, so the workbench has to find this session
    // instead of starting its own.
    storeTitledSession(QStringLiteral("first"), "로그인 화면을 고쳐 줘");
    openWithSessions();
    show();
    ASSERT_NE(chat(), nullptr);
    EXPECT_EQ(chat()->key(), u"workspace-chat-first");
    EXPECT_EQ(chat()->projectPath(), workspace.root());
    EXPECT_TRUE(visibleOnScreen(QStringLiteral("workspace-chat-first")));
    QQuickItem* title = scene->item(QStringLiteral("varnel.workspace_chat.title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), u"로그인 화면을 고쳐 줘");
    EXPECT_TRUE(visibleOnScreen(QStringLiteral("varnel.workspace_chat.title")));
    scene->saveScreenshots(QStringLiteral("workbench_builder_chat"), animations);

    QQuickItem* newTask = scene->item(QStringLiteral("varnel.sidebar.new_task"));
    ASSERT_NE(newTask, nullptr);
    click(newTask);
    // Renders a frame after the click, so the items of the new chat exist before they are looked
    // up.
    scene->grab();
    const QList<BuilderSession> sessions = store->sessionsFor(workspace.root());
    // The stored session comes first and the new one is added after it, which is why the started
    // session is read at index 1.
    ASSERT_EQ(sessions.size(), 2);
    const QString started = sessions[1].id();
    EXPECT_EQ(store->activeIdFor(workspace.root()), started);
    ASSERT_NE(chat(), nullptr);
    EXPECT_EQ(chat()->key(), WorkspaceChatView::keyFor(started));
    EXPECT_TRUE(visibleOnScreen(WorkspaceChatView::keyFor(started)));
    // The earlier chat must leave the scene altogether, not merely be hidden behind the new one.
    EXPECT_EQ(scene->item(QStringLiteral("workspace-chat-first")), nullptr);
    // Untitled, the new session is not a conversation of the sidebar yet; the first one still is.
    EXPECT_EQ(model->sidebar()->property("conversations").toList().size(), 1);
}

// Nothing is stored beforehand, and the workbench starts in code mode. One session must still be
// there and active once the view is shown, with an empty title as it has no turns.
TEST_F(BuilderChatTest, WithoutASessionOneIsStartedAndEditsWaitForUnsavedDocuments)
{
    openWithSessions(VarnelShellMode::code);
    opened();
    show();
    const QList<BuilderSession> sessions = store->sessionsFor(workspace.root());
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_EQ(store->activeIdFor(workspace.root()), sessions[0].id());
    ASSERT_NE(chat(), nullptr);
    EXPECT_EQ(chat()->key(), WorkspaceChatView::keyFor(sessions[0].id()));
    EXPECT_EQ(chat()->title(), QString());
    EXPECT_TRUE(chat()->canApplyEdits());

    const auto document = openDocument(QStringLiteral("a.txt"), "one\n");
    // An open document alone does not hold edits back; only the changed text below does, until it
    // is saved.
    EXPECT_TRUE(chat()->canApplyEdits());
    document->controller().setText(QStringLiteral("two\n"));
    document->settleNow();
    EXPECT_FALSE(chat()->canApplyEdits());
    // The save has to report an applied write. Otherwise the expectation after it would fail
    // without showing why.
    ASSERT_TRUE(std::holds_alternative<core::HumanWriteApplied>(varnel::testing::runTask(bench->save(QStringLiteral("a.txt")))));
    EXPECT_TRUE(chat()->canApplyEdits());

    // Once the workbench is gone the check refuses.
    std::unique_ptr<VarnelWorkbenchViewModel> kept(model);
    // Without a parent the model is no longer deleted with the view, and `kept` becomes its only
    // owner. The chat can then be asked after view, scene and workbench are gone.
    model->setParent(nullptr);
    delete view;
    // Keeps TearDown from deleting the view a second time.
    view = nullptr;
    scene.reset();
    bench.reset();
    EXPECT_FALSE(chat()->canApplyEdits());
}

// With a managed conversation active for the root, reading the chat area must give no builder chat
// and, just as important, must not leave an empty session in the store.
TEST_F(BuilderChatTest, AnActiveManagedConversationTakesTheAreaWithoutStartingABuilderSession)
{
    project_builder_app::testing::FakeManagedAgentHost* host = nullptr;
    project_builder_app::testing::FakeManagedFileBridges bridges;
    project_builder_app::ManagedAgentParts parts;
    // The factory passes ownership of the fake host on and keeps a plain pointer to it, so the
    // test can add conversations later.
    parts.host = [&host](project_builder_app::ManagedAgentHostSetup setup) {
        auto made = std::make_unique<project_builder_app::testing::FakeManagedAgentHost>(std::move(setup));
        host = made.get();
        return made;
    };
    parts.bridge = bridges.factory();
    ManagedWorkspaceSessions managed(
        [] { return true; }, QStringLiteral("owner-1"),
        [](ManagedWorkspaceSessions::Context) -> QCoro::Task<void> { co_return; },
        [](ManagedWorkspaceSessions::Context, QList<QString>) -> QCoro::Task<void> { co_return; },
        nullptr, [] { return false; }, parts);
    // The host pointer is used right after construction, so the sessions object must have called
    // the factory by then. The root is put in canonical form so that the conversation is matched
    // to the workspace even if its path is spelled differently.
    host->add(QStringLiteral("c1"), ManagedWorkspaceSessions::canonicalRoot(workspace.root()));
    managed.select(QStringLiteral("c1"));
    store = std::make_unique<BuilderSessionStore>(project_builder_app::BuilderAccessPolicy{}, nullptr, database());
    open([&](VarnelWorkbenchStateInputs& made) {
        made.initialMode = VarnelShellMode::chat;
        made.builderSessions = store.get();
        made.managedSessions = &managed;
    });
    {
        // The inner scope ends the model before the workbench it was built over is reset.
        VarnelWorkbenchViewModel chatArea(bench.get());
        // Asking for the builder chat is what could start a session, so the store is checked only
        // after this call.
        EXPECT_EQ(chatArea.builderChat(), nullptr);
        EXPECT_TRUE(store->sessionsFor(workspace.root()).isEmpty());

        // Back to the builder: its session is started then.
        managed.showBuilder(workspace.root());
        ASSERT_NE(chatArea.builderChat(), nullptr);
        ASSERT_EQ(store->sessionsFor(workspace.root()).size(), 1);
    }
    // The managed sessions are a local of this test and end before the fixture does. The workbench
    // points to them, so it is reset here, ahead of dispose().
    bench.reset();
    managed.dispose();
}

} // namespace
} // namespace varnel::app::workbench_testing
