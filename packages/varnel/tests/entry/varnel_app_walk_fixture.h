#pragma once
// The whole entry on a real X display against the stand-in service's executable and its default
// script, with the development administrator signed in by e-mail and the workbench of one trusted
// git folder open: where the end-to-end walks of the workbench begin. Runs only under
// scripts/with-throwaway-desktop.sh with the xcb platform (the CTest entries of label e2e).

#include "varnel/entry/varnel_app_entry.h"

#include "base/json.h"
#include "base/testing/run_task.h"
#include "core/contract/method_channel_router.h"
#include "core/testing/temp_workspace.h"
#include "core/usecase/json_file_preferences_store.h"
#include "settings_app/trust/workspace_trust_store.h"
#include "shell_app/menu/native_shell_menu.h"
#include "shell_app/testing/scripted_file_dialogs.h"
#include "varnel/app_state/varnel_ade_app_state.h"
#include "varnel/entry/admin_workspace_view.h"
#include "varnel/tests/support/fake_service_process.h"
#include "varnel/tests/support/scoped_environment.h"
#include "varnel/tests/support/window_items.h"
#include "varnel/tests/support/window_steps.h"
#include "varnel/workbench/host_quit_request.h"
#include "varnel/workbench/varnel_workbench_builder.h"
#include "varnel/workbench/varnel_workbench_state.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>

namespace varnel::app::testing {

class SignedInWorkbenchWalk : public varnel::testing::WorkspaceTest {
protected:
    static constexpr std::chrono::seconds kStepLimit{60};

    explicit SignedInWorkbenchWalk(QString failureShot) : failureShot_(std::move(failureShot)) {}

    void SetUp() override
    {
        if (const QString why = whyNoWalkHere(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        fakeExecutable = qEnvironmentVariable("VARNEL_FAKE_SERVICE");
        ASSERT_FALSE(fakeExecutable.isEmpty()) << "VARNEL_FAKE_SERVICE names the stand-in service's executable";
        // App sends its menus to the host; here nobody draws them.
        toHost.setHandler(shell_app::kNativeMenuChannel, [](QString, Json) -> QCoro::Task<Json> { co_return Json(); });
        shell_app::NativeShellMenu::resetForTests();
        shell_app::NativeShellMenu::useRouters(&toHost, &toApp);
    }

    void TearDown() override
    {
        if (HasFailure() && window) {
            QDir().mkpath(QStringLiteral("screenshots"));
            window->grabWindow().save(QStringLiteral("screenshots/%1-failure.png").arg(failureShot_));
        }
        // Views handed to deleteLater go while their engine lives, and those the reset hands over
        // go before the application ends: a web view left until the web engine shuts down has its
        // pending scripts answered into an engine that is gone, and the binary dies after its
        // last test passed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        entry.reset();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell_app::NativeShellMenu::resetForTests();
    }

    // A git folder of the workspace holding `files` (path → contents), committed to nothing.
    QString gitFolder(const QString& name, const QList<std::pair<QString, QByteArray>>& files)
    {
        const QString folder = workspace.path(name);
        for (const auto& [path, contents] : files)
            workspace.write(name + QLatin1Char('/') + path, contents);
        for (const QStringList& arguments : {QStringList{QStringLiteral("init"), QStringLiteral("-q")}, QStringList{QStringLiteral("add"), QStringLiteral("-A")}}) {
            QProcess git;
            git.setWorkingDirectory(folder);
            git.start(QStringLiteral("git"), arguments);
            EXPECT_TRUE(git.waitForFinished(30000));
            EXPECT_EQ(git.exitCode(), 0) << git.readAllStandardError().toStdString();
        }
        return folder;
    }

    // The stand-in service started with `seed`, the program's folders inside the workspace, and the
    // entry started with `folders` in a 1280 × 800 window; `prepare` readies the host's stores
    // before the walk's own `adjustHost` sees it. False after a failed assertion.
    bool startEntry(const QString& seed, const QStringList& folders, const std::function<void(VarnelAppHost&)>& prepare = {})
    {
        const QUrl service = fake.start(fakeExecutable, seed, kStepLimit);
        EXPECT_FALSE(service.isEmpty()) << fake.output().toStdString();
        if (service.isEmpty())
            return false;
        environment.set("VARNEL_API_BASE", service.toString().toUtf8());
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
            environment.set(name, workspace.path(QString::fromLatin1(name).toLower()).toUtf8());

        window = std::make_unique<QQuickWindow>();
        window->setColor(QColor::fromRgbF(0.11f, 0.11f, 0.133f, 1.0f));
        window->resize(1280, 800);
        window->show();
        if (!varnel::testing::pumpUntil([this] { return window->isExposed(); }, kStepLimit)) {
            ADD_FAILURE() << "the window was never shown";
            return false;
        }
        VarnelAppHost host;
        host.rootParent = window->contentItem();
        host.engine = &engine;
        host.quitRequest = &quit;
        host.preferences = std::make_shared<core::JsonFilePreferencesStore>(core::JsonFilePreferencesStore::defaultPath());
        if (prepare)
            prepare(host);
        host.fileDialogs = std::make_shared<shell_app::testing::ScriptedFileDialogs>();
        host.supportFolder = workspace.path("support");
        if (adjustHost)
            adjustHost(host);
        entry = std::make_unique<VarnelAppEntry>(host);
        varnel::testing::runTask(entry->start(folders), kStepLimit);
        root = window->contentItem();
        return true;
    }

    // `address` typed into the sign-in page's field, then "이메일로 계속"; false after a failed
    // assertion.
    bool signInByEmail(const QString& address)
    {
        QQuickItem* email = nullptr;
        if (!varnel::testing::pumpUntil([&] { return shown(email = findInWindow(root, QStringLiteral("login.email"))); }, kStepLimit)) {
            ADD_FAILURE() << "no sign-in page";
            return false;
        }
        QQuickItem* input = textInputIn(email);
        window->requestActivate();
        input->forceActiveFocus();
        if (!varnel::testing::pumpUntil([&] { return input->hasActiveFocus(); }, kStepLimit)) {
            ADD_FAILURE() << "the e-mail field took no keys";
            return false;
        }
        typeText(*window, address);
        click(*window, findInWindow(root, QStringLiteral("login.continue")));
        return true;
    }

    // The development administrator, whose team workspace is already chosen, signs in by e-mail
    // with `folder` given on the command line, trusted as when it was first opened; answers the
    // workbench once its tree has loaded, or null after a failed assertion.
    VarnelWorkbenchState* openSignedIn(const QString& folder)
    {
        static constexpr const char* kWorkspaceId = "de3000000000000000000000000000000000000000000002";
        Json account{{"email", "admin@example.test"},
                     {"displayName", "관리자"},
                     {"plan", "admin"},
                     {"ideWorkspaces", Json::array({Json{{"id", kWorkspaceId}, {"name", "데모 작업 공간"}, {"role", "admin"}}})},
                     {"selectedWorkspaceId", kWorkspaceId}};
        if (adjustAccount)
            adjustAccount(account);
        Json accounts = Json::array({account});
        for (const Json& other : moreAccounts)
            accounts.push_back(other);
        workspace.write("seed.json", dumpJson(Json{{"accounts", accounts}}));
        const bool started = startEntry(workspace.path("seed.json"), {folder}, [&folder](VarnelAppHost& host) {
            const settings_app::WorkspaceTrustStore trust(host.preferences.get());
            varnel::testing::runTask(trust.record(trust.resolver().locate(folder).key, core::WorkspaceTrust::trusted,
                                                  settings_app::TrustReason::opened),
                                     kStepLimit);
        });
        if (!started || !signInByEmail(QStringLiteral("admin@example.test")))
            return nullptr;
        if (!varnel::testing::pumpUntil([&] { return entry->gate()->mode() == customer_app::CustomerAuthGate::Mode::admin; }, kStepLimit)) {
            ADD_FAILURE() << "the sign-in did not finish";
            return nullptr;
        }

        VarnelWorkbenchState* bench = nullptr;
        if (!varnel::testing::pumpUntil([&] {
                auto* admin = entry->gate()->findChild<AdminWorkspaceView*>();
                auto* app = admin && admin->host() ? qobject_cast<QQuickItem*>(admin->host()->appView()) : nullptr;
                VarnelAdeAppState* state = app ? app->findChild<VarnelAdeAppState*>() : nullptr;
                bench = state ? builtWorkbenchState(state->workbench()) : nullptr;
                return bench && bench->treeLoaded() && shown(findInWindow(root, QStringLiteral("varnel.top_bar")));
            }, kStepLimit)) {
            ADD_FAILURE() << "the workbench of the folder did not open";
            return nullptr;
        }
        drawFrames(*window);
        return bench;
    }

    // The top bar's view switch pressed until the workbench is in `mode` (a press while the bar
    // still moves into place can miss).
    bool switchTo(VarnelWorkbenchState& bench, VarnelShellMode mode, const QString& label)
    {
        const auto deadline = std::chrono::steady_clock::now() + kStepLimit;
        while (bench.mode() != mode && std::chrono::steady_clock::now() < deadline) {
            QQuickItem* button = itemWithText(findInWindow(root, QStringLiteral("varnel.top_bar")), label);
            if (!shown(button))
                return false;
            click(*window, button);
            varnel::testing::pumpUntil([&] { return bench.mode() == mode; }, std::chrono::seconds(3));
        }
        return bench.mode() == mode;
    }

    // Clicks the shown item of `key` until `done` holds (a press while a view still settles can miss).
    bool pressUntil(const QString& key, const std::function<bool()>& done)
    {
        return varnel::testing::pumpUntil([&] {
            if (done())
                return true;
            QQuickItem* target = findInWindow(root, key);
            if (shown(target) && target->isEnabled())
                click(*window, target);
            return varnel::testing::pumpUntil(done, std::chrono::seconds(2));
        }, kStepLimit);
    }

    // Clicks into the field keyed `key` until it has the keys, then types `text`.
    bool typeInto(const QString& key, const QString& text)
    {
        QQuickItem* input = textInputIn(findInWindow(root, key));
        if (!input)
            return false;
        const bool focused = varnel::testing::pumpUntil([&] {
            if (!input->hasActiveFocus())
                click(*window, input);
            return varnel::testing::pumpUntil([&] { return input->hasActiveFocus(); }, std::chrono::seconds(2));
        }, kStepLimit);
        if (focused)
            typeText(*window, text);
        return focused && input->property("text").toString() == text;
    }

    // Ctrl+K until the command dialog offers "대시보드로 이동", then that entry: the main window's
    // dashboard with its sidebar (the shortcut reaches the window only while it has the keyboard).
    bool pressToTheDashboard()
    {
        window->requestActivate();
        if (!varnel::testing::pumpUntil([&] { return window->isActive(); }, kStepLimit))
            return false;
        QQuickItem* toDashboard = nullptr;
        const bool offered = varnel::testing::pumpUntil([&] {
            if (shown(toDashboard = itemWithText(root, QStringLiteral("대시보드로 이동"))))
                return true;
            QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
            return varnel::testing::pumpUntil([&] { return shown(toDashboard = itemWithText(root, QStringLiteral("대시보드로 이동"))); },
                                              std::chrono::seconds(2));
        }, kStepLimit);
        if (!offered)
            return false;
        click(*window, toDashboard);
        return true;
    }

    // Changes the program's host before the entry is made; empty: the walk's own.
    std::function<void(VarnelAppHost&)> adjustHost;
    // Changes the signed-in administrator's seeded account before the stand-in starts.
    std::function<void(Json&)> adjustAccount;
    // Seeded after the administrator, so they may join its workspace.
    QList<Json> moreAccounts;
    QString fakeExecutable;
    ScopedEnvironment environment;
    FakeServiceProcess fake;
    core::MethodChannelRouter toHost;
    core::MethodChannelRouter toApp;
    HostQuitRequest quit;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<VarnelAppEntry> entry;
    QQuickItem* root = nullptr;

private:
    QString failureShot_;
};

} // namespace varnel::app::testing
