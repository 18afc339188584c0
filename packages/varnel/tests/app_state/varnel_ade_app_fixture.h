/*
 * Builds the state under test from fakes and plain switches, so that a test sets a field, makes a
 * call and reads counters or the journal. SetUp brings the host to its app page and creates two
 * project folders; makeState then passes appInputs to a new state. The state receives its features
 * and workbenches as unique pointers, while the fixture keeps raw ones to reach them. The lambdas
 * in the inputs read fixture fields when called, but fields whose names start with next are copied
 * when a part is made and must be set before that.
 */
#pragma once
// The app state of an administrator workspace opened by the real IDE-workspace host against the
// local stand-in of the hosted service, over scriptable features and a scriptable workbench that can
// answer the disposition question, cancel it, fail in its finish step or leave the window while its
// close waits. Every feature writes what happened to it into one shared journal.
#include "varnel/app_state/varnel_ade_app_state.h"
#include "varnel/tests/ide_workspace/desktop_ide_workspace_host_fixture.h"
#include "shell_app/testing/scripted_file_dialogs.h"
#include "workspace/repository/repository_resolver.h"

#include <QDir>
#include <QStringList>

namespace varnel::app::testing {

// One list for all fakes keeps the order between different features, so comparing it once checks
// the whole sequence. The fakes point to it without owning it, so it has to outlive them.
struct Journal {
    QStringList events;
    void add(const QString& event) { events.append(event); }
};

// Reports whatever count the test wrote to running and keeps the access checks it was given, so a
// test can call them as members.
class FakeAgentTeam : public AppAgentTeam {
public:
    explicit FakeAgentTeam(Journal* journal) : journal_(journal) {}
    QCoro::Task<int> runningTasks() override
    {
        // Runs before the count is answered, so a test can inspect the state while it waits for
        // this number. The hook is optional.
        if (onCount)
            onCount();
        // A closed team has no work left: with running at 2 the answer is 2 before close and 0
        // after it, without anyone resetting the field.
        co_return closed ? 0 : running;
    }
    bool hasOwnedIo() const override { return ownedIo; }
    QCoro::Task<void> close() override
    {
        // closed does not guard this line, so a second close adds a second entry and tests can
        // count the calls.
        journal_->add(QStringLiteral("agentTeam.close"));
        closed = true;
        co_return;
    }
    // Refuses like the real team once closed, else asks the app's local check.
    QCoro::Task<void> open()
    {
        if (closed)
            throw StateError(QStringLiteral("멀티에이전트 기능이 종료되었습니다."));
        // Called without a test for an empty check, so setLocalAccessCheck must have run first. A
        // refusal leaves open as the exception thrown by the check.
        co_await local();
    }
    // Keeps the check itself and not a result, so each later call sees the permissions of that
    // moment.
    void setLocalAccessCheck(AppAccessCheck check) override { local = std::move(check); }
    void setRemoteAccessCheck(AppAccessCheck check) override { remote = std::move(check); }

    int running = 0;
    bool ownedIo = false;
    bool closed = false;
    std::function<void()> onCount;
    AppAccessCheck local;
    AppAccessCheck remote;

private:
    Journal* journal_;
};

// Closing is all it records, which is enough to place the screenshots in the order of the other
// features.
class FakeScreenshots : public AppStoreScreenshots {
public:
    explicit FakeScreenshots(Journal* journal) : journal_(journal) {}
    QCoro::Task<void> close() override
    {
        journal_->add(QStringLiteral("screenshots.close"));
        co_return;
    }

private:
    Journal* journal_;
};

// Keeps a pause apart from the end: stopObserving appears when the team workspace changes, dispose
// when the state itself goes away.
class FakeDeployments : public AppDeployments {
public:
    explicit FakeDeployments(Journal* journal) : journal_(journal) {}
    QCoro::Task<void> stopObserving() override
    {
        journal_->add(QStringLiteral("deployments.stopObserving"));
        co_return;
    }
    void dispose() override { journal_->add(QStringLiteral("deployments.dispose")); }

private:
    Journal* journal_;
};

// Has the same split as the deployments: suspend belongs to a sign-out or workspace change,
// dispose to the end of the state.
class FakeLogs : public AppOperationalLogs {
public:
    explicit FakeLogs(Journal* journal) : journal_(journal) {}
    QCoro::Task<void> suspend() override
    {
        journal_->add(QStringLiteral("logs.suspend"));
        co_return;
    }
    void dispose() override { journal_->add(QStringLiteral("logs.dispose")); }

private:
    Journal* journal_;
};

// Exposes the inputs it was built with, so tests can call the state's callbacks, such as
// beforeManagedWrite, directly.
class FakeManaged : public AppManagedSessions {
public:
    FakeManaged(Journal* journal, ManagedSessionInputs inputs) : inputs(std::move(inputs)), journal_(journal) {}
    QCoro::Task<void> close() override
    {
        // The entry and the reset of live come before the failure, so a close that throws still
        // leaves its trace and no live conversations.
        journal_->add(QStringLiteral("managed.close"));
        live = 0;
        if (failClose)
            throw StateError(QStringLiteral("managed close failed"));
        co_return;
    }
    QCoro::Task<void> closeProject(QString root) override
    {
        // Logs the last path segment alone, which keeps expected texts free of the temporary
        // directory: a root ending in /alpha gives "managed.closeProject alpha".
        journal_->add(QStringLiteral("managed.closeProject ") + QFileInfo(root).fileName());
        co_return;
    }
    void finishedDeparture(const QString& root) override { journal_->add(QStringLiteral("managed.finishedDeparture ") + QFileInfo(root).fileName()); }
    int writesInProgress() const override { return writes; }
    int liveConversations() const override { return live; }
    void setListener(std::function<void()> listener) override { listener_ = std::move(listener); }
    void disposeAttention() override { journal_->add(QStringLiteral("managed.disposeAttention")); }
    void dispose() override { journal_->add(QStringLiteral("managed.dispose")); }

    ManagedSessionInputs inputs;
    // Above zero, the state refuses local and remote work until the count is back at 0.
    int writes = 0;
    int live = 0;
    bool failClose = false;

private:
    Journal* journal_;
    std::function<void()> listener_;
};

class FakeBuilderSessions : public AppBuilderSessions {
public:
    explicit FakeBuilderSessions(Journal* journal) : journal_(journal) {}
    QCoro::Task<void> dispose() override
    {
        journal_->add(QStringLiteral("builderSessions.dispose"));
        co_return;
    }

private:
    Journal* journal_;
};

// Makes the fakes and remembers what was asked for. The counters can prove that a feature was not
// created, which the journal cannot, since making one writes no entry. The raw pointers do not own
// anything: they are good for as long as the owner keeps the object.
class FakeFeatures : public VarnelAppFeatureFactory {
public:
    std::unique_ptr<AppAgentTeam> agentTeam() override
    {
        auto made = std::make_unique<FakeAgentTeam>(&journal);
        // Copied once, so nextRunning has to be set before the team is made; after that a test
        // writes to team()->running.
        made->running = nextRunning;
        teams.append(made.get());
        return made;
    }
    std::unique_ptr<AppStoreScreenshots> storeScreenshots() override
    {
        ++screenshotsMade;
        return std::make_unique<FakeScreenshots>(&journal);
    }
    std::unique_ptr<AppBuilderSessions> builderSessions(BuilderAccessPolicy made) override
    {
        // Keeps the callbacks the state built for the builder sessions, so tests can ask them
        // without a real session.
        policy = std::move(made);
        return std::make_unique<FakeBuilderSessions>(&journal);
    }
    std::unique_ptr<AppManagedSessions> managedSessions(ManagedSessionInputs inputs) override
    {
        auto made = std::make_unique<FakeManaged>(&journal, std::move(inputs));
        // Points to the latest sessions and is not cleared when they are let go, so it must not be
        // followed after that.
        managed = made.get();
        ++managedMade;
        return made;
    }
    // The inputs are dropped here; tests take them from the state's deploymentInputs instead.
    std::unique_ptr<AppDeployments> deployments(RemoteFeatureInputs) override
    {
        ++deploymentsMade;
        return std::make_unique<FakeDeployments>(&journal);
    }
    std::unique_ptr<AppOperationalLogs> operationalLogs(RemoteFeatureInputs) override
    {
        ++logsMade;
        return std::make_unique<FakeLogs>(&journal);
    }
    // The newest team, as the state may put a fresh one in place of a closed one. The list must
    // not be empty, so a state has to be built first.
    FakeAgentTeam* team() const { return teams.last(); }

    Journal journal;
    int nextRunning = 0;
    QList<FakeAgentTeam*> teams;
    BuilderAccessPolicy policy;
    FakeManaged* managed = nullptr;
    int screenshotsMade = 0;
    int managedMade = 0;
    int deploymentsMade = 0;
    int logsMade = 0;
};

// How the scripted workbench answers its close.
enum class Disposition { proceed, cancel, failFinish, leaveWindow };

// Answers the state's close by script. The fields can be changed between two calls, and the inputs
// stay readable so that tests can compare key, root and mode.
class FakeWorkbench : public VarnelWorkbenchPort {
public:
    FakeWorkbench(VarnelWorkbenchInputs inputs, Journal* journal) : inputs(std::move(inputs)), journal_(journal) {}
    QCoro::Task<bool> closeWorkspace(FinishStep finish, ui::VarnelClosePurpose purpose, std::optional<QString> target) override
    {
        // Written before any outcome is chosen, so cancelled and failing closes show up too.
        // Without a target the text ends in a space, as in "workbench.close closeWorkspace ".
        journal_->add(QStringLiteral("workbench.close ") + enumName(purpose) + QLatin1Char(' ') + target.value_or(QString()));
        // Cancelling takes both fields. With no unsaved documents there is no question to cancel,
        // and the close goes on to finish.
        if (unsaved && disposition == Disposition::cancel)
            co_return false;
        // Answers true although finish has not run, so the caller has to find out that its step is
        // still open.
        if (disposition == Disposition::leaveWindow) {
            isMounted = false;
            co_return true;
        }
        // Throws in place of calling finish, so none of the release work inside that step takes
        // place.
        if (disposition == Disposition::failFinish)
            throw StateError(QStringLiteral("finish failed"));
        // finish carries the caller's own release work. Its journal entries therefore follow the
        // close entry, and a false from it becomes the answer of the whole close.
        const bool done = co_await finish();
        co_return done;
    }
    QCoro::Task<bool> admitFolder(QString path, projects_app::ProjectSource) override
    {
        // Noted before the answer, so a refused folder still counts as asked about.
        admitted.append(path);
        co_return admit;
    }
    VarnelShellMode mode() const override { return inputs.mode; }
    bool mounted() const override { return isMounted; }
    QCoro::Task<void> servicesOpened() override { co_return; }
    QCoro::Task<void> _requireManagedEditable() override
    {
        ++editableChecks;
        co_return;
    }
    bool gitWriteRunning() const override { return gitWrite; }
    QQuickItem* dialogContext() const override { return context; }

    VarnelWorkbenchInputs inputs;
    Disposition disposition = Disposition::proceed;
    bool unsaved = false;
    bool admit = true;
    bool isMounted = true;
    bool gitWrite = false;
    int editableChecks = 0;
    QStringList admitted;
    QQuickItem* context = nullptr;

private:
    Journal* journal_;
};

class VarnelAdeAppFixture : public DesktopIdeWorkspaceHostFixture {
protected:
    void SetUp() override
    {
        // Both workspaces exist before the host starts, so there is already a second one to switch
        // to when it loads.
        admin = fake.putIdeWorkspace(userId, QStringLiteral("데모 작업 공간"));
        other = fake.putIdeWorkspace(userId, QStringLiteral("디자인팀"));
        startHost();
        ASSERT_TRUE(waitForPage(DesktopIdeWorkspaceHost::Page::app));
        // Whichever the service picked is the open one; the other is where switches go.
        if (host->controller()->selectedId() == other)
            std::swap(admin, other);
        // Read after the swap, so it names the workspace that switches lead to and that the
        // departure question shows.
        otherName = host->controller()->workspaces()->find(other)->name;
        ASSERT_TRUE(QDir(projectsDir.path()).mkpath(QStringLiteral("alpha")));
        ASSERT_TRUE(QDir(projectsDir.path()).mkpath(QStringLiteral("beta")));
        alpha = QDir(projectsDir.path()).filePath(QStringLiteral("alpha"));
        beta = QDir(projectsDir.path()).filePath(QStringLiteral("beta"));
    }
    // Ends the state while the host, the preferences and the fixture fields that it refers to are
    // still alive.
    void TearDown() override { state.reset(); }

    // Takes projects and scope from the latest context, so a workspace must be open already. A
    // test may replace a member of the result before building a state from it, as the slow
    // confirmation of the sign-out test does.
    VarnelAdeAppInputs appInputs(std::optional<QString> root)
    {
        return VarnelAdeAppInputs{
            .root = root,
            .projects = contexts.last().projects,
            .canUseLocal = [this] { return localPermission; },
            .canUseServer = [this] { return online; },
            .accountDisplayName = QStringLiteral("관리자"),
            .signOut = [this]() -> QCoro::Task<bool> {
                ++accountSignOuts;
                co_return signOutAnswer;
            },
            .clearPendingNotifications = [this] { ++notificationClears; },
            .notify = {},
            .workspaceController = host->controller(),
            .scope = contexts.last().scope,
            .preferences = &preferences,
            .fileDialogs = &dialogs,
            .features = features,
            .workbenchBuilder = [this](VarnelWorkbenchInputs made) -> std::unique_ptr<VarnelWorkbenchPort> {
                auto bench = std::make_unique<FakeWorkbench>(std::move(made), &features->journal);
                // Each new workbench takes these values afresh, including the one built after a
                // project switch. To change the one on screen, write to bench() instead.
                bench->unsaved = nextUnsaved;
                bench->disposition = nextDisposition;
                workbenches.append(bench.get());
                return bench;
            },
            .askTrust = [this](QQuickItem*, QString, std::optional<QString>, QString note)
                -> QCoro::Task<std::optional<core::WorkspaceTrust>> {
                // Counted even when the question is then cancelled. nullopt means no decision,
                // while untrusted is a decision that can be recorded.
                ++trustQuestions;
                trustNotes.append(note);
                if (trustCancelled)
                    co_return std::nullopt;
                co_return trustAnswer ? core::WorkspaceTrust::trusted : core::WorkspaceTrust::untrusted;
            },
            .askDeparture = [this](QQuickItem*, int running, QString name) -> QCoro::Task<bool> {
                // Count and name share one string: 2 running tasks and 1 live conversation are
                // noted as "3 " followed by the workspace name.
                departureQuestions.append(QString::number(running) + QLatin1Char(' ') + name);
                co_return departureAnswer;
            },
            .confirmSignOut = [this](QQuickItem*, int running) -> QCoro::Task<bool> {
                signOutQuestions.append(running);
                co_return signOutConfirmed;
            },
            .showSignOutFailure = [this](QQuickItem*) -> QCoro::Task<void> {
                ++signOutFailures;
                co_return;
            },
        };
    }
    // The new state is built before the assignment destroys an old one. Call state.reset() first
    // where the two must not overlap.
    void makeState(std::optional<QString> root) { state = std::make_unique<VarnelAdeAppState>(appInputs(std::move(root))); }
    // The newest workbench. Earlier entries in the list may point to ones that are already gone,
    // and the list must not be empty.
    FakeWorkbench* bench() const { return workbenches.last(); }
    // Owner and project are what the access checks are tested on, so the other arguments stay
    // fixed.
    project_builder_app::ManagedAgentRequestContext request(const QString& owner, const QString& project) const
    {
        return project_builder_app::ManagedAgentRequestContext(owner, project, QStringLiteral("s1"), QStringLiteral("t1"), false, 1,
                                                                []() -> QCoro::Task<void> { co_return; });
    }
    // Records under the key the resolver finds for the folder, the same lookup the tests use for
    // reading a record back.
    void trust(const QString& folder)
    {
        varnel::testing::runTask(settings_app::WorkspaceTrustStore(&preferences).record(workspace::RepositoryResolver().locate(folder).key,
                                                                                        core::WorkspaceTrust::trusted,
                                                                                        settings_app::TrustReason::opened));
    }
    // The failure message of a check, or none when it passed.
    std::optional<QString> refusalOf(QCoro::Task<void> check)
    {
        // Turns the two failure types whose texts are compared into a value. Another kind of
        // exception passes through and fails the test.
        try {
            varnel::testing::runTask(std::move(check));
            return std::nullopt;
        } catch (const StateError& error) {
            return error.message();
        } catch (const VarnelError& error) {
            return error.text();
        }
    }

    QString admin;
    QString other;
    QString otherName;
    QTemporaryDir projectsDir;
    QString alpha;
    QString beta;
    shell_app::testing::ScriptedFileDialogs dialogs;
    // Shared with the state, so the journal and counters can still be read after the state is
    // gone.
    std::shared_ptr<FakeFeatures> features = std::make_shared<FakeFeatures>();
    QList<FakeWorkbench*> workbenches;
    // The defaults permit and agree to everything, so a test sets just the switch it is about.
    bool localPermission = true;
    bool signOutAnswer = true;
    bool nextUnsaved = false;
    Disposition nextDisposition = Disposition::proceed;
    bool trustAnswer = true;
    bool trustCancelled = false;
    QList<QString> trustNotes;
    bool departureAnswer = true;
    bool signOutConfirmed = true;
    int accountSignOuts = 0;
    int notificationClears = 0;
    int trustQuestions = 0;
    int signOutFailures = 0;
    QStringList departureQuestions;
    QList<int> signOutQuestions;
    // Declared last, so it is destroyed before the members above it even if it is still set by
    // then.
    std::unique_ptr<VarnelAdeAppState> state;
};

} // namespace varnel::app::testing
