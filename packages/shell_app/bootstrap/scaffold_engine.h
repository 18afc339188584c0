#pragma once
// The scaffolding engine the start-up code registers for BrickEngine. Nothing in the program
// scaffolds projects through it yet, so it offers no operation.

#include "core/contract/brick_engine.h"

namespace varnel::shell_app {

class ScaffoldEngine final : public core::BrickEngine {};

} // namespace varnel::shell_app
