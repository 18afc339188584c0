/*
 * Gives each shown node a body whose offset is added to the node's graph position, so a node can
 * glide on screen while its graph position stays put; here only the drag calls write graph
 * positions. Hovering, dragging, reveal() and pulse() change state and wake the ticker. Each later
 * tick runs advance(), which eases the looks once and then steps the springs, node offsets first
 * and edge bends after them. Once settled() finds everything near its target, snapAll() removes
 * the remainder and the ticker stops. fade(), settled() and snapAll() take their look targets from
 * looks(), so the three have to keep agreeing on what rest means.
 */
#include "renewal_app/knowledge/map/knowledge_map_motion.h"

#include <QEasingCurve>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace varnel::renewal_app {

using graphview_plus::GraphNode;
using graphview_plus::GraphNodePtr;

namespace {

// The offset's spring and the edge bend's spring (stiffness, damping), per second.
constexpr double kSpringStiffness = 180;
// Critical damping for stiffness 180 would be 2·√180 ≈ 26.8, so 19.9 lets a node overshoot
// slightly before it rests. The bend, at 11.1 against 2·√300 ≈ 34.6, swings back and forth several
// times.
constexpr double kSpringDamping = 19.9;
constexpr double kBendStiffness = 300;
constexpr double kBendDamping = 11.1;
// The bend bows against the relative sideways speed, at most this share of the edge and these pixels.
constexpr double kBendPerSpeed = 0.05;
// An edge 100 long may bow by 14; from a length of 200 on, the 28 pixel cap holds.
constexpr double kBendShare = 0.14;
constexpr double kBendMax = 28;
// Time constants of the looks' easing.
constexpr double kLiftTime = 0.06;
constexpr double kDimTime = 0.09;
constexpr double kLinkTime = 0.075;
constexpr double kPulseLength = 0.6;
constexpr double kPulseStagger = 0.035;
constexpr double kRingLength = 0.95;
constexpr double kRingDelay = 0.12;
constexpr double kRootAppearance = 0.42;
constexpr double kSectionAppearance = 0.38;
constexpr double kFirstSectionDelay = 0.1;
constexpr double kSectionStagger = 0.05;
constexpr double kSwirlSpeed = 150;
// The root is drawn fully opaque once this share of its appearance has passed.
constexpr double kRootOpaqueAt = 0.35;
constexpr double kGap = 14;
// A long stall counts as at most a quarter second of motion, which is about 60 sub-steps in one
// frame.
constexpr double kMaxFrame = 0.25;
constexpr double kSubStep = 1.0 / 240;
// Resting tolerances of the settle test.
constexpr double kRestDistance = 0.25;
constexpr double kRestSpeed = 5;
constexpr double kRestLook = 0.002;

double length(QPointF v) { return std::hypot(v.x(), v.y()); }

double ease(QEasingCurve::Type type, double t)
{
    return QEasingCurve(type).valueForProgress(t);
}

} // namespace

KnowledgeMapMotion::KnowledgeMapMotion(graphview_plus::GraphController& controller, SizeOf sizeOf,
                                       vexa_kit::FrameScheduler* scheduler, const varnel::Clock& clock, QObject* parent)
    : QObject(parent), controller_(controller), sizeOf_(std::move(sizeOf)), clock_(clock), ticker_([this] { onTick(); })
{
    ticker_.setScheduler(scheduler);
}

const KnowledgeMapBody* KnowledgeMapMotion::bodyOf(const QString& id) const
{
    const auto found = bodies_.find(id);
    return found == bodies_.end() ? nullptr : &found->second;
}

// Creates a default body on first use, whereas the const readers go through bodyOf() and fall back
// to plain values when there is none.
KnowledgeMapBody& KnowledgeMapMotion::bodyFor(const QString& id)
{
    return bodies_[id];
}

const QList<GraphNodePtr>& KnowledgeMapMotion::shownNodes() const
{
    return controller_.simulation().nodes();
}

// Looked up by id each time because a rebuilt graph has new node objects under the same ids. The
// result can be null, and callers then treat the map as having no drag.
GraphNodePtr KnowledgeMapMotion::draggedNode() const
{
    return draggedId_ ? controller_.nodeById(*draggedId_) : nullptr;
}

QPointF KnowledgeMapMotion::positionOf(const GraphNode& node) const
{
    const KnowledgeMapBody* body = bodyOf(node.id);
    return body ? node.position + body->offset : node.position;
}

double KnowledgeMapMotion::scaleOf(const QString& id) const
{
    const KnowledgeMapBody* body = bodyOf(id);
    if (!body)
        return 1;
    // OutBack runs past 1 before it ends there, so a node briefly grows beyond its final size.
    // Sections start at 0.86 and the root at 0.72, and a full lift adds 6 percent.
    const double t = ease(QEasingCurve::OutBack, body->appear());
    const double grown = id == kRootId ? 0.72 + 0.28 * t : 0.86 + 0.14 * t;
    return grown * (1 + 0.06 * body->lift);
}

double KnowledgeMapMotion::opacityOf(const QString& id) const
{
    const KnowledgeMapBody* body = bodyOf(id);
    if (!body)
        return 1;
    const double appear = id == kRootId ? std::clamp(body->appear() / kRootOpaqueAt, 0.0, 1.0) : body->appear();
    // A fully dimmed node keeps 40 percent of its opacity.
    return std::clamp(ease(QEasingCurve::OutCubic, appear) * (1 - 0.6 * body->dim), 0.0, 1.0);
}

double KnowledgeMapMotion::liftOf(const QString& id) const
{
    const KnowledgeMapBody* body = bodyOf(id);
    return body ? body->lift : 0;
}

KnowledgeMapMotion::Looks KnowledgeMapMotion::looks(const QString& id) const
{
    // A drag takes precedence over hovering. With a section in focus, it and the root stay bright,
    // the others dim, and only that section's edge is highlighted; with the root in focus nothing
    // dims and every section's edge is highlighted.
    const std::optional<QString> focus = draggedId_ ? draggedId_ : hoveredId_;
    const bool related = !focus || id == *focus || id == kRootId || *focus == kRootId;
    Looks looks;
    looks.dim = related ? 0 : 1;
    looks.lift = id == draggedId_ ? 1 : id == hoveredId_ ? 0.6 : 0;
    looks.link = focus && id != kRootId && (id == *focus || *focus == kRootId) ? 1 : 0;
    return looks;
}

void KnowledgeMapMotion::hover(const QString& id, bool entered)
{
    // Leaving clears the hover only if it still belongs to this node, because the next node's
    // enter may arrive before this one's leave.
    if (entered)
        hoveredId_ = id;
    else if (hoveredId_ == id)
        hoveredId_.reset();
    wake();
}

void KnowledgeMapMotion::beginDrag(GraphNode& node)
{
    // The node is taken where it is seen, so the pointer holds it without a jump.
    KnowledgeMapBody& body = bodyFor(node.id);
    // The offset has to be added to the position before it is cleared. Clearing the delay as well
    // lets a node grabbed while it still waits for its swirl go on appearing under the pointer.
    node.position += body.offset;
    body.offset = {};
    body.velocity = {};
    body.target = {};
    body.delay = 0;
    draggedId_ = node.id;
    dragDelta_ = {};
    dragVelocity_ = {};
    controller_.beginDrag(node);
    wake();
}

void KnowledgeMapMotion::dragBy(GraphNode& node, QPointF delta)
{
    controller_.dragTo(node, node.position + delta);
    // Movement adds up here until the next frame turns it into a speed, so several pointer events
    // within one frame count together.
    dragDelta_ += delta;
    wake();
}

void KnowledgeMapMotion::endDrag(GraphNode& node)
{
    controller_.endDrag(node);
    if (draggedId_ == node.id)
        draggedId_.reset();
    // Neighbours the dropped node still covers move out of its way for good; their offset takes up
    // the move, so they glide there instead of jumping.
    for (const GraphNodePtr& other : shownNodes()) {
        if (other.get() == &node)
            continue;
        KnowledgeMapBody& body = bodyFor(other->id);
        const QPointF away = clearance(*other, node);
        if (!away.isNull()) {
            const QPointF moved = clampToCanvas(other->position + away);
            // The sum of position and offset stays the same across the move. If a neighbour has to
            // go 30 and has already sprung 10 aside, its offset becomes -20 and glides to 0; if it
            // had sprung the full 30, nothing moves on screen.
            body.offset -= moved - other->position;
            other->position = moved;
        }
        body.target = {};
    }
    wake();
}

QList<GraphNodePtr> KnowledgeMapMotion::clockwise(const GraphNode& root) const
{
    QList<GraphNodePtr> others;
    for (const GraphNodePtr& node : shownNodes()) {
        if (node->id != kRootId)
            others.append(node);
    }
    // Measured from straight up, growing clockwise on a y-down canvas.
    const auto angle = [&root](const GraphNodePtr& node) {
        const QPointF d = node->position - root.position;
        // Up gives 0, right π/2 and left 3π/2: atan2 returns -π/2 for left, and adding 2π before
        // fmod brings it into the range from 0 to 2π. The stable sort keeps nodes at equal angles
        // in list order.
        return std::fmod(std::atan2(d.x(), -d.y()) + 2 * std::numbers::pi, 2 * std::numbers::pi);
    };
    std::stable_sort(others.begin(), others.end(),
                     [&angle](const GraphNodePtr& a, const GraphNodePtr& b) { return angle(a) < angle(b); });
    return others;
}

void KnowledgeMapMotion::reveal()
{
    const GraphNodePtr root = controller_.nodeById(kRootId);
    if (!root || reduceMotion_) {
        settle();
        return;
    }
    KnowledgeMapBody& rootBody = bodyFor(kRootId);
    rootBody.reset();
    rootBody.duration = kRootAppearance;
    rootBody.age = 0;

    const QList<GraphNodePtr> order = clockwise(*root);
    for (qsizetype i = 0; i < order.size(); ++i) {
        const QPointF d = order[i]->position - root->position;
        const double a = length(d);
        KnowledgeMapBody& body = bodyFor(order[i]->id);
        body.reset();
        // Each section starts on top of the root and swings out along the clockwise tangent.
        body.offset = -d;
        // For a section straight above the root, d is (0, -a) and the tangent is (1, 0), so it
        // sets off to the right. A section lying exactly on the root has no direction and gets no
        // push, which avoids dividing by zero.
        body.velocity = a == 0 ? QPointF() : QPointF(-d.y() / a, d.x() / a) * kSwirlSpeed;
        body.delay = kFirstSectionDelay + kSectionStagger * double(i);
        body.duration = kSectionAppearance;
        body.age = 0;
    }
    // Starting below zero makes the ring wait: -0.12 / 0.95 ≈ -0.126, which fade() brings to 0
    // after 0.12 seconds.
    ringProgress_ = -kRingDelay / kRingLength;
    wake();
}

void KnowledgeMapMotion::pulse()
{
    const GraphNodePtr root = controller_.nodeById(kRootId);
    if (!root || reduceMotion_)
        return;
    const QList<GraphNodePtr> order = clockwise(*root);
    // Negative phases stagger the pulse clockwise. The eighth node starts at -0.245 / 0.6 ≈ -0.41
    // and so reaches 0 after 0.245 seconds.
    for (qsizetype i = 0; i < order.size(); ++i)
        bodyFor(order[i]->id).pulsePhase = -(kPulseStagger * double(i)) / kPulseLength;
    ringProgress_ = 0;
    wake();
}

void KnowledgeMapMotion::settle()
{
    snapAll();
    stop();
    emit changed();
}

void KnowledgeMapMotion::advance(double elapsed)
{
    const double dt = std::clamp(elapsed, 0.0, kMaxFrame);
    if (reduceMotion_) {
        snapAll();
        return;
    }
    // The drag speed goes half way to the newest sample each frame, which smooths uneven pointer
    // events: 8 pixels in 0.016 seconds is 500 per second, so from rest it reads 250, then 375.
    // Without movement it halves every frame. When no time has passed, the delta is kept for the
    // next frame instead of being divided by zero.
    if (dt > 0) {
        dragVelocity_ += (dragDelta_ / dt - dragVelocity_) * 0.5;
        dragDelta_ = {};
    }
    fade(dt);
    // Semi-implicit Euler in short sub-steps keeps the stiff springs stable at any frame rate.
    double remaining = dt;
    // The small threshold ignores what rounding leaves over after the subtractions, so a frame of
    // 1/60 second takes four sub-steps and no tiny fifth.
    while (remaining > 1e-9) {
        const double step = std::min(remaining, kSubStep);
        integrate(step);
        remaining -= step;
    }
}

void KnowledgeMapMotion::fade(double dt)
{
    // Each factor is the share of the remaining distance still left after dt, so two half frames
    // ease exactly as far as one whole frame. For the lift, 0.06 seconds leave about 37 percent.
    const double kLift = std::exp(-dt / kLiftTime);
    const double kDim = std::exp(-dt / kDimTime);
    const double kLink = std::exp(-dt / kLinkTime);
    for (const GraphNodePtr& node : shownNodes()) {
        KnowledgeMapBody& body = bodyFor(node->id);
        const Looks target = looks(node->id);
        body.lift += (target.lift - body.lift) * (1 - kLift);
        body.dim += (target.dim - body.dim) * (1 - kDim);
        body.link += (target.link - body.link) * (1 - kLink);
        if (body.pulsePhase < 1)
            body.pulsePhase += dt / kPulseLength;
    }
    if (ringProgress_ < 1)
        ringProgress_ += dt / kRingLength;
}

void KnowledgeMapMotion::integrate(double h)
{
    const GraphNodePtr dragged = draggedNode();
    for (const GraphNodePtr& node : shownNodes()) {
        KnowledgeMapBody& body = bodyFor(node->id);
        // A waiting node neither ages nor moves; it keeps its starting offset and velocity until
        // the delay has run out.
        if (body.delay > 0) {
            body.delay -= h;
            continue;
        }
        if (body.age < body.duration)
            body.age += h;
        // The pointer places the dragged node, so no spring may pull on it, though it still ages
        // above.
        if (node == dragged)
            continue;
        // The target is worked out anew in every sub-step, so neighbours follow the drag and
        // spring home once it ends.
        body.target = dragged ? clearance(*node, *dragged) : QPointF();
        body.velocity += ((body.target - body.offset) * kSpringStiffness - body.velocity * kSpringDamping) * h;
        body.offset += body.velocity * h;
    }
    bendEdges(h);
}

QPointF KnowledgeMapMotion::velocityOf(const GraphNode& node)
{
    // The integrator skips the dragged node, which leaves its body's velocity at zero; the
    // smoothed pointer speed stands in so that its edge still bends.
    return node.id == draggedId_ ? dragVelocity_ : bodyFor(node.id).velocity;
}

void KnowledgeMapMotion::bendEdges(double h)
{
    const GraphNodePtr root = controller_.nodeById(kRootId);
    if (!root)
        return;
    const QPointF p = positionOf(*root);
    const QPointF rootVelocity = velocityOf(*root);
    for (const GraphNodePtr& node : shownNodes()) {
        if (node->id == kRootId)
            continue;
        const QPointF d = positionOf(*node) - p;
        const double r = length(d);
        QPointF target;
        // Ends this close give no usable direction. That covers sections waiting on top of the
        // root, which already carry their swirl velocity but must not bend yet.
        if (r > 1) {
            // The edge bows against the relative sideways motion of its two ends.
            const QPointF n(-d.y() / r, d.x() / r);
            const double sideways = QPointF::dotProduct(velocityOf(*node) - rootVelocity, n);
            const double limit = std::min(kBendShare * r, kBendMax);
            target = n * std::clamp(-kBendPerSpeed * sideways, -limit, limit);
        }
        KnowledgeMapBody& body = bodyFor(node->id);
        body.bendVelocity += ((target - body.bend) * kBendStiffness - body.bendVelocity * kBendDamping) * h;
        body.bend += body.bendVelocity * h;
    }
}

QPointF KnowledgeMapMotion::clearance(const GraphNode& node, const GraphNode& from) const
{
    // Measured between graph positions, without offsets, so a neighbour's own sidestep does not
    // change its target. A section 100 wide, lying 100 to the right of a root 120 wide, needs 50 +
    // 60 + 14 = 124 and is pushed 24 further right.
    const QPointF d = node.position - from.position;
    const double distance = length(d);
    // A node exactly under the other one steps straight up.
    const QPointF direction = distance < 0.001 ? QPointF(0, -1) : d / distance;
    const double overlap = extent(node.id, direction) + extent(from.id, direction) + kGap - distance;
    return overlap > 0 ? direction * overlap : QPointF();
}

double KnowledgeMapMotion::extent(const QString& id, QPointF direction) const
{
    const QSizeF size = sizeOf_(id);
    // The root is drawn round.
    if (id == kRootId)
        return size.width() / 2;
    // Half the length of the box's shadow on the line along the direction. For a box of 100 by 44
    // and direction (0.6, 0.8) this is (60 + 35.2) / 2 = 47.6. Once the shadows of two shapes are
    // apart, the shapes cannot overlap.
    return (std::abs(direction.x()) * size.width() + std::abs(direction.y()) * size.height()) / 2;
}

QPointF KnowledgeMapMotion::clampToCanvas(QPointF point) const
{
    const QSizeF half = controller_.canvasSize() / 2;
    // Positions count from zero at the middle of this range, so a width of 848 allows x from -424
    // to 424. The node's point is bounded, not its box.
    return {std::clamp(point.x(), -half.width(), half.width()), std::clamp(point.y(), -half.height(), half.height())};
}

void KnowledgeMapMotion::snapAll()
{
    const GraphNodePtr dragged = draggedNode();
    for (const GraphNodePtr& node : shownNodes()) {
        KnowledgeMapBody& body = bodyFor(node->id);
        body.delay = 0;
        body.age = body.duration;
        // Rest during a drag is not zero: neighbours stay aside for as long as the dragged node
        // covers them.
        body.target = !dragged || node == dragged ? QPointF() : clearance(*node, *dragged);
        body.offset = body.target;
        body.velocity = {};
        body.bend = {};
        body.bendVelocity = {};
        const Looks target = looks(node->id);
        body.lift = target.lift;
        body.dim = target.dim;
        body.link = target.link;
        body.pulsePhase = 1;
    }
    ringProgress_ = 1;
    dragDelta_ = {};
    dragVelocity_ = {};
}

bool KnowledgeMapMotion::settled() const
{
    if (ringProgress_ < 1 || !dragDelta_.isNull() || length(dragVelocity_) > kRestSpeed)
        return false;
    for (const GraphNodePtr& node : shownNodes()) {
        const KnowledgeMapBody* body = bodyOf(node->id);
        if (!body)
            continue;
        const Looks target = looks(node->id);
        // Offset and speed both have to be small, since a spring passing its target is fast and
        // one at its turning point is far away.
        const bool rests = body->delay <= 0 && body->appear() >= 1 && body->pulsePhase >= 1
                           && length(body->offset - body->target) <= kRestDistance && length(body->velocity) <= kRestSpeed
                           && length(body->bend) <= kRestDistance && length(body->bendVelocity) <= kRestSpeed
                           && std::abs(body->lift - target.lift) <= kRestLook && std::abs(body->dim - target.dim) <= kRestLook
                           && std::abs(body->link - target.link) <= kRestLook;
        if (!rests)
            return false;
    }
    return true;
}

void KnowledgeMapMotion::wake()
{
    // A disposed motion has no ticker to start; its page is going away.
    if (disposed_ || ticker_.isActive())
        return;
    // While the ticker runs, the early return above keeps the time base. Resetting it then would
    // turn the next frame into a mere time mark and lose its motion.
    lastTick_.reset();
    tickerStart_ = clock_.now();
    ticker_.start();
}

void KnowledgeMapMotion::stop()
{
    if (ticker_.isActive())
        ticker_.stop();
    lastTick_.reset();
}

void KnowledgeMapMotion::onTick()
{
    const double now = std::chrono::duration<double>(clock_.now() - tickerStart_).count();
    const std::optional<double> previous = std::exchange(lastTick_, now);
    // The first frame after a start only marks the time; the gap before it is no motion.
    if (!previous)
        return;
    advance(now - *previous);
    if (settled()) {
        snapAll();
        stop();
    }
    // Sent after a possible stop, so listeners of the last frame read the snapped values and see
    // the ticker idle.
    emit changed();
}

void KnowledgeMapMotion::dispose()
{
    stop();
    ticker_.setScheduler(nullptr);
    disposed_ = true;
}

} // namespace varnel::renewal_app
