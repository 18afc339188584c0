/*
 * Implements the value that describes the editor area: building it, finding entries and tabs in
 * it, comparing, hashing and printing it. When no layout is given, one group is made from the
 * document list, so a fresh state shows a tab for each document. Equality and hashing treat the
 * dirty and pending keys as unordered, while documents and layout keep their order.
 */
#include "editor_app/bloc/editor_session_state.h"

#include <QSet>
#include <QStringList>
#include <ostream>

namespace varnel::editor_app {

namespace {

EditorLayout singleGroupOfSessionDocuments(const QList<EditorDocumentSummary>& documents)
{
    QList<EditorTabId> tabs;
    for (const EditorDocumentSummary& document : documents)
        tabs.append(EditorFileTabId{document.pathKey});
    return EditorLayout::single(tabs);
}

QSet<QString> asSessionKeySet(const QList<QString>& keys) { return QSet<QString>(keys.begin(), keys.end()); }

} // namespace

// openDocuments_ is declared before layout_, so it is already filled when the fallback layout
// reads it; the parameter has been moved from by then. Keep that member order in the class.
EditorSessionState::EditorSessionState(QList<EditorDocumentSummary> openDocuments, std::optional<EditorLayout> layout,
                                       QList<QString> dirtyPathKeys, QList<QString> externalChangePending)
    : openDocuments_(std::move(openDocuments)),
      layout_(layout ? std::move(*layout) : singleGroupOfSessionDocuments(openDocuments_)),
      dirtyPathKeys_(std::move(dirtyPathKeys)),
      externalChangePending_(std::move(externalChangePending))
{
}

// Only the layout changes; it is not checked against the open documents.
EditorSessionState EditorSessionState::copyWith(EditorLayout layout) const
{
    EditorSessionState copy = *this;
    copy.layout_ = std::move(layout);
    return copy;
}

// The pointer leads into this state's own list, so it must not be kept longer than the state.
const EditorDocumentSummary* EditorSessionState::document(const QString& pathKey) const
{
    for (const EditorDocumentSummary& document : openDocuments_)
        if (document.pathKey == pathKey)
            return &document;
    return nullptr;
}

// A tab shown in two groups keeps its first place: groups [a, b] and [b, c] give a, b, c.
QList<EditorTabId> EditorSessionState::tabIds() const
{
    QList<EditorTabId> tabs;
    for (const EditorGroup& group : layout_.groupsInOrder())
        for (const EditorTabId& tab : group.tabs)
            if (!tabs.contains(tab))
                tabs.append(tab);
    return tabs;
}

// Dirty keys [a, b] equal [b, a], but the same documents opened in another order make a different
// state.
bool EditorSessionState::operator==(const EditorSessionState& other) const
{
    return openDocuments_ == other.openDocuments_ && layout_ == other.layout_
           && asSessionKeySet(dirtyPathKeys_) == asSessionKeySet(other.dirtyPathKeys_)
           && asSessionKeySet(externalChangePending_) == asSessionKeySet(other.externalChangePending_);
}

QString EditorSessionState::toString() const
{
    QStringList documents;
    for (const EditorDocumentSummary& document : openDocuments_)
        documents.append(document.toString());
    // One arg call fills all four places in a single pass, so a path that itself contains "%2" is
    // printed as it is.
    return QStringLiteral("EditorSessionState([%1], %2, dirty: {%3}, external: {%4})")
        .arg(documents.join(QStringLiteral(", ")), layout_.toString(), QStringList(dirtyPathKeys_).join(QStringLiteral(", ")),
             QStringList(externalChangePending_).join(QStringLiteral(", ")));
}

size_t qHash(const EditorSessionState& state, size_t seed)
{
    // The sets hash without their order, as they compare.
    const auto& dirty = state.dirtyPathKeys();
    const auto& pending = state.externalChangePending();
    return qHashMulti(seed, qHashRange(state.openDocuments().begin(), state.openDocuments().end()), state.layout(),
                      qHashRangeCommutative(dirty.begin(), dirty.end()),
                      qHashRangeCommutative(pending.begin(), pending.end()));
}

void PrintTo(const EditorSessionState& state, std::ostream* out) { *out << state.toString().toStdString(); }

} // namespace varnel::editor_app
