#pragma once
// The knowledge page's state and operations, apart from any view: the documents and graph of the
// last completed load, the selected document and line range, the trace shown with its layout, the
// focused node, the tab, the load's error and progress, and the objects the page owns for its life
// (the map's graph controller and motion, the trace motion, the question text, the document change
// watcher of the project). Every load, stop, directory change and disposal moves the generation on,
// and a load's results, reports and failures count only while its generation is current. Changes an
// operation makes together are told in one `changed`.

#include "base/clock.h"
#include "base/lifetime.h"
#include "graphview_plus/graph/graph_controller.h"
#include "knowledge_graph/corpus/knowledge_corpus_reader.h"
#include "knowledge_graph/graph/knowledge_graph.h"
#include "knowledge_graph/trace/knowledge_trace.h"
#include "renewal_app/knowledge/documents/knowledge_document.h"
#include "renewal_app/knowledge/documents/knowledge_document_changes.h"
#include "renewal_app/knowledge/documents/knowledge_repository.h"
#include "renewal_app/knowledge/map/knowledge_map_motion.h"
#include "renewal_app/knowledge/page/knowledge_page_inputs.h"
#include "renewal_app/knowledge/trace/knowledge_trace_layout.h"
#include "renewal_app/knowledge/trace/knowledge_trace_motion.h"
#include "renewal_app/knowledge/views/knowledge_document_reading.h"
#include "renewal_app/knowledge/views/knowledge_questions_pane_model.h"
#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/text_field/text_editing_controller.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QSizeF>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::renewal_app {

// What the page is given besides its inputs; a test gives other ones.
struct KnowledgePageEnvironment {
    using Opener = std::function<QCoro::Task<KnowledgeOpened>(QString directory,
                                                              knowledge_graph::KnowledgeCorpusReader::CurrentTest isCurrent,
                                                              knowledge_graph::KnowledgeCorpusReader::ProgressCallback onProgress)>;
    // The frames both motions tick on and the post-frame work waits for; none: the next turn of
    // the event loop stands in for the frame.
    vexa_kit::FrameScheduler* scheduler = nullptr;
    const Clock* clock = &SystemClock::instance();
    // KnowledgeRepository::open unless given.
    Opener open;
    // The change watcher of a project folder; the system's unless given.
    std::function<std::unique_ptr<KnowledgeDocumentChanges>(const QString& root)> watch;
};

// Each part absent takes the current trace's, else the default.
struct KnowledgeSearchRequest {
    std::optional<QString> text;
    std::optional<knowledge_graph::KnowledgeTraversal> traversal;
    std::optional<int> depth;
};

class KnowledgePageController : public QObject {
    Q_OBJECT

public:
    enum class Tab { map = 0, documents = 1, questions = 2, searchPath = 3 };

    KnowledgePageController(KnowledgePageInputs inputs, KnowledgePageEnvironment environment, QObject* parent = nullptr);
    ~KnowledgePageController() override;

    // The host's new inputs: a new root path drops the running load and loads the new project; a
    // new trace request is acted on after the current frame.
    void setInputs(KnowledgePageInputs inputs);
    const KnowledgePageInputs& inputs() const { return inputs_; }
    // After the first build: the first load, and the trace request the page was made with.
    void start();
    // The page's item shown or hidden (the main window hides the knowledge slot elsewhere).
    void setVisible(bool visible);
    void setReduceMotion(bool reduce);
    // The text scaler's factor times the kit theme's scaling.
    void setTextScale(double scale);

    // State.
    const QList<KnowledgeDocument>& documents() const { return documents_; }
    const std::optional<KnowledgeDocument>& selectedDocument() const { return selected_; }
    const std::optional<KnowledgeLineRange>& selectedRange() const { return range_; }
    const std::shared_ptr<const knowledge_graph::KnowledgeGraph>& graph() const { return graph_; }
    const std::optional<knowledge_graph::KnowledgeTrace>& trace() const { return trace_; }
    const std::optional<QString>& focusedNodeId() const { return focused_; }
    const std::optional<QString>& error() const { return error_; }
    bool loading() const { return loading_; }
    const std::optional<knowledge_graph::KnowledgeReadProgress>& progress() const { return progress_; }
    bool dragging() const { return dragging_; }
    Tab tab() const { return tab_; }
    int generation() const { return generation_; }
    const std::optional<QString>& loadedPath() const { return loadedPath_; }
    bool visible() const { return visible_; }
    bool reduceMotion() const { return reduceMotion_; }
    double textScale() const { return textScale_; }
    // Move on whenever the document list, the trace or its layout is another one.
    int documentsRevision() const { return documentsRevision_; }
    int traceRevision() const { return traceRevision_; }

    // Derived values.
    QString projectTitle() const;
    QStringList tabLabels() const;
    const QList<KnowledgeQuestionEntry>& openQuestions() const { return openQuestions_; }
    bool questionBarShown() const;
    bool watcherActive() const { return visible_ && tab_ == Tab::documents; }
    bool mapVisible() const { return visible_ && tab_ == Tab::map; }
    bool traceVisible() const { return visible_ && tab_ == Tab::searchPath && !loading_; }
    const std::optional<KnowledgeTraceLayout>& traceLayout() const { return layout_; }

    // Owned objects.
    graphview_plus::GraphController& graphController() { return *graphController_; }
    KnowledgeMapMotion& mapMotion() { return *mapMotion_; }
    KnowledgeTraceMotion& traceMotion() { return *traceMotion_; }
    vexa_kit::TextEditingController& questionField() { return questionField_; }
    KnowledgeDocumentChanges* changes() const { return changes_.get(); }
    // The size each map node's view had at its last layout.
    const QHash<QString, QSizeF>& reportedSizes() const { return reportedSizes_; }

    // Operations.
    void load();
    void stop();
    void search(const KnowledgeSearchRequest& request = {});
    void ask();
    std::optional<KnowledgeDocument> documentAt(const QString& path) const;
    void openEvidence(const knowledge_graph::KnowledgeEvidence& evidence);
    void openNode(const knowledge_graph::KnowledgeTraceNode& node);
    void openQuestion(const KnowledgeDocument& document);
    void playTrace();
    bool canOpen(const knowledge_graph::KnowledgeEvidence& evidence) const;

    // What the views report.
    void chooseTab(int index);
    // From the toolbar's materials menu: the documents tab at that document.
    void chooseDocument(const KnowledgeDocument& document);
    void selectDocument(const KnowledgeDocument& document);
    void closeDocument();
    void setFocusedNode(const std::optional<QString>& id);
    void answerQuestion(const KnowledgeQuestionEntry& entry);
    // A map node's button: "08 열린 질문" opens the questions tab, every other node the documents
    // tab, and a section with documents selects its first one.
    void pressNode(const QString& id);
    void setDragging(bool dragging);
    void reportSize(const QString& id, QSizeF size);
    // The page's way back, offered only without a directory.
    void back();

signals:
    void changed();

private:
    QCoro::Task<void> loading(int generation);
    bool isCurrent(int generation) const { return generation == generation_; }
    void setDocuments(QList<KnowledgeDocument> documents);
    void setTrace(std::optional<knowledge_graph::KnowledgeTrace> trace);
    void rewatch();
    void takeTraceRequest();
    void afterFrame(std::function<void()> work);
    // Follows the derived values: the watcher's activity, the map's reveal and settle, the trace's
    // layout and play, both motions' reduce-motion flag. Then tells the views.
    void notify();

    KnowledgePageInputs inputs_;
    KnowledgePageEnvironment environment_;
    std::unique_ptr<graphview_plus::GraphController> graphController_;
    std::unique_ptr<KnowledgeMapMotion> mapMotion_;
    std::unique_ptr<KnowledgeTraceMotion> traceMotion_;
    vexa_kit::TextEditingController questionField_;
    std::unique_ptr<KnowledgeDocumentChanges> changes_;
    QHash<QString, QSizeF> reportedSizes_;

    QList<KnowledgeDocument> documents_;
    QList<KnowledgeQuestionEntry> openQuestions_;
    std::optional<KnowledgeDocument> selected_;
    std::optional<KnowledgeLineRange> range_;
    std::shared_ptr<const knowledge_graph::KnowledgeGraph> graph_;
    std::optional<knowledge_graph::KnowledgeTrace> trace_;
    std::optional<QString> focused_;
    std::optional<QString> error_;
    bool loading_ = true;
    std::optional<knowledge_graph::KnowledgeReadProgress> progress_;
    bool dragging_ = false;
    Tab tab_ = Tab::map;
    int generation_ = 0;
    std::optional<QString> loadedPath_;

    bool started_ = false;
    bool visible_ = false;
    bool reduceMotion_ = false;
    double textScale_ = 1;
    int documentsRevision_ = 0;
    int traceRevision_ = 0;
    std::optional<KnowledgeTraceLayout> layout_;
    // What the layout was made of, and the layout played last.
    std::optional<std::pair<int, double>> layoutOf_;
    int layoutRevision_ = 0;
    int playedLayout_ = 0;
    std::optional<bool> lastMapVisible_;
    std::optional<bool> lastTraceVisible_;
    std::optional<bool> lastWatcherActive_;
    const KnowledgeDocumentChanges* lastWatcher_ = nullptr;
    std::optional<qint64> actedSerial_;
    Lifetime lifetime_{QStringLiteral("the knowledge page")};
};

} // namespace varnel::renewal_app
