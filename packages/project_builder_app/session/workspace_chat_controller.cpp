/*
 * Holds one chat's turns and carries a request through its phases: preparing, planning, then
 * editing and applied when files change, idle when the answer is only text, failed on an error.
 * Busy phases lock out a second send or restore, so one operation runs at a time. Changes are
 * announced through notify, upon which the session store saves snapshot; the constructor rebuilds
 * the chat from that same JSON. Requests are coroutines that may outlive the controller, so after
 * each wait they check that it still exists and is not disposed before touching members.
 */
#include "project_builder_app/session/workspace_chat_controller.h"

#include "base/failures.h"
#include "project_builder/completion/ide_ai_copy.h"
#include "project_builder/edits/workspace_edit_failure.h"

#include <QPointer>
#include <array>

namespace varnel::project_builder_app {

using project_builder::BuilderRequest;
using project_builder::FileTexts;
using project_builder::IdeAiCopy;
using project_builder::PendingScreenFeedback;
using project_builder::WorkspaceChatFeedback;
using project_builder::WorkspaceEdit;
using project_builder::WorkspaceEditFailure;
using project_builder::WorkspaceEditor;

namespace {

// Indexed by the enum's value in both directions, so the order must follow WorkspaceChatPhase. The
// names are also what snapshots store; renaming one makes existing rows fail validation.
constexpr std::array phaseNames{"idle", "preparing", "planning", "editing", "applied", "restored", "failed"};
// The turns before the new one that go with a request as conversation.
constexpr int historyTurns = 6;

std::optional<WorkspaceChatPhase> phaseNamed(const std::string& name)
{
    for (size_t i = 0; i < phaseNames.size(); ++i) {
        if (name == phaseNames[i])
            return WorkspaceChatPhase(i);
    }
    return std::nullopt;
}

Json textsJson(const FileTexts& texts)
{
    Json out = Json::object();
    for (const FileTexts::Entry& entry : texts.entries())
        out[toStd(entry.first)] = toStd(entry.second);
    return out;
}

// Expects string values only; checkTexts has to run first, which validateSnapshot sees to.
FileTexts textsFrom(const Json& map)
{
    QList<FileTexts::Entry> entries;
    for (auto it = map.begin(); it != map.end(); ++it)
        entries.append({fromStd(it.key()), fromStd(it.value().get<std::string>())});
    return FileTexts(std::move(entries));
}

// Lets an optional key be missing or null, and otherwise applies the given type test.
bool absentNullOr(const Json& map, const char* key, bool (Json::*is)() const noexcept)
{
    const auto it = map.find(key);
    return it == map.end() || it->is_null() || ((*it).*is)();
}

void checkTexts(const Json& map)
{
    for (const Json& value : map) {
        if (!value.is_string())
            throw InvalidArgumentError(QStringLiteral("text"), jsonTypeName(value), QStringLiteral("A stored file text must be a string"));
    }
}

} // namespace

QString workspaceChatPhaseName(WorkspaceChatPhase phase) { return QString::fromLatin1(phaseNames[size_t(phase)]); }

QString toString(WorkspaceChatPhase phase) { return QStringLiteral("WorkspaceChatPhase.") + workspaceChatPhaseName(phase); }

// These three phases block send, submit, retry and restore. A new phase that spans a wait belongs
// here too, and in the constructor's handling of interrupted work.
bool isBusy(WorkspaceChatPhase phase)
{
    return phase == WorkspaceChatPhase::preparing || phase == WorkspaceChatPhase::planning || phase == WorkspaceChatPhase::editing;
}

QString WorkspaceChatTurn::historyText() const
{
    if (!feedback)
        return prompt;
    // Without a note of the user's own, the feedback summary stands alone and the prompt is left
    // out.
    if (!hasNote())
        return feedback->summary();
    return prompt + u'\n' + feedback->summary();
}

WorkspaceChatController::WorkspaceChatController(WorkspaceEditor* editor, const std::optional<Json>& snapshot, QString project,
                                                 QString sessionId, QObject* parent)
    : QObject(parent), editor_(editor), project_(std::move(project)), sessionId_(std::move(sessionId))
{
    // A session that has never stored a chat begins with the members' defaults.
    if (!snapshot)
        return;
    const Json& map = *snapshot;
    validateSnapshot(map);
    if (map.contains("draft") && map["draft"].is_string())
        draft_ = fromStd(map["draft"].get<std::string>());
    if (map.contains("error") && map["error"].is_string())
        error_ = fromStd(map["error"].get<std::string>());
    // Dereferenced without a check because validateSnapshot has refused every name phaseNamed does
    // not know.
    phase_ = *phaseNamed(map["phase"].get<std::string>());
    // A busy phase on disk means the app ended while a request ran.
    if (phase_ == WorkspaceChatPhase::preparing || phase_ == WorkspaceChatPhase::planning) {
        phase_ = WorkspaceChatPhase::failed;
        error_ = interruptedRequestText;
    } else if (phase_ == WorkspaceChatPhase::editing) {
        phase_ = WorkspaceChatPhase::failed;
        error_ = interruptedEditText;
    }
    for (const Json& stored : map["turns"]) {
        WorkspaceChatTurn turn;
        turn.prompt = fromStd(stored["prompt"].get<std::string>());
        turn.reply = fromStd(stored["reply"].get<std::string>());
        turn.undone = stored["undone"].get<bool>();
        if (stored.contains("feedback") && stored["feedback"].is_object())
            turn.feedback = WorkspaceChatFeedback::fromJson(stored["feedback"]);
        if (stored.contains("edit") && stored["edit"].is_object()) {
            const Json& edit = stored["edit"];
            // The edit's reply is not stored a second time; it is taken from the turn.
            turn.edit = WorkspaceEdit{fromStd(edit["directory"].get<std::string>()), turn.reply, textsFrom(edit["before"]),
                                      textsFrom(edit["after"])};
        }
        turns_.append(std::move(turn));
    }
}

// Also run by the store on each stored row, so a bad chat is found at startup and not when it is
// opened. It throws on the first problem and changes nothing.
void WorkspaceChatController::validateSnapshot(const Json& map)
{
    const QString invalidChat = QStringLiteral("Invalid local chat");
    if (!map.is_object())
        throw FormatError(invalidChat);
    // Accepted with a boolean value, but not read when the chat is rebuilt and not written by
    // snapshot.
    if (map.contains("assembling") && !map["assembling"].is_boolean())
        throw FormatError(invalidChat);
    if (!map.contains("phase") || !map["phase"].is_string() || !phaseNamed(map["phase"].get<std::string>()))
        throw FormatError(invalidChat);
    // "draft" is required, while "error" may be missing or null.
    if (!map.contains("draft") || !map["draft"].is_string() || !absentNullOr(map, "error", &Json::is_string))
        throw FormatError(invalidChat);
    if (!map.contains("turns") || !map["turns"].is_array())
        throw FormatError(invalidChat);
    for (const Json& turn : map["turns"]) {
        if (!turn.is_object() || !turn.contains("prompt") || !turn["prompt"].is_string() || !turn.contains("reply")
            || !turn["reply"].is_string() || !turn.contains("undone") || !turn["undone"].is_boolean())
            throw FormatError(QStringLiteral("Invalid local turn"));
        if (!absentNullOr(turn, "feedback", &Json::is_object))
            throw FormatError(QStringLiteral("Invalid local feedback"));
        // Parsed only for its checks; the result is dropped, and the constructor parses it again.
        if (turn.contains("feedback") && turn["feedback"].is_object())
            WorkspaceChatFeedback::fromJson(turn["feedback"]);
        if (!absentNullOr(turn, "edit", &Json::is_object))
            throw FormatError(QStringLiteral("Invalid local edit"));
        if (turn.contains("edit") && turn["edit"].is_object()) {
            const Json& edit = turn["edit"];
            if (!edit.contains("directory") || !edit["directory"].is_string() || !edit.contains("before")
                || !edit["before"].is_object() || !edit.contains("after") || !edit["after"].is_object())
                throw FormatError(QStringLiteral("Invalid local edit"));
            checkTexts(edit["before"]);
            checkTexts(edit["after"]);
        }
    }
}

// Writes the shape validateSnapshot demands, so the two must change together. Pending feedback and
// the last request are left out and do not survive a restart.
Json WorkspaceChatController::snapshot() const
{
    Json turns = Json::array();
    for (const WorkspaceChatTurn& turn : turns_) {
        Json edit(nullptr);
        if (turn.edit)
            edit = Json{{"directory", toStd(turn.edit->directory)}, {"before", textsJson(turn.edit->before)}, {"after", textsJson(turn.edit->after)}};
        turns.push_back(Json{{"prompt", toStd(turn.prompt)},
                             {"reply", toStd(turn.reply)},
                             {"undone", turn.undone},
                             {"feedback", turn.feedback ? turn.feedback->toJson() : Json(nullptr)},
                             {"edit", std::move(edit)}});
    }
    return Json{{"draft", toStd(draft_)},
                {"phase", toStd(workspaceChatPhaseName(phase_))},
                {"error", error_ ? Json(toStd(*error_)) : Json(nullptr)},
                {"turns", std::move(turns)}};
}

std::optional<QString> WorkspaceChatController::title() const
{
    if (turns_.isEmpty())
        return std::nullopt;
    return turns_.first().title();
}

// Without a title there is no status, and the session then shows its own word for a chat being
// written.
std::optional<QString> WorkspaceChatController::status() const
{
    if (!title())
        return std::nullopt;
    switch (phase_) {
    case WorkspaceChatPhase::preparing:
    case WorkspaceChatPhase::planning:
    case WorkspaceChatPhase::editing:
        return QStringLiteral("진행 중");
    case WorkspaceChatPhase::failed:
        return QStringLiteral("멈춤");
    case WorkspaceChatPhase::applied:
        return QStringLiteral("반영됨");
    case WorkspaceChatPhase::restored:
        return QStringLiteral("되돌림");
    case WorkspaceChatPhase::idle:
        break;
    }
    return QStringLiteral("대기");
}

// Finds the newest edit still in effect, skipping undone ones. With edits in turns 0, 1 and 2 and
// turn 2 undone, this gives 1 while redoable gives 2.
std::optional<int> WorkspaceChatController::undoable() const
{
    for (int i = int(turns_.size()) - 1; i >= 0; --i) {
        if (turns_[i].edit && !turns_[i].undone)
            return i;
    }
    return std::nullopt;
}

// Looks no further than the newest turn with an edit: if that one is in effect, there is nothing
// to redo.
std::optional<int> WorkspaceChatController::redoable() const
{
    for (int i = int(turns_.size()) - 1; i >= 0; --i) {
        if (turns_[i].edit)
            return turns_[i].undone ? std::optional<int>(i) : std::nullopt;
    }
    return std::nullopt;
}

// The flag holds only while the signal is being emitted, so a listener must read draftOnlyChange
// directly in its slot; a queued slot would see false.
void WorkspaceChatController::notify(bool draftOnly)
{
    if (disposed_)
        return;
    draftOnly_ = draftOnly;
    emit changed();
    draftOnly_ = false;
}

// Wraps the caller's condition so that it turns false once the chat is disposed or deleted. The
// QPointer keeps the check valid after deletion, and a missing condition counts as permission.
WorkspaceChatController::CanWrite WorkspaceChatController::guard(CanWrite canWrite) const
{
    return [self = QPointer<const WorkspaceChatController>(this), canWrite = std::move(canWrite)] {
        return self && !self->disposed_ && (!canWrite || canWrite());
    };
}

QCoro::Task<void> WorkspaceChatController::send(BuilderRequest request, CanWrite canWrite, std::optional<WorkspaceChatFeedback> feedback)
{
    // Ignored without a message while busy, after disposal or for a blank prompt; no turn is added
    // then.
    if (isBusy(phase_) || disposed_ || request.request.trimmed().isEmpty())
        co_return;
    // Kept for retry. The feedback is copied here because it is moved into the new turn further
    // down.
    lastRequest_ = request;
    lastFeedback_ = feedback;
    error_.reset();
    QList<QString> history;
    // Built before the new turn is added, so the new prompt is not part of its own history. With 8
    // turns it starts at index 2 and yields 12 lines; with 4 turns, max lifts -2 to 0. The signed
    // type is needed for that.
    for (qsizetype i = std::max<qsizetype>(0, turns_.size() - historyTurns); i < turns_.size(); ++i) {
        history.append(QStringLiteral("사용자: ") + turns_[i].historyText());
        history.append(QStringLiteral("응답: ") + turns_[i].reply);
    }
    turns_.append(WorkspaceChatTurn{request.request, std::move(feedback), {}, std::nullopt, false});
    const qsizetype index = turns_.size() - 1;
    phase_ = WorkspaceChatPhase::preparing;
    notify();

    // The store may delete a disposed controller while the request still runs.
    const QPointer<WorkspaceChatController> self(this);
    const auto gone = [&self] { return !self || self->disposed_; };
    std::exception_ptr failure;
    try {
        // Thrown inside the try, so a chat without an editor ends in the failed phase with its
        // turn kept, like any other failure.
        if (!editor_)
            throw StateError(QStringLiteral("The chat has no editor"));
        // Temporaries inside a co_await expression are destroyed twice by GCC 12; every argument is
        // a named local instead.
        std::function<void()> onPlanning = [self] {
            if (self && !self->disposed_) {
                self->phase_ = WorkspaceChatPhase::planning;
                self->notify();
            }
        };
        QCoro::Task<WorkspaceEdit> proposal = editor_->propose(request, history, std::move(onPlanning));
        const WorkspaceEdit edit = co_await std::move(proposal);
        if (gone())
            co_return;
        // The turn is reached by index, since a reference held across the wait would dangle if the
        // list detached or grew.
        turns_[index].reply = edit.reply;
        if (!edit.hasChanges()) {
            phase_ = WorkspaceChatPhase::idle;
        } else {
            // The edit is stored and announced before any file is written. If the app ends midway,
            // the saved row holds the earlier texts and the phase "editing", so the turn can still
            // be undone after a restart.
            turns_[index].edit = edit;
            phase_ = WorkspaceChatPhase::editing;
            notify();
            CanWrite writeGuard = guard(canWrite);
            QCoro::Task<void> applying = WorkspaceEditor::apply(request.projectPath, edit, std::move(writeGuard));
            co_await std::move(applying);
            if (gone())
                co_return;
            phase_ = WorkspaceChatPhase::applied;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Checked for failures as well, since an exception may arrive after the controller was
    // deleted. That is why the handler above only keeps the exception.
    if (gone())
        co_return;
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const WorkspaceEditFailure& refusal) {
            // A refused edit explains itself, so its message is shown as it is. Other errors use
            // the AI copy when there is one for them, else the general failure text.
            error_ = refusal.message();
        } catch (...) {
            error_ = IdeAiCopy::maybeOf(failure).value_or(sendFailureText);
        }
        phase_ = WorkspaceChatPhase::failed;
    }
    notify();
}

// Not a coroutine itself: it prepares the request and hands on send's task, or returns one that is
// already finished when there is nothing to do.
QCoro::Task<void> WorkspaceChatController::submit(BuilderRequest request, CanWrite canWrite)
{
    if (isBusy(phase_) || disposed_)
        return []() -> QCoro::Task<void> { co_return; }();
    const QString text = request.request.trimmed();
    if (!pending_)
        return send(request.copyWith(text), std::move(canWrite));
    const PendingScreenFeedback pending = *pending_;
    // Too much feedback stops the submit before anything is cleared, so the pending items stay and
    // can be reduced. The limit counts bytes, not characters.
    if (pending.message().byteLength() > project_builder::ScreenFeedbackMessage::maxByteLength)
        return []() -> QCoro::Task<void> { co_return; }();
    // Cleared before send, whose first notification should already show the chat without pending
    // items. The local copy supplies the rest.
    pending_.reset();
    BuilderRequest::Changes changes;
    QList<project_builder::BuilderSelection> selections;
    for (const PendingScreenFeedback::Selection& selection : pending.selections())
        selections.append(*selection);
    changes.selections = selections;
    if (pending.includeContext())
        changes.feedbackContext = pending.context();
    changes.includeScreenshots = pending.includeScreenshots();
    // Feedback alone is enough to submit, but send refuses a blank prompt, so a fixed prompt
    // stands in for missing text.
    return send(request.copyWith(text.isEmpty() ? WorkspaceChatTurn::feedbackOnlyPrompt : text, changes), std::move(canWrite),
                WorkspaceChatFeedback::fromMessage(pending.message()));
}

// A retry adds a new turn and leaves the failed one in place, where it also counts as history. A
// request passed in goes without the earlier feedback. After a restart there is no last request,
// so only a passed one has an effect.
QCoro::Task<void> WorkspaceChatController::retry(CanWrite canWrite, std::optional<BuilderRequest> request)
{
    if (request)
        return send(*request, std::move(canWrite));
    if (!lastRequest_ || isBusy(phase_))
        return []() -> QCoro::Task<void> { co_return; }();
    return send(*lastRequest_, std::move(canWrite), lastFeedback_);
}

QCoro::Task<void> WorkspaceChatController::restore(int turnIndex, CanWrite canWrite, QString projectPath)
{
    // Only the turn that undoable or redoable names may be restored, which keeps edits from being
    // reverted out of order beneath a newer one still in effect.
    if (isBusy(phase_) || disposed_ || turnIndex < 0 || turnIndex >= turns_.size() || !turns_[turnIndex].edit
        || (undoable() != turnIndex && redoable() != turnIndex))
        co_return;
    phase_ = WorkspaceChatPhase::editing;
    notify();
    const QPointer<WorkspaceChatController> self(this);
    // Copied into the coroutine, so the edit and the direction stay valid if the controller goes
    // away during the wait.
    const WorkspaceEdit edit = *turns_[turnIndex].edit;
    const bool undo = !turns_[turnIndex].undone;
    std::optional<QString> failure;
    try {
        CanWrite writeGuard = guard(canWrite);
        QCoro::Task<void> applying = WorkspaceEditor::apply(projectPath, edit, std::move(writeGuard), undo);
        co_await std::move(applying);
    } catch (const WorkspaceEditFailure& refusal) {
        failure = refusal.message();
    } catch (...) {
        failure = restoreFailureText;
    }
    // The pointer is tested first because disposed_ is itself a member of the object that may be
    // gone.
    if (!self || disposed_)
        co_return;
    if (failure) {
        error_ = failure;
        phase_ = WorkspaceChatPhase::failed;
    } else {
        // Flipped only after success; a failed restore leaves the turn's direction unchanged, so
        // the same step can be tried again.
        turns_[turnIndex].undone = undo;
        error_.reset();
        phase_ = undo ? WorkspaceChatPhase::restored : WorkspaceChatPhase::applied;
    }
    notify();
}

void WorkspaceChatController::addFeedback(const QList<PendingScreenFeedback::Selection>& selections,
                                          std::optional<project_builder::ScreenFeedbackContext> context)
{
    if (disposed_ || selections.isEmpty())
        return;
    // Later selections join the feedback already waiting; the first batch creates it.
    if (pending_)
        pending_ = pending_->append(selections, std::move(context));
    else
        pending_.emplace(std::move(context), selections);
    notify();
}

void WorkspaceChatController::clearFeedback()
{
    if (disposed_ || !pending_)
        return;
    pending_.reset();
    notify();
}

void WorkspaceChatController::removeFeedbackItem(int number)
{
    if (disposed_ || !pending_)
        return;
    pending_ = pending_->without(number);
    notify();
}

void WorkspaceChatController::setFeedbackOptions(std::optional<bool> includeContext, std::optional<bool> includeScreenshots)
{
    if (disposed_ || !pending_)
        return;
    pending_ = pending_->copyWith(includeContext, includeScreenshots);
    notify();
}

void WorkspaceChatController::setDraft(const QString& draft)
{
    // Setting the same text again emits nothing, so it causes no save.
    if (disposed_ || draft == draft_)
        return;
    draft_ = draft;
    // Marked as draft-only so the store can group keystrokes instead of writing a row for each
    // one.
    notify(true);
}

// Does not cancel a running request; the flag makes it stop at its next check and makes guard
// refuse further writes. Deleting the object is left to the owner.
void WorkspaceChatController::dispose()
{
    disposed_ = true;
    disconnect(this, &WorkspaceChatController::changed, nullptr, nullptr);
}

} // namespace varnel::project_builder_app
