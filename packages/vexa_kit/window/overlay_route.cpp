#include "vexa_kit/window/overlay_route.h"

#include "vexa_kit/theme/scope_tree.h"
#include "vexa_kit/window/overlay_route_stack.h"
#include "vexa_kit/window/route_animations.h"

#include <QQuickWindow>
#include <algorithm>

namespace varnel::vexa_kit {

void OverlayRoutePage::setClosing()
{
    if (closing_)
        return;
    closing_ = true;
    emit closingChanged();
}

OverlayRoute::OverlayRoute(QQuickItem* opener, QString name)
    : opener_(opener), name_(std::move(name)), ticker_([this] { onFrame(); })
{
}

OverlayRoute::~OverlayRoute()
{
    // Whoever awaits the route hears that it went, without a value.
    result_.complete(QVariant());
    delete page_;
}

double OverlayRoute::progress() const
{
    return animations_ ? animations_->primary() : 0;
}

QQuickItem* OverlayRoute::navigator() const
{
    auto* navigatorStack = dynamic_cast<OverlayRouteStack*>(stack_);
    return navigatorStack ? navigatorStack->navigator() : nullptr;
}

void OverlayRoute::didPush(RouteStack* stack, QQuickItem* overlay)
{
    stack_ = stack;
    active_ = true;
    pushed_ = true;
    if (QQuickWindow* window = overlay ? overlay->window() : opener_ ? opener_->window() : nullptr)
        focusBefore_ = window->activeFocusItem();
    if (overlay) {
        auto* owner = dynamic_cast<QObject*>(stack);
        frames_.emplace(owner ? owner : opener_.data(), &ticker_);
        ticker_.setScheduler(&frames_->scheduler());
        page_ = new OverlayRoutePage;
        page_->setObjectName(QStringLiteral("varnel.vexa_kit.routePage"));
        // Read before the page is placed, so its content sees the opener's scopes from the start.
        ScopeTree::handOver(page_, opener_);
        page_->setParentItem(overlay);
        page_->setSize(overlay->size());
        const auto fill = [this, overlay] {
            if (page_)
                page_->setSize(overlay->size());
        };
        connect(overlay, &QQuickItem::widthChanged, page_, fill);
        connect(overlay, &QQuickItem::heightChanged, page_, fill);
        animations_ = new RouteAnimations(page_);
        animations_->setPrimary(0);
        connect(animations_, &RouteAnimations::primaryChanged, this, &OverlayRoute::progressChanged);
        buildPage(page_);
    }
    emit activeChanged();
    animateTo(1);
}

void OverlayRoute::didComplete(const QVariant& result, bool animate)
{
    if (!active_)
        return;
    active_ = false;
    result_.complete(result);
    if (page_)
        page_->setClosing();
    giveFocusBack();
    emit activeChanged();
    emit completed(result);
    if (animate && page_)
        animateTo(0);
    else
        finishExit();
}

void OverlayRoute::giveFocusBack()
{
    if (!focusBefore_ || !focusBefore_->window() || !focusBefore_->isVisible())
        return;
    // Only take the keyboard back from the route's own page (or from nowhere): if something else
    // took focus while the route was up, that move stands.
    QQuickItem* current = focusBefore_->window()->activeFocusItem();
    const bool inPage = current && page_ && (current == page_ || page_->isAncestorOf(current));
    const bool nowhere = !current || current == focusBefore_->window()->contentItem();
    if (inPage || nowhere)
        focusBefore_->forceActiveFocus(Qt::OtherFocusReason);
}

void OverlayRoute::animateTo(double target)
{
    if (!animations_ || !frames_)
        return;
    from_ = animations_->primary();
    to_ = target;
    duration_ = transitionDuration();
    start_ = frames_->clock().now();
    if (duration_.count() <= 0) {
        animations_->setPrimary(target);
        if (target == 0)
            finishExit();
        return;
    }
    ticker_.start();
}

void OverlayRoute::onFrame()
{
    if (!animations_) {
        ticker_.stop();
        return;
    }
    const auto elapsed = std::chrono::duration<double, std::milli>(frames_->clock().now() - start_).count();
    const double t = std::clamp(elapsed / double(duration_.count()), 0.0, 1.0);
    animations_->setPrimary(from_ + (to_ - from_) * t);
    if (t < 1)
        return;
    ticker_.stop();
    if (to_ == 0)
        finishExit();
}

void OverlayRoute::finishExit()
{
    ticker_.stop();
    if (page_) {
        // Take the page off the overlay now; deleting it waits for the event loop, so nothing that
        // is still handling the tap or key that closed it runs on a deleted item.
        page_->setVisible(false);
        page_->setParentItem(nullptr);
        page_->deleteLater();
    }
    // A stack owns the routes on it; this one is done.
    if (stack_ && parent() == dynamic_cast<QObject*>(stack_))
        deleteLater();
}

} // namespace varnel::vexa_kit
