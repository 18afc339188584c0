#pragma once
// The problems state tells entries apart by identity (a selection is one listed entry itself), so
// entries travel as shared, immutable objects.

#include "ui/problems/varnel_problem_entry.h"

#include <memory>

namespace varnel::language_app {

using ProblemEntryRef = std::shared_ptr<const ui::VarnelProblemEntry>;

} // namespace varnel::language_app
