#pragma once
// The workspace chat panel's view model, one per chat session: what the transcript, the status, the
// feedback tray and the composer show of one chat, read again whenever the chat notifies, and the
// panel's actions (send, retry, draft, undo or redo of a turn's change) handed to the chat. It owns
// no chat data beyond the input's editing state, which starts from the chat's draft and writes every
// change back to it.

#include "project_builder_app/session/workspace_chat_controller.h"
#include "project_builder_app/session/workspace_chat_feedback_view.h"
#include "vexa_kit/text_field/text_editing_controller.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace varnel::project_builder_app {

class WorkspaceChatView : public QObject {
    Q_OBJECT
    // Named by its QML view of the same name, which is what the module registers under it.
    QML_ANONYMOUS
    // "workspace-chat-" and the session id: one view per session across rebuilds.
    Q_PROPERTY(QString key READ key CONSTANT)
    Q_PROPERTY(QString projectPath READ projectPath CONSTANT)
    // The session's title; empty while the session has none.
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QObject* controller READ controllerObject CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* input READ input CONSTANT)
    Q_PROPERTY(varnel::project_builder_app::WorkspaceChatFeedbackTrayModel* tray READ tray CONSTANT)
    // One map per turn: index, prompt, showBubble, hasFeedback, feedback, reply, hasChange, files,
    // undone, canToggle.
    // Notified only when a turn's values differ, so the transcript's cards keep their own state
    // (an unfolded feedback card) across changes of the phase, the tray or the draft.
    Q_PROPERTY(QVariantList turns READ turns NOTIFY turnsChanged)
    Q_PROPERTY(int turnCount READ turnCount NOTIFY turnsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool preparing READ preparing NOTIFY changed)
    Q_PROPERTY(bool progress READ progress NOTIFY changed)
    Q_PROPERTY(int progressStep READ progressStep NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY changed)
    Q_PROPERTY(bool cannotRetry READ cannotRetry NOTIFY changed)
    Q_PROPERTY(bool canRephrase READ canRephrase NOTIFY changed)
    Q_PROPERTY(bool hasPendingFeedback READ hasPendingFeedback NOTIFY changed)
    Q_PROPERTY(bool sendBlocked READ sendBlocked NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)

public:
    using ReadinessCheck = std::function<bool()>;

    static inline const QString greeting = QStringLiteral("앱에 대해 질문하거나 바꾸고 싶은 점을 알려 주세요.");
    static inline const QString preparingText = QStringLiteral("답변을 준비하고 있어요");
    static inline const QString cannotRetryNote =
            QStringLiteral("앱을 다시 켜서 고른 요소가 남아 있지 않아요. 프리뷰에서 요소를 다시 골라 보내 주세요.");

    WorkspaceChatView(WorkspaceChatController* controller, QString projectPath, ReadinessCheck ready,
                      QObject* parent = nullptr);
    ~WorkspaceChatView() override;

    static QString keyFor(const QString& sessionId) { return QStringLiteral("workspace-chat-") + sessionId; }

    QString key() const { return key_; }
    const QString& projectPath() const { return projectPath_; }
    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    WorkspaceChatController* controller() const { return controller_; }
    // False without a check, once the chat is gone, or when the check says no.
    Q_INVOKABLE bool canApplyEdits() const;

    vexa_kit::TextEditingController* input() const { return input_; }
    WorkspaceChatFeedbackTrayModel* tray() const { return tray_; }
    const QVariantList& turns() const { return turns_; }
    int turnCount() const;
    bool busy() const;
    // The "답변을 준비하고 있어요" bubble ends the transcript.
    bool preparing() const;
    // The status's three steps end the transcript, at `progressStep`.
    bool progress() const;
    int progressStep() const;
    bool hasError() const;
    QString errorTitle() const;
    QString errorText() const;
    bool canRetry() const;
    bool cannotRetry() const;
    bool canRephrase() const;
    bool hasPendingFeedback() const;
    bool sendBlocked() const;
    QString hint() const;

    // Puts `text` into the input, no selection and no composing range, and asks for the input's focus.
    Q_INVOKABLE void draft(const QString& text);
    Q_INVOKABLE void send(const QString& text);
    Q_INVOKABLE void retry();
    // "다르게 말해 보기": the last turn's prompt back in the input.
    Q_INVOKABLE void rephrase();
    // Undo or redo of the change of turn `index`; nothing while a request runs.
    Q_INVOKABLE void restore(int index);

signals:
    void titleChanged();
    void changed();
    void turnsChanged();
    void focusInputRequested();
    // The turns, the phase or the error changed: the transcript jumps to its end after the next frame.
    void jumpToEndRequested();

private:
    QObject* controllerObject() const { return controller_; }
    bool changeContext() const;
    void refresh();
    QVariantList turnValues() const;
    WorkspaceChatController::CanWrite canWrite() const;

    QPointer<WorkspaceChatController> controller_;
    QString key_;
    QString projectPath_;
    QString title_;
    ReadinessCheck ready_;
    vexa_kit::TextEditingController* input_;
    WorkspaceChatFeedbackTrayModel* tray_;
    QVariantList turns_;
    // What the jump to the end follows.
    qsizetype seenTurns_ = -1;
    WorkspaceChatPhase seenPhase_ = WorkspaceChatPhase::idle;
    std::optional<QString> seenError_;
};

} // namespace varnel::project_builder_app
