/*
 * Keeps a list of handles and the layouts built from them for each location, and brings the two
 * into line in two steps: rebuild chooses which handles have a layout and with which index, then
 * layOut measures the views and places them. Adding, removing, closing, hovering and a new
 * maxStacked go through rebuild, while changes of size, padding, theme or media need just layOut.
 * A toast enters through showToast and addEntry and goes through removeEntry. Each location's
 * hover count lets a delayed collapse see that it is out of date.
 */
#include "vexa_kit/toast/toast_layer.h"

#include "base/failures.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/interaction/delayed_call.h"
#include "vexa_kit/media/media_data_scope.h"
#include "vexa_kit/theme/scope_tree.h"
#include "vexa_kit/theme/theme.h"
#include "vexa_kit/toast/toast_entry_layout.h"
#include "vexa_kit/toast/toast_handle.h"
#include "vexa_kit/window/fold_segment.h"

#include <QJSEngine>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <algorithm>

namespace varnel::vexa_kit {

namespace {

using namespace std::chrono_literals;

// How long a stack stays expanded after the pointer has left its toasts.
constexpr std::chrono::milliseconds kToastCollapseDelay = 300ms;
// The toasts' own items above the layer's content.
constexpr qreal kToastLocationZ = 1;

// The point of `area` that an alignment (x and y from −1 to 1) names, or the offset that puts a box
// of `size` there.
QPointF toastAligned(const QRectF& area, QSizeF size, QPointF alignment)
{
    // (alignment + 1) / 2 is the share of the free space left before the box: a 320 wide box in a
    // 1000 wide area starts at 0, 340 or 680 for −1, 0 or 1. A zero size gives the point itself.
    return area.topLeft() + QPointF((area.width() - size.width()) * (alignment.x() + 1) / 2,
                                    (area.height() - size.height()) * (alignment.y() + 1) / 2);
}

} // namespace

ToastLayer::ToastLayer(QQuickItem* parent) : QQuickItem(parent)
{
    // Media and theme changes alter measurements but not which toasts are built, so a polish is
    // enough.
    if (auto* media = ScopeLink<MediaDataValue>::at(this))
        connect(media, &ScopeLinkBase::changed, this, &QQuickItem::polish);
    if (auto* theme = ScopeLink<ThemeValue>::at(this))
        connect(theme, &ScopeLinkBase::changed, this, &QQuickItem::polish);
}

// The delayed collapse in toastHovered captures `this` and is handed the same shared flag, which
// outlives the layer and says here that it is gone.
ToastLayer::~ToastLayer()
{
    *alive_ = false;
}

void ToastLayer::setMaxStacked(int count)
{
    if (count == maxStacked_)
        return;
    maxStacked_ = count;
    emit configChanged();
    // The limit decides each slot's visibility, which rebuild hands to the layouts; a polish alone
    // would leave the old visibility.
    for (ToastLocation location : kToastLocations)
        rebuild(location);
}

void ToastLayer::setPadding(qreal padding)
{
    // An unset optional equals no number, so the first explicit value is stored even if it matches
    // the resolved default.
    if (padding_ == padding)
        return;
    padding_ = padding;
    emit configChanged();
    polish();
}

void ToastLayer::resetPadding()
{
    if (!padding_)
        return;
    padding_.reset();
    emit configChanged();
    polish();
}

void ToastLayer::setStackScale(qreal scale)
{
    if (scale == stackScale_)
        return;
    stackScale_ = scale;
    emit configChanged();
    polish();
}

void ToastLayer::setSpacing(qreal spacing)
{
    if (spacing == spacing_)
        return;
    spacing_ = spacing;
    emit configChanged();
    polish();
}

qreal ToastLayer::toastMinWidth() const
{
    // The scaling applies to the default alone; a width that was set is used as it is.
    return minWidth_.value_or(320 * scaling());
}

void ToastLayer::setToastMinWidth(qreal width)
{
    if (minWidth_ == width)
        return;
    minWidth_ = width;
    emit configChanged();
    polish();
}

void ToastLayer::resetToastMinWidth()
{
    minWidth_.reset();
    emit configChanged();
    polish();
}

qreal ToastLayer::toastMaxWidth() const
{
    return maxWidth_.value_or(320 * scaling());
}

void ToastLayer::setToastMaxWidth(qreal width)
{
    if (maxWidth_ == width)
        return;
    maxWidth_ = width;
    emit configChanged();
    polish();
}

void ToastLayer::resetToastMaxWidth()
{
    maxWidth_.reset();
    emit configChanged();
    polish();
}

double ToastLayer::scaling() const
{
    const std::optional<ThemeData> theme = Theme::maybeOf(const_cast<ToastLayer*>(this));
    return theme ? theme->scaling() : 1.0;
}

ResolvedToastLayer ToastLayer::resolved() const
{
    const std::optional<QMarginsF> padding =
            padding_ ? std::optional(QMarginsF(*padding_, *padding_, *padding_, *padding_)) : std::nullopt;
    if (const std::optional<ThemeData> theme = Theme::maybeOf(const_cast<ToastLayer*>(this)))
        return resolveToastLayer(*theme, padding);
    // Without a theme there is no scaling: the given padding, or 24 on each side, is taken as
    // plain pixels.
    return {padding.value_or(QMarginsF(24, 24, 24, 24)), 8};
}

ToastHandle* ToastLayer::addEntry(ToastEntry entry)
{
    // Read before the entry is moved into the handle.
    const ToastLocation location = entry.location;
    auto* handle = new ToastHandle(std::make_shared<const ToastEntry>(std::move(entry)), this);
    handle->setParent(this);
    // Appending makes it the newest, so toastSlots gives it index 0 and the older toasts move
    // back.
    at(location).entries.append(handle);
    rebuild(location);
    return handle;
}

// Finds the handle by the identity of its entry, not by equal contents, searching from the newest.
void ToastLayer::removeEntry(const ToastEntry* entry)
{
    if (!entry)
        return;
    Location& data = at(entry->location);
    for (qsizetype i = data.entries.size() - 1; i >= 0; --i) {
        ToastHandle* handle = data.entries[i];
        if (handle->entry().get() != entry)
            continue;
        // The handle leaves the list first, so that the rebuild drops its layout, and is released
        // only afterwards: dropBuilt looks the layout up by its handle, and `entry` may belong to
        // that handle.
        data.entries.removeAt(i);
        rebuild(entry->location);
        // A handle a script holds lives on for it; one only C++ holds goes with its toast.
        if (QJSEngine* engine = qjsEngine(this); engine && QJSEngine::objectOwnership(handle) == QJSEngine::JavaScriptOwnership) {
            // The engine does not collect an object that still has a parent, and the layer would
            // delete its children with itself.
            handle->setParent(nullptr);
        } else {
            handle->deleteLater();
        }
        return;
    }
}

QList<ToastHandle*> ToastLayer::entries(ToastLocation location) const
{
    return at(location).entries;
}

bool ToastLayer::isExpanding(ToastLocation location) const
{
    return at(location).expanding;
}

ToastEntryLayout* ToastLayer::layoutOf(const ToastHandle* handle) const
{
    return handle ? at(handle->entry()->location).built.value(handle) : nullptr;
}

QQuickItem* ToastLayer::locationItem(ToastLocation location) const
{
    return at(location).item;
}

// Makes the location's item on first use, then the layout, then the view from the entry's builder.
// With no builder, or one that makes no item, the layout is still returned, without a view; layOut
// gives it the minimum width and no height.
ToastEntryLayout* ToastLayer::build(ToastLocation location, ToastHandle* handle, int index)
{
    Location& data = at(location);
    if (!data.item) {
        data.item = new QQuickItem(this);
        data.item->setObjectName(QStringLiteral("varnel.vexa_kit.toast_layer.") + enumName(location));
        data.item->setZ(kToastLocationZ);
        data.item->setSize(size());
    }
    const VexaKitServices& services = VexaKitServices::of(this);
    // Each service set on the layer wins over the shared one, independently of the other two.
    ToastEntryLayout::Services using_{timers_ ? timers_ : &services.timerSource(),
                                      scheduler_ ? scheduler_ : services.frameScheduler(),
                                      clock_ ? clock_ : &services.clock()};
    auto* layout = new ToastEntryLayout(this, handle, index, using_);
    // The toast reads the caller's scopes, not the layer's.
    ScopeTree::handOver(layout, handle->entry()->caller);
    layout->setParentItem(data.item);
    // The item is both visual parent and owner, so layouts still in it are deleted with it.
    layout->setParent(data.item);
    data.built.insert(handle, layout);

    QQmlComponent* builder = handle->entry()->builder;
    if (!builder)
        return layout;
    QQmlContext* context = builder->creationContext() ? builder->creationContext() : qmlContext(this);
    QObject* made = builder->beginCreate(context);
    auto* view = qobject_cast<QQuickItem*>(made);
    if (!view) {
        // A creation that was begun has to be completed, even for an object that is then thrown
        // away.
        if (made)
            builder->completeCreate();
        delete made;
        qWarning().noquote() << "A toast's builder made no item:" << builder->errorString();
        return layout;
    }
    // Set between beginCreate and completeCreate, so that bindings and completion handlers already
    // see the handle, and only when the view declares such a property.
    if (view->metaObject()->indexOfProperty("handle") >= 0)
        builder->setInitialProperties(view, {{QStringLiteral("handle"), QVariant::fromValue(handle)}});
    // Placed under the layout before completion, so the view's completion handlers find it in the
    // item tree.
    view->setParentItem(layout);
    view->setParent(layout);
    builder->completeCreate();
    // A view that changes its natural size later, such as by a longer text, has the stacks
    // measured again.
    connect(view, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
    connect(view, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
    layout->setView(view);
    return layout;
}

// Compares the wanted slots with the built layouts: existing layouts are kept and updated, missing
// ones are built, the rest are dropped. Keeping them matters, since their animations and close
// timers live in them.
void ToastLayer::rebuild(ToastLocation location)
{
    Location& data = at(location);
    QList<bool> closing;
    for (const ToastHandle* handle : std::as_const(data.entries))
        closing.append(handle->isClosing());
    QSet<ToastEntryLayout*> kept;
    for (const ToastSlot& slot : toastSlots(closing, maxStacked_)) {
        ToastHandle* handle = data.entries[slot.entry];
        ToastEntryLayout* layout = data.built.value(handle);
        const bool fresh = !layout;
        // A new layout is started last, once its visibility, expansion and z are set.
        if (fresh)
            layout = build(location, handle, slot.index);
        layout->setIndex(slot.index);
        layout->setStackVisible(slot.visible);
        layout->setExpanded(data.expanding);
        // Older toasts below, the newest on top.
        layout->setZ(slot.entry);
        kept.insert(layout);
        if (fresh)
            layout->start();
    }
    // A copy, since dropBuilt removes from the hash and can come back into rebuild through
    // setExpanding.
    const QList<ToastEntryLayout*> built = data.built.values();
    for (ToastEntryLayout* layout : built)
        if (!kept.contains(layout))
            dropBuilt(data, layout);
    // Depends on the entries, not on what is built; the next toast at this location gets a new
    // item.
    if (data.entries.isEmpty() && data.item) {
        data.item->setParentItem(nullptr);
        data.item->deleteLater();
        data.item = nullptr;
    }
    layOut(location);
}

void ToastLayer::dropBuilt(Location& data, ToastEntryLayout* layout)
{
    data.built.remove(layout->handle());
    // The inverse of at(): the element's offset in the array is the location's value, so `data`
    // must be an element of locations_.
    const auto location = ToastLocation(&data - locations_.data());
    // A toast that goes from under the pointer counts as left.
    if (data.hovered.remove(layout) && data.hovered.isEmpty()) {
        // Makes a collapse that is still waiting out of date; the stack collapses now instead of
        // after the delay.
        ++data.hoverCount;
        setExpanding(location, false);
    }
    layout->setParentItem(nullptr);
    layout->deleteLater();
}

// Acts only when the set of hovered toasts turns from empty to non-empty or back, so overlapping
// enter and leave events between neighbours change nothing.
void ToastLayer::toastHovered(ToastEntryLayout* toast, bool inside)
{
    if (!toast->handle())
        return;
    const ToastLocation location = toast->handle()->entry()->location;
    Location& data = at(location);
    const bool wasInside = !data.hovered.isEmpty();
    if (inside)
        data.hovered.insert(toast);
    else
        data.hovered.remove(toast);
    const bool isInside = !data.hovered.isEmpty();
    if (isInside == wasInside)
        return;
    // If the pointer leaves one toast at count 5 and enters the next, the count becomes 6, and the
    // collapse waiting with 5 does nothing.
    const int generation = ++data.hoverCount;
    if (isInside) {
        setExpanding(location, true);
        return;
    }
    varnel::TimerSource& timers = timers_ ? *timers_ : VexaKitServices::of(this).timerSource();
    callAfterDelay(timers, kToastCollapseDelay, alive_, [this, location, generation] {
        if (at(location).hoverCount == generation)
            setExpanding(location, false);
    }, QStringLiteral("toast stack collapse"));
}

// The early return also ends the recursion from rebuild through dropBuilt back to here.
void ToastLayer::setExpanding(ToastLocation location, bool expanding)
{
    Location& data = at(location);
    if (data.expanding == expanding)
        return;
    data.expanding = expanding;
    rebuild(location);
}

void ToastLayer::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move leaves the toasts' places inside the layer as they were.
    if (newGeometry.size() != oldGeometry.size())
        layOutAll();
}

void ToastLayer::updatePolish()
{
    layOutAll();
}

void ToastLayer::layOutAll()
{
    for (ToastLocation location : kToastLocations)
        layOut(location);
}

// Measures all built toasts of the location first, then places them, because each one's place
// depends on the size of the whole stack.
void ToastLayer::layOut(ToastLocation location)
{
    Location& data = at(location);
    if (!data.item)
        return;
    data.item->setSize(size());
    const ResolvedToastLayer look = resolved();
    const double s = scaling();
    const QPointF anchor = toastAnchorOf(location);
    const QPointF direction = toastStackingDirectionOf(location);
    const QPointF alignment = toastEntryAlignmentOf(location);

    // Inside the fold segment at the anchor, the safe area and the padding.
    QRectF area(QPointF(0, 0), size());
    if (const std::optional<MediaData> media = MediaDataScope::maybeOf(this)) {
        // The anchor picks the segment: for bottomRight in a 1000 × 600 layer it is the point
        // (1000, 600). The lookup works in scene coordinates, so the result is mapped back.
        const QPointF anchorInScene = mapToScene(toastAligned(area, QSizeF(0, 0), anchor));
        const QRectF segment = mapRectFromScene(FoldSegment::rectAtIn(media, anchorInScene));
        // An empty segment leaves the whole layer as the area.
        if (!segment.isEmpty())
            area = area.intersected(segment);
        area = area.marginsRemoved(QMarginsF(media->padding.left, media->padding.top, media->padding.right, media->padding.bottom));
    }
    area = area.marginsRemoved(look.padding);

    // Filled by position, so the order must match ToastFrameInputs. Lengths are scaled here;
    // stackScale_ is a ratio and is not.
    const ToastFrameInputs inputs{direction, alignment, toastEdgeOffset(direction, look.padding), QPointF(0, 12 * s),
                                  stackScale_, spacing_ * s, 16 * s};
    const double minWidth = std::max(0.0, toastMinWidth());
    // std::clamp needs its lower bound not above the upper one; a minimum of 400 with a maximum of
    // 320 makes both 400.
    const double maxWidth = std::max(minWidth, toastMaxWidth());
    QHash<ToastEntryLayout*, QSizeF> sizes;
    QSizeF stack(0, 0);
    for (ToastEntryLayout* layout : std::as_const(data.built)) {
        QQuickItem* view = layout->view();
        const double width = std::clamp(view ? view->implicitWidth() : 0.0, minWidth, maxWidth);
        if (view)
            view->setWidth(width);
        // The height is read after the width is set, since wrapped text gets taller in a narrower
        // view.
        const QSizeF size(width, view ? view->implicitHeight() : 0.0);
        sizes.insert(layout, size);
        stack = stack.expandedTo(size);
    }
    stack.setWidth(std::clamp(stack.width(), minWidth, maxWidth));
    // The anchor places the stack's box, the alignment each toast inside it. With bottomRight, an
    // area of 1000 × 600 at the origin and a stack of 400 × 60, the box starts at (600, 540), and
    // a toast of 320 × 40 at (640, 560).
    const QRectF stackRect(toastAligned(area, stack, anchor), stack);
    for (auto it = sizes.cbegin(); it != sizes.cend(); ++it) {
        it.key()->setFrameInputs(inputs);
        it.key()->setBase(QRectF(toastAligned(stackRect, it.value(), alignment), it.value()));
    }
}

ToastLayerAttached* ToastLayer::qmlAttachedProperties(QObject* object)
{
    return new ToastLayerAttached(object);
}

ToastHandle* showToast(QQmlComponent* builder, QQuickItem* caller)
{
    auto* layer = ScopeTree::nearestOf<ToastLayer>(caller);
    if (!layer)
        throw varnel::StateError(QStringLiteral("No ToastLayer above the view that shows the toast."));
    ToastEntry entry;
    entry.builder = builder;
    entry.caller = caller;
    return layer->addEntry(std::move(entry));
}

ToastHandle* ToastLayerAttached::showToast(QQmlComponent* builder)
{
    QQuickItem* caller = ScopeTree::owningItem(parent());
    try {
        ToastHandle* handle = vexa_kit::showToast(builder, caller);
        // The handle's parent, the layer, keeps it from being collected while it is listed;
        // removeEntry later reads this ownership to decide who ends its life.
        QJSEngine::setObjectOwnership(handle, QJSEngine::JavaScriptOwnership);
        return handle;
    } catch (const varnel::StateError& error) {
        // The exception stops here and goes on as a script error, since it must not unwind through
        // the engine.
        if (QJSEngine* engine = qjsEngine(parent()))
            engine->throwError(error.message());
        return nullptr;
    }
}

} // namespace varnel::vexa_kit
