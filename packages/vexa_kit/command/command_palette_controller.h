#pragma once
// The command palette's behaviour: the groups and items the query leaves, the highlighted, hovered
// and pressed positions, and the key table, fed before the search field sees a key (the field's
// input would take Home, End and Enter itself). A position is an index into the navigable items, so
// two equal items are two positions. The highlight goes back to the first item only when the user
// types; a move scrolls the highlighted row to the top of the list after the frame.

#include "vexa_core/component/contracts/command/core_command_group.h"

#include <QObject>
#include <QHash>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class FrameScheduler;

using CommandItem = vexa_core::CoreCommandItem<QQmlComponent*>;
using CommandGroup = vexa_core::CoreCommandGroup<QQmlComponent*>;

// Groups from QML: a list of `{title, items: [{value, label, icon, description, shortcut}]}`.
QList<CommandGroup> commandGroupsOf(const QVariantList& groups);

// A row's optional parts, which the records do not carry: an icon view, a line under the label and
// a shortcut shown in a chip at the end. Every part may be missing.
struct CommandItemParts {
    QPointer<QQmlComponent> icon;
    QString description;
    QString shortcut;
};

// The parts of each item of `groups` (as `commandGroupsOf` reads them), by group and item index.
QList<QList<CommandItemParts>> commandItemPartsOf(const QVariantList& groups);

class CommandPaletteController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList groups READ groupsValue WRITE setGroupsValue NOTIFY resultsChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY resultsChanged)
    // `[{title, divider, items: [{value, label, position, icon, description, shortcut}]}]`: the
    // groups with a matching item.
    Q_PROPERTY(QVariantList visibleGroups READ visibleGroupsValue NOTIFY resultsChanged)
    Q_PROPERTY(int navigableCount READ navigableCount NOTIFY resultsChanged)
    Q_PROPERTY(int highlight READ highlight NOTIFY highlightChanged)
    // -1 for none.
    Q_PROPERTY(int hovered READ hovered NOTIFY hoveredChanged)
    Q_PROPERTY(int pressed READ pressed NOTIFY pressedChanged)
    // The list that scrolls a row into view.
    Q_PROPERTY(QQuickItem* flickable READ flickable WRITE setFlickable NOTIFY flickableChanged)

public:
    explicit CommandPaletteController(QObject* parent = nullptr);
    ~CommandPaletteController() override;

    QVariantList groupsValue() const { return groupsValue_; }
    void setGroupsValue(const QVariantList& groups);
    void setGroups(const QList<CommandGroup>& groups);
    QString query() const { return query_; }
    void setQuery(const QString& query);
    QList<CommandGroup> visibleGroups() const;
    QVariantList visibleGroupsValue() const;
    QList<CommandItem> navigableItems() const;
    int navigableCount() const { return int(navigable_.size()); }
    int highlight() const { return highlight_; }
    int hovered() const { return hovered_; }
    int pressed() const { return pressed_; }
    QQuickItem* flickable() const { return flickable_; }
    void setFlickable(QQuickItem* flickable);

    // Key-down and repeat: true when the palette took the key.
    Q_INVOKABLE bool handleKey(int key);
    // Keys reaching `item` (the search field's input) come here first.
    Q_INVOKABLE void filterKeysOf(QQuickItem* item);
    // The user typed: the highlight returns to the first item before the owner hears of it.
    Q_INVOKABLE void typed(const QString& text);
    Q_INVOKABLE void setItemHovered(int position, bool on);
    Q_INVOKABLE void setItemPressed(int position, bool on);
    Q_INVOKABLE void choose(int position);
    // The row drawn for `position`, to scroll it into view.
    Q_INVOKABLE void setRow(int position, QQuickItem* row);

    // Not owned; must outlive the controller. Default: the engine's services.
    void setFrameScheduler(FrameScheduler* scheduler) { scheduler_ = scheduler; }

signals:
    void resultsChanged();
    void highlightChanged();
    void hoveredChanged();
    void pressedChanged();
    void flickableChanged();
    void selected(const QString& value);
    void dismissed();
    void queryEdited(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyGroups(const QList<CommandGroup>& groups, const QList<QList<CommandItemParts>>& parts);
    CommandItemParts partsAt(qsizetype group, qsizetype item) const;
    void rebuild();
    void setHighlight(int position);
    void moveTo(int target);
    void revealHighlighted();
    FrameScheduler* scheduler() const;

    QVariantList groupsValue_;
    QList<CommandGroup> groups_;
    QList<QList<CommandItemParts>> parts_;
    QString query_;
    QList<CommandItem> navigable_;
    int highlight_ = 0;
    int hovered_ = -1;
    int pressed_ = -1;
    QPointer<QQuickItem> flickable_;
    QPointer<QQuickItem> filtered_;
    QHash<int, QPointer<QQuickItem>> rows_;
    FrameScheduler* scheduler_ = nullptr;
};

} // namespace varnel::vexa_kit
