#pragma once
// A whole agent-team feature with a scene of the kit for the views that open it, and the steps their
// tests take in the scene: let it settle, press a keyed control, read a keyed text.

#include "agent_team_app/tests/pages/team_feature_fixture.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QDir>

namespace varnel::agent_team_app::testing {

class TeamSceneTest : public TeamFeatureTest {
protected:
    TeamSceneTest() { QDir().mkpath(QStringLiteral("screenshots")); }

    void settleScene()
    {
        scene->grab();
        for (int i = 0; i < 4; ++i)
            scene->step(std::chrono::milliseconds(100));
        scene->grab();
    }
    void press(const QString& key)
    {
        QQuickItem* item = scene->item(key);
        ASSERT_NE(item, nullptr) << key.toStdString();
        QMetaObject::invokeMethod(item, "pressed");
        settleScene();
    }
    QString textOf(const QString& key) const
    {
        QQuickItem* item = scene->item(key);
        return item ? item->property("text").toString() : QStringLiteral("<none: %1>").arg(key);
    }

    // Declared before the scene, which it outlives.
    vexa_kit::ManualAnimationDriver animations;
    std::unique_ptr<vexa_kit::KitScene> scene;
};

} // namespace varnel::agent_team_app::testing
