#pragma once
// The clock and timetable of a trace's animation: the question grows in, lines shoot out to the
// seeds, the walk unfolds hop by hop (in waves by depth, or one hop after another), cross links fade
// in and the evidence badges pop up. It ticks on the kit's frame scheduler only while it plays.

#include "base/clock.h"
#include "knowledge_graph/trace/knowledge_trace.h"
#include "renewal_app/knowledge/trace/knowledge_trace_layout.h"
#include "vexa_kit/animation/frame_scheduler.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <optional>

namespace varnel::renewal_app {

// A stretch of the animation's clock, in seconds.
struct KnowledgeTraceWindow {
    double start = 0;
    double end = 0;
    bool operator==(const KnowledgeTraceWindow&) const = default;
};

class KnowledgeTraceMotion : public QObject {
    Q_OBJECT
    Q_PROPERTY(double time READ time NOTIFY changed)

public:
    // The clock is not owned and must outlive the motion; the scheduler may go first (the motion
    // then stops).
    KnowledgeTraceMotion(vexa_kit::FrameScheduler* scheduler, const varnel::Clock& clock, QObject* parent = nullptr);

    bool reduceMotion() const { return reduceMotion_; }
    // Set by the page on every build from the platform's reduce-motion setting.
    void setReduceMotion(bool reduce) { reduceMotion_ = reduce; }

    // Restarts the timetable from 0 for `layout`.
    void play(const KnowledgeTraceLayout& layout, int evidenceCount, knowledge_graph::KnowledgeTraversal traversal);
    // Jumps to the finished picture; notifies only when that changed something.
    void finish();
    void advance(double elapsed);
    void dispose();

    double time() const { return time_; }
    double end() const { return end_; }
    double evidenceStart() const { return evidenceStart_; }
    double badgeStart() const { return badgeStart_; }
    bool ticking() const { return ticker_.isActive(); }
    std::optional<double> arrival(const QString& id) const;
    std::optional<KnowledgeTraceWindow> seedWindow(const QString& id) const;
    std::optional<KnowledgeTraceWindow> hopWindow(qsizetype index) const;

    // Each 0 to 1: the question's growth, a node's fade-in (1 for a node that is not animated), an
    // evidence badge's pop and a window's progress (1 without a window).
    double question() const;
    double appear(const QString& id) const;
    double badge(qint64 rank) const;
    double window(const std::optional<KnowledgeTraceWindow>& window) const;

signals:
    void changed();

private:
    void schedule(const KnowledgeTraceLayout& layout, knowledge_graph::KnowledgeTraversal traversal, int evidenceCount);
    void onTick();

    const varnel::Clock& clock_;
    vexa_kit::FrameTicker ticker_;
    varnel::Timestamp tickerStart_{};
    double lastTick_ = 0;
    double time_ = 0;
    double end_ = 0;
    double evidenceStart_ = 0;
    double badgeStart_ = 0;
    QHash<QString, double> arrivals_;
    QHash<QString, KnowledgeTraceWindow> seedWindows_;
    QList<KnowledgeTraceWindow> hopWindows_;
    bool reduceMotion_ = false;
    bool disposed_ = false;
};

} // namespace varnel::renewal_app
