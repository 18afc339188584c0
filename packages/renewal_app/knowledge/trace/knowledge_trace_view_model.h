#pragma once
// The trace view's state for QML: the layout's chips and question box, what the motion and the
// hovered chain make of them on every frame, and the pan and zoom of the canvas, fitted again only
// when the layout or the viewport size changes.

#include "knowledge_graph/trace/knowledge_trace.h"
#include "renewal_app/knowledge/trace/knowledge_trace_layout.h"
#include "renewal_app/knowledge/trace/knowledge_trace_motion.h"
#include "renewal_app/knowledge/trace/knowledge_trace_rules.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::renewal_app {

class KnowledgeTraceViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double canvasWidth READ canvasWidth NOTIFY layoutChanged)
    Q_PROPERTY(double canvasHeight READ canvasHeight NOTIFY layoutChanged)
    Q_PROPERTY(double centerX READ centerX NOTIFY layoutChanged)
    Q_PROPERTY(double centerY READ centerY NOTIFY layoutChanged)
    Q_PROPERTY(double layoutScale READ layoutScale NOTIFY layoutChanged)
    Q_PROPERTY(QString question READ question NOTIFY layoutChanged)
    Q_PROPERTY(bool nothingFound READ nothingFound NOTIFY layoutChanged)
    // One record per slot: id, x, y, kindLine, label, seed, emphasised, rank (0 without evidence).
    Q_PROPERTY(QVariantList chips READ chips NOTIFY layoutChanged)
    // Counts the motion's and the focus's changes; bindings to the per-frame functions read it.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
    Q_PROPERTY(double questionOpacity READ questionOpacity NOTIFY revisionChanged)
    Q_PROPERTY(double questionScale READ questionScale NOTIFY revisionChanged)
    Q_PROPERTY(double zoom READ zoom NOTIFY transformChanged)
    Q_PROPERTY(double panX READ panX NOTIFY transformChanged)
    Q_PROPERTY(double panY READ panY NOTIFY transformChanged)

public:
    using QObject::QObject;

    static constexpr double kMinZoom = 0.2;
    static constexpr double kMaxZoom = 3;
    static constexpr double kPanMargin = 240;

    // The motion is not owned and must outlive the model.
    void setTrace(const knowledge_graph::KnowledgeTrace& trace, const KnowledgeTraceLayout& layout, double scale);
    void setMotion(KnowledgeTraceMotion* motion);
    void setFocusedNodeId(const std::optional<QString>& id);
    void setOnFocus(std::function<void(const std::optional<QString>&)> onFocus) { onFocus_ = std::move(onFocus); }
    void setOnOpen(std::function<void(const knowledge_graph::KnowledgeTraceNode&)> onOpen) { onOpen_ = std::move(onOpen); }

    const KnowledgeTraceLayout& layout() const { return layout_; }
    const std::optional<QSet<QString>>& chain() const { return chain_; }
    KnowledgeTraceEdgeList edges() const;

    double canvasWidth() const { return layout_.size.width(); }
    double canvasHeight() const { return layout_.size.height(); }
    double centerX() const { return layout_.center.x(); }
    double centerY() const { return layout_.center.y(); }
    double layoutScale() const { return scale_; }
    QString question() const { return trace_.question; }
    bool nothingFound() const { return layout_.nodeSlots.isEmpty(); }
    QVariantList chips() const;
    int revision() const { return revision_; }
    double questionOpacity() const;
    double questionScale() const;
    double zoom() const { return fit_.scale; }
    double panX() const { return fit_.x; }
    double panY() const { return fit_.y; }

    // Per chip, by its place in `chips`.
    Q_INVOKABLE double chipOpacity(int index) const;
    Q_INVOKABLE double chipScale(int index) const;
    Q_INVOKABLE bool chipTakesPointer(int index) const;
    Q_INVOKABLE double badgeScale(int index) const;
    // Ease-out-back, the pop of chips and badges.
    Q_INVOKABLE static double popOf(double value);

    // The viewport's size; refits when it or the layout changed since the last fit.
    Q_INVOKABLE void measure(double width, double height);
    Q_INVOKABLE void panBy(double dx, double dy);
    // Zooms by `factor` keeping the viewport point (x, y) in place.
    Q_INVOKABLE void zoomAt(double factor, double x, double y);
    Q_INVOKABLE void hover(int index, bool entered);
    Q_INVOKABLE void open(int index);

signals:
    void layoutChanged();
    void revisionChanged();
    void transformChanged();

private:
    void bump();
    void clampPan();
    double appearOf(int index) const;

    knowledge_graph::KnowledgeTrace trace_;
    KnowledgeTraceLayout layout_;
    double scale_ = 1;
    QPointer<KnowledgeTraceMotion> motion_;
    QMetaObject::Connection motionChanged_;
    std::optional<QString> focused_;
    std::optional<QSet<QString>> chain_;
    std::function<void(const std::optional<QString>&)> onFocus_;
    std::function<void(const knowledge_graph::KnowledgeTraceNode&)> onOpen_;
    int revision_ = 0;
    KnowledgeTraceFit fit_;
    QSizeF viewport_;
    std::optional<std::pair<KnowledgeTraceLayout, QSizeF>> fitted_;
};

} // namespace varnel::renewal_app
