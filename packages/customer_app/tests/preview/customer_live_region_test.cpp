/*
 * Builds a badge and a notice in a QML scene, changes their texts and checks which messages reach
 * a recording announcer, and in which order.
 */
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/semantics/screen_reader_announcer.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace varnel::customer_app {
namespace {

struct RecordingAnnouncer : vexa_kit::ScreenReaderAnnouncer {
    void announce(const QString& message, vexa_core::CoreTextDirection) override { said << message; }
    QStringList said;
};

TEST(CustomerLiveRegion, TheBadgeAndTheNoticeAreSaidAgainWhenTheirTextChanges)
{
    // Declared before the scene so that it outlives it: the services are given its bare address.
    RecordingAnnouncer announcer;
    vexa_kit::KitScene scene(QStringLiteral(R"(Column {
        CustomerBuildBadge { objectName: "badge"; label: "고치는 중" }
        CustomerEditorNotice { objectName: "notice"; width: 300; title: "크레딧이 부족해요"; message: "추가 크레딧으로 이어서 고칠 수 있어요." }
    })"), {QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    auto* services = scene.engine().findChild<vexa_kit::VexaKitServices*>();
    ASSERT_NE(services, nullptr);
    // Attached once the scene is built, so the list starts empty and holds just what the changes
    // below cause.
    services->setAnnouncer(&announcer);
    scene.item(QStringLiteral("badge"))->setProperty("label", QStringLiteral("미리보기에 반영했어요"));
    // Just the message changes, yet the title is expected with it, joined by a line break.
    scene.item(QStringLiteral("notice"))->setProperty("message", QStringLiteral("잠시 후 다시 시도해 주세요."));
    scene.item(QStringLiteral("badge"))->setProperty("label", QStringLiteral("미리보기에 반영했어요"));
    EXPECT_EQ(announcer.said, (QStringList{QStringLiteral("미리보기에 반영했어요"), QStringLiteral("크레딧이 부족해요\n잠시 후 다시 시도해 주세요.")}))
        << "an unchanged label is not said again";
}

} // namespace
} // namespace varnel::customer_app
