#pragma once
// One of the account's apps with its saved versions, in the service's order.

#include "base/iso_time.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <iosfwd>
#include <optional>

namespace varnel::customer_app {

struct CustomerRevision {
    QString id;
    QString label;
    Timestamp createdAt;

    QString toString() const;
    bool operator==(const CustomerRevision&) const = default;
};

struct CustomerProject {
    // The label of the revision every app starts from.
    static inline const QString baseLabel = QStringLiteral("기본 앱");

    QString id;
    QString name;
    QList<CustomerRevision> revisions;
    QString currentRevisionId;
    std::optional<QUrl> previewUrl;
    std::optional<QUrl> shareUrl;
    std::optional<Timestamp> shareExpiresAt;

    // The base app, never changed: one revision, the base one.
    bool isUntouchedBase() const { return revisions.size() == 1 && revisions.front().label == baseLabel; }
    bool startedFromBase() const { return !revisions.isEmpty() && revisions.front().label == baseLabel; }
    QString toString() const;
    bool operator==(const CustomerProject&) const = default;
};

void PrintTo(const CustomerProject& project, std::ostream* out);

} // namespace varnel::customer_app
