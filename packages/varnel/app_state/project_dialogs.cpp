/*
 * Runs the dialogs for adding a project and for taking one off the list. addProject() makes a
 * model, shows the QML dialog on it and returns the model's outcome; the model meanwhile carries
 * out the folder picking, creating and cloning that the dialog asks for. Each longer action is a
 * public method that checks the state and detaches a coroutine holding only a QPointer to the
 * model, since the dialog can close during any wait. Those coroutines report through changed(),
 * and the first accepted outcome emits finished(). The remove dialogs only ask and return the
 * answer.
 */
#include "varnel/app_state/project_dialogs.h"

#include "base/async.h"
#include "base/failures.h"
#include "projects_app/clone/repository_url.h"
#include "projects_app/registry/project_paths.h"
#include "shell_app/history/file_dialogs.h"
#include "ui/disposition/varnel_disposition_view.h"
#include "vexa_kit/dialog/show_dialog.h"
#include "workspace/human_edit/human_edit_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace varnel::app {

namespace {

// Splits on carriage returns as well as newlines, so progress text that overwrites itself counts
// as separate lines. Blank lines at the end are passed over: "fatal: no\n  \n" gives "fatal: no",
// and text with nothing but blanks gives an empty string.
QString lastLineOf(const QString& text)
{
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    for (auto line = lines.crbegin(); line != lines.crend(); ++line)
        if (!line->trimmed().isEmpty())
            return line->trimmed();
    return {};
}

// An existing file, a folder with anything in it, or a folder that cannot be listed.
bool isOccupied(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    if (!info.isDir())
        return true;
    QDir folder(path);
    if (!folder.isReadable())
        return true;
    // Hidden and system entries count too, so a folder holding only .git is occupied.
    return !folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

// Returns the text to show, or nothing when the name is usable. It does not trim, so callers pass
// a trimmed name; otherwise a name of spaces would get through.
std::optional<QString> folderNameProblem(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("이름을 입력하세요");
    // Joined to the parent, these would point at the parent itself or the folder above it instead
    // of a new one.
    if (name == u"." || name == u"..")
        return QStringLiteral("폴더 이름으로 쓸 수 없는 이름입니다");
    // Covers both path separators and the other characters Windows reserves, on every platform.
    // Refusing separators also keeps the name to one level: "a/b" is turned down.
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|]"));
    if (forbidden.match(name).hasMatch())
        return QStringLiteral("이름에 \\ / : * ? \" < > | 를 쓸 수 없습니다");
    return std::nullopt;
}

// QDir::filePath() returns an absolute name unchanged and ignores the parent, so name has to be
// relative.
QString joined(const QString& parent, const QString& name)
{
    return QDir(parent).filePath(name);
}

// Shows one of the project dialogs and waits for its answer. Nothing is returned both when the
// dialog closes without a value and when context is null or has no QML engine, so callers treat a
// dialog that could not be shown as cancelled.
QCoro::Task<std::optional<QVariant>> showProjectDialog(QQuickItem* context, const QString& file, QVariantMap initial,
                                                       QString name)
{
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        co_return std::nullopt;
    // The context item is the component's parent and may delete it while the dialog is open. The
    // QPointer then turns null, which is why both cleanups below test it first.
    QPointer<QQmlComponent> component =
        new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/varnel/varnel/") + file), context);
    QVariant answer;
    try {
        answer = co_await vexa_kit::showDialogValue(vexa_kit::dialogBuilderOf(component, initial), context,
                                                    {.barrierDismissible = false, .name = std::move(name)});
    } catch (...) {
        if (component)
            component->deleteLater();
        throw;
    }
    if (component)
        component->deleteLater();
    if (!answer.isValid())
        co_return std::nullopt;
    co_return answer;
}

} // namespace

// The Korean object particle depends on the sound the name ends in, so it is worked out from the
// name and not written into the fixed text.
QString removeProjectTitle(const QString& name)
{
    return name + ui::objectParticleOf(name) + QStringLiteral(" 목록에서 뺄까요?");
}

// defaultParent_ is computed from home_, and the two members after it from defaultParent_, so the
// class must declare them in that order. createLocation_ holds the shortened text shown to the
// person, while cloneParent_ keeps the full path.
AddProjectDialogModel::AddProjectDialogModel(shell_app::FileDialogs* fileDialogs,
                                             std::shared_ptr<core::ProcessLauncher> launcher, std::optional<QString> home,
                                             QList<projects_app::ProjectEntry> recent)
    : fileDialogs_(fileDialogs)
    , launcher_(std::move(launcher))
    , home_(std::move(home))
    , recent_(std::move(recent))
    , defaultParent_(projects_app::defaultProjectsParent(home_))
    , createLocation_(projects_app::abbreviateHome(defaultParent_, home_))
    , cloneParent_(defaultParent_)
{
}

QString AddProjectDialogModel::defaultParent() const
{
    return projects_app::abbreviateHome(defaultParent_, home_);
}

// Gives the two most recent projects, newest first, using the time added for one never opened. If
// A was opened at 5, B added at 7 and never opened, and C opened at 3, the rows are B and A. Equal
// times keep their order in the list.
QVariantList AddProjectDialogModel::recentProjects() const
{
    QList<projects_app::ProjectEntry> sorted = recent_;
    const auto openedOrAdded = [](const projects_app::ProjectEntry& entry) { return entry.lastOpenedAt.value_or(entry.addedAt); };
    std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) { return openedOrAdded(a) > openedOrAdded(b); });
    QVariantList rows;
    for (qsizetype i = 0; i < std::min<qsizetype>(sorted.size(), 2); ++i)
        rows.append(QVariantMap{
            {QStringLiteral("path"), sorted[i].path},
            {QStringLiteral("name"), projects_app::projectNameOf(sorted[i].path)},
            {QStringLiteral("shortPath"), projects_app::abbreviateHome(sorted[i].path, home_)},
        });
    return rows;
}

// Replaces the whole problem at once and signals a single change. Empty strings clear it, which
// the create and clone runs do before they start work.
void AddProjectDialogModel::setProblem(QString tab, QString title, QString detail)
{
    problemTab_ = std::move(tab);
    problemTitle_ = std::move(title);
    problemDetail_ = std::move(detail);
    emit changed();
}

void AddProjectDialogModel::setBusy(bool busy)
{
    busy_ = busy;
    emit changed();
}

// The first outcome wins: later ones, and any that arrive after close(), are dropped, so
// finished() is emitted at most once.
void AddProjectDialogModel::finish(projects_app::AddProjectOutcome outcome)
{
    if (closed_ || outcome_)
        return;
    outcome_ = std::move(outcome);
    emit finished();
}

// closed_ is set before the kill, so whatever the ending clone leads to can no longer set an
// outcome.
void AddProjectDialogModel::close()
{
    closed_ = true;
    if (cloneProcess_)
        cloneProcess_->kill();
    cloneProcess_.reset();
}

void AddProjectDialogModel::browse()
{
    if (busy_ || closed_)
        return;
    detach(runBrowse(this), QStringLiteral("the add-project folder picker"));
}

QCoro::Task<void> AddProjectDialogModel::runBrowse(QPointer<AddProjectDialogModel> self)
{
    self->folderError_.clear();
    self->setBusy(true);
    std::optional<QString> chosen;
    bool failed = false;
    try {
        // Thrown so that a missing picker ends in the same message as one that fails to open.
        if (!self->fileDialogs_)
            throw StateError(QStringLiteral("no folder picker"));
        QCoro::Task<std::optional<QString>> picking =
            self->fileDialogs_->pickFolder(self->defaultParent_, QStringLiteral("열기"));
        chosen = co_await std::move(picking);
    } catch (...) {
        failed = true;
    }
    // The dialog may have gone while the picker was open, so the model is not touched before this
    // check.
    if (gone(self))
        co_return;
    if (failed)
        self->folderError_ = QStringLiteral("폴더 선택기를 열지 못했어요. 다시 시도하세요.");
    // This also publishes folderError_ set just above, as setBusy() emits changed(). A cancelled
    // pick leaves no error and simply makes the dialog usable again.
    self->setBusy(false);
    if (chosen)
        self->finish(projects_app::ProjectFolderReady{*chosen, projects_app::ProjectSource::local});
}

void AddProjectDialogModel::openRecent(const QString& path)
{
    if (busy_ || closed_)
        return;
    folderError_.clear();
    // Whatever the entry's own source, reopening a listed folder is opening a local one.
    if (QFileInfo(path).isDir()) {
        emit changed();
        finish(projects_app::ProjectFolderReady{path, projects_app::ProjectSource::local});
        return;
    }
    folderError_ = QStringLiteral("폴더가 없거나 접근할 수 없어요. 위치를 확인하거나 다른 폴더를 고르세요.");
    emit changed();
}

// Stored without changed(), unlike the edits that alter something else on screen.
void AddProjectDialogModel::editName(const QString& typed)
{
    createName_ = typed;
}

void AddProjectDialogModel::editLocation(const QString& typed)
{
    createLocation_ = typed;
}

void AddProjectDialogModel::setInitGit(bool initGit)
{
    initGit_ = initGit;
    emit changed();
}

void AddProjectDialogModel::changeCreateLocation()
{
    if (busy_ || closed_)
        return;
    // The location is kept as the person reads it, so it is expanded to a real path before the
    // picker gets it as a starting folder.
    detach(runChangeLocation(this, projects_app::expandHome(createLocation_.trimmed(), home_)),
           QStringLiteral("the new project's location picker"));
}

QCoro::Task<void> AddProjectDialogModel::runChangeLocation(QPointer<AddProjectDialogModel> self, QString start)
{
    if (!self->fileDialogs_)
        co_return;
    QCoro::Task<std::optional<QString>> picking = self->fileDialogs_->pickFolder(start, QStringLiteral("선택"));
    const std::optional<QString> chosen = co_await std::move(picking);
    // Cancelling the picker keeps the location that was there.
    if (gone(self) || !chosen)
        co_return;
    self->createLocation_ = projects_app::abbreviateHome(*chosen, self->home_);
    emit self->changed();
}

void AddProjectDialogModel::create()
{
    if (busy_ || closed_)
        return;
    // The trimmed texts and the git choice are passed as copies, so edits made while the run waits
    // do not change what is being created.
    detach(runCreate(this, createName_.trimmed(), createLocation_.trimmed(), initGit_), QStringLiteral("creating a project folder"));
}

// Checks the name and the parent, makes the folder if needed, optionally runs git init in it, then
// finishes with the folder's path. With parent /home/u/work and name shop, the target is
// /home/u/work/shop. A failure at any step becomes a problem on the create tab and leaves the
// dialog open.
QCoro::Task<void> AddProjectDialogModel::runCreate(QPointer<AddProjectDialogModel> self, QString name, QString location,
                                                   bool initGit)
{
    if (const std::optional<QString> problem = folderNameProblem(name)) {
        self->setProblem(QStringLiteral("create"), QStringLiteral("이름을 확인하세요"), *problem);
        co_return;
    }
    const QString parent = projects_app::expandHome(location, self->home_);
    // A relative path would depend on the process's working directory. The parent must already
    // exist because only the last folder is created here.
    if (!QDir::isAbsolutePath(parent) || !QFileInfo(parent).isDir()) {
        self->setProblem(QStringLiteral("create"), QStringLiteral("위치 폴더를 찾을 수 없습니다"),
                         QStringLiteral("있는 폴더를 고르세요 — «변경…»"));
        co_return;
    }
    self->setProblem({}, {});
    self->setBusy(true);
    const QString target = joined(parent, name);
    const QFileInfo info(target);
    std::optional<std::pair<QString, QString>> problem;
    // A free path gets a new folder, an existing empty folder is used as it is, and a file or a
    // filled folder is a problem. Accepting the empty folder is what lets a retry go on after git
    // init failed without leaving anything behind.
    if (!info.exists()) {
        // Through the writer of a person's own changes, rooted at the parent: the new folder's name
        // passes its path rules and the creation waits its turn in the parent's mutation lane.
        workspace::HumanEditWriter writer(parent);
        // Collects both ways the writer can fail, a returned rejection and an exception, so they
        // lead to one message.
        std::optional<QString> refusal;
        try {
            QCoro::Task<core::HumanFileMutationResult> making = writer.createDirectory(QString(), name);
            const core::HumanFileMutationResult made = co_await std::move(making);
            if (const auto* rejected = std::get_if<core::HumanFileMutationRejected>(&made))
                refusal = rejected->message;
        } catch (...) {
            refusal = currentExceptionText(std::current_exception());
        }
        if (refusal)
            problem = {QStringLiteral("폴더를 만들지 못했습니다"), *refusal};
    } else if (!info.isDir()) {
        problem = {QStringLiteral("같은 이름의 파일이 이미 있습니다"), target};
    } else if (isOccupied(target)) {
        problem = {QStringLiteral("이미 있는 폴더이고 비어 있지 않습니다"), target};
    }
    if (!problem && initGit) {
        // The folder made above stays when git fails: the person sees why and may retry.
        std::shared_ptr<core::ProcessLauncher> launcher = self->launcher_;
        try {
            if (!launcher)
                throw StateError(QStringLiteral("no process launcher"));
            QCoro::Task<core::ProcessRunResult> running = launcher->run(core::ProcessLaunchRequest{
                .executable = QStringLiteral("git"),
                .profile = core::SandboxProfile::humanTerminal,
                .arguments = {QStringLiteral("init")},
                .workingDirectory = target,
            });
            const core::ProcessRunResult result = co_await std::move(running);
            // git ran but reported failure: the title carries its exit code and the detail its
            // last line of error output. Not being able to run it at all is handled in the catch
            // below.
            if (result.exitCode != 0)
                problem = {QStringLiteral("git 저장소로 초기화하지 못했습니다 (종료 코드 %1)").arg(result.exitCode),
                           lastLineOf(result.stderr)};
        } catch (...) {
            problem = {QStringLiteral("git 을 실행하지 못했습니다"), currentExceptionText(std::current_exception())};
        }
    }
    if (gone(self))
        co_return;
    self->setBusy(false);
    if (problem) {
        self->setProblem(QStringLiteral("create"), problem->first, problem->second);
        co_return;
    }
    self->finish(projects_app::ProjectFolderReady{target, projects_app::ProjectSource::created});
}

// The name goes along trimmed but unchecked and may be empty, since no folder is made here. A
// closed dialog needs no test because finish() ignores it.
void AddProjectDialogModel::buildWithChat()
{
    if (busy_)
        return;
    finish(projects_app::BuildWithChatChosen{createName_.trimmed()});
}

void AddProjectDialogModel::editAddress(const QString& typed)
{
    cloneAddress_ = typed;
    // From here the destination follows the address until the person edits it by hand. With clone
    // parent /home/u/work and a repository name of shop, it becomes /home/u/work/shop, shortened
    // for display; an address that yields no name empties it.
    if (destinationEdited_)
        return;
    const std::optional<QString> name = projects_app::repositoryNameOf(typed);
    const QString destination = name ? projects_app::abbreviateHome(joined(cloneParent_, *name), home_) : QString();
    if (destination != cloneDestination_) {
        cloneDestination_ = destination;
        emit changed();
    }
}

void AddProjectDialogModel::editDestination(const QString& typed)
{
    // Getting the current text back is not an edit. Without this, a field echoing the derived
    // destination would set destinationEdited_ and stop it from following the address.
    if (typed == cloneDestination_)
        return;
    cloneDestination_ = typed;
    destinationEdited_ = true;
}

void AddProjectDialogModel::changeCloneParent()
{
    if (busy_ || closed_)
        return;
    detach(runChangeCloneParent(this), QStringLiteral("the clone's folder picker"));
}

QCoro::Task<void> AddProjectDialogModel::runChangeCloneParent(QPointer<AddProjectDialogModel> self)
{
    if (!self->fileDialogs_)
        co_return;
    QCoro::Task<std::optional<QString>> picking = self->fileDialogs_->pickFolder(self->cloneParent_, QStringLiteral("선택"));
    const std::optional<QString> chosen = co_await std::move(picking);
    if (gone(self) || !chosen)
        co_return;
    self->cloneParent_ = *chosen;
    // Choosing a folder overrides an earlier manual destination, and the path follows the address
    // again.
    self->destinationEdited_ = false;
    const std::optional<QString> name = projects_app::repositoryNameOf(self->cloneAddress_);
    // With no repository name yet, the chosen folder itself is shown; the next usable address
    // appends its name to it.
    self->cloneDestination_ = projects_app::abbreviateHome(name ? joined(*chosen, *name) : *chosen, self->home_);
    emit self->changed();
}

void AddProjectDialogModel::clone()
{
    if (busy_ || closed_)
        return;
    detach(runClone(this, cloneAddress_.trimmed(), cloneDestination_.trimmed()), QStringLiteral("cloning a repository"));
}

// Validates the address and destination, runs git clone while passing its progress to the dialog,
// and sorts the result into success, failure, stopped or not launched. Success does not finish the
// dialog: it fills cloned_, and answerTrust() completes the outcome.
QCoro::Task<void> AddProjectDialogModel::runClone(QPointer<AddProjectDialogModel> self, QString address, QString destinationText)
{
    const QString tab = QStringLiteral("clone");
    if (!projects_app::isCloneableRepositoryUrl(address)) {
        self->setProblem(tab, QStringLiteral("저장소 주소를 확인하세요"),
                         QStringLiteral("https:// · ssh:// 또는 git@호스트:경로 형식의 주소를 넣어 주세요"));
        co_return;
    }
    const QString destination = projects_app::expandHome(destinationText, self->home_);
    if (destination.isEmpty() || !QDir::isAbsolutePath(destination)) {
        self->setProblem(tab, QStringLiteral("저장 위치를 확인하세요"), QStringLiteral("절대 경로나 ~ 로 시작하는 경로를 넣어 주세요"));
        co_return;
    }
    // An existing empty folder passes, as git can clone into one.
    if (isOccupied(destination)) {
        self->setProblem(tab, QStringLiteral("저장 위치에 이미 파일이 있습니다"),
                         QStringLiteral("비어 있는 폴더나 새 경로를 고르세요 — ") + projects_app::abbreviateHome(destination, self->home_));
        co_return;
    }
    self->setProblem({}, {});
    // Clears what an earlier attempt left behind. A stale cloneCancelled_ would make a real
    // failure of this run read as stopped by the person.
    self->progress_.reset();
    self->cloneCancelled_ = false;
    self->cloning_ = true;
    self->setBusy(true);
    // The callbacks capture this guarded pointer by value, since git can report after the dialog
    // and its model are gone.
    QPointer<AddProjectDialogModel> model = self;
    const auto onProgress = [model](const projects_app::GitCloneProgress& progress) {
        if (gone(model))
            return;
        model->progress_ = progress;
        emit model->changed();
    };
    const auto onStarted = [model](std::shared_ptr<core::LaunchedProcess> process) {
        // A dialog closed meanwhile stops the clone; what git wrote so far stays on disk.
        if (gone(model)) {
            process->kill();
            return;
        }
        // A stop asked before git started has only marked the run: it goes on, and its failure reads
        // as stopped.
        model->cloneProcess_ = std::move(process);
    };
    projects_app::GitClone git(self->launcher_);
    QCoro::Task<projects_app::GitCloneResult> running = git.run(destination, onProgress, onStarted, address);
    const projects_app::GitCloneResult result = co_await std::move(running);
    // Tested apart from the check below so that a model still alive lets go of its finished
    // process, and a later cancel has nothing to kill.
    if (self)
        self->cloneProcess_.reset();
    if (gone(self))
        co_return;
    // From here cancelClone() does nothing, even while the dialog waits for the trust answer.
    self->cloning_ = false;
    if (std::holds_alternative<projects_app::GitCloneSucceeded>(result)) {
        // The dialog stays busy until the trust question is answered.
        self->cloned_ = Cloned{destination, address};
        emit self->changed();
        co_return;
    }
    self->setBusy(false);
    if (const auto* failed = std::get_if<projects_app::GitCloneFailed>(&result)) {
        // A killed git also ends as a failure, so this flag is what tells a requested stop from a
        // real error. The exit code and last line are left out for a stop.
        if (self->cloneCancelled_)
            self->setProblem(tab, QStringLiteral("복제를 멈췄습니다"));
        else
            self->setProblem(tab, QStringLiteral("복제하지 못했습니다 (종료 코드 %1)").arg(failed->exitCode),
                             failed->lastLine.value_or(QString()));
        co_return;
    }
    // Launch failure is the one alternative left. Another result type would make std::get throw
    // here, so it needs its own branch above.
    self->setProblem(tab, QStringLiteral("git 을 실행하지 못했습니다"), std::get<projects_app::GitCloneLaunchFailed>(result).message);
}

// The flag is set before the kill so that the failure it causes is shown as stopped. If git
// succeeds anyway, the flag has no effect and the trust question follows.
void AddProjectDialogModel::cancelClone()
{
    if (!cloning_ || closed_)
        return;
    cloneCancelled_ = true;
    if (cloneProcess_)
        cloneProcess_->kill();
}

// Softens the wording for display only: "복제하지 못했습니다 (종료 코드 128)" is shown as "복제하지 못했어요 (종료 코드
// 128)". The stored title keeps its form because cloneUrlError() matches on it.
QString AddProjectDialogModel::problemHeading() const
{
    QString heading = problemTitle_;
    const QString said = QStringLiteral("복제하지 못했습니다");
    if (const qsizetype at = heading.indexOf(said); at >= 0)
        heading.replace(at, said.size(), QStringLiteral("복제하지 못했어요"));
    return heading;
}

// Recognises the problem by its title, so the texts set in runClone() and the ones here must
// change together. The clone failure is matched by its beginning because an exit code follows.
// Problems with the destination, a stopped clone and a failed launch put no error on the address.
QString AddProjectDialogModel::cloneUrlError() const
{
    if (problemTab_ == u"clone" &&
        (problemTitle_ == u"저장소 주소를 확인하세요" || problemTitle_.startsWith(QStringLiteral("복제하지 못했습니다"))))
        return QStringLiteral("주소와 접근 권한을 확인해 주세요");
    return {};
}

QString AddProjectDialogModel::progressLabel() const
{
    return progress_ ? progress_->label() : QStringLiteral("복제를 시작합니다…");
}

QString AddProjectDialogModel::progressCounts() const
{
    return progress_ ? progress_->countsText().value_or(QString()) : QString();
}

// An invalid QVariant reaches QML as undefined, which keeps "no overall figure yet" distinct from
// a progress of 0.
QVariant AddProjectDialogModel::progressValue() const
{
    const std::optional<double> overall = progress_ ? progress_->overall() : std::nullopt;
    return overall ? QVariant(*overall) : QVariant();
}

// Does nothing until a clone has succeeded. Declining trust still finishes with the cloned
// project, only marked untrusted.
void AddProjectDialogModel::answerTrust(bool trusted)
{
    if (!cloned_)
        return;
    finish(projects_app::ProjectCloned{cloned_->path, trusted ? core::WorkspaceTrust::trusted : core::WorkspaceTrust::untrusted});
}

// Without a given home, the user's home directory is used, so paths can be shortened and expanded
// the same way in either case.
VarnelProjectDialogs::VarnelProjectDialogs(shell_app::FileDialogs* fileDialogs, std::optional<QString> home)
    : fileDialogs_(fileDialogs)
    , home_(home ? std::move(home) : projects_app::userHomeDirectory())
{
}

QCoro::Task<std::optional<projects_app::AddProjectOutcome>> VarnelProjectDialogs::addProject(
    QQuickItem* context, std::shared_ptr<core::ProcessLauncher> launcher, projects_app::AddProjectMethod method,
    QList<projects_app::ProjectEntry> recent)
{
    // The model has no parent, so this coroutine must delete it, on the throwing path as well as
    // the normal one.
    QPointer<AddProjectDialogModel> model = new AddProjectDialogModel(fileDialogs_, std::move(launcher), home_, std::move(recent));
    const QVariantMap initial{
        {QStringLiteral("model"), QVariant::fromValue<QObject*>(model.data())},
        {QStringLiteral("method"), enumName(method)},
    };
    std::optional<QVariant> answer;
    try {
        answer = co_await showProjectDialog(context, QStringLiteral("AddProjectDialog.qml"), initial,
                                            QStringLiteral("varnel.projects.add_dialog"));
    } catch (...) {
        if (model) {
            // Closing before the deletion also kills a clone that is still running.
            model->close();
            model->deleteLater();
        }
        throw;
    }
    std::optional<projects_app::AddProjectOutcome> outcome;
    if (model) {
        model->close();
        // close() leaves the outcome in place, so it can still be read here. Without an answer
        // from the dialog it is ignored, and the caller gets nothing, as for a cancelled dialog.
        if (answer)
            outcome = model->outcome();
        model->deleteLater();
    }
    co_return outcome;
}

// Only asks; removing the entry and closing an open project are left to the caller. The entry is
// taken by value because the coroutine's own copy lasts through the wait.
QCoro::Task<bool> VarnelProjectDialogs::confirmRemove(QQuickItem* context, bool isOpenWorkspace, projects_app::ProjectEntry entry)
{
    QString body = projects_app::abbreviateHome(entry.path, home_) +
                   QStringLiteral(" 폴더와 파일은 디스크에 그대로 남아요. 다시 추가하면 언제든 열 수 있어요.");
    if (isOpenWorkspace)
        body += QStringLiteral("\n지금 열려 있는 프로젝트라 먼저 닫습니다.");
    const QVariantMap initial{
        {QStringLiteral("keyBase"), QStringLiteral("varnel.projects.remove_dialog")},
        {QStringLiteral("title"), removeProjectTitle(entry.name)},
        {QStringLiteral("body"), body},
        {QStringLiteral("cancelLabel"), QStringLiteral("취소")},
        {QStringLiteral("confirmLabel"), QStringLiteral("목록에서 제거")},
    };
    const std::optional<QVariant> answer = co_await showProjectDialog(
        context, QStringLiteral("RemoveProjectDialog.qml"), initial, QStringLiteral("varnel.projects.remove_dialog"));
    // A dialog that closes without an answer, or cannot be shown, counts as no, so nothing is
    // removed unless the person confirmed.
    co_return answer && answer->toBool();
}

// Uses the same QML dialog as confirmRemove() with texts for a folder that is gone. Here too
// anything but a clear yes returns false, which keeps the entry of a disk that is merely
// unplugged.
QCoro::Task<bool> VarnelProjectDialogs::confirmRemoveMissing(QQuickItem* context, projects_app::ProjectEntry entry)
{
    const QVariantMap initial{
        {QStringLiteral("keyBase"), QStringLiteral("varnel.projects.missing_dialog")},
        {QStringLiteral("title"), QStringLiteral("폴더를 찾을 수 없어요")},
        {QStringLiteral("body"), projects_app::abbreviateHome(entry.path, home_) +
                                     QStringLiteral(" 이 옮겨졌거나 지워진 것 같아요. 외장 디스크라면 연결한 뒤 다시 열어 보세요.")},
        {QStringLiteral("cancelLabel"), QStringLiteral("닫기")},
        {QStringLiteral("confirmLabel"), QStringLiteral("목록에서 제거")},
    };
    const std::optional<QVariant> answer = co_await showProjectDialog(
        context, QStringLiteral("RemoveProjectDialog.qml"), initial, QStringLiteral("varnel.projects.missing_dialog"));
    co_return answer && answer->toBool();
}

} // namespace varnel::app
