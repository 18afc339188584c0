// Every layer a test builds reads the desktop through the session bus; point that at nothing before
// the application starts, so a developer's own dark mode or high contrast never changes a screenshot
// or a published theme. The desktop reads themselves are tested against a private bus of their own.

#include <QtGlobal>

namespace {

const bool sessionBusHidden = [] {
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/varnel-test-bus");
    return true;
}();

} // namespace

// The kit's QML types are registered when an engine first imports the module. Tests that read an
// attached object from C++ without loading any QML would otherwise depend on a QML test having run
// before them, so one import happens before the first test.
#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>

namespace {

class KitModuleImport : public ::testing::Environment {
public:
    void SetUp() override
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport varnel.vexa_kit\nQtObject {}\n", QUrl());
        delete component.create();
    }
};

const auto* const kitModuleImport = ::testing::AddGlobalTestEnvironment(new KitModuleImport);

} // namespace
