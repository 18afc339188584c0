#pragma once
// One trust decision as it is kept: the repository it belongs to, the decision, why and when it was
// made, and the remote the repository had then. The stored form is lenient on reading, because the
// document may have been written by another build or edited by hand.

#include "base/enum_text.h"
#include "base/iso_time.h"
#include "core/domain/workspace_trust.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace varnel::settings_app {

// How a decision came about.
VARNEL_ENUM(TrustReason, created, cloned, opened, agentRun, settings)

// The reason named by `value`; `settings` for any other text and for a value that is not text.
TrustReason parseTrustReason(const QJsonValue& value);
// The settings page's label ("Varnel 가 만든 프로젝트", …).
QString labelOf(TrustReason reason);

struct WorkspaceTrustRecord {
    QString key;
    QString path;
    core::WorkspaceTrust trust = core::WorkspaceTrust::untrusted;
    TrustReason reason = TrustReason::settings;
    Timestamp at;
    std::optional<QString> remoteUrl;

    bool operator==(const WorkspaceTrustRecord&) const = default;
    // "WorkspaceTrustRecord(<path>, trusted)"
    QString toString() const;

    // None unless `value` is an object with a non-empty text "path".
    static std::optional<WorkspaceTrustRecord> fromJson(const QString& key, const QJsonValue& value);
    // "path", "state", "reason", "at" and, only with a remote, "remote".
    QJsonObject toJson() const;
};

size_t qHash(const WorkspaceTrustRecord& record, size_t seed = 0);
void PrintTo(const WorkspaceTrustRecord& record, std::ostream* out);

} // namespace varnel::settings_app
