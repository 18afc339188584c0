/*
 * Presents one session's file proposals as a list with a selected detail, and passes decisions
 * back to the bridge. Each change signal of the bridge runs rebuild, which replaces the items, the
 * pending ids and the id list together. Selection and focus are kept as ids and resolved against
 * the current items on each read, so they survive a rebuild. The set of listed ids is reported to
 * the presenter only while a view is attached.
 */
#include "project_builder_app/managed/managed_file_review_page.h"

#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/app/vexa_kit_services.h"

#include <algorithm>

namespace varnel::project_builder_app {

namespace {

const QChar minusSign(0x2212);

// For 12 added and 3 removed lines this gives "+12 −3", with U+2212 instead of the ASCII hyphen.
QString countsText(int added, int removed)
{
    return QStringLiteral("+") + QString::number(added) + QLatin1Char(' ') + minusSign + QString::number(removed);
}

} // namespace

ManagedFileReviewPage::ManagedFileReviewPage(std::shared_ptr<ManagedAgentFileBridge> bridge, QString sessionId,
                                             std::optional<QString> title, Presented onPresented,
                                             std::function<void()> onReturn, QObject* parent)
    : QObject(parent),
      bridge_(std::move(bridge)),
      sessionId_(std::move(sessionId)),
      title_(title.value_or(QStringLiteral("변경 검토"))),
      onPresented_(std::move(onPresented)),
      onReturn_(std::move(onReturn))
{
    if (bridge_)
        bridgeConnection_ = connect(bridge_.get(), &ManagedAgentFileBridge::changed, this, &ManagedFileReviewPage::rebuild);
    // Proposals that exist already must show without waiting for the first signal; a null bridge
    // gives an empty page.
    rebuild();
}

ManagedFileReviewPage::~ManagedFileReviewPage()
{
    // The QObject base would cut the connection only after this class's members are gone, so it is
    // dropped here while they still exist.
    disconnect(bridgeConnection_);
}

QString ManagedFileReviewPage::phaseLabel(ManagedEditPhase phase)
{
    switch (phase) {
    case ManagedEditPhase::pending:
        return QStringLiteral("승인 필요");
    case ManagedEditPhase::applying:
        return QStringLiteral("적용 중");
    case ManagedEditPhase::applied:
        return QStringLiteral("적용됨");
    case ManagedEditPhase::rejected:
        return QStringLiteral("거절됨");
    case ManagedEditPhase::held:
        return QStringLiteral("추가 승인 필요");
    case ManagedEditPhase::failed:
        return QStringLiteral("적용 안 됨");
    }
    return {};
}

void ManagedFileReviewPage::rebuild()
{
    QList<Item> items;
    QList<QString> pending;
    QStringList ids;
    const QList<ManagedFileProposal> proposals = bridge_ ? bridge_->proposals() : QList<ManagedFileProposal>{};
    for (const ManagedFileProposal& proposal : proposals) {
        if (proposal.context.sessionId() != sessionId_)
            continue;
        // A diff is built once per proposal id and reused by later rebuilds, so a change of phase
        // does not compute it again.
        auto known = diffs_.constFind(proposal.id);
        if (known == diffs_.constEnd())
            known = diffs_.insert(proposal.id, ManagedProposalDiff::of(proposal));
        items.append(Item{proposal, *known});
        ids.append(proposal.id);
        if (proposal.pending())
            pending.append(proposal.id);
    }
    items_ = std::move(items);
    pending_ = std::move(pending);
    // The comparison includes order, so the same ids in a new order also count as a change. A
    // proposal that only changes phase leaves the ids equal and is announced by bump alone. The
    // items are already replaced here, so a listener that reads rows back finds the new ones.
    if (ids != ids_) {
        ids_ = std::move(ids);
        emit idsChanged();
    }
    reportIfChanged();
    bump();
}

void ManagedFileReviewPage::bump()
{
    ++revision_;
    emit changed();
}

void ManagedFileReviewPage::reportIfChanged()
{
    // Leaving before the set is recorded keeps it unreported, so attachView can still send it.
    if (!view_)
        return;
    // As a set the ids lose their order, so a mere reordering is not reported again. Equal size
    // plus containment means equality.
    const QSet<QString> ids(ids_.cbegin(), ids_.cend());
    if (ids.size() == lastReported_.size() && lastReported_.contains(ids))
        return;
    // Recorded before delivery, so a second rebuild in the same frame with the same ids does not
    // queue another report.
    lastReported_ = ids;
    if (!onPresented_)
        return;
    vexa_kit::FrameScheduler* scheduler = scheduler_ ? scheduler_.data() : vexa_kit::VexaKitServices::of(view_).frameScheduler();
    // The report runs later, when the page may be destroyed or its view detached, so both are
    // checked again then. The ids are captured by value and stay those of this call.
    const QPointer<ManagedFileReviewPage> self(this);
    const auto report = [self, ids] {
        if (self && self->view_ && self->onPresented_)
            self->onPresented_(ids);
    };
    // Either way the presenter is called after the current call has returned, never from inside a
    // rebuild.
    if (scheduler)
        scheduler->addPostFrameCallback(this, report);
    else
        QMetaObject::invokeMethod(this, report, Qt::QueuedConnection);
}

// The pointer refers into the item list and must not be kept across a rebuild, which replaces that
// list.
const ManagedFileReviewPage::Item* ManagedFileReviewPage::itemOf(const QString& id) const
{
    const auto found = std::find_if(items_.cbegin(), items_.cend(), [&id](const Item& item) { return item.proposal.id == id; });
    return found == items_.cend() ? nullptr : &*found;
}

// Without a choice, or when the chosen id is no longer listed, the first item stands in. The
// stored choice is not cleared, so it applies again if its id returns.
const ManagedFileReviewPage::Item* ManagedFileReviewPage::selectedItem() const
{
    if (selected_)
        if (const Item* item = itemOf(*selected_))
            return item;
    return items_.isEmpty() ? nullptr : &items_.first();
}

QString ManagedFileReviewPage::headerText() const
{
    return title_ + QStringLiteral(" · 파일 변경 ") + QString::number(items_.size()) + QStringLiteral("건");
}

QString ManagedFileReviewPage::listHeading() const
{
    int added = 0;
    int removed = 0;
    for (const Item& item : items_) {
        added += item.diff.added();
        removed += item.diff.removed();
    }
    return QStringLiteral("파일 ") + QString::number(items_.size()) + QStringLiteral(" · ") + countsText(added, removed);
}

QString ManagedFileReviewPage::selectedId() const
{
    const Item* item = selectedItem();
    return item ? item->proposal.id : QString();
}

QString ManagedFileReviewPage::detailPath() const
{
    const Item* item = selectedItem();
    return item ? item->diff.path() : QString();
}

// A proposal that is already decided cannot be approved again, even while its phase still reads
// pending.
bool ManagedFileReviewPage::canApproveSelected() const
{
    const Item* item = selectedItem();
    return item && item->proposal.pending();
}

QString ManagedFileReviewPage::detailNote() const
{
    const Item* item = selectedItem();
    if (!item)
        return {};
    // A message takes precedence over the phase label; a pending proposal without one has no note.
    if (item->proposal.message)
        return *item->proposal.message;
    return item->proposal.phase == ManagedEditPhase::pending ? QString() : phaseLabel(item->proposal.phase);
}

bool ManagedFileReviewPage::detailNoteIsError() const
{
    const Item* item = selectedItem();
    return item && item->proposal.message.has_value();
}

QVariant ManagedFileReviewPage::document() const
{
    const Item* item = selectedItem();
    return item ? QVariant::fromValue(item->diff.document()) : QVariant();
}

// The trailing text shows line counts while the phase is pending and the phase label afterwards;
// the accessible name carries the label in both cases. An unknown id gives an empty map. The
// selected flag follows selectedItem, so the first row is marked when nothing was chosen.
QVariantMap ManagedFileReviewPage::row(const QString& id) const
{
    const Item* item = itemOf(id);
    if (!item)
        return {};
    const ManagedProposalDiff& diff = item->diff;
    const ManagedEditPhase phase = item->proposal.phase;
    const QString label = phaseLabel(phase);
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("key"), QStringLiteral("managed.review.file.") + id},
        {QStringLiteral("status"), diff.status()},
        {QStringLiteral("statusIsNew"), diff.status() == QLatin1String("A")},
        {QStringLiteral("name"), diff.path().section(QLatin1Char('/'), -1)},
        {QStringLiteral("path"), diff.path()},
        {QStringLiteral("trailing"), phase == ManagedEditPhase::pending ? countsText(diff.added(), diff.removed()) : label},
        {QStringLiteral("accessibleName"), diff.path() + QStringLiteral(", ") + label},
        {QStringLiteral("selected"), item == selectedItem()},
        {QStringLiteral("focused"), !focusedId_.isEmpty() && focusedId_ == id},
    };
}

// Held proposals are not included, because only those in the pending phase and undecided enter the
// pending list.
void ManagedFileReviewPage::decideAll(bool allow)
{
    // The ids of the last build: a decision's notification rebuilds the page between two calls.
    const QList<QString> pending = pending_;
    for (const QString& id : pending)
        if (bridge_)
            bridge_->decide(id, allow);
}

void ManagedFileReviewPage::approveSelected()
{
    if (canApproveSelected() && bridge_)
        bridge_->decide(selectedId(), true);
}

void ManagedFileReviewPage::select(const QString& id)
{
    // An unknown id leaves the earlier choice in place.
    if (!itemOf(id))
        return;
    selected_ = id;
    bump();
}

void ManagedFileReviewPage::focusRow(const QString& id)
{
    if (focusedId_ == id)
        return;
    focusedId_ = id;
    bump();
}

void ManagedFileReviewPage::blurRow(const QString& id)
{
    // Only the row that holds the focus can clear it: if row B gains focus before row A's blur
    // arrives, that late blur leaves B focused.
    if (focusedId_ != id)
        return;
    focusedId_.clear();
    bump();
}

void ManagedFileReviewPage::returnToEditor()
{
    if (onReturn_)
        onReturn_();
}

void ManagedFileReviewPage::attachView(QObject* view)
{
    view_ = view;
    // The rebuild in the constructor ran without a view and reported nothing, so ids listed before
    // now are sent here.
    reportIfChanged();
}

void ManagedFileReviewPage::detachView()
{
    // A report still waiting for its frame finds no view and is dropped.
    view_ = nullptr;
}

} // namespace varnel::project_builder_app
