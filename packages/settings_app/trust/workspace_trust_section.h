#pragma once
// The "저장소 신뢰" section: every recorded decision, newest first, with a way to revoke trust or to
// trust a restricted repository again (after the trust dialog, without the restricted mode). The
// list is read again on a retry and after any trust write in the program. A row's saving flag and
// failure stay with its repository while it stays in the list.

#include "settings_app/trust/workspace_trust_store.h"

#include "base/lifetime.h"

#include <QHash>
#include <QObject>
#include <QTimeZone>
#include <QVariantList>
#include <optional>

class QQuickItem;

namespace varnel::settings_app {

// "2026-03-05 07:04", in `zone`.
QString trustDecisionTime(Timestamp at, const QTimeZone& zone);

class WorkspaceTrustSection : public QObject {
    Q_OBJECT
    // "loading", "failed", "empty" or "list".
    Q_PROPERTY(QString state READ state NOTIFY changed)
    // [{ key, path, remote, trusted, detail, saving, error }], the texts already in display form.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    static inline const QString title = QStringLiteral("저장소 신뢰");
    static inline const QString description = QStringLiteral(
        "신뢰한 저장소에서는 에이전트가 확인 없이 파일을 고치고 명령을 실행해요. 신뢰하지 않은 저장소는 읽기 전용 제한 "
        "모드로만 실행하고, 저장소가 담고 온 훅 · MCP 서버 · 프로젝트 설정은 읽지 않아요.");

    // The question before trusting again; the trust dialog when none is given.
    using Ask = std::function<QCoro::Task<std::optional<core::WorkspaceTrust>>(QQuickItem* context, WorkspaceTrustRecord record)>;

    // `store` is copied; the local time zone is the system's unless one is given.
    explicit WorkspaceTrustSection(WorkspaceTrustStore store, std::optional<QTimeZone> zone = std::nullopt, Ask ask = {},
                                   QObject* parent = nullptr);

    QString state() const { return state_; }
    QVariantList rows() const;

    // The retry after a failed read.
    Q_INVOKABLE void reload();
    // Untrusted at once.
    Q_INVOKABLE void revoke(const QString& key);
    // Trusted when the dialog shown above `context` answers trusted.
    Q_INVOKABLE void trust(const QString& key, QQuickItem* context);

signals:
    void changed();

private:
    struct RowState {
        bool saving = false;
        QString error;
    };
    QCoro::Task<void> load();
    QCoro::Task<void> save(QString key, QQuickItem* context, core::WorkspaceTrust trust);
    const WorkspaceTrustRecord* recordOf(const QString& key) const;

    WorkspaceTrustStore store_;
    QTimeZone zone_;
    Ask ask_;
    QString state_ = QStringLiteral("loading");
    QList<WorkspaceTrustRecord> records_;
    QHash<QString, RowState> rowStates_;
    int generation_ = 0;
    Lifetime lifetime_{QStringLiteral("the workspace trust section")};
};

} // namespace varnel::settings_app
