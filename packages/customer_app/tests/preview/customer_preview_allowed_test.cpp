/*
 * Checks which addresses a preview may load, and the wrapper that puts that rule in front of a
 * preview builder. An https address with a host passes with or without a web origin, while http
 * passes only on the origin's own host and port. The wrapper hands an allowed address to the
 * builder and answers a refused one with a placeholder item.
 */
#include "customer_app/preview/customer_preview_allowed.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace varnel::customer_app {
namespace {

TEST(CustomerPreviewAllowed, LoadsHttpsAndTheWebOriginOnly)
{
    const std::optional<QUrl> origin = QUrl(QStringLiteral("http://127.0.0.1:8080"));
    struct Case {
        const char* address;
        std::optional<QUrl> origin;
        bool allowed;
    };
    const Case cases[] = {
        {"https://preview.example.com/app/1", origin, true},
        {"https://preview.example.com/app/1", std::nullopt, true},
        {"http://127.0.0.1:8080/customer/base/index.html", origin, true},
        {"http://127.0.0.1:9090/customer/base/index.html", origin, false},
        {"http://localhost:8080/app", origin, false},
        {"http://preview.example.com/app", origin, false},
        {"http://127.0.0.1:8080/app", std::nullopt, false},
        {"file:///etc/passwd", origin, false},
        {"file://127.0.0.1:8080/app", origin, false},
        {"javascript:alert(1)", origin, false},
        {"varnel://preview/app", origin, false},
        {"data:text/html,<p>hi</p>", origin, false},
        {"", origin, false},
        {"https://", origin, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(customerPreviewAllowed(QString::fromUtf8(c.address), c.origin), c.allowed) << c.address;
}

TEST(CustomerPreviewAllowed, TheGuardedBuilderGivesTheWebViewOrThePlaceholder)
{
    vexa_kit::KitScene scene(QStringLiteral("Item {}"), {QStringLiteral("varnel.customer_app")});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QStringList built;
    CustomerPreviewBuilder builder = [&built](const QString& address, int) {
        built.append(address);
        return new QQuickItem;
    };
    CustomerPreviewBuilder guarded = guardCustomerPreviews(builder, QUrl(QStringLiteral("http://127.0.0.1:8080")),
                                                           [&scene] { return &scene.engine(); });

    // The test owns the returned items. They are declared after the scene, so they are destroyed
    // before its engine.
    std::unique_ptr<QQuickItem> loaded(guarded(QStringLiteral("https://preview.example.com/a"), 3));
    EXPECT_EQ(built, QStringList{QStringLiteral("https://preview.example.com/a")});
    EXPECT_NE(loaded, nullptr);

    std::unique_ptr<QQuickItem> refused(guarded(QStringLiteral("file:///home/user/app.html"), 0));
    EXPECT_EQ(built.size(), 1) << "a refused address never reaches the web view";
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->objectName(), u"customer.preview.placeholder");
    auto* text = refused->findChild<QQuickItem*>(QStringLiteral("customer.preview.placeholder.text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("text").toString(), u"미리보기를 준비하고 있어요");

    // An empty builder stays empty instead of becoming a wrapper around nothing, so a caller can
    // still test whether it has one.
    EXPECT_FALSE(guardCustomerPreviews({}, std::nullopt, {})) << "no builder stays no builder";
}

} // namespace
} // namespace varnel::customer_app
