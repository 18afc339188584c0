/*
 * Builds the workbench window from QML inside a KitScene and drives it with synthesized mouse
 * events. A test needs an open bench first, then calls show(), which makes the model over that
 * bench and the view over that model; the lookups and clicks work on the resulting scene. The
 * managed fixture puts scripted sessions under the same window: its openWith() replaces the bench,
 * so it belongs before show(). Teardown runs from the outside in: view, scene, bench, sessions.
 */
#pragma once
// The workbench window in QML over a real workbench, in an offscreen kit scene, and the same over
// managed sessions whose host and bridges the test scripts.

#include "varnel/tests/workbench/workbench_fixture.h"
#include "varnel/tests/support/scripted_managed_sessions.h"
#include "varnel/workbench/varnel_workbench_view_model.h"

#include "core/contract/agent_request.h"
#include "core/testing/in_memory_preferences_store.h"
#include "project_builder_app/testing/fake_managed_agent_host.h"
#include "project_builder_app/testing/fake_managed_file_bridge.h"
#include "ui/icons/register_varnel_icons.h"
#include "varnel/managed/managed_workspace_sessions.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQuickItem>

namespace varnel::app::workbench_testing {

using vexa_kit::KitScene;

class WorkbenchViewTest : public WorkbenchTest {
protected:
    void show(QSize size = {1200, 720})
    {
        scene = std::make_unique<KitScene>(QStringLiteral("Item { objectName: \"host\"; anchors.fill: parent }"),
                                           QStringList{QStringLiteral("varnel.varnel")}, size);
        ASSERT_TRUE(scene->ok()) << scene->errors();
        ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene->engine()).iconResolver());
        // The model gets the bench as a raw pointer, so the bench has to be open by now and must
        // outlive the view.
        model = new VarnelWorkbenchViewModel(bench.get());
        QQmlComponent component(&scene->engine());
        component.setData("import QtQuick\nimport varnel.varnel\nVarnelWorkbench { anchors.fill: parent }",
                          QUrl(QStringLiteral("qrc:/workbench_view_test.qml")));
        // Made inside the scene, so that the theme is there when its bindings first run.
        view = qobject_cast<QQuickItem*>(component.beginCreate(scene->engine().rootContext()));
        // A failed assertion leaves show() but not the calling test, which would go on with a null
        // view.
        ASSERT_NE(view, nullptr) << component.errorString().toStdString();
        // Set between beginCreate and completeCreate, so that bindings reading the model find it
        // on their first evaluation.
        component.setInitialProperties(view, {{QStringLiteral("model"), QVariant::fromValue(model)}});
        view->setParentItem(scene->item(QStringLiteral("host")));
        component.completeCreate();
        // From here the view owns the model, and deleting the view deletes both.
        model->setParent(view);
        scene->grab();
    }
    void TearDown() override
    {
        // The view goes before the scene, because the scene holds the engine that created it. If
        // show() never ran this deletes null, which does nothing.
        delete view;
        scene.reset();
    }
    QQuickItem* shown(const QString& key) const
    {
        // A missing item and a hidden one both come back as null.
        QQuickItem* item = scene->item(key);
        return item && item->isVisible() ? item : nullptr;
    }
    bool visibleOnScreen(const QString& key) const
    {
        QQuickItem* item = shown(key);
        // Opacity is not folded into a child's own value, so every ancestor is checked. An item of
        // opacity 1 inside a parent of opacity 0 passes shown() but fails here. A missing item
        // skips the loop and gives false.
        for (QQuickItem* up = item; up; up = up->parentItem())
            if (!up->isVisible() || up->opacity() == 0)
                return false;
        return item != nullptr;
    }

    void click(QQuickItem* item)
    {
        // The centre in the item's own coordinates, mapped to the scene: an 80 by 24 item is hit
        // at its (40, 12).
        clickAt(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)));
    }
    void clickAt(QPointF at)
    {
        // Tap handlers tell a tap from a long press by the events' times.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The button that changed is the left one in both events, while the set of held
            // buttons is empty once it is released.
            QMouseEvent event(type, at, scene->window().mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            // With the starting value 1000 the first click is stamped 1001 and 1002, the next 1003
            // and 1004, so a press and its release stay one millisecond apart.
            event.setTimestamp(++stamp);
            QGuiApplication::sendEvent(&scene->window(), &event);
        }
    }
    quint64 stamp = 1000;

    vexa_kit::ManualAnimationDriver animations;
    std::unique_ptr<KitScene> scene;
    VarnelWorkbenchViewModel* model = nullptr;
    QQuickItem* view = nullptr;
};

class WorkbenchManagedViewTest : public WorkbenchViewTest {
protected:
    void SetUp() override
    {
        sessions = testing::scriptedManagedSessions(host, bridges);
        // Conversations and proposals below use this same canonical form, so that their root
        // matches the workspace's.
        root = ManagedWorkspaceSessions::canonicalRoot(workspace.root());
    }
    void TearDown() override
    {
        // The bench holds a raw pointer to the sessions, so the window and then the bench must be
        // gone before the sessions are disposed.
        WorkbenchViewTest::TearDown();
        bench.reset();
        sessions->dispose();
    }
    void openWith(bool showAgentFiles, bool withSessions, VarnelShellMode mode = VarnelShellMode::code)
    {
        bench.reset();
        open([&](VarnelWorkbenchStateInputs& in) {
            in.initialMode = mode;
            in.managedSessions = withSessions ? sessions.get() : nullptr;
            auto preferences = std::make_shared<core::testing::InMemoryPreferencesStore>();
            preferences->values.insert(settings_app::PreviewSettingsStore::showAgentFilesKey, showAgentFiles);
            in.preferences = preferences;
        });
        // Waits until the bench reports the seeded preference, so that a test doesn't start on
        // another value.
        ASSERT_TRUE(pumpUntil([&] { return bench->previewDisplay().showAgentFiles == showAgentFiles; }));
    }
    // A conversation of the root with its bridge open.
    std::shared_ptr<project_builder_app::testing::FakeManagedConversation> conversation(const QString& id)
    {
        auto made = host->add(id, root);
        made->messages_ = {QStringLiteral("로그인 화면을 고쳐 줘"), QStringLiteral("고칠게요")};
        made->agentName_ = QStringLiteral("Varnel AI");
        // Runs the handler to its end, so the bridge is open before the conversation is returned.
        varnel::testing::runTask(host->setup().handler(host->contextOf(*made), std::make_shared<core::AgentRequest<int>>(QStringLiteral("opening"))));
        return made;
    }
    project_builder_app::ManagedFileProposal proposal(const QString& session, const QString& path,
                                                      project_builder_app::ManagedEditPhase phase)
    {
        // The last argument is derived from the session: "s1" gives "s1/r", so two proposals of
        // one session share it.
        project_builder_app::ManagedFileProposal made = project_builder_app::ManagedFileProposalMaker::make(
            project_builder_app::ManagedAgentRequestContext(QStringLiteral("owner-1"), root, session, QStringLiteral("t"), false, 1,
                                                            []() -> QCoro::Task<void> { co_return; }),
            {path}, session + QStringLiteral("/r"));
        made.phase = phase;
        return made;
    }
    // Gives one "path@provider" string per entry, in order, such as "lib/a.txt@x". No list and an
    // empty list both give an empty result.
    static QStringList pathsOf(const std::optional<QList<ui::VarnelAgentFileActivityEntry>>& entries)
    {
        QStringList paths;
        for (const ui::VarnelAgentFileActivityEntry& entry : entries.value_or(QList<ui::VarnelAgentFileActivityEntry>{}))
            paths << entry.path + QLatin1Char('@') + entry.provider;
        return paths;
    }

    project_builder_app::testing::FakeManagedAgentHost* host = nullptr;
    project_builder_app::testing::FakeManagedFileBridges bridges;
    // Declared after the bridges, so it is destroyed before them.
    std::unique_ptr<ManagedWorkspaceSessions> sessions;
    QString root;
};

} // namespace varnel::app::workbench_testing
