#pragma once
// The editor area of one workspace as its views see it: the open entries in order, how the area is
// divided into groups and tabs, which documents are dirty (settled) and which have an unresolved
// change on disk. An immutable value; its holder publishes a new one only when it differs.

#include "editor_app/bloc/editor_document_summary.h"
#include "editor_app/layout/editor_layout.h"

#include <QList>
#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::editor_app {

class EditorSessionState {
public:
    // No documents, one empty group.
    EditorSessionState() = default;
    // Without a layout: one group holding a file tab of every document.
    EditorSessionState(QList<EditorDocumentSummary> openDocuments, std::optional<EditorLayout> layout,
                       QList<QString> dirtyPathKeys = {}, QList<QString> externalChangePending = {});

    const QList<EditorDocumentSummary>& openDocuments() const { return openDocuments_; }
    const EditorLayout& layout() const { return layout_; }
    // Both in the registry's opening order; compared as sets.
    const QList<QString>& dirtyPathKeys() const { return dirtyPathKeys_; }
    const QList<QString>& externalChangePending() const { return externalChangePending_; }

    EditorSessionState copyWith(EditorLayout layout) const;
    // The entry of a path key, or none.
    const EditorDocumentSummary* document(const QString& pathKey) const;
    // Every tab of the groups in leaf order, each once.
    QList<EditorTabId> tabIds() const;
    std::optional<EditorTabId> activeTab() const { return layout_.activeTab(); }
    bool isTabOpen(const EditorTabId& tab) const { return layout_.groupOf(tab).has_value(); }

    bool operator==(const EditorSessionState& other) const;
    QString toString() const;

private:
    QList<EditorDocumentSummary> openDocuments_;
    EditorLayout layout_;
    QList<QString> dirtyPathKeys_;
    QList<QString> externalChangePending_;
};

size_t qHash(const EditorSessionState& state, size_t seed = 0);
void PrintTo(const EditorSessionState& state, std::ostream* out);

} // namespace varnel::editor_app
