/*
 * Drives the project dialogs in a test scene, through the folder, create and clone tabs and the
 * removal questions, and checks the outcome each dialog gives. A dialog runs as a pending
 * coroutine that writes into a shared answer, while the test presses items by object name, calls
 * the dialog's model and pumps the event loop until the answer is there. Folder picks come from a
 * script. Processes go either through the real launcher, with requests recorded, or through a fake
 * whose clone ends only when told to. Clone tests use git settings in a temporary home to turn
 * example addresses into local ones.
 */
#include "base/completer.h"
#include "base/failures.h"
#include "base/testing/run_task.h"
#include "shell_app/history/file_dialogs.h"
#include "toolchain/launcher/toolchain_process_launcher.h"
#include "varnel/app_state/project_dialogs.h"
#include "vexa_kit/interaction/focus_node.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/window/overlay_route_stack.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace varnel::app::testing {
namespace {

using namespace std::chrono_literals;
using projects_app::AddProjectMethod;
using projects_app::AddProjectOutcome;
using projects_app::ProjectEntry;
using projects_app::ProjectSource;
using varnel::testing::pumpUntil;
using vexa_kit::KitScene;

// The platform's folder picker, answering from a script; each question is kept.
class ScriptedFolders final : public shell_app::FileDialogs {
public:
    QCoro::Task<std::optional<QString>> pickFolder(std::optional<QString> initialDirectory, QString acceptLabel) override
    {
        // Recorded before answering, so a test can check the start folder and the button label
        // even for a cancelled pick. An empty script acts as a cancel; otherwise answers are used
        // up in order.
        asked.append({initialDirectory.value_or(QString()), acceptLabel});
        if (answers.isEmpty())
            co_return std::nullopt;
        co_return answers.takeFirst();
    }
    QCoro::Task<std::optional<QString>> saveFile(QString, shell_app::FileTypeGroup) override { co_return std::nullopt; }

    QList<std::optional<QString>> answers;
    QList<std::pair<QString, QString>> asked;
};

// The real launcher underneath; every request is kept.
class RecordingLauncher final : public core::ProcessLauncher {
public:
    explicit RecordingLauncher(std::shared_ptr<core::ProcessLauncher> inner) : inner_(std::move(inner)) {}
    QCoro::Task<core::RawProcessRunResult> runRaw(core::ProcessLaunchRequest request) override
    {
        // The copy is taken before the move below, which may leave the request empty. This method
        // and start are not coroutines: they hand on the inner launcher's task, so its result or
        // exception arrives unchanged.
        requests.append(request);
        return inner_->runRaw(std::move(request));
    }
    QCoro::Task<std::shared_ptr<core::LaunchedProcess>> start(core::ProcessLaunchRequest request) override
    {
        requests.append(request);
        return inner_->start(std::move(request));
    }
    QCoro::Task<std::shared_ptr<core::PtyHandle>> startPty(core::PtyLaunchRequest request) override
    {
        // Not recorded, so the size of requests counts runRaw and start calls alone.
        return inner_->startPty(std::move(request));
    }
    QList<core::ProcessLaunchRequest> requests;

private:
    std::shared_ptr<core::ProcessLauncher> inner_;
};

// A clone that runs until it is killed, to see who ends it.
class EndlessClone final : public core::LaunchedProcess {
public:
    class NoInput final : public core::ByteSink {
    public:
        void write(const QByteArray&) override {}
        void close() override {}
    };
    qint64 pid() const override { return 0; }
    std::shared_ptr<core::ByteStream> stdout() override { return output_; }
    std::shared_ptr<core::ByteStream> stderr() override { return errors_; }
    core::ByteSink& stdin() override { return input_; }
    // Stays pending until kill() or end() completes it, which is what keeps this clone running.
    QCoro::Task<int> exitCode() override { return exit_.future(); }
    bool kill() override
    {
        // A second kill, or one after end(), returns false and leaves the streams and the exit
        // code as they are.
        if (exit_.isCompleted())
            return false;
        // The output streams close before the exit code completes, in the same order as in end(),
        // so whoever waits for the exit finds both streams already finished.
        output_->close();
        errors_->close();
        exit_.complete(-15);
        return true;
    }
    bool ended() const { return exit_.isCompleted(); }
    // git ending by itself with `code`.
    void end(int code)
    {
        // Unlike kill() this does not look at whether the process has ended already, so call it at
        // most once and not after a kill.
        output_->close();
        errors_->close();
        exit_.complete(code);
    }
    // What git writes on standard error.
    void say(const QByteArray& bytes) { errors_->add(bytes); }

private:
    std::shared_ptr<core::ByteStream> output_ = std::make_shared<core::ByteStream>();
    std::shared_ptr<core::ByteStream> errors_ = std::make_shared<core::ByteStream>();
    NoInput input_;
    Completer<int> exit_;
};

// Stands in for git with a clone that the test controls. A start is counted first, then held if
// asked, then refused or granted, so while it is held a test sees starts at 1 and started still
// null.
class EndlessCloneLauncher final : public core::ProcessLauncher {
public:
    QCoro::Task<core::RawProcessRunResult> runRaw(core::ProcessLaunchRequest) override { co_return {}; }
    QCoro::Task<std::shared_ptr<core::LaunchedProcess>> start(core::ProcessLaunchRequest) override
    {
        ++starts;
        if (holdStart)
            co_await release.future();
        // Thrown inside the coroutine, so the caller meets it when it awaits the start, as it
        // would with a program that cannot be run. It is read after the hold, so a test can still
        // set it while the start waits.
        if (refusal)
            throw StateError(*refusal);
        started = std::make_shared<EndlessClone>();
        // A copy: the task's promise moves what it is given.
        co_return std::shared_ptr<core::LaunchedProcess>(started);
    }
    QCoro::Task<std::shared_ptr<core::PtyHandle>> startPty(core::PtyLaunchRequest) override
    {
        co_return std::shared_ptr<core::PtyHandle>();
    }
    std::shared_ptr<EndlessClone> started;
    std::optional<QString> refusal;
    int starts = 0;
    // Set: `start` waits for `release`, as a launcher still looking for git does.
    bool holdStart = false;
    Completer<> release;
};

// Two fields, because an empty value is a finished answer too: a dialog closed without an outcome
// has done set and no value, while an open one has done unset.
struct AddAnswer {
    bool done = false;
    std::optional<AddProjectOutcome> value;
};

// The launcher, the recent list and the answer are taken by value, so the coroutine's frame keeps
// them alive across its suspension. The dialogs object and the view are plain pointers and must
// outlive the task.
QCoro::Task<void> addInto(VarnelProjectDialogs* dialogs, QQuickItem* view, std::shared_ptr<core::ProcessLauncher> launcher,
                          AddProjectMethod method, QList<ProjectEntry> recent, std::shared_ptr<AddAnswer> out)
{
    // Stored before done is set, so code that sees done can read the value.
    out->value = co_await dialogs->addProject(view, std::move(launcher), method, std::move(recent));
    out->done = true;
}

// The question's task is moved into this coroutine's frame and lives there until it is answered.
// The result has three states: empty while the question is open, then true or false.
QCoro::Task<void> confirmInto(QCoro::Task<bool> asking, std::shared_ptr<std::optional<bool>> out)
{
    *out = co_await std::move(asking);
}

// Runs git to its end for preparing repositories. The name and mail are passed with -c, so a
// commit works on a machine without a git identity. A failed assertion returns from this helper
// alone; it is recorded as a failure, but the calling test goes on.
void git(const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("git"), QStringList{QStringLiteral("-c"), QStringLiteral("user.name=Varnel Test"),
                                                     QStringLiteral("-c"), QStringLiteral("user.email=test@varnel.test")} +
                                             arguments);
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

// Every entry has the same added time and differs in its opened time, given as seconds after it.
// The times are built in microseconds: an argument of 30 means 1'700'000'030 seconds, which is
// later than an argument of 20.
ProjectEntry entryOf(const QString& path, const QString& name, qint64 openedSeconds)
{
    ProjectEntry entry;
    entry.path = path;
    entry.name = name;
    entry.addedAt = timestampFromEpochMicros(1'700'000'000'000'000);
    entry.lastOpenedAt = timestampFromEpochMicros((1'700'000'000 + openedSeconds) * 1'000'000);
    return entry;
}

// Sets up a temporary home with a projects folder, a scripted folder picker and a scene holding
// one empty view. The dialogs object receives a pointer to folders, so folders is declared first
// and is destroyed after it.
class ProjectDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        home = temp.filePath(QStringLiteral("home"));
        projects = QDir(home).filePath(QStringLiteral("Projects"));
        // Made up front, since the dialog offers this folder as the parent for new projects and
        // starts the folder picker in it.
        ASSERT_TRUE(QDir().mkpath(projects));
        dialogs = std::make_unique<VarnelProjectDialogs>(&folders, home);
        makeScene();
    }
    void makeScene(QSize size = {760, 720})
    {
        // Dropped first so that two scenes do not exist at once; the assignment alone would build
        // the new one while the old was still alive. Tests with a manual animation driver call
        // this again, which builds their scene while the driver exists.
        scene.reset();
        scene = std::make_unique<KitScene>(QStringLiteral("Item { objectName: \"view\"; anchors.fill: parent }"),
                                           QStringList{QStringLiteral("varnel.varnel")}, size);
        ASSERT_TRUE(scene->ok()) << scene->errors();
    }
    void TearDown() override
    {
        // The scene goes before the task that was showing a dialog in it. The predicate below is
        // never true, so the pump runs its full 50 ms and events still queued are handled while
        // the dialogs and the script exist.
        scene.reset();
        pending.reset();
        pumpUntil([] { return false; }, 50ms);
    }
    // The real launcher, with a home whose git settings send the example host to local repositories.
    std::shared_ptr<RecordingLauncher> launcher()
    {
        // The environment is built from nothing: git is looked up in the system folders, and HOME
        // points to the temporary home, so its .gitconfig applies and not that of whoever runs the
        // tests.
        toolchain::ToolchainProcessLauncher::Options options;
        core::EnvironmentMap environment;
        environment.set(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        environment.set(QStringLiteral("HOME"), home);
        options.hostEnvironment = environment;
        return std::make_shared<RecordingLauncher>(std::make_shared<toolchain::ToolchainProcessLauncher>(std::move(options)));
    }
    void add(AddProjectMethod method, QList<ProjectEntry> recent = {}, std::shared_ptr<core::ProcessLauncher> using_ = {})
    {
        // A fresh answer for each dialog, so nothing an earlier task still writes can end up in
        // this one. Emplacing then destroys the previous task before the new one is kept. With no
        // launcher given, a new real one is made.
        answer = std::make_shared<AddAnswer>();
        pending.emplace(addInto(dialogs.get(), item("view"), using_ ? using_ : launcher(), method, std::move(recent), answer));
        settle();
    }
    void settle()
    {
        // Four steps of 100 ms, 400 ms in all, give transitions and queued updates time to finish;
        // the grab then renders a frame, so items are laid out before a test reads them.
        for (int i = 0; i < 4; ++i)
            scene->step(100ms);
        scene->grab();
    }
    bool answered()
    {
        settle();
        // An outcome may depend on a real process such as git init, hence the long limit. On a
        // timeout this returns false, with the answer still open.
        return pumpUntil([&] { return answer->done; }, 30s);
    }
    void press(const QString& key)
    {
        ASSERT_NE(item(key), nullptr) << key.toStdString();
        // Invoked by name on the item rather than sent as a mouse event, so it works wherever the
        // item lies, scrolled out of view or not. It does not show that a button can be clicked;
        // enabled() is there for that.
        QMetaObject::invokeMethod(item(key), "pressed");
        settle();
    }
    // Needs the add dialog to be on screen, since the item found is used straight away. text() and
    // enabled() need their item in the same way, while shown() accepts a missing one and returns
    // false.
    QObject* model() const { return item("varnel.projects.add_dialog")->property("model").value<QObject*>(); }
    void call(const char* method, const QString& text)
    {
        // Fails if the model has no invokable method of that name taking one string, so a renamed
        // method shows up here and not as a later mismatch.
        ASSERT_TRUE(QMetaObject::invokeMethod(model(), method, Q_ARG(QString, text))) << method;
        settle();
    }
    QString text(const QString& key, const char* property = "text") const { return item(key)->property(property).toString(); }
    bool enabled(const QString& key) const { return item(key)->property("isEnabled").toBool(); }
    bool pickHasFocus() const
    {
        // The dialog exposes the focus node of its pick button as a property. The cast gives null
        // for anything else, which counts as no focus.
        auto* node = qobject_cast<vexa_kit::FocusNode*>(item("varnel.projects.add_dialog")->property("pickFocus").value<QObject*>());
        return node && node->hasFocus();
    }
    bool urlHasFocus() const
    {
        // The address field is a wrapper: active focus sits on the text input inside it, so the
        // input is asked and not the field.
        auto* input = item("varnel.projects.add_dialog.clone.url")->property("input").value<QQuickItem*>();
        return input && input->hasActiveFocus();
    }
    bool shown(const QString& key) const { return item(key) && item(key)->isVisible(); }
    // Counts the overlays open above the view; 1 means that the dialog is the only one.
    int routes() const { return int(vexa_kit::OverlayRouteStack::rootOf(item("view"))->depth()); }
    QQuickItem* item(const QString& key) const { return scene->item(key); }
    QQuickItem* item(const char* key) const { return scene->item(QLatin1String(key)); }

    QTemporaryDir temp;
    QString home;
    QString projects;
    ScriptedFolders folders;
    std::unique_ptr<VarnelProjectDialogs> dialogs;
    std::unique_ptr<KitScene> scene;
    std::shared_ptr<AddAnswer> answer;
    std::optional<QCoro::Task<void>> pending;
};

TEST_F(ProjectDialogsTest, TheFolderTabOpensAPickedOrRecentFolderAsLocalAndReportsAMissingOne)
{
    vexa_kit::ManualAnimationDriver animations;
    makeScene();
    const QString alpha = QDir(projects).filePath(QStringLiteral("alpha"));
    const QString gone = QDir(projects).filePath(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkpath(alpha));
    // Never opened: placed by the time it was added, above the three opened before that.
    ProjectEntry cloned = entryOf(alpha, QStringLiteral("알파"), 0);
    cloned.source = ProjectSource::cloned;
    cloned.addedAt = timestampFromEpochMicros((qint64(1'700'000'000) + 35) * 1'000'000);
    cloned.lastOpenedAt.reset();
    // The order is mixed on purpose. In seconds after the common base the entries stand at 30 for
    // old, 35 for the cloned one by its added time, 20 for older, 40 for gone and 10 for oldest,
    // so the two to be offered are gone and alpha.
    const QList<ProjectEntry> recent{entryOf(QStringLiteral("/srv/old"), QStringLiteral("old"), 30), cloned,
                                     entryOf(QStringLiteral("/srv/older"), QStringLiteral("older"), 20),
                                     entryOf(gone, QStringLiteral("gone"), 40),
                                     entryOf(QStringLiteral("/srv/oldest"), QStringLiteral("oldest"), 10)};
    add(AddProjectMethod::folder, recent);
    ASSERT_EQ(routes(), 1);
    EXPECT_EQ(text("varnel.projects.add_dialog", "title"), u"앱 추가");
    EXPECT_EQ(text("varnel.projects.add_dialog.folder.parent"), u"~/Projects");
    // The two most recently opened, no more, each with its whole path as a hint.
    EXPECT_TRUE(shown(QStringLiteral("varnel.projects.add_dialog.folder.open.") + alpha));
    EXPECT_TRUE(shown(QStringLiteral("varnel.projects.add_dialog.folder.open.") + gone));
    // The rest must not exist at all: a row that was created but hidden would be found by the
    // lookup and fail here.
    for (const char* other : {"/srv/old", "/srv/older", "/srv/oldest"})
        EXPECT_EQ(item(QStringLiteral("varnel.projects.add_dialog.folder.open.") + QLatin1String(other)), nullptr) << other;
    EXPECT_EQ(text(QStringLiteral("varnel.projects.add_dialog.folder.path.") + alpha, "message"), alpha);
    // The folder tab closes from its own 닫기, not from the title row; its pick button has the keys.
    EXPECT_FALSE(shown(QStringLiteral("varnel.projects.add_dialog.close")));
    EXPECT_TRUE(pickHasFocus());
    // Another tab brings the title row's x; back on this tab, the pick button has the keys again.
    press(QStringLiteral("varnel.projects.add_dialog.clone"));
    EXPECT_TRUE(shown(QStringLiteral("varnel.projects.add_dialog.close")));
    // Focus is moved away by hand first. Otherwise the check after returning to the tab could pass
    // just because the pick button had kept the focus.
    item("varnel.projects.add_dialog.create")->forceActiveFocus();
    EXPECT_FALSE(pickHasFocus());
    press(QStringLiteral("varnel.projects.add_dialog.browse"));
    EXPECT_TRUE(pickHasFocus());
    scene->saveScreenshots(QStringLiteral("add_project_dialog_folder"), animations);

    // A cancelled picker changes nothing.
    press(QStringLiteral("varnel.projects.add_dialog.folder.pick"));
    // No answer has been scripted yet, so this pick counts as cancelled. The picker was asked to
    // start in the projects folder.
    ASSERT_EQ(folders.asked.size(), 1);
    EXPECT_EQ(folders.asked[0], std::make_pair(projects, QStringLiteral("열기")));
    EXPECT_FALSE(answer->done);
    EXPECT_FALSE(shown(QStringLiteral("varnel.projects.add_dialog.folder.error")));

    // This folder was listed as recent but not created by the test, so pressing it has to report
    // the problem and keep the dialog open.
    press(QStringLiteral("varnel.projects.add_dialog.folder.open.") + gone);
    EXPECT_FALSE(answer->done);
    ASSERT_TRUE(shown(QStringLiteral("varnel.projects.add_dialog.folder.error")));
    EXPECT_EQ(text("varnel.projects.add_dialog.folder.error", "description"),
              u"폴더가 없거나 접근할 수 없어요. 위치를 확인하거나 다른 폴더를 고르세요.");

    // Reopening a cloned project is opening a local folder.
    press(QStringLiteral("varnel.projects.add_dialog.folder.open.") + alpha);
    ASSERT_TRUE(answered());
    EXPECT_EQ(answer->value, AddProjectOutcome(projects_app::ProjectFolderReady{alpha, ProjectSource::local}));

    // The script is filled before the press, because the picker takes its answer the moment it is
    // asked. The test makes no folder at this path; the picked path comes back as it is.
    folders.answers = {QStringLiteral("/srv/picked")};
    add(AddProjectMethod::folder);
    EXPECT_TRUE(shown(QStringLiteral("varnel.projects.add_dialog.folder.no_recent")));
    press(QStringLiteral("varnel.projects.add_dialog.folder.pick"));
    ASSERT_TRUE(answered());
    EXPECT_EQ(answer->value, AddProjectOutcome(projects_app::ProjectFolderReady{QStringLiteral("/srv/picked"), ProjectSource::local}));
    // The animation driver is a local and is destroyed before TearDown runs, so the scene that was
    // built under it is dropped here first.
    scene.reset();
}

TEST_F(ProjectDialogsTest, CloseButtonsEscapeAndTheRouteGoingGiveNoOutcome)
{
    // Each way out is paired with the tab on which the dialog opens, as the buttons differ from
    // tab to tab.
    const std::vector<std::pair<AddProjectMethod, std::function<void()>>> closings{
        {AddProjectMethod::folder, [&] { press(QStringLiteral("varnel.projects.add_dialog.folder.close")); }},
        {AddProjectMethod::clone, [&] { press(QStringLiteral("varnel.projects.add_dialog.clone.close")); }},
        {AddProjectMethod::create, [&] { press(QStringLiteral("varnel.projects.add_dialog.create.cancel")); }},
        {AddProjectMethod::create, [&] { scene->key(Qt::Key_Escape); }},
        {AddProjectMethod::folder, [&] {
             // Removes the dialog's route from outside, with no button or key involved. The
             // waiting task must still finish instead of hanging.
             vexa_kit::OverlayRouteStack* stack = vexa_kit::OverlayRouteStack::rootOf(item("view"));
             stack->remove(stack->top());
         }},
    };
    for (const auto& [method, close] : closings) {
        SCOPED_TRACE(enumName(method).toStdString());
        add(method);
        // Also shows that the previous round's dialog has left the stack; a leftover would make
        // this 2.
        ASSERT_EQ(routes(), 1);
        close();
        ASSERT_TRUE(answered());
        // Meaningful because answered() has already seen done: an empty value alone would look the
        // same for a dialog that is still open.
        EXPECT_EQ(answer->value, std::nullopt);
    }
}

TEST_F(ProjectDialogsTest, TheCreateTabMakesTheFolderAsARepositoryOrReportsWhyNot)
{
    std::shared_ptr<RecordingLauncher> recording = launcher();
    add(AddProjectMethod::create, {}, recording);
    EXPECT_EQ(text("varnel.projects.add_dialog.create.location", "value"), u"~/Projects");

    // A forbidden character and an existing non-empty folder keep the dialog open with the reason.
    call("editName", QStringLiteral("a:b"));
    press(QStringLiteral("varnel.projects.add_dialog.create.submit"));
    ASSERT_TRUE(shown(QStringLiteral("varnel.projects.add_dialog.create.problem")));
    EXPECT_EQ(text("varnel.projects.add_dialog.create.problem", "title"), u"이름을 확인하세요");
    EXPECT_EQ(text("varnel.projects.add_dialog.create.problem", "description"), u"이름에 \\ / : * ? \" < > | 를 쓸 수 없습니다");
    const QString busy = QDir(projects).filePath(QStringLiteral("busy"));
    // The inner src folder is what makes busy non-empty; without it the name would be accepted,
    // like the empty folder further down.
    ASSERT_TRUE(QDir().mkpath(busy + QStringLiteral("/src")));
    call("editName", QStringLiteral("busy"));
    press(QStringLiteral("varnel.projects.add_dialog.create.submit"));
    EXPECT_EQ(text("varnel.projects.add_dialog.create.problem", "title"), u"이미 있는 폴더이고 비어 있지 않습니다");
    // Both refusals came before any process was started.
    EXPECT_TRUE(recording->requests.isEmpty());
    EXPECT_FALSE(answer->done);

    // The writer's path rules refuse the program's own metadata folder as a project.
    call("editName", QStringLiteral(".varnel"));
    press(QStringLiteral("varnel.projects.add_dialog.create.submit"));
    EXPECT_EQ(text("varnel.projects.add_dialog.create.problem", "title"), u"폴더를 만들지 못했습니다");
    EXPECT_FALSE(text("varnel.projects.add_dialog.create.problem", "description").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(projects).filePath(QStringLiteral(".varnel"))));
    EXPECT_TRUE(recording->requests.isEmpty());
    EXPECT_FALSE(answer->done);

    // A trimmed new name, three dots, and an existing empty folder each become a repository.
    ASSERT_TRUE(QDir().mkpath(QDir(projects).filePath(QStringLiteral("empty"))));
    // Pairs of what is typed and the folder expected: "  shop  " becomes shop, "..." is an
    // ordinary name, and empty is the folder made just above.
    for (const auto& [typed, folder] : {std::pair{QStringLiteral("  shop  "), QStringLiteral("shop")},
                                        std::pair{QStringLiteral("..."), QStringLiteral("...")},
                                        std::pair{QStringLiteral("empty"), QStringLiteral("empty")}}) {
        SCOPED_TRACE(typed.toStdString());
        recording->requests.clear();
        // In the first round the dialog is still open from the refused names and is used again.
        // Later rounds begin with a finished answer and need a new dialog.
        if (answer->done)
            add(AddProjectMethod::create, {}, recording);
        call("editName", typed);
        press(QStringLiteral("varnel.projects.add_dialog.create.submit"));
        ASSERT_TRUE(answered());
        const QString made = QDir(projects).filePath(folder);
        EXPECT_EQ(answer->value, AddProjectOutcome(projects_app::ProjectFolderReady{made, ProjectSource::created}));
        EXPECT_TRUE(QFileInfo(made + QStringLiteral("/.git")).isDir());
        ASSERT_EQ(recording->requests.size(), 1);
        // The new folder is passed as the working directory and not as an argument, so even a name
        // like "..." does not reach git's command line.
        EXPECT_EQ(recording->requests[0].arguments, QStringList{QStringLiteral("init")});
        EXPECT_EQ(recording->requests[0].workingDirectory, made);
    }

    // Without git init no process starts; the location picked with "변경…" is used.
    const QString elsewhere = temp.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    recording->requests.clear();
    add(AddProjectMethod::create, {}, recording);
    // Set before the press, since the location button asks the picker at once.
    folders.answers = {elsewhere};
    press(QStringLiteral("varnel.projects.add_dialog.create.change_location"));
    EXPECT_EQ(text("varnel.projects.add_dialog.create.location", "value"), elsewhere);
    // Called directly because press() and call() cover buttons and text methods, and this one
    // takes a bool.
    ASSERT_TRUE(QMetaObject::invokeMethod(model(), "setInitGit", Q_ARG(bool, false)));
    call("editName", QStringLiteral("plain"));
    press(QStringLiteral("varnel.projects.add_dialog.create.submit"));
    ASSERT_TRUE(answered());
    EXPECT_EQ(answer->value, AddProjectOutcome(projects_app::ProjectFolderReady{elsewhere + QStringLiteral("/plain"), ProjectSource::created}));
    EXPECT_TRUE(QFileInfo(elsewhere + QStringLiteral("/plain")).isDir());
    EXPECT_FALSE(QFileInfo::exists(elsewhere + QStringLiteral("/plain/.git")));
    EXPECT_TRUE(recording->requests.isEmpty());
}

TEST_F(ProjectDialogsTest, BuildWithChatHandsOverTheTrimmedNameEvenWhenEmpty)
{
    for (const QString& typed : {QStringLiteral("  쇼핑몰 "), QString()}) {
        add(AddProjectMethod::create);
        call("editName", typed);
        press(QStringLiteral("varnel.projects.add_dialog.create.chat"));
        ASSERT_TRUE(answered());
        // "  쇼핑몰 " arrives as "쇼핑몰". The empty name still gives a value holding an empty string,
        // which differs from the missing outcome of a closed dialog.
        EXPECT_EQ(answer->value, AddProjectOutcome(projects_app::BuildWithChatChosen{typed.trimmed()}));
    }
}

// Processes whose command line holds `needle`: what is left of a clone of that address.
QStringList processesNaming(const QString& needle)
{
    // Reads the process list from /proc, so this works on Linux. The search text must not contain
    // spaces that could match across two arguments, which an address does not.
    QStringList found;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
        // Entries of /proc that are not processes have no cmdline, and a process can end between
        // the listing and this open; both are skipped.
        if (!commandLine.open(QIODevice::ReadOnly))
            continue;
        // The kernel separates the arguments with NUL bytes. Spaces make the line readable in a
        // failure message.
        const QByteArray text = commandLine.readAll().replace('\0', ' ');
        if (text.contains(needle.toUtf8()))
            found.append(pid + QLatin1Char(' ') + QString::fromUtf8(text));
    }
    return found;
}

// A loopback server that accepts connections and then either never answers or answers every request
// with 401, asking for a user name.
class CloneLoopbackServer : public QObject {
public:
    explicit CloneLoopbackServer(bool askForCredentials) : askForCredentials_(askForCredentials)
    {
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                ++accepted;
                // The silent mode counts the connection and leaves the socket open and unanswered,
                // so the client keeps waiting. The socket belongs to the server and goes with it.
                if (!askForCredentials_)
                    continue;
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    // A request can arrive in pieces. Peeking leaves the bytes in the buffer, so
                    // each further piece is judged together with the earlier ones until the blank
                    // line that ends the headers is there.
                    if (!socket->peek(1 << 16).contains("\r\n\r\n"))
                        return;
                    socket->readAll();
                    // An empty body and a closed connection make the reply complete by itself; a
                    // client that wants to try again has to connect anew and is counted again.
                    socket->write("HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"team\"\r\n"
                                  "Content-Length: 0\r\nConnection: close\r\n\r\n");
                    // Closes after the bytes just written have been sent, whereas an abort could
                    // drop the reply.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    // Port 0 lets the system choose a free one, so parallel runs do not collide. port() has a
    // useful value only after this returned true.
    bool listen() { return server_.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return server_.serverPort(); }
    int accepted = 0;

private:
    QTcpServer server_;
    bool askForCredentials_ = false;
};

// Adds a folder of served repositories and a git setting that maps the example address to it, so
// clones use the real git without a network.
class ProjectCloneTest : public ProjectDialogsTest {
protected:
    void SetUp() override
    {
        // Comes first, since it creates the temporary folder and the home that the lines below
        // write into.
        ProjectDialogsTest::SetUp();
        served = temp.filePath(QStringLiteral("served"));
        ASSERT_TRUE(QDir().mkpath(served));
        QFile config(home + QStringLiteral("/.gitconfig"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("[url \"file://%1/\"]\n\tinsteadOf = https://example.test/team/\n").arg(served).toUtf8());
    }
    // A real repository of `files` files (with their trees, some two per file) in one commit, served
    // bare from a local folder as https://example.test/team/<name>.git.
    void serve(const QString& name, int files)
    {
        const QString work = temp.filePath(QStringLiteral("work-") + name);
        ASSERT_TRUE(QDir().mkpath(work));
        git({QStringLiteral("init"), QStringLiteral("-q")}, work);
        for (int i = 0; i < files; ++i) {
            // Integer division puts fifty files into each folder: with 1200 files, numbers 0 to 49
            // go to part0 and number 1199 goes to part23.
            const QString folder = QStringLiteral("%1/part%2").arg(work).arg(i / 50);
            ASSERT_TRUE(QDir().mkpath(folder));
            QFile file(QStringLiteral("%1/file%2.txt").arg(folder).arg(i));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The number makes every file's content different. Equal files would be stored by git
            // as one object and the repository would be much smaller.
            file.write(QByteArray::number(i) + "\n");
        }
        git({QStringLiteral("add"), QStringLiteral("-A")}, work);
        git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("init")}, work);
        git({QStringLiteral("clone"), QStringLiteral("-q"), QStringLiteral("--bare"), work, name + QStringLiteral(".git")}, served);
    }
    void startClone(const QString& address)
    {
        call("editAddress", address);
        press(QStringLiteral("varnel.projects.add_dialog.clone.submit"));
    }
    bool cloneEnded()
    {
        // Watches the model instead of the answer, because a clone that fails or is stopped leaves
        // the dialog open without one. False means that it was still running after 60 seconds.
        const bool ended = pumpUntil([&] { return !model()->property("cloning").toBool(); }, 60s);
        settle();
        return ended;
    }
    QString served;
};

TEST_F(ProjectCloneTest, ACloneShowsGitsProgressThenTheTrustStepCarriesTheChoice)
{
    vexa_kit::ManualAnimationDriver animations;
    makeScene();
    // Large enough for git to report progress while it works, which the label checks below depend
    // on.
    serve(QStringLiteral("many"), 1200);
    const QString address = QStringLiteral("https://example.test/team/many.git");
    const QString destination = QDir(projects).filePath(QStringLiteral("many"));
    struct Case {
        const char* answerKey;
        std::optional<core::WorkspaceTrust> trust;
    };
    bool first = true;
    for (const Case& run : {Case{"varnel.workspace_trust.card.trust", core::WorkspaceTrust::trusted},
                            Case{"varnel.workspace_trust.card.restrict", core::WorkspaceTrust::untrusted},
                            Case{"varnel.workspace_trust.card.cancel", std::nullopt}}) {
        SCOPED_TRACE(run.answerKey);
        // Removes the clone of the round before; a destination with files in it would be refused.
        QDir(destination).removeRecursively();
        // A missing folder and an empty one are both fine to clone into.
        if (first) {
            ASSERT_TRUE(QDir().mkpath(destination));
        }
        std::shared_ptr<RecordingLauncher> recording = launcher();
        add(AddProjectMethod::clone, {}, recording);
        call("editAddress", address);
        EXPECT_EQ(text("varnel.projects.add_dialog.clone.destination", "value"), u"~/Projects/many");
        // What the progress box says while git runs.
        QStringList labels;
        // Notes the label only while the box is visible and only when it differs from the last
        // one, so the list holds the changes and not every signal.
        const auto noteLabel = [&] {
            if (shown(QStringLiteral("varnel.projects.add_dialog.clone.progress_box")) &&
                (labels.isEmpty() || labels.last() != text("varnel.projects.add_dialog.clone.progress_label")))
                labels.append(text("varnel.projects.add_dialog.clone.progress_label"));
        };
        // After the view's own bindings, which were connected first.
        QObject watcher;
        // The watcher is the connection's context. It is declared after labels and noteLabel, so
        // at the end of a round it is destroyed before them, and the connection with it; no later
        // signal can reach the captured locals.
        QObject::connect(qobject_cast<AddProjectDialogModel*>(model()), &AddProjectDialogModel::changed, &watcher, noteLabel);
        press(QStringLiteral("varnel.projects.add_dialog.clone.submit"));
        // Catches the label set at the start, in case no change signal arrived while the box was
        // already visible.
        noteLabel();
        ASSERT_TRUE(pumpUntil([&] {
            noteLabel();
            return shown(QStringLiteral("varnel.projects.add_dialog.clone.done"));
        }, 60s));
        settle();
        // The starting text and at least one label taken from git's output.
        EXPECT_GE(labels.size(), 2) << labels.join(u" | ").toStdString();
        EXPECT_EQ(labels.value(0), u"복제를 시작합니다…");
        EXPECT_TRUE(QFileInfo::exists(destination + QStringLiteral("/part0/file0.txt")));
        EXPECT_TRUE(QFileInfo(destination + QStringLiteral("/.git")).isDir());
        ASSERT_EQ(recording->requests.size(), 1);
        EXPECT_EQ(recording->requests[0].executable, u"git");
        // The "--" ends the options, so neither the address nor the destination after it can be
        // taken for one. --progress makes git report even though its error output is not a
        // terminal.
        EXPECT_EQ(recording->requests[0].arguments,
                  (QStringList{QStringLiteral("clone"), QStringLiteral("--progress"), QStringLiteral("--"), address, destination}));
        // With this set to 0 git fails when it would need a user name or password, instead of
        // waiting at a prompt that nobody sees.
        EXPECT_EQ(recording->requests[0].environment, (core::EnvironmentMap{{"GIT_TERMINAL_PROMPT", "0"}}));
        // The trust step: where it is and where it came from; the tabs stay closed until it is answered.
        EXPECT_EQ(text("varnel.projects.add_dialog.clone.done.header.title"), u"복제를 마쳤어요");
        EXPECT_EQ(text("varnel.projects.add_dialog.clone.done.header.description"), u"이 저장소를 신뢰할지 정하면 프로젝트로 열어요");
        // The address as typed, not the local one that git was redirected to.
        EXPECT_EQ(text("varnel.workspace_trust.card.remote"), address);
        EXPECT_TRUE(shown(QStringLiteral("varnel.workspace_trust.card.restricted_note")));
        EXPECT_FALSE(enabled(QStringLiteral("varnel.projects.add_dialog.browse")));
        if (first)
            scene->saveScreenshots(QStringLiteral("add_project_dialog_clone_done"), animations);
        first = false;
        press(QString::fromLatin1(run.answerKey));
        ASSERT_TRUE(answered());
        // Trust and restrict both give a cloned project and differ in the trust it carries; cancel
        // gives no outcome although the clone succeeded.
        if (run.trust)
            EXPECT_EQ(answer->value, AddProjectOutcome(projects_app::ProjectCloned{destination, *run.trust}));
        else
            EXPECT_EQ(answer->value, std::nullopt);
        // Nothing removes what was cloned.
        EXPECT_TRUE(QFileInfo(destination + QStringLiteral("/.git")).isDir());
    }
    scene.reset();
}
TEST_F(ProjectDialogsTest, WhileACloneRunsTheBoxFollowsGitAndTheTitleRowsCloseOrEscapeStopIt)
{
    vexa_kit::ManualAnimationDriver animations;
    makeScene();
    // The two ways out of a running clone that do not use the tab's own cancel button. Both end
    // the dialog as well as the clone.
    const std::vector<std::pair<const char*, std::function<void()>>> closings{
        {"the title row's x", [&] { press(QStringLiteral("varnel.projects.add_dialog.close")); }},
        {"Escape", [&] { scene->key(Qt::Key_Escape); }},
    };
    bool first = true;
    for (const auto& [how, close] : closings) {
        SCOPED_TRACE(how);
        auto endless = std::make_shared<EndlessCloneLauncher>();
        add(AddProjectMethod::clone, {}, endless);
        // Opened on the clone tab: the address field has the keys.
        EXPECT_TRUE(urlHasFocus());
        call("editAddress", QStringLiteral("https://example.test/team/alpha.git"));
        press(QStringLiteral("varnel.projects.add_dialog.clone.submit"));
        // The fake start does not suspend unless it is held, so the process already exists when
        // the press returns.
        ASSERT_NE(endless->started, nullptr);
        EXPECT_TRUE(model()->property("busy").toBool());
        for (const char* key : {"varnel.projects.add_dialog.browse", "varnel.projects.add_dialog.clone", "varnel.projects.add_dialog.create",
                                "varnel.projects.add_dialog.clone.change_destination", "varnel.projects.add_dialog.clone.submit"})
            EXPECT_FALSE(enabled(QLatin1String(key))) << key;
        EXPECT_FALSE(item("varnel.projects.add_dialog.clone.url")->isEnabled());
        EXPECT_FALSE(item("varnel.projects.add_dialog.clone.destination")->isEnabled());
        EXPECT_EQ(text("varnel.projects.add_dialog.clone.submit"), u"복제하는 중…");
        EXPECT_TRUE(shown(QStringLiteral("varnel.projects.add_dialog.clone.cancel")));
        EXPECT_FALSE(shown(QStringLiteral("varnel.projects.add_dialog.clone.close")));
        EXPECT_EQ(text("varnel.projects.add_dialog.clone.progress_label"), u"복제를 시작합니다…");
        EXPECT_FALSE(shown(QStringLiteral("varnel.projects.add_dialog.clone.progress_counts")));
        // Git has written nothing so far, so there is no share to show and the bar stays
        // indeterminate.
        EXPECT_FALSE(item("varnel.projects.add_dialog.clone.progress")->property("determinate").toBool());
        EXPECT_EQ(text("varnel.projects.add_dialog.clone.progress_note"), u"대화상자를 닫으면 복제도 멈춰요");

        // Two lines in one piece: the first carries no percentage, and the label follows the
        // second. The remote's own 100% does not make the bar determinate.
        endless->started->say("Cloning into 'alpha'...\nremote: Counting objects: 100% (10/10), done.\r\n");
        settle();
        EXPECT_EQ(text("varnel.projects.add_dialog.clone.progress_label"), u"원격 준비 중 100%");
        EXPECT_FALSE(item("varnel.projects.add_dialog.clone.progress")->property("determinate").toBool());
        // Git redraws a progress line by ending it with a carriage return alone, so the text has
        // to be picked up without waiting for a newline.
        endless->started->say("Receiving objects:  45% (450/1000)\r");
        settle();
        EXPECT_EQ(text("varnel.projects.add_dialog.clone.progress_label"), u"받는 중 45%");
        EXPECT_EQ(text("varnel.projects.add_dialog.clone.progress_counts"), u"objects 450 / 1,000");
        // The label gives the 45% of this phase, 450 of 1000, while the bar stands at 0.36. The
        // bar is therefore not simply the phase's percentage.
        EXPECT_DOUBLE_EQ(item("varnel.projects.add_dialog.clone.progress")->property("value").toDouble(), 0.36);
        if (first)
            scene->saveScreenshots(QStringLiteral("add_project_dialog_clone_progress"), animations);
        first = false;

        // Checked just before closing, so that the closing is shown to be what ends the process.
        EXPECT_FALSE(endless->started->ended());
        close();
        ASSERT_TRUE(answered());
        EXPECT_EQ(answer->value, std::nullopt);
        EXPECT_TRUE(endless->started->ended());
    }
    scene.reset();
}

TEST_F(ProjectDialogsTest, AGitThatCannotStartOrIsStoppedLeavesTheFormWithTheReason)
{
    auto endless = std::make_shared<EndlessCloneLauncher>();
    add(AddProjectMethod::clone, {}, endless);
    const QString address = QStringLiteral("https://example.test/team/alpha.git");
    const auto startClone = [&] {
        call("editAddress", address);
        press(QStringLiteral("varnel.projects.add_dialog.clone.submit"));
    };

    // Makes the next start throw. Its text must come back in the description, so the person sees
    // the launcher's reason.
    endless->refusal = QStringLiteral("git 실행 파일이 없습니다");
    startClone();
    ASSERT_TRUE(shown(QStringLiteral("varnel.projects.add_dialog.clone.problem")));
    EXPECT_EQ(text("varnel.projects.add_dialog.clone.problem", "title"), u"git 을 실행하지 못했습니다");
    EXPECT_TRUE(text("varnel.projects.add_dialog.clone.problem", "description").contains(*endless->refusal));
    // The address field stays unmarked: a git that cannot start says nothing about the address.
    EXPECT_EQ(text("varnel.projects.add_dialog.clone.url", "errorText"), QString());

    // The same dialog is used for the second try, which shows that a failed start leaves the form
    // usable and that a new run clears the old problem.
    endless->refusal.reset();
    startClone();
    ASSERT_NE(endless->started, nullptr);
    EXPECT_FALSE(shown(QStringLiteral("varnel.projects.add_dialog.clone.problem")));
    press(QStringLiteral("varnel.projects.add_dialog.clone.cancel"));
    // Ended by the cancel, as nothing else in this test ends the fake clone. The dialog stays
    // open, unlike with the title row's close.
    EXPECT_TRUE(endless->started->ended());
    EXPECT_FALSE(model()->property("busy").toBool());
    EXPECT_EQ(text("varnel.projects.add_dialog.clone.problem", "title"), u"복제를 멈췄습니다");
    EXPECT_EQ(text("varnel.projects.add_dialog.clone.problem", "description"), u"주소와 접근 권한을 확인해 주세요");
    EXPECT_EQ(text("varnel.projects.add_dialog.clone.url", "errorText"), QString());
    EXPECT_EQ(text("varnel.projects.add_dialog.clone.submit"), u"다시 시도");
    EXPECT_TRUE(enabled(QStringLiteral("varnel.projects.add_dialog.browse")));
    EXPECT_FALSE(answer->done);
}

TEST_F(ProjectDialogsTest, AStopAskedBeforeGitStartedMarksTheRunWhoseFailureReadsAsStopped)
{
    auto held = std::make_shared<EndlessCloneLauncher>();
    // Set before the clone is submitted, because start reads it right after counting the call.
    held->holdStart = true;
    add(AddProjectMethod::clone, {}, held);
    call("editAddress", QStringLiteral("https://example.test/team/alpha.git"));
    press(QStringLiteral("varnel.projects.add_dialog.clone.submit"));
    // The launcher has been called but has not returned a process. This is the gap in which the
    // stop is pressed.
    ASSERT_EQ(held->starts, 1);
    ASSERT_EQ(held->started, nullptr);
    press(QStringLiteral("varnel.projects.add_dialog.clone.cancel"));
    // Nothing to stop yet: the run goes on, still busy.
    EXPECT_TRUE(model()->property("cloning").toBool());
    EXPECT_TRUE(shown(QStringLiteral("varnel.projects.add_dialog.clone.cancel")));

    // Lets the held start continue, and the process comes into being after the stop was asked.
    held->release.complete();
    settle();
    ASSERT_NE(held->started, nullptr);
    EXPECT_FALSE(held->started->ended()) << "a stop before the start only marks the run";
    held->started->say("fatal: unable to access 'https://example.test/team/alpha.git/'\n");
    // The process fails by itself, with an error line and a code other than zero. The title must
    // still say that the clone was stopped, which shows that the earlier request was remembered.
    held->started->end(128);
    ASSERT_TRUE(pumpUntil([&] { return !model()->property("cloning").toBool(); }));
    settle();
    EXPECT_EQ(text("varnel.projects.add_dialog.clone.problem", "title"), u"복제를 멈췄습니다");
    EXPECT_EQ(text("varnel.projects.add_dialog.clone.problem", "description"), u"주소와 접근 권한을 확인해 주세요");
    EXPECT_FALSE(model()->property("busy").toBool());
    EXPECT_TRUE(enabled(QStringLiteral("varnel.projects.add_dialog.browse")));
    EXPECT_FALSE(answer->done);
}

TEST_F(ProjectDialogsTest, InAShortWindowTheContentScrollsWithinThreeQuartersOfItsHeight)
{
    // The create tab with its problem shown is about 400 high.
    const auto openWithProblem = [&](int windowHeight) {
        makeScene({760, windowHeight});
        add(AddProjectMethod::create);
        call("editName", QStringLiteral("a:b"));
        press(QStringLiteral("varnel.projects.add_dialog.create.submit"));
        return item("varnel.projects.add_dialog.scroll");
    };
    // Three quarters of 500 is 375, less than the roughly 400 that the content needs, so it has to
    // scroll. At 720 the limit is 540 and everything fits.
    QQuickItem* scroll = openWithProblem(500);
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->height(), 0);
    EXPECT_LE(scroll->height(), 0.75 * 500);
    EXPECT_GT(scroll->property("contentHeight").toDouble(), scroll->height());
    // The panel holds the whole area, so the wheel scrolls this one and nothing around it.
    QQuickItem* panelScroll = item("varnel.vexa_kit.dialog.scroll");
    ASSERT_NE(panelScroll, nullptr);
    EXPECT_FALSE(panelScroll->property("interactive").toBool());
    const QPointF at = scroll->mapToScene(QPointF(scroll->width() / 2, scroll->height() / 2));
    // An angle delta of 120 is one usual wheel step, so -240 is two steps down. The position is
    // the middle of the scroll area, in window and in screen coordinates.
    QWheelEvent wheel(at, scene->window().mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    wheel.setTimestamp(1000);
    QCoreApplication::sendEvent(&scene->window(), &wheel);
    // Pumped because the scrolling may be animated and need not have moved when the event returns.
    EXPECT_TRUE(pumpUntil([&] { return scroll->property("contentY").toDouble() > 0; }, 5s));
    scene->key(Qt::Key_Escape);
    ASSERT_TRUE(answered());

    // A tall window shows all of it.
    scroll = openWithProblem(720);
    // Equal heights mean that nothing is left to scroll.
    EXPECT_EQ(scroll->height(), scroll->property("contentHeight").toDouble());
}

TEST_F(ProjectDialogsTest, TheCreateTabLooksAtWhatALinkWithTheNameLeadsTo)
{
    std::shared_ptr<RecordingLauncher> recording = launcher();
    const QString outside = temp.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside + QStringLiteral("/empty")));
    ASSERT_TRUE(QDir().mkpath(outside + QStringLiteral("/full/src")));
    QFile file(outside + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const auto linkTo = [&](const char* name, const char* target) {
        const QString link = QDir(projects).filePath(QLatin1String(name));
        // Both names are resolved to full paths, the target under outside and the link under
        // projects. The first argument is what the link points to, the second is the link itself.
        EXPECT_TRUE(QFile::link(QDir(outside).filePath(QLatin1String(target)), link));
        return link;
    };
    struct Case {
        const char* link;
        const char* leadsTo;
        QString title;
    };
    // One dialog serves all the cases: a refused name keeps it open, so the next name is typed
    // into the same form.
    add(AddProjectMethod::create, {}, recording);
    for (const Case& run : {Case{"to_file", "notes.txt", QStringLiteral("같은 이름의 파일이 이미 있습니다")},
                            Case{"to_full", "full", QStringLiteral("이미 있는 폴더이고 비어 있지 않습니다")}}) {
        SCOPED_TRACE(run.link);
        const QString link = linkTo(run.link, run.leadsTo);
        call("editName", QLatin1String(run.link));
        press(QStringLiteral("varnel.projects.add_dialog.create.submit"));
        ASSERT_TRUE(shown(QStringLiteral("varnel.projects.add_dialog.create.problem")));
        EXPECT_EQ(text("varnel.projects.add_dialog.create.problem", "title"), run.title);
        // The description gives the path of the link, the name the person typed, and not the place
        // it leads to.
        EXPECT_EQ(text("varnel.projects.add_dialog.create.problem", "description"), link);
        EXPECT_TRUE(recording->requests.isEmpty());
        EXPECT_FALSE(answer->done);
    }

    // A link to an empty folder is that empty folder: used, and made a repository where it leads.
    const QString link = linkTo("to_empty", "empty");
    call("editName", QStringLiteral("to_empty"));
    press(QStringLiteral("varnel.projects.add_dialog.create.submit"));
    ASSERT_TRUE(answered());
    // The project keeps the link's path although the repository is created in the linked folder.
    // The last check makes sure that the link was not replaced by a real folder.
    EXPECT_EQ(answer->value, AddProjectOutcome(projects_app::ProjectFolderReady{link, ProjectSource::created}));
    EXPECT_TRUE(QFileInfo(outside + QStringLiteral("/empty/.git")).isDir());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST_F(ProjectCloneTest, StoppingAGitThatWaitsOnASilentServerLeavesNoGitBehind)
{
    CloneLoopbackServer silent(false);
    ASSERT_TRUE(silent.listen());
    // A loopback address does not match the rewriting in the git settings, so git really connects.
    // It speaks https to a server that sends nothing and therefore hangs.
    const QString address = QStringLiteral("https://127.0.0.1:%1/team/stall.git").arg(silent.port());
    add(AddProjectMethod::clone, {}, launcher());
    startClone(address);
    // The stop is worth testing only once git is connected and waiting, hence the wait for the
    // accepted connection.
    ASSERT_TRUE(pumpUntil([&] { return silent.accepted > 0; }, 60s)) << "git never reached the server";
    settle();
    EXPECT_TRUE(model()->property("cloning").toBool());
    // Shows that the search finds the running clone; without this, the empty result expected later
    // would prove nothing.
    EXPECT_FALSE(processesNaming(address).isEmpty());
    press(QStringLiteral("varnel.projects.add_dialog.clone.cancel"));
    ASSERT_TRUE(cloneEnded());
    EXPECT_EQ(text("varnel.projects.add_dialog.clone.problem", "title"), u"복제를 멈췄습니다");
    for (const char* key : {"varnel.projects.add_dialog.browse", "varnel.projects.add_dialog.clone", "varnel.projects.add_dialog.create"})
        EXPECT_TRUE(enabled(QLatin1String(key))) << key;
    // Git runs helper processes that name the address too, and they may outlive the main one for a
    // moment, so the list is polled until it is empty.
    EXPECT_TRUE(pumpUntil([&] { return processesNaming(address).isEmpty(); }, 60s)) << processesNaming(address).join(u'\n').toStdString();
    // Whatever git left in the destination stays there, so trying again is refused with the reason.
    ASSERT_TRUE(QFileInfo(QDir(projects).filePath(QStringLiteral("stall"))).isDir());
    press(QStringLiteral("varnel.projects.add_dialog.clone.submit"));
    EXPECT_EQ(text("varnel.projects.add_dialog.clone.problem", "title"), u"저장 위치에 이미 파일이 있습니다");
}

TEST_F(ProjectCloneTest, AServerAskingForCredentialsFailsTheCloneWithGitsOwnLine)
{
    CloneLoopbackServer asking(true);
    ASSERT_TRUE(asking.listen());
    // The address the person types is https; git itself is sent to the plain loopback server.
    QFile config(home + QStringLiteral("/.gitconfig"));
    ASSERT_TRUE(config.open(QIODevice::Append));
    config.write(QStringLiteral("[url \"http://127.0.0.1:%1/\"]\n\tinsteadOf = https://example.test/private/\n").arg(asking.port()).toUtf8());
    config.close();
    std::shared_ptr<RecordingLauncher> recording = launcher();
    add(AddProjectMethod::clone, {}, recording);
    startClone(QStringLiteral("https://example.test/private/secret.git"));
    ASSERT_TRUE(cloneEnded());
    // The clone failed at the server's answer and not before a connection was made.
    EXPECT_GT(asking.accepted, 0);
    ASSERT_EQ(recording->requests.size(), 1);
    EXPECT_EQ(recording->requests[0].environment.value(QStringLiteral("GIT_TERMINAL_PROMPT")), QStringLiteral("0"));
    EXPECT_EQ(text("varnel.projects.add_dialog.clone.problem", "title"), u"복제하지 못했어요 (종료 코드 128)");
    // The line comes from git itself. With prompts turned off it cannot ask for the user name the
    // server wants and gives up with a fatal error.
    EXPECT_TRUE(text("varnel.projects.add_dialog.clone.problem", "description").startsWith(u"fatal:"))
        << text("varnel.projects.add_dialog.clone.problem", "description").toStdString();
    // This failure does mark the address field, unlike a stopped clone or a git that could not
    // start.
    EXPECT_EQ(text("varnel.projects.add_dialog.clone.url", "errorText"), u"주소와 접근 권한을 확인해 주세요");
    EXPECT_FALSE(answer->done);
}

TEST_F(ProjectCloneTest, RefusedAddressesAndOccupiedOrFailedDestinationsKeepTheFormWithTheReason)
{
    std::shared_ptr<RecordingLauncher> recording = launcher();
    add(AddProjectMethod::clone, {}, recording);
    struct Case {
        QString address;
        QString destination;
        QString title;
        QString urlError;
    };
    const QString occupied = QDir(projects).filePath(QStringLiteral("taken"));
    ASSERT_TRUE(QDir().mkpath(occupied));
    // A hidden file is enough to make the folder occupied, although a plain listing would show it
    // as empty.
    QFile hidden(occupied + QStringLiteral("/.keep"));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    hidden.close();
    const QString checkAddress = QStringLiteral("주소와 접근 권한을 확인해 주세요");
    // The first two are refused for the address and mark its field: a file address, and one whose
    // leading dash could pass for an option. The last two have a good address and a bad
    // destination, so the field stays unmarked.
    const QList<Case> refused{
        {QStringLiteral("file://") + temp.filePath(QStringLiteral("served/alpha.git")), {}, QStringLiteral("저장소 주소를 확인하세요"), checkAddress},
        {QStringLiteral("-uhttps://example.test/x.git"), {}, QStringLiteral("저장소 주소를 확인하세요"), checkAddress},
        {QStringLiteral("https://example.test/team/alpha.git"), QStringLiteral("relative/alpha"), QStringLiteral("저장 위치를 확인하세요"), {}},
        {QStringLiteral("https://example.test/team/alpha.git"), occupied, QStringLiteral("저장 위치에 이미 파일이 있습니다"), {}},
    };
    for (const Case& run : refused) {
        SCOPED_TRACE(run.address.toStdString());
        call("editAddress", run.address);
        // An empty destination in the table means that the field is left as it stands.
        if (!run.destination.isEmpty())
            call("editDestination", run.destination);
        press(QStringLiteral("varnel.projects.add_dialog.clone.submit"));
        ASSERT_TRUE(shown(QStringLiteral("varnel.projects.add_dialog.clone.problem")));
        EXPECT_EQ(text("varnel.projects.add_dialog.clone.problem", "title"), run.title);
        EXPECT_EQ(text("varnel.projects.add_dialog.clone.url", "errorText"), run.urlError);
    }
    // None of the four reached git.
    EXPECT_TRUE(recording->requests.isEmpty());

    // git itself fails on an address it cannot reach: its exit code and last line are shown.
    call("editDestination", QDir(projects).filePath(QStringLiteral("missing")));
    // Nothing was served under this name, so the rewritten address leads to a repository that does
    // not exist.
    call("editAddress", QStringLiteral("https://example.test/team/missing.git"));
    press(QStringLiteral("varnel.projects.add_dialog.clone.submit"));
    ASSERT_TRUE(pumpUntil([&] { return !model()->property("busy").toBool(); }, 30s));
    settle();
    EXPECT_EQ(recording->requests.size(), 1);
    EXPECT_TRUE(text("varnel.projects.add_dialog.clone.problem", "title").startsWith(u"복제하지 못했어요 (종료 코드 128)"));
    EXPECT_FALSE(text("varnel.projects.add_dialog.clone.problem", "description").isEmpty());
    EXPECT_EQ(text("varnel.projects.add_dialog.clone.submit"), u"다시 시도");
    EXPECT_FALSE(answer->done);
}

TEST_F(ProjectDialogsTest, TheRemovalQuestionsAnswerTrueOnlyWhenConfirmed)
{
    vexa_kit::ManualAnimationDriver animations;
    makeScene();
    const ProjectEntry shop = entryOf(QDir(projects).filePath(QStringLiteral("shop")), QStringLiteral("쇼핑몰"), 0);
    auto result = std::make_shared<std::optional<bool>>();
    const auto ask = [&](QCoro::Task<bool> asking) {
        // Cleared first, so an answer left from the question before cannot be taken for the new
        // one. The old task, finished by then, is destroyed by the emplace.
        result->reset();
        pending.emplace(confirmInto(std::move(asking), result));
        settle();
    };
    const auto answeredWith = [&]() -> std::optional<bool> {
        settle();
        // The pump's own result is not needed: after a timeout the value is still empty and
        // matches neither true nor false.
        pumpUntil([&] { return result->has_value(); });
        return *result;
    };

    // True says that the project is open now, which adds the second line about closing it first.
    // The question with false further down has no such line.
    ask(dialogs->confirmRemove(item("view"), true, shop));
    ASSERT_EQ(routes(), 1);
    EXPECT_EQ(text("varnel.projects.remove_dialog", "title"), u"쇼핑몰을 목록에서 뺄까요?");
    EXPECT_EQ(text("varnel.projects.remove_dialog.body"),
              u"~/Projects/shop 폴더와 파일은 디스크에 그대로 남아요. 다시 추가하면 언제든 열 수 있어요.\n지금 열려 있는 프로젝트라 먼저 닫습니다.");
    // Enter never removes by accident: the cancel button holds the focus.
    auto* cancelFocus = qobject_cast<vexa_kit::FocusNode*>(item("varnel.projects.remove_dialog")->property("cancelFocus").value<QObject*>());
    ASSERT_NE(cancelFocus, nullptr);
    EXPECT_TRUE(cancelFocus->hasFocus());
    EXPECT_EQ(item("varnel.projects.remove_dialog.cancel")->property("focusNode").value<QObject*>(), cancelFocus);
    scene->saveScreenshots(QStringLiteral("remove_project_question"), animations);
    press(QStringLiteral("varnel.projects.remove_dialog.confirm"));
    EXPECT_EQ(answeredWith(), true);

    ask(dialogs->confirmRemove(item("view"), false, entryOf(QStringLiteral("/srv/blog"), QStringLiteral("블로그"), 0)));
    EXPECT_EQ(text("varnel.projects.remove_dialog", "title"), u"블로그를 목록에서 뺄까요?");
    EXPECT_EQ(text("varnel.projects.remove_dialog.body"), u"/srv/blog 폴더와 파일은 디스크에 그대로 남아요. 다시 추가하면 언제든 열 수 있어요.");
    press(QStringLiteral("varnel.projects.remove_dialog.cancel"));
    EXPECT_EQ(answeredWith(), false);

    ask(dialogs->confirmRemoveMissing(item("view"), shop));
    EXPECT_EQ(text("varnel.projects.missing_dialog", "title"), u"폴더를 찾을 수 없어요");
    EXPECT_EQ(text("varnel.projects.missing_dialog.cancel"), u"닫기");
    // Escape has to answer the question with false rather than leave its task waiting.
    scene->key(Qt::Key_Escape);
    EXPECT_EQ(answeredWith(), false);

    ask(dialogs->confirmRemoveMissing(item("view"), shop));
    press(QStringLiteral("varnel.projects.missing_dialog.confirm"));
    EXPECT_EQ(answeredWith(), true);
    scene.reset();
}

TEST_F(ProjectDialogsTest, TheTitleTakesTheObjectParticleOfTheName)
{
    // The particle follows the last syllable: 몰 ends in a consonant and takes 을, 그 ends in a vowel
    // and takes 를. The Latin name gets 를 here even though it ends in a consonant.
    EXPECT_EQ(removeProjectTitle(QStringLiteral("쇼핑몰")), u"쇼핑몰을 목록에서 뺄까요?");
    EXPECT_EQ(removeProjectTitle(QStringLiteral("블로그")), u"블로그를 목록에서 뺄까요?");
    EXPECT_EQ(removeProjectTitle(QStringLiteral("Shop")), u"Shop를 목록에서 뺄까요?");
}

} // namespace
} // namespace varnel::app::testing
