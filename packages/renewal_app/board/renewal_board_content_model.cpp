/*
 * Keeps the sessions, filters and folds of the board and turns them into the values, groups and
 * menus the view shows. A change to the sessions, the query or a filter goes through recompute,
 * which derives the board afresh, refills the attached menus and then emits `changed`, so
 * listeners read state that fits together. Folding a group or switching the board kind does not
 * affect filtering and only emits the signal. Menu entries call back into the same filter setters,
 * which closes the loop.
 */
#include "renewal_app/board/renewal_board_content_model.h"

#include "renewal_app/sessions/renewal_session_status.h"

namespace varnel::renewal_app {

using vexa_core::CoreMenuItemKind;
using vexa_kit::MenuItemRecord;

RenewalBoardContentModel::RenewalBoardContentModel(QObject* parent)
    : QObject(parent)
{
}

void RenewalBoardContentModel::setSessions(const QList<RenewalSession>& sessions)
{
    // The items must be replaced first, as recompute derives from the sessions they hold; until it
    // has run, derived_ still describes the previous ones.
    items_.reset(sessions);
    recompute();
}

void RenewalBoardContentModel::setQuery(const QString& query)
{
    // The window hands the text back after each edit, so an unchanged value must not cause another
    // derivation and signal.
    if (query == query_)
        return;
    query_ = query;
    recompute();
}

void RenewalBoardContentModel::setListBoard(bool listBoard)
{
    if (listBoard == listBoard_)
        return;
    listBoard_ = listBoard;
    emit changed();
}

QString RenewalBoardContentModel::projectValue() const
{
    // Reads the derived selection, as projectActive does, so the label and the active state agree
    // even where the stored path differs.
    return derived_.selectedApp ? derived_.selectedApp->name : QStringLiteral("전체");
}

QString RenewalBoardContentModel::agentValue() const
{
    return derived_.selectedAgents.isEmpty() ? QStringLiteral("전체") : derived_.selectedAgents.join(QStringLiteral(" · "));
}

QList<QObject*> RenewalBoardContentModel::visibleSessions() const
{
    return items_.itemsOf(derived_.visible);
}

QVariantList RenewalBoardContentModel::groups() const
{
    QVariantList groups;
    for (const RenewalBoardGroup& group : groupVisibleSessions(sessions(), derived_.visible)) {
        const bool folded = collapsed_.contains(group.path);
        // A folded group passes no rows, but its counts and progress below still cover the whole
        // group.
        const QList<QObject*> rows = folded ? QList<QObject*>{} : items_.itemsOf(group.rows);
        groups.append(QVariantMap{
            {QStringLiteral("path"), group.path},
            {QStringLiteral("name"), group.name},
            {QStringLiteral("initial"), group.name.isEmpty() ? QStringLiteral("?") : group.name.left(group.name.at(0).isHighSurrogate() ? 2 : 1)},
            {QStringLiteral("done"), group.done},
            {QStringLiteral("total"), group.total},
            {QStringLiteral("doneText"), QStringLiteral("%1 / %2 완료").arg(group.done).arg(group.total)},
            {QStringLiteral("label"), QStringLiteral("%1, %2 / %3 완료").arg(group.name).arg(group.done).arg(group.total)},
            {QStringLiteral("progress"), group.total > 0 ? double(group.done) / group.total : 0.0},
            {QStringLiteral("collapsed"), folded},
            {QStringLiteral("rows"), QVariant::fromValue(rows)},
        });
    }
    return groups;
}

QList<MenuItemRecord> RenewalBoardContentModel::projectMenuItems()
{
    // The callbacks are stored in the menu host, which may outlive this model, so they hold a
    // guarded pointer instead of `this`.
    const QPointer<RenewalBoardContentModel> self(this);
    QList<MenuItemRecord> items{{.label = QStringLiteral("모든 앱"), .onSelected = [self] {
                                     if (self)
                                         self->selectApp({});
                                 }}};
    for (const RenewalBoardApp& app : derived_.apps)
        items.append({.label = app.name,
                      .onSelected = [self, path = app.path] {
                          if (self)
                              self->selectApp(path);
                      },
                      .selected = derived_.selectedApp && derived_.selectedApp->path == app.path});
    return items;
}

QList<MenuItemRecord> RenewalBoardContentModel::agentMenuItems()
{
    const QPointer<RenewalBoardContentModel> self(this);
    QList<MenuItemRecord> items{{.label = QStringLiteral("모든 에이전트"), .onSelected = [self] {
                                     if (self)
                                         self->clearAgents();
                                 }}};
    // Agents can be combined, hence checkboxes that report on or off, while an app or a status is
    // a single choice.
    for (const QString& agent : derived_.agents)
        items.append({.label = agent,
                      .kind = CoreMenuItemKind::checkbox,
                      .onChanged = [self, agent](bool on) {
                          if (self)
                              self->setAgentSelected(agent, on);
                      },
                      .checked = derived_.selectedAgents.contains(agent)});
    return items;
}

QList<MenuItemRecord> RenewalBoardContentModel::statusMenuItems()
{
    const QPointer<RenewalBoardContentModel> self(this);
    QList<MenuItemRecord> items{{.label = QStringLiteral("모든 상태"), .onSelected = [self] {
                                     if (self)
                                         self->selectStatus({});
                                 }}};
    // The choices come from all sessions, not the visible ones, so picking one status does not
    // take the others out of the menu.
    for (const QString& group : statusFilterChoices(sessions()))
        items.append({.label = group,
                      .onSelected = [self, group] {
                          if (self)
                              self->selectStatus(group);
                      },
                      .selected = filters_.status == group});
    return items;
}

void RenewalBoardContentModel::setProjectMenu(vexa_kit::DropdownMenuHost* host)
{
    // A newly attached host is filled at once instead of staying empty until the next recompute.
    // Null detaches the menu.
    projectMenu_ = host;
    pushMenus();
    emit menusChanged();
}

void RenewalBoardContentModel::setAgentMenu(vexa_kit::DropdownMenuHost* host)
{
    agentMenu_ = host;
    pushMenus();
    emit menusChanged();
}

void RenewalBoardContentModel::setStatusMenu(vexa_kit::DropdownMenuHost* host)
{
    statusMenu_ = host;
    pushMenus();
    emit menusChanged();
}

void RenewalBoardContentModel::selectApp(const QString& path)
{
    // An empty path is stored as no filter at all, not as a filter for an empty path.
    filters_.app = path.isEmpty() ? std::nullopt : std::optional(path);
    recompute();
}

void RenewalBoardContentModel::setAgentSelected(const QString& agent, bool selected)
{
    // Starts from the agents still selected, so vanished ones drop out of the stored filter.
    QStringList agents = derived_.selectedAgents;
    // Removing before appending keeps each agent in the list once, even if it is selected twice;
    // selecting a again in a, b gives b, a.
    agents.removeAll(agent);
    if (selected)
        agents.append(agent);
    filters_.agents = agents;
    recompute();
}

void RenewalBoardContentModel::clearAgents()
{
    filters_.agents.clear();
    recompute();
}

void RenewalBoardContentModel::selectStatus(const QString& group)
{
    // As with the app, an empty group means that no status filter is set.
    filters_.status = group.isEmpty() ? std::nullopt : std::optional(group);
    recompute();
}

void RenewalBoardContentModel::toggleGroup(const QString& path)
{
    // removeOne both tests and unfolds: it returns false when the path was not folded, and only
    // then is it added. Paths are not pruned when the sessions change, so a project that
    // disappears and returns is still folded.
    if (!collapsed_.removeOne(path))
        collapsed_.append(path);
    emit changed();
}

void RenewalBoardContentModel::resetFilters()
{
    filters_ = {};
    recompute();
    // The search text belongs to the window, so clearing it is only requested here. The recompute
    // above still uses the old query; the cleared one takes effect when the window calls setQuery.
    editQuery({});
}

void RenewalBoardContentModel::editQuery(const QString& text)
{
    emit queryEdited(text);
}

void RenewalBoardContentModel::open(QObject* session)
{
    // QML can pass any object or null; whatever is not a session item is ignored.
    auto* item = qobject_cast<RenewalSessionItem*>(session);
    if (!item)
        return;
    // Opening is reported twice, to signal listeners with the view object and to the optional
    // callback with the session value.
    emit openRequested(item);
    if (onOpen_)
        onOpen_(item->session());
}

void RenewalBoardContentModel::recompute()
{
    derived_ = deriveBoard(sessions(), query_, filters_);
    // The menus are refilled before the signal, so a listener that looks at them finds entries
    // matching the new derivation.
    pushMenus();
    emit changed();
}

void RenewalBoardContentModel::pushMenus()
{
    // The guarded pointers become null when a host is destroyed, so menus that are gone or were
    // never attached are skipped.
    if (projectMenu_)
        projectMenu_->setItems(projectMenuItems());
    if (agentMenu_)
        agentMenu_->setItems(agentMenuItems());
    if (statusMenu_)
        statusMenu_->setItems(statusMenuItems());
}

} // namespace varnel::renewal_app
