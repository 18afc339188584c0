#pragma once
// How the editor meets a file changed behind it: which files the watcher should follow, and what a
// watcher report means for a document with or without unsaved edits.

#include "core/entity/document_external_change.h"
#include "core/usecase/reload_document_use_case.h"
#include "workspace/watch/file_change.h"

#include <QSet>
#include <QString>
#include <QCoroTask>
#include <iosfwd>
#include <optional>
#include <variant>

namespace varnel::editor_app {

// The file was read again; the document may take this content.
struct ExternalChangeReloaded {
    QString text;
    QString contentHash;

    bool operator==(const ExternalChangeReloaded&) const = default;
};

// The file could not be read again.
struct ExternalChangeReloadFailed {
    QString message;

    bool operator==(const ExternalChangeReloadFailed&) const = default;
};

// The file left its path (`deleted` or `renamed`); the document keeps its text.
struct ExternalChangePending {
    core::DocumentExternalChange change = core::DocumentExternalChange::deleted;

    bool operator==(const ExternalChangePending&) const = default;
};

// The file changed while the document holds unsaved edits: the person chooses.
struct ExternalChangeNeedsChoice {
    bool operator==(const ExternalChangeNeedsChoice&) const = default;
};

using ExternalChangeOutcome =
    std::variant<ExternalChangeReloaded, ExternalChangeReloadFailed, ExternalChangePending, ExternalChangeNeedsChoice>;

// "ExternalChangeReloaded(contentHash: <hex>)", "ExternalChangeReloadFailed(<message>)",
// "ExternalChangePending(deleted)", "ExternalChangeNeedsChoice"; a text is never printed.
QString toString(const ExternalChangeOutcome& outcome);
void PrintTo(const ExternalChangeOutcome& outcome, std::ostream* out);

struct WatcherSyncPlan {
    QSet<QString> toUnwatch;
    QSet<QString> toWatch;

    bool operator==(const WatcherSyncPlan&) const = default;
};

// What to stop and start watching so that the watched files are exactly the open documents.
WatcherSyncPlan watcherSyncPlan(const QSet<QString>& openPathKeys, const QSet<QString>& watchedPathKeys);

// Reads the file again: its text, or a failure with the writer's message (an image cannot become a
// text document).
QCoro::Task<ExternalChangeOutcome> reloadFromDisk(QString pathKey, const core::ReloadDocumentUseCase* reload);

// What a watcher report means for a document: gone from its path, a choice when the edits would be
// lost, else the file's new content.
QCoro::Task<std::optional<ExternalChangeOutcome>> applyExternalChange(workspace::FileChange change,
                                                                      bool hasUnsavedChanges,
                                                                      const core::ReloadDocumentUseCase* reload);

} // namespace varnel::editor_app
