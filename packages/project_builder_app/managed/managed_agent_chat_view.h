#pragma once
// The chat view of one managed conversation: what its placement gives it on every redraw, and the
// state that lives as long as its view identity. The inputs are a plain value, so the placement and
// its rules can be checked without a window.

#include "project_builder_app/managed/managed_agent_conversation.h"
#include "project_builder_app/managed/managed_agent_file_bridge.h"
#include "project_builder_app/managed/managed_agent_host.h"
#include "project_builder_app/managed/managed_editor_context.h"
#include "project_builder_app/managed/managed_file_review_page.h"
#include "project_builder_app/managed/managed_handoff_notice_model.h"
#include "project_builder_app/session/workspace_chat_feedback_view.h"
#include "base/lifetime.h"
#include "ui/approval/varnel_approval_gate.h"
#include "vexa_kit/popover/popover_controller.h"
#include "vexa_kit/text_field/text_editing_controller.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class QQuickItem;

namespace varnel::vexa_kit {
class FrameScheduler;
}

namespace varnel::project_builder_app {

// Stands for one conversation's view across rebuilds and placements: equal keys, same view state.
struct ManagedChatViewKey {
    QString conversationId;
    quint64 serial = 0;
    bool operator==(const ManagedChatViewKey&) const = default;
};

// The editor's active group and its active tab ("file:<path>" or "tool:<id>"); a change means the
// person moved to another tab or group.
struct ManagedEditorIdentity {
    qint64 groupId = 0;
    QString tab;
    bool operator==(const ManagedEditorIdentity&) const = default;
};

struct ManagedAgentChatView {
    // Given to the review page; the page reports through it the proposal ids it has listed.
    using PresentedCallback = std::function<void(QSet<QString>)>;

    std::shared_ptr<const ManagedChatViewKey> key;
    ManagedAgentHost* host = nullptr;
    std::shared_ptr<ManagedAgentConversation> conversation;
    std::shared_ptr<ManagedAgentFileBridge> bridge;
    std::function<void()> newSession;
    std::function<void(QString conversationId)> selectSession;
    std::function<void(QString project)> showBuilder;
    // Absent when no task page can be opened from here.
    std::function<void(PresentedCallback presented)> openReview;
    bool codePanel = false;
    // The code panel reads the editor's selection by itself only while this holds (its panel is
    // shown and the live preview does not take the editor's place); always true in the chat panel.
    bool followsEditor = true;
    // None without an editor session.
    std::optional<ManagedEditorIdentity> editorIdentity;
    // None when the active tab is not a file tab; fails when the selection cannot be read.
    std::function<QCoro::Task<std::optional<ManagedEditorContext>>()> captureEditorContext;
    // Fails unless the editor still shows exactly that selection.
    std::function<QCoro::Task<void>(ManagedEditorContext)> validateEditorContext;
    // The conversation's one-line status for the session menu; none leaves the line empty.
    std::function<QString(const ManagedAgentConversation&)> status;

    // The conversation's messages as plain texts, in order.
    QList<QString> messageTexts() const { return conversation ? conversation->messageTexts() : QList<QString>{}; }
};

// What became of the file changes of the conversation's current turn, as the view draws it below
// the messages: the changes still waiting with their approval gate, or the outcome once none waits.
struct ManagedApprovalBlock {
    enum class Kind { waiting, counts, applied, rejected, changeStatus };
    Kind kind = Kind::waiting;
    // Waiting: one "<status>  <path>" per waiting change, their ids in order, the size note and the gate.
    QStringList rows;
    QStringList waitingIds;
    std::optional<QString> note;
    ui::VarnelApprovalGate gate;
    // The outcome's line, or its notice's title and message.
    QString title;
    QString message;
    bool warning = false;
    bool retryEnabled = false;
};

// One managed conversation's view, in the chat panel or in the code panel beside the editor: the
// view-local state that lives as long as its view identity (composer text, the session menu, the
// editor selection and its chip, the send, stop and read in progress, the view's own error), and
// what the panel draws, read again from the newest inputs whenever the host or the bridge notifies.
// Work still running when the state goes ends without touching it.
class ManagedAgentChatViewState : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    // "managed.chat." and the conversation id.
    Q_PROPERTY(QString key READ key CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* input READ input CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::PopoverController* menu READ menu CONSTANT)
    // The selection chip's menu.
    Q_PROPERTY(varnel::vexa_kit::PopoverController* contextMenu READ contextMenu CONSTANT)
    Q_PROPERTY(varnel::project_builder_app::WorkspaceChatFeedbackTrayModel* tray READ tray CONSTANT)
    Q_PROPERTY(varnel::project_builder_app::ManagedHandoffNoticeModel* handoffNotice READ handoffNotice CONSTANT)
    // One map per message: index, id, text, fromUser, hasFeedback, feedback. Notified only when a
    // message differs, so the feedback cards keep their unfolded state across other changes.
    Q_PROPERTY(QVariantList messages READ messages NOTIFY messagesChanged)
    Q_PROPERTY(bool hasHandoff READ hasHandoff NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool hasPendingFeedback READ hasPendingFeedback NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool sendBlocked READ sendBlocked NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(bool handoffShown READ handoffShown NOTIFY changed)
    Q_PROPERTY(bool handoffEnabled READ handoffEnabled NOTIFY changed)
    Q_PROPERTY(bool stopShown READ stopShown NOTIFY changed)
    Q_PROPERTY(bool stopping READ stopping NOTIFY changed)
    Q_PROPERTY(QString stopLabel READ stopLabel NOTIFY changed)
    Q_PROPERTY(bool canOpenReview READ canOpenReview NOTIFY changed)
    Q_PROPERTY(bool codePanel READ codePanel NOTIFY changed)
    // The review opened over the whole window when the placement shows none of its own; null
    // while closed.
    Q_PROPERTY(varnel::project_builder_app::ManagedFileReviewPage* reviewPage READ reviewPage NOTIFY reviewPageChanged)
    // The approval block in the form of this placement: kind ("" for none), rows, gate, note,
    // title, message, warning, retryEnabled.
    Q_PROPERTY(QVariantMap approval READ approval NOTIFY changed)
    // The editor selection: whether one is captured, the chip's text, and the read in progress.
    Q_PROPERTY(bool hasContext READ hasContext NOTIFY changed)
    Q_PROPERTY(QString contextLabel READ contextLabel NOTIFY changed)
    Q_PROPERTY(bool reading READ reading NOTIFY changed)
    Q_PROPERTY(QString captureLabel READ captureLabel NOTIFY changed)
    // The code panel's request box, and its hand-off button, shown only with a target to hand to.
    Q_PROPERTY(bool codeSendEnabled READ codeSendEnabled NOTIFY changed)
    Q_PROPERTY(QString codeHint READ codeHint NOTIFY changed)
    Q_PROPERTY(bool handoffTarget READ handoffTarget NOTIFY changed)
    Q_PROPERTY(bool canHandoff READ canHandoff NOTIFY changed)

public:
    static inline const QString feedbackOnlyText = QStringLiteral("화면 피드백을 반영해 주세요");
    static inline const QString sendFailedText =
            QStringLiteral("요청을 보내지 못했어요. 선택한 코드와 세션 상태를 다시 확인해 주세요.");
    static inline const QString stopFailedText = QStringLiteral("세션 정리를 마치지 못했어요. 다시 중지해 주세요.");
    static inline const QString readFailedText =
            QStringLiteral("선택한 코드를 읽지 못했어요. 편집기에서 다시 선택해 주세요.");

    explicit ManagedAgentChatViewState(ManagedAgentChatView inputs, QObject* parent = nullptr);
    ~ManagedAgentChatViewState() override;

    static QString keyFor(const QString& conversationId) { return QStringLiteral("managed.chat.") + conversationId; }

    // The embedding's newest inputs; another conversation or bridge object forgets the presented
    // proposals. Another editor tab or group drops the selection and any read under way; a code
    // panel that follows the editor then reads again after the frame.
    void setInputs(ManagedAgentChatView inputs);
    const ManagedAgentChatView& inputs() const { return inputs_; }

    QString key() const { return key_; }
    vexa_kit::TextEditingController* input() const { return input_; }
    vexa_kit::PopoverController* menu() const { return menu_; }
    vexa_kit::PopoverController* contextMenu() const { return contextMenu_; }
    WorkspaceChatFeedbackTrayModel* tray() const { return tray_; }
    ManagedHandoffNoticeModel* handoffNotice() const { return handoffNotice_; }
    const QVariantList& messages() const { return messages_; }
    bool hasHandoff() const;
    QString errorText() const;
    bool hasPendingFeedback() const;
    bool busy() const;
    bool sendBlocked() const;
    QString hint() const;
    QString status() const;
    bool handoffShown() const;
    bool handoffEnabled() const;
    bool stopShown() const;
    bool stopping() const { return stopping_; }
    QString stopLabel() const;
    bool canOpenReview() const { return bool(inputs_.openReview); }
    bool codePanel() const { return inputs_.codePanel; }
    ManagedFileReviewPage* reviewPage() const { return reviewPage_; }
    bool hasContext() const { return capturedContext_.has_value(); }
    QString contextLabel() const;
    bool reading() const { return reading_; }
    QString captureLabel() const;
    bool codeSendEnabled() const;
    QString codeHint() const;
    bool handoffTarget() const;
    bool canHandoff() const;
    // The block for `bridge` in the chat form or the code form; none without a bridge or without a
    // change of the current turn.
    std::optional<ManagedApprovalBlock> approvalAction(const ManagedAgentFileBridge* bridge, bool codeForm) const;
    QVariantMap approval() const;
    // Every waiting change of the current turn given the same decision, in order.
    void decideWaiting(bool allow);
    // The review page, reporting back which changes it has listed.
    void openReviewAction();
    bool sending() const { return sending_; }
    const std::optional<QString>& localError() const { return localError_; }
    const QSet<QString>& presentedProposals() const { return presentedProposals_; }
    const std::optional<ManagedEditorContext>& capturedContext() const { return capturedContext_; }
    // The editor selection the next requests carry, until it is replaced or cleared.
    void setCapturedContext(std::optional<ManagedEditorContext> context);
    quint64 readGeneration() const { return readGeneration_; }

    // Reads the editor's selection; only the newest read, and only while the editor shows the same
    // tab, is taken.
    QCoro::Task<void> readContextAction();
    // The same once the frame being drawn is done, if the view is still there.
    void scheduleContextReadAction();
    // The frames the scheduled reads wait for; the view's engine gives its own when it attaches.
    void setFrameScheduler(vexa_kit::FrameScheduler* frames);

    // The composer's send: the trimmed text, or the pending feedback alone, as the conversation's
    // next turn; finishes when the turn ends.
    QCoro::Task<void> sendAction();
    QCoro::Task<void> stopAction();
    // The last request of the person back in the composer, while the conversation waits and nothing
    // is being sent.
    void retryAction();

    Q_INVOKABLE void send();
    Q_INVOKABLE void retry() { retryAction(); }
    // The session menu's items; each closes the menu first.
    Q_INVOKABLE void chooseNewSession();
    Q_INVOKABLE void chooseHandoff();
    Q_INVOKABLE void chooseBuilder();
    Q_INVOKABLE void chooseStop();
    Q_INVOKABLE void openReview() { openReviewAction(); }
    Q_INVOKABLE void approve() { decideWaiting(true); }
    Q_INVOKABLE void reject() { decideWaiting(false); }
    // The hand-off dialog over `context`, for the conversation shown now.
    Q_INVOKABLE void showHandoff(QQuickItem* context);
    Q_INVOKABLE void readContext();
    // The code panel's "이어서 하기".
    Q_INVOKABLE void chooseCodeHandoff();
    // The chip menu's items; each closes the menu first.
    Q_INVOKABLE void chooseRereadContext();
    Q_INVOKABLE void chooseClearContext();
    // The view drawing this state: its engine's frames pace the scheduled reads.
    Q_INVOKABLE void attachView(QQuickItem* view);

signals:
    void changed();
    void messagesChanged();
    void reviewPageChanged();
    void focusInputRequested();
    // The hand-off dialog is asked for; whoever places the view opens it.
    void openHandoff();

private:
    void refresh();
    void follow();
    void closeReviewPage();
    bool followingCodePanel() const { return inputs_.codePanel && inputs_.followsEditor; }
    // The editor moved on: the running read no longer counts and the selection goes.
    void forgetEditorSelection();
    // The bridge's proposals of this conversation's current turn, in the order they were made.
    QList<ManagedFileProposal> currentProposals(const ManagedAgentFileBridge& bridge) const;
    QVariantList messageValues(const QList<ManagedAgentMessage>& messages) const;

    ManagedAgentChatView inputs_;
    QString key_;
    vexa_kit::TextEditingController* input_;
    vexa_kit::PopoverController* menu_;
    vexa_kit::PopoverController* contextMenu_;
    WorkspaceChatFeedbackTrayModel* tray_;
    ManagedHandoffNoticeModel* handoffNotice_;
    QPointer<ManagedFileReviewPage> reviewPage_;
    QVariantList messages_;
    QSet<QString> presentedProposals_;
    std::optional<ManagedEditorContext> capturedContext_;
    std::optional<QString> localError_;
    bool sending_ = false;
    bool stopping_ = false;
    bool reading_ = false;
    quint64 readGeneration_ = 0;
    QPointer<vexa_kit::FrameScheduler> frames_;
    // A read asked for before any view gave the frames to wait for.
    bool readWaitsForFrames_ = false;
    QMetaObject::Connection hostConnection_;
    QMetaObject::Connection bridgeConnection_;
    Lifetime lifetime_{QStringLiteral("the managed chat view")};
};

} // namespace varnel::project_builder_app
