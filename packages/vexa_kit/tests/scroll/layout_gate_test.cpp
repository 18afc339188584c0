// The layout gate and its scope: laid-out pieces pass at once, others after the first frame that finds
// them laid out (without asking for frames), pieces removed while waiting never reach the registrar
// above, a new target takes over the admitted pieces, and nested scopes gate once.

#include "vexa_kit/scroll/layout_gated_selection_scope.h"
#include "vexa_kit/testing/manual_frame_source.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Fake selectable whose laidOut flag is a plain field, so a test decides between frames when the
// gate will find the piece laid out. The default of true stands for a piece that needs no waiting.
struct GatePiece final : GatedSelectable {
    explicit GatePiece(QString n, bool laidOut = true) : name(std::move(n)), laidOut(laidOut) {}
    bool hasBeenLaidOut() const override { return laidOut; }
    QString name;
    bool laidOut;
};

struct RecordingRegistrar final : SelectionRegistrar {
    // The casts here and in remove() are unchecked: every selectable that reaches this registrar
    // has to be a GatePiece, otherwise reading name is undefined behaviour.
    void add(GatedSelectable* s) override { log << "add " + static_cast<GatePiece*>(s)->name; }
    void remove(GatedSelectable* s) override { log << "remove " + static_cast<GatePiece*>(s)->name; }
    QStringList log;
};

// A selection area above the scroll views: publishes its recording registrar.
class RecordingSelectionArea : public QQuickItem {
public:
    // Must stay declared before the publication, which takes its address. Members are destroyed in
    // reverse order, so the publication goes away while the registrar still exists.
    RecordingRegistrar registrar;
    ScopePublication<SelectionRegistrarValue> published{this, &registrar};
};

struct GateFrames {
    ManualFrameSource frames;
    // Holds a pointer to frames, so it is declared after it and destroyed first.
    FrameScheduler scheduler{&frames};
    // Another animation asks for a frame; the gate's check runs after it.
    void frame()
    {
        // Without this request the tick would have no frame to run for the gate, because adding a
        // pending piece leaves the frame source inactive.
        scheduler.scheduleFrame();
        frames.tick();
    }
};

TEST(LayoutGate, LaidOutPiecesPassAtOnceOthersAfterAFrameThatFindsThemLaidOut)
{
    // Declared first in each test so that the scheduler outlives the registrar built on it.
    GateFrames f;
    RecordingRegistrar outer;
    LayoutGatedSelectionRegistrar registrar(f.scheduler);
    registrar.setTarget(&outer);
    GatePiece text("text");
    GatePiece container("container", false);
    registrar.add(&text);
    registrar.add(&container);
    EXPECT_EQ(outer.log, QStringList{"add text"});
    EXPECT_FALSE(f.frames.active()) << "the gate asks for no frame of its own";

    // The container still reports false here, so this frame's check must keep it waiting rather
    // than admit or drop it.
    f.frame();
    EXPECT_EQ(outer.log, QStringList{"add text"}) << "still without a size";
    container.laidOut = true;
    f.frame();
    EXPECT_EQ(outer.log, (QStringList{"add text", "add container"}));
    EXPECT_TRUE(registrar.gate()->pending().isEmpty());
    // Both pieces are admitted by now. A gate that still checked old entries would log a third
    // line.
    f.frame();
    EXPECT_EQ(outer.log.size(), 2) << "no recheck once nothing waits";
}

TEST(LayoutGate, APieceRemovedWhilePendingNeverReachesTheRegistrarAbove)
{
    GateFrames f;
    RecordingRegistrar outer;
    LayoutGatedSelectionRegistrar registrar(f.scheduler);
    registrar.setTarget(&outer);
    GatePiece container("container", false);
    // Never added to the registrar, so removing it below must not send a remove to the target for
    // a piece the target has never seen.
    GatePiece stranger("stranger");
    registrar.add(&container);
    registrar.remove(&container);
    // Set after the removal so that the frame would admit the container if it were still waiting.
    // With the flag left false, the empty log would prove nothing.
    container.laidOut = true;
    f.frame();
    registrar.remove(&stranger);
    EXPECT_TRUE(outer.log.isEmpty());
    EXPECT_TRUE(registrar.admitted().isEmpty());
}

TEST(LayoutGate, ANewTargetTakesOverTheAdmittedPiecesInOrder)
{
    GateFrames f;
    RecordingRegistrar first;
    RecordingRegistrar second;
    LayoutGatedSelectionRegistrar registrar(f.scheduler);
    registrar.setTarget(&first);
    GatePiece a("a");
    GatePiece b("b");
    registrar.add(&a);
    registrar.add(&b);
    // The switch has to leave the old target empty, otherwise both would hold the same pieces.
    // Each log covers one target, so the test fixes the order within a target but not whether the
    // removals come before the additions.
    registrar.setTarget(&second);
    EXPECT_EQ(first.log, (QStringList{"add a", "add b", "remove a", "remove b"}));
    EXPECT_EQ(second.log, (QStringList{"add a", "add b"}));
    registrar.remove(&a);
    EXPECT_EQ(second.log.last(), "remove a");
    // Clearing the target also withdraws what is still admitted. Piece a was removed just before,
    // so b is the one left.
    registrar.setTarget(nullptr);
    EXPECT_EQ(second.log.last(), "remove b");
}

TEST(LayoutGate, ADisposedGateAdmitsNothingMore)
{
    GateFrames f;
    RecordingRegistrar outer;
    LayoutGatedSelectionRegistrar registrar(f.scheduler);
    registrar.setTarget(&outer);
    GatePiece container("container", false);
    registrar.add(&container);
    registrar.dispose();
    // Laid out only after dispose(), so a gate that still ran its check would admit the container
    // in the next frame and the log would show it.
    container.laidOut = true;
    f.frame();
    EXPECT_TRUE(outer.log.isEmpty());
}

TEST(LayoutGatedSelectionScope, NestedScopesGateOnceByTheOuterGate)
{
    GateFrames f;
    // Declared before the area, so it is still alive when the area's teardown takes it out of the gate.
    GatePiece container("container", false);
    RecordingSelectionArea area;
    auto* outer = new LayoutGatedSelectionScope(&area);
    outer->setFrameScheduler(&f.scheduler);
    // Called by hand because these items are built in C++; the QML engine calls
    // componentComplete() only for objects it creates. The same holds for the inner scope.
    outer->componentComplete();
    auto* inner = new LayoutGatedSelectionScope(outer);
    inner->setFrameScheduler(&f.scheduler);
    inner->componentComplete();
    auto* row = new QQuickItem(inner);

    EXPECT_EQ(outer->parentRegistrar(), &area.registrar);
    EXPECT_EQ(outer->published(), &outer->registrar());
    EXPECT_EQ(outer->registrar().target(), &area.registrar);
    EXPECT_EQ(inner->published(), &outer->registrar()) << "the inner scope hands down the outer registrar";
    // With no target, the inner scope's own gate stays out of the path. Rows below it look up the
    // outer registrar directly and wait at one gate instead of two.
    EXPECT_EQ(inner->registrar().target(), nullptr);
    ASSERT_EQ(LayoutGatedSelectionScope::maybeOf(row), &outer->registrar());

    LayoutGatedSelectionScope::maybeOf(row)->add(&container);
    container.laidOut = true;
    // One frame is enough although the row sits under two scopes, and the log holds a single add.
    f.frame();
    EXPECT_EQ(area.registrar.log, QStringList{"add container"});
}

TEST(LayoutGatedSelectionScope, OutsideAnySelectionAreaItPublishesNoRegistrar)
{
    GateFrames f;
    QQuickItem root;
    LayoutGatedSelectionScope scope(&root);
    scope.setFrameScheduler(&f.scheduler);
    scope.componentComplete();
    QQuickItem row(&scope);
    EXPECT_EQ(scope.published(), nullptr);
    EXPECT_EQ(LayoutGatedSelectionScope::maybeOf(&row), nullptr);

    // Moved under an area, it starts gating for it.
    RecordingSelectionArea area;
    // Reparenting alone makes the scope look for a registrar again; there is no second
    // componentComplete().
    scope.setParentItem(&area);
    EXPECT_EQ(scope.published(), &scope.registrar());
    EXPECT_EQ(scope.registrar().target(), &area.registrar);
    // The area is declared last and so is destroyed first. Moving the scope back to root takes it
    // out of the area before that happens.
    scope.setParentItem(&root);
}

TEST(LayoutGate, AContainerIsLaidOutOnceItsItemHasASize)
{
    QQuickItem item;
    EXPECT_FALSE(itemHasBeenLaidOut(nullptr));
    EXPECT_FALSE(itemHasBeenLaidOut(&item));
    // The width is still 0, so one non-zero dimension is enough to count as laid out: an item of 0
    // × 12 passes.
    item.setHeight(12);
    EXPECT_TRUE(itemHasBeenLaidOut(&item));
}

} // namespace
} // namespace varnel::vexa_kit
