/*
 * Holds the data a board shows, the state of a running drag and the helpers that route and scroll
 * it. Cards, columns, boards, physics and theme are plain structs compared by value, while
 * workspaces and policies share their contents between copies and compare by identity. A drag
 * lives in DragSession, whose changed() signal drives the views; its hover target becomes a
 * FlexiBoardMove, which a policy can judge and a workspace can apply.
 */
#pragma once
// Stand-in for the board's model and drag types until the model package lands: the same names and
// the least behaviour the views need. Deleted when the real ones arrive.

#include "base/clock.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QQuickItem;

namespace varnel::flexi_board {

// Without fields any two are equal, so lists of them differ only in length.
struct FlexiBoardSwimlane {
    bool operator==(const FlexiBoardSwimlane&) const = default;
};

struct FlexiBoardCard {
    QString id;
    QVariant data;
    // Repeats the id of the column holding the card; applyMove() rewrites it when the card changes
    // column.
    QString columnId;
    QString boardId;
    bool operator==(const FlexiBoardCard&) const = default;
};

struct FlexiBoardColumn {
    QString id;
    QString title;
    QList<FlexiBoardCard> cards;
    bool operator==(const FlexiBoardColumn&) const = default;
};

struct FlexiBoardBoard {
    QString id;
    QString title;
    QList<FlexiBoardColumn> columns;
    QList<FlexiBoardSwimlane> swimlanes;
    bool operator==(const FlexiBoardBoard&) const = default;
};

struct FlexiBoardMove {
    FlexiBoardCard card;
    QString fromBoardId, toBoardId, fromColumnId, toColumnId;
    // toIndex counts the target column after the card has been taken out, so moving the first of
    // three cards to the end is 0 to 2.
    int fromIndex = 0, toIndex = 0;
    bool isSameColumn() const { return fromColumnId == toColumnId; }
    bool operator==(const FlexiBoardMove&) const = default;
};

// Immutable: a change makes a new workspace, and copying one copies only a shared pointer, so a
// holder of an older workspace keeps seeing the old boards.
class FlexiBoardWorkspace {
public:
    // Starts with an empty list instead of a null pointer, because boards() dereferences data_
    // unchecked.
    FlexiBoardWorkspace() : data_(std::make_shared<const QList<FlexiBoardBoard>>()) {}
    explicit FlexiBoardWorkspace(QList<FlexiBoardBoard> boards)
        : data_(std::make_shared<const QList<FlexiBoardBoard>>(std::move(boards)))
    {
    }
    const QList<FlexiBoardBoard>& boards() const { return *data_; }
    QString resolvedActiveBoardId() const;
    std::optional<FlexiBoardBoard> boardById(const QString& id) const;
    FlexiBoardWorkspace applyMove(const FlexiBoardMove& move) const;
    // A cheap identity test: copies match, but two workspaces built separately from equal lists do
    // not.
    bool isSameObject(const FlexiBoardWorkspace& other) const { return data_ == other.data_; }

private:
    std::shared_ptr<const QList<FlexiBoardBoard>> data_;
};

std::optional<FlexiBoardCard> findCardInWorkspace(const QList<FlexiBoardBoard>& boards, const QString& cardId);

struct FlexiBoardColumnReorder {
    QString boardId;
    int columnIndex = 0;
};

struct FlexiBoardCardDragDetails {
    bool isDragging = false;
    bool sourceHidden = false;
};

// Wraps the rule that decides whether a move may happen. It gets the move and the workspace as it
// is before that move.
class FlexiBoardPolicies {
public:
    using Accepts = std::function<bool(const FlexiBoardMove&, const FlexiBoardWorkspace&)>;
    // Accepts every move unless a rule is given.
    FlexiBoardPolicies() : accepts_(std::make_shared<Accepts>([](const auto&, const auto&) { return true; })) {}
    // The function must not be empty: accepts() calls it unchecked, and an empty std::function
    // throws when called.
    explicit FlexiBoardPolicies(Accepts accepts) : accepts_(std::make_shared<Accepts>(std::move(accepts))) {}
    bool accepts(const FlexiBoardMove& move, const FlexiBoardWorkspace& workspace) const
    {
        return (*accepts_)(move, workspace);
    }
    // std::function objects cannot be compared with each other, so the shared pointer stands for
    // identity.
    bool isSameObject(const FlexiBoardPolicies& other) const { return accepts_ == other.accepts_; }

private:
    std::shared_ptr<Accepts> accepts_;
};

struct FlexiBoardPhysics {
    // Zero starts the drag on the press itself.
    std::chrono::milliseconds dragStartDelay{0};
    // Bands are distances from the edge and must grow from near to far, because the scroller tests
    // them in that order. Speeds are offsets per 16 ms tick, so 12 comes to about 750 per second.
    double edgeBandNear = 56, edgeSpeedNear = 12, edgeBandMid = 96, edgeSpeedMid = 6, edgeBandFar = 140,
           edgeSpeedFar = 3;
    double columnWidth = 280;
    double cardSpacing = 10;
    double columnSpacing = 14;
    double edgePageZone = 80;
    std::chrono::milliseconds pageDuration{400};
    // Decides whether the dragged card stays listed in its own column, and with it how slots there
    // turn into move indexes.
    bool keepSourceCard = true;
    bool operator==(const FlexiBoardPhysics&) const = default;
};

struct FlexiBoardTheme {
    quint32 canvasColor = 0xFF0D1013;
    quint32 columnColor = 0xFF14171B;
    quint32 headerColor = 0xFF14171B;
    quint32 acceptColor = 0x333182F6;
    quint32 rejectColor = 0x33F04452;
    double columnRadius = 16;
    double cardRadius = 10;
    bool operator==(const FlexiBoardTheme&) const = default;
};

enum class FlexiBoardLayout { single, tabs, sideBySide, paged };

// Keeps the one drag in progress: where the card came from and where it would land now. Views read
// it and redraw on changed().
class DragSession : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool isActive() const { return active_; }
    // The optional values are filled by start() and emptied by end(), so check isActive() or the
    // value itself before dereferencing.
    std::optional<QString> cardId() const { return cardId_; }
    std::optional<QString> sourceBoardId() const { return sourceBoardId_; }
    std::optional<QString> sourceColumnId() const { return sourceColumnId_; }
    std::optional<int> sourceIndex() const { return sourceIndex_; }
    std::optional<QString> hoverBoardId() const { return hoverBoardId_; }
    std::optional<QString> hoverColumnId() const { return hoverColumnId_; }
    std::optional<int> hoverIndex() const { return hoverIndex_; }
    std::optional<QPointF> position() const { return position_; }
    std::optional<QSizeF> cardSize() const { return cardSize_; }
    std::optional<int> pointer() const { return pointer_; }
    bool isRejected() const { return rejected_; }

    void start(const QString& cardId, const QString& boardId, const QString& columnId, QSizeF cardSize,
               QPointF position, int index, int pointer);
    void updatePosition(QPointF position);
    // Emits changed() only when the target or the rejection differs, whereas updatePosition()
    // emits on each call.
    void updateHover(const QString& boardId, const QString& columnId, int index, bool rejected);
    void end();

signals:
    void changed();

private:
    bool active_ = false;
    std::optional<QString> cardId_, sourceBoardId_, sourceColumnId_, hoverBoardId_, hoverColumnId_;
    std::optional<int> sourceIndex_, hoverIndex_, pointer_;
    std::optional<QPointF> position_;
    std::optional<QSizeF> cardSize_;
    bool rejected_ = false;
};

// Passes pointer positions and stop requests to the registered boards, in the order they were
// first added. Each board decides for itself whether a position concerns it.
class DropRegistry {
public:
    using PointerHandler = std::function<void(QPointF)>;
    using StopHandler = std::function<void()>;
    // The handlers are kept until the same owner unregisters, another registration replaces them
    // or clear() runs, so whatever they capture must live that long.
    void registerBoard(const QString& boardId, const void* owner, PointerHandler onPointer, StopHandler onStop);
    void unregisterBoard(const QString& boardId, const void* owner);
    void handlePointer(QPointF position) const;
    void stopAll() const;
    void clear();

private:
    struct Entry {
        QString boardId;
        // Only compared as an identity and not dereferenced.
        const void* owner;
        PointerHandler onPointer;
        StopHandler onStop;
    };
    QList<Entry> entries_;
};

// The scroller's view of something that scrolls, so it needs no knowledge of the item behind it.
class AutoScrollPosition {
public:
    virtual ~AutoScrollPosition() = default;
    // Asked before the other members on each update and tick; while it is false the scroller moves
    // nothing.
    virtual bool hasAttachedPosition() const = 0;
    virtual double offset() const = 0;
    virtual double minScrollExtent() const = 0;
    virtual double maxScrollExtent() const = 0;
    // The scroller passes values already clamped between the two extents.
    virtual void jumpTo(double offset) = 0;
};

// Scrolls while a drag pointer rests near either end of a rect. updatePointer() sets the speed and
// starts the loop, and the loop goes on without further pointer events until stop() or a zero
// velocity.
class EdgeAutoScroller {
public:
    enum class Axis { horizontal, vertical };
    EdgeAutoScroller(AutoScrollPosition& position, FlexiBoardPhysics physics, Axis axis, TimerSource& timers);
    ~EdgeAutoScroller();
    void updatePointer(QPointF position, QRectF rect);
    void stop();
    double velocity() const { return velocity_; }
    bool isRunning() const { return running_; }

private:
    QCoro::Task<void> run(int generation);
    // Held by reference, as is the timer source, so both must outlive the scroller.
    AutoScrollPosition& position_;
    FlexiBoardPhysics physics_;
    Axis axis_;
    TimerSource& timers_;
    // Signed: negative moves towards the minimum extent, positive towards the maximum.
    double velocity_ = 0;
    bool running_ = false;
    // Identifies the current loop; stop() and each start raise it, so an older loop sees a
    // mismatch and ends.
    int generation_ = 0;
    // Shared with sleeping loops, so they can tell that the scroller was destroyed without reading
    // its members.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The centres must ascend, since the first one below y decides; count caps the result.
int computeInsertIndex(const QList<double>& centres, int count, double y);
std::optional<QRectF> globalRectOf(const QQuickItem* view);
// Empty when the session is inactive or incomplete, or when its card is no longer in the
// workspace.
std::optional<FlexiBoardMove> buildMoveFromSession(const DragSession& session, const FlexiBoardWorkspace& workspace,
                                                   bool keepSourceCard);

} // namespace varnel::flexi_board

// Lets QVariant carry these types. The macro needs the complete types and has to stand outside the
// namespace.
Q_DECLARE_METATYPE(varnel::flexi_board::FlexiBoardWorkspace)
Q_DECLARE_METATYPE(varnel::flexi_board::FlexiBoardPolicies)
Q_DECLARE_METATYPE(varnel::flexi_board::FlexiBoardPhysics)
Q_DECLARE_METATYPE(varnel::flexi_board::FlexiBoardTheme)
Q_DECLARE_METATYPE(varnel::flexi_board::FlexiBoardMove)
Q_DECLARE_METATYPE(varnel::flexi_board::FlexiBoardCard)
