// The close questions' scene tests show the application kit's dialog, so they run as its tests do.

#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/testing/scene_test_environment.h"

namespace {

const bool editorAppSceneTestEnvironment = varnel::vexa_kit::addSceneTestEnvironment(
        {QStringLiteral("varnel.vexa_kit"), QStringLiteral("varnel.ui")}, [] { varnel::ui::VarnelFonts::install(); });

} // namespace
