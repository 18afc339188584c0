/*
 * Opens and closes a tooltip's bubble as hover reports come in, tracking one open bubble per host.
 * Opening hands the overlay a builder, options and this item as anchor, then keeps the returned
 * handle. Two futures drive the cleanup: the first makes the host forget the handle, the second,
 * once the animation has ended, deletes it. A host that loses its parent or is destroyed first
 * fixes the bubble's look, so the fade does not depend on the host.
 */
#include "vexa_kit/tooltip/tooltip_host.h"

#include "base/enum_text.h"
#include "vexa_kit/popover/popover_overlay_entry.h"
#include "vexa_kit/tooltip/tooltip_side.h"
#include "vexa_kit/tooltip/tooltip_style.h"

#include <QQmlEngine>

namespace varnel::vexa_kit {

using vexa_core::CoreTooltipPosition;

namespace {

// The bubble's point that meets the child; the child's point is its mirror.
QPointF tooltipBubbleAlignment(CoreTooltipPosition position)
{
    // Coordinates run from -1 to 1 with y pointing down: for top, the bubble's bottom centre (0,
    // 1) meets the child's top centre (0, -1).
    switch (position) {
    case CoreTooltipPosition::top: return {0, 1};
    case CoreTooltipPosition::bottom: return {0, -1};
    case CoreTooltipPosition::left: return {1, 0};
    case CoreTooltipPosition::right: return {-1, 0};
    }
    return {0, 1};
}

} // namespace

TooltipHost::TooltipHost(QQuickItem* parent) : QQuickItem(parent) {}

TooltipHost::~TooltipHost()
{
    PopoverEntryHandle* open = handle_;
    if (!open)
        return;
    // The bubble outlives the view: it keeps its look and belongs to the overlay while it fades.
    holdBubbleLook(true);
    PopoverOverlayEntry* entry = open->entry();
    // The TooltipSide is a child of the handle, so it moves along and stays available to the
    // fading bubble.
    if (PopoverPanelScope* scope = entry->scope(); scope && scope->parentItem())
        open->setParent(scope->parentItem());
    open->close();
}

void TooltipHost::itemChange(ItemChange change, const ItemChangeData& value)
{
    // A view on its way out is taken from its parent first, which would take the theme from its
    // bubble's panel before the bubble could fade on it.
    if (change == ItemParentHasChanged)
        holdBubbleLook(value.item == nullptr);
    QQuickItem::itemChange(change, value);
}

void TooltipHost::holdBubbleLook(bool held)
{
    if (!handle_)
        return;
    if (QQuickItem* content = handle_->entry()->content())
        if (auto* style = content->findChild<TooltipStyle*>())
            style->setHeld(held);
}

void TooltipHost::setMessage(const QString& message)
{
    if (message == message_)
        return;
    message_ = message;
    emit messageChanged();
    emit accessibleTooltipChanged();
}

void TooltipHost::setContent(QQmlComponent* content)
{
    if (content == content_)
        return;
    content_ = content;
    emit contentChanged();
    emit accessibleTooltipChanged();
}

QString TooltipHost::position() const
{
    return enumName(position_);
}

void TooltipHost::setPosition(const QString& position)
{
    // An unknown name leaves the last valid position in place and emits nothing.
    const auto parsed = parseEnum<CoreTooltipPosition>(position);
    if (!parsed || *parsed == position_)
        return;
    // An open bubble does not move: side and alignment are read from here only when the next one
    // opens.
    position_ = *parsed;
    emit positionChanged();
}

QString TooltipHost::accessibleTooltip() const
{
    return content_ ? QString() : message_;
}

void TooltipHost::hoverChanged(bool hovered)
{
    if (hovered) {
        openBubble();
        return;
    }
    if (handle_)
        handle_->close();
}

QQmlComponent* TooltipHost::bubbleComponent()
{
    QQmlEngine* engine = qmlEngine(this);
    if (!engine)
        return nullptr;
    // The component is shared by all hosts of one engine: it is found again by object name among
    // the engine's direct children, and as such a child it is destroyed with the engine.
    static const QString name = QStringLiteral("varnel.vexa_kit.tooltip.bubbleComponent");
    if (auto* component = engine->findChild<QQmlComponent*>(name, Qt::FindDirectChildrenOnly))
        return component;
    auto* component = new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/varnel/vexa_kit/TooltipBubble.qml")), engine);
    component->setObjectName(name);
    if (component->isError())
        qWarning().noquote() << component->errorString();
    return component;
}

void TooltipHost::openBubble()
{
    if (handle_)
        return;
    // Has no parent until show() has returned a handle to own it. The callbacks below hold it
    // through a QPointer, so a call after its destruction finds null.
    auto* side = new TooltipSide(position_);
    QPointer<TooltipSide> notifier = side;
    PopoverShowOptions options;
    options.modal = false;
    options.consumeOutsideTaps = false;
    options.dismissBackdropFocus = false;
    options.follow = false;
    options.onFlipResolved = [notifier](bool h, bool v) {
        if (notifier)
            notifier->flipResolved(h, v);
    };
    const QString message = message_;
    // Held weakly: if the content component is destroyed before the panel is built, the body is
    // set to null.
    QPointer<QQmlComponent> content = content_;
    PopoverPanelBuilder build = popoverComponentBuilder(bubbleComponent(), [message, content, notifier](QQuickItem* made) {
        made->setProperty("message", message);
        made->setProperty("body", QVariant::fromValue(content.data()));
        made->setProperty("side", QVariant::fromValue(static_cast<QObject*>(notifier.data())));
    });
    PopoverEntryHandle* handle = PopoverOverlayHandler::show(tooltipBubbleAlignment(position_), std::move(build), this, options);
    side->setParent(handle);
    handle_ = handle;
    emit openChanged();
    // Forgotten at the close request, so a new hover during the fade opens a new bubble.
    QPointer<PopoverEntryHandle> opened = handle;
    handle->future()->then(this, [this, opened] {
        // The comparison keeps a late report from an older bubble from clearing the handle of a
        // newer one that a fresh hover has opened.
        if (opened && handle_ == opened) {
            handle_ = nullptr;
            emit openChanged();
        }
    });
    // The raw side pointer is valid here because the handle owns it and is also this
    // continuation's context. Deletion is deferred since the code runs on the handle's own behalf.
    handle->animationFuture()->then(handle, [handle, side] {
        side->release();
        handle->deleteLater();
    });
}

} // namespace varnel::vexa_kit
