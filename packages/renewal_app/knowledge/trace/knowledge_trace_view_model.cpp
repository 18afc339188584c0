/*
 * Holds a trace, its layout, the focused node's chain and the canvas transform, and turns them
 * into values QML can bind to. Motion ticks and focus changes go through bump(), whose revision
 * makes bindings call the per-chip functions again. Those functions take an index into
 * layout_.nodeSlots, the order in which chips() writes its records. measure() sets the transform,
 * panBy() and zoomAt() change it until the next refit, and pointer events leave through the two
 * callbacks.
 */
#include "renewal_app/knowledge/trace/knowledge_trace_view_model.h"

#include <QEasingCurve>
#include <QVariantMap>
#include <algorithm>

namespace varnel::renewal_app {

// The curve overshoots 1 before settling there, so chips, badges and the question box briefly grow
// past full size. The input is clamped, the result is not.
double KnowledgeTraceViewModel::popOf(double value)
{
    return QEasingCurve(QEasingCurve::OutBack).valueForProgress(std::clamp(value, 0.0, 1.0));
}

void KnowledgeTraceViewModel::setTrace(const knowledge_graph::KnowledgeTrace& trace, const KnowledgeTraceLayout& layout, double scale)
{
    trace_ = trace;
    layout_ = layout;
    scale_ = scale;
    // The focus survives a new trace, but its chain has to be walked again through the new
    // parents.
    chain_ = focused_ ? std::optional(knowledgeTraceChain(trace_, *focused_)) : std::nullopt;
    emit layoutChanged();
    // Before the first measure() there is no viewport to fit into, so the fit waits for that call.
    if (!viewport_.isEmpty())
        measure(viewport_.width(), viewport_.height());
    bump();
}

void KnowledgeTraceViewModel::setMotion(KnowledgeTraceMotion* motion)
{
    // Drops the previous motion's connection, so that its ticks no longer raise the revision.
    disconnect(motionChanged_);
    // The QPointer turns null if the motion is destroyed, and the getters then return their
    // finished values.
    motion_ = motion;
    if (motion)
        motionChanged_ = connect(motion, &KnowledgeTraceMotion::changed, this, &KnowledgeTraceViewModel::bump);
    bump();
}

void KnowledgeTraceViewModel::setFocusedNodeId(const std::optional<QString>& id)
{
    focused_ = id;
    chain_ = id ? std::optional(knowledgeTraceChain(trace_, *id)) : std::nullopt;
    bump();
}

void KnowledgeTraceViewModel::bump()
{
    ++revision_;
    emit revisionChanged();
}

KnowledgeTraceEdgeList KnowledgeTraceViewModel::edges() const
{
    if (!motion_)
        return {};
    return knowledgeTraceEdges(layout_, *motion_, chain_);
}

QVariantList KnowledgeTraceViewModel::chips() const
{
    QVariantList chips;
    for (const KnowledgeTraceSlot& slot : layout_.nodeSlots) {
        const auto evidence = trace_.evidenceFor(slot.node.id);
        const bool seed = slot.ring == 0;
        const QString kind = knowledgeKindWord(slot.node.kind);
        chips.append(QVariantMap{{"id", slot.node.id},
                                 {"x", slot.at.x()},
                                 {"y", slot.at.y()},
                                 {"kindLine", seed ? QStringLiteral("시작 · ") + kind : kind},
                                 {"label", slot.node.label},
                                 {"seed", seed},
                                 {"emphasised", seed || evidence.has_value()},
                                 {"rank", evidence ? evidence->rank : 0}});
    }
    return chips;
}

double KnowledgeTraceViewModel::appearOf(int index) const
{
    // No motion means nothing is animated, so the chip counts as fully faded in.
    if (index < 0 || index >= layout_.nodeSlots.size() || !motion_)
        return 1;
    return motion_->appear(layout_.nodeSlots[index].node.id);
}

double KnowledgeTraceViewModel::chipOpacity(int index) const
{
    if (index < 0 || index >= layout_.nodeSlots.size())
        return 0;
    const KnowledgeTraceSlot& slot = layout_.nodeSlots[index];
    const bool emphasised = slot.ring == 0 || trace_.evidenceFor(slot.node.id).has_value();
    const bool inChain = !chain_ || chain_->contains(slot.node.id);
    // A node in the chain without a match or emphasis, halfway through its fade-in, gets 0.62 *
    // 0.5 = 0.31.
    return knowledgeChipOpacity(inChain, slot.node.score, emphasised) * appearOf(index);
}

double KnowledgeTraceViewModel::chipScale(int index) const
{
    return 0.82 + 0.18 * popOf(appearOf(index));
}

bool KnowledgeTraceViewModel::chipTakesPointer(int index) const
{
    // A chip ignores the pointer until it is half faded in.
    return appearOf(index) >= 0.5;
}

double KnowledgeTraceViewModel::badgeScale(int index) const
{
    if (index < 0 || index >= layout_.nodeSlots.size() || !motion_)
        return 1;
    const auto evidence = trace_.evidenceFor(layout_.nodeSlots[index].node.id);
    return evidence ? popOf(motion_->badge(evidence->rank)) : 0;
}

double KnowledgeTraceViewModel::questionOpacity() const
{
    return motion_ ? motion_->question() : 1;
}

double KnowledgeTraceViewModel::questionScale() const
{
    return 0.8 + 0.2 * popOf(questionOpacity());
}

void KnowledgeTraceViewModel::measure(double width, double height)
{
    viewport_ = {width, height};
    // Repeated calls with the same layout and size stop here; refitting would throw away the
    // user's pan and zoom.
    if (fitted_ && fitted_->first == layout_ && fitted_->second == viewport_)
        return;
    fitted_ = std::pair(layout_, viewport_);
    fit_ = knowledgeTraceFit(layout_.size, viewport_);
    emit transformChanged();
}

void KnowledgeTraceViewModel::clampPan()
{
    // The canvas may leave the viewport by at most the free margin on every side.
    const auto clampAxis = [](double at, double viewport, double content) {
        // With a viewport of 800, content of 1000 may sit from -440 to 240. Content of 200 gives a
        // low of 360 above the high of 240, and std::clamp needs ordered bounds, hence the min and
        // max.
        const double low = viewport - content - kPanMargin;
        const double high = kPanMargin;
        return std::clamp(at, std::min(low, high), std::max(low, high));
    };
    fit_.x = clampAxis(fit_.x, viewport_.width(), layout_.size.width() * fit_.scale);
    fit_.y = clampAxis(fit_.y, viewport_.height(), layout_.size.height() * fit_.scale);
}

void KnowledgeTraceViewModel::panBy(double dx, double dy)
{
    fit_.x += dx;
    fit_.y += dy;
    clampPan();
    emit transformChanged();
}

// Moves the origin so the canvas point under (x, y) stays put: with x 300, pan 100, scale 1 and
// factor 2, the pan becomes 300 - 200 * 2 = -100. Clamping the pan afterwards may still shift that
// point.
void KnowledgeTraceViewModel::zoomAt(double factor, double x, double y)
{
    const double zoom = std::clamp(fit_.scale * factor, kMinZoom, kMaxZoom);
    // Taken from the clamped zoom, not from factor, so the canvas doesn't drift once a zoom limit
    // is reached.
    const double applied = zoom / fit_.scale;
    fit_.x = x - (x - fit_.x) * applied;
    fit_.y = y - (y - fit_.y) * applied;
    fit_.scale = zoom;
    clampPan();
    emit transformChanged();
}

// Only reports the hover, with no id on leaving. The chain changes when setFocusedNodeId() is
// called.
void KnowledgeTraceViewModel::hover(int index, bool entered)
{
    if (!onFocus_ || index < 0 || index >= layout_.nodeSlots.size())
        return;
    onFocus_(entered ? std::optional(layout_.nodeSlots[index].node.id) : std::nullopt);
}

void KnowledgeTraceViewModel::open(int index)
{
    if (onOpen_ && index >= 0 && index < layout_.nodeSlots.size())
        onOpen_(layout_.nodeSlots[index].node);
}

} // namespace varnel::renewal_app
