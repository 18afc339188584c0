#pragma once
// The person's trust decision per repository, kept as one preference document of records keyed by
// repository. The store holds nothing itself: every operation reads the document anew, so any
// number of stores over one preference store agree. A repository without a usable record is
// untrusted, and readers never fail: a missing or damaged document reads as no records.
//
// A record is keyed by path, so a repository deleted and replaced by a clone of another remote at the
// same path would inherit its trust: a record that names a remote speaks only for a repository whose
// current remote is that one (or that has none).
//
// Writes from every store in the process run one after another, each a whole read-change-write of
// the document, so two decisions made at the same moment are both kept.

#include "settings_app/trust/workspace_trust_record.h"

#include "base/clock.h"
#include "core/contract/preferences_store.h"
#include "core/domain/repository_key.h"
#include "workspace/repository/repository_resolver.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <optional>
#include <utility>

namespace varnel::settings_app {

// One process-wide counter, raised after every confirmed trust write; views that show decisions
// read them again when it changes.
class WorkspaceTrustRevision : public QObject {
    Q_OBJECT
    Q_PROPERTY(int value READ value NOTIFY changed)

public:
    static WorkspaceTrustRevision* instance();
    int value() const { return value_; }
    void raise();

signals:
    void changed();

private:
    using QObject::QObject;
    int value_ = 0;
};

// Records by key, in the document's order (new keys last).
using WorkspaceTrustDocument = QList<std::pair<QString, WorkspaceTrustRecord>>;

class WorkspaceTrustStore {
public:
    static inline const QString preferenceKey = QStringLiteral("varnel.workspace_trust.v1");
    static inline const QString recordFailure = QStringLiteral("저장소 신뢰 설정을 저장하지 못했습니다.");

    // `preferences` and `clock` (the system's when null) must outlive the store.
    explicit WorkspaceTrustStore(core::PreferencesStore* preferences,
                                 workspace::RepositoryResolver resolver = workspace::RepositoryResolver(),
                                 const Clock* clock = nullptr);

    // Untrusted without a record, and for a record whose remote is no longer the repository's.
    QCoro::Task<core::WorkspaceTrust> trustOf(core::RepositoryKey key) const;
    // The same answer at once, for predicates that cannot wait.
    core::WorkspaceTrust currentTrustOf(const core::RepositoryKey& key) const;
    QCoro::Task<std::optional<WorkspaceTrustRecord>> recordFor(core::RepositoryKey key) const;
    // Newest decision first.
    QCoro::Task<QList<WorkspaceTrustRecord>> records() const;
    // Without `remoteUrl` the stored record's remote stays. A StateError with `recordFailure` when the
    // preference store refuses the write.
    QCoro::Task<WorkspaceTrustRecord> record(core::RepositoryKey key, core::WorkspaceTrust trust, TrustReason reason,
                                             std::optional<QString> remoteUrl = std::nullopt) const;
    // The decision made while cloning, with the repository's remote; reason `cloned`.
    QCoro::Task<WorkspaceTrustRecord> decide(QString path, core::WorkspaceTrust trust) const;
    // Trusted with reason `created` when `path` is its repository's root or lies in no repository;
    // false and nothing recorded for a folder inside a repository rooted higher up.
    QCoro::Task<bool> trustCreated(QString path) const;

    // Whether `record` still speaks for its repository (see the top of this file).
    bool stillApplies(const WorkspaceTrustRecord& record) const;
    const workspace::RepositoryResolver& resolver() const { return resolver_; }
    static int revision() { return WorkspaceTrustRevision::instance()->value(); }

    // The document's text form and back; decoding skips what cannot be a record and answers an empty
    // document for text that is not a JSON object.
    static WorkspaceTrustDocument decode(const std::optional<QString>& text);
    static QString encode(const WorkspaceTrustDocument& document);

private:
    struct Read {
        WorkspaceTrustDocument document;
        // Keys of an earlier per-repository form still to be folded into the document.
        QStringList earlierKeys;
    };
    Read read() const;
    // Reads, and folds decisions kept in the earlier form into the document first.
    QCoro::Task<WorkspaceTrustDocument> readCarried() const;
    QCoro::Task<WorkspaceTrustRecord> write(core::RepositoryKey key, core::WorkspaceTrust trust, TrustReason reason,
                                            std::optional<QString> remoteUrl) const;
    QCoro::Task<void> carryOver() const;
    QCoro::Task<void> dropEarlierKeys(QStringList keys) const;

    core::PreferencesStore* preferences_;
    workspace::RepositoryResolver resolver_;
    const Clock* clock_;
};

} // namespace varnel::settings_app
