#pragma once
// What the remote-app screens read of one controller, worked out in one place so that the views
// only lay it out: the list's rows with their state lines and buttons, the app view's choice, the
// editor's header, thread, composer and stage, the create page's step card and the dialogs' rows.
// Every record is read anew on each change of the controller; the model keeps no remote state.

#include "customer_app/remote/customer_remote_command.h"
#include "customer_app/remote/customer_remote_controller.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

class CustomerRemoteAreaModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the remote-app area")
    Q_PROPERTY(varnel::customer_app::CustomerRemoteController* controller READ controller NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool disconnected READ disconnected NOTIFY changed)
    Q_PROPERTY(QVariant available READ available NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool refused READ refused NOTIFY changed)
    Q_PROPERTY(bool readOnly READ readOnly NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QVariant notice READ notice NOTIFY changed)
    Q_PROPERTY(QVariant refusedNotice READ refusedNotice NOTIFY changed)
    Q_PROPERTY(QString pageState READ pageState NOTIFY changed)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY changed)
    Q_PROPERTY(QString appName READ appName NOTIFY changed)
    Q_PROPERTY(bool hasSnapshot READ hasSnapshot NOTIFY changed)
    Q_PROPERTY(QString turnsLeft READ turnsLeft NOTIFY changed)
    Q_PROPERTY(bool turnsLeftWarning READ turnsLeftWarning NOTIFY changed)
    Q_PROPERTY(QVariantList commands READ commands NOTIFY changed)
    Q_PROPERTY(QVariantList turns READ turns NOTIFY changed)
    Q_PROPERTY(bool cancellable READ cancellable NOTIFY changed)
    Q_PROPERTY(bool stopping READ stopping NOTIFY changed)
    Q_PROPERTY(QString composerHint READ composerHint NOTIFY changed)
    Q_PROPERTY(bool composerEnabled READ composerEnabled NOTIFY changed)
    Q_PROPERTY(QVariant stageNotice READ stageNotice NOTIFY changed)
    Q_PROPERTY(QString previewUrl READ previewUrl NOTIFY changed)
    Q_PROPERTY(int previewRevision READ previewRevision NOTIFY changed)
    Q_PROPERTY(bool editingHere READ editingHere NOTIFY changed)
    Q_PROPERTY(int createStep READ createStep NOTIFY changed)
    Q_PROPERTY(QVariantList savedPoints READ savedPoints NOTIFY changed)
    Q_PROPERTY(bool turnActive READ turnActive NOTIFY changed)
    Q_PROPERTY(QVariantList conversations READ conversations NOTIFY changed)

public:
    static inline const QString unavailableTitle = QStringLiteral("지금은 풀스택 앱을 쓸 수 없어요");
    static inline const QString unavailableMessage = QStringLiteral("잠시 후 다시 확인해 주세요. 만든 앱은 그대로 남아 있어요.");
    static inline const QString readOnlyMessage = QStringLiteral("만든 앱은 그대로 남아 있어요. 지금은 앱을 보고 지울 수만 있어요.");
    static inline const QString sendingHint = QStringLiteral("요청을 처리하는 중이에요");

    explicit CustomerRemoteAreaModel(CustomerRemoteController* controller, QObject* parent = nullptr);

    CustomerRemoteController* controller() const { return controller_; }
    // Reads another controller from now on.
    void setController(CustomerRemoteController* controller);
    bool busy() const { return controller_ && controller_->busy(); }
    bool disconnected() const { return controller_ && controller_->disconnected(); }
    // Unknown (undefined), true or false.
    QVariant available() const;
    bool loading() const { return controller_ && controller_->loading(); }
    bool refused() const { return controller_ && controller_->unavailableCode(); }
    // Refused, yet with apps to see and delete.
    bool readOnly() const;
    // Records of "id", "name", "stateLine", "stop" (offered) and "open" (offered).
    QVariantList rows() const;
    // The controller's notice as "title", "message", "canRestart" and "working"; undefined for none.
    QVariant notice() const;
    QVariant refusedNotice() const;
    // "refused", "loading", "unavailable", "editor" or "create".
    QString pageState() const;
    QString selectedId() const { return controller_ ? controller_->selectedId().value_or(QString()) : QString(); }
    QString appName() const;
    bool hasSnapshot() const { return controller_ && controller_->snapshot(); }
    QString turnsLeft() const;
    bool turnsLeftWarning() const;
    // The editor's header buttons: records of "name" and "label".
    QVariantList commands() const;
    // Records of "id", "request", "active", "status", "progress", "cancel" (offered), "result" and
    // "tone" ("warning", "muted" or "").
    QVariantList turns() const;
    bool cancellable() const { return editingHere(); }
    bool stopping() const { return busy() && editingHere(); }
    QString composerHint() const;
    bool composerEnabled() const;
    QVariant stageNotice() const;
    QString previewUrl() const { return controller_ ? controller_->previewUrl().value_or(QString()) : QString(); }
    int previewRevision() const { return controller_ ? controller_->previewRevision() : 0; }
    bool editingHere() const { return controller_ && controller_->editingHere(); }
    bool turnActive() const { return controller_ && controller_->turnActive(); }
    // -1 without a step.
    int createStep() const;
    // Records of "id", "label", "date", "head" and "commit".
    QVariantList savedPoints() const;
    // Records of "id", "title" and "selected".
    QVariantList conversations() const;

    // The create page's texts for the name typed so far.
    Q_INVOKABLE QString createTitle(const QString& typed) const;
    Q_INVOKABLE QString createLine() const;
    // Whether the create page's notice offers "다시 켜기".
    Q_INVOKABLE bool createRestartOffered() const;
    // 1 to 60 characters once trimmed.
    Q_INVOKABLE static bool validName(const QString& name);
    // Records of "label", "state" ("done", "now", "later") and "trailing".
    Q_INVOKABLE QVariantList stepRows() const;
    // The delete dialog's: the trimmed text equals the name and nothing runs.
    Q_INVOKABLE bool deleteAllowed(const QString& typed, const QString& name) const;
    // Its notice line: the title, then ". " and the message when there is one.
    Q_INVOKABLE QString noticeLine() const;

    // Actions; each callback is called with whether the operation reported success.
    Q_INVOKABLE void create(const QString& name);
    Q_INVOKABLE void send(const QString& instruction, const QJSValue& done);
    Q_INVOKABLE void deleteApp(const QString& projectId, const QString& typed, const QJSValue& done);
    Q_INVOKABLE void revert(const QString& commit, const QJSValue& done);
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void restart();
    Q_INVOKABLE void load();
    Q_INVOKABLE void dismissError();
    Q_INVOKABLE void selectConversation(const QString& conversationId);
    Q_INVOKABLE void loadHistory();
    Q_INVOKABLE void show();
    Q_INVOKABLE void hide();

signals:
    void changed();

private:
    std::optional<CustomerRemoteProject> listed(const QString& projectId) const;
    QString stateLine(const CustomerRemoteProject& project) const;
    void answer(QCoro::Task<bool> action, QJSValue done, const QString& what);

    QPointer<CustomerRemoteController> controller_;
    QMetaObject::Connection listening_;
};

// The three dialogs over `context`; each completes when it closes.
QCoro::Task<void> showCustomerRemoteDeleteDialog(QQuickItem* context, CustomerRemoteController* controller, CustomerRemoteProject app);
QCoro::Task<void> showCustomerRemoteHistory(QQuickItem* context, CustomerRemoteController* controller);
QCoro::Task<void> showCustomerRemoteConversations(QQuickItem* context, CustomerRemoteController* controller);

} // namespace varnel::customer_app
