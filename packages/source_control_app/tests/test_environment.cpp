// The source-control views' scene tests run as the application kit's do, with their module imported too.

#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/testing/scene_test_environment.h"

namespace {

const bool sourceControlSceneTestEnvironment = varnel::vexa_kit::addSceneTestEnvironment(
        {QStringLiteral("varnel.vexa_kit"), QStringLiteral("varnel.ui"), QStringLiteral("varnel.source_control_app")},
        [] { varnel::ui::VarnelFonts::install(); });

} // namespace
