#pragma once
// The state of one workspace chat: its turns, the composer's text, the screen feedback waiting for
// the next message, the phase of the one request that may run, the last failure line, and undo and
// redo of the changes the chat wrote. The store saves its snapshot after every change and hands the
// stored snapshot back when the chat is reopened.

#include "base/json.h"
#include "project_builder/edits/builder_request.h"
#include "project_builder/edits/workspace_edit.h"
#include "project_builder/edits/workspace_editor.h"
#include "project_builder/feedback/pending_screen_feedback.h"
#include "project_builder/feedback/workspace_chat_feedback.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace varnel::project_builder_app {

// Stored by bare name; preparing, planning and editing are the busy phases.
enum class WorkspaceChatPhase { idle, preparing, planning, editing, applied, restored, failed };

QString workspaceChatPhaseName(WorkspaceChatPhase phase);
// "WorkspaceChatPhase." and the name.
QString toString(WorkspaceChatPhase phase);
bool isBusy(WorkspaceChatPhase phase);

struct WorkspaceChatTurn {
    QString prompt;
    std::optional<project_builder::WorkspaceChatFeedback> feedback;
    QString reply;
    std::optional<project_builder::WorkspaceEdit> edit;
    bool undone = false;

    static inline const QString feedbackOnlyPrompt = QStringLiteral("화면 피드백을 반영해 주세요");

    bool hasNote() const { return !feedback || prompt != feedbackOnlyPrompt; }
    QString title() const { return hasNote() ? prompt : feedback->title(); }
    QString historyText() const;
    bool operator==(const WorkspaceChatTurn&) const = default;
};

class WorkspaceChatController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString sessionId READ sessionId CONSTANT)
    Q_PROPERTY(QString project READ project CONSTANT)

public:
    using CanWrite = std::function<bool()>;

    static inline const QString sendFailureText = QStringLiteral("요청을 완료하지 못했어요. 잠시 후 다시 시도해 주세요.");
    static inline const QString restoreFailureText = QStringLiteral("변경을 되돌리지 못했어요. 파일 상태를 확인해 주세요.");
    static inline const QString interruptedRequestText = QStringLiteral("앱이 종료되어 요청이 중단됐어요. 다시 보내 주세요.");
    static inline const QString interruptedEditText =
        QStringLiteral("앱이 종료되어 작업이 중단됐어요. 파일과 변경 기록을 확인해 주세요.");

    // `editor` must outlive the controller. A snapshot that fails `validateSnapshot` throws its error.
    // `project` and `sessionId` name the session the chat belongs to; they play no part in the chat.
    WorkspaceChatController(project_builder::WorkspaceEditor* editor, const std::optional<Json>& snapshot = std::nullopt,
                            QString project = {}, QString sessionId = {}, QObject* parent = nullptr);

    // FormatError "Invalid local chat", "Invalid local turn", "Invalid local feedback" or "Invalid local
    // edit", a stored feedback's own error, or InvalidArgumentError for a file text that is no text.
    static void validateSnapshot(const Json& map);
    Json snapshot() const;

    QCoro::Task<void> send(project_builder::BuilderRequest request, CanWrite canWrite,
                           std::optional<project_builder::WorkspaceChatFeedback> feedback = std::nullopt);
    // The composer's entry: the pending screen feedback goes with the message.
    QCoro::Task<void> submit(project_builder::BuilderRequest request, CanWrite canWrite);
    // Without a request, the latest one again with its feedback.
    QCoro::Task<void> retry(CanWrite canWrite, std::optional<project_builder::BuilderRequest> request = std::nullopt);
    // Undo or redo of the change of the turn at `turnIndex`.
    QCoro::Task<void> restore(int turnIndex, CanWrite canWrite, QString projectPath);

    void addFeedback(const QList<project_builder::PendingScreenFeedback::Selection>& selections,
                     std::optional<project_builder::ScreenFeedbackContext> context);
    void clearFeedback();
    void removeFeedbackItem(int number);
    void setFeedbackOptions(std::optional<bool> includeContext, std::optional<bool> includeScreenshots);
    void setDraft(const QString& draft);
    // Later calls are ignored; a request in flight finishes without telling anyone.
    void dispose();

    WorkspaceChatPhase phase() const { return phase_; }
    const QList<WorkspaceChatTurn>& turns() const { return turns_; }
    const QString& draft() const { return draft_; }
    const std::optional<QString>& error() const { return error_; }
    const std::optional<project_builder::PendingScreenFeedback>& pendingFeedback() const { return pending_; }
    std::optional<QString> title() const;
    std::optional<QString> status() const;
    // Indexes into `turns`.
    std::optional<int> undoable() const;
    std::optional<int> redoable() const;
    bool disposed() const { return disposed_; }
    // False after a restart: the stored chat keeps neither the request nor its picked elements.
    bool hasLastRequest() const { return lastRequest_.has_value(); }
    // True while `changed` reports a change of the composer's text alone.
    bool draftOnlyChange() const { return draftOnly_; }

    const QString& project() const { return project_; }
    const QString& sessionId() const { return sessionId_; }

signals:
    void changed();

private:
    void notify(bool draftOnly = false);
    CanWrite guard(CanWrite canWrite) const;

    project_builder::WorkspaceEditor* editor_;
    QString project_;
    QString sessionId_;
    WorkspaceChatPhase phase_ = WorkspaceChatPhase::idle;
    QList<WorkspaceChatTurn> turns_;
    QString draft_;
    std::optional<QString> error_;
    std::optional<project_builder::PendingScreenFeedback> pending_;
    std::optional<project_builder::BuilderRequest> lastRequest_;
    std::optional<project_builder::WorkspaceChatFeedback> lastFeedback_;
    bool disposed_ = false;
    bool draftOnly_ = false;
};

} // namespace varnel::project_builder_app
