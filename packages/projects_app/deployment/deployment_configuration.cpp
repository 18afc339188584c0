/*
 * Converts a deployment configuration to and from JSON and refuses one that breaks its rules.
 * Reading checks the shape of the document first, then builds the connection and the address map,
 * whose own rules are checked by their constructors. Writing produces the same layout, and its
 * compact text doubles as the fingerprint.
 */
#include "projects_app/deployment/deployment_configuration.h"

#include "projects_app/deployment/deployment_failure.h"

namespace varnel::projects_app {
namespace {

void requireConfiguration(bool holds)
{
    if (!holds)
        throw DeploymentFailure(DeploymentFailureKind::invalid);
}

// A missing key and a value that is not a string are refused alike; there are no defaults.
QString configurationText(const Json& json, const char* key)
{
    const auto found = json.find(key);
    requireConfiguration(found != json.end() && found->is_string());
    return fromStd(found->get<std::string>());
}

DeploymentConfiguration readConfiguration(const Json& json)
{
    requireConfiguration(json.is_object());
    const auto schema = json.find("schema");
    requireConfiguration(schema != json.end() && schema->is_number() && *schema == 1);
    const auto urls = json.find("applicationUrls");
    requireConfiguration(urls != json.end() && urls->is_object());
    DeploymentConnection connection(configurationText(json, "repository"), configurationText(json, "workflowFile"),
                                    configurationText(json, "workflowRef"));
    std::map<DeploymentEnvironment, QUrl> applicationUrls;
    for (const auto& [key, value] : urls->items()) {
        // An unknown environment name refuses the whole document; skipping it would silently lose
        // that address on the next write.
        const std::optional<DeploymentEnvironment> environment = deploymentEnvironmentNamed(fromStd(key));
        requireConfiguration(environment.has_value() && value.is_string());
        const QUrl url(fromStd(value.get<std::string>()), QUrl::StrictMode);
        requireConfiguration(url.isValid());
        applicationUrls.emplace(*environment, url);
    }
    // This constructor applies the remaining rules: an empty map or an address that is not a
    // public https one still fails here.
    return DeploymentConfiguration(std::move(connection), std::move(applicationUrls));
}

} // namespace

DeploymentConfiguration::DeploymentConfiguration(DeploymentConnection connection, std::map<DeploymentEnvironment, QUrl> applicationUrls)
    : connection_(std::move(connection)), applicationUrls_(std::move(applicationUrls))
{
    requireConfiguration(!applicationUrls_.empty());
    for (const auto& [environment, url] : applicationUrls_)
        validateApplicationUrl(url);
}

// The tag picks the private constructor, which leaves the map empty. The public one would throw
// for exactly that.
DeploymentConfiguration DeploymentConfiguration::connectionOnly(DeploymentConnection connection)
{
    return DeploymentConfiguration(Unchecked{}, std::move(connection));
}

DeploymentConfiguration DeploymentConfiguration::fromJson(const Json& json)
{
    try {
        // Errors of the JSON library and of the nested constructors all leave here as one failure
        // kind, so callers need to handle only that one.
        return readConfiguration(json);
    } catch (...) {
        throw DeploymentFailure(DeploymentFailureKind::invalid);
    }
}

Json DeploymentConfiguration::toJson() const
{
    Json urls = Json::object();
    for (const auto& [environment, url] : applicationUrls_)
        urls[toStd(nameOf(environment))] = toStd(url.toString(QUrl::FullyEncoded));
    Json json = Json::object();
    // Must stay equal to the number readConfiguration demands, or written files could not be read
    // back.
    json["schema"] = 1;
    json["repository"] = toStd(connection_.repository());
    json["workflowFile"] = toStd(connection_.workflowFile());
    json["workflowRef"] = toStd(connection_.workflowRef());
    json["applicationUrls"] = std::move(urls);
    return json;
}

// DeploymentConfigurationStore::repair writes these bytes as the file itself, so a change to the
// format here changes what is on disk.
QByteArray DeploymentConfiguration::fingerprint() const { return dumpJson(toJson()); }

} // namespace varnel::projects_app
