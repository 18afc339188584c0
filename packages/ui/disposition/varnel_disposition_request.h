#pragma once
// The question put before a tab, a workspace or the application closes: one file, or a batch of
// unsaved files, running sessions and failed saves with the purpose of the close. Values, compared
// member-wise; the host replaces the request to show the saving phase or the failures.

#include "ui/disposition/varnel_disposition_choice.h"

#include <QList>
#include <QString>
#include <iosfwd>
#include <optional>
#include <variant>

namespace varnel::ui {

struct VarnelDispositionFailure {
    QString path;
    // The save error's text.
    QString message;

    bool operator==(const VarnelDispositionFailure&) const = default;
};

struct VarnelRunningSession {
    // The session's display name.
    QString label;

    bool operator==(const VarnelRunningSession&) const = default;
};

inline size_t qHash(const VarnelRunningSession& session, size_t seed = 0) { return ::qHash(session.label, seed); }

struct VarnelSingleDisposition {
    // The file's display label.
    QString path;
    VarnelDispositionPhase phase = VarnelDispositionPhase::asking;

    // The same request in the saving phase.
    VarnelSingleDisposition copyWith() const { return {path, VarnelDispositionPhase::saving}; }
    bool operator==(const VarnelSingleDisposition&) const = default;
};

struct VarnelBatchDisposition {
    QList<QString> dirtyFiles;
    QList<VarnelRunningSession> runningSessions;
    // Empty until a save attempt failed.
    QList<VarnelDispositionFailure> failures;
    VarnelClosePurpose purpose = VarnelClosePurpose::closeWorkspace;
    // The project being left, and the one being switched to.
    std::optional<QString> projectName;
    std::optional<QString> targetProjectName;
    VarnelDispositionPhase phase = VarnelDispositionPhase::asking;

    // Something is unsaved or running: without it the close goes on without asking.
    bool needsDecision() const { return !dirtyFiles.isEmpty() || !runningSessions.isEmpty(); }
    // Only running sessions are left to decide.
    bool onlyStopsProcesses() const { return dirtyFiles.isEmpty() && failures.isEmpty(); }
    // The same request in the saving phase.
    VarnelBatchDisposition copyWith() const;
    bool operator==(const VarnelBatchDisposition&) const = default;
};

using VarnelDispositionRequest = std::variant<VarnelSingleDisposition, VarnelBatchDisposition>;

VarnelDispositionPhase phaseOf(const VarnelDispositionRequest& request);

void PrintTo(const VarnelSingleDisposition& request, std::ostream* out);
void PrintTo(const VarnelBatchDisposition& request, std::ostream* out);

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelDispositionRequest)
