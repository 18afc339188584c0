#pragma once
// The Korean line shown for each IDE-AI failure kind, and whether a managed agent session may go on
// after it. The workspace chat shows the line and never ends on a failure.

#include "core/contract/ide_ai_failure.h"

#include <QString>
#include <exception>
#include <optional>

namespace varnel::project_builder {

class IdeAiCopy {
public:
    static QString of(core::IdeAiFailureKind kind);
    // The line of an IdeAiFailure; none for any other error.
    static std::optional<QString> maybeOf(const std::exception_ptr& error);
    static bool sessionSurvives(core::IdeAiFailureKind kind);
};

} // namespace varnel::project_builder
