// The bottom pane's scene tests run as the application kit's do, with the pane's modules imported.

#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/testing/scene_test_environment.h"

namespace {

const bool terminalAppSceneTestEnvironment = varnel::vexa_kit::addSceneTestEnvironment(
        {QStringLiteral("varnel.vexa_kit"), QStringLiteral("varnel.ui"), QStringLiteral("varnel.language_app"),
         QStringLiteral("varnel.terminal_app")},
        [] { varnel::ui::VarnelFonts::install(); });

} // namespace
