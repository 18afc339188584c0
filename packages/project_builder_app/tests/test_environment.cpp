// The package's view tests run with the kit's, the application kit's and the package's own modules
// imported and the application's bundled faces loaded, as the application does at start.

#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/testing/scene_test_environment.h"

namespace {

const bool builderSceneTestEnvironment = varnel::vexa_kit::addSceneTestEnvironment(
        {QStringLiteral("varnel.vexa_kit"), QStringLiteral("varnel.ui"), QStringLiteral("varnel.project_builder_app")},
        [] { varnel::ui::VarnelFonts::install(); });

} // namespace
