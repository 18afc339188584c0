#pragma once
// What the dirty-disposition dialog is asked and what it answers: one file, or the whole workspace
// with its unsaved files, running sessions and failed saves. The kit's dialog shows these values and
// reports one choice at a time, none while saving.

#include "base/enum_text.h"

#include <QList>
#include <QString>
#include <optional>

namespace varnel::editor_app {

VARNEL_ENUM(VarnelDispositionPhase, asking, saving)
VARNEL_ENUM(VarnelDispositionChoice, save, discard, cancel, saveAllAndContinue, discardAllAndContinue,
            stopAndContinue, retry, discardFailedAndContinue)
VARNEL_ENUM(VarnelClosePurpose, closeWorkspace, quitApp, switchWorkspace)
// The workspace close's answer: stay, or go on (the close then discards the buffers and stops the
// processes).
VARNEL_ENUM(WorkspaceDispositionDecision, cancel, proceed)

struct VarnelSingleDisposition {
    VarnelDispositionPhase phase = VarnelDispositionPhase::asking;
    QString displayName;

    bool operator==(const VarnelSingleDisposition&) const = default;
};

struct VarnelRunningSession {
    QString name;

    bool operator==(const VarnelRunningSession&) const = default;
};

struct VarnelDispositionFailure {
    QString path;
    QString message;

    bool operator==(const VarnelDispositionFailure&) const = default;
};

struct VarnelBatchDisposition {
    VarnelDispositionPhase phase = VarnelDispositionPhase::asking;
    QList<QString> unsavedFiles;
    QList<VarnelRunningSession> runningSessions;
    QList<VarnelDispositionFailure> failures;
    VarnelClosePurpose purpose = VarnelClosePurpose::closeWorkspace;
    std::optional<QString> currentProjectName;
    std::optional<QString> targetProjectName;

    bool operator==(const VarnelBatchDisposition&) const = default;
    // Nothing unsaved and nothing running: the workspace may close without asking.
    bool needsDecision() const { return !unsavedFiles.isEmpty() || !runningSessions.isEmpty(); }
};

} // namespace varnel::editor_app
