#pragma once
// The base editor's local state over the customer controller: the composer with its per-conversation
// drafts, the view modes, the device, what was last sent from here, and whether a fresh app's own
// preview has loaded (or 12 s have passed since the app appeared). Everything the page shows is
// derived on every read from the controller, the app's conversations and this state, so the view
// only draws it; `changed` follows every change of any of them. Made with the page and dropped with
// it, so another app starts afresh.

#include "base/clock.h"
#include "customer_app/controller/customer_timer.h"
#include "customer_app/conversations/customer_conversations_holder.h"
#include "customer_app/editor/customer_base_editor_rules.h"
#include "customer_app/editor/customer_editor_drafts.h"
#include "customer_app/editor/customer_editor_history_model.h"
#include "customer_app/editor/customer_saved_request_model.h"
#include "customer_app/preview/customer_preview_allowed.h"
#include "vexa_kit/interaction/focus_node.h"
#include "vexa_kit/text_field/text_editing_controller.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::customer_app {

class CustomerController;

struct CustomerBaseEditorInputs {
    CustomerController* controller = nullptr;
    // Builds the live preview of an address; none shows no web preview.
    CustomerPreviewBuilder previewBuilder;
    // The system's when null.
    TimerSource* timers = nullptr;
    const Clock* clock = nullptr;
};

class CustomerBaseEditorState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the base editor's page")
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* composer READ composer CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::FocusNode* composerFocus READ composerFocus CONSTANT)
    Q_PROPERTY(varnel::customer_app::CustomerEditorHistoryModel* history READ history CONSTANT)
    // What the source view reads: the controller whose client it asks, the app and its revision.
    Q_PROPERTY(QObject* account READ account CONSTANT)
    Q_PROPERTY(QString appId READ appId NOTIFY changed)
    Q_PROPERTY(QString revisionId READ revisionId NOTIFY changed)
    Q_PROPERTY(QString pagePhase READ pagePhaseName NOTIFY changed)
    Q_PROPERTY(QString shownPhase READ shownPhaseName NOTIFY changed)
    Q_PROPERTY(bool hasApp READ hasApp NOTIFY changed)
    Q_PROPERTY(bool untouchedBase READ untouchedBase NOTIFY changed)
    Q_PROPERTY(QString appName READ appName NOTIFY changed)
    Q_PROPERTY(QVariant description READ descriptionValue NOTIFY changed)
    Q_PROPERTY(bool previewLoaded READ previewLoaded NOTIFY changed)
    // "web" (the preview item), "sample" (the built-in sample shop) or "none".
    Q_PROPERTY(QString previewKind READ previewKind NOTIFY changed)
    Q_PROPERTY(QQuickItem* previewItem READ previewItem NOTIFY changed)
    Q_PROPERTY(int deviceIndex READ deviceIndex WRITE setDeviceIndex NOTIFY changed)
    Q_PROPERTY(bool previewOnly READ previewOnly NOTIFY changed)
    Q_PROPERTY(bool codeOpen READ codeOpen NOTIFY changed)
    Q_PROPERTY(bool sourceOpened READ sourceOpened NOTIFY changed)
    Q_PROPERTY(bool historyOpen READ historyOpen NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(bool statusActive READ statusActive NOTIFY changed)
    Q_PROPERTY(bool codeOffered READ codeOffered NOTIFY changed)
    Q_PROPERTY(bool barActionsOffered READ barActionsOffered NOTIFY changed)
    Q_PROPERTY(int revisionCount READ revisionCount NOTIFY changed)
    Q_PROPERTY(QString badgeTitle READ badgeTitle NOTIFY changed)
    Q_PROPERTY(QString composerHint READ composerHint NOTIFY changed)
    Q_PROPERTY(bool composerEnabled READ composerEnabled NOTIFY changed)
    // The chat column, in its order.
    Q_PROPERTY(bool conversationsLoading READ conversationsLoading NOTIFY changed)
    Q_PROPERTY(QVariant conversationsError READ conversationsError NOTIFY changed)
    // The CustomerSavedRequestModel of each saved request shown.
    Q_PROPERTY(QVariantList savedRequests READ savedRequests NOTIFY changed)
    Q_PROPERTY(bool rewriteOffered READ rewriteOffered NOTIFY changed)
    Q_PROPERTY(bool phasePartShown READ phasePartShown NOTIFY changed)
    // [{label, step}] with step "done", "current" or "waiting"; empty outside opening and converting.
    Q_PROPERTY(QVariantList steps READ steps NOTIFY changed)
    Q_PROPERTY(QString convertingLine READ convertingLine NOTIFY changed)
    Q_PROPERTY(QString convertedTitle READ convertedTitle NOTIFY changed)
    Q_PROPERTY(QStringList followUps READ followUps NOTIFY changed)
    // [{label, sentence}]
    Q_PROPERTY(QVariantList examples READ examples CONSTANT)
    Q_PROPERTY(bool suggestionsEnabled READ suggestionsEnabled NOTIFY changed)
    // Empty without a notice.
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    // The app sidebar.
    Q_PROPERTY(QVariantList sidebarItems READ sidebarItems NOTIFY changed)
    Q_PROPERTY(QString sidebarSelectedId READ sidebarSelectedId NOTIFY changed)
    Q_PROPERTY(QVariantList pinnedIds READ pinnedIds NOTIFY changed)
    Q_PROPERTY(QVariantList activeIds READ activeIds NOTIFY changed)
    Q_PROPERTY(bool conversationActionsOffered READ conversationActionsOffered NOTIFY changed)
    Q_PROPERTY(bool newConversationOffered READ newConversationOffered NOTIFY changed)
    Q_PROPERTY(QDateTime now READ now NOTIFY changed)

public:
    static constexpr std::chrono::milliseconds previewPatience{12000};

    explicit CustomerBaseEditorState(CustomerBaseEditorInputs inputs, QObject* parent = nullptr);
    ~CustomerBaseEditorState() override;

    CustomerController* controller() const { return controller_; }
    vexa_kit::TextEditingController* composer() { return &composer_; }
    vexa_kit::FocusNode* composerFocus() { return &composerFocus_; }
    CustomerEditorHistoryModel* history() { return &history_; }
    CustomerConversationsController* conversations() const { return holder_.current(); }
    QObject* account() const;

    // ---- derived ----
    std::optional<CustomerProject> app() const;
    CustomerBasePhase pagePhase() const;
    CustomerBasePhase shownPhase() const;
    QString pagePhaseName() const { return customerBasePhaseName(pagePhase()); }
    QString shownPhaseName() const { return customerBasePhaseName(shownPhase()); }
    bool buildMatches() const;
    std::optional<QString> description() const;
    QVariant descriptionValue() const
    {
        const std::optional<QString> text = description();
        return text ? QVariant(*text) : QVariant();
    }
    bool hasApp() const { return app().has_value(); }
    QString appId() const;
    QString revisionId() const;
    bool untouchedBase() const;
    QString appName() const;
    // The app's own preview; else the hosted base app for no app or the untouched base app.
    std::optional<QString> previewUrl() const;
    int revisionToken() const;
    bool previewLoaded() const { return previewLoaded_; }
    QString previewKind() const;
    QQuickItem* previewItem() const { return previewItem_; }
    int deviceIndex() const { return deviceIndex_; }
    void setDeviceIndex(int index);
    bool previewOnly() const { return previewOnly_; }
    bool codeOpen() const { return codeOpen_; }
    bool sourceOpened() const { return sourceOpened_; }
    bool historyOpen() const { return historyOpen_; }
    QString status() const;
    bool statusActive() const;
    bool codeOffered() const;
    bool barActionsOffered() const { return pagePhase() != CustomerBasePhase::opening; }
    int revisionCount() const;
    QString badgeTitle() const;
    QString composerHint() const;
    bool composerEnabled() const;
    bool conversationsLoading() const;
    QVariant conversationsError() const;
    QVariantList savedRequests() const;
    bool rewriteOffered() const;
    bool phasePartShown() const;
    QVariantList steps() const;
    QString convertingLine() const { return customerBaseConvertingLine(description()); }
    QString convertedTitle() const { return customerBaseConvertedTitle(appName()); }
    QStringList followUps() const { return customerBaseFollowUps(description()); }
    QVariantList examples() const;
    bool suggestionsEnabled() const;
    QString errorTitle() const;
    QString errorMessage() const;
    QVariantList sidebarItems() const;
    QString sidebarSelectedId() const;
    QVariantList pinnedIds() const;
    QVariantList activeIds() const;
    bool conversationActionsOffered() const;
    bool newConversationOffered() const;
    QDateTime now() const;

    // ---- actions ----
    Q_INVOKABLE void suggest(const QString& text);
    // Sends the composer's text: a customisation for the untouched base app, else an edit.
    QCoro::Task<void> send();
    Q_INVOKABLE void sendNow();
    Q_INVOKABLE void chooseMode(bool previewOnly);
    Q_INVOKABLE void openCode();
    Q_INVOKABLE void toggleHistory();
    Q_INVOKABLE void closeHistory();
    Q_INVOKABLE void share();
    Q_INVOKABLE void back();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void openPhone(QQuickItem* context);
    Q_INVOKABLE void reloadConversations();
    QCoro::Task<void> newConversation();
    Q_INVOKABLE void newConversationNow();
    Q_INVOKABLE void selectConversation(const QString& id);
    Q_INVOKABLE void togglePin(const QString& id);
    Q_INVOKABLE void renameConversation(const QString& id, QQuickItem* context);
    QCoro::Task<void> deleteConversation(QString id, QQuickItem* context);
    Q_INVOKABLE void deleteConversationNow(const QString& id, QQuickItem* context);
    // The source view's "이 부분 고쳐 줘": the lines go into the composer and the chat is shown.
    Q_INVOKABLE void requestLines(const QString& path, int first, int last);
    // The same for a request line the source view has already written.
    Q_INVOKABLE void requestLine(const QString& line);
    // The placed preview announced a finished load of `address`.
    Q_INVOKABLE void hearPreviewLoaded(const QString& address);

    // Asks whether the conversation should be deleted; tests answer it themselves.
    using DeleteConfirmer = std::function<QCoro::Task<bool>(QQuickItem* context)>;
    void setDeleteConfirmer(DeleteConfirmer confirmer) { confirmDelete_ = std::move(confirmer); }

signals:
    void changed();

private:
    void follow();
    void followConversations();
    void keepPreview();
    void keepPatience();
    void refreshSavedRequests();
    void leaveModes();
    std::optional<CustomerConversationMessage> lastVisibleMessage() const;
    QList<CustomerConversationMessage> visibleMessages() const;
    CustomerBasePhaseInputs phaseInputs() const;

    QPointer<CustomerController> controller_;
    CustomerPreviewBuilder previewBuilder_;
    const Clock* clock_;
    CustomerConversationsHolder holder_;
    CustomerEditorDrafts drafts_;
    vexa_kit::TextEditingController composer_;
    vexa_kit::FocusNode composerFocus_;
    CustomerEditorHistoryModel history_;
    QList<CustomerSavedRequestModel*> savedRequests_;
    QList<CustomerSavedRequestModel*> shownRequests_;
    int deviceIndex_ = 0;
    bool previewLoaded_ = false;
    bool previewOnly_ = false;
    bool codeOpen_ = false;
    bool sourceOpened_ = false;
    bool historyOpen_ = false;
    std::optional<QString> pendingText_;
    std::optional<QString> sentConversation_;
    quint64 sendGeneration_ = 0;
    // The (an app exists, opened) pair the patience timer was last set for.
    std::optional<std::pair<bool, bool>> patienceFor_;
    CustomerTimer patience_;
    QPointer<QQuickItem> previewItem_;
    std::optional<QString> previewItemUrl_;
    int previewItemToken_ = 0;
    DeleteConfirmer confirmDelete_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace varnel::customer_app
