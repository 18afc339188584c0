/*
 * Publishes a controller to the items below and runs what needs the scope's own place: speech, the
 * container's box and auto-scroll. Each change of the controller goes through `runtimeChanged`,
 * which starts or stops the ticker, tells the listeners and measures after the frame. While the
 * ticker runs, each tick scrolls the enclosing view and feeds the distance back to the runtime as
 * a pointer move, which keeps the drag under a pointer that is itself at rest.
 */
#include "vexa_kit/drag/drag_scope.h"

#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/locale/vexa_localizations.h"
#include "vexa_kit/scroll/scroll_view_metrics.h"

#include <QGuiApplication>
#include <algorithm>

namespace varnel::vexa_kit {

using namespace vexa_core;

DragScope::DragScope(QQuickItem* parent)
    : QQuickItem(parent), ticker_([this] { autoScrollTick(); }), frames_(this, &ticker_)
{
}

DragScope::~DragScope()
{
    // Clears the announce hook, which captures this scope, since the caller's controller may live
    // on.
    detach();
}

void DragScope::setController(DragScopeController* controller)
{
    if (controller == controller_)
        return;
    detach();
    controller_ = controller;
    published_.set(controller);
    if (controller_) {
        controller_->setAnnounceHook([this](CoreDragAnnouncement a) { announce(a); });
        listening_ = connect(controller_, &DragScopeController::changed, this, &DragScope::runtimeChanged);
    }
    emit controllerChanged();
    // A new controller may already be in a drag, and a null one must stop the ticker, so the state
    // is synced without waiting for a signal.
    runtimeChanged();
}

void DragScope::detach()
{
    ticker_.stop();
    if (!controller_)
        return;
    controller_->setAnnounceHook({});
    disconnect(listening_);
}

DragScopeController* DragScope::maybeOf(QQuickItem* item)
{
    auto* publication = ScopePublication<DragScopeValue>::nearest(item);
    return publication ? publication->value() : nullptr;
}

DragScope* DragScope::scopeOf(QQuickItem* item)
{
    for (QQuickItem* at = item; at; at = at->parentItem()) {
        if (auto* scope = qobject_cast<DragScope*>(at))
            return scope;
    }
    return nullptr;
}

void DragScope::runtimeChanged()
{
    syncAutoScroll();
    emit dragChanged();
    frames_.scheduler().addPostFrameCallback(this, [this] { measureContainer(); });
}

void DragScope::measureContainer()
{
    // The origin is (0, 0) because the runtime's coordinates start at the scope's corner; an empty
    // box leaves the last measurement in place.
    if (controller_ && width() > 0 && height() > 0)
        controller_->registry().setContainerRect(CoreDragRect{0, 0, width(), height()});
}

void DragScope::announce(CoreDragAnnouncement announcement)
{
    // Only a scope that is shown speaks.
    if (!window() || !isVisible())
        return;
    const VexaLocalizations& texts = VexaLocalizations::of(this);
    QString text;
    switch (announcement) {
    case CoreDragAnnouncement::pickedUp: text = texts.dragAnnouncePickedUp(); break;
    case CoreDragAnnouncement::enteredTarget: text = texts.dragAnnounceEnteredTarget(); break;
    case CoreDragAnnouncement::dropped: text = texts.dragAnnounceDropped(); break;
    case CoreDragAnnouncement::cancelled: text = texts.dragAnnounceCancelled(); break;
    }
    const auto direction = QGuiApplication::layoutDirection() == Qt::RightToLeft ? CoreTextDirection::rtl
                                                                                  : CoreTextDirection::ltr;
    VexaKitServices::of(this).announcer().announce(text, direction);
}

QQuickItem* DragScope::enclosingScrollView() const
{
    // Starts at the parent, so scroll views inside the scope are not considered.
    for (QQuickItem* at = parentItem(); at; at = at->parentItem()) {
        if (isScrollView(at))
            return at;
    }
    return nullptr;
}

void DragScope::syncAutoScroll()
{
    const bool shouldRun = controller_ && std::holds_alternative<CoreDragging>(controller_->state())
                           && enclosingScrollView();
    // Runs on each drag change, so a running ticker is left alone; restarting it would reset the
    // tick times in mid-drag.
    if (shouldRun == ticker_.isActive())
        return;
    if (!shouldRun) {
        ticker_.stop();
        return;
    }
    lastTick_ = {};
    tickerStarted_ = frames_.clock().now();
    frames_.scheduler();
    ticker_.start();
}

void DragScope::autoScrollTick()
{
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(frames_.clock().now() - tickerStarted_);
    // Ticks at 16000 and 33000 microseconds after the start give steps of 16000 and 17000. The
    // time is stored before the early returns, so a skipped tick does not add to the next one's
    // distance.
    const auto step = elapsed - lastTick_;
    lastTick_ = elapsed;
    QQuickItem* view = enclosingScrollView();
    const auto session = controller_ ? controller_->session() : std::nullopt;
    if (step.count() <= 0 || !view || !session || view->size().isEmpty() || size().isEmpty())
        return;
    // The view's corner seen from the scope: with the scope at the top of content scrolled down by
    // 300, the viewport starts at y = 300.
    const QPointF origin = mapFromItem(view, QPointF(0, 0));
    const CoreDragRect viewport{origin.x(), origin.y(), view->width(), view->height()};
    const CoreDragScrollIntent intent = CoreDragAutoScroll::resolve(viewport, session->pointer,
                                                                    controller_->autoScrollConfig());
    if (intent.velocityX == 0 && intent.velocityY == 0)
        return;
    const bool vertical = scrollViewIsVertical(view);
    const CoreDragOffset distance = intent.distanceOver(varnel::Micros(step.count()));
    const ScrollMetrics metrics = scrollViewMetrics(view, vertical);
    if (!metrics.minimum || !metrics.maximum || !metrics.offset)
        return;
    const double old = *metrics.offset;
    const double wanted = old + (vertical ? distance.dy : distance.dx);
    // The inner `max` keeps the upper bound from falling below the lower one, which `std::clamp`
    // requires.
    setScrollViewOffset(view, vertical, std::clamp(wanted, *metrics.minimum, std::max(*metrics.minimum, *metrics.maximum)));
    // Read back rather than assumed: from offset 90 with a maximum of 100, a wanted 115 ends at
    // 100 and counts as 10. At the end of the range it is 0 and the drag is left as it is.
    const double applied = scrollViewMetrics(view, vertical).offset.value_or(old) - old;
    if (applied == 0)
        return;
    // The content moved beneath a still pointer, so its place in the scope shifts by the same
    // amount: y = 250 becomes 260 after scrolling by 10.
    controller_->runtime().pointerMove(session->pointer.translate(vertical ? 0 : applied, vertical ? applied : 0));
}

} // namespace varnel::vexa_kit
