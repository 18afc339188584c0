#pragma once
// The app the builder makes over a temporary folder, with the real workbench, in a kit scene: what the
// tests of the built workbench share (offscreen or in a real X window).

#include "varnel/workbench/varnel_workbench_builder.h"

#include "varnel/app_state/varnel_ade_app.h"
#include "varnel/renewed_shell/varnel_renewed_shell_view.h"
#include "varnel/tests/app_state/varnel_ade_app_fixture.h"
#include "varnel/workbench/varnel_workbench_state.h"

#include "settings_app/trust/confirm_workspace_trust.h"
#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QQmlComponent>
#include <QTemporaryDir>

#include <functional>

namespace varnel::app::testing {

class BuiltWorkbenchFixture : public VarnelAdeAppFixture {
protected:
    // The scene the app goes into; called by the test's SetUp once the folder holds what it needs.
    void makeScene(QSize size)
    {
        scene = std::make_unique<vexa_kit::KitScene>(QStringLiteral("Item { objectName: \"view\"; anchors.fill: parent }"),
                                                     QStringList{QStringLiteral("varnel.varnel")}, size);
        ASSERT_TRUE(scene->ok()) << scene->errors();
        ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene->engine()).iconResolver());
    }
    void TearDown() override
    {
        app.reset();
        // The workbench's window and state leave on the next turn, before the scene does.
        varnel::testing::pumpUntil([] { return false; }, std::chrono::milliseconds(50));
        scene.reset();
        VarnelAdeAppFixture::TearDown();
    }

    void git(const QStringList& arguments)
    {
        QProcess process;
        process.setWorkingDirectory(folder.path());
        process.start(QStringLiteral("git"), QStringList{QStringLiteral("-c"), QStringLiteral("user.name=Varnel"), QStringLiteral("-c"),
                                                         QStringLiteral("user.email=varnel@example.test")} + arguments);
        ASSERT_TRUE(process.waitForFinished());
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }
    void write(const QString& relative, const QByteArray& text)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(folder.filePath(relative)).path()));
        QFile file(folder.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray read(const QString& relative) const
    {
        QFile file(folder.filePath(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The app the builder makes for the scope, with the folder as its root, filling the scene's window.
    void buildApp(customer_app::CustomerAccount account = {.displayName = QStringLiteral("관리자"), .role = customer_app::CustomerRole::admin},
                  std::function<QCoro::Task<bool>()> signOut = []() -> QCoro::Task<bool> { co_return true; })
    {
        QQmlComponent* shell = varnelRenewedShellComponent(&scene->engine(), &owner);
        ASSERT_TRUE(shell->isReady()) << shell->errorString().toStdString();
        VarnelAdeAppEntry entry{
            .engine = &scene->engine(),
            .account = std::move(account),
            .signOut = std::move(signOut),
            .preferences = &preferences,
            .fileDialogs = &dialogs,
            .workbenchBuilder = varnelWorkbenchBuilder({.engine = &scene->engine(), .preferences = &preferences, .trustQuestion = &question}),
            .renewedShell = shell,
        };
        DesktopIdeWorkspaceContext context = contexts.last();
        context.root = folder.path();
        app.reset(qobject_cast<QQuickItem*>(varnelAdeAppBuilder(entry)(context, host->controller())));
        ASSERT_NE(app, nullptr);
        app->setParentItem(scene->item(QStringLiteral("view")));
        app->setSize(scene->window().size());
        appState = qobject_cast<VarnelAdeAppState*>(app->property("appState").value<QObject*>());
        ASSERT_NE(appState, nullptr);
        ASSERT_NE(appState->workbench(), nullptr);
        bench = builtWorkbenchState(appState->workbench());
        ASSERT_NE(bench, nullptr);
    }
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            scene->step(std::chrono::milliseconds(100));
        scene->grab();
    }

    // Folders are never trusted here: the question is dismissed.
    class DismissedQuestion final : public settings_app::WorkspaceTrustQuestion {
    public:
        QCoro::Task<std::optional<core::WorkspaceTrust>> ask(QQuickItem*, QString path, std::optional<QString>, std::optional<QString>) override
        {
            asked << path;
            co_return std::nullopt;
        }
        QStringList asked;
    };

    DismissedQuestion question;
    QTemporaryDir folder;
    std::unique_ptr<vexa_kit::KitScene> scene;
    QObject owner;
    std::unique_ptr<QQuickItem> app;
    QPointer<VarnelAdeAppState> appState;
    VarnelWorkbenchState* bench = nullptr;
};

} // namespace varnel::app::testing
