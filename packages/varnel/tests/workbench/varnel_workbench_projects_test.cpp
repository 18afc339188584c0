/*
 * Drives the workbench's project actions (adding, admitting, picking, removing) with scripted
 * dialogs in place of real ones, and checks what it asks, reports and stores. A test sets the
 * scripted answers, runs a bench coroutine to its end with runTask, then compares the lists that
 * the fakes and the callbacks given to open() have filled. Trust decisions go through a real trust
 * store over in-memory preferences, so they are read back by repository key. The lists live in the
 * fixture and keep growing, so tests that loop over rows clear them between rows.
 */
#include "varnel/tests/workbench/workbench_fixture.h"
#include "varnel/tests/workbench/hand_off_window.h"

#include "base/failures.h"
#include "core/testing/in_memory_preferences_store.h"
#include "projects_app/dialogs/add_project_dialog.h"
#include "settings_app/trust/confirm_workspace_trust.h"

#include <QDir>
#include <QProcess>

namespace varnel::app::workbench_testing {
namespace {

using core::WorkspaceTrust;
using projects_app::ProjectSource;
using varnel::testing::runTask;

// Answers the project dialogs from a script and records what they were asked.
class ScriptedProjectDialogs final : public projects_app::ProjectDialogPresenter {
public:
    QCoro::Task<std::optional<projects_app::AddProjectOutcome>> addProject(QQuickItem*, std::shared_ptr<core::ProcessLauncher>,
                                                                            projects_app::AddProjectMethod method,
                                                                            QList<projects_app::ProjectEntry>) override
    {
        methods.append(method);
        co_return outcome;
    }
    // Records the entry's own path rather than the text the caller passed, which lets a test see
    // how a requested path was matched to a known project.
    QCoro::Task<bool> confirmRemove(QQuickItem*, bool isOpenWorkspace, projects_app::ProjectEntry entry) override
    {
        removalsAsked.append({entry.path, isOpenWorkspace});
        co_return answer;
    }
    QCoro::Task<bool> confirmRemoveMissing(QQuickItem*, projects_app::ProjectEntry entry) override
    {
        missingAsked.append(entry.path);
        co_return answer;
    }

    // Empty stands for a dialog that was dismissed. The value is copied out on each call, so it
    // stays in force until a test changes it.
    std::optional<projects_app::AddProjectOutcome> outcome;
    // Shared by both confirmations: a test that sets it to false refuses an ordinary removal as
    // well as the removal of a missing folder.
    bool answer = true;
    QList<projects_app::AddProjectMethod> methods;
    QList<std::pair<QString, bool>> removalsAsked;
    QList<QString> missingAsked;
};

class ScriptedTrustQuestion final : public settings_app::WorkspaceTrustQuestion {
public:
    QCoro::Task<std::optional<WorkspaceTrust>> ask(QQuickItem*, QString path, std::optional<QString>, std::optional<QString>) override
    {
        // Noted before the possible throw, so a question that fails still counts as asked.
        asked.append(path);
        if (fails)
            throw StateError(QStringLiteral("the dialog could not be shown"));
        co_return answer;
    }

    // An empty answer stands for a dismissed question, which is different from answering
    // untrusted.
    std::optional<WorkspaceTrust> answer = WorkspaceTrust::trusted;
    bool fails = false;
    QStringList asked;
};

// The messages of one logging category while it lives.
class CategoryLog {
public:
    // Sets the category and empties the lines before installing the handler, so the first message
    // is already filtered and nothing from an earlier log remains. The state is static, so two of
    // these must not be alive at once.
    explicit CategoryLog(const char* category)
    {
        category_ = category;
        lines_.clear();
        previous_ = qInstallMessageHandler(&CategoryLog::handle);
    }
    ~CategoryLog() { qInstallMessageHandler(previous_); }
    const QStringList& lines() const { return lines_; }

private:
    // Compares the category by content, not by pointer. Messages of other categories are dropped
    // rather than passed to the previous handler.
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        if (context.category && QByteArray(context.category) == category_)
            lines_.append(message);
    }
    // Static because Qt takes a plain function pointer as message handler, which leaves no way to
    // pass an object along.
    static inline QByteArray category_;
    static inline QStringList lines_;
    QtMessageHandler previous_ = nullptr;
};

struct Added {
    QString path;
    ProjectSource source;
    VarnelShellMode mode;
    bool operator==(const Added&) const = default;
};

class WorkbenchProjectsTest : public WorkbenchTest {
protected:
    // Creates the second project folder and makes it a git repository before the bench opens with
    // it as a known entry. The services are handed over afterwards, because they are set on the
    // opened bench.
    void SetUp() override
    {
        context.setParentItem(&window);
        // A sibling of the workspace root, not a folder inside it, so the test has to delete it
        // itself in TearDown.
        other = workspace.root() + QStringLiteral("-other");
        QDir().mkpath(other);
        QProcess::execute(QStringLiteral("git"), {QStringLiteral("init"), QStringLiteral("-q"), other});
        open([this](VarnelWorkbenchStateInputs& in) {
            in.dialogContext = &context;
            in.projectEntries = {projects_app::ProjectEntry{.path = workspace.root(), .name = QStringLiteral("open")},
                                 projects_app::ProjectEntry{.path = other, .name = QStringLiteral("other")}};
            in.addProject = [this](QString path, ProjectSource source, VarnelShellMode mode) {
                added.append({path, source, mode});
            };
            in.askNewApp = [this](QString name) { newApps.append(name); };
            in.removeProject = [this](QString path) { removed.append(path); };
            // Reports whether the switch happened. With the default false a pick counts as not
            // switched, which is the case where a missing folder is looked for.
            in.selectProject = [this](QString, std::optional<VarnelShellMode>) -> QCoro::Task<bool> { co_return switches; };
        });
        bench->setProjectServices({&trust, &question, &projectDialogs});
    }
    void TearDown() override { QDir(other).removeRecursively(); }

    // Declared before the item that is parented to it, so it is destroyed after that item.
    HandOffWindow window;
    QQuickItem context;
    QString other;
    // Must stay above the trust store, which is built with its address.
    core::testing::InMemoryPreferencesStore preferences;
    settings_app::WorkspaceTrustStore trust{&preferences};
    // Finds the record through the same resolver and key that the tests use for writing one. An
    // empty result means that no decision is stored.
    std::optional<settings_app::WorkspaceTrustRecord> recordOf(const QString& path) const
    {
        return runTask(trust.recordFor(trust.resolver().locate(path).key));
    }
    ScriptedTrustQuestion question;
    ScriptedProjectDialogs projectDialogs;
    QList<Added> added;
    QList<QString> newApps;
    QList<QString> removed;
    bool switches = false;
};

// Runs one add per row and checks the questions, the added project and the stored record together.
// In the row already decided, the untrusted record written beforehand gives 0 questions, and its
// reason stays settings instead of becoming opened. In the cloned row the scripted answer is
// trusted but the record ends untrusted, which shows that the decision came from the clone
// outcome.
TEST_F(WorkbenchProjectsTest, EachOutcomeOfTheAddDialogRecordsOrAsksForTrustOnce)
{
    struct Row {
        const char* name;
        projects_app::AddProjectOutcome outcome;
        std::optional<WorkspaceTrust> recordedBefore;
        std::optional<WorkspaceTrust> answer;
        int questions;
        bool adds;
        // Read only when adds is true; the dismissed row fills it in just to complete the
        // initializer.
        ProjectSource addedAs;
        std::optional<WorkspaceTrust> recordedAfter;
        std::optional<settings_app::TrustReason> reason;
    };
    const auto ready = [this](ProjectSource source) { return projects_app::ProjectFolderReady{other, source}; };
    const QList<Row> rows{
        {"created", ready(ProjectSource::created), std::nullopt, std::nullopt, 0, true, ProjectSource::created,
         WorkspaceTrust::trusted, settings_app::TrustReason::created},
        {"opened and trusted", ready(ProjectSource::local), std::nullopt, WorkspaceTrust::trusted, 1, true,
         ProjectSource::local, WorkspaceTrust::trusted, settings_app::TrustReason::opened},
        {"opened and untrusted", ready(ProjectSource::local), std::nullopt, WorkspaceTrust::untrusted, 1, true,
         ProjectSource::local, WorkspaceTrust::untrusted, settings_app::TrustReason::opened},
        {"opened, repository already decided", ready(ProjectSource::local), WorkspaceTrust::untrusted, std::nullopt, 0,
         true, ProjectSource::local, WorkspaceTrust::untrusted, settings_app::TrustReason::settings},
        {"opened and the question dismissed", ready(ProjectSource::local), std::nullopt, std::nullopt, 1, false,
         ProjectSource::local, std::nullopt, std::nullopt},
        {"cloned", projects_app::ProjectCloned{other, WorkspaceTrust::untrusted}, std::nullopt, WorkspaceTrust::trusted, 0,
         true, ProjectSource::cloned, WorkspaceTrust::untrusted, settings_app::TrustReason::cloned},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one fixture, so a record left by the previous row would answer the trust
        // question for this one. Clearing has to come before the earlier decision is written
        // below.
        preferences.values.clear();
        question.asked.clear();
        added.clear();
        if (row.recordedBefore)
            runTask(trust.record(trust.resolver().locate(other).key, *row.recordedBefore, settings_app::TrustReason::settings));
        question.answer = row.answer;
        projectDialogs.outcome = row.outcome;

        EXPECT_FALSE(runTask(bench->_runAddProjectDialog()));
        EXPECT_EQ(question.asked.size(), row.questions);
        // A project added through the dialog is expected in code mode, whatever its source.
        const QList<Added> expected = row.adds ? QList<Added>{{other, row.addedAs, VarnelShellMode::code}} : QList<Added>{};
        EXPECT_EQ(added, expected);
        const std::optional<settings_app::WorkspaceTrustRecord> stored = recordOf(other);
        // Reduces the record to one optional field, so a missing record compares equal to an empty
        // expectation instead of being dereferenced.
        EXPECT_EQ(stored ? std::optional(stored->trust) : std::nullopt, row.recordedAfter);
        EXPECT_EQ(stored ? std::optional(stored->reason) : std::nullopt, row.reason);
    }
    // The methods are not cleared between rows, so the first one belongs to the first row. It was
    // called without an argument, which pins folder as the default method.
    EXPECT_EQ(projectDialogs.methods.first(), projects_app::AddProjectMethod::folder);
}

TEST_F(WorkbenchProjectsTest, ADismissedDialogAddsNothing)
{
    projectDialogs.outcome.reset();
    EXPECT_FALSE(runTask(bench->_runAddProjectDialog(projects_app::AddProjectMethod::clone)));
    EXPECT_EQ(projectDialogs.methods, QList{projects_app::AddProjectMethod::clone});
    EXPECT_TRUE(added.isEmpty());
    EXPECT_TRUE(preferences.values.isEmpty());
}

// The dialog is opened without waiting for its result, so the test pumps events until the window
// has received a destination. By then the name must have arrived, and no project may have been
// added.
TEST_F(WorkbenchProjectsTest, BuildingByChatHandsTheNameOverAndAsksForTheNewAppDestination)
{
    projectDialogs.outcome = projects_app::BuildWithChatChosen{QStringLiteral("가계부")};
    bench->_openAddProjectDialog();
    ASSERT_TRUE(pumpUntil([&] { return !window.destinations.isEmpty(); }));
    EXPECT_EQ(newApps, QList{QStringLiteral("가계부")});
    EXPECT_EQ(window.destinations, QList{renewal_app::RenewalDestination::newApp});
    EXPECT_TRUE(added.isEmpty());
}

// A created project is trusted without a question, so the refused write is the only thing that can
// go wrong here. It must cost one log line and not the project.
TEST_F(WorkbenchProjectsTest, AFailingTrustWriteIsLoggedAndTheProjectStillAdded)
{
    CategoryLog log("varnel.workspace_trust");
    preferences.refuseWrites = true;
    projectDialogs.outcome = projects_app::ProjectFolderReady{other, ProjectSource::created};
    runTask(bench->_runAddProjectDialog());
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(added, (QList<Added>{{other, ProjectSource::created, VarnelShellMode::code}}));
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().startsWith(QStringLiteral("Could not record the workspace trust decision.")));
}

// The throwing question leaves the folder admitted, without a record and with one log line. The
// clone that follows is admitted too, and the count of questions stays at 1 because only the first
// call asked.
TEST_F(WorkbenchProjectsTest, AFolderIsAdmittedWhenTheTrustQuestionItselfFails)
{
    CategoryLog log("varnel.workspace_trust");
    question.fails = true;
    EXPECT_TRUE(runTask(bench->admitFolder(other, ProjectSource::local)));
    EXPECT_EQ(recordOf(other), std::nullopt) << "reads as untrusted";
    EXPECT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(runTask(bench->admitFolder(other, ProjectSource::cloned)));
    EXPECT_EQ(question.asked.size(), 1) << "a clone is not asked";
}

TEST_F(WorkbenchProjectsTest, PickingAProjectWhoseFolderIsGoneOffersItsRemoval)
{
    struct Row {
        const char* name;
        bool deleteFolder;
        bool answer;
        QList<QString> asked;
        QList<QString> removed;
    };
    for (const Row& row : {Row{"folder still there", false, true, {}, {}},
                           Row{"folder gone, kept", true, false, {other}, {}},
                           Row{"folder gone, removed", true, true, {other}, {other}}}) {
        SCOPED_TRACE(row.name);
        // An earlier row may have deleted the folder, so each row starts by creating it again.
        QDir().mkpath(other);
        if (row.deleteFolder)
            QDir(other).removeRecursively();
        projectDialogs.missingAsked.clear();
        removed.clear();
        projectDialogs.answer = row.answer;
        runTask(bench->_onProjectPicked(other));
        EXPECT_EQ(projectDialogs.missingAsked, row.asked);
        EXPECT_EQ(removed, row.removed);
    }
    // A switch that happened asks nothing.
    switches = true;
    // The last row left the folder deleted, so the silence checked here comes from the successful
    // switch and not from a folder that exists.
    projectDialogs.missingAsked.clear();
    runTask(bench->_onProjectPicked(other));
    EXPECT_TRUE(projectDialogs.missingAsked.isEmpty());
}

// The trailing slash on the root still has to find the open project, and the dialog then sees the
// entry's path without it. The unknown path neither asks nor removes, so three requests leave two
// questions and two removals.
TEST_F(WorkbenchProjectsTest, RemovingTheOpenProjectAsksWithTheOpenWorkspaceFlag)
{
    runTask(bench->_onRemoveProjectRequested(workspace.root() + QStringLiteral("/")));
    runTask(bench->_onRemoveProjectRequested(other));
    runTask(bench->_onRemoveProjectRequested(QStringLiteral("/nowhere/known")));
    EXPECT_EQ(projectDialogs.removalsAsked,
              (QList<std::pair<QString, bool>>{{workspace.root(), true}, {other, false}}));
    EXPECT_EQ(removed, (QList<QString>{workspace.root(), other}));

    // The same request with a refusal must leave the removed list empty, so the callback depends
    // on the answer and not just on the question being asked.
    projectDialogs.answer = false;
    removed.clear();
    runTask(bench->_onRemoveProjectRequested(other));
    EXPECT_TRUE(removed.isEmpty());
}

} // namespace
} // namespace varnel::app::workbench_testing
