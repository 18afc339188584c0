// The settings views' scene tests run as the application kit's do, with the settings module imported
// too.

#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/testing/scene_test_environment.h"

namespace {

const bool settingsAppSceneTestEnvironment = varnel::vexa_kit::addSceneTestEnvironment(
        {QStringLiteral("varnel.vexa_kit"), QStringLiteral("varnel.ui"), QStringLiteral("varnel.settings_app")},
        [] { varnel::ui::VarnelFonts::install(); });

} // namespace
