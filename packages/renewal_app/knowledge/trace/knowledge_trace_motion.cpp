/*
 * Works out when each seed, hop and badge of a layout appears, then runs a time from 0 to the end
 * of that plan. play() makes the plan and starts the ticker, each tick advances the time by what
 * the clock measured, and finish() jumps to the end. The query methods turn the current time into
 * a progress from 0 to 1 and change nothing, so a view may ask them in any order after changed().
 */
#include "renewal_app/knowledge/trace/knowledge_trace_motion.h"

#include <algorithm>

namespace varnel::renewal_app {


namespace {

constexpr double kTraceQuestionTime = 0.25;
constexpr double kTraceSeedStart = 0.15;
constexpr double kTraceSeedStagger = 0.07;
constexpr double kTraceSeedTime = 0.3;
constexpr double kTraceHopDelay = 0.1;
constexpr double kTraceHopTime = 0.4;
constexpr double kTraceDepthStep = 0.22;
// Depth-first hops all start within this many seconds.
constexpr double kTraceDepthSpan = 3;
constexpr double kTraceWave = 0.55;
constexpr double kTraceWaveStagger = 0.045;
constexpr double kTraceWaveSpread = 0.35;
constexpr double kTraceAppearTime = 0.18;
constexpr double kTraceBadgeStagger = 0.07;
constexpr double kTraceBadgeTime = 0.22;

double traceUnitClamp(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

} // namespace

KnowledgeTraceMotion::KnowledgeTraceMotion(vexa_kit::FrameScheduler* scheduler, const varnel::Clock& clock, QObject* parent)
    : QObject(parent), clock_(clock), ticker_([this] { onTick(); })
{
    ticker_.setScheduler(scheduler);
}

void KnowledgeTraceMotion::schedule(const KnowledgeTraceLayout& layout, knowledge_graph::KnowledgeTraversal traversal, int evidenceCount)
{
    arrivals_.clear();
    seedWindows_.clear();
    hopWindows_.clear();
    // The end of the last seed's entrance, which the hops wait for. Three seeds start at 0.15,
    // 0.22 and 0.29, so it is 0.59; without seeds it is the question's 0.25.
    double b = kTraceQuestionTime;
    const QList<KnowledgeTraceSlot> seeds = layout.seeds();
    for (qsizetype i = 0; i < seeds.size(); ++i) {
        const double start = kTraceSeedStart + kTraceSeedStagger * i;
        seedWindows_.insert(seeds[i].node.id, {start, start + kTraceSeedTime});
        arrivals_.insert(seeds[i].node.id, start + kTraceSeedTime);
        b = std::max(b, start + kTraceSeedTime);
    }
    const auto reaching = std::count_if(layout.hops.begin(), layout.hops.end(), [](const auto& hop) { return hop.reached.has_value(); });
    // Up to 13 hops keep the step of 0.22. More share the span: 50 hops start 0.06 apart.
    const double step = reaching == 0 ? kTraceDepthStep : std::min(kTraceDepthSpan / reaching, kTraceDepthStep);
    double e = b;
    QHash<qint64, int> sameDepth;
    for (const knowledge_graph::KnowledgeHop& hop : layout.hops) {
        if (!hop.reached)
            break;
        const double f = b + kTraceHopDelay;
        // Depth first runs the hops one after another in trace order; otherwise each depth is a
        // wave, with a small capped stagger inside it. With seeds done at 0.59, the third hop of
        // depth 2 starts at 0.69 + 0.55 + 0.09 = 1.33 and arrives at 1.73.
        const double g = traversal == knowledge_graph::KnowledgeTraversal::dfs
            ? f + hopWindows_.size() * step
            : f + (hop.depth - 1) * kTraceWave + std::min(sameDepth[hop.depth]++ * kTraceWaveStagger, kTraceWaveSpread);
        hopWindows_.append({g, g + kTraceHopTime});
        arrivals_.insert(*hop.reached, g + kTraceHopTime);
        e = std::max(e, g + kTraceHopTime);
    }
    evidenceStart_ = e + 0.1;
    badgeStart_ = e + 0.2;
    // The closing 0.25 outlasts the last badge's own 0.22, so badges ranked up to evidenceCount
    // are complete at the end.
    end_ = badgeStart_ + std::max(evidenceCount - 1, 0) * kTraceBadgeStagger + 0.25;
}

void KnowledgeTraceMotion::play(const KnowledgeTraceLayout& layout, int evidenceCount, knowledge_graph::KnowledgeTraversal traversal)
{
    // Comes first, because the reduced-motion and disposed case jumps to the end_ computed here.
    schedule(layout, traversal, evidenceCount);
    ticker_.stop();
    lastTick_ = 0;
    if (reduceMotion_ || disposed_) {
        time_ = end_;
    } else {
        time_ = 0;
        tickerStart_ = clock_.now();
        ticker_.start();
    }
    emit changed();
}

void KnowledgeTraceMotion::finish()
{
    // A motion already at its end stays silent, so repeated calls cause no needless repaint.
    const bool changes = ticker_.isActive() || time_ < end_;
    ticker_.stop();
    time_ = end_;
    if (changes)
        emit changed();
}

void KnowledgeTraceMotion::advance(double elapsed)
{
    time_ = std::min(end_, time_ + elapsed);
    if (time_ >= end_)
        ticker_.stop();
    emit changed();
}

void KnowledgeTraceMotion::onTick()
{
    const double elapsed = std::chrono::duration<double>(clock_.now() - tickerStart_).count();
    // The ticks measure time since the start, so the step is the difference from the last one:
    // readings of 0.016 and 0.050 advance by 0.016 and 0.034. Skipped frames therefore do not slow
    // the motion.
    const double previous = std::exchange(lastTick_, elapsed);
    advance(elapsed - previous);
}

void KnowledgeTraceMotion::dispose()
{
    ticker_.stop();
    ticker_.setScheduler(nullptr);
    // A later play() then goes straight to the end and does not start the ticker.
    disposed_ = true;
}

std::optional<double> KnowledgeTraceMotion::arrival(const QString& id) const
{
    const auto found = arrivals_.constFind(id);
    return found == arrivals_.constEnd() ? std::nullopt : std::optional(*found);
}

std::optional<KnowledgeTraceWindow> KnowledgeTraceMotion::seedWindow(const QString& id) const
{
    const auto found = seedWindows_.constFind(id);
    return found == seedWindows_.constEnd() ? std::nullopt : std::optional(*found);
}

std::optional<KnowledgeTraceWindow> KnowledgeTraceMotion::hopWindow(qsizetype index) const
{
    return index >= 0 && index < hopWindows_.size() ? std::optional(hopWindows_[index]) : std::nullopt;
}

double KnowledgeTraceMotion::question() const
{
    return traceUnitClamp(time_ / kTraceQuestionTime);
}

double KnowledgeTraceMotion::appear(const QString& id) const
{
    const std::optional<double> at = arrival(id);
    // The node fades in before its arrival and is complete at that moment: with an arrival at 0.45
    // it is half visible at 0.36. An id without an arrival counts as fully visible.
    return at ? traceUnitClamp((time_ - *at + kTraceAppearTime) / kTraceAppearTime) : 1;
}

double KnowledgeTraceMotion::badge(qint64 rank) const
{
    // Ranks count from 1, so rank 3 starts 0.14 after the first badge.
    return traceUnitClamp((time_ - badgeStart_ - (rank - 1) * kTraceBadgeStagger) / kTraceBadgeTime);
}

double KnowledgeTraceMotion::window(const std::optional<KnowledgeTraceWindow>& window) const
{
    // No window means complete, as for cross links, which schedule() gives none.
    return window ? traceUnitClamp((time_ - window->start) / (window->end - window->start)) : 1;
}

} // namespace varnel::renewal_app
