/*
 * Checks the plain functions behind the apps page and home with fixed widths, dates and projects,
 * and needs no shell, service or scene. The functions that depend on time take `now` as an
 * argument, so each case sets both the moment and the clock. The layout cases sit on and just
 * beside the widths where a rule switches. The last test joins the revision rows and the summary
 * over one set of projects, to show that the row limit does not touch the counts.
 */
#include "customer_app/projects/customer_projects_rules.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace varnel::customer_app {
namespace {

// Builds the time in the machine's local zone, because the day labels count local days.
// Milliseconds times 1000 give the microseconds a Timestamp is made from.
Timestamp local(int year, int month, int day, int hour = 12, int minute = 0)
{
    return timestampFromEpochMicros(QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime).toMSecsSinceEpoch() * 1000);
}

TEST(CustomerProjectsRules, TheGridsColumnsAndWidthsFollowTheWidthAndTheNumberOfApps)
{
    // The expected grid for two apps at 1100 comes out as follows: two gaps of 16 and two
    // widenings of 30 leave 1100 − 32 − 60 = 1008, a third of which is 336. Both app cards get 336
    // + 30 = 366, and 366 + 366 + 336 + 32 is 1100 again. With three or more apps, or none,
    // nothing is widened.
    struct Case {
        bool home;
        int apps;
        double width;
        CustomerProjectsGrid grid;
    } cases[] = {
        // Two apps on an apps page three columns wide fill the row with the new-app card.
        {false, 2, 1100, {3, 2, 336, 366, 336}},
        // No apps: the new-app card alone at the plain cell width.
        {false, 0, 1100, {3, 0, (1100 - 32) / 3.0, (1100 - 32) / 3.0, (1100 - 32) / 3.0}},
        {false, 3, 1100, {3, 0, (1100 - 32) / 3.0, (1100 - 32) / 3.0, (1100 - 32) / 3.0}},
        {false, 1, 1000, {3, 1, (1000 - 32 - 30) / 3.0, (1000 - 32 - 30) / 3.0 + 30, (1000 - 32 - 30) / 3.0}},
        {false, 5, 999, {2, 0, (999 - 16) / 2.0, (999 - 16) / 2.0, (999 - 16) / 2.0}},
        {false, 5, 620, {2, 0, 302, 302, 302}},
        {false, 5, 619, {1, 0, 619, 619, 619}},
        {false, 0, 619, {1, 0, 619, 619, 619}},
        // Home never widens, and has two columns from 620.
        {true, 1, 620, {2, 0, 302, 302, 302}},
        {true, 1, 619, {1, 0, 619, 619, 619}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.home ? "home " : "apps ") << c.apps << " apps at " << c.width);
        const CustomerProjectsGrid grid = customerProjectsGrid(c.home, c.apps, c.width);
        EXPECT_EQ(grid.columns, c.grid.columns);
        EXPECT_EQ(grid.widened, c.grid.widened);
        // The widths are thirds of a row, so they are compared with room for floating-point
        // rounding.
        EXPECT_DOUBLE_EQ(grid.cell, c.grid.cell);
        EXPECT_DOUBLE_EQ(grid.appCard, c.grid.appCard);
        EXPECT_DOUBLE_EQ(grid.newCard, c.grid.newCard);
    }
}

TEST(CustomerProjectsRules, EveryWidthRuleTakesItsLargerLayoutAtItsThreshold)
{
    // Each pair takes the threshold itself and half a pixel less. A rule that left out its
    // threshold would fail on the first, and one that rounded 599.5 up to 600 would fail on the
    // second.
    EXPECT_EQ(customerProjectsInset(600), 36);
    EXPECT_EQ(customerProjectsInset(599.5), 24);
    EXPECT_TRUE(customerProjectsSideBySide(1050));
    EXPECT_FALSE(customerProjectsSideBySide(1049.5));
    EXPECT_EQ(customerSummaryPerRow(900), 4);
    EXPECT_EQ(customerSummaryPerRow(899.5), 2);
    EXPECT_EQ(customerSummaryPerRow(440), 2);
    EXPECT_EQ(customerSummaryPerRow(439.5), 1);
    EXPECT_EQ(customerProjectsGrid(false, 4, 1000).columns, 3);
    EXPECT_EQ(customerProjectsGrid(false, 4, 620).columns, 2);
    EXPECT_EQ(customerProjectsGrid(true, 4, 620).columns, 2);
}

TEST(CustomerProjectsRules, ThePanelsMinimumHeightsAreClamped)
{
    // The minimum is the height less 288, kept within 400 and 900: 600 gives 312 and so 400, 800
    // gives 512, and 1300 gives 1012 and so 900. The content is that minimum less 44, as in 512 −
    // 44 = 468.
    const struct {
        double height, minHeight, content;
    } cases[] = {{600, 400, 356}, {800, 512, 468}, {1300, 900, 856}, {2000, 900, 856}};
    for (const auto& c : cases) {
        EXPECT_EQ(customerProjectsMinHeight(c.height), c.minHeight) << c.height;
        EXPECT_EQ(customerPanelContentHeight(c.minHeight), c.content) << c.height;
    }
    // The content height has bounds of its own: 30 − 44 would be negative and becomes 0, and 1000
    // − 44 = 956 is cut to 900.
    EXPECT_EQ(customerPanelContentHeight(0), 0);
    EXPECT_EQ(customerPanelContentHeight(30), 0);
    EXPECT_EQ(customerPanelContentHeight(1000), 900);
}

TEST(CustomerProjectsRules, DayLabelsCountLocalCalendarDays)
{
    // The first two cases show that hours passed do not matter: 23 hours 45 minutes within one
    // date is still today, while two minutes across midnight is yesterday. 2026 is no leap year,
    // so 28 February is the day before 1 March and 27 February is two days before it.
    const struct {
        Timestamp time;
        Timestamp now;
        const char* label;
    } cases[] = {
        {local(2026, 12, 1, 0, 5), local(2026, 12, 1, 23, 50), "오늘"},
        {local(2026, 12, 18, 23, 59), local(2026, 12, 19, 0, 1), "어제"},
        // The first of a month steps back into the month before, and the first of a year into its December.
        {local(2026, 11, 30, 23, 0), local(2026, 12, 1, 9, 0), "어제"},
        {local(2026, 11, 29, 23, 0), local(2026, 12, 1, 9, 0), "11월 29일"},
        {local(2025, 12, 31), local(2026, 1, 1), "어제"},
        {local(2026, 3, 1), local(2026, 3, 2), "어제"},
        {local(2026, 2, 28), local(2026, 3, 1), "어제"},
        {local(2026, 2, 27), local(2026, 3, 1), "2월 27일"},
        // Another year shows no year, and a later day is a date too.
        {local(2025, 6, 5), local(2026, 12, 1), "6월 5일"},
        {local(2026, 12, 20), local(2026, 12, 19), "12월 20일"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(customerProjectDay(c.time, c.now), QString::fromUtf8(c.label)) << formatIsoLocal(c.time).toStdString();
}

TEST(CustomerProjectsRules, ThePreviewTokenChangesWithTheRevisionAndIsFixedWithoutOne)
{
    // An empty revision id gives the fixed token 0. The two ids below differ in their last
    // character alone and must still give different tokens.
    EXPECT_EQ(customerPreviewToken(QString()), 0);
    EXPECT_EQ(customerPreviewToken(QStringLiteral("revision-2c")), customerPreviewToken(QStringLiteral("revision-2c")));
    EXPECT_NE(customerPreviewToken(QStringLiteral("revision-2c")), customerPreviewToken(QStringLiteral("revision-2b")));
    EXPECT_NE(customerPreviewToken(QStringLiteral("revision-2c")), 0);
}

TEST(CustomerProjectsRules, ALinkIsOpenOnlyWithAnAddressAndALaterExpiry)
{
    const Timestamp now = local(2026, 12, 19);
    const QUrl address(QStringLiteral("https://example.test/share/abc"));
    // The expiry has to be strictly later than now: a link that ends at this very moment is
    // closed, and one with a second left is open. An address without an expiry is closed as well.
    const struct {
        std::optional<QUrl> url;
        std::optional<Timestamp> expires;
        bool open;
    } cases[] = {{std::nullopt, now + std::chrono::hours(1), false},
                 {address, std::nullopt, false},
                 {address, now - std::chrono::hours(1), false},
                 {address, now, false},
                 {address, now + std::chrono::seconds(1), true}};
    for (const auto& c : cases) {
        CustomerProject project;
        project.shareUrl = c.url;
        project.shareExpiresAt = c.expires;
        EXPECT_EQ(customerLinkOpen(project, now), c.open);
        // The summary has to agree with customerLinkOpen, or home would count links the cards show
        // as closed.
        EXPECT_EQ(customerProjectsSummary({project}, now).sharing, c.open ? 1 : 0);
    }
}

TEST(CustomerProjectsRules, TheRevisionsPanelShowsTheEightNewestOfAllAppsWhileTheSummaryCountsAll)
{
    // Twelve revisions across three apps, made on interleaved days.
    QList<CustomerProject> projects;
    // Day 1 + 3i + app gives app-0 the days 1, 4, 7 and 10, app-1 2, 5, 8 and 11, and app-2 3, 6,
    // 9 and 12. No app holds the newest eight alone, so the rows come out right only when sorted
    // across apps.
    for (int app = 0; app < 3; ++app) {
        CustomerProject project;
        project.id = QStringLiteral("app-%1").arg(app);
        for (int i = 0; i < 4; ++i) {
            const int day = 1 + i * 3 + app;
            project.revisions.append({QStringLiteral("%1-%2").arg(project.id).arg(i), QStringLiteral("12월 %1일 수정").arg(day), local(2026, 12, day)});
        }
        // app-1's current revision is its second, from day 5, so its newest one from day 11 must
        // show as an earlier version. The other two have their last as current.
        project.currentRevisionId = project.revisions.at(app == 1 ? 1 : 3).id;
        projects.append(project);
    }
    const Timestamp now = local(2026, 12, 12, 18);
    const QList<CustomerRevisionRow> rows = customerRevisionRows(projects, now, customerRevisionRowLimit);
    ASSERT_EQ(rows.size(), 8);
    // Newest first, row i is day 12 − i, so the eighth row is day 5 and days 1 to 4 fall outside
    // the limit.
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].label, QStringLiteral("12월 %1일 수정").arg(12 - i));
    EXPECT_EQ(rows[0].day, u"오늘");
    EXPECT_EQ(rows[1].day, u"어제");
    EXPECT_EQ(rows[2].day, u"12월 10일");
    // 12 is app-2's last (current); 11 is app-1's last, not its current one.
    EXPECT_EQ(rows[0].projectId, u"app-2");
    EXPECT_EQ(rows[0].status, (CustomerProjectChip{QStringLiteral("반영됨"), QColor::fromRgba(0xFF14C37E), QColor::fromRgba(0xFF173327),
                                                   QStringLiteral("revision-dot")}));
    EXPECT_EQ(rows[1].projectId, u"app-1");
    EXPECT_EQ(rows[1].status, (CustomerProjectChip{QStringLiteral("이전 버전"), QColor::fromRgba(0xFF90959B), QColor::fromRgba(0xFF272B31), {}}));
    // Without a limit all twelve rows come back.
    EXPECT_EQ(customerRevisionRows(projects, now).size(), 12);
    EXPECT_EQ(customerProjectsSummary(projects, now).revisions, 12);
    EXPECT_EQ(customerProjectsSummary(projects, now).apps, 3);
    EXPECT_TRUE(customerRevisionRows({}, now, customerRevisionRowLimit).isEmpty());
}

} // namespace
} // namespace varnel::customer_app
