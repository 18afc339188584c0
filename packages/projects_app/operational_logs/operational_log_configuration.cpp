/*
 * Holds one log connection per deployment environment and converts the set to and from JSON of the
 * form {"schema": 1, "environments": {...}}. Reading checks the outer shape, leaves each entry to
 * the connection's own parser and ends in the constructor, which refuses an empty set. A rule
 * broken here is thrown as an `invalid` failure.
 */
#include "projects_app/operational_logs/operational_log_configuration.h"

#include "projects_app/operational_logs/operational_log_failure.h"

namespace varnel::projects_app {
namespace {

void requireLogConfiguration(bool holds)
{
    if (!holds)
        throw OperationalLogFailure(OperationalLogFailureKind::invalid);
}

} // namespace

OperationalLogConfiguration::OperationalLogConfiguration(std::map<DeploymentEnvironment, OperationalLogConnection> connections)
    : connections_(std::move(connections))
{
    // Three environments exist, so a map of them never holds more than three entries.
    requireLogConfiguration(!connections_.empty());
}

Json OperationalLogConfiguration::toJson() const
{
    Json environments = Json::object();
    for (const auto& [environment, connection] : connections_)
        environments[toStd(nameOf(environment))] = connection.toJson();
    Json json = Json::object();
    json["schema"] = 1;
    json["environments"] = std::move(environments);
    return json;
}

OperationalLogConfiguration OperationalLogConfiguration::fromJson(const Json& json)
{
    requireLogConfiguration(json.is_object());
    const auto schema = json.find("schema");
    // The tests run left to right, so a missing schema is not dereferenced. The string "1" is
    // refused; only a number counts.
    requireLogConfiguration(schema != json.end() && schema->is_number() && *schema == 1);
    const auto environments = json.find("environments");
    requireLogConfiguration(environments != json.end() && environments->is_object());
    std::map<DeploymentEnvironment, OperationalLogConnection> connections;
    for (const auto& [key, value] : environments->items()) {
        const std::optional<DeploymentEnvironment> environment = deploymentEnvironmentNamed(fromStd(key));
        // One unknown environment name refuses the whole configuration instead of being skipped.
        requireLogConfiguration(environment.has_value() && value.is_object());
        connections.insert_or_assign(*environment, OperationalLogConnection::fromJson(value));
    }
    // An empty `environments` object gets through the loop and is refused by the constructor.
    return OperationalLogConfiguration(std::move(connections));
}

} // namespace varnel::projects_app
