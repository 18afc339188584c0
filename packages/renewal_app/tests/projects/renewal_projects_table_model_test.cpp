/*
 * Checks the projects table's model and the menu model of one row, without a scene. The table
 * turns entries, a query and a selected path into rows and an empty text. The menu is given the
 * table and a path, takes its entries' state from that project, and sends a triggered action back
 * through the table's callbacks. The tests write each callback to a log, so one comparison covers
 * what was called, with which argument and in which order.
 */
#include "renewal_app/projects/renewal_project_row_menu_model.h"
#include "renewal_app/projects/renewal_project_texts.h"
#include "renewal_app/projects/renewal_projects_table_model.h"

#include "base/testing/run_task.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using projects_app::ProjectEntry;
using projects_app::ProjectSource;

// Leaves the source and the last opening at their defaults; tests that depend on them set them
// afterwards.
ProjectEntry entry(const QString& path, const QString& name, bool missing = false)
{
    return {.path = path, .name = name, .missing = missing};
}

QStringList namesOf(const QList<ProjectEntry>& entries)
{
    QStringList names;
    for (const ProjectEntry& e : entries)
        names.append(e.name);
    return names;
}

TEST(RenewalProjectsTable, LayoutFollowsTheWidth)
{
    // Both thresholds belong to the wider layout: 420 is already regular and 1000 already wide.
    // 999.5 shows that a fractional width is not rounded up.
    EXPECT_EQ(renewalProjectsTableLayoutFor(419), RenewalProjectsTableLayout::narrow);
    EXPECT_EQ(renewalProjectsTableLayoutFor(420), RenewalProjectsTableLayout::regular);
    EXPECT_EQ(renewalProjectsTableLayoutFor(999.5), RenewalProjectsTableLayout::regular);
    EXPECT_EQ(renewalProjectsTableLayoutFor(1000), RenewalProjectsTableLayout::wide);
}

TEST(RenewalProjectsTable, TheQueryIsMatchedWithoutCaseAndWithoutTrimming)
{
    const QList<ProjectEntry> projects{entry("/w/a", "shop app"), entry("/w/b", "shopping"), entry("/w/c", "Blog"),
                                       entry("/w/d", "쇼핑 몰")};
    struct Case {
        const char* query;
        QStringList names;
    };
    // The space at the end of "shop " is part of the query, so it finds "shop app" but not
    // "shopping". A single space finds the two names that contain one, where a trimmed query would
    // find all four.
    const Case cases[] = {
        {"", {"shop app", "shopping", "Blog", "쇼핑 몰"}},
        {"SHOP", {"shop app", "shopping"}},
        {"blog", {"Blog"}},
        {"shop ", {"shop app"}},
        {" ", {"shop app", "쇼핑 몰"}},
        {"쇼핑", {"쇼핑 몰"}},
        {"nothing", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(namesOf(visibleRenewalProjects(projects, QString::fromUtf8(c.query))), c.names) << c.query;
}

TEST(RenewalProjectsTable, RowsCarryStatusOriginAndLastOpening)
{
    ProjectEntry open = entry("/w/open", "Open");
    open.source = ProjectSource::cloned;
    // Milliseconds times 1000 give the microseconds the timestamp takes. The time is local noon,
    // so the expected day does not depend on the machine's time zone.
    open.lastOpenedAt = timestampFromEpochMicros(QDateTime(QDate(2025, 3, 7), QTime(12, 0)).toMSecsSinceEpoch() * 1000);
    // The slash at the end is deliberate: the row's folder must still read "other" and not be
    // empty.
    ProjectEntry other = entry("/w/other/", "Other");
    other.source = ProjectSource::created;
    const ProjectEntry gone = entry("/w/gone", "Gone", true);

    RenewalProjectsTableModel model;
    model.setProjects({open, other, gone});
    // The selected path ends in a slash and the entry's does not, yet row 0 must count as
    // selected.
    model.setSelectedPath(QStringLiteral("/w/open/"));
    const QVariantList rows = model.rows();
    ASSERT_EQ(rows.size(), 3);
    // A misspelt key gives an invalid variant, which reads as false or as empty text, so the name
    // must match the row's key for a check to mean anything.
    const auto field = [&](int row, const char* name) { return rows[row].toMap()[QString::fromLatin1(name)]; };
    EXPECT_EQ(field(0, "status").toString(), u"선택됨");
    EXPECT_TRUE(field(0, "selected").toBool());
    EXPECT_EQ(field(0, "origin").toString(), u"URL 복제");
    EXPECT_EQ(field(0, "lastOpened").toString(), u"2025.3.7");
    EXPECT_EQ(field(1, "status").toString(), u"로컬");
    EXPECT_FALSE(field(1, "selected").toBool());
    EXPECT_EQ(field(1, "folder").toString(), u"other");
    EXPECT_EQ(field(1, "origin").toString(), u"새로 만들기");
    EXPECT_EQ(field(1, "lastOpened").toString(), u"아직 열지 않음");
    EXPECT_EQ(field(2, "status").toString(), u"찾을 수 없음");
    EXPECT_EQ(field(2, "statusColor").value<QColor>(), QColor::fromRgba(0xFFF04452));
    EXPECT_FALSE(field(2, "available").toBool());
    // None of the three rows shows this origin, so its text is asked for directly.
    EXPECT_EQ(renewalProjectOriginText(ProjectSource::local), u"폴더 추가");
}

TEST(RenewalProjectsTable, TheEmptyTextSaysWhetherTheSearchOrTheListIsEmpty)
{
    RenewalProjectsTableModel model;
    EXPECT_TRUE(model.emptyText().startsWith(u"아직 추가한 폴더가 없습니다."));
    model.setProjects({entry("/w/a", "A")});
    // With a visible row the text is empty. The query "z" then hides the only project, and the
    // text speaks of the search because the list itself has an entry.
    EXPECT_EQ(model.emptyText(), u"");
    model.setQuery(QStringLiteral("z"));
    EXPECT_EQ(model.emptyText(), u"검색한 앱이 없습니다. 다른 이름으로 검색해 보세요.");
}

// The table holds one project in a real temporary folder and one marked missing. A test picks one
// of them with setPath() before it reads the entries or triggers an action.
class RenewalProjectRowMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.setProjects({entry(folder.path(), QStringLiteral("Shop")), entry(QStringLiteral("/nowhere/gone"), QStringLiteral("Gone"), true)});
        table.setActions({
            .onOpen = [this](QString path) { log.append("open " + path); },
            .onLaunch = [this](QString path) { log.append("launch " + path); },
            .onDetail = [this](QString path) { log.append("detail " + path); },
            .onRename = [this](ProjectEntry e) -> QCoro::Task<void> {
                log.append("rename " + e.name);
                co_return;
            },
            .onRemove = [this](QString path) { log.append("remove " + path); },
        });
        // Takes the place of the desktop's file manager: it records the folder and answers with
        // `opens`, so a test chooses whether a reveal succeeds.
        table.setFolderOpener([this](const QUrl& url) {
            log.append("reveal " + url.toLocalFile());
            return opens;
        });
        // The menu gets the table's address; the table is declared before the menu and so is
        // destroyed after it.
        menu.setTable(&table);
    }

    QStringList menuOf(bool withLaunch)
    {
        menu.setWithLaunch(withLaunch);
        QStringList labels;
        for (const QVariant& item : menu.entries()) {
            const QVariantMap map = item.toMap();
            // The suffixes put the enabled and critical flags into the label, so comparing one
            // list of strings checks all three.
            labels.append(map["label"].toString() + (map["enabled"].toBool() ? "" : " (off)") + (map["critical"].toBool() ? " (!)" : ""));
        }
        return labels;
    }

    QTemporaryDir folder;
    RenewalProjectsTableModel table;
    RenewalProjectRowMenuModel menu;
    QStringList log;
    bool opens = true;
};

TEST_F(RenewalProjectRowMenuTest, OffersLaunchOnlyWhenGivenAndGreysOutWhatAMissingFolderCannotDo)
{
    menu.setPath(folder.path());
    EXPECT_EQ(menuOf(false), (QStringList{"열기", "개요 보기", "이름 바꾸기", "파일 관리자에서 보기", "목록에서 제거… (!)"}));
    EXPECT_EQ(menuOf(true), (QStringList{"열기", "새 워크트리", "개요 보기", "이름 바꾸기", "파일 관리자에서 보기", "목록에서 제거… (!)"}));
    EXPECT_EQ(menu.menuTooltip(), u"Shop 메뉴");

    menu.setPath(QStringLiteral("/nowhere/gone"));
    EXPECT_EQ(menuOf(true), (QStringList{"열기 (off)", "새 워크트리 (off)", "개요 보기", "이름 바꾸기", "파일 관리자에서 보기 (off)",
                                         "목록에서 제거… (!)"}));
    // The greyed-out actions are triggered too, because trigger() itself must refuse them. What
    // needs only the list entry still works, and the log follows this loop's order, not the
    // menu's.
    for (const char* action : {"open", "launch", "reveal", "detail", "rename", "remove"})
        menu.trigger(QString::fromLatin1(action));
    EXPECT_EQ(log, (QStringList{"detail /nowhere/gone", "rename Gone", "remove /nowhere/gone"}));
}

TEST_F(RenewalProjectRowMenuTest, EntriesCallTheTableWithTheRowsPath)
{
    menu.setPath(folder.path());
    menu.setWithLaunch(true);
    // Rename and reveal are left out because they do not hand the row's path on as it is: rename
    // passes the whole entry and reveal a URL.
    for (const char* action : {"open", "launch", "detail", "remove"})
        menu.trigger(QString::fromLatin1(action));
    EXPECT_EQ(log, (QStringList{"open " + folder.path(), "launch " + folder.path(), "detail " + folder.path(), "remove " + folder.path()}));
}

TEST_F(RenewalProjectRowMenuTest, AFailedRevealLeavesItsErrorUntilTheNextRevealStarts)
{
    menu.setPath(folder.path());
    opens = false;
    menu.reveal();
    // The opener answers before it returns, so the reveal has already ended when reveal() comes
    // back.
    EXPECT_FALSE(menu.revealing());
    EXPECT_EQ(menu.revealError(), u"폴더를 열지 못했습니다. 다시 시도해 주세요.");

    opens = true;
    QStringList seen;
    QObject::connect(&menu, &RenewalProjectRowMenuModel::revealChanged, [&] {
        // Takes a snapshot at each change as "revealing|error". "1|" shows that the old error is
        // gone as soon as the new reveal starts, and "0|" that it ended without one.
        seen.append(QStringLiteral("%1|%2").arg(menu.revealing()).arg(menu.revealError()));
    });
    menu.trigger(QStringLiteral("reveal"));
    EXPECT_EQ(seen, (QStringList{"1|", "0|"}));
    // The opened URL carries a slash after the folder's path. Both the failed and the successful
    // attempt are logged.
    EXPECT_EQ(log, (QStringList{"reveal " + folder.path() + "/", "reveal " + folder.path() + "/"}));
}

TEST_F(RenewalProjectRowMenuTest, WhileRevealingTheRevealIsOffAndARevealEndingAfterTheRowIsGoneChangesNothing)
{
    RenewalProjectRowMenuModel* row = nullptr;
    table.setFolderOpener([&](const QUrl&) {
        // Stands for a desktop that answers late: the row goes while it is asked.
        EXPECT_TRUE(row->revealing());
        // Without the launch entry, reveal is the fourth one: open, detail, rename, reveal.
        EXPECT_FALSE(row->entries()[3].toMap()["enabled"].toBool());
        // The row is deleted while its own reveal() is still on the call stack, so after the
        // opener returns the model must not touch its members, not even to report the failure.
        delete row;
        row = nullptr;
        return false;
    });
    row = new RenewalProjectRowMenuModel;
    row->setTable(&table);
    row->setPath(folder.path());
    row->reveal();
    // The opener clears the pointer, so this also proves that it was called.
    EXPECT_EQ(row, nullptr);
}

} // namespace
} // namespace varnel::renewal_app
