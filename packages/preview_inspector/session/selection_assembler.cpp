/*
 * Builds a selection from an inspector node, or finds a node again in a summary tree. Both use one
 * tree walk that keeps the chain of project widgets down to the current node. fromSummary compares
 * the node with the raw selection, places it in a fresh tree and may move up to a project
 * ancestor; fromMatch starts from a found node. Both end in compose, which asks for text and size
 * and records ids in the session. Matches point into their tree, so it has to live until compose
 * has finished.
 */
#include "preview_inspector/session/selection_assembler.h"

#include "base/async.h"

#include <functional>

namespace varnel::preview_inspector {

namespace {

// Any failure of an optional part of a selection reads as "not known".
template <class T>
QCoro::Task<void> attempt(QCoro::Task<std::optional<T>> work, Completer<std::optional<T>> outcome)
{
    try {
        std::optional<T> value = co_await std::move(work);
        outcome.complete(std::move(value));
    } catch (...) {
        outcome.complete(std::nullopt);
    }
}

// Depth-first pre-order walk carrying the project path; `visit` answers true to stop.
bool walk(const InspectorNode& node, QList<const InspectorNode*>& path, const SelectionAssembler& assembler,
          const std::function<bool(const InspectorNode&, const QList<const InspectorNode*>&)>& visit)
{
    // Only project nodes join the path, so at a foreign node its last entry is the nearest project
    // ancestor. Each append is undone on the way out, also after a stop, so the list comes back as
    // it was given.
    const bool joins = assembler.isProject(node);
    if (joins)
        path.append(&node);
    bool stop = visit(node, path);
    for (qsizetype i = 0; !stop && i < node.children.size(); ++i)
        stop = walk(node.children.at(i), path, assembler, visit);
    if (joins)
        path.removeLast();
    return stop;
}

// Counts equal types from the end backwards: App, Column, Text against Card, Column, Text gives 2.
int commonTail(const QList<const InspectorNode*>& path, const QList<QString>& types)
{
    int n = 0;
    while (n < path.size() && n < types.size() && path.at(path.size() - 1 - n)->widgetType == types.at(types.size() - 1 - n))
        ++n;
    return n;
}

} // namespace

SelectionAssembler::SelectionAssembler(std::shared_ptr<InspectorSession> session, ProjectPaths paths)
    : session_(std::move(session)), paths_(std::move(paths))
{
}

QString SelectionAssembler::clip(const QString& text)
{
    // Counts code points rather than UTF-16 units, so a surrogate pair is not cut. The ellipsis
    // takes the last place: with a limit of 5, abcdef would become abcd…
    const QList<uint> points = text.toUcs4();
    if (points.size() <= kMaxTextCodePoints)
        return text;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), kMaxTextCodePoints - 1) + QStringLiteral("…");
}

std::optional<PreviewSourceLocation> SelectionAssembler::locationOf(const InspectorNode& node) const
{
    if (!node.file || !node.line || !node.column)
        return std::nullopt;
    const auto path = paths_.relativize(node.file);
    if (!path)
        return std::nullopt;
    return PreviewSourceLocation{*path, *node.line, *node.column};
}

bool SelectionAssembler::isProject(const InspectorNode& node) const
{
    return node.createdByLocalProject && locationOf(node).has_value();
}

std::optional<InspectorMatch> SelectionAssembler::locate(const InspectorNode& tree, const QString& valueId) const
{
    std::optional<InspectorMatch> found;
    QList<const InspectorNode*> path;
    walk(tree, path, *this, [&](const InspectorNode& node, const QList<const InspectorNode*>& at) {
        if (node.valueId != valueId)
            return false;
        found = InspectorMatch{at, &node};
        return true;
    });
    return found;
}

std::optional<InspectorMatch> SelectionAssembler::find(const InspectorNode& tree, const PreviewResolveQuery& query) const
{
    std::optional<InspectorMatch> best;
    // Starting at -1 lets a candidate with no common tail win when nothing scores higher. The
    // strict comparison below leaves ties with the first in tree order.
    int bestScore = -1;
    QList<const InspectorNode*> path;
    walk(tree, path, *this, [&](const InspectorNode& node, const QList<const InspectorNode*>& at) {
        if (node.widgetType != query.widgetType || !isProject(node) || locationOf(node) != query.location)
            return false;
        const int score = commonTail(at, query.pathTypes);
        if (score > bestScore) {
            bestScore = score;
            best = InspectorMatch{at, &node};
        }
        return false;
    });
    return best;
}

QCoro::Task<std::optional<PreviewSelection>> SelectionAssembler::fromSummary(InspectorNode node)
{
    std::optional<QString> substitutedFrom;
    bool rawAnswered = false;
    std::optional<InspectorNode> raw;
    try {
        raw = co_await session_->selectedRaw();
        rawAnswered = true;
    } catch (...) {
    }
    if (rawAnswered) {
        // A null answer ends it here, while a failed call only skips the comparison.
        if (!raw)
            co_return std::nullopt;
        if (raw->valueId != node.valueId) {
            // A differing raw widget of the project itself contradicts the summary, so there is no
            // selection; a foreign one is noted as what the summary node stands in for.
            if (raw->createdByLocalProject)
                co_return std::nullopt;
            substitutedFrom = raw->widgetType;
        }
    }
    std::optional<InspectorNode> tree;
    try {
        tree = co_await session_->summaryTree();
    } catch (...) {
    }
    std::optional<InspectorMatch> located = tree ? locate(*tree, node.valueId) : std::nullopt;
    const InspectorNode* treeNode = located ? located->node : nullptr;
    QList<const InspectorNode*> path = located ? located->path : QList<const InspectorNode*>{&node};
    const InspectorNode* chosen = &node;
    // A foreign node gives way to its nearest project ancestor: with App and Card above a
    // package's Padding, Card is chosen and Padding noted, unless the raw widget's type was noted
    // already. treeNode moves too, so text is sought among the children of the chosen widget.
    if (!isProject(node) && located && !located->path.isEmpty()) {
        if (!substitutedFrom)
            substitutedFrom = node.widgetType;
        chosen = located->path.last();
        treeNode = chosen;
    }
    // Awaited here rather than returned as a task, because the pointers lead into `tree` and
    // `node`, which live in this coroutine.
    PreviewSelection selection = co_await compose(path, treeNode, *chosen, substitutedFrom);
    co_return selection;
}

QCoro::Task<PreviewSelection> SelectionAssembler::fromMatch(InspectorMatch match)
{
    return compose(match.path, match.node, *match.node, std::nullopt);
}

QCoro::Task<PreviewSelection> SelectionAssembler::compose(QList<const InspectorNode*> path, const InspectorNode* treeNode,
                                                          const InspectorNode& node, std::optional<QString> substitutedFrom)
{
    const auto location = locationOf(node);
    const bool project = node.createdByLocalProject && location.has_value();
    // Text and size are asked for at once; either may fail without spoiling the selection.
    Completer<std::optional<QString>> text;
    Completer<std::optional<PreviewBounds>> size;
    attempt(textOf(node, treeNode), text);
    attempt(session_->sizeOf(node.valueId), size);
    const std::optional<QString> textValue = co_await text.future();
    const std::optional<PreviewBounds> bounds = co_await size.future();

    QList<PreviewPathNode> nodes;
    if (project) {
        for (const InspectorNode* entry : path) {
            const auto at = locationOf(*entry);
            nodes.append({entry->valueId, entry->widgetType, at});
            session_->remember(entry->valueId, entry->widgetType, at ? std::optional<QString>(at->toString()) : std::nullopt);
        }
        // The tree's copy of the node may not count as the project's even though `node` does; then
        // it is missing from the path and is added.
        if (nodes.isEmpty() || nodes.last().valueId != node.valueId)
            nodes.append({node.valueId, node.widgetType, location});
    }
    // Remembered last, so the chosen widget is the newest entry and is dropped after its
    // ancestors. This happens for foreign widgets too, with their location when one is known.
    session_->remember(node.valueId, node.widgetType, location ? std::optional<QString>(location->toString()) : std::nullopt);
    co_return PreviewSelection{.valueId = node.valueId,
                               .widgetType = node.widgetType,
                               .text = textValue,
                               .location = project ? location : std::nullopt,
                               .path = nodes,
                               .bounds = bounds,
                               .isProject = project,
                               .substitutedFrom = substitutedFrom};
}

QCoro::Task<std::optional<QString>> SelectionAssembler::textOf(const InspectorNode& node, const InspectorNode* treeNode)
{
    const QString valueId = node.valueId;
    auto own = co_await session_->textData(valueId);
    if (own && !own->isEmpty())
        co_return clip(*own);
    if (!treeNode)
        co_return std::nullopt;
    int asked = 0;
    for (const InspectorNode& child : treeNode->children) {
        if (child.widgetType != QLatin1String("Text"))
            continue;
        // At most three direct Text children are asked, one after the other; other types do not
        // count. For an Icon, an empty Text and a Text "Hi", the second question gives Hi.
        if (++asked > 3)
            break;
        auto childText = co_await session_->textData(child.valueId);
        if (childText && !childText->isEmpty())
            co_return clip(*childText);
    }
    co_return std::nullopt;
}

} // namespace varnel::preview_inspector
