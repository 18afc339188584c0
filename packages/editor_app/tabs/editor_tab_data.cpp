/*
 * Turns the session's summary of a document and the registry's live buffer into the values that
 * tabs are drawn from. editorTabsOfGroup walks a group's ids in order; a file with a summary goes
 * through tabOf, which gets its body from bodyOf, while tool tabs come from the caller's builder.
 * Nothing is cached here, so a result is as fresh as the state and registry passed in.
 */
#include "editor_app/tabs/editor_tab_data.h"

namespace varnel::editor_app {

QString EditorTabData::pathKey() const
{
    const auto* file = std::get_if<EditorFileTabId>(&tabId);
    return file ? file->pathKey : QString();
}

EditorTabBody bodyOf(const EditorDocumentSummary& summary, const editor::DocumentBufferRegistry& registry)
{
    // The order decides which body wins. A failure hides everything else, and an image is settled
    // before the registry lookup, since an image entry without a registered document would
    // otherwise show as loading.
    if (summary.openFailure)
        return EditorTabUnreadable{*summary.openFailure};
    if (summary.imagePath)
        return EditorTabWidget{*summary.imagePath, nullptr};
    const std::shared_ptr<editor::EditorDocument> document = registry.find(summary.pathKey);
    if (!document)
        return EditorTabLoading{};
    // The body holds a QPointer, so the tab does not keep the document alive once the local shared
    // pointer is gone.
    return EditorTabReady{document.get()};
}

EditorTabData tabOf(const EditorDocumentSummary& summary, const EditorSessionState& state,
                    const editor::DocumentBufferRegistry& registry)
{
    EditorTabData tab;
    tab.tabId = EditorFileTabId{summary.pathKey};
    tab.label = summary.displayName;
    tab.body = bodyOf(summary, registry);
    tab.dirty = state.dirtyPathKeys().contains(summary.pathKey);
    tab.saveFailure = summary.saveFailure;
    tab.reloadFailure = summary.reloadFailure;
    if (const std::shared_ptr<editor::EditorDocument> document = registry.find(summary.pathKey)) {
        tab.externalChange = document->buffer().externalChange;
        // An empty language id leaves the optional unset rather than holding an empty string.
        if (!document->buffer().languageId.isEmpty())
            tab.languageId = document->buffer().languageId;
    }
    return tab;
}

QList<EditorTabData> editorTabsOfGroup(const EditorSessionState& state, const editor::DocumentBufferRegistry& registry,
                                       const EditorGroup& group, const EditorToolTabBuilder& toolTab)
{
    QList<EditorTabData> tabs;
    tabs.reserve(group.tabs.size());
    for (const EditorTabId& id : group.tabs) {
        if (const auto* tool = std::get_if<EditorToolTabId>(&id)) {
            if (toolTab) {
                EditorTabData data = toolTab(*tool);
                // The layout's id replaces whatever the builder set, so the tab matches its entry
                // in the group.
                data.tabId = id;
                tabs.append(std::move(data));
            } else {
                tabs.append(EditorTabData{.tabId = id, .label = tool->toolId, .body = EditorTabWidget{}});
            }
            continue;
        }
        const QString& pathKey = std::get<EditorFileTabId>(id).pathKey;
        if (const EditorDocumentSummary* summary = state.document(pathKey)) {
            tabs.append(tabOf(*summary, state, registry));
        } else {
            // The label is the last path segment: "src/a.dart" gives "a.dart".
            tabs.append(EditorTabData{.tabId = id, .label = pathKey.section(u'/', -1), .body = EditorTabLoading{}});
        }
    }
    return tabs;
}

qsizetype activeIndexOfGroup(const EditorGroup& group)
{
    if (!group.activeTab)
        return 0;
    const qsizetype index = group.tabs.indexOf(*group.activeTab);
    return index < 0 ? 0 : index;
}

qsizetype shownIndexOf(qsizetype tabCount, qsizetype activeIndex)
{
    // With no tabs the result is still 0, so a caller must check the count before indexing.
    return activeIndex >= 0 && activeIndex < tabCount ? activeIndex : 0;
}

} // namespace varnel::editor_app
