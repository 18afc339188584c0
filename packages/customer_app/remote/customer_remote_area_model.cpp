/*
 * Turns the remote controller's state into values QML can bind to and passes QML's commands back
 * to it. The model keeps no copy of that state: getters read the controller anew, and its single
 * change signal is forwarded so that QML reads them again. Commands start the controller's
 * coroutines without blocking; those whose outcome QML needs go through answer(), which calls a
 * JavaScript function at the end. Without a controller the commands do nothing.
 */
#include "customer_app/remote/customer_remote_area_model.h"

#include "base/async.h"
#include "customer_app/remote/customer_remote_copy.h"

#include <QDateTime>
#include <QJSEngine>

namespace varnel::customer_app {

namespace {

// Flattens a notice into a map, so the keys are the property names QML sees.
QVariantMap noticeRecord(const CustomerRemoteNotice& notice)
{
    return {{QStringLiteral("title"), notice.title},
            {QStringLiteral("message"), notice.message},
            {QStringLiteral("canRestart"), notice.canRestart},
            {QStringLiteral("working"), notice.working}};
}

const QString stoppingLine = QStringLiteral("멈추는 중…");

} // namespace

CustomerRemoteAreaModel::CustomerRemoteAreaModel(CustomerRemoteController* controller, QObject* parent)
    : QObject(parent)
{
    setController(controller);
}

void CustomerRemoteAreaModel::setController(CustomerRemoteController* controller)
{
    // The old connection goes first, or the former controller would still trigger changes here. On
    // the first call there is none, and disconnecting an empty connection does nothing.
    disconnect(listening_);
    controller_ = controller;
    if (controller)
        listening_ = connect(controller, &CustomerRemoteController::changed, this, &CustomerRemoteAreaModel::changed);
    // Sent for a null controller too, so that bindings let go of the former controller's values.
    emit changed();
}

// Has three answers: an invalid variant while availability is unknown, then true or false.
// pageState() depends on telling unknown from false.
QVariant CustomerRemoteAreaModel::available() const
{
    if (!controller_ || !controller_->available())
        return {};
    return *controller_->available();
}

// Refused, yet with apps already in the snapshot: the list can still be shown. An empty list does
// not count, so the plain refusal appears instead. The controller is read only after refused()
// holds, so that must be false without a controller.
bool CustomerRemoteAreaModel::readOnly() const
{
    return refused() && controller_->snapshot() && !controller_->snapshot()->projects.isEmpty();
}

// Returns a copy, so the result stays valid when a later snapshot replaces the list.
std::optional<CustomerRemoteProject> CustomerRemoteAreaModel::listed(const QString& projectId) const
{
    if (!controller_ || !controller_->snapshot())
        return std::nullopt;
    for (const CustomerRemoteProject& project : controller_->snapshot()->projects)
        if (project.id == projectId)
            return project;
    return std::nullopt;
}

// The first matching test decides, so a running turn hides the session's state: an app with a
// ready session and an active turn shows the turn's line. The controller must not be null; rows()
// checks that before calling.
QString CustomerRemoteAreaModel::stateLine(const CustomerRemoteProject& project) const
{
    const std::optional<CustomerRemoteTurn>& turn = controller_->turn();
    const bool runsHere = turn && turn->active() && turn->projectId == project.id;
    if (project.creating())
        return QStringLiteral("만드는 중이에요");
    if (runsHere)
        return turn->cancelRequested ? stoppingLine : sendingHint;
    if (project.state == u"failed")
        return QStringLiteral("만들지 못했어요. 지우고 다시 만들어 주세요.");
    if (project.session && project.session->ready())
        return QStringLiteral("작업 공간이 켜져 있어요");
    if (project.session && project.session->starting())
        return QStringLiteral("작업 공간을 켜는 중이에요");
    if (project.session && project.session->suspended())
        return QStringLiteral("작업 공간이 쉬고 있어요");
    // An app with no session, or with one in none of these states, gets an empty line.
    return {};
}

QVariantList CustomerRemoteAreaModel::rows() const
{
    QVariantList rows;
    if (!controller_ || !controller_->snapshot())
        return rows;
    const std::optional<CustomerRemoteTurn>& turn = controller_->turn();
    for (const CustomerRemoteProject& project : controller_->snapshot()->projects) {
        // The controller follows one turn, so the project id decides which row it belongs to.
        const bool runsHere = turn && turn->active() && turn->projectId == project.id;
        // Stopping from the list is offered only in the read-only state, where pageState() never
        // reaches the editor. Opening is barred for a failed app and, under a refusal, for all.
        rows << QVariantMap{{QStringLiteral("id"), project.id},
                            {QStringLiteral("name"), project.name},
                            {QStringLiteral("stateLine"), stateLine(project)},
                            {QStringLiteral("stop"), readOnly() && runsHere},
                            {QStringLiteral("open"), project.state != u"failed" && !refused()}};
    }
    return rows;
}

QVariant CustomerRemoteAreaModel::notice() const
{
    if (!controller_ || !controller_->notice())
        return {};
    return noticeRecord(*controller_->notice());
}

// With apps to show, the notice explains the read-only state; otherwise it is worded from the
// refusal code. That last case reads the code unchecked, so a refusal must always come with one.
QVariant CustomerRemoteAreaModel::refusedNotice() const
{
    if (!refused())
        return {};
    if (readOnly())
        return noticeRecord({.title = unavailableTitle, .message = readOnlyMessage});
    return noticeRecord(CustomerRemoteCopy::refusal(*controller_->unavailableCode()));
}

// Tests run from strongest to weakest: a refusal hides everything, and unknown availability means
// loading, not unavailable.
QString CustomerRemoteAreaModel::pageState() const
{
    if (refused())
        return QStringLiteral("refused");
    const QVariant known = available();
    if (!known.isValid())
        return QStringLiteral("loading");
    if (!known.toBool())
        return QStringLiteral("unavailable");
    // A project alone is not enough. While creation runs the page stays "create" even once the
    // project is known, and it turns to "editor" when the creating flag clears.
    if (!controller_->creating() && controller_->project())
        return QStringLiteral("editor");
    return QStringLiteral("create");
}

QString CustomerRemoteAreaModel::appName() const
{
    const std::optional<CustomerRemoteProject> project = controller_ ? controller_->project() : std::nullopt;
    return project ? project->name : QString();
}

// Empty before the first snapshot, so an unknown allowance is not shown as zero.
QString CustomerRemoteAreaModel::turnsLeft() const
{
    return hasSnapshot() ? CustomerRemoteCopy::turnsLeft(controller_->snapshot()->dailyTurnsLeft()) : QString();
}

// Zero already warns, and so does a negative count; without a snapshot there is no warning.
bool CustomerRemoteAreaModel::turnsLeftWarning() const { return hasSnapshot() && controller_->snapshot()->dailyTurnsLeft() <= 0; }

QVariantList CustomerRemoteAreaModel::commands() const
{
    QVariantList offered;
    if (!controller_)
        return offered;
    for (CustomerRemoteCommand command : availableRemoteCommands(*controller_, true)) {
        // These two are left out of the offered list; the model has its own create() and cancel()
        // for them.
        if (command == CustomerRemoteCommand::create || command == CustomerRemoteCommand::cancelTurn)
            continue;
        // The name is everything after the first dot: "a.b" gives "b" and "a.b.c" gives "b.c".
        offered << QVariantMap{{QStringLiteral("name"), toString(command).section(QLatin1Char('.'), 1)},
                               {QStringLiteral("label"), label(command)}};
    }
    return offered;
}

// Builds one record for each turn in the thread. An active turn fills only the status, an ended
// one only the result, and a tone is set just for failed and cancelled turns.
QVariantList CustomerRemoteAreaModel::turns() const
{
    QVariantList records;
    if (!controller_)
        return records;
    for (const CustomerRemoteTurn& turn : controller_->thread()) {
        const bool revert = turn.kind == u"revert";
        QString status;
        QString result;
        QString tone;
        if (turn.active()) {
            // Stopping is tested before the queue, so a queued turn the person has cancelled does
            // not claim it is about to start.
            if (turn.cancelRequested || stopping())
                status = stoppingLine;
            else if (turn.state == u"queued")
                status = QStringLiteral("곧 시작해요");
            else
                status = revert ? QStringLiteral("되돌리는 중이에요") : QStringLiteral("고치는 중이에요");
        } else if (turn.failed()) {
            result = CustomerRemoteCopy::turnFailure(turn);
            tone = QStringLiteral("warning");
        } else if (turn.cancelled()) {
            result = QStringLiteral("요청을 멈췄어요.");
            tone = QStringLiteral("muted");
        } else if (revert) {
            // Reached only after failure and cancellation are ruled out, so a failed revert never
            // reads as done.
            result = QStringLiteral("이 시점으로 되돌렸어요.");
        } else {
            // The stock sentence stands in only when there is no answer at all; an answer that is
            // present but empty stays empty.
            result = turn.answer().value_or(QStringLiteral("요청한 내용을 반영했어요. 미리보기에서 확인해 주세요."));
        }
        // The cancel flag goes off as soon as a stop has been requested, although the turn may
        // stay active for a while.
        records << QVariantMap{{QStringLiteral("id"), turn.id},
                               {QStringLiteral("request"), revert ? QStringLiteral("이 시점으로 되돌리기") : turn.instruction},
                               {QStringLiteral("active"), turn.active()},
                               {QStringLiteral("status"), status},
                               {QStringLiteral("progress"), turn.progress()},
                               {QStringLiteral("cancel"), turn.active() && cancellable() && !turn.cancelRequested},
                               {QStringLiteral("result"), result},
                               {QStringLiteral("tone"), tone}};
    }
    return records;
}

QString CustomerRemoteAreaModel::composerHint() const
{
    // While a turn runs, the composer shows the same sendingHint that stateLine() gives the app's
    // row.
    return turnActive() ? sendingHint : QStringLiteral("어떻게 고칠까요? 예: 첫 화면에 공지 카드를 넣어 주세요");
}

bool CustomerRemoteAreaModel::composerEnabled() const
{
    const std::optional<CustomerRemoteProject> project = controller_ ? controller_->project() : std::nullopt;
    // Needs a project in the "ready" state, no action under way and no active turn; the last two
    // differ, since a turn goes on after the action that sent it has ended.
    return project && project->state == u"ready" && !busy() && !turnActive();
}

// Describes the stage only while there is no preview to show. A session notice comes first;
// without one the preview is said to be opening.
QVariant CustomerRemoteAreaModel::stageNotice() const
{
    if (!controller_ || controller_->previewUrl())
        return {};
    if (const std::optional<CustomerRemoteNotice> notice = CustomerRemoteCopy::session(controller_->session(), controller_->waking()))
        return noticeRecord(*notice);
    return noticeRecord({.title = QStringLiteral("미리보기를 여는 중이에요"), .working = true});
}

// -1 stands for no creation in progress, which lets callers test for a step below zero; that also
// covers a missing controller.
int CustomerRemoteAreaModel::createStep() const { return controller_ ? controller_->createStep().value_or(-1) : -1; }

QVariantList CustomerRemoteAreaModel::savedPoints() const
{
    QVariantList points;
    if (!controller_)
        return points;
    const std::optional<CustomerRemoteProject> project = controller_->project();
    for (const CustomerRemoteTurn& turn : controller_->savedPoints()) {
        // Created and reverted points carry no useful instruction of their own to show here, so
        // they get fixed labels.
        const QString label = turn.kind == u"create"   ? QStringLiteral("처음 만든 앱")
                              : turn.kind == u"revert" ? QStringLiteral("되돌린 시점")
                                                       : turn.instruction;
        // Converted to local time before the day is taken: 20:00 UTC on the 3rd is the 4th at
        // UTC+9.
        const QDate day = QDateTime::fromMSecsSinceEpoch(
                              std::chrono::duration_cast<std::chrono::milliseconds>(turn.createdAt.time_since_epoch()).count())
                              .toLocalTime()
                              .date();
        // The head commit is tested for presence first, because two empty optionals compare equal
        // and would mark a point without a commit as the head.
        points << QVariantMap{{QStringLiteral("id"), turn.id},
                              {QStringLiteral("label"), label},
                              {QStringLiteral("date"), QStringLiteral("%1월 %2일").arg(day.month()).arg(day.day())},
                              {QStringLiteral("head"), project && project->headCommit && project->headCommit == turn.resultCommit},
                              {QStringLiteral("commit"), turn.resultCommit.value_or(QString())}};
    }
    return points;
}

QVariantList CustomerRemoteAreaModel::conversations() const
{
    QVariantList records;
    if (!controller_)
        return records;
    // With no conversation chosen the comparison is false for every record, so none is marked as
    // selected.
    for (const CustomerRemoteConversation& conversation : controller_->conversations())
        records << QVariantMap{{QStringLiteral("id"), conversation.id},
                               {QStringLiteral("title"), conversation.title},
                               {QStringLiteral("selected"), controller_->conversationId() == conversation.id}};
    return records;
}

QString CustomerRemoteAreaModel::createTitle(const QString& typed) const
{
    // Also returns when there is no controller, which makes the read below valid.
    if (createStep() < 0)
        return QStringLiteral("어떤 앱을 만들까요?");
    const std::optional<CustomerRemoteProject> project = controller_->project();
    // The project may not be known at the first step, so the trimmed typed name fills in until it
    // is.
    return (project ? project->name : typed.trimmed()) + QStringLiteral(" 앱을 만들고 있어요");
}

QString CustomerRemoteAreaModel::createLine() const
{
    if (createStep() < 0)
        return QStringLiteral("이름을 정하면 기본 앱을 만들고 미리보기를 켜 드려요. 이름은 나중에 앱 안에서 바꿀 수 있어요.");
    return QStringLiteral("기본 앱을 만들고 있어요. 몇 분쯤 걸려요. 다른 화면에 다녀와도 계속 진행돼요.");
}

// A notice must be present in either case. It may allow a restart itself; otherwise one is offered
// at step 2, the preview step, once nothing is running.
bool CustomerRemoteAreaModel::createRestartOffered() const
{
    return controller_ && controller_->notice() && (controller_->notice()->canRestart || (createStep() == 2 && !busy()));
}

// Applies the rule of the controller's create() ahead of time: 60 units pass, 61 or only spaces do
// not. Both places must agree, or the form would accept a name that is then refused.
bool CustomerRemoteAreaModel::validName(const QString& name)
{
    const qsizetype length = name.trimmed().size();
    return length >= 1 && length <= 60;
}

// Compares each row with the current step: step 1 gives done, now, later, and -1 makes all three
// later. The loop bound must match the number of labels.
QVariantList CustomerRemoteAreaModel::stepRows() const
{
    static const QString labels[] = {QStringLiteral("준비"), QStringLiteral("만드는 중"), QStringLiteral("미리보기 켜는 중")};
    const int step = createStep();
    QVariantList rows;
    for (int i = 0; i < 3; ++i) {
        const QString state = i < step ? QStringLiteral("done") : i == step ? QStringLiteral("now") : QStringLiteral("later");
        const QString trailing = i < step ? QStringLiteral("완료") : i == step ? QStringLiteral("진행 중") : QString();
        rows << QVariantMap{{QStringLiteral("label"), labels[i]}, {QStringLiteral("state"), state}, {QStringLiteral("trailing"), trailing}};
    }
    return rows;
}

bool CustomerRemoteAreaModel::deleteAllowed(const QString& typed, const QString& name) const
{
    // The match is exact and case-sensitive once spaces around the typed text are removed, and it
    // is withheld while another action runs.
    return typed.trimmed() == name && !busy();
}

QString CustomerRemoteAreaModel::noticeLine() const
{
    if (!controller_ || !controller_->notice())
        return {};
    const CustomerRemoteNotice& notice = *controller_->notice();
    // Joins both parts with a full stop, or gives the title alone so that no stray stop trails it.
    return notice.message.isEmpty() ? notice.title : notice.title + QStringLiteral(". ") + notice.message;
}

// Awaits an action in the background and reports its result to QML. If the action throws, the
// callback is not called.
void CustomerRemoteAreaModel::answer(QCoro::Task<bool> action, QJSValue done, const QString& what)
{
    // The lambda captures nothing on purpose: it is a temporary, and captures would die with it
    // while the coroutine is suspended. Parameters are moved into the coroutine's frame and live
    // until it ends.
    detach([](QCoro::Task<bool> running, QJSValue callback) -> QCoro::Task<void> {
        const bool succeeded = co_await std::move(running);
        // QML may leave the callback out, in which case it arrives as undefined.
        if (callback.isCallable())
            callback.call({QJSValue(succeeded)});
    }(std::move(action), std::move(done)),
           what);
}

// Takes no callback: QML follows creation through changed, pageState() and createStep().
void CustomerRemoteAreaModel::create(const QString& name)
{
    if (controller_)
        detachRemoteAction(controller_->create(name), QStringLiteral("creating a remote app"));
}

// The callback gets false for a refusal as well as for a failed call, so QML can tell whether the
// request went through, for instance before clearing the text.
void CustomerRemoteAreaModel::send(const QString& instruction, const QJSValue& done)
{
    if (controller_)
        answer(controller_->send(instruction), done, QStringLiteral("sending a remote app's request"));
}

void CustomerRemoteAreaModel::deleteApp(const QString& projectId, const QString& typed, const QJSValue& done)
{
    if (controller_)
        answer(controller_->deleteApp(projectId, typed), done, QStringLiteral("deleting a remote app"));
}

// A false result also covers a revert refused because a turn is running; the controller has then
// set a notice that notice() returns.
void CustomerRemoteAreaModel::revert(const QString& commit, const QJSValue& done)
{
    if (controller_)
        answer(controller_->revert(commit), done, QStringLiteral("reverting a remote app"));
}

// A true result would only mean the request was taken; the turn's own record shows when it has
// stopped.
void CustomerRemoteAreaModel::cancel()
{
    if (controller_)
        detachRemoteAction(controller_->cancel(), QStringLiteral("stopping a remote app's turn"));
}

void CustomerRemoteAreaModel::restart()
{
    if (controller_)
        detachRemoteAction(controller_->restart(), QStringLiteral("restarting a remote app's session"));
}

void CustomerRemoteAreaModel::load()
{
    // Goes straight to detach(), since QML is given no result and sees the loaded state through
    // the change signal.
    if (controller_)
        detach(controller_->load(), QStringLiteral("loading the remote apps"));
}

void CustomerRemoteAreaModel::dismissError()
{
    if (controller_)
        controller_->dismissError();
}

void CustomerRemoteAreaModel::selectConversation(const QString& conversationId)
{
    // Called directly rather than detached, so the controller handles the choice before this
    // returns.
    if (controller_)
        controller_->selectConversation(conversationId);
}

void CustomerRemoteAreaModel::loadHistory()
{
    if (controller_)
        detach(controller_->loadHistory(), QStringLiteral("loading a remote app's history"));
}

void CustomerRemoteAreaModel::show()
{
    if (controller_)
        controller_->show();
}

void CustomerRemoteAreaModel::hide()
{
    if (controller_)
        controller_->hide();
}

} // namespace varnel::customer_app
