/*
 * Hands out the live gate of a canonical root or builds a new one, looking for a live one both
 * before and after the volume probe, which may suspend.
 */
#include "workspace/gate/workspace_gates.h"

#include "workspace/gate/workspace_mutation_lane.h"
#include "workspace/layout/volume_case_sensitivity.h"

namespace varnel::workspace {

QCoro::Task<std::shared_ptr<FileWorkspaceGate>> WorkspaceGates::gateFor(QString root, GateHooks hooks)
{
    const QString canonical = WorkspaceMutationLane::canonical(root);
    if (std::shared_ptr<FileWorkspaceGate> gate = existing(canonical))
        co_return gate;
    const VarnelLayout layout(canonical);
    const VolumeCaseSensitivity volume = co_await VolumeCaseSensitivity::probe(layout.varnelDir());
    // Another request may have built the gate while the volume was measured.
    if (std::shared_ptr<FileWorkspaceGate> gate = existing(canonical))
        co_return gate;
    // Nothing suspends between the second lookup and this construction, so no request on the same
    // event loop can build a gate in between and make the constructor refuse.
    co_return std::make_shared<FileWorkspaceGate>(BlobStore(layout), layout,
                                                  SnapshotChainStore(layout, PathKeyNormalizer(volume.caseInsensitive())),
                                                  std::move(hooks));
}

} // namespace varnel::workspace
