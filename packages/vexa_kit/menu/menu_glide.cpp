/*
 * Lets one gesture drive the rows of an open menu by index. A row link joins the registry of the
 * nearest scope when it enters a window or gets a new parent, and leaves it when it goes away.
 * `measure` must come first: it freezes the row order that `highlight` and `activate` then index.
 * The registry calls the rows back, and a row link passes that on to its view as signals.
 */
#include "vexa_kit/menu/menu_glide.h"

#include <QQuickWindow>

namespace varnel::vexa_kit {

using vexa_core::CoreGlideTarget;
using vexa_core::CoreMenuBox;

std::optional<CoreMenuBox> menuGlideBoxOf(const QQuickItem* item)
{
    if (!item || !item->window())
        return std::nullopt;
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return CoreMenuBox{box.left(), box.top(), box.right(), box.bottom()};
}

MenuGlideRegistry::MenuGlideRegistry(QObject* parent) : QObject(parent) {}

void MenuGlideRegistry::registerRow(MenuGlideRow* row)
{
    if (row && !rows_.contains(row))
        rows_.append(row);
}

void MenuGlideRegistry::unregisterRow(MenuGlideRow* row)
{
    // The row goes from both lists and from the highlight, since the registry holds raw pointers.
    // It is not called back, as it may be in its destructor.
    rows_.removeAll(row);
    measured_.removeAll(row);
    if (highlighted_ == row)
        highlighted_ = nullptr;
}

QList<CoreGlideTarget> MenuGlideRegistry::measure()
{
    measured_ = rows_;
    const std::optional<CoreMenuBox> panel = menuGlideBoxOf(panel_);
    QList<CoreGlideTarget> targets;
    for (const MenuGlideRow* row : measured_) {
        std::optional<CoreMenuBox> box = row->glideBox();
        // Clips the row to the visible panel; without a measurable panel the row's full box
        // stands.
        if (box && panel)
            box = box->intersect(*panel);
        // A row without a box still gets a target, so that target 2 is always `measured_[2]`.
        targets << CoreGlideTarget{.box = box.value_or(CoreMenuBox{}), .enabled = row->glideEnabled()};
    }
    return targets;
}

void MenuGlideRegistry::highlight(std::optional<int> index)
{
    // No index, or one outside the snapshot, gives null and so removes the present highlight.
    MenuGlideRow* row = index && *index >= 0 && *index < measured_.size() ? measured_[*index] : nullptr;
    if (row == highlighted_)
        return;
    if (highlighted_)
        highlighted_->glideHighlight(false);
    highlighted_ = row;
    if (row)
        row->glideHighlight(true);
}

void MenuGlideRegistry::activate(int index)
{
    if (index >= 0 && index < measured_.size())
        measured_[index]->glideActivate();
}

void MenuGlideRegistry::clear()
{
    highlight(std::nullopt);
    measured_.clear();
}

MenuGlideScope::MenuGlideScope(QQuickItem* parent) : QQuickItem(parent) {}

MenuGlideRegistry* MenuGlideScope::maybeOf(QQuickItem* item)
{
    auto* publication = ScopePublication<MenuGlideRegistryValue>::nearest(item);
    return publication ? publication->value().data() : nullptr;
}

MenuGlideRowLink::MenuGlideRowLink(QQuickItem* parent) : QQuickItem(parent) {}

MenuGlideRowLink::~MenuGlideRowLink()
{
    // The base destructor no longer reaches this class's `itemChange`, so the row has to leave the
    // registry here.
    if (registry_)
        registry_->unregisterRow(this);
}

void MenuGlideRowLink::setAccepts(bool accepts)
{
    if (accepts == accepts_)
        return;
    accepts_ = accepts;
    emit acceptsChanged();
}

void MenuGlideRowLink::glideHighlight(bool on)
{
    if (!window() || on == highlighted_)
        return;
    // The flag changes at once and only the signal may wait; a reader during the frame already
    // sees the new value.
    highlighted_ = on;
    FrameScheduler& scheduler = frames_.scheduler();
    if (scheduler.phase() != FrameSchedulerPhase::inFrame) {
        emit highlightedChanged();
        return;
    }
    // Not while the frame is laid out: the row redraws after it, if it is still there.
    QPointer<MenuGlideRowLink> self = this;
    scheduler.addPostFrameCallback(this, [self] {
        if (self)
            emit self->highlightedChanged();
    });
}

void MenuGlideRowLink::glideActivate()
{
    if (accepts_)
        emit activated();
}

void MenuGlideRowLink::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange || change == ItemParentHasChanged)
        join();
}

void MenuGlideRowLink::join()
{
    // Out of a window there is no registry, so leaving the scene also unregisters the row. Joining
    // again puts it at the end of the order.
    MenuGlideRegistry* next = window() ? MenuGlideScope::maybeOf(this) : nullptr;
    if (next == registry_)
        return;
    if (registry_)
        registry_->unregisterRow(this);
    registry_ = next;
    if (registry_)
        registry_->registerRow(this);
}

} // namespace varnel::vexa_kit
