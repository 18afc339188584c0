/*
 * Carries state from the page controller to the view models of the toolbar, panes, map, trace and
 * evidence, and carries their callbacks back as controller operations. Data goes one way round: a
 * callback changes the controller, its changed signal runs sync(), and sync() hands the new values
 * on before emitting this model's own changed. The values last given are remembered, so costly
 * setters run only on a difference. The remaining functions work out from the controller's state
 * which body, main column and side column the page shows, and the texts around them.
 */
#include "renewal_app/knowledge/page/knowledge_page_model.h"

namespace varnel::renewal_app {

using Tab = KnowledgePageController::Tab;

KnowledgePageModel::KnowledgePageModel(KnowledgePageController& controller, QObject* parent)
    : QObject(parent), controller_(controller)
{
    // Callbacks are in place before the first sync() hands out values. That sync() is called
    // directly because the controller may not emit for some time. The callbacks hold a plain
    // pointer, so the controller must outlive this model.
    wire();
    connect(&controller_, &KnowledgePageController::changed, this, &KnowledgePageModel::sync);
    sync();
}

void KnowledgePageModel::wire()
{
    KnowledgePageController* page = &controller_;
    toolbar_.setOnTab([page](int index) { page->chooseTab(index); });
    toolbar_.setOnDocument([page](const KnowledgeDocument& document) { page->chooseDocument(document); });
    // One button both starts and stops: while a load runs it stops it, otherwise it starts one.
    // The documents pane's button below always loads, which replaces a running load.
    toolbar_.setOnReorganize([page] {
        if (page->loading())
            page->stop();
        else
            page->load();
    });
    documentsPane_.setOnSelect([page](const KnowledgeDocument& document) { page->selectDocument(document); });
    documentsPane_.setOnClose([page] { page->closeDocument(); });
    documentsPane_.setOnReorganize([page] { page->load(); });
    questionsPane_.setOnAnswer([page](const KnowledgeQuestionEntry& entry) { page->answerQuestion(entry); });
    sideDocument_.setReading(false);
    sideDocument_.setOnClose([page] { page->closeDocument(); });
    map_.attach(&page->graphController(), &page->mapMotion());
    map_.setOnPress([page](const QString& id) { page->pressNode(id); });
    map_.setOnDragging([page](bool dragging) { page->setDragging(dragging); });
    map_.setOnSize([page](const QString& id, QSizeF size) { page->reportSize(id, size); });
    const auto focus = [page](const std::optional<QString>& id) { page->setFocusedNode(id); };
    traceView_.setMotion(&page->traceMotion());
    traceView_.setOnFocus(focus);
    traceView_.setOnOpen([page](const knowledge_graph::KnowledgeTraceNode& node) { page->openNode(node); });
    evidence_.setOnFocus(focus);
    evidence_.setOnOpen([page](const knowledge_graph::KnowledgeEvidence& evidence) { page->openEvidence(evidence); });
    evidence_.setCanOpen([page](const knowledge_graph::KnowledgeEvidence& evidence) { return page->canOpen(evidence); });
    // Only the changed part is filled in; search() takes the question and the other setting from
    // the trace shown. Picking another traversal at depth 3 therefore repeats the same question at
    // depth 3.
    evidence_.setOnTraversal([page](knowledge_graph::KnowledgeTraversal traversal) { page->search({.traversal = traversal}); });
    evidence_.setOnDepth([page](int depth) { page->search({.depth = depth}); });
    evidence_.setOnReplay([page] { page->playTrace(); });
}

namespace {

// Keeps `now` as the value last given and answers whether it differs, so each view is told only
// what changed (the panes rebuild their rows on every word).
template <class T>
bool changedFrom(std::optional<T>& last, const T& now)
{
    // An empty `last` counts as different, so the first sync() passes on every value it compares,
    // even one that is itself an empty optional such as no progress.
    if (last && *last == now)
        return false;
    last = now;
    return true;
}

} // namespace

void KnowledgePageModel::sync()
{
    const KnowledgePageController& page = controller_;
    Given& given = given_;
    if (changedFrom(given.title, page.projectTitle()))
        toolbar_.setTitle(page.projectTitle());
    if (changedFrom(given.tabs, std::pair(page.tabLabels(), int(page.tab()))))
        toolbar_.setTabs(page.tabLabels(), int(page.tab()));
    if (changedFrom(given.loading, page.loading()))
        toolbar_.setLoading(page.loading());
    if (changedFrom(given.progress, page.progress()))
        rebuild_.setProgress(page.progress());
    // The revision stands for the whole list, which spares comparing every document. The open
    // questions are rebuilt together with the documents, so the same number covers them.
    if (changedFrom(given.documents, page.documentsRevision())) {
        toolbar_.setDocuments(page.documents());
        documentsPane_.setDocuments(page.documents());
        questionsPane_.setQuestions(page.openQuestions());
    }
    if (changedFrom(given.selected, page.selectedDocument()))
        documentsPane_.setSelected(page.selectedDocument());
    if (changedFrom(given.changes, static_cast<const QObject*>(page.changes())))
        documentsPane_.setChanges(page.changes());
    // With nothing selected the side document keeps its last content; side() then picks another
    // column, so that content is not the one chosen.
    if (const std::optional<KnowledgeDocument>& selected = page.selectedDocument()) {
        sideDocument_.setDocument(*selected);
        sideDocument_.setRange(page.selectedRange());
    }
    // The text scale is part of the key because the layout depends on it. Going from {4, 1.0} to
    // {4, 1.25} updates the trace view, while the evidence panel, keyed by revision 4 alone, is
    // left as it is.
    if (page.trace() && page.traceLayout()) {
        if (changedFrom(given.traced, std::pair(page.traceRevision(), page.textScale())))
            traceView_.setTrace(*page.trace(), *page.traceLayout(), page.textScale());
        if (changedFrom(given.viewFocus, page.focusedNodeId()))
            traceView_.setFocusedNodeId(page.focusedNodeId());
    }
    // Focus is remembered separately for the view and the panel, since each is told under its own
    // condition. A focus set while there is no trace is not recorded as given and is passed on
    // once a trace arrives.
    if (page.trace()) {
        if (changedFrom(given.evidence, page.traceRevision()))
            evidence_.setTrace(*page.trace());
        if (const qint64 drawn = page.traceLayout() ? page.traceLayout()->nodeSlots.size() : 0; changedFrom(given.drawn, drawn))
            evidence_.setDrawnCount(drawn);
        if (changedFrom(given.panelFocus, page.focusedNodeId()))
            evidence_.setFocusId(page.focusedNodeId());
    }
    // Before a graph is loaded the status is absent with no version, so the panel does not keep
    // the status of a graph that was cleared.
    const auto graphify = page.graph() ? std::pair(page.graph()->graphify(), page.graph()->graphifyVersion())
                                       : std::pair(knowledge_graph::GraphifyStatus::absent, std::optional<QString>());
    if (changedFrom(given.graphify, graphify))
        evidence_.setGraphify(graphify.first, graphify.second);
    // The map's graph is made anew by loads, whose reveal steps the controller does not announce.
    map_.refresh();
    map_.setDragging(page.dragging());
    publication_.setInputs(page.inputs().port, page.documents(), page.projectTitle());
    emit changed();
}

QString KnowledgePageModel::body() const
{
    // The order decides: loading hides an earlier error, and an error hides the missing root. An
    // empty project shows "empty" on the map tab only; its documents and questions tabs open as
    // usual, and the search path falls through to "columns".
    const KnowledgePageController& page = controller_;
    if (page.loading())
        return QStringLiteral("loading");
    if (page.error())
        return QStringLiteral("error");
    if (!page.inputs().root)
        return QStringLiteral("noDirectory");
    if (page.documents().isEmpty() && page.tab() == Tab::map)
        return QStringLiteral("empty");
    if (page.tab() == Tab::documents)
        return QStringLiteral("documents");
    if (page.tab() == Tab::questions)
        return QStringLiteral("questions");
    return QStringLiteral("columns");
}

QString KnowledgePageModel::main() const
{
    if (controller_.tab() == Tab::map)
        return QStringLiteral("map");
    // Both are needed, as the trace view is given its data only when trace and layout exist.
    if (controller_.trace() && controller_.traceLayout())
        return QStringLiteral("trace");
    return QStringLiteral("none");
}

QString KnowledgePageModel::side() const
{
    // A selected document covers the evidence, so opening evidence shows its source here and
    // closing the document brings the evidence list back.
    if (controller_.selectedDocument())
        return QStringLiteral("document");
    if (controller_.tab() == Tab::searchPath && controller_.trace())
        return QStringLiteral("evidence");
    return QStringLiteral("overview");
}

bool KnowledgePageModel::questionBar() const
{
    return controller_.questionBarShown() && (controller_.tab() == Tab::map || controller_.tab() == Tab::searchPath);
}

QStringList KnowledgePageModel::overviewQuestions() const
{
    // Same order and length as the controller's entries, because openOverviewQuestion() uses a
    // row's index to find the entry.
    QStringList texts;
    for (const KnowledgeQuestionEntry& entry : controller_.openQuestions())
        texts.append(entry.question.text);
    return texts;
}

QString KnowledgePageModel::footer() const
{
    // Three documents and a graph of 41 nodes give "문서 3개 · 그래프 노드 41 · 로컬 프로젝트". Without a graph
    // the middle part is left out.
    QStringList parts{QStringLiteral("문서 %1개").arg(controller_.documents().size())};
    if (controller_.graph())
        parts.append(QStringLiteral("그래프 노드 %1").arg(controller_.graph()->length()));
    parts.append(QStringLiteral("로컬 프로젝트"));
    return parts.join(QStringLiteral(" · "));
}

void KnowledgePageModel::openOverviewQuestion(int index)
{
    const QList<KnowledgeQuestionEntry>& questions = controller_.openQuestions();
    // An index outside the current list is ignored, which covers a row from before the questions
    // were replaced by a shorter list. The tab stays, so the document opens in the side column.
    if (index >= 0 && index < questions.size())
        controller_.openQuestion(questions[index].document);
}

} // namespace varnel::renewal_app
