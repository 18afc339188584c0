/*
 * Opens a panel for C++ and QML callers and gives them a handle to steer it. Both forms of show
 * end in the static one, which makes a handle owned by the anchor and an entry owned by the
 * handle; the handle's methods pass straight on to that entry. The QML form first turns its
 * component into a panel builder and its map into PopoverShowOptions.
 */
#include "vexa_kit/popover/popover_overlay.h"

#include "base/enum_text.h"
#include "vexa_kit/popover/popover_overlay_entry.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace varnel::vexa_kit {

PopoverEntryHandle::PopoverEntryHandle(QQuickItem* anchor) : QObject(anchor) {}

PopoverFuture* PopoverEntryHandle::future() const
{
    return entry_->result();
}

PopoverFuture* PopoverEntryHandle::animationFuture() const
{
    return entry_->animationDone();
}

void PopoverEntryHandle::close()
{
    entry_->requestDismissal();
}

void PopoverEntryHandle::dismissImmediately()
{
    entry_->dismissImmediately();
}

void PopoverEntryHandle::markNeedsBuild()
{
    entry_->markNeedsBuild();
}

PopoverEntryHandle* PopoverOverlayHandler::show(QPointF alignment, PopoverPanelBuilder builder, QQuickItem* anchor,
                                                const PopoverShowOptions& options)
{
    auto* handle = new PopoverEntryHandle(anchor);
    // The handle's methods use entry_ without a test, so it is set before the handle is given out.
    // The entry's constructor already puts the panel in the overlay, but the builder runs later,
    // on a frame.
    handle->entry_ = new PopoverOverlayEntry(handle, alignment, std::move(builder), anchor, options);
    return handle;
}

PopoverEntryHandle* PopoverOverlayHandler::show(QPointF alignment, QQmlComponent* builder, QQuickItem* anchor,
                                                const QVariantMap& options)
{
    if (!anchor)
        return nullptr;
    PopoverPanelBuilder build = popoverComponentBuilder(builder);
    PopoverEntryHandle* handle = show(alignment, std::move(build), anchor, PopoverShowOptions::fromMap(options));
    // The handle lives as long as its anchor, so the JavaScript collector must not delete it when
    // a script drops its reference.
    QQmlEngine::setObjectOwnership(handle, QQmlEngine::CppOwnership);
    return handle;
}

PopoverPanelBuilder popoverComponentBuilder(QQmlComponent* builder, std::function<void(QQuickItem*)> prepare)
{
    QPointer<QQmlComponent> component = builder;
    return [component, prepare = std::move(prepare)](QQuickItem* parent) -> QQuickItem* {
        if (!component)
            return nullptr;
        // The context the component was declared in comes first, then that of the parent item,
        // then the engine's root context.
        QQmlContext* context = component->creationContext();
        if (!context)
            context = qmlContext(parent);
        if (!context && component->engine())
            context = component->engine()->rootContext();
        // Bindings wait for completeCreate, so prepare and the parent are in place when they are
        // first evaluated.
        QObject* made = component->beginCreate(context);
        auto* item = qobject_cast<QQuickItem*>(made);
        if (!item) {
            delete made;
            return nullptr;
        }
        if (prepare)
            prepare(item);
        item->setParentItem(parent);
        component->completeCreate();
        return item;
    };
}

PopoverShowOptions PopoverShowOptions::fromMap(const QVariantMap& map)
{
    PopoverShowOptions o;
    // A key that is absent leaves the default of PopoverShowOptions in place; this holds for the
    // readers below too.
    const auto flag = [&map](const char* key, bool& into) {
        if (const auto at = map.constFind(QLatin1String(key)); at != map.cend())
            into = at->toBool();
    };
    const auto millis = [&map](const char* key, std::chrono::milliseconds& into) {
        // A value that is no number becomes 0, and a run of 0 ms ends on its first animation tick.
        if (const auto at = map.constFind(QLatin1String(key)); at != map.cend())
            into = std::chrono::milliseconds(at->toInt());
    };
    const auto point = [&map](const char* key, std::optional<QPointF>& into) {
        // A value that cannot become a point is passed over, so a bad anchorAlignment still falls
        // back to the negated panel alignment.
        if (const auto at = map.constFind(QLatin1String(key)); at != map.cend() && at->canConvert<QPointF>())
            into = at->toPointF();
    };
    point("anchorAlignment", o.anchorAlignment);
    flag("allowInvertHorizontal", o.allowInvertHorizontal);
    flag("allowInvertVertical", o.allowInvertVertical);
    flag("consumeOutsideTaps", o.consumeOutsideTaps);
    flag("dismissBackdropFocus", o.dismissBackdropFocus);
    millis("dismissDuration", o.dismissDuration);
    flag("fitViewportHeight", o.fitViewportHeight);
    flag("follow", o.follow);
    if (const auto at = map.constFind(QStringLiteral("margin")); at != map.cend()) {
        const double m = at->toDouble();
        o.margin = QMarginsF(m, m, m, m);
    }
    flag("modal", o.modal);
    flag("morph", o.morph);
    point("offset", o.offset);
    if (const auto at = map.constFind(QStringLiteral("onFlipResolved")); at != map.cend()) {
        QJSValue callback = at->value<QJSValue>();
        if (callback.isCallable())
            o.onFlipResolved = [callback](bool h, bool v) mutable { callback.call({h, v}); };
    }
    o.regionGroupId = map.value(QStringLiteral("regionGroupId"));
    millis("showDuration", o.showDuration);
    // A name that parseEnum does not know keeps the default, flexible.
    if (const auto at = map.constFind(QStringLiteral("widthConstraint")); at != map.cend())
        if (const auto parsed = parseEnum<vexa_core::CorePopoverConstraint>(at->toString()))
            o.widthConstraint = *parsed;
    return o;
}

} // namespace varnel::vexa_kit
