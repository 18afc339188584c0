// The panel's scene tests run as the application kit's do: the desktop's session bus hidden, so no
// developer's settings reach a screenshot; the modules registered before the first test; and the
// application's bundled faces loaded.

#include "ui/theme/varnel_fonts.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace {

const bool languageAppSessionBusHidden = [] {
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/varnel-test-bus");
    return true;
}();

class LanguageAppModuleImport : public ::testing::Environment {
public:
    void SetUp() override
    {
        varnel::ui::VarnelFonts::install();
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport varnel.vexa_kit\nimport varnel.ui\nimport varnel.language_app\nQtObject {}\n", QUrl());
        delete component.create();
    }
};

const auto* const languageAppModuleImport = ::testing::AddGlobalTestEnvironment(new LanguageAppModuleImport);

} // namespace
