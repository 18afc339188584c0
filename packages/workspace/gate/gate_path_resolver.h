#pragma once
// Turns the path text an agent gave into the gate's three forms of it (GatePath), or into the
// refusal that says why agents may not write there. Only the path itself is judged here; the
// reservations of rollbacks and recovery are the gate's own checks.
//
// The real root is fixed when the resolver is built; everything else is looked up on each call, so a
// folder that appears or a link that changes later is seen.

#include "core/contract/file_edit_result.h"
#include "workspace/gate/gate_path.h"
#include "workspace/gate/write_path_policy.h"
#include "workspace/layout/path_key.h"

#include <QString>
#include <variant>

namespace varnel::workspace {

class GatePathResolver {
public:
    GatePathResolver(const QString& workspaceRoot, PathKeyNormalizer normalizer);

    // Absolute, normalised, resolved through links (the normalised root when that fails).
    const QString& realRoot() const { return realRoot_; }
    const WritePathPolicy& policy() const { return policy_; }
    const PathKeyNormalizer& normalizer() const { return normalizer_; }

    // Either separator; a relative input is joined to the real root. A refused path is a rejection
    // whose message names it; file-system failures of the lookups are raised.
    std::variant<GatePath, core::FileEditRejected> resolveStructurally(const QString& input) const;

    // The real form of an absolute normalised path whose last parts may not exist yet: links of the
    // deepest existing ancestor folder resolved, the missing names appended unresolved. The last
    // component is never followed, so a link there stays a link.
    static QString realPathOf(const QString& absolutePath);

private:
    QString realRoot_;
    WorkspaceInteriorOnlyPolicy policy_;
    PathKeyNormalizer normalizer_;
};

} // namespace varnel::workspace
