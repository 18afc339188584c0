#include "vexa_kit/command/command_palette_controller.h"

#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/app/vexa_kit_services.h"

#include <QKeyEvent>
#include <algorithm>

namespace varnel::vexa_kit {

QList<CommandGroup> commandGroupsOf(const QVariantList& groups)
{
    QList<CommandGroup> result;
    for (const QVariant& entry : groups) {
        const QVariantMap group = entry.toMap();
        CommandGroup g{.title = group.value(QStringLiteral("title")).toString(), .items = {}};
        for (const QVariant& item : group.value(QStringLiteral("items")).toList()) {
            const QVariantMap fields = item.toMap();
            g.items.append(CommandItem{.value = fields.value(QStringLiteral("value")).toString(),
                                       .label = fields.value(QStringLiteral("label")).toString()});
        }
        result.append(g);
    }
    return result;
}

QList<QList<CommandItemParts>> commandItemPartsOf(const QVariantList& groups)
{
    QList<QList<CommandItemParts>> result;
    for (const QVariant& entry : groups) {
        QList<CommandItemParts> items;
        for (const QVariant& item : entry.toMap().value(QStringLiteral("items")).toList()) {
            const QVariantMap fields = item.toMap();
            items.append(CommandItemParts{.icon = fields.value(QStringLiteral("icon")).value<QQmlComponent*>(),
                                          .description = fields.value(QStringLiteral("description")).toString(),
                                          .shortcut = fields.value(QStringLiteral("shortcut")).toString()});
        }
        result.append(items);
    }
    return result;
}

CommandPaletteController::CommandPaletteController(QObject* parent) : QObject(parent) {}

CommandPaletteController::~CommandPaletteController()
{
    if (filtered_)
        filtered_->removeEventFilter(this);
}

void CommandPaletteController::setGroupsValue(const QVariantList& groups)
{
    groupsValue_ = groups;
    applyGroups(commandGroupsOf(groups), commandItemPartsOf(groups));
}

void CommandPaletteController::setGroups(const QList<CommandGroup>& groups)
{
    applyGroups(groups, {});
}

void CommandPaletteController::applyGroups(const QList<CommandGroup>& groups, const QList<QList<CommandItemParts>>& parts)
{
    groups_ = groups;
    parts_ = parts;
    rebuild();
}

CommandItemParts CommandPaletteController::partsAt(qsizetype group, qsizetype item) const
{
    return group < parts_.size() && item < parts_.at(group).size() ? parts_.at(group).at(item) : CommandItemParts{};
}

void CommandPaletteController::setQuery(const QString& query)
{
    if (query_ == query)
        return;
    query_ = query;
    rebuild();
}

// The highlight is left alone: a new list from the owner does not move it, so it may point past the
// end until the next move clamps it.
void CommandPaletteController::rebuild()
{
    navigable_.clear();
    for (const CommandGroup& group : visibleGroups())
        navigable_.append(group.items);
    emit resultsChanged();
}

QList<CommandGroup> CommandPaletteController::visibleGroups() const
{
    QList<CommandGroup> visible;
    for (const CommandGroup& group : groups_) {
        CommandGroup kept{.title = group.title, .items = {}};
        for (const CommandItem& item : group.items)
            if (item.matchesQuery(query_))
                kept.items.append(item);
        if (!kept.items.isEmpty())
            visible.append(kept);
    }
    return visible;
}

QVariantList CommandPaletteController::visibleGroupsValue() const
{
    // Groups are divided only while nothing is searched.
    const bool searching = !query_.trimmed().isEmpty();
    QVariantList result;
    int position = 0;
    for (qsizetype g = 0; g < groups_.size(); ++g) {
        const CommandGroup& group = groups_.at(g);
        QVariantList items;
        for (qsizetype i = 0; i < group.items.size(); ++i) {
            const CommandItem& item = group.items.at(i);
            if (!item.matchesQuery(query_))
                continue;
            const CommandItemParts parts = partsAt(g, i);
            items.append(QVariantMap{{QStringLiteral("value"), item.value},
                                     {QStringLiteral("label"), item.label},
                                     {QStringLiteral("position"), position++},
                                     {QStringLiteral("icon"), QVariant::fromValue(parts.icon.data())},
                                     {QStringLiteral("description"), parts.description},
                                     {QStringLiteral("shortcut"), parts.shortcut}});
        }
        if (items.isEmpty())
            continue;
        result.append(QVariantMap{{QStringLiteral("title"), group.title},
                                  {QStringLiteral("divider"), !result.isEmpty() && !searching},
                                  {QStringLiteral("items"), items}});
    }
    return result;
}

QList<CommandItem> CommandPaletteController::navigableItems() const
{
    return navigable_;
}

void CommandPaletteController::setFlickable(QQuickItem* flickable)
{
    if (flickable_ == flickable)
        return;
    flickable_ = flickable;
    emit flickableChanged();
}

bool CommandPaletteController::handleKey(int key)
{
    const int n = navigableCount();
    switch (key) {
    case Qt::Key_Down:
        moveTo(highlight_ + 1);
        return true;
    case Qt::Key_Up:
        moveTo(highlight_ - 1);
        return true;
    case Qt::Key_Home:
        moveTo(0);
        return true;
    case Qt::Key_End:
        moveTo(n - 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (highlight_ >= 0 && highlight_ < n)
            emit selected(navigable_.at(highlight_).value);
        return true;
    case Qt::Key_Escape:
        emit dismissed();
        return true;
    default:
        return false;
    }
}

void CommandPaletteController::moveTo(int target)
{
    const int n = navigableCount();
    if (n == 0)
        return;
    setHighlight(std::clamp(target, 0, n - 1));
    if (FrameScheduler* frames = scheduler())
        frames->addPostFrameCallback(this, [this] { revealHighlighted(); });
}

void CommandPaletteController::filterKeysOf(QQuickItem* item)
{
    if (filtered_ == item)
        return;
    if (filtered_)
        filtered_->removeEventFilter(this);
    filtered_ = item;
    if (item)
        item->installEventFilter(this);
}

bool CommandPaletteController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == filtered_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (handleKey(key->key())) {
            key->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CommandPaletteController::typed(const QString& text)
{
    setHighlight(0);
    emit queryEdited(text);
}

void CommandPaletteController::setItemHovered(int position, bool on)
{
    if (on) {
        if (hovered_ != position) {
            hovered_ = position;
            emit hoveredChanged();
        }
        setHighlight(position);
    } else if (hovered_ == position) {
        hovered_ = -1;
        emit hoveredChanged();
    }
}

void CommandPaletteController::setItemPressed(int position, bool on)
{
    const int next = on ? position : -1;
    if (pressed_ == next)
        return;
    pressed_ = next;
    emit pressedChanged();
}

void CommandPaletteController::choose(int position)
{
    if (position >= 0 && position < navigableCount())
        emit selected(navigable_.at(position).value);
}

void CommandPaletteController::setRow(int position, QQuickItem* row)
{
    rows_.insert(position, row);
}

void CommandPaletteController::setHighlight(int position)
{
    if (highlight_ == position)
        return;
    highlight_ = position;
    emit highlightChanged();
}

// The row's top goes to the top of the list as far as the list can scroll; a row not drawn is left.
void CommandPaletteController::revealHighlighted()
{
    const QPointer<QQuickItem> row = rows_.value(highlight_);
    if (!row || !flickable_ || !row->isVisible())
        return;
    auto* content = qvariant_cast<QQuickItem*>(flickable_->property("contentItem"));
    if (!content)
        return;
    const double top = row->mapToItem(content, QPointF(0, 0)).y();
    const double range = std::max(0.0, flickable_->property("contentHeight").toDouble() - flickable_->height());
    flickable_->setProperty("contentY", std::clamp(top, 0.0, range));
}

FrameScheduler* CommandPaletteController::scheduler() const
{
    return scheduler_ ? scheduler_ : VexaKitServices::of(this).frameScheduler();
}

} // namespace varnel::vexa_kit
