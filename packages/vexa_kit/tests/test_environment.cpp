// The kit's tests run on a hidden session bus with the kit's module imported before the first test.
//
// The root is compiled once before any test as well, as the application always compiles it first: Qt
// keeps one description of the controls' palette for the whole process, and when a scene that
// declares a Qt Quick Templates popup compiled it first, the root's later palette bindings were
// refused for versioning and every later root failed to load.

#include "vexa_kit/testing/scene_test_environment.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace {

void compileTheRootFirst()
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport varnel.vexa_kit\nVexaApp {}\n", QUrl());
    delete component.create();
}

const bool kitSceneTestEnvironment =
        varnel::vexa_kit::addSceneTestEnvironment({QStringLiteral("varnel.vexa_kit")}, compileTheRootFirst);

} // namespace
