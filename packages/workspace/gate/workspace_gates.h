#pragma once
// The one file gate of each real workspace root in the process, keyed by the canonical root (links
// resolved, as the mutation lane keys roots). A gate lives while someone holds it; the next request
// after that builds a new one, which settles what the old one left on disk. A second gate of a root
// that already has one cannot be built at all: its constructor refuses.

#include "workspace/gate/workspace_file_gate.h"

#include <QCoroTask>
#include <QString>
#include <memory>

namespace varnel::workspace {

class WorkspaceGates {
public:
    // The gate of `root`: the one already handed out, else a new one over the root's layout, a
    // chain store whose normaliser follows the volume's measured case sensitivity, and a blob store
    // with its own random source.
    static QCoro::Task<std::shared_ptr<FileWorkspaceGate>> gateFor(QString root, GateHooks hooks = {});
    // The gate of the canonical root when one lives.
    static std::shared_ptr<FileWorkspaceGate> existing(const QString& canonicalRoot);
};

} // namespace varnel::workspace
