// The task inspector shows its title in a header over the empty state.

#include "vexa_kit/testing/kit_scene.h"

#include <QDir>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

TEST(VarnelTaskInspector, ShowsItsTitleOverTheEmptyState)
{
    vexa_kit::KitScene scene(R"(
        VarnelTaskInspector { objectName: "inspector"; width: 320; height: 400; title: "작업" })",
                             {QStringLiteral("varnel.ui")}, {320, 400}, QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* empty = scene.item("varnel.inspector.empty");
    ASSERT_TRUE(empty);
    // The empty state begins 36 px down and takes all that is left, 400 - 36 = 364, so it ends
    // exactly at the inspector's bottom edge. Changing the header's height means changing both
    // numbers.
    EXPECT_EQ(empty->y(), 32 + 4);
    EXPECT_EQ(empty->height(), 400 - 36);
    auto* title = empty->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.emptyState.title"));
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("선택된 작업이 없습니다"));
    auto* description = empty->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.emptyState.description"));
    EXPECT_EQ(description->property("text").toString(), QStringLiteral("위임 목록에서 작업을 고르면 여기에 표시됩니다"));
    // The folder is created first, relative to the working directory, because saving an image does
    // not create missing folders. mkpath also succeeds when the folder already exists.
    QDir().mkpath(QStringLiteral("screenshots"));
    scene.grab().save(QStringLiteral("screenshots/varnel_task_inspector-dark.png"));
}

} // namespace
} // namespace varnel::ui
