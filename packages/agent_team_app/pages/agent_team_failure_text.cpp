/*
 * Turns a caught exception into text for the screen by throwing it again and letting the order of
 * the catch clauses choose the wording. Both functions need a non-null pointer.
 */
#include "agent_team_app/pages/agent_team_failure_text.h"

#include "agent_team_app/run_engine/worktree_has_changes.h"
#include "base/failures.h"

namespace varnel::agent_team_app {

QString dialogFailureText(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const StateError& error) {
        return error.message();
    } catch (const WorktreeHasChanges&) {
        return WorktreeHasChanges::message();
    } catch (...) {
        // Inside this handler the current exception is the one just rethrown, so the full wording
        // sees the same failure.
        return fullFailureText(std::current_exception());
    }
}

QString fullFailureText(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const VarnelError& error) {
        return error.text();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("알 수 없는 오류");
    }
}

} // namespace varnel::agent_team_app
