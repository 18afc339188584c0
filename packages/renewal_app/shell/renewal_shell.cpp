#include "renewal_app/shell/renewal_shell.h"

namespace varnel::renewal_app {

namespace {

// Keeps `item` the size of `slot`, or, for the title row's views, at their own size in its middle.
QList<QMetaObject::Connection> fit(QQuickItem* item, QQuickItem* slot, bool width)
{
    QList<QMetaObject::Connection> connections;
    if (!item || !slot)
        return connections;
    item->setParentItem(slot);
    const auto apply = [item, slot, width] {
        if (width) {
            item->setPosition({0, 0});
            item->setSize(slot->size());
            return;
        }
        // Title-row views keep their own size, centred on the row.
        const double height = item->implicitHeight() > 0 ? item->implicitHeight() : slot->height();
        item->setSize({item->implicitWidth(), height});
        item->setPosition({0, (slot->height() - height) / 2});
    };
    apply();
    connections << QObject::connect(slot, &QQuickItem::widthChanged, item, apply)
                << QObject::connect(slot, &QQuickItem::heightChanged, item, apply)
                << QObject::connect(item, &QQuickItem::implicitWidthChanged, item, apply)
                << QObject::connect(item, &QQuickItem::implicitHeightChanged, item, apply);
    return connections;
}

void drop(QPointer<QQuickItem>& item)
{
    if (item) {
        item->setParentItem(nullptr);
        item->deleteLater();
    }
    item = nullptr;
}

} // namespace

RenewalShell::RenewalShell(QQuickItem* parent) : QQuickItem(parent) { setObjectName(QStringLiteral("varnel.renewal.shell")); }

RenewalShell::~RenewalShell()
{
    // The workbench belongs to the app state: it leaves with the frame, but is not deleted by it.
    if (mountedWorkbench_)
        mountedWorkbench_->setParentItem(nullptr);
}

void RenewalShell::setParameters(RenewalShellParameters parameters)
{
    parameters_ = std::move(parameters);
    rebuildTitleViews();
    mountContent();
    emit parametersChanged();
}

QString RenewalShell::page() const
{
    switch (page_) {
    case Page::knowledge: return QStringLiteral("knowledge");
    case Page::account: return QStringLiteral("account");
    case Page::workbench: break;
    }
    return QStringLiteral("workbench");
}

double RenewalShell::noticeHeight() const { return noticeItem_ ? noticeItem_->implicitHeight() : 0; }

void RenewalShell::rebuildTitleViews()
{
    for (const auto& connection : std::as_const(fits_))
        disconnect(connection);
    fits_.clear();
    drop(menuItem_);
    drop(badgeItem_);
    drop(noticeItem_);
    if (parameters_.workspaceMenu && menuSlot_)
        menuItem_ = parameters_.workspaceMenu(menuSlot_);
    if (parameters_.connectionBadge && badgeSlot_)
        badgeItem_ = parameters_.connectionBadge(badgeSlot_);
    if (parameters_.connectionNotice && noticeSlot_)
        noticeItem_ = parameters_.connectionNotice(noticeSlot_);
    fits_ << fit(menuItem_, menuSlot_, false) << fit(badgeItem_, badgeSlot_, false);
    if (noticeItem_ && noticeSlot_) {
        noticeItem_->setParentItem(noticeSlot_);
        const auto apply = [this] {
            if (noticeItem_ && noticeSlot_) {
                noticeItem_->setWidth(noticeSlot_->width());
                noticeItem_->setHeight(noticeItem_->implicitHeight());
            }
            emit noticeHeightChanged();
        };
        apply();
        fits_ << connect(noticeSlot_, &QQuickItem::widthChanged, this, apply)
              << connect(noticeItem_, &QQuickItem::implicitHeightChanged, this, apply);
    } else {
        emit noticeHeightChanged();
    }
    mountContent();
}

void RenewalShell::mountContent()
{
    if (mountedWorkbench_ && mountedWorkbench_ != parameters_.workbench)
        mountedWorkbench_->setParentItem(nullptr);
    mountedWorkbench_ = parameters_.workbench;
    if (!contentSlot_)
        return;
    fits_ << fit(mountedWorkbench_, contentSlot_, true) << fit(pageItem_, contentSlot_, true);
    if (mountedWorkbench_)
        mountedWorkbench_->setVisible(page_ == Page::workbench);
}

bool RenewalShell::handleRenewalNavigation(const RenewalNavigationRequest& request)
{
    if (request.destination == RenewalDestination::workbench) {
        destination_ = RenewalDestination::workbench;
        backToWorkbench();
        return true;
    }
    ignored_.append(request.destination);
    return true;
}

void RenewalShell::showKnowledgePage(std::optional<QString> root, std::optional<KnowledgeTraceToShow> trace)
{
    if (!parameters_.knowledgePageBuilder || !contentSlot_)
        return;
    QPointer<RenewalShell> self(this);
    const RenewalAction back = [self] {
        if (self)
            self->backToWorkbench();
    };
    showPage(Page::knowledge, parameters_.knowledgePageBuilder(std::move(root), back, std::move(trace), contentSlot_));
}

void RenewalShell::showAccountPage()
{
    if (!parameters_.accountPageBuilder || !contentSlot_)
        return;
    QPointer<RenewalShell> self(this);
    const RenewalAction back = [self] {
        if (self)
            self->backToWorkbench();
    };
    const auto sectionChanged = [self](QString title) {
        if (self)
            self->sectionTitle_ = std::move(title);
    };
    showPage(Page::account, parameters_.accountPageBuilder(back, sectionChanged, contentSlot_));
}

void RenewalShell::showPage(Page page, QQuickItem* item)
{
    drop(pageItem_);
    pageItem_ = item;
    page_ = page;
    fits_ << fit(pageItem_, contentSlot_, true);
    if (mountedWorkbench_)
        mountedWorkbench_->setVisible(false);
    emit pageChanged();
}

void RenewalShell::backToWorkbench()
{
    const bool changed = page_ != Page::workbench;
    drop(pageItem_);
    page_ = Page::workbench;
    if (mountedWorkbench_)
        mountedWorkbench_->setVisible(true);
    if (changed)
        emit pageChanged();
}

void RenewalShell::setMenuSlot(QQuickItem* slot)
{
    menuSlot_ = slot;
    rebuildTitleViews();
}

void RenewalShell::setBadgeSlot(QQuickItem* slot)
{
    badgeSlot_ = slot;
    rebuildTitleViews();
}

void RenewalShell::setNoticeSlot(QQuickItem* slot)
{
    noticeSlot_ = slot;
    rebuildTitleViews();
}

void RenewalShell::setContentSlot(QQuickItem* slot)
{
    contentSlot_ = slot;
    mountContent();
}

} // namespace varnel::renewal_app
