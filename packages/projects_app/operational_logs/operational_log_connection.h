#pragma once
// Which log group holds one environment's logs, and with which locally configured `aws` profile it
// is read. No key or secret is ever part of it: the profile is only a name the tool looks up.
#include "base/json.h"

#include <QString>
#include <optional>

namespace varnel::projects_app {

// The provider's public endpoint domains; a setting, so that a test or a mirror can name others.
struct OperationalLogEndpointDomains {
    QString standard = QStringLiteral("amazonaws.com");
    QString china = QStringLiteral("amazonaws.com.cn");
};

class OperationalLogConnection {
public:
    // A trailing ":*" of the resource name is dropped; then the name, the profile, the region (and
    // its agreement with the name's partition) and the prefix are checked in that order. Any breach
    // fails with OperationalLogFailure `invalid`.
    OperationalLogConnection(QString logGroupArn, QString profile, QString region, std::optional<QString> streamPrefix = std::nullopt);

    const QString& profile() const { return profile_; }
    const QString& region() const { return region_; }
    const QString& logGroupArn() const { return logGroupArn_; }
    const QString& partition() const { return partition_; }
    const QString& accountId() const { return accountId_; }
    const std::optional<QString>& streamPrefix() const { return streamPrefix_; }

    // "https://<service>.<region>.<domain>", the China domain for partition aws-cn. Only "logs" and
    // "sts" are reached; any other service fails `invalid`.
    QString endpoint(const QString& service, const OperationalLogEndpointDomains& domains = {}) const;

    // {"profile","region","logGroupArn"[,"streamPrefix"]}: partition and account are derived again.
    Json toJson() const;
    // Any type error or broken rule is `invalid`.
    static OperationalLogConnection fromJson(const Json& json);

    bool operator==(const OperationalLogConnection&) const = default;

private:
    QString profile_;
    QString region_;
    QString logGroupArn_;
    QString partition_;
    QString accountId_;
    std::optional<QString> streamPrefix_;
};

} // namespace varnel::projects_app
