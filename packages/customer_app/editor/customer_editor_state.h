#pragma once
// What the customer chat editor of one app holds while it is shown: the composer and its drafts per
// conversation, the app's conversations, the view modes, the request on its way and what the panel,
// the top bar, the sidebar and the stage show of it. The page reads everything from here and calls
// back here; every wait re-checks that the editor is still shown, that the app is the same and, for a
// send, that the same conversations and selection are there, and otherwise drops what it waited for.

#include "base/clock.h"
#include "base/lifetime.h"
#include "customer_app/editor/customer_editor_drafts.h"
#include "customer_app/editor/customer_editor_history_model.h"
#include "customer_app/editor/customer_saved_request_model.h"
#include "customer_app/model/customer_project.h"
#include "vexa_kit/interaction/focus_node.h"
#include "vexa_kit/text_field/text_editing_controller.h"

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace varnel::customer_app {

class CustomerController;
class CustomerConversationsController;
class CustomerServerService;

// A question of the editor as its dialog asks it; without an action label only the cancel button shows.
struct CustomerEditorQuestion {
    QString title;
    QString text;
    QString cancelLabel;
    QString actionLabel;
    bool primary = false;
    bool operator==(const CustomerEditorQuestion&) const = default;
};

// What an extra run's price comes to, from the credit status texts.
struct CustomerExtraRunOffer {
    bool available = false;
    qint64 credits = 0;
    bool metered = false;
    qint64 balance = 0;
    QString offerId;
    bool runnable() const { return available && credits > 0 && balance >= credits; }
};

CustomerExtraRunOffer customerExtraRunOffer(const QMap<QString, QString>& status);
// The confirmation for `offer`; `webOrigin` is named in the low-balance sentence when there is one.
CustomerEditorQuestion customerExtraRunQuestion(const CustomerExtraRunOffer& offer, const std::optional<QUrl>& webOrigin);
// The composer after a request line of the source view: its trimmed text and a blank line before it,
// unless it is blank.
QString customerComposerWithLine(const QString& composer, const QString& line);
// The composer after a line request of the source view.
QString customerLineRequestText(const QString& composer, const QString& path, int first, int last);
// Only its change matters: 0 without a revision.
int customerPreviewReloadToken(const QString& revisionId);

class CustomerEditorState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* controller READ controllerObject WRITE setControllerObject NOTIFY changed)
    Q_PROPERTY(bool sidebarCollapsed READ sidebarCollapsed WRITE setSidebarCollapsed NOTIFY changed)
    // The CustomerWorkspaceShell, whose preview builder makes the live preview.
    Q_PROPERTY(QObject* shell READ shell WRITE setShell NOTIFY changed)
    // The item the editor's dialogs open over.
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY changed)
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* composer READ composer CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::FocusNode* composerFocus READ composerFocus CONSTANT)
    Q_PROPERTY(int deviceIndex READ deviceIndex WRITE setDeviceIndex NOTIFY changed)
    Q_PROPERTY(bool previewOnly READ previewOnly NOTIFY changed)
    Q_PROPERTY(bool codeOpen READ codeOpen NOTIFY changed)
    Q_PROPERTY(bool sourceOpened READ sourceOpened NOTIFY changed)
    Q_PROPERTY(bool historyOpen READ historyOpen NOTIFY changed)
    Q_PROPERTY(bool extraRunPending READ extraRunPending NOTIFY changed)
    Q_PROPERTY(bool switchingProject READ switchingProject NOTIFY changed)

    Q_PROPERTY(bool hasProject READ hasProject NOTIFY changed)
    Q_PROPERTY(QString projectId READ projectId NOTIFY changed)
    Q_PROPERTY(QString projectName READ projectName NOTIFY changed)
    Q_PROPERTY(QString toolbarStatus READ toolbarStatus NOTIFY changed)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)
    Q_PROPERTY(int revisionCount READ revisionCount NOTIFY changed)
    Q_PROPERTY(QString toolbarAppName READ toolbarAppName NOTIFY changed)
    Q_PROPERTY(QVariantList projects READ projects NOTIFY changed)

    Q_PROPERTY(bool hasConversations READ hasConversations NOTIFY changed)
    Q_PROPERTY(QVariantList sidebarItems READ sidebarItems NOTIFY changed)
    Q_PROPERTY(QVariant sidebarSelectedId READ sidebarSelectedId NOTIFY changed)
    Q_PROPERTY(QVariantList pinnedIds READ pinnedIds NOTIFY changed)
    Q_PROPERTY(QVariantList activeIds READ activeIds NOTIFY changed)
    Q_PROPERTY(bool conversationActionsOffered READ conversationActionsOffered NOTIFY changed)

    Q_PROPERTY(bool loadingShown READ loadingShown NOTIFY changed)
    Q_PROPERTY(QVariant conversationsError READ conversationsError NOTIFY changed)
    Q_PROPERTY(QList<QObject*> savedRequests READ savedRequests NOTIFY changed)
    Q_PROPERTY(bool rewriteOffered READ rewriteOffered NOTIFY changed)
    Q_PROPERTY(QVariant pendingRequest READ pendingRequest NOTIFY changed)
    Q_PROPERTY(QVariant hint READ hint NOTIFY changed)
    Q_PROPERTY(QVariant fallbackRevisionLabel READ fallbackRevisionLabel NOTIFY changed)
    Q_PROPERTY(bool editingHere READ editingHere NOTIFY changed)
    Q_PROPERTY(bool requestBelongsHere READ requestBelongsHere NOTIFY changed)
    Q_PROPERTY(QVariant failureMessage READ failureMessage NOTIFY changed)
    Q_PROPERTY(bool retryEnabled READ retryEnabled NOTIFY changed)
    Q_PROPERTY(bool rephraseEnabled READ rephraseEnabled NOTIFY changed)
    Q_PROPERTY(bool composerEnabled READ composerEnabled NOTIFY changed)
    Q_PROPERTY(QString composerHint READ composerHint NOTIFY changed)
    Q_PROPERTY(QVariant statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QVariant previewUrl READ previewUrl NOTIFY changed)
    Q_PROPERTY(int reloadToken READ reloadToken NOTIFY changed)
    Q_PROPERTY(varnel::customer_app::CustomerEditorHistoryModel* history READ history CONSTANT)
    Q_PROPERTY(bool restoreOffered READ restoreOffered NOTIFY changed)
    Q_PROPERTY(bool restoreNoticeShown READ restoreNoticeShown NOTIFY changed)
    Q_PROPERTY(QString restoreNoticeTitle READ restoreNoticeTitle NOTIFY changed)
    Q_PROPERTY(QString restoreNoticeMessage READ restoreNoticeMessage NOTIFY changed)
    Q_PROPERTY(bool reapplyEnabled READ reapplyEnabled NOTIFY changed)
    Q_PROPERTY(bool codeOffered READ codeOffered NOTIFY changed)

public:
    using Asker = std::function<QCoro::Task<bool>(CustomerEditorQuestion)>;
    using PreviewBuilder = std::function<QQuickItem*(const QString& address, int reloadToken)>;
    using Renamer = std::function<QCoro::Task<std::optional<QString>>(QString title)>;

    static const QString deleteTitle;
    static const QString switchTitle;
    static const QString priceFailedText;

    explicit CustomerEditorState(QObject* parent = nullptr);
    ~CustomerEditorState() override;

    CustomerController* controller() const { return controller_; }
    void setController(CustomerController* controller);
    bool sidebarCollapsed() const { return sidebarCollapsed_; }
    void setSidebarCollapsed(bool collapsed);
    QObject* shell() const { return shell_; }
    void setShell(QObject* shell);
    void setPreviewBuilder(PreviewBuilder builder);
    QQuickItem* view() const { return view_; }
    void setView(QQuickItem* view);
    // Dialogs open over `view` unless these are given.
    void setAsker(Asker asker) { asker_ = std::move(asker); }
    void setRenamer(Renamer renamer) { renamer_ = std::move(renamer); }
    void setClock(const Clock* clock) { clock_ = clock ? clock : &systemClock_; }

    vexa_kit::TextEditingController* composer() { return &composer_; }
    vexa_kit::FocusNode* composerFocus() { return &composerFocus_; }
    CustomerConversationsController* conversations() const { return conversations_.get(); }

    // ---- the fields, in order ----
    int deviceIndex() const { return deviceIndex_; }
    void setDeviceIndex(int index);
    bool previewOnly() const { return previewOnly_; }
    bool codeOpen() const { return codeOpen_; }
    bool sourceOpened() const { return sourceOpened_; }
    bool historyOpen() const { return historyOpen_; }
    bool extraRunPending() const { return extraRunPending_; }
    bool switchingProject() const { return switchingProject_; }
    const std::optional<QString>& restoredRevisionId() const { return restoredRevisionId_; }
    const std::optional<QString>& restoreConversationId() const { return restoreConversationId_; }
    const std::optional<QString>& restoredFromLabel() const { return restoredFromLabel_; }
    const std::optional<QString>& revisionBeforeRestore() const { return revisionBeforeRestore_; }
    const std::optional<QString>& lastRequest() const { return lastRequest_; }
    const std::optional<QString>& justAppliedRevisionId() const { return justAppliedRevisionId_; }
    const std::optional<QString>& draftConversationId() const { return drafts_.conversationId(); }
    const std::optional<QString>& lastRequestConversationId() const { return lastRequestConversationId_; }
    bool wasEditing() const { return wasEditing_; }
    const std::optional<QString>& connectedProjectId() const { return connectedProjectId_; }
    CustomerServerService* connectedService() const { return connectedService_; }
    quint64 selectionGeneration() const { return selectionGeneration_; }

    // ---- what the page shows ----
    std::optional<CustomerProject> project() const;
    bool hasProject() const { return project().has_value(); }
    QString projectId() const;
    QString projectName() const;
    bool canEdit() const;
    QString toolbarStatus() const;
    int revisionCount() const;
    QString toolbarAppName() const;
    QVariantList projects() const;
    bool hasConversations() const { return conversations_ != nullptr; }
    QVariantList sidebarItems() const;
    QVariant sidebarSelectedId() const;
    QVariantList pinnedIds() const;
    QVariantList activeIds() const;
    bool conversationActionsOffered() const;
    bool loadingShown() const;
    QVariant conversationsError() const;
    QList<QObject*> savedRequests() const;
    bool rewriteOffered() const;
    QVariant pendingRequest() const;
    QVariant hint() const;
    QVariant fallbackRevisionLabel() const;
    bool requestBelongsHere() const;
    bool editingHere() const;
    bool sharing() const;
    std::optional<CustomerRevision> currentRevision() const;
    QVariant failureMessage() const;
    bool retryEnabled() const;
    bool rephraseEnabled() const;
    bool composerEnabled() const;
    QString composerHint() const;
    QVariant statusLabel() const;
    bool failed() const;
    QVariant previewUrl() const;
    int reloadToken() const;
    // The change history of the current app, its past revisions restorable.
    CustomerEditorHistoryModel* history() { return &history_; }
    bool restoreOffered() const;
    bool restoreBelongsHere() const;
    bool restoreNoticeShown() const;
    QString restoreNoticeTitle() const;
    QString restoreNoticeMessage() const;
    bool reapplyEnabled() const;
    // The source view needs an account and an app.
    bool codeOffered() const;

    // ---- actions ----
    QCoro::Task<void> edit(QString text, std::optional<QString> creditOfferId = std::nullopt,
                           std::optional<qint64> maxCredits = std::nullopt);
    QCoro::Task<void> extraEdit();
    QCoro::Task<void> switchProject(QString id);
    QCoro::Task<void> restore(QString revisionId);
    QCoro::Task<void> reapplyRestored();
    QCoro::Task<void> newConversation();
    void selectConversation(const QString& id);
    QCoro::Task<void> renameConversation(QString id);
    QCoro::Task<void> togglePin(QString id);
    QCoro::Task<void> deleteConversation(QString id);

    Q_INVOKABLE void send();
    Q_INVOKABLE void extraRun();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void rephrase();
    Q_INVOKABLE void rewrite(const QString& instruction);
    Q_INVOKABLE void stop();
    Q_INVOKABLE void reloadConversations();
    Q_INVOKABLE void startNewConversation();
    Q_INVOKABLE void choose(const QString& id);
    Q_INVOKABLE void askRename(const QString& id);
    Q_INVOKABLE void pinToggle(const QString& id);
    Q_INVOKABLE void askDelete(const QString& id);
    Q_INVOKABLE void askSwitch(const QString& id);
    Q_INVOKABLE void setMode(bool previewOnly);
    Q_INVOKABLE void openCode();
    Q_INVOKABLE void toggleHistory();
    Q_INVOKABLE void closeHistory();
    Q_INVOKABLE void openShare();
    Q_INVOKABLE void openApps();
    Q_INVOKABLE void openHome();
    Q_INVOKABLE void restoreTo(const QString& revisionId);
    Q_INVOKABLE void reapply();
    Q_INVOKABLE void lineRequest(const QString& path, int first, int last);
    // The source view's request line goes after the composer's text.
    void appendRequestLine(const QString& line);
    // The source view lives in `slot`, made once code mode is first opened and again for another revision.
    Q_INVOKABLE void placeSource(QQuickItem* slot);
    // The live preview lives in `slot` from now on; it is made again only for another address or revision.
    Q_INVOKABLE void placePreview(QQuickItem* slot);

signals:
    void changed();

private:
    QObject* controllerObject() const;
    void setControllerObject(QObject* controller);
    // The shown state changed: everything the page reads is read again.
    void rebuild();
    void connectConversations();
    void workspaceChanged();
    void threadsChanged();
    void saveDraft();
    bool conversationsIdle() const;
    void setComposerText(const QString& text);
    void clearRestoreMarks();
    QCoro::Task<bool> ask(CustomerEditorQuestion question);
    std::optional<QString> selectedId() const;
    std::optional<CustomerConversation> findConversation(const QString& id) const;
    bool buildOfOtherRuns() const;
    void refreshPreview();
    void refreshSource();

    QPointer<CustomerController> controller_;
    QMetaObject::Connection controllerListener_;
    bool sidebarCollapsed_ = false;
    QPointer<QQuickItem> view_;
    QPointer<QObject> shell_;
    PreviewBuilder previewBuilder_;
    QPointer<QQuickItem> previewSlot_;
    QPointer<QQuickItem> preview_;
    std::optional<std::pair<QString, int>> previewShown_;
    QPointer<QQuickItem> sourceSlot_;
    QPointer<QQuickItem> source_;
    QString sourceShown_;
    Asker asker_;
    Renamer renamer_;
    SystemClock systemClock_;
    const Clock* clock_ = &systemClock_;

    vexa_kit::TextEditingController composer_;
    vexa_kit::FocusNode composerFocus_;
    int deviceIndex_ = 0;
    bool previewOnly_ = false;
    bool codeOpen_ = false;
    bool sourceOpened_ = false;
    bool historyOpen_ = false;
    bool extraRunPending_ = false;
    bool switchingProject_ = false;
    std::optional<QString> restoredRevisionId_;
    std::optional<QString> restoreConversationId_;
    std::optional<QString> restoredFromLabel_;
    std::optional<QString> revisionBeforeRestore_;
    std::optional<QString> lastRequest_;
    std::optional<QString> justAppliedRevisionId_;
    std::unique_ptr<CustomerConversationsController> conversations_;
    CustomerEditorDrafts drafts_;
    std::optional<QString> lastRequestConversationId_;
    bool wasEditing_ = false;
    std::optional<QString> connectedProjectId_;
    CustomerServerService* connectedService_ = nullptr;
    quint64 selectionGeneration_ = 0;

    std::vector<std::unique_ptr<CustomerSavedRequestModel>> savedRequests_;
    CustomerEditorHistoryModel history_;
    bool disposed_ = false;
    Lifetime lifetime_{QStringLiteral("the customer editor")};
};

} // namespace varnel::customer_app
