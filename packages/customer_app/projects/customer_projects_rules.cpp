/*
 * Computes everything the apps list shows from the projects, a width and a given instant, without
 * keeping any state. Day labels, link expiry and chip choice are small helpers that the card,
 * revision row and summary functions share, so one project reads the same in each of them. The
 * layout functions below work on sizes alone and pick their results by width steps or clamping.
 */
#include "customer_app/projects/customer_projects_rules.h"

#include "customer_app/controller/customer_controller.h"
#include "customer_app/views/customer_palette.h"

#include <QDateTime>
#include <algorithm>

namespace varnel::customer_app {

namespace {

// Microseconds are cut to the milliseconds Qt takes, then turned into local time before the date
// is read. Taking the date in UTC would move instants near midnight to the wrong day.
QDate localDay(Timestamp time) { return QDateTime::fromMSecsSinceEpoch(epochMicros(time) / 1000).toLocalTime().date(); }

CustomerProjectChip appStatus(bool busy, bool hasPreview)
{
    // Being edited wins over having a preview, so an app with a preview still shows the busy chip
    // while it is changed.
    if (busy)
        return {QStringLiteral("고치는 중"), CustomerPalette::warning(), CustomerPalette::tint(), {}};
    if (!hasPreview)
        return {QStringLiteral("준비 중"), CustomerPalette::dim(), CustomerPalette::tint(), {}};
    return {QStringLiteral("미리보기 중"), CustomerPalette::info(), CustomerPalette::accentFill(), QStringLiteral("browse-preview-dot")};
}

CustomerProjectChip revisionStatus(bool current)
{
    if (current)
        return {QStringLiteral("반영됨"), CustomerPalette::success(), CustomerPalette::successFill(), QStringLiteral("revision-dot")};
    return {QStringLiteral("이전 버전"), CustomerPalette::dim(), CustomerPalette::tint(), {}};
}

} // namespace

QString customerProjectDay(Timestamp time, Timestamp now)
{
    const QDate day = localDay(time);
    const QDate today = localDay(now);
    if (day == today)
        return QStringLiteral("오늘");
    // The day before today's date, so that the first of a month steps back into the month before.
    if (day == today.addDays(-1))
        return QStringLiteral("어제");
    return QStringLiteral("%1월 %2일").arg(day.month()).arg(day.day());
}

int customerPreviewToken(const QString& revisionId)
{
    if (revisionId.isEmpty())
        return 0;
    // FNV-1a over the UTF-16 units: the same text gives the same token in every run.
    quint32 hash = 2166136261u;
    for (const QChar unit : revisionId) {
        hash ^= unit.unicode();
        hash *= 16777619u;
    }
    // The mask clears the sign bit and the final "| 1" makes the token odd, so a real revision
    // never yields the 0 kept for "no revision". A masked hash of 6 becomes 7, and 0 becomes 1.
    // Two revisions can still share a token, as 6 and 7 do.
    return int(hash & 0x7fffffff) | 1;
}

bool customerLinkOpen(const CustomerProject& project, Timestamp now)
{
    // The comparison is strict: a link that expires exactly at `now` is already closed.
    return project.shareUrl.has_value() && project.shareExpiresAt.has_value() && *project.shareExpiresAt > now;
}

QList<CustomerProjectCard> customerProjectCards(const CustomerController& controller, Timestamp now)
{
    QList<CustomerProjectCard> cards;
    if (!controller.snapshot())
        return cards;
    const bool canEdit = !controller.browsing();
    // Stricter than canEdit: work on one app blocks deletion on every card, while browsing blocks
    // both editing and deletion.
    const bool deleteAvailable = !controller.busy() && !controller.building() && !controller.browsing();
    for (const CustomerProject& project : controller.snapshot()->projects) {
        CustomerProjectCard card;
        card.project = project;
        card.busy = controller.isEditing(project.id);
        card.canEdit = canEdit;
        card.deleteAvailable = deleteAvailable;
        card.hasPreview = project.previewUrl.has_value();
        card.linkOpen = customerLinkOpen(project, now);
        card.reloadToken = customerPreviewToken(project.currentRevisionId);
        card.status = appStatus(card.busy, card.hasPreview);
        // The expiry may be read without a test here, because linkOpen is true only when it is
        // set.
        card.linkLine = card.linkOpen ? QStringLiteral("미리보기 링크 · %1까지 열림").arg(customerProjectDay(*project.shareExpiresAt, now))
                                      : QStringLiteral("공유하면 미리보기 링크가 열려요");
        // Busy is tested first, so an app being edited offers the way to the chat even while
        // browsing.
        card.openLabel = card.busy ? QStringLiteral("채팅으로 이동") : canEdit ? QStringLiteral("고치기") : QStringLiteral("앱 보기");
        cards.append(std::move(card));
    }
    return cards;
}

QList<CustomerRevisionRow> customerRevisionRows(const QList<CustomerProject>& projects, Timestamp now, int limit)
{
    // Points into `projects` instead of copying, so sorting moves two pointers per entry. The list
    // must stay unchanged until the rows are built.
    struct Pair {
        const CustomerProject* project;
        const CustomerRevision* revision;
    };
    QList<Pair> pairs;
    for (const CustomerProject& project : projects)
        for (const CustomerRevision& revision : project.revisions)
            pairs.append({&project, &revision});
    // Revisions with the same creation time keep the order of the apps and of each app's own list,
    // so rows don't swap places between rebuilds.
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.revision->createdAt > b.revision->createdAt; });
    // A limit of 0 gives no rows; only a negative one lifts the cap.
    if (limit >= 0 && pairs.size() > limit)
        pairs.resize(limit);
    QList<CustomerRevisionRow> rows;
    for (const Pair& pair : pairs)
        rows.append({pair.project->id, pair.revision->label, customerProjectDay(pair.revision->createdAt, now),
                     revisionStatus(pair.revision->id == pair.project->currentRevisionId)});
    return rows;
}

CustomerProjectsSummary customerProjectsSummary(const QList<CustomerProject>& projects, Timestamp now)
{
    CustomerProjectsSummary summary;
    summary.apps = int(projects.size());
    for (const CustomerProject& project : projects) {
        summary.revisions += int(project.revisions.size());
        summary.previews += project.previewUrl.has_value() ? 1 : 0;
        summary.sharing += customerLinkOpen(project, now) ? 1 : 0;
    }
    return summary;
}

CustomerProjectsGrid customerProjectsGrid(bool home, int apps, double width)
{
    CustomerProjectsGrid grid;
    if (home)
        grid.columns = width >= 620 ? 2 : 1;
    else
        grid.columns = width >= 1000 ? 3 : width >= 620 ? 2 : 1;
    // With no apps this is 0 as well, so the cells then share the width evenly.
    grid.widened = !home && apps < grid.columns ? apps : 0;
    // Takes the 16 wide gaps and the extra 30 of each widened card off first, then splits the
    // rest. One app on the apps page at width 1022 gives 3 columns and one widened card: (1022 -
    // 32 - 30) / 3 = 320. The app card is 350 and the other two cells 320, which with the gaps
    // fills 1022 again.
    grid.cell = (width - (grid.columns - 1) * 16.0 - grid.widened * 30.0) / grid.columns;
    grid.appCard = grid.widened >= 1 ? grid.cell + 30 : grid.cell;
    grid.newCard = grid.cell;
    return grid;
}

int customerSummaryPerRow(double width) { return width >= 900 ? 4 : width >= 440 ? 2 : 1; }

double customerProjectsInset(double width) { return width >= 600 ? 36 : 24; }

bool customerProjectsSideBySide(double width) { return width >= 1050; }

// A height of 900 gives 612; anything up to 688 gives 400, and anything from 1188 gives 900.
double customerProjectsMinHeight(double height) { return std::clamp(height - 288, 400.0, 900.0); }

// The lower bound keeps a `minHeight` under 44 from giving a negative height; 612 gives 568.
double customerPanelContentHeight(double minHeight) { return std::clamp(minHeight - 44, 0.0, 900.0); }

} // namespace varnel::customer_app
