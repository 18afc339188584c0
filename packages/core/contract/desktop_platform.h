#pragma once
// The desktop platform whose rules apply: the environment allow-list's name test and the credential
// back end depend on it.

#include "base/enum_text.h"

namespace varnel::core {

VARNEL_ENUM(DesktopPlatform, macOS, linux, windows)

} // namespace varnel::core
