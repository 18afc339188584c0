// The application kit's tests run as the kit's do: the desktop's session bus hidden, so no
// developer's settings reach a screenshot; both modules registered before the first test; and the
// application's bundled faces loaded, as the application loads them at start.

#include "ui/theme/varnel_fonts.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace {

const bool uiSessionBusHidden = [] {
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/varnel-test-bus");
    return true;
}();

class UiModuleImport : public ::testing::Environment {
public:
    void SetUp() override
    {
        varnel::ui::VarnelFonts::install();
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport varnel.vexa_kit\nimport varnel.ui\nQtObject {}\n", QUrl());
        delete component.create();
    }
};

const auto* const uiModuleImport = ::testing::AddGlobalTestEnvironment(new UiModuleImport);

} // namespace
