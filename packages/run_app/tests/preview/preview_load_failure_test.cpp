/*
 * Loads the failure panel alone in a QML scene and checks its texts, the look of its retry button
 * and that one click asks for one retry.
 */
#include "vexa_kit/testing/kit_scene.h"

#include <QTest>
#include <gtest/gtest.h>

namespace varnel::run_app {
namespace {

TEST(PreviewLoadFailure, ShowsTheFailureTextUnderTheNoteAndRetriesFromItsButton)
{
    // The wrapper counts the retry signal in a property of its own, which C++ reads back after the
    // click.
    vexa_kit::KitScene scene(R"(
        PreviewLoadFailure {
            property int retries: 0
            width: 640
            height: 360
            message: "net::ERR_CONNECTION_REFUSED"
            onRetry: retries += 1
        })", {QStringLiteral("varnel.run_app")});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* failure = scene.item(QStringLiteral("varnel.preview.load_failure"));
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(scene.item(QStringLiteral("varnel.vexa_kit.emptyState.title"))->property("text").toString(),
              QStringLiteral("미리보기를 불러오지 못했어요"));
    // The description is a fixed hint, a line break and then the message as it was given.
    EXPECT_EQ(scene.item(QStringLiteral("varnel.vexa_kit.emptyState.description"))->property("text").toString(),
              QStringLiteral("러너가 아직 준비 중일 수 있어요\nnet::ERR_CONNECTION_REFUSED"));
    // The check is only that the item exists: a null pointer fails it.
    EXPECT_TRUE(scene.item(QStringLiteral("varnel.vexa_kit.emptyState.alert")));
    QQuickItem* retry = scene.item(QStringLiteral("varnel.preview.load_retry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->height(), 32);
    EXPECT_FALSE(retry->property("primary").toBool());
    EXPECT_EQ(scene.item(QStringLiteral("varnel.ui.button.label"))->property("text").toString(), QStringLiteral("새로고침"));
    scene.saveScreenshots(QStringLiteral("preview-load-failure"));

    // The event goes to the window, so the button's centre is mapped to scene coordinates first.
    QTest::mouseClick(retry->window(), Qt::LeftButton, {}, retry->mapToScene(QPointF(retry->width() / 2, retry->height() / 2)).toPoint());
    EXPECT_EQ(failure->property("retries").toInt(), 1);
}

} // namespace
} // namespace varnel::run_app
