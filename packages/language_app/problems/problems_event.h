#pragma once
// What the problems bloc is told: a selection (by the workbench or the bloc itself), a refresh (by
// the bloc's own timer), the panel's filter changes, and the panel's quick-fix request and choice.

#include "language_app/problems/problem_quick_fix_state.h"
#include "language_app/problems/problem_entry_ref.h"

#include <variant>

namespace varnel::language_app {

struct ProblemSelected {
    ProblemEntryRef entry;
};

struct ProblemsRefreshed {};

struct SeverityToggled {
    ui::VarnelProblemSeverity severity = ui::VarnelProblemSeverity::error;
};

struct FiltersReset {};

struct QuickFixRequested {
    ProblemEntryRef entry;
};

// The fix must be one of the listed fixes itself.
struct QuickFixApplied {
    QuickFixRef fix;
};

using ProblemsEvent = std::variant<ProblemSelected, ProblemsRefreshed, SeverityToggled, FiltersReset, QuickFixRequested, QuickFixApplied>;

} // namespace varnel::language_app
