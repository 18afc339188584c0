/*
 * Gives QML a read-only view of one trace: the short getters answer straight from the stored
 * trace, the longer ones are built on demand, and nothing derived is cached. C++ pushes state in
 * through the setters and takes the user's choices out through std::function callbacks, which may
 * be left unset. One changed() signal serves all the properties, so a setter whose value a
 * property reads has to emit it.
 */
#pragma once
// The evidence panel's texts and presses for QML: the header with the count and the replay, the
// search's traversal and depth choices, the counts and graph-file lines, and one card per evidence.

#include "knowledge_graph/graph/graphify_status.h"
#include "knowledge_graph/trace/knowledge_trace.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::renewal_app {

class KnowledgeEvidencePanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(QString question READ question NOTIFY changed)
    Q_PROPERTY(bool depthFirst READ depthFirst NOTIFY changed)
    Q_PROPERTY(int depth READ depth NOTIFY changed)
    Q_PROPERTY(QString countsLine READ countsLine NOTIFY changed)
    // Empty when every word was found.
    Q_PROPERTY(QString missingLine READ missingLine NOTIFY changed)
    Q_PROPERTY(QString graphifyLine READ graphifyLine NOTIFY changed)
    // Empty when there is evidence.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    // One record per evidence: rank, nodeId, label, kind, location, excerpt, hasExcerpt, pathLine,
    // canOpen, focused.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)

public:
    using QObject::QObject;

    void setTrace(const knowledge_graph::KnowledgeTrace& trace);
    void setGraphify(knowledge_graph::GraphifyStatus status, const std::optional<QString>& version);
    void setDrawnCount(qint64 drawn);
    void setFocusId(const std::optional<QString>& id);
    // Neither this callback nor the other setOn ones feed a property, so setting them emits
    // nothing. This one gets a node id when the pointer enters a card and nullopt when it leaves.
    void setOnFocus(std::function<void(const std::optional<QString>&)> onFocus) { onFocus_ = std::move(onFocus); }
    void setOnOpen(std::function<void(const knowledge_graph::KnowledgeEvidence&)> onOpen) { onOpen_ = std::move(onOpen); }
    // Emits changed(), because the cards carry this predicate's answer for their evidence.
    void setCanOpen(std::function<bool(const knowledge_graph::KnowledgeEvidence&)> canOpen);
    void setOnTraversal(std::function<void(knowledge_graph::KnowledgeTraversal)> onTraversal) { onTraversal_ = std::move(onTraversal); }
    void setOnDepth(std::function<void(int)> onDepth) { onDepth_ = std::move(onDepth); }
    void setOnReplay(std::function<void()> onReplay) { onReplay_ = std::move(onReplay); }

    QString heading() const { return QStringLiteral("근거 %1").arg(trace_.evidence.size()); }
    QString question() const { return trace_.question; }
    // Comes from the trace itself, so pressing the other choice shows only after a trace made with
    // it is set.
    bool depthFirst() const { return trace_.traversal == knowledge_graph::KnowledgeTraversal::dfs; }
    int depth() const { return static_cast<int>(trace_.depth); }
    QString countsLine() const;
    QString missingLine() const;
    QString graphifyLine() const;
    QString emptyText() const;
    QVariantList cards() const;

    Q_INVOKABLE void replay();
    Q_INVOKABLE void traverse(bool depthFirst);
    Q_INVOKABLE void chooseDepth(int depth);
    Q_INVOKABLE void hover(int rank, bool entered);
    Q_INVOKABLE void open(int rank);

signals:
    void changed();

private:
    std::optional<knowledge_graph::KnowledgeEvidence> evidenceOfRank(int rank) const;

    // A copy of the caller's trace; later changes to the original reach the panel only through
    // setTrace().
    knowledge_graph::KnowledgeTrace trace_;
    knowledge_graph::GraphifyStatus status_ = knowledge_graph::GraphifyStatus::absent;
    std::optional<QString> version_;
    // Passed to the counts line together with the trace; 0 until setDrawnCount() is called.
    qint64 drawn_ = 0;
    // Empty while no node is focused. hover() does not write it; the owner does, through
    // setFocusId().
    std::optional<QString> focusId_;
    std::function<void(const std::optional<QString>&)> onFocus_;
    std::function<void(const knowledge_graph::KnowledgeEvidence&)> onOpen_;
    std::function<bool(const knowledge_graph::KnowledgeEvidence&)> canOpen_;
    std::function<void(knowledge_graph::KnowledgeTraversal)> onTraversal_;
    std::function<void(int)> onDepth_;
    std::function<void()> onReplay_;
};

} // namespace varnel::renewal_app
