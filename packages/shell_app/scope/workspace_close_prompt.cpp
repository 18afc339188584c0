/*
 * Gives the close prompt its readable text and its hash, which covers the same two lists that
 * equality compares, so equal prompts hash alike; GoogleTest finds PrintTo by name when it prints
 * a value.
 */
#include "shell_app/scope/workspace_close_prompt.h"

#include <ostream>

namespace varnel::shell_app {

QString WorkspaceClosePrompt::toString() const
{
    return QStringLiteral("WorkspaceClosePrompt(dirtyPathKeys: [") + dirtyPathKeys.join(QStringLiteral(", "))
        + QStringLiteral("], runningSessionNames: [") + runningSessionNames.join(QStringLiteral(", ")) + QStringLiteral("])");
}

size_t qHash(const WorkspaceClosePrompt& prompt, size_t seed)
{
    return qHashMulti(seed, prompt.dirtyPathKeys, prompt.runningSessionNames);
}

void PrintTo(const WorkspaceClosePrompt& prompt, std::ostream* out) { *out << prompt.toString().toStdString(); }

} // namespace varnel::shell_app
