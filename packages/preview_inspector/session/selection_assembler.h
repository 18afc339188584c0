#pragma once
// Turns the inspector's nodes into a PreviewSelection (source location, project path, text, size),
// and finds a widget again from a PreviewResolveQuery after the app restarted. A fresh one is made
// for each use; the tree a match points into must outlive the match.

#include "preview_inspector/selection/preview_resolve_query.h"
#include "preview_inspector/selection/preview_selection.h"
#include "preview_inspector/session/inspector_node.h"
#include "preview_inspector/session/inspector_session.h"
#include "preview_inspector/session/project_paths.h"

#include <QList>
#include <memory>
#include <optional>

namespace varnel::preview_inspector {

// A node of a summary tree with its project path (outermost first, ending with the node when it is
// the project's), pointing into the tree.
struct InspectorMatch {
    QList<const InspectorNode*> path;
    const InspectorNode* node = nullptr;
};

class SelectionAssembler {
public:
    static constexpr int kMaxTextCodePoints = 200;

    SelectionAssembler(std::shared_ptr<InspectorSession> session, ProjectPaths paths);

    // The selection for the summary widget the app reports as selected; null when the widget picked
    // is another project widget (the app has not caught up yet) or nothing is picked.
    QCoro::Task<std::optional<PreviewSelection>> fromSummary(InspectorNode node);
    QCoro::Task<PreviewSelection> fromMatch(InspectorMatch match);
    // The project widget of the query's type and place whose path types share the longest tail with
    // the query's; ties go to the first in pre-order.
    std::optional<InspectorMatch> find(const InspectorNode& tree, const PreviewResolveQuery& query) const;
    std::optional<PreviewSourceLocation> locationOf(const InspectorNode& node) const;
    bool isProject(const InspectorNode& node) const;

    // At most 200 code points; a longer text keeps 199 and ends with "…".
    static QString clip(const QString& text);

private:
    std::optional<InspectorMatch> locate(const InspectorNode& tree, const QString& valueId) const;
    QCoro::Task<PreviewSelection> compose(QList<const InspectorNode*> path, const InspectorNode* treeNode,
                                          const InspectorNode& node, std::optional<QString> substitutedFrom);
    QCoro::Task<std::optional<QString>> textOf(const InspectorNode& node, const InspectorNode* treeNode);

    std::shared_ptr<InspectorSession> session_;
    ProjectPaths paths_;
};

} // namespace varnel::preview_inspector
