// The kit's tests run on a hidden session bus with the kit's module imported before the first test.

#include "vexa_kit/testing/scene_test_environment.h"

namespace {

const bool kitSceneTestEnvironment = varnel::vexa_kit::addSceneTestEnvironment({QStringLiteral("varnel.vexa_kit")});

} // namespace
