// The preview's view tests run as the kit's do, with the kit's and the application kit's modules
// imported and the application's bundled faces loaded, as the application loads them at start.

#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/testing/scene_test_environment.h"

namespace {

const bool previewSceneTestEnvironment = varnel::vexa_kit::addSceneTestEnvironment(
        {QStringLiteral("varnel.vexa_kit"), QStringLiteral("varnel.ui")}, [] { varnel::ui::VarnelFonts::install(); });

} // namespace
