/*
 * Builds a project row's menu entries from the table's entry for the row's path, and carries out
 * the chosen action. Changes of table, path, launch flag, table rows or reveal state all end in
 * one signal that refills the attached menu host. A chosen entry comes back through the trigger
 * method, which checks again that it is enabled and then calls the table or starts the reveal. The
 * reveal is a coroutine that keeps its progress and error here.
 */
#include "renewal_app/projects/renewal_project_row_menu_model.h"

#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/menu/context_menu_host.h"
#include "vexa_kit/menu/menu_glide.h"

namespace varnel::renewal_app {

namespace {

// Plain UTF-16 pointers let the table below be constexpr; they become QString when the entries are
// built.
struct MenuAction {
    const char16_t* action;
    const char16_t* label;
    bool critical;
};

// The reveal entry names the Linux desktop's file manager.
constexpr MenuAction kActions[] = {
    {u"open", u"열기", false},
    {u"launch", u"새 워크트리", false},
    {u"detail", u"개요 보기", false},
    {u"rename", u"이름 바꾸기", false},
    {u"reveal", u"파일 관리자에서 보기", false},
    {u"remove", u"목록에서 제거…", true},
};

} // namespace

RenewalProjectRowMenuModel::RenewalProjectRowMenuModel(QObject* parent) : QObject(parent)
{
    // Signals are chained so that each setter emits only its own: entryChanged and revealChanged
    // both lead to entriesChanged, which pushes fresh items to the host. The reveal state matters
    // because its entry is disabled while a reveal runs.
    connect(this, &RenewalProjectRowMenuModel::entryChanged, this, &RenewalProjectRowMenuModel::entriesChanged);
    connect(this, &RenewalProjectRowMenuModel::revealChanged, this, &RenewalProjectRowMenuModel::entriesChanged);
    connect(this, &RenewalProjectRowMenuModel::entriesChanged, this, [this] {
        if (auto* menu = qobject_cast<vexa_kit::ContextMenuHost*>(menuHost_.data()))
            menu->setItems(menuItems());
    });
}

void RenewalProjectRowMenuModel::setTable(RenewalProjectsTableModel* table)
{
    if (table_ == table)
        return;
    // Without this the previous table's row changes would keep refreshing this menu.
    if (table_)
        disconnect(table_, nullptr, this, nullptr);
    table_ = table;
    if (table_)
        connect(table_, &RenewalProjectsTableModel::rowsChanged, this, &RenewalProjectRowMenuModel::entryChanged);
    emit entryChanged();
}

void RenewalProjectRowMenuModel::setPath(const QString& path)
{
    if (path_ == path)
        return;
    path_ = path;
    emit entryChanged();
}

void RenewalProjectRowMenuModel::setWithLaunch(bool withLaunch)
{
    if (withLaunch_ == withLaunch)
        return;
    withLaunch_ = withLaunch;
    emit entryChanged();
}

std::optional<projects_app::ProjectEntry> RenewalProjectRowMenuModel::entry() const
{
    return table_ ? table_->entryFor(path_) : std::nullopt;
}

QString RenewalProjectRowMenuModel::menuTooltip() const
{
    const std::optional<projects_app::ProjectEntry> found = entry();
    return (found ? found->name : QString()) + QStringLiteral(" 메뉴");
}

// Opening, launching and revealing need a folder that is not missing, and revealing also needs no
// other reveal in progress. Detail, rename and remove need only the entry, so a project whose
// folder is gone can still be taken off the list.
bool RenewalProjectRowMenuModel::enabled(const QString& action) const
{
    const std::optional<projects_app::ProjectEntry> found = entry();
    if (!found)
        return false;
    if (action == u"launch" && !withLaunch_)
        return false;
    if (action == u"open" || action == u"launch")
        return !found->missing;
    if (action == u"reveal")
        return !found->missing && !revealing_;
    return true;
}

QVariantList RenewalProjectRowMenuModel::entries() const
{
    QVariantList list;
    for (const MenuAction& item : kActions) {
        const QString action = QString::fromUtf16(item.action);
        // Launch is left out altogether when the row does not offer it, whereas an unavailable
        // action stays in the list as disabled.
        if (action == u"launch" && !withLaunch_)
            continue;
        list.append(QVariantMap{{QStringLiteral("label"), QString::fromUtf16(item.label)},
                                {QStringLiteral("action"), action},
                                {QStringLiteral("enabled"), enabled(action)},
                                {QStringLiteral("critical"), item.critical}});
    }
    return list;
}

QList<vexa_kit::MenuItemRecord> RenewalProjectRowMenuModel::menuItems()
{
    QList<vexa_kit::MenuItemRecord> items;
    // The menu host keeps these callbacks and can outlive the row, so they hold a guarded pointer
    // instead of a bare this.
    QPointer<RenewalProjectRowMenuModel> self(this);
    for (const QVariant& item : entries()) {
        const QVariantMap map = item.toMap();
        const QString action = map.value(QStringLiteral("action")).toString();
        items.append({
            .label = map.value(QStringLiteral("label")).toString(),
            .tone = map.value(QStringLiteral("critical")).toBool() ? vexa_core::CoreMenuItemTone::critical
                                                                   : vexa_core::CoreMenuItemTone::neutral,
            .onSelected = [self, action] {
                if (self)
                    self->trigger(action);
            },
            .disabled = !map.value(QStringLiteral("enabled")).toBool(),
        });
    }
    return items;
}

void RenewalProjectRowMenuModel::trigger(const QString& action)
{
    // The state may have changed since the menu was filled, so it is checked again. Passing also
    // proves that the table exists, because an entry can only be found through it; the calls below
    // rely on that.
    if (!enabled(action))
        return;
    if (action == u"reveal")
        reveal();
    else if (action == u"open")
        table_->open(path_);
    else if (action == u"launch")
        table_->launch(path_);
    else if (action == u"detail")
        table_->detail(path_);
    else if (action == u"rename")
        table_->rename(path_);
    else if (action == u"remove")
        table_->remove(path_);
}

void RenewalProjectRowMenuModel::reveal()
{
    // This can be called directly as well as through the trigger method, so it has its own guard
    // against a second reveal.
    if (revealing_ || !table_)
        return;
    // The flag is set and the old error cleared before the signal, so listeners see the reveal as
    // running before the work begins.
    revealing_ = true;
    revealError_.clear();
    emit revealChanged();
    revealFolder();
}

QCoro::Task<void> RenewalProjectRowMenuModel::revealFolder()
{
    QPointer<RenewalProjectRowMenuModel> self(this);
    bool failed = false;
    try {
        co_await projects_app::revealProjectFolder(path_, table_->folderOpener());
    } catch (...) {
        failed = true;
    }
    // The row may have gone while the folder was opening; then there is no state left to update.
    if (!self)
        co_return;
    // The error is stored before the flag drops, so a single signal presents both together.
    if (failed)
        revealError_ = QStringLiteral("폴더를 열지 못했습니다. 다시 시도해 주세요.");
    revealing_ = false;
    emit revealChanged();
}

void RenewalProjectRowMenuModel::setMenuHost(QQuickItem* host)
{
    if (menuHost_ == host)
        return;
    menuHost_ = host;
    // Later changes reach the host through entriesChanged, but a newly attached one has to be
    // filled now.
    if (auto* menu = qobject_cast<vexa_kit::ContextMenuHost*>(host))
        menu->setItems(menuItems());
    emit menuHostChanged();
}

void RenewalProjectRowMenuModel::showMenu(QQuickItem* anchor)
{
    auto* menu = qobject_cast<vexa_kit::ContextMenuHost*>(menuHost_.data());
    if (!menu || !anchor)
        return;
    vexa_kit::FrameScheduler* scheduler = vexa_kit::VexaKitServices::of(menu).frameScheduler();
    if (!scheduler)
        return;
    QPointer<QQuickItem> anchorAlive(anchor);
    QPointer<RenewalProjectRowMenuModel> self(this);
    // The position is worked out inside the callback, so it follows where the anchor is after the
    // frame. The anchor, the model or the menu's window may be gone by then, and in that case
    // nothing opens.
    scheduler->addPostFrameCallback(menu, [self, menu, anchorAlive] {
        if (self && anchorAlive && menu->window())
            menu->trigger(anchorAlive->mapToScene(QPointF(32, 32)));
    });
}

} // namespace varnel::renewal_app
