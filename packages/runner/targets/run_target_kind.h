#pragma once
// The kinds of runnable thing found in a workspace. The declaration order is the order of the
// detected list: servers first, tests last.

#include "base/enum_text.h"

#include <QString>

namespace varnel::runner {

VARNEL_ENUM(RunTargetKind, serverpodStack, flutterApp, jasprWeb, dartApp, dartTest)

// The display label: "풀스택", "Flutter", "Jaspr", "Dart", "테스트".
QString label(RunTargetKind kind);

} // namespace varnel::runner
