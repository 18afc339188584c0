#pragma once
// The model's JSON reply to a workspace-chat turn, and the check that its edits apply to exactly the
// text that was supplied. Every fault is an error here; the editor decides what the person sees.

#include "base/json.h"
#include "project_builder/edits/source_window.h"
#include "project_builder/edits/workspace_edit.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace varnel::project_builder {

struct ReplyEdit {
    QString path;
    QString old;
    QString replacement;
};

struct DecodedReply {
    QString reply;
    QList<ReplyEdit> edits;
    Json object;
};

// A code fence around the JSON is removed first. "reply" must be a string of at most 4,000 UTF-16
// units that is not blank; with `withEdits`, "edits" must be a list of at most 12 objects of three
// strings. FormatError otherwise.
DecodedReply decodeReply(const QString& text, bool withEdits);

// A supplied file: its text as sent, and for a file sent as a window the whole text and the window.
struct SuppliedSource {
    QString text;
    QString content;
    std::optional<SourceWindow> window;
};

// Applies the edits in order to the supplied texts: "old" must occur exactly once in the file's
// current text and, for a windowed file, in its current window; the replacement is literal. Files
// that end as they began are left out. FormatError for any edit that does not hold.
std::pair<FileTexts, FileTexts> verifyEdits(const QList<ReplyEdit>& edits, const QHash<QString, SuppliedSource>& supplied);

} // namespace varnel::project_builder
