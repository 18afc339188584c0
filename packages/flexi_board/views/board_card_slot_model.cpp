/*
 * Decides when a press on a card becomes a drag and tells the card's view how to look meanwhile.
 * pointerDown records the press and runs startCheck at once or after the physics' delay; moving
 * too far, lifting or cancelling before then drops the press. startCheck hands the card, its place
 * and its size to the scope's shared session, and each change of session or scope emits
 * detailsChanged so that the view reads its properties again.
 */
#include "flexi_board/views/board_card_slot_model.h"

#include "flexi_board/views/flexi_board_cards.h"
#include "flexi_board/views/flexi_board_scope.h"
#include "vexa_kit/app/vexa_kit_services.h"

#include <QLineF>

namespace varnel::flexi_board {

namespace {

// A press that wanders further than this before the drag starts is no drag.
constexpr double pressSlop = 18;
// The card size a drag records when the card has no laid-out size.
constexpr QSizeF fallbackCardSize{240, 64};

} // namespace

BoardCardSlotModel::BoardCardSlotModel(QObject* parent) : QObject(parent) {}

void BoardCardSlotModel::componentComplete()
{
    // Without a board view above there is no scope, and the slot then stays unconnected.
    if (auto* s = scope()) {
        s->addSlot(this);
        connect(s->session(), &DragSession::changed, this, &BoardCardSlotModel::detailsChanged);
        connect(s, &FlexiBoardScope::changed, this, &BoardCardSlotModel::detailsChanged);
    }
    emit detailsChanged();
}

BoardCardSlotModel::~BoardCardSlotModel()
{
    *alive_ = false;
    if (scope_)
        scope_->removeSlot(this);
}

// Looks up the tree only until a scope is found; a failed lookup is tried again on the next call.
FlexiBoardScope* BoardCardSlotModel::scope()
{
    if (!scope_)
        scope_ = FlexiBoardScope::maybeOf(qobject_cast<QQuickItem*>(parent()));
    return scope_;
}

bool BoardCardSlotModel::isDragging() const
{
    if (!scope_)
        return false;
    const auto* session = scope_->session();
    return session->isActive() && session->cardId() == cardId_;
}

bool BoardCardSlotModel::sourceHidden() const
{
    return isDragging() && !scope_->physics().keepSourceCard;
}

// Empty without a scope, and also when the card is no longer in the workspace.
QVariantMap BoardCardSlotModel::builderProperties() const
{
    if (!scope_)
        return {};
    const auto card = findCardInWorkspace(scope_->workspace().boards(), cardId_);
    if (!card)
        return {};
    return cardBuilderProperties(*card, {.isDragging = isDragging(), .sourceHidden = sourceHidden()});
}

bool BoardCardSlotModel::contains(QPointF position) const
{
    if (!box_ || !box_->isVisible())
        return false;
    const auto rect = globalRectOf(box_);
    return rect && rect->contains(position);
}

void BoardCardSlotModel::pointerDown(int pointer, QPointF position)
{
    pointer_ = pointer;
    downPosition_ = position;
    pressDragging_ = false;
    pressCancelled_ = false;
    // Numbers the press so that a delayed start can tell whether a newer one has replaced it.
    const int press = ++press_;
    const auto delay = scope() ? scope_->physics().dragStartDelay : std::chrono::milliseconds(0);
    if (delay.count() <= 0)
        startCheck(pointer, position);
    else
        startAfter(delay, pointer, position, press);
}

QCoro::Task<void> BoardCardSlotModel::startAfter(std::chrono::milliseconds delay, int pointer, QPointF position,
                                                 int press)
{
    // The coroutine keeps its own share of the flag, because the slot may be destroyed during the
    // wait. The flag is tested before any member is read. If press 1 is waiting when press 2
    // begins, it wakes to find 1 is not 2 and does nothing.
    const auto alive = alive_;
    co_await vexa_kit::VexaKitServices::of(this).timerSource().sleep(delay);
    if (*alive && press == press_)
        startCheck(pointer, position);
}

void BoardCardSlotModel::startCheck(int pointer, QPointF position)
{
    // A press that was lifted or cancelled has no pointer or position left and fails here, as does
    // one made while another drag is active.
    if (!scope() || pointer_ != pointer || pressCancelled_ || !downPosition_ || scope_->session()->isActive())
        return;
    QSizeF size = fallbackCardSize;
    // Both sides have to be positive; a card not yet laid out drags at the fallback size.
    if (cardView_ && cardView_->width() > 0 && cardView_->height() > 0)
        size = cardView_->size();
    pressDragging_ = true;
    scope_->session()->start(cardId_, boardId_, columnId_, size, position, index_, pointer);
    emit detailsChanged();
}

void BoardCardSlotModel::pointerMove(int pointer, QPointF position)
{
    if (pointer_ != pointer || pressDragging_ || !downPosition_)
        return;
    // Straight-line distance from the press: 12 px both across and down is about 17 and still a
    // press, 13 px each way is about 18.4 and cancels it. Once the drag has started, moves no
    // longer reach this check.
    if (QLineF(*downPosition_, position).length() > pressSlop) {
        pressCancelled_ = true;
        forgetPress();
    }
}

void BoardCardSlotModel::pointerUp(int pointer)
{
    if (pointer_ != pointer)
        return;
    if (!pressDragging_)
        pressCancelled_ = true;
    forgetPress();
    // Clears the flag and signals only if this press had become a drag; the session itself is not
    // ended here.
    if (std::exchange(pressDragging_, false))
        emit detailsChanged();
}

void BoardCardSlotModel::pointerCancel(int pointer)
{
    if (pointer_ != pointer)
        return;
    pressCancelled_ = true;
    forgetPress();
    if (std::exchange(pressDragging_, false))
        emit detailsChanged();
}

void BoardCardSlotModel::forgetPress()
{
    pointer_ = std::nullopt;
    downPosition_ = std::nullopt;
}

} // namespace varnel::flexi_board
