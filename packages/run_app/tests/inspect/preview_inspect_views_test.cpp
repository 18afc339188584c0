#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QTest>
#include <gtest/gtest.h>

namespace varnel::run_app {
namespace {

QQuickItem* toggleIn(vexa_kit::KitScene& scene)
{
    return scene.item(QStringLiteral("varnel.preview.inspect.toggle"));
}

TEST(PreviewInspectToggle, TellsWhyItIsOffAndStaysEnabledOnlyWhenNoIsolateWasFound)
{
    struct Case {
        const char* props;
        bool enabled;
        const char* tooltip;
    };
    const Case cases[] = {
        {"attached: false", false, "디버그 연결이 필요해요"},
        {"attached: true", true, "요소를 눌러 AI에게 수정 요청"},
        {"attached: true; mode: \"on\"", true, "요소 선택 끄기"},
        {"attached: true; mode: \"arming\"", true, "요소 선택 끄기"},
        {"attached: true; mode: \"unavailable\"; cause: \"noIsolate\"", true, "요소를 눌러 AI에게 수정 요청"},
        {"attached: true; mode: \"unavailable\"; cause: \"connectionFailed\"", false, "디버그 연결이 필요해요"},
        {"attached: true; mode: \"unavailable\"; cause: \"noInspector\"", false, "디버그 연결이 필요해요"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.props);
        vexa_kit::KitScene scene(QStringLiteral("Item { width: 120; height: 80; PreviewInspectToggle { x: 40; y: 40; property int presses: 0; "
                                                "onPressed: presses += 1; %1 } }")
                                     .arg(QString::fromUtf8(c.props)),
                                 {QStringLiteral("varnel.run_app")});
        ASSERT_TRUE(scene.ok()) << scene.errors();
        QQuickItem* tooltip = scene.item(QStringLiteral("varnel.preview.inspect.toggle.tooltip"));
        QQuickItem* toggle = toggleIn(scene);
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->property("isEnabled").toBool(), c.enabled);
        EXPECT_EQ(tooltip->property("message").toString(), QString::fromUtf8(c.tooltip));
        QTest::mouseClick(toggle->window(), Qt::LeftButton, {}, toggle->mapToScene(QPointF(toggle->width() / 2, toggle->height() / 2)).toPoint());
        EXPECT_EQ(tooltip->property("presses").toInt(), c.enabled ? 1 : 0);
    }
}

TEST(PreviewInspectToggle, IsASecondarySquareWhileActive)
{
    // Made once the icons are registered, as the program registers them before any view.
    vexa_kit::KitScene scene(QStringLiteral("Item { width: 120; height: 80; Loader { objectName: \"loader\"; x: 40; y: 40; active: false; "
                                            "sourceComponent: PreviewInspectToggle { attached: true; mode: \"on\" } } }"),
                             {QStringLiteral("varnel.run_app")});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
    scene.item(QStringLiteral("loader"))->setProperty("active", true);
    QQuickItem* toggle = toggleIn(scene);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->property("variant").toInt(), 1);
    EXPECT_EQ(toggle->width(), toggle->height());
    scene.saveScreenshots(QStringLiteral("preview-inspect-toggle-on"));
}

} // namespace
} // namespace varnel::run_app
