// The editor area's scene tests (its pages and the close questions' dialog) run as the application
// kit's do, with the page's modules imported.

#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/testing/scene_test_environment.h"

namespace {

const bool editorAppSceneTestEnvironment = varnel::vexa_kit::addSceneTestEnvironment(
        {QStringLiteral("varnel.vexa_kit"), QStringLiteral("varnel.ui"), QStringLiteral("varnel.editor"),
         QStringLiteral("varnel.editor_app")},
        [] { varnel::ui::VarnelFonts::install(); });

} // namespace
