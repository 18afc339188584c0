#pragma once
// The conversation list of one customer app, which conversation is shown, and the changes to the
// list. Two generations drop overtaken answers: a list fetch applies only while the list generation
// is the one it took, a conversation fetch only while the selection generation is; a refresh moves
// the selection only when nobody selected meanwhile. One change runs at a time; a second is refused.
// After `dispose` nothing is applied and nothing announced.

#include "base/lifetime.h"
#include "customer_app/model/customer_conversation.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace varnel::customer_app {

class CustomerServerService;

class CustomerConversationsController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList conversations READ conversationValues NOTIFY changed)
    Q_PROPERTY(QVariant selectedId READ selectedIdValue NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool loadingConversation READ loadingConversation NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QVariant error READ errorValue NOTIFY changed)

public:
    static const QString listFailedText;
    static const QString conversationFailedText;
    static const QString saveFailedText;

    CustomerConversationsController(CustomerServerService* service, QString projectId, QObject* parent = nullptr);
    ~CustomerConversationsController() override;

    CustomerServerService* service() const { return service_; }
    const QString& projectId() const { return projectId_; }
    const QList<CustomerConversation>& conversations() const { return conversations_; }
    const std::optional<QString>& selectedId() const { return selectedId_; }
    const std::optional<CustomerConversation>& selected() const { return selected_; }
    bool loading() const { return loading_; }
    bool loadingConversation() const { return loadingConversation_; }
    bool busy() const { return busy_; }
    const std::optional<QString>& error() const { return error_; }
    // The editor keeps unsent composer text here; the controller only drops a deleted conversation's.
    QHash<QString, QString>& drafts() { return drafts_; }
    bool isDisposed() const { return disposed_; }

    // Never fail; failures land in `error`.
    QCoro::Task<void> refresh(std::optional<QString> preferredId = std::nullopt);
    QCoro::Task<void> select(QString id);
    // True when the change and the refresh after it finished and the controller is still alive.
    QCoro::Task<bool> create();
    QCoro::Task<bool> deleteConversation(QString id);
    QCoro::Task<bool> pin(QString id, bool pinned);
    QCoro::Task<bool> rename(QString id, QString title);
    void dispose();

    // Pinned first, then the newer update, then the id as plain text.
    static QList<CustomerConversation> sorted(QList<CustomerConversation> list);

signals:
    void changed();

private:
    QCoro::Task<bool> mutate(std::function<QCoro::Task<void>()> action);
    QCoro::Task<void> createAction();
    QCoro::Task<void> deleteAction(QString id);
    QCoro::Task<void> refreshAfter(QCoro::Task<void> change);
    void announce();

    QVariantList conversationValues() const;
    QVariant selectedIdValue() const { return selectedId_ ? QVariant(*selectedId_) : QVariant(); }
    QVariant errorValue() const { return error_ ? QVariant(*error_) : QVariant(); }

    CustomerServerService* service_;
    const QString projectId_;
    QList<CustomerConversation> conversations_;
    std::optional<QString> selectedId_;
    std::optional<CustomerConversation> selected_;
    bool loading_ = true;
    bool loadingConversation_ = false;
    bool busy_ = false;
    std::optional<QString> error_;
    QHash<QString, QString> drafts_;
    bool disposed_ = false;
    quint64 listGeneration_ = 0;
    quint64 selectionGeneration_ = 0;
    // Kept until a create succeeds, so that a retry sends the same id and cannot make two.
    std::optional<QString> pendingId_;
    Lifetime lifetime_{QStringLiteral("the conversations controller")};
};

} // namespace varnel::customer_app
