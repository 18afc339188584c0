#pragma once
// What one tab of an editor group shows, computed afresh from the session state and the document
// registry on every rebuild: the chip's label and badges, the banners' failures and the body.

#include "core/entity/document_external_change.h"
#include "editor/buffer/document_buffer_registry.h"
#include "editor_app/bloc/editor_session_state.h"
#include "editor_app/layout/editor_group.h"

#include <QList>
#include <QPointer>
#include <QQmlComponent>
#include <QString>
#include <functional>
#include <optional>
#include <variant>



namespace varnel::editor_app {

// The document is registered under the path key but not handed to the session yet.
struct EditorTabLoading {
    bool operator==(const EditorTabLoading&) const = default;
};
// The document carries both what the editor view edits and where it is asked to scroll.
struct EditorTabReady {
    QPointer<editor::EditorDocument> document;
    bool operator==(const EditorTabReady&) const = default;
};
struct EditorTabUnreadable {
    QString message;
    bool operator==(const EditorTabUnreadable&) const = default;
};
// A ready-made view: an image preview of `imagePath` when it is set, else the tool's `view`.
struct EditorTabWidget {
    QString imagePath;
    QPointer<QQmlComponent> view;
    bool operator==(const EditorTabWidget&) const = default;
};
using EditorTabBody = std::variant<EditorTabLoading, EditorTabReady, EditorTabUnreadable, EditorTabWidget>;

struct EditorTabData {
    EditorTabId tabId;
    QString label;
    EditorTabBody body;
    bool dirty = false;
    std::optional<QString> saveFailure;
    core::DocumentExternalChange externalChange = core::DocumentExternalChange::none;
    std::optional<QString> languageId;
    std::optional<QString> reloadFailure;

    bool isFile() const { return std::holds_alternative<EditorFileTabId>(tabId); }
    // Empty for a tool tab.
    QString pathKey() const;
    bool operator==(const EditorTabData&) const = default;
};

// The workbench's own tool tabs (the live preview) come with their label and view from it.
using EditorToolTabBuilder = std::function<EditorTabData(const EditorToolTabId&)>;

// A file tab; `summary` is the session's entry of its path key.
EditorTabData tabOf(const EditorDocumentSummary& summary, const EditorSessionState& state,
                    const editor::DocumentBufferRegistry& registry);
EditorTabBody bodyOf(const EditorDocumentSummary& summary, const editor::DocumentBufferRegistry& registry);
// The group's tabs in order. A file tab the session has no entry for yet shows as loading; a tool tab
// without a builder shows its id over an empty view.
QList<EditorTabData> editorTabsOfGroup(const EditorSessionState& state, const editor::DocumentBufferRegistry& registry,
                                       const EditorGroup& group, const EditorToolTabBuilder& toolTab = {});
// 0 when the group has no active tab or does not hold it.
qsizetype activeIndexOfGroup(const EditorGroup& group);
// The tab a page shows for `activeIndex`: the first one when the index lies outside the list.
qsizetype shownIndexOf(qsizetype tabCount, qsizetype activeIndex);

} // namespace varnel::editor_app
