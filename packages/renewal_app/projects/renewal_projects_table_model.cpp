/*
 * Filters the projects by name and derives the table's rows, texts, colours and column widths from
 * what it is given. Setting projects, query or selection rebuilds the visible list and announces
 * new rows, while a width change is announced separately. Row actions look the path up among all
 * projects and pass it, or the entry for a rename, to the callbacks that are set.
 */
#include "renewal_app/projects/renewal_projects_table_model.h"

#include "projects_app/registry/project_paths.h"
#include "renewal_app/projects/renewal_project_texts.h"
#include "vexa_kit/button/button_style.h"

namespace varnel::renewal_app {

namespace {

constexpr quint32 kTableMuted = 0xFFB1B5BA;
constexpr quint32 kTableSelected = 0xFF272B31;
constexpr quint32 kTableMissing = 0xFFF04452;

// Detached tasks end on their own; the table has nothing to wait for.
QCoro::Task<void> runRename(QCoro::Task<void> task)
{
    try {
        // The task is a parameter of this coroutine and so lives in its frame, which keeps it
        // alive after the caller has returned.
        co_await std::move(task);
    } catch (...) {
        // The rename dialog shows its own failure; nothing reaches the table.
    }
}

} // namespace

RenewalProjectsTableLayout renewalProjectsTableLayoutFor(double width)
{
    if (width < 420)
        return RenewalProjectsTableLayout::narrow;
    return width >= 1000 ? RenewalProjectsTableLayout::wide : RenewalProjectsTableLayout::regular;
}

QList<projects_app::ProjectEntry> visibleRenewalProjects(const QList<projects_app::ProjectEntry>& projects, const QString& query)
{
    const QString lowered = query.toLower();
    QList<projects_app::ProjectEntry> visible;
    for (const projects_app::ProjectEntry& entry : projects) {
        // An empty query is contained in every name, so it leaves the whole list visible.
        if (entry.name.toLower().contains(lowered))
            visible.append(entry);
    }
    return visible;
}

RenewalProjectsTableModel::RenewalProjectsTableModel(QObject* parent) : QObject(parent) {}

void RenewalProjectsTableModel::setProjects(QList<projects_app::ProjectEntry> projects)
{
    projects_ = std::move(projects);
    refresh();
}

void RenewalProjectsTableModel::setQuery(QString query)
{
    query_ = std::move(query);
    refresh();
}

void RenewalProjectsTableModel::setSelectedPath(std::optional<QString> path)
{
    selectedPath_ = std::move(path);
    // The selection does not affect the filter, but each row's selected flag and status are
    // computed from it, so the rows must be announced again.
    refresh();
}

void RenewalProjectsTableModel::setActions(RenewalProjectsTableActions actions) { actions_ = std::move(actions); }

void RenewalProjectsTableModel::setWidth(double width)
{
    if (width_ == width)
        return;
    // The old layout is read before the width changes, so crossing a threshold can be told from a
    // plain resize: 500 to 900 emits only widthChanged, 900 to 1000 emits layoutChanged too.
    const RenewalProjectsTableLayout before = layout();
    width_ = width;
    emit widthChanged();
    if (layout() != before)
        emit layoutChanged();
}

double RenewalProjectsTableModel::freeWidth() const
{
    constexpr double panelPadding = 48;
    constexpr double gap = 12;
    double fixed = trailingWidth();
    // Counts the cells for the gaps, starting with the name and the trailing cell. A regular width
    // of 800 has 4 cells: 800 - 48 - (136 + 96) - 12 * 3 = 484, which gives the name 290.4 and the
    // location 193.6.
    int cells = 2;
    if (!narrow()) {
        fixed += 96;
        cells += 2;
    }
    if (wide()) {
        fixed += 96 + 120;
        cells += 2;
    }
    // The initial width of 0 would give -100 here, so the result is held at 0.
    return std::max(0.0, width_ - panelPadding - fixed - gap * (cells - 1));
}

double RenewalProjectsTableModel::nameWidth() const { return narrow() ? freeWidth() : freeWidth() * 3 / 5; }

double RenewalProjectsTableModel::locationWidth() const { return narrow() ? 0 : freeWidth() * 2 / 5; }

QVariantList RenewalProjectsTableModel::rows() const
{
    QVariantList rows;
    for (const projects_app::ProjectEntry& entry : visible_) {
        // Selection uses the project path comparison, whereas the entry lookup below needs exactly
        // the same string.
        const bool selected = selectedPath_ && projects_app::isSameProjectPath(entry.path, *selectedPath_);
        QString status = QStringLiteral("찾을 수 없음");
        // A missing folder takes precedence in the status text even when the row is selected.
        if (!entry.missing)
            status = selected ? QStringLiteral("선택됨") : QStringLiteral("로컬");
        rows.append(QVariantMap{
            {QStringLiteral("path"), entry.path},
            {QStringLiteral("name"), entry.name},
            {QStringLiteral("folder"), projects_app::projectNameOf(entry.path)},
            {QStringLiteral("available"), !entry.missing},
            {QStringLiteral("selected"), selected},
            {QStringLiteral("status"), status},
            {QStringLiteral("statusColor"), QColor::fromRgba(entry.missing ? kTableMissing : kTableMuted)},
            {QStringLiteral("origin"), renewalProjectOriginText(entry.source)},
            {QStringLiteral("lastOpened"), renewalProjectLastOpenedText(entry.lastOpenedAt)},
        });
    }
    return rows;
}

QString RenewalProjectsTableModel::emptyText() const
{
    if (!visible_.isEmpty())
        return QString();
    // The first text is for no projects at all, the second for projects that the query has hidden.
    return projects_.isEmpty() ? QStringLiteral("아직 추가한 폴더가 없습니다. 이 목록에는 이 컴퓨터의 프로젝트 폴더가 보입니다. "
                                                "말로 만든 앱은 「새 앱」에 있습니다.")
                               : QStringLiteral("검색한 앱이 없습니다. 다른 이름으로 검색해 보세요.");
}

std::optional<projects_app::ProjectEntry> RenewalProjectsTableModel::entryFor(const QString& path) const
{
    // Searches all projects and not just the visible ones, so an action still finds its entry when
    // the query hides the row.
    for (const projects_app::ProjectEntry& entry : projects_) {
        if (entry.path == path)
            return entry;
    }
    return std::nullopt;
}

QColor RenewalProjectsTableModel::selectedFill() const { return QColor::fromRgba(kTableSelected); }

bool RenewalProjectsTableModel::available(const QString& path) const
{
    const std::optional<projects_app::ProjectEntry> entry = entryFor(path);
    return entry && !entry->missing;
}

void RenewalProjectsTableModel::styleNameButton(QObject* buttonStyle) const
{
    if (auto* button = qobject_cast<vexa_kit::ButtonStyle*>(buttonStyle))
        button->setStyle(vexa_core::CoreButtonStyle{.padding = vexa_core::CoreEdgeInsets(0, 0, 0, 0)});
}

void RenewalProjectsTableModel::open(const QString& path)
{
    // Opening and launching need a folder that is present; detail, rename and remove below need
    // only a known entry.
    if (available(path) && actions_.onOpen)
        actions_.onOpen(path);
}

void RenewalProjectsTableModel::launch(const QString& path)
{
    if (available(path) && actions_.onLaunch)
        actions_.onLaunch(path);
}

void RenewalProjectsTableModel::detail(const QString& path)
{
    if (entryFor(path) && actions_.onDetail)
        actions_.onDetail(path);
}

void RenewalProjectsTableModel::rename(const QString& path)
{
    const std::optional<projects_app::ProjectEntry> entry = entryFor(path);
    if (entry && actions_.onRename)
        runRename(actions_.onRename(*entry));
}

void RenewalProjectsTableModel::remove(const QString& path)
{
    if (entryFor(path) && actions_.onRemove)
        actions_.onRemove(path);
}

void RenewalProjectsTableModel::refresh()
{
    // The list is rebuilt before the signal because listeners read the rows in response to it.
    visible_ = visibleRenewalProjects(projects_, query_);
    emit rowsChanged();
}

} // namespace varnel::renewal_app
