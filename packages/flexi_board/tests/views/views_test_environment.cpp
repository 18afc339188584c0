// The board's view tests run as the kit's do, with the kit's and the board's modules imported.

#include "vexa_kit/testing/scene_test_environment.h"

namespace {

const bool boardSceneTestEnvironment =
    varnel::vexa_kit::addSceneTestEnvironment({QStringLiteral("varnel.vexa_kit"), QStringLiteral("varnel.flexi_board")});

} // namespace
