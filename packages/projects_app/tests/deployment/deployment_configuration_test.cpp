#include "projects_app/deployment/deployment_configuration.h"

#include "projects_app/deployment/deployment_failure.h"

#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace {

const QByteArray kHead = R"({"schema":1,"repository":"acme/shop","workflowFile":"deploy.yml","workflowRef":"main","applicationUrls":)";

TEST(DeploymentConfigurationTest, ReadingStoredText)
{
    const struct {
        QByteArray urls;
        bool accepted;
    } cases[] = {
        {R"({"staging":"https://staging.shop.example.com/"})", true},
        {R"({"development":"https://dev.example.com/app","staging":"https://st.example.com","production":"https://shop.example.com/"})", true},
        {R"({})", false},
        {R"({"prod":"https://shop.example.com/"})", false},
        {R"({"production":"https://shop.example.com:8443/"})", false},
        {R"({"production":"https://192.168.1.20/"})", false},
        {R"({"production":"http://shop.example.com/"})", false},
        {R"({"production":"https://shop.example.com/?v=1"})", false},
        {R"({"production":7})", false},
        {R"(["https://shop.example.com/"])", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.urls.toStdString());
        const Json json = parseJson(kHead + c.urls + '}');
        try {
            const DeploymentConfiguration configuration = DeploymentConfiguration::fromJson(json);
            EXPECT_TRUE(c.accepted);
            // Written again, the text is the same: members in environment order.
            EXPECT_EQ(configuration.fingerprint(), kHead + c.urls + '}');
        } catch (const DeploymentFailure& failure) {
            EXPECT_FALSE(c.accepted);
            EXPECT_EQ(failure.kind(), DeploymentFailureKind::invalid);
        }
    }
}

TEST(DeploymentConfigurationTest, RefusesBrokenConnectionsAndSchemas)
{
    const QByteArray urls = R"({"production":"https://shop.example.com/"})";
    for (const QByteArray& text : {QByteArray(R"({"schema":2,"repository":"acme/shop","workflowFile":"deploy.yml","workflowRef":"main","applicationUrls":)") + urls + '}',
                                   QByteArray(R"({"schema":1,"repository":"acme/shop/x","workflowFile":"deploy.yml","workflowRef":"main","applicationUrls":)") + urls + '}',
                                   QByteArray(R"({"schema":1,"repository":"acme/shop","workflowFile":"deploy.yml","applicationUrls":)") + urls + '}',
                                   QByteArray(R"({"schema":1,"repository":"acme/shop","workflowFile":"deploy.yml","workflowRef":"main"})")}) {
        EXPECT_THROW(DeploymentConfiguration::fromJson(parseJson(text)), DeploymentFailure) << text.toStdString();
    }
}

TEST(DeploymentConfigurationTest, OrderFingerprintAndTheConnectionOnlyForm)
{
    const DeploymentConnection connection(QStringLiteral("acme/shop"), QStringLiteral("deploy.yml"), QStringLiteral("main"));
    const DeploymentConfiguration configuration(connection, {{DeploymentEnvironment::production, QUrl(QStringLiteral("https://shop.example.com/"))},
                                                             {DeploymentEnvironment::development, QUrl(QStringLiteral("https://dev.example.com/"))}});
    EXPECT_EQ(configuration.fingerprint(),
              kHead + R"({"development":"https://dev.example.com/","production":"https://shop.example.com/"}})");
    EXPECT_EQ(DeploymentConfiguration::fromJson(configuration.toJson()), configuration);
    EXPECT_THROW(DeploymentConfiguration(connection, {}), DeploymentFailure);

    const DeploymentConfiguration bare = DeploymentConfiguration::connectionOnly(connection);
    EXPECT_TRUE(bare.applicationUrls().empty());
    EXPECT_EQ(bare.connection(), connection);
    EXPECT_NE(bare.fingerprint(), configuration.fingerprint());
}

} // namespace
} // namespace varnel::projects_app
