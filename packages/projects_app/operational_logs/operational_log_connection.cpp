/*
 * Checks, derives and serialises the address of one log group. The constructor does the
 * validating: it normalises the resource name, matches each text and takes partition and account
 * out of the name, so a newly built object holds values that agree with each other. fromJson goes
 * through the same constructor, which puts stored connections under the same rules as typed ones,
 * and endpoint builds its host from the fields so checked.
 */
#include "projects_app/operational_logs/operational_log_connection.h"

#include "projects_app/operational_logs/operational_log_failure.h"

#include <QRegularExpression>

namespace varnel::projects_app {
namespace {

[[noreturn]] void refuseLogConnection() { throw OperationalLogFailure(OperationalLogFailureKind::invalid); }

void requireLogConnection(bool holds)
{
    if (!holds)
        refuseLogConnection();
}

bool matchesLogPattern(const QRegularExpression& pattern, const QString& text) { return pattern.match(text).hasMatch(); }

QString logConnectionText(const Json& json, const char* key)
{
    const auto found = json.find(key);
    requireLogConnection(found != json.end() && found->is_string());
    return fromStd(found->get<std::string>());
}

} // namespace

OperationalLogConnection::OperationalLogConnection(QString logGroupArn, QString profile, QString region, std::optional<QString> streamPrefix)
    : profile_(std::move(profile)), region_(std::move(region)), logGroupArn_(std::move(logGroupArn)), streamPrefix_(std::move(streamPrefix))
{
    // "\z", not "$": PCRE's "$" also matches before a final line feed, which would let one through.
    static const QRegularExpression arnPattern(
        QStringLiteral("^arn:(aws|aws-cn|aws-us-gov):logs:([a-z0-9-]{5,40}):([0-9]{12}):log-group:([.\\-_/#A-Za-z0-9]{1,512})\\z"));
    static const QRegularExpression profilePattern(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9 _.,@-]{0,127}\\z"));
    static const QRegularExpression regionPattern(QStringLiteral("^[a-z]{2}(?:-[a-z]+){1,3}-[0-9]+\\z"));
    static const QRegularExpression prefixRefused(QStringLiteral("[:*\\x00-\\x1f\\x7f]"));

    // The name part of the pattern admits neither ":" nor "*", so the suffix must go before the
    // match: "...:log-group:/app/api:*" is kept as "...:log-group:/app/api".
    if (logGroupArn_.endsWith(u":*"))
        logGroupArn_.chop(2);
    const QRegularExpressionMatch arn = arnPattern.match(logGroupArn_);
    requireLogConnection(arn.hasMatch());
    requireLogConnection(matchesLogPattern(profilePattern, profile_));
    // The region inside the name is matched loosely, so equality alone would let "-----" through;
    // the region pattern asks for a form such as "us-gov-west-1".
    requireLogConnection(arn.captured(2) == region_ && matchesLogPattern(regionPattern, region_));
    // An absent prefix is fine, an empty one is refused; the size counts UTF-16 units.
    if (streamPrefix_)
        requireLogConnection(!streamPrefix_->isEmpty() && streamPrefix_->size() <= 512 && !prefixRefused.match(*streamPrefix_).hasMatch());
    partition_ = arn.captured(1);
    // Comparing two truths refuses a mismatch in both directions: "aws" with "cn-north-1" is false
    // against true, "aws-cn" with "us-east-1" is true against false.
    requireLogConnection((partition_ == u"aws-cn") == region_.startsWith(u"cn-"));
    requireLogConnection((partition_ == u"aws-us-gov") == region_.startsWith(u"us-gov-"));
    accountId_ = arn.captured(3);
}

QString OperationalLogConnection::endpoint(const QString& service, const OperationalLogEndpointDomains& domains) const
{
    requireLogConnection(service == u"logs" || service == u"sts");
    const QString& domain = partition_ == u"aws-cn" ? domains.china : domains.standard;
    return QStringLiteral("https://") + service + u'.' + region_ + u'.' + domain;
}

Json OperationalLogConnection::toJson() const
{
    Json json = Json::object();
    json["profile"] = toStd(profile_);
    json["region"] = toStd(region_);
    json["logGroupArn"] = toStd(logGroupArn_);
    if (streamPrefix_)
        json["streamPrefix"] = toStd(*streamPrefix_);
    return json;
}

OperationalLogConnection OperationalLogConnection::fromJson(const Json& json)
{
    requireLogConnection(json.is_object());
    std::optional<QString> prefix;
    // A stored null counts as no prefix, the same as a missing key.
    if (const auto found = json.find("streamPrefix"); found != json.end() && !found->is_null()) {
        requireLogConnection(found->is_string());
        prefix = fromStd(found->get<std::string>());
    }
    return OperationalLogConnection(logConnectionText(json, "logGroupArn"), logConnectionText(json, "profile"), logConnectionText(json, "region"),
                                    std::move(prefix));
}

} // namespace varnel::projects_app
