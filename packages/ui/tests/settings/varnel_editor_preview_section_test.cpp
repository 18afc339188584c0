// The editor and preview section in a scene: the reflect filter, the four switch rows with their
// tooltips, the disabled section and the error line.

#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QMouseEvent>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

class VarnelEditorPreviewSectionView : public ::testing::Test {
protected:
    // Before the scene, so it outlives it: the switches' thumbs slide on Qt Quick's animations.
    vexa_kit::ManualAnimationDriver animations;
    vexa_kit::KitScene scene{R"(
        VarnelEditorPreviewSection {
            objectName: "section"
            property var kept: []
            property var reflected: []
            width: 760; height: 760
            reflectOnSave: true
            keepLastGood: true
            keepLastGoodHandler: (value) => kept = kept.concat([value])
            showAgentFiles: true
            showAgentFilesHandler: (value) => {}
            onReflectChanged: (onSave) => reflected = reflected.concat([onSave])
        })",
                             {QStringLiteral("varnel.ui")},
                             {760, 760},
                             QStringLiteral("VarnelTheme.dark")};

    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        scene.grab();
    }
    QQuickItem* root() { return scene.item(QStringLiteral("section")); }
    QQuickItem* row(const char* id) { return scene.item(QStringLiteral("varnel.settings.preview.") + QLatin1String(id)); }
    QString tooltip(const char* id)
    {
        return scene.item(QStringLiteral("varnel.ui.settings.preview.tooltip.") + QLatin1String(id))->property("message").toString();
    }
    void click(QQuickItem* item)
    {
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &up);
        scene.grab();
    }
};

TEST_F(VarnelEditorPreviewSectionView, RowsShowTheirValuesAndOnlyOfferedOnesWork)
{
    struct Case {
        const char* id;
        bool value;
        bool enabled;
        const char* tooltip;
    };
    const Case cases[] = {{"restart-server", false, false, "이 실행에서는 사용할 수 없어요"},
                          {"keep-last-good", true, true, ""},
                          {"show-agent-files", true, true, ""},
                          {"defer-composing", false, false, "이 실행에서는 사용할 수 없어요"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(row(c.id)) << c.id;
        EXPECT_EQ(row(c.id)->property("value").toBool(), c.value) << c.id;
        EXPECT_EQ(row(c.id)->property("fieldEnabled").toBool(), c.enabled) << c.id;
        EXPECT_EQ(tooltip(c.id), QString::fromUtf8(c.tooltip)) << c.id;
    }
    scene.saveScreenshots(QStringLiteral("varnel_settings_preview"), animations);

    click(row("keep-last-good"));
    EXPECT_EQ(root()->property("kept").toList(), (QVariantList{false}));
    click(row("restart-server"));
    EXPECT_EQ(root()->property("kept").toList().size(), 1);
}

TEST_F(VarnelEditorPreviewSectionView, WithoutItsHandlerKeepLastGoodIsDisabledWithTheTooltip)
{
    root()->setProperty("keepLastGoodHandler", QVariant());
    scene.grab();
    EXPECT_FALSE(row("keep-last-good")->property("fieldEnabled").toBool());
    EXPECT_TRUE(row("keep-last-good")->property("value").toBool());
    EXPECT_EQ(tooltip("keep-last-good"), "이 실행에서는 사용할 수 없어요");
    click(row("keep-last-good"));
    EXPECT_TRUE(root()->property("kept").toList().isEmpty());
}

TEST_F(VarnelEditorPreviewSectionView, DisabledSectionDisablesEveryControlAndKeepsValues)
{
    root()->setProperty("enabled", false);
    scene.grab();
    EXPECT_FALSE(scene.item(QStringLiteral("varnel.ui.settings.preview.reflect.filter"))->property("filterEnabled").toBool());
    for (const char* id : {"restart-server", "keep-last-good", "show-agent-files", "defer-composing"})
        EXPECT_FALSE(row(id)->property("fieldEnabled").toBool()) << id;
    EXPECT_TRUE(row("keep-last-good")->property("value").toBool());
    EXPECT_TRUE(row("show-agent-files")->property("value").toBool());
    EXPECT_TRUE(scene.item(QStringLiteral("varnel.ui.settings.preview.reflect.filter"))->property("value").toBool());
}

TEST_F(VarnelEditorPreviewSectionView, RestartAndComposingStayOffWhateverTheOthersHold)
{
    root()->setProperty("keepLastGood", false);
    root()->setProperty("showAgentFiles", true);
    scene.grab();
    EXPECT_FALSE(row("restart-server")->property("value").toBool());
    EXPECT_FALSE(row("defer-composing")->property("value").toBool());
    EXPECT_FALSE(row("keep-last-good")->property("value").toBool());
}

TEST_F(VarnelEditorPreviewSectionView, NarrowSectionScrollsTheFilterInsteadOfWrapping)
{
    root()->setWidth(200);
    scene.grab();
    QQuickItem* strip = scene.item(QStringLiteral("varnel.ui.settings.preview.reflect.strip"));
    QQuickItem* filter = scene.item(QStringLiteral("varnel.ui.settings.preview.reflect.filter"));
    EXPECT_GT(strip->property("contentWidth").toDouble(), strip->width());
    EXPECT_EQ(strip->height(), filter->implicitHeight());
}

TEST_F(VarnelEditorPreviewSectionView, ErrorShowsLast)
{
    EXPECT_FALSE(scene.item(QStringLiteral("varnel.settings.preview.error"))->isVisible());
    root()->setProperty("error", QStringLiteral("설정을 저장하지 못했어요"));
    scene.grab();
    EXPECT_TRUE(scene.item(QStringLiteral("varnel.settings.preview.error"))->isVisible());
}

} // namespace
} // namespace varnel::ui
