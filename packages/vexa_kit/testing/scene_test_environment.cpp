#include "vexa_kit/testing/scene_test_environment.h"

#include <QCursor>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {

namespace {

// Tests that hover put the cursor over their window, and a window shown later under that point
// would start hovered.
class CursorAway : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        // Only the offscreen cursor can be put where no window is; X keeps it on its screen.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QCursor::setPos(-10'000, -10'000);
    }
};

class SceneModuleImport : public ::testing::Environment {
public:
    SceneModuleImport(QStringList modules, std::function<void()> prepare)
        : modules_(std::move(modules)), prepare_(std::move(prepare))
    {
    }

    void SetUp() override
    {
        ::testing::UnitTest::GetInstance()->listeners().Append(new CursorAway);
        if (prepare_)
            prepare_();
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QByteArray source = "import QtQuick\n";
        for (const QString& module : modules_)
            source += "import " + module.toUtf8() + '\n';
        source += "QtObject {}\n";
        QQmlComponent component(&engine);
        component.setData(source, QUrl());
        delete component.create();
    }

private:
    QStringList modules_;
    std::function<void()> prepare_;
};

} // namespace

bool addSceneTestEnvironment(QStringList modules, std::function<void()> prepare)
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/varnel-test-bus");
    ::testing::AddGlobalTestEnvironment(new SceneModuleImport(std::move(modules), std::move(prepare)));
    return true;
}

} // namespace varnel::vexa_kit
