#pragma once
// What a proposal shows the model: the git-listed candidates that pass the filter and the ".ignore"
// rules, within 100,000 UTF-16 units and 60 files, the files of picked widgets first (cut to a
// window of lines when they are large), and the payload that carries them. Reads files, writes none.

#include "base/json.h"
#include "project_builder/edits/edit_reply.h"
#include "project_builder/feedback/screen_feedback_message.h"

#include <QHash>
#include <QList>
#include <QString>
#include <utility>

namespace varnel::project_builder {

struct ProposalSources {
    static constexpr qsizetype budget = 100000;
    static constexpr qsizetype maxFiles = 60;
    static constexpr qsizetype maxFileBytes = 24000;
    static constexpr qsizetype maxPickedBytes = 1048576;

    // Path to the text sent, in the order chosen.
    QList<std::pair<QString, QString>> sources;
    // The same files with what edit verification needs of each.
    QHash<QString, SuppliedSource> supplied;
    // The files sent as windows, in the order chosen.
    QList<std::pair<QString, SourceWindow>> windows;

    bool isEmpty() const { return sources.isEmpty(); }
};

// Chooses the sources of the real root `root` from git's NUL-separated listing. A path through a
// symbolic link or outside the root raises its WorkspaceEditFailure; a listed file that is gone,
// unreadable or not UTF-8 is skipped.
ProposalSources chooseSources(const QString& root, const QString& listing, const ScreenFeedbackMessage* feedback);

// The proposal's payload in its fixed key order: "conversation" (the first 12), "request", the
// feedback's own keys, "sources", "truncated" (only with windows), "contextMayBeIncomplete".
Json proposalPayload(const QList<QString>& conversation, const QString& request, const ScreenFeedbackMessage* feedback,
                     const ProposalSources& sources);

// The first 12 conversation lines as a JSON list.
Json conversationJson(const QList<QString>& conversation);

} // namespace varnel::project_builder
