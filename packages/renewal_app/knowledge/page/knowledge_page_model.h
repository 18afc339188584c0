/*
 * Puts the view models of one page behind a single QObject whose properties read from a controller
 * it holds by reference. QML reaches the nested models through constant pointers, while the
 * remaining properties share one change signal, so one emission makes every binding to them read
 * again. In the other direction, the inline commands and setters hand their call to the controller
 * and keep no copy of the value. A record of optionals remembers what the nested models were last
 * handed, so that equal values can be told from new ones.
 */
#pragma once
// The knowledge page's view state for QML over its controller: which body and side panel show, the
// question bar, the overview's texts, and the models of the views the page is made of (toolbar,
// rebuild card, documents and questions panes, document view, map, trace view, evidence panel,
// publication tools), each given what it shows only when that changed and each press sent back to
// the controller.

#include "renewal_app/knowledge/map/knowledge_map_model.h"
#include "renewal_app/knowledge/page/knowledge_page_controller.h"
#include "renewal_app/knowledge/publication/knowledge_publication_tools_model.h"
#include "renewal_app/knowledge/trace/knowledge_evidence_panel_model.h"
#include "renewal_app/knowledge/trace/knowledge_trace_view_model.h"
#include "renewal_app/knowledge/views/knowledge_document_view_model.h"
#include "renewal_app/knowledge/views/knowledge_documents_pane_model.h"
#include "renewal_app/knowledge/views/knowledge_questions_pane_model.h"
#include "renewal_app/knowledge/views/knowledge_rebuild_card_model.h"
#include "renewal_app/knowledge/views/knowledge_toolbar_model.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace varnel::renewal_app {

// The nested models are value members, so the pointers given to QML live exactly as long as this
// object. That is what allows their properties to be CONSTANT: an address never changes, only what
// the model behind it shows.
class KnowledgePageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the knowledge page")
    Q_PROPERTY(varnel::renewal_app::KnowledgeToolbarModel* toolbar READ toolbar CONSTANT)
    Q_PROPERTY(varnel::renewal_app::KnowledgeRebuildCardModel* rebuild READ rebuild CONSTANT)
    Q_PROPERTY(varnel::renewal_app::KnowledgeDocumentsPaneModel* documentsPane READ documentsPane CONSTANT)
    Q_PROPERTY(varnel::renewal_app::KnowledgeQuestionsPaneModel* questionsPane READ questionsPane CONSTANT)
    Q_PROPERTY(varnel::renewal_app::KnowledgeDocumentViewModel* sideDocument READ sideDocument CONSTANT)
    Q_PROPERTY(varnel::renewal_app::KnowledgeMapModel* map READ map CONSTANT)
    Q_PROPERTY(varnel::renewal_app::KnowledgeTraceViewModel* traceView READ traceView CONSTANT)
    Q_PROPERTY(varnel::renewal_app::KnowledgeEvidencePanelModel* evidence READ evidence CONSTANT)
    Q_PROPERTY(varnel::renewal_app::KnowledgePublicationToolsModel* publication READ publication CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* question READ question CONSTANT)
    // "loading", "error", "noDirectory", "empty", "documents", "questions" or "columns".
    Q_PROPERTY(QString body READ body NOTIFY changed)
    // In the columns: "map", "trace" or "none".
    Q_PROPERTY(QString main READ main NOTIFY changed)
    // "document", "evidence" or "overview".
    Q_PROPERTY(QString side READ side NOTIFY changed)
    Q_PROPERTY(bool questionBar READ questionBar NOTIFY changed)
    Q_PROPERTY(bool askEnabled READ askEnabled NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString overviewTitle READ overviewTitle NOTIFY changed)
    Q_PROPERTY(bool overviewHint READ overviewHint NOTIFY changed)
    Q_PROPERTY(QStringList overviewQuestions READ overviewQuestions NOTIFY changed)
    Q_PROPERTY(QString footer READ footer NOTIFY changed)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY changed)
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY changed)

public:
    // The controller is not owned and must outlive the model.
    explicit KnowledgePageModel(KnowledgePageController& controller, QObject* parent = nullptr);

    KnowledgePageController& controller() { return controller_; }
    KnowledgeToolbarModel* toolbar() { return &toolbar_; }
    KnowledgeRebuildCardModel* rebuild() { return &rebuild_; }
    KnowledgeDocumentsPaneModel* documentsPane() { return &documentsPane_; }
    KnowledgeQuestionsPaneModel* questionsPane() { return &questionsPane_; }
    KnowledgeDocumentViewModel* sideDocument() { return &sideDocument_; }
    KnowledgeMapModel* map() { return &map_; }
    KnowledgeTraceViewModel* traceView() { return &traceView_; }
    KnowledgeEvidencePanelModel* evidence() { return &evidence_; }
    KnowledgePublicationToolsModel* publication() { return &publication_; }
    // This is the controller's own field, not a copy. The property is CONSTANT, so the controller
    // has to keep the same field object for as long as the page is shown.
    vexa_kit::TextEditingController* question() { return &controller_.questionField(); }

    QString body() const;
    QString main() const;
    QString side() const;
    bool questionBar() const;
    // Without a graph the pointer is null and asking is disabled. ask() below does not repeat this
    // test; it passes straight on to the controller.
    bool askEnabled() const { return controller_.graph() != nullptr; }
    // No error and an empty error text look the same to QML: both arrive as an empty string.
    QString errorText() const { return controller_.error().value_or(QString()); }
    // The count is taken at each read, so three open questions give "열린 질문 3". A binding sees a
    // new count only after changed().
    QString overviewTitle() const { return QStringLiteral("열린 질문 %1").arg(controller_.openQuestions().size()); }
    bool overviewHint() const { return controller_.documents().isEmpty(); }
    QStringList overviewQuestions() const;
    QString footer() const;
    double textScale() const { return controller_.textScale(); }
    // Nothing is stored or emitted here. The getter reads the controller back, so a binding
    // follows only once changed() is emitted.
    void setTextScale(double scale) { controller_.setTextScale(scale); }
    bool reducedMotion() const { return controller_.reduceMotion(); }
    void setReducedMotion(bool reduce) { controller_.setReduceMotion(reduce); }

    Q_INVOKABLE void ask() { controller_.ask(); }
    // Retrying is a complete load by the controller, not a repeat of the single step that failed.
    Q_INVOKABLE void retry() { controller_.load(); }
    Q_INVOKABLE void back() { controller_.back(); }
    Q_INVOKABLE void openOverviewQuestion(int index);

signals:
    // One signal serves all properties that are not CONSTANT, so a new property has to be covered
    // by the same emission or its bindings go stale.
    void changed();

private:
    void wire();
    void sync();

    // Declared before the view models, so it is bound before any of them is constructed and their
    // initialisers can use it.
    KnowledgePageController& controller_;
    KnowledgeToolbarModel toolbar_;
    KnowledgeRebuildCardModel rebuild_;
    KnowledgeDocumentsPaneModel documentsPane_;
    KnowledgeQuestionsPaneModel questionsPane_;
    KnowledgeDocumentViewModel sideDocument_;
    KnowledgeMapModel map_;
    KnowledgeTraceViewModel traceView_;
    KnowledgeEvidencePanelModel evidence_;
    KnowledgePublicationToolsModel publication_;
    // What the views were last given.
    struct Given {
        // An empty optional means "never given", which differs from every real value. A first
        // false for loading therefore still counts as new, where a plain bool starting at false
        // would hide it.
        std::optional<QString> title;
        std::optional<std::pair<QStringList, int>> tabs;
        std::optional<bool> loading;
        // Two levels are needed: the outer one tells whether anything was given, the inner one
        // whether there was progress. "Given: no progress" is thus distinct from "nothing given
        // yet". The other doubled optionals here work the same way.
        std::optional<std::optional<knowledge_graph::KnowledgeReadProgress>> progress;
        std::optional<int> documents;
        std::optional<std::optional<KnowledgeDocument>> selected;
        // Only the address is kept, without ownership, so it serves to compare identity and must
        // not be followed.
        std::optional<const QObject*> changes;
        // Pairs compare as a whole: a difference in either half makes the pair new.
        std::optional<std::pair<int, double>> traced;
        std::optional<std::optional<QString>> viewFocus;
        std::optional<int> evidence;
        std::optional<qint64> drawn;
        std::optional<std::optional<QString>> panelFocus;
        std::optional<std::pair<knowledge_graph::GraphifyStatus, std::optional<QString>>> graphify;
    };
    Given given_;
};

} // namespace varnel::renewal_app
