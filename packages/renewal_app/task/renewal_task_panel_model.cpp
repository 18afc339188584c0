/*
 * Turns a flat session list into project groups for the panel. A change to the sessions, filter,
 * selection or folds emits the one changed signal, and groups() then works out its maps afresh
 * from that state.
 */
#include "renewal_app/task/renewal_task_panel_model.h"

namespace varnel::renewal_app {

QList<RenewalTaskPanelGroup> taskPanelGroups(const QList<RenewalSession>& sessions, int filter)
{
    QList<RenewalTaskPanelGroup> groups;
    for (const RenewalSession& session : sessions) {
        // The filter numbers are not column numbers: a session in column 0 passes filters 0 and 2,
        // one in column 1 passes 0 and 1, and other columns show only under 0.
        if ((filter == 1 && session.column() != 1) || (filter == 2 && session.column() != 0))
            continue;
        // Matching goes by path, so projects that share a name stay apart; the group's name is
        // that of its first session.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const RenewalTaskPanelGroup& g) { return g.path == session.projectPath; });
        if (group == groups.end())
            groups.append({session.projectPath, session.projectName, {session}});
        else
            group->sessions.append(session);
    }
    return groups;
}

RenewalTaskPanelModel::RenewalTaskPanelModel(QObject* parent)
    : QObject(parent)
{
}

void RenewalTaskPanelModel::setSessions(const QList<RenewalSession>& sessions)
{
    items_.reset(sessions);
    emit changed();
}

void RenewalTaskPanelModel::setFilter(int filter)
{
    // A value outside 0 to 2 leaves the current filter as it is, which keeps it a valid index into
    // filterLabels().
    if (filter == filter_ || filter < 0 || filter > 2)
        return;
    filter_ = filter;
    emit changed();
}

void RenewalTaskPanelModel::setSelectedId(const QString& id)
{
    if (id == selectedId_)
        return;
    selectedId_ = id;
    emit changed();
}

QVariantList RenewalTaskPanelModel::groups() const
{
    QVariantList groups;
    for (const RenewalTaskPanelGroup& group : taskPanelGroups(items_.sessions(), filter_)) {
        const bool folded = collapsed_.contains(group.path);
        // Folding empties only the rows; the count below still covers the group's sessions that
        // pass the filter.
        const QList<QObject*> rows = folded ? QList<QObject*>{} : items_.itemsOf(group.sessions);
        groups.append(QVariantMap{
            {QStringLiteral("path"), group.path},
            {QStringLiteral("name"), group.name},
            {QStringLiteral("count"), int(group.sessions.size())},
            {QStringLiteral("collapsed"), folded},
            {QStringLiteral("rows"), QVariant::fromValue(rows)},
        });
    }
    return groups;
}

QString RenewalTaskPanelModel::emptyText() const
{
    return filter_ != 0 ? QStringLiteral("해당 상태의 작업이 없습니다.") : QStringLiteral("아직 작업이 없습니다.\n새 작업을 시작해 보세요.");
}

QStringList RenewalTaskPanelModel::filterLabels()
{
    return {QStringLiteral("전체"), QStringLiteral("진행 중"), QStringLiteral("확인 대기")};
}

void RenewalTaskPanelModel::toggleGroup(const QString& path)
{
    // removeOne returns false when the path was not folded, so one call both unfolds and tells
    // whether to fold.
    if (!collapsed_.removeOne(path))
        collapsed_.append(path);
    emit changed();
}

void RenewalTaskPanelModel::open(QObject* session)
{
    auto* item = qobject_cast<RenewalSessionItem*>(session);
    if (!item)
        return;
    emit openRequested(item);
    if (onOpen_)
        onOpen_(item->session());
}

} // namespace varnel::renewal_app
