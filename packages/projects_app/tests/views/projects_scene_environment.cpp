// The package's view tests run with the kit's, the application kit's and this package's modules
// imported and the application's bundled faces loaded, as the application loads them at start.

#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/testing/scene_test_environment.h"

namespace {

const bool projectsSceneTestEnvironment = varnel::vexa_kit::addSceneTestEnvironment(
    {QStringLiteral("varnel.vexa_kit"), QStringLiteral("varnel.ui"), QStringLiteral("varnel.projects_app")},
    [] { varnel::ui::VarnelFonts::install(); });

} // namespace
