/*
 * Loads the code side panel's QML view over a model and checks that its start button is visible
 * either way, while a press reaches the start callback only if the model allows starting.
 */
#include "varnel/workbench/varnel_workbench_hand_offs.h"

#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace varnel::app {
namespace {

// A host item whose child view is made once the model is given.
std::unique_ptr<vexa_kit::KitScene> handOffScene(const QString& view, const QString& property)
{
    // The arguments are the view's type and its model property, giving for example
    // CodeChatSidePanel { model: host.given }. A C++ pointer cannot be written into QML text, so
    // the Loader stays inactive until the test sets given, and the view never sees a null model
    // while it is created.
    return std::make_unique<vexa_kit::KitScene>(QStringLiteral(R"(
        Item {
            id: host
            objectName: "host"
            anchors.fill: parent
            property QtObject given: null
            Loader {
                anchors.fill: parent
                active: host.given !== null
                sourceComponent: %1 { %2: host.given }
            }
        })").arg(view, property),
                                                QStringList{QStringLiteral("varnel.varnel")}, QSize(380, 360));
}

TEST(WorkbenchHandOffViewsTest, TheCodeSidePanelShowsTheStartFormEnabledOnlyWhenItMayStart)
{
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        int starts = 0;
        VarnelCodeSidePanel content;
        content.kind = VarnelCodeSidePanelKind::start;
        content.startEnabled = enabled;
        content.start = [&starts] { ++starts; };
        VarnelCodeSidePanelModel model(std::move(content));
        vexa_kit::ManualAnimationDriver animations;
        auto scene = handOffScene(QStringLiteral("CodeChatSidePanel"), QStringLiteral("model"));
        ASSERT_TRUE(scene->ok()) << scene->errors();
        scene->item(QStringLiteral("host"))->setProperty("given", QVariant::fromValue<QObject*>(&model));
        scene->grab();
        QQuickItem* button = scene->item(QStringLiteral("managed.code.start"));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(button->property("text").toString(), QStringLiteral("AI 대화 시작"));
        EXPECT_EQ(button->property("isEnabled").toBool(), enabled);
        // Invoked by name instead of through a mouse event, so the disabled case cannot pass
        // merely because Qt delivers no input to a disabled item.
        QMetaObject::invokeMethod(button, "pressed");
        EXPECT_EQ(starts, enabled ? 1 : 0);
        if (enabled)
            scene->saveScreenshots(QStringLiteral("code_side_panel_ai_start"), animations);
        // The view is bound to a model that lives only for this pass of the loop, so the scene
        // goes first.
        scene.reset();
    }
}

} // namespace
} // namespace varnel::app
