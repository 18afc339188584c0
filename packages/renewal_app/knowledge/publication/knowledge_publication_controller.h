#pragma once
// The publishing state of one project's knowledge documents and the four service operations on it.
// One operation runs at a time; an answer that arrives after disposal, after the port stopped being
// current or after another operation started changes nothing; and a failed operation reloads the
// state to learn whether it took effect anyway. When even that reload fails the operation stays
// recorded as uncertain and blocks everything else until it is retried. No operation throws.

#include "base/clock.h"
#include "base/lifetime.h"
#include "renewal_app/knowledge/publication/knowledge_publication_notice.h"
#include "renewal_app/knowledge/publication/knowledge_publication_port.h"

#include <QObject>
#include <QSet>
#include <memory>
#include <optional>

namespace varnel::renewal_app {

class KnowledgePublicationController : public QObject {
    Q_OBJECT

public:
    struct PendingPrepare {
        QList<KnowledgePublicationDocument> documents;
        QString requestKey;
        qint64 expectedVersion = 0;
    };
    struct PublishAttempt {
        QString draftKey;
        KnowledgePublicationSnapshot draft;
        qint64 expectedVersion = 0;
    };
    struct RevokeAttempt {
        QUrl publicUrl;
        qint64 expectedVersion = 0;
    };

    static inline const QString commonError =
        QStringLiteral("게시 정보를 확인하지 못했어요. 연결 또는 권한을 확인한 뒤 다시 시도해 주세요.");
    static inline const QString prepareError = QStringLiteral("검토본을 준비하지 못했어요. 선택한 문서를 유지했어요. 다시 시도해 주세요.");
    static inline const QString reviewError = QStringLiteral("검토본이 만료되거나 변경됐어요. 새 검토본을 준비해 주세요.");
    static inline const QString openError = QStringLiteral("공개 문서를 열지 못했어요. 다시 시도해 주세요.");
    static inline const QString copyError = QStringLiteral("주소를 복사하지 못했어요. 다시 시도해 주세요.");

    // FormatError for the first document failing toRequest, or "Duplicate publication document".
    KnowledgePublicationController(QList<KnowledgePublicationDocument> documents, std::shared_ptr<KnowledgePublicationPort> port,
                                   QString projectName, const Clock* clock = &SystemClock::instance(), QObject* parent = nullptr);

    bool current() const;
    QSet<QString> selected() const { return selectedIds_; }
    bool reviewed() const;
    bool canPrepare() const;
    bool canPublish() const;
    bool canRevoke() const;
    bool busy() const { return busy_; }
    bool disposed() const { return disposed_; }
    const std::optional<QString>& error() const { return error_; }
    const std::optional<KnowledgePublicationNotice>& notice() const { return notice_; }
    const std::optional<KnowledgePublicationState>& state() const { return state_; }
    const std::optional<KnowledgePublicationState>& review() const { return review_; }
    const QList<KnowledgePublicationDocument>& documents() const { return documents_; }
    const std::optional<PendingPrepare>& pendingPrepare() const { return pendingPrepare_; }
    const std::optional<PublishAttempt>& uncertainPublish() const { return uncertainPublish_; }
    const std::optional<RevokeAttempt>& uncertainRevoke() const { return uncertainRevoke_; }
    bool uncertain() const { return uncertainPublish_ || uncertainRevoke_; }

    // Each gives true when it reached its goal, false otherwise (also when it did not start).
    QCoro::Task<bool> load();
    QCoro::Task<bool> prepare();
    QCoro::Task<bool> publish();
    QCoro::Task<bool> revoke();
    QCoro::Task<bool> retryUncertain();
    void select(const QString& id, bool selected);
    bool acknowledgeReview(const QString& draftKey);
    QCoro::Task<bool> openPublished();
    QCoro::Task<bool> copyPublished();
    void dismissNotice();
    void dispose();

signals:
    void changed();

private:
    // The operation frame: false when it may not start, else the generation the run owns.
    std::optional<quint64> begin();
    QCoro::Task<bool> finish(quint64 generation, QCoro::Task<bool> body);
    bool currentUnder(const LifetimeGuard& guard, quint64 generation) const;
    void notifyIfCurrent();
    // Throws when the state belongs to someone else or went back in version.
    void accept(const KnowledgePublicationState& state);
    bool expired(const KnowledgePublicationState& review) const;

    // After a failed publish or withdrawal: the reloaded and accepted state; none when no longer
    // current, or when the reload failed, which leaves `whenUnknown` as the notice.
    QCoro::Task<std::optional<KnowledgePublicationState>> reloadAfterFailure(quint64 generation, KnowledgePublicationNotice whenUnknown);
    QCoro::Task<bool> loadBody(quint64 generation);
    QCoro::Task<bool> prepareBody(quint64 generation);
    QCoro::Task<bool> publishBody(quint64 generation, PublishAttempt attempt);
    QCoro::Task<bool> revokeBody(quint64 generation, RevokeAttempt attempt);
    QCoro::Task<bool> retryRevokeBody(quint64 generation, RevokeAttempt attempt);

    std::shared_ptr<KnowledgePublicationPort> port_;
    QString projectName_;
    QList<KnowledgePublicationDocument> documents_;
    const Clock* clock_;
    QSet<QString> selectedIds_;
    std::optional<KnowledgePublicationState> state_;
    std::optional<KnowledgePublicationState> review_;
    std::optional<QString> acknowledgedDraftKey_;
    std::optional<PendingPrepare> pendingPrepare_;
    std::optional<PublishAttempt> uncertainPublish_;
    std::optional<RevokeAttempt> uncertainRevoke_;
    bool busy_ = false;
    std::optional<QString> error_;
    std::optional<KnowledgePublicationNotice> notice_;
    bool disposed_ = false;
    quint64 generation_ = 0;
    Lifetime lifetime_{QStringLiteral("the publication controller")};
};

} // namespace varnel::renewal_app
