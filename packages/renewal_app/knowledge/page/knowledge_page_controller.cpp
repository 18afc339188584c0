/*
 * Turns host inputs and view reports into the state of a knowledge page. An operation typically
 * changes its fields first and calls notify() last; notify() brings the watcher, the map motion,
 * the trace layout and the trace motion in line with the new state, then emits changed, so
 * listeners read settled values. Loads run as detached coroutines that carry the generation they
 * began with and drop their results once that number has moved on. The constructor already sets up
 * the folder watcher, but loading and trace requests wait for start(). Traces come from a local
 * search over the loaded graph or from the host, and both replace the same trace.
 */
#include "renewal_app/knowledge/page/knowledge_page_controller.h"

#include "base/async.h"
#include "base/failures.h"
#include "knowledge_graph/corpus/knowledge_read_cancelled.h"
#include "knowledge_graph/retrieval/knowledge_retriever.h"
#include "renewal_app/knowledge/map/knowledge_map_sections.h"
#include "renewal_app/knowledge/views/knowledge_pane_rules.h"

#include <QTimer>

namespace varnel::renewal_app {

namespace {

constexpr int kDefaultDepth = 2;

// What the page shows of a failed load: a file-system failure's own message, else the failure's
// text.
QString failureMessage(std::exception_ptr failure)
{
    // Rethrowing is the way to get back the type of a stored exception, so `failure` must not be
    // null.
    try {
        std::rethrow_exception(failure);
    } catch (const FileSystemError& error) {
        return error.message();
    } catch (const StateError& error) {
        return error.message();
    } catch (...) {
        return currentExceptionText(failure);
    }
}

} // namespace

KnowledgePageController::KnowledgePageController(KnowledgePageInputs inputs, KnowledgePageEnvironment environment, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)), environment_(std::move(environment)),
      graphController_(std::make_unique<graphview_plus::GraphController>())
{
    // The defaults are filled in before the motions are built, because both are given the
    // dereferenced clock. The scheduler may stay null; afterFrame() then uses a timer.
    if (!environment_.clock)
        environment_.clock = &SystemClock::instance();
    if (!environment_.open)
        environment_.open = &KnowledgeRepository::open;
    if (!environment_.watch)
        environment_.watch = [](const QString& root) { return std::make_unique<KnowledgeDocumentChanges>(root); };
    graphController_->setPhysicsEnabled(false);
    // The motion asks for sizes through this lookup, so it sees whatever reportSize() stored last;
    // a node that has not reported yet counts with its minimum size.
    mapMotion_ = std::make_unique<KnowledgeMapMotion>(
        *graphController_,
        [this](const QString& id) { return reportedSizes_.value(id, knowledgeMapMinNodeSize(id)); },
        environment_.scheduler, *environment_.clock);
    traceMotion_ = std::make_unique<KnowledgeTraceMotion>(environment_.scheduler, *environment_.clock);
    rewatch();
}

KnowledgePageController::~KnowledgePageController()
{
    // Moving the generation on makes the current-test of a running load answer false.
    ++generation_;
    mapMotion_->dispose();
    traceMotion_->dispose();
    if (changes_)
        changes_->dispose();
}

void KnowledgePageController::setInputs(KnowledgePageInputs inputs)
{
    const bool otherPath = inputs.root != inputs_.root;
    inputs_ = std::move(inputs);
    if (otherPath) {
        // The number moves on even before start(), when no load follows. The watcher is replaced
        // before load(), since loading() begins by checking the sources of the watcher in place.
        ++generation_;
        rewatch();
        if (started_)
            load();
    }
    // Must come after load(): for another root load() clears the trace at once, while the request
    // sets its own only after the frame, so the requested trace survives the change of project.
    if (started_)
        takeTraceRequest();
    notify();
}

void KnowledgePageController::start()
{
    // Later calls do nothing, so the first load runs once however often the view reports itself
    // ready.
    if (started_)
        return;
    started_ = true;
    load();
    takeTraceRequest();
}

void KnowledgePageController::setVisible(bool visible)
{
    if (visible_ == visible)
        return;
    visible_ = visible;
    notify();
}

void KnowledgePageController::setReduceMotion(bool reduce)
{
    if (reduceMotion_ == reduce)
        return;
    reduceMotion_ = reduce;
    notify();
}

void KnowledgePageController::setTextScale(double scale)
{
    // Zero and negative factors are ignored and the last usable scale stays. A new scale makes
    // notify() lay the trace out again.
    if (textScale_ == scale || scale <= 0)
        return;
    textScale_ = scale;
    notify();
}

void KnowledgePageController::rewatch()
{
    // The old watcher is disposed at once but deleted from the event loop, so code of its own that
    // is still on the stack can return first. release() leaves `changes_` null, which is how it
    // stays when there is no root.
    if (changes_) {
        changes_->dispose();
        changes_.release()->deleteLater();
    }
    if (inputs_.root)
        changes_ = environment_.watch(*inputs_.root);
}

QString KnowledgePageController::projectTitle() const
{
    if (inputs_.projectName)
        return *inputs_.projectName;
    return knowledgeProjectFolderName(inputs_.root);
}

QStringList KnowledgePageController::tabLabels() const
{
    // The order must match the values of Tab: chooseTab() casts an index straight to it. The
    // fourth label exists only with a trace, so index 3 is refused without one.
    QStringList labels{QStringLiteral("지도"), QStringLiteral("문서"), QStringLiteral("열린 질문")};
    if (trace_)
        labels.append(QStringLiteral("검색 경로"));
    return labels;
}

bool KnowledgePageController::questionBarShown() const
{
    return inputs_.root && !loading_ && !error_ && !documents_.isEmpty();
}

void KnowledgePageController::setDocuments(QList<KnowledgeDocument> documents)
{
    documents_ = std::move(documents);
    // Rebuilt with the list, so the entries belong to the documents now held. They follow document
    // order: two questions in the first document and one in the second give three entries, the
    // first two with the same document.
    openQuestions_.clear();
    for (const KnowledgeDocument& document : std::as_const(documents_))
        for (const KnowledgeOpenQuestion& question : KnowledgeOpenQuestion::parse(document.text))
            openQuestions_.append({document, question});
    ++documentsRevision_;
}

void KnowledgePageController::setTrace(std::optional<knowledge_graph::KnowledgeTrace> trace)
{
    trace_ = std::move(trace);
    ++traceRevision_;
}

void KnowledgePageController::load()
{
    // A second load() needs no stop() first; taking a new number already makes the running one
    // stale.
    const int generation = ++generation_;
    // Reloading the same root keeps the old content until the new one arrives. `loadedPath_` is
    // set only by a load that succeeds, so after a failed load of a new root the next attempt
    // clears again.
    if (loadedPath_ != inputs_.root) {
        setDocuments({});
        selected_.reset();
        range_.reset();
        graph_.reset();
        setTrace(std::nullopt);
        graphController_->setGraph({}, {});
    }
    loading_ = true;
    progress_.reset();
    error_.reset();
    notify();
    detach(loading(generation), QStringLiteral("loading the project's knowledge"));
}

QCoro::Task<void> KnowledgePageController::loading(int generation)
{
    const LifetimeGuard guard = lifetime_.guard();
    // Copied because setInputs() may replace the root while this coroutine is suspended.
    const std::optional<QString> directory = inputs_.root;
    std::exception_ptr failure;
    try {
        if (KnowledgeDocumentChanges* changes = changes_.get()) {
            QCoro::Task<void> checking = changes->checkSources();
            co_await std::move(checking);
            if (!guard.alive())
                co_return;
        }
        KnowledgeOpened opened;
        // Without a root the load still completes, with no documents and an empty graph, so
        // `graph_` is set and the loading state ends.
        if (!directory) {
            opened.graph = std::make_shared<const knowledge_graph::KnowledgeGraph>();
        } else {
            // Both callbacks hold their own guard and test it before anything else, since
            // isCurrent() reads a member of the controller.
            auto current = [this, guard, generation] { return guard.alive() && isCurrent(generation); };
            auto report = [this, guard, generation](const knowledge_graph::KnowledgeReadProgress& progress) {
                if (!guard.alive() || !isCurrent(generation))
                    return;
                progress_ = progress;
                notify();
            };
            QCoro::Task<KnowledgeOpened> opening = environment_.open(*directory, std::move(current), std::move(report));
            opened = co_await std::move(opening);
        }
        if (!guard.alive() || !isCurrent(generation))
            co_return;
        // Has to run before setDocuments(), which moves the documents out of `opened`.
        if (changes_)
            changes_->organized(opened.documents);
        buildKnowledgeMapGraph(*graphController_, *mapMotion_, directory, mapVisible());
        setDocuments(std::move(opened.documents));
        loadedPath_ = directory;
        graph_ = std::move(opened.graph);
        selected_.reset();
        // A finished load returns to the map, except from the search path, so a trace shown while
        // loading ran is not pushed aside.
        if (tab_ != Tab::searchPath)
            tab_ = Tab::map;
        loading_ = false;
        notify();
        co_return;
    } catch (const knowledge_graph::KnowledgeReadCancelled&) {
        // A newer load or a stop took over.
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // Any failure ends the load the same way, so none leaves the rebuild card spinning.
    if (!guard.alive() || !isCurrent(generation))
        co_return;
    loading_ = false;
    error_ = failureMessage(failure);
    notify();
}

void KnowledgePageController::stop()
{
    // The running load is not interrupted here; its results and reports are ignored from now on.
    // Documents still held from an earlier load of the same root stay on the page.
    ++generation_;
    loading_ = false;
    progress_.reset();
    notify();
}

void KnowledgePageController::search(const KnowledgeSearchRequest& request)
{
    // Each part falls back on its own. With a trace of depth 2, a request holding only depth 3
    // repeats the same question and traversal at depth 3. A text that is given but blank does not
    // fall back and ends the search here.
    const QString question = request.text.value_or(trace_ ? trace_->question : QString()).trimmed();
    if (!graph_ || question.isEmpty())
        return;
    const knowledge_graph::KnowledgeTraversal traversal =
        request.traversal.value_or(trace_ ? trace_->traversal : knowledge_graph::KnowledgeTraversal::bfs);
    const int depth = request.depth.value_or(trace_ ? int(trace_->depth) : kDefaultDepth);
    setTrace(knowledge_graph::KnowledgeRetriever::search(graph_, question, depth, traversal));
    tab_ = Tab::searchPath;
    selected_.reset();
    focused_.reset();
    notify();
}

// The text is passed even when the field is empty, so asking with an empty field does nothing
// instead of repeating the last question.
void KnowledgePageController::ask() { search({.text = questionField_.text()}); }

std::optional<KnowledgeDocument> KnowledgePageController::documentAt(const QString& path) const
{
    for (const KnowledgeDocument& document : documents_)
        if (document.path == path)
            return document;
    return std::nullopt;
}

bool KnowledgePageController::canOpen(const knowledge_graph::KnowledgeEvidence& evidence) const
{
    return documentAt(evidence.sourceFile).has_value();
}

void KnowledgePageController::openEvidence(const knowledge_graph::KnowledgeEvidence& evidence)
{
    selected_ = documentAt(evidence.sourceFile);
    const int start = int(evidence.line.value_or(1));
    range_ = KnowledgeLineRange{start, int(evidence.endLine.value_or(evidence.line.value_or(1)))};
    focused_ = evidence.nodeId;
    notify();
}

void KnowledgePageController::openNode(const knowledge_graph::KnowledgeTraceNode& node)
{
    // Evidence from the trace wins, as it carries a range and moves the focus. The node's own file
    // is the fallback: it selects at most one line and leaves the focus alone. With neither,
    // nothing changes.
    if (trace_)
        if (const std::optional<knowledge_graph::KnowledgeEvidence> evidence = trace_->evidenceFor(node.id)) {
            openEvidence(*evidence);
            return;
        }
    const std::optional<KnowledgeDocument> document = node.sourceFile ? documentAt(*node.sourceFile) : std::nullopt;
    if (!document)
        return;
    selected_ = document;
    if (node.line)
        range_ = KnowledgeLineRange{int(*node.line), int(*node.line)};
    else
        range_.reset();
    notify();
}

void KnowledgePageController::openQuestion(const KnowledgeDocument& document)
{
    selected_ = document;
    range_.reset();
    notify();
}

void KnowledgePageController::playTrace()
{
    if (trace_ && layout_)
        traceMotion_->play(*layout_, int(trace_->evidence.size()), trace_->traversal);
}

void KnowledgePageController::chooseTab(int index)
{
    if (index < 0 || index >= tabLabels().size())
        return;
    tab_ = Tab(index);
    notify();
}

void KnowledgePageController::chooseDocument(const KnowledgeDocument& document)
{
    tab_ = Tab::documents;
    selected_ = document;
    range_.reset();
    notify();
}

void KnowledgePageController::selectDocument(const KnowledgeDocument& document) { openQuestion(document); }

void KnowledgePageController::closeDocument()
{
    selected_.reset();
    focused_.reset();
    notify();
}

void KnowledgePageController::setFocusedNode(const std::optional<QString>& id)
{
    if (focused_ == id)
        return;
    focused_ = id;
    notify();
}

void KnowledgePageController::answerQuestion(const KnowledgeQuestionEntry& entry)
{
    if (inputs_.openSource) {
        inputs_.openSource(entry.document.path, entry.question.line.value_or(1));
        return;
    }
    chooseDocument(entry.document);
}

void KnowledgePageController::pressNode(const QString& id)
{
    // A node without a section compares unequal to the last index and so leads to the documents
    // tab. The last section leads to the questions.
    const std::optional<int> section = knowledgeMapSectionOf(id);
    tab_ = section == knowledgeMapSections().size() - 1 ? Tab::questions : Tab::documents;
    // Takes the first match in reading order, not in the order of `documents_`. If the section has
    // no document, the earlier selection stays.
    if (section)
        for (const KnowledgeDocument& document : knowledgeDocumentOrder(documents_))
            if (document.section() == *section) {
                selected_ = document;
                range_.reset();
                break;
            }
    notify();
}

void KnowledgePageController::setDragging(bool dragging)
{
    if (dragging_ == dragging)
        return;
    dragging_ = dragging;
    notify();
}

// Stored without notify(), so a view reporting its layout does not set off another round of
// updates.
void KnowledgePageController::reportSize(const QString& id, QSizeF size) { reportedSizes_.insert(id, size); }

void KnowledgePageController::back()
{
    if (inputs_.back)
        inputs_.back();
}

void KnowledgePageController::takeTraceRequest()
{
    if (!inputs_.trace || actedSerial_ == inputs_.trace->serial)
        return;
    // Recorded before the work is queued, so the same request arriving again before the frame is
    // not queued twice. The lambda keeps a copy, which later inputs cannot change.
    actedSerial_ = inputs_.trace->serial;
    afterFrame([this, request = *inputs_.trace] {
        questionField_.setText(request.trace.question);
        setTrace(request.trace);
        tab_ = Tab::searchPath;
        selected_.reset();
        focused_.reset();
        notify();
    });
}

void KnowledgePageController::afterFrame(std::function<void()> work)
{
    // With the timer, `this` is the context object, so the work is dropped if the controller is
    // destroyed first.
    if (environment_.scheduler)
        environment_.scheduler->addPostFrameCallback(this, std::move(work));
    else
        QTimer::singleShot(0, this, std::move(work));
}

void KnowledgePageController::notify()
{
    mapMotion_->setReduceMotion(reduceMotion_);
    traceMotion_->setReduceMotion(reduceMotion_);

    // The layout comes first because the play step below needs it. It depends on trace revision
    // and text scale: going from {1, 1.0} to {1, 1.25} makes a new layout and raises its revision,
    // while a change of tab keeps the old one.
    if (!trace_) {
        layout_.reset();
        layoutOf_.reset();
    } else if (const std::pair<int, double> of{traceRevision_, textScale_}; layoutOf_ != of) {
        layout_ = KnowledgeTraceLayout::of(*trace_, textScale_);
        layoutOf_ = of;
        ++layoutRevision_;
    }

    // Told only when the watcher or its activity differs; a new watcher has to be told even if the
    // activity is the same as before.
    if (changes_ && (lastWatcher_ != changes_.get() || lastWatcherActive_ != watcherActive()))
        changes_->setActive(watcherActive());
    lastWatcher_ = changes_.get();
    lastWatcherActive_ = watcherActive();

    // The first call only records the value, so the map neither reveals nor settles before its
    // visibility has really changed.
    if (const bool map = mapVisible(); lastMapVisible_ != map) {
        if (lastMapVisible_) {
            if (map)
                mapMotion_->reveal();
            else
                mapMotion_->settle();
        }
        lastMapVisible_ = map;
    }

    // Hiding the trace, which starting a load also does, finishes its motion. Showing it plays a
    // layout once: coming back to the tab with the same layout revision does not replay, but a new
    // trace or text scale does.
    const bool traceShown = traceVisible();
    if (!traceShown) {
        if (lastTraceVisible_.value_or(false))
            traceMotion_->finish();
    } else if (layout_ && layoutRevision_ != playedLayout_) {
        playedLayout_ = layoutRevision_;
        traceMotion_->play(*layout_, int(trace_->evidence.size()), trace_->traversal);
    }
    lastTraceVisible_ = traceShown;

    emit changed();
}

} // namespace varnel::renewal_app
