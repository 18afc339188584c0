/*
 * Tests how a revision's age is worded and how the history model turns a project into rows. Fixed
 * revisions and a fixed time go in through the model's setters, and the rows come back as variant
 * maps with the newest first. The age function is also called directly, because its order of rules
 * matters: a recent current version, the base app's first version, and otherwise the local date.
 */
#include "customer_app/editor/customer_editor_history_model.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace varnel::customer_app {
namespace {

using namespace std::chrono_literals;

// Noon in local time, as ages are written as local dates. Offsets of seconds or a minute therefore
// stay within the same day. Qt gives milliseconds, hence the factor of 1000 to microseconds.
Timestamp localNoon(int year, int month, int day)
{
    return timestampFromEpochMicros(QDateTime(QDate(year, month, day), QTime(12, 0)).toMSecsSinceEpoch() * 1000);
}

// Two revisions, oldest first, so index 0 is the earlier one. fromBase decides whether it carries
// the base app's label.
CustomerProject project(bool fromBase, QString current, Timestamp first, Timestamp second)
{
    CustomerProject p;
    p.id = QStringLiteral("app-1");
    p.revisions = {{QStringLiteral("r1"), fromBase ? CustomerProject::baseLabel : QStringLiteral("첫 버전"), first},
                   {QStringLiteral("r2"), QStringLiteral("색을 바꿨어요"), second}};
    p.currentRevisionId = std::move(current);
    return p;
}

TEST(CustomerRevisionAge, ReadsFirstJustNowOrTheLocalDate)
{
    const Timestamp now = localNoon(2026, 3, 9);
    struct Case {
        const char* name;
        CustomerProject project;
        int index;
        QString age;
    };
    // Just now covers 0 up to but not including 60 seconds. Exactly 60 gives the date, and so does
    // a time ahead of the clock. The base app's first version reads as the first even at 10
    // seconds old, unless it is the current one, when the 10 seconds count.
    const Case cases[] = {
        {"made 30 seconds ago", project(false, QStringLiteral("r2"), now - 72h, now - 30s), 1, QStringLiteral("방금")},
        {"made right now", project(false, QStringLiteral("r2"), now - 72h, now), 1, QStringLiteral("방금")},
        {"made a minute ago", project(false, QStringLiteral("r2"), now - 72h, now - 60s), 1, QStringLiteral("3월 9일")},
        {"ahead of the clock", project(false, QStringLiteral("r2"), now - 72h, now + 10s), 1, QStringLiteral("3월 9일")},
        {"an earlier day", project(false, QStringLiteral("r2"), localNoon(2026, 1, 5), now), 0, QStringLiteral("1월 5일")},
        {"the base app's first while another is current", project(true, QStringLiteral("r2"), now - 10s, now), 0,
         QStringLiteral("처음")},
        {"the base app's first while it is current", project(true, QStringLiteral("r1"), now - 10s, now), 0, QStringLiteral("방금")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(customerRevisionAge(c.project, c.index, now), c.age);
    }
}

TEST(CustomerEditorHistoryModel, ListsTheNewestFirstAndOffersRestoreForEarlierVersionsOnly)
{
    const Timestamp now = localNoon(2026, 3, 9);
    CustomerEditorHistoryModel model;
    EXPECT_TRUE(model.empty());
    EXPECT_TRUE(model.rows().isEmpty());

    // The base version comes first in the project but last in the rows, and the current r2 is not
    // restorable although restoring is switched on.
    model.setProject(project(true, QStringLiteral("r2"), now - 72h, now - 5s));
    model.setNow(now);
    model.setShowRestore(true);
    const QVariantList rows = model.rows();
    ASSERT_EQ(rows.size(), 2);
    const QVariantMap newest = rows[0].toMap();
    const QVariantMap oldest = rows[1].toMap();
    EXPECT_EQ(newest[QStringLiteral("id")].toString(), u"r2");
    EXPECT_EQ(newest[QStringLiteral("accessibleName")].toString(), u"현재 버전");
    EXPECT_FALSE(newest[QStringLiteral("restorable")].toBool());
    EXPECT_EQ(oldest[QStringLiteral("accessibleName")].toString(), u"이전 버전");
    EXPECT_EQ(oldest[QStringLiteral("label")].toString(), u"기본 앱");
    EXPECT_EQ(oldest[QStringLiteral("age")].toString(), u"처음");
    EXPECT_TRUE(oldest[QStringLiteral("restorable")].toBool());

    model.setShowRestore(false);
    // The rows are asked for again, because the list read above is a copy from before the switch.
    EXPECT_FALSE(model.rows()[1].toMap()[QStringLiteral("restorable")].toBool());
}

} // namespace
} // namespace varnel::customer_app
