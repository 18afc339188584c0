#include "projects_app/deployment/deployment_connection.h"

#include "projects_app/deployment/deployment_failure.h"
#include "projects_app/tests/deployment/deployment_fixtures.h"

#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace {

using deployment_fixtures::failureOf;

TEST(DeploymentConnectionTest, WholeTextRules)
{
    const struct {
        QString repository, workflowFile, workflowRef;
        bool accepted;
    } cases[] = {
        {QStringLiteral("acme/shop"), QStringLiteral("deploy.yml"), QStringLiteral("main"), true},
        {QStringLiteral("Acme-1/shop_app.v2"), QStringLiteral("release-prod.yaml"), QStringLiteral("refs/tags/v1.0"), true},
        {QStringLiteral("acme/shop/extra"), QStringLiteral("deploy.yml"), QStringLiteral("main"), false},
        {QStringLiteral(".acme/shop"), QStringLiteral("deploy.yml"), QStringLiteral("main"), false},
        {QStringLiteral("-acme/shop"), QStringLiteral("deploy.yml"), QStringLiteral("main"), false},
        {QStringLiteral("acme/-shop"), QStringLiteral("deploy.yml"), QStringLiteral("main"), false},
        {QStringLiteral("acme"), QStringLiteral("deploy.yml"), QStringLiteral("main"), false},
        {QStringLiteral("acme/shop"), QStringLiteral("deploy.json"), QStringLiteral("main"), false},
        {QStringLiteral("acme/shop"), QStringLiteral(".yml"), QStringLiteral("main"), false},
        {QStringLiteral("acme/shop"), QStringLiteral("sub/deploy.yml"), QStringLiteral("main"), false},
        {QStringLiteral("acme/shop"), QStringLiteral("deploy.yml"), QStringLiteral("my branch"), false},
        {QStringLiteral("acme/shop"), QStringLiteral("deploy.yml"), QStringLiteral("main\x7f"), false},
        {QStringLiteral("acme/shop"), QStringLiteral("deploy.yml"), QString(), false},
        {QStringLiteral("acme/shop"), QStringLiteral("deploy.yml"), QStringLiteral("r").repeated(200), true},
        {QStringLiteral("acme/shop"), QStringLiteral("deploy.yml"), QStringLiteral("r").repeated(201), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.repository + u' ' + c.workflowFile + u' ' + c.workflowRef).toStdString());
        const auto failure = failureOf([&] { DeploymentConnection(c.repository, c.workflowFile, c.workflowRef); });
        EXPECT_EQ(failure, c.accepted ? std::nullopt : std::optional(DeploymentFailureKind::invalid));
    }
}

TEST(DeploymentConnectionTest, ApiPathSplitsTheRepository)
{
    const DeploymentConnection connection(QStringLiteral("acme/shop"), QStringLiteral("deploy.yml"), QStringLiteral("main"));
    EXPECT_EQ(connection.apiPath(), (QStringList{QStringLiteral("repos"), QStringLiteral("acme"), QStringLiteral("shop")}));
    EXPECT_EQ(connection, DeploymentConnection(QStringLiteral("acme/shop"), QStringLiteral("deploy.yml"), QStringLiteral("main")));
    EXPECT_NE(connection, DeploymentConnection(QStringLiteral("acme/shop"), QStringLiteral("deploy.yml"), QStringLiteral("dev")));
}

TEST(DeploymentConnectionTest, ApplicationAddressRule)
{
    const struct {
        const char* url;
        bool accepted;
    } cases[] = {
        {"https://app.example.com/app", true},
        {"https://app.example.com", true},
        {"https://app.example.com:443/", true},
        {"HTTPS://App.Example.com/", true},
        {"https://app.example.com:8443/", false},
        {"http://app.example.com/", false},
        {"https://app.example.com/?a=1", false},
        {"https://app.example.com/#top", false},
        {"https://user@app.example.com/", false},
        {"https://user:secret@app.example.com/", false},
        {"https://10.0.0.5/", false},
        {"https://[::1]/", false},
        {"https://8.8.8.8/", false},
        {"https://printer.local/", false},
        {"https://api.corp.internal/", false},
        {"https://localhost/", false},
        {"https://localhost./", false},
        {"https://app.localhost/", false},
        {"https:///path", false},
        {"/relative/path", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto failure = failureOf([&] { validateApplicationUrl(QUrl(QString::fromUtf8(c.url))); });
        EXPECT_EQ(failure, c.accepted ? std::nullopt : std::optional(DeploymentFailureKind::invalid));
    }
}

} // namespace
} // namespace varnel::projects_app
