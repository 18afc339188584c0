// The review page's scene tests run as the application kit's do, with this package's module imported
// too and the application's bundled faces loaded, so the screenshots show its Korean text.

#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/testing/scene_test_environment.h"

namespace {

const bool managedFileReviewSceneEnvironment = varnel::vexa_kit::addSceneTestEnvironment(
        {QStringLiteral("varnel.vexa_kit"), QStringLiteral("varnel.ui"), QStringLiteral("varnel.project_builder_app")},
        [] { varnel::ui::VarnelFonts::install(); });

} // namespace
