// The application kit's tests run as the kit's do, with both modules imported and the application's
// bundled faces loaded, as the application loads them at start.

#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/testing/scene_test_environment.h"

namespace {

const bool uiSceneTestEnvironment = varnel::vexa_kit::addSceneTestEnvironment(
        {QStringLiteral("varnel.vexa_kit"), QStringLiteral("varnel.ui")}, [] { varnel::ui::VarnelFonts::install(); });

} // namespace
