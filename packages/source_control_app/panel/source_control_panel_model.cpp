/*
 * Turns a status, a selected path and a staged set into ready-made row maps and body texts for the
 * view. row() and rowCount() answer from those cached maps, so a setter whose input shows in a row
 * calls rebuildRows() before it emits changed. The empty-state texts all follow from bodyKind(),
 * which keeps them in step with the body shown. Presses go the other way, through callbacks that
 * may be absent.
 */
#include "source_control_app/panel/source_control_panel_model.h"

#include <QVariantMap>

namespace varnel::source_control_app {

SourceControlPanelModel::SourceControlPanelModel(QObject* parent) : QObject(parent) {}

void SourceControlPanelModel::setCallbacks(SourceControlPanelCallbacks callbacks)
{
    callbacks_ = std::move(callbacks);
    // Told without a comparison, because two std::function values cannot be compared; canRefresh
    // may have changed with the new callbacks.
    emit changed();
}

void SourceControlPanelModel::setStatus(std::optional<workspace::GitStatus> status)
{
    // A refresh that reads the same status again ends here, so the rows are not rebuilt and the
    // view is not told.
    if (status == status_)
        return;
    status_ = std::move(status);
    // Points into status_, so it has to be taken after the move above. It is null for the other
    // kinds of status, which then leave no rows.
    const auto* changes = status_ ? std::get_if<workspace::GitStatusChanges>(&*status_) : nullptr;
    rows_ = changes ? sourceControlRowsOf(changes->entries) : QList<SourceControlRow>{};
    rebuildRows();
    emit changed();
}

void SourceControlPanelModel::setRefreshing(bool refreshing)
{
    if (refreshing == refreshing_)
        return;
    refreshing_ = refreshing;
    emit changed();
}

void SourceControlPanelModel::setSelectedPath(std::optional<QString> path)
{
    if (path == selected_)
        return;
    // Kept even when no row has this path: no row is then marked, until a later status brings one
    // that does.
    selected_ = std::move(path);
    rebuildRows();
    emit changed();
}

void SourceControlPanelModel::setHasComposer(bool hasComposer)
{
    if (hasComposer == hasComposer_)
        return;
    hasComposer_ = hasComposer;
    emit changed();
}

void SourceControlPanelModel::setStaged(QSet<QString> staged)
{
    if (staged == staged_)
        return;
    // Each map carries its own staged flag, icon and tooltip, so a new set means new maps.
    staged_ = std::move(staged);
    rebuildRows();
    emit changed();
}

void SourceControlPanelModel::setToggleStage(std::function<void(QString)> toggle)
{
    // Read before the move overwrites it. Only going from absent to present or back is told;
    // swapping one function for another changes nothing visible, and toggleStage() looks up the
    // current one on each press.
    const bool had = bool(toggleStage_);
    toggleStage_ = std::move(toggle);
    if (had != bool(toggleStage_))
        emit changed();
}

QString SourceControlPanelModel::bodyKind() const
{
    // Has to come first, as the tests below dereference status_. Past them rows_ alone decides
    // between "clean" and "list".
    if (!status_)
        return QStringLiteral("loading");
    if (std::holds_alternative<workspace::GitStatusNotRepository>(*status_))
        return QStringLiteral("notRepository");
    if (std::holds_alternative<workspace::GitStatusUnavailable>(*status_))
        return QStringLiteral("unavailable");
    return rows_.isEmpty() ? QStringLiteral("clean") : QStringLiteral("list");
}

// Empty for "loading" and "list", where no empty state shows; the title, description and action
// below do the same.
QString SourceControlPanelModel::emptyKey() const
{
    const QString kind = bodyKind();
    if (kind == QLatin1String("notRepository"))
        return QStringLiteral("varnel.source_control.not_repository");
    if (kind == QLatin1String("unavailable"))
        return QStringLiteral("varnel.source_control.unavailable");
    if (kind == QLatin1String("clean"))
        return QStringLiteral("varnel.source_control.clean");
    return {};
}

QString SourceControlPanelModel::emptyTitle() const
{
    const QString kind = bodyKind();
    if (kind == QLatin1String("notRepository"))
        return QStringLiteral("git 저장소가 아닙니다");
    if (kind == QLatin1String("unavailable"))
        return QStringLiteral("git 을 실행할 수 없습니다");
    if (kind == QLatin1String("clean"))
        return QStringLiteral("변경 사항 없음");
    return {};
}

QString SourceControlPanelModel::emptyDescription() const
{
    const QString kind = bodyKind();
    if (kind == QLatin1String("notRepository"))
        return QStringLiteral("이 폴더는 git 으로 관리되지 않아 변경 사항을 보여 줄 수 없습니다");
    // std::get throws on the wrong alternative, but bodyKind() answers "unavailable" only when the
    // status holds this one. The text is the status's own message, not a fixed one.
    if (kind == QLatin1String("unavailable"))
        return std::get<workspace::GitStatusUnavailable>(*status_).message;
    if (kind == QLatin1String("clean"))
        return QStringLiteral("작업 트리가 마지막 커밋과 같습니다");
    return {};
}

QString SourceControlPanelModel::emptyAction() const
{
    const QString kind = bodyKind();
    if (kind == QLatin1String("notRepository"))
        return QStringLiteral("다시 확인");
    if (kind == QLatin1String("unavailable"))
        return QStringLiteral("다시 시도");
    if (kind == QLatin1String("clean"))
        return QStringLiteral("새로 고침");
    return {};
}

QString SourceControlPanelModel::changedCountText() const
{
    // Counts the changed entries whether staged or not: 3 entries with 1 of them staged still give
    // 3.
    return QStringLiteral("변경 %1").arg(rows_.size());
}

namespace {

// Every field a row delegate reads, so that a blank row answers each of them with a value.
QVariantMap rowMap(const SourceControlRow* row, bool selected, bool staged)
{
    // A null row makes the blank map. For "a/b.txt" the two keys become
    // "varnel.source_control.row.a/b.txt" and "varnel.git.stage.a/b.txt", so they stay unique as
    // long as the paths are.
    const QString path = row ? row->path : QString();
    return QVariantMap{
            {QStringLiteral("path"), path},
            {QStringLiteral("name"), row ? row->name : QString()},
            {QStringLiteral("folder"), row ? row->folder.value_or(QString()) : QString()},
            {QStringLiteral("key"), row ? QStringLiteral("varnel.source_control.row.") + path : QString()},
            {QStringLiteral("status"), int(row ? row->status : ui::VarnelChangeStatus::none)},
            {QStringLiteral("isDirectory"), row && row->isDirectory},
            {QStringLiteral("pressable"), row && row->pressable},
            {QStringLiteral("selected"), selected},
            {QStringLiteral("staged"), staged},
            {QStringLiteral("stageKey"), row ? QStringLiteral("varnel.git.stage.") + path : QString()},
            {QStringLiteral("stageIcon"), staged ? QStringLiteral("minus") : QStringLiteral("plus")},
            {QStringLiteral("stageTooltip"), staged ? QStringLiteral("스테이지에서 해제") : QStringLiteral("스테이지에 추가")},
    };
}

} // namespace

void SourceControlPanelModel::rebuildRows()
{
    QVariantList list;
    list.reserve(rows_.size());
    // selected_ is optional, and an unset one equals no path, so without a selection every row
    // gets false.
    for (const SourceControlRow& row : rows_)
        list.append(rowMap(&row, selected_ == row.path, staged_.contains(row.path)));
    rowMaps_ = std::move(list);
}

QVariantMap SourceControlPanelModel::row(int index) const
{
    // A delegate of a row the refresh just removed reads once more before the list lets it go: it
    // gets a blank row, not a map without the fields its bindings assign.
    return index >= 0 && index < rowMaps_.size() ? rowMaps_.at(index).toMap() : rowMap(nullptr, false, false);
}

void SourceControlPanelModel::refresh()
{
    // canRefresh() also proves that the callback is there, and it drops a press made while a
    // refresh still runs.
    if (canRefresh())
        callbacks_.refresh();
}

void SourceControlPanelModel::open(const QString& path)
{
    // Looks the path up again instead of trusting the caller, so a path whose row has gone opens
    // nothing. The first match ends the search, pressable or not.
    for (const SourceControlRow& row : rows_) {
        if (row.path == path) {
            if (row.pressable && callbacks_.open)
                callbacks_.open(path);
            return;
        }
    }
}

void SourceControlPanelModel::toggleStage(const QString& path)
{
    // The git panel takes the function away while its actions are not allowed, and calling an
    // empty std::function would throw.
    if (toggleStage_)
        toggleStage_(path);
}

} // namespace varnel::source_control_app
