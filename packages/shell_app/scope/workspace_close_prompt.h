#pragma once
// What the close question shows: the unsaved documents and the sessions still running, both read
// when the close starts.

#include <QHash>
#include <QStringList>
#include <iosfwd>

namespace varnel::shell_app {

struct WorkspaceClosePrompt {
    // Workspace-relative path keys of open documents with unsaved changes.
    QStringList dirtyPathKeys;
    // Display names of running terminal and managed agent sessions.
    QStringList runningSessionNames;

    bool needsDecision() const { return !dirtyPathKeys.isEmpty() || !runningSessionNames.isEmpty(); }

    bool operator==(const WorkspaceClosePrompt&) const = default;
    // "WorkspaceClosePrompt(dirtyPathKeys: [a.dart, b.dart], runningSessionNames: [zsh])"
    QString toString() const;
};

size_t qHash(const WorkspaceClosePrompt& prompt, size_t seed = 0);
void PrintTo(const WorkspaceClosePrompt& prompt, std::ostream* out);

} // namespace varnel::shell_app
