#pragma once
// The requests the editor session takes from the explorer, the tab strips, tab drag and drop, the
// file watcher and the external-change banner. Plain values; saves are not among them, they go
// through `EditorSessionBloc::saveDocument`, which answers the result.

#include "editor_app/layout/editor_layout_node.h"
#include "editor_app/layout/editor_tab_id.h"
#include "workspace/watch/file_change.h"

#include <QString>
#include <optional>
#include <variant>

namespace varnel::editor_app {

struct OpenDocumentRequested {
    QString pathKey;
    QString displayName;
};

struct CloseDocumentRequested {
    QString pathKey;
    bool discardEdits = false;
    // Given when the file is open in several groups and only this one closes it.
    std::optional<qint64> groupId;
};

struct ReloadDocumentRequested {
    QString pathKey;
};

struct ActivateTabRequested {
    EditorTabId tab;
    std::optional<qint64> groupId;
};

struct MoveTabRequested {
    EditorTabId tab;
    qint64 targetGroupId = 0;
    qint64 sourceGroupId = 0;
    // The end of the target's tabs when none.
    std::optional<qsizetype> index;
    bool copy = false;
};

struct SplitTabRequested {
    EditorTabId tab;
    qint64 besideGroupId = 0;
    EditorSplitDirection direction = EditorSplitDirection::right;
    qint64 sourceGroupId = 0;
    bool copy = false;
};

struct ActivateGroupRequested {
    qint64 groupId = 0;
};

// Whatever tab it carries, the preview tool tab is meant.
struct OpenToolTabRequested {
    EditorTabId tab = previewToolTab();
};

struct CloseToolTabRequested {
    EditorTabId tab = previewToolTab();
    qint64 groupId = 0;
};

struct ExternalChangeDetected {
    workspace::FileChange change;
};

struct KeepMyEditsRequested {
    QString pathKey;
};

using EditorSessionEvent =
    std::variant<OpenDocumentRequested, CloseDocumentRequested, ReloadDocumentRequested, ActivateTabRequested,
                 MoveTabRequested, SplitTabRequested, ActivateGroupRequested, OpenToolTabRequested,
                 CloseToolTabRequested, ExternalChangeDetected, KeepMyEditsRequested>;

} // namespace varnel::editor_app
