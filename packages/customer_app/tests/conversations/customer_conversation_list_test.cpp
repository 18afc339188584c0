/*
 * Tests the conversation list from its plain functions up to the finished views. The first tests
 * call the functions for day labels, grouping, menu placement, rename titles and avatar text with
 * fixed inputs. The later ones load QML scenes, let them settle on manual animation time, press
 * items found by name and read back the calls that the scene's action functions recorded in the
 * view's selected array. The rename dialog runs instead as a task that stays open until a title is
 * accepted. Every scene change has to be settled before it is read, since items appear and go only
 * as frames and posted events are handled.
 */
#include "customer_app/conversations/customer_app_avatar.h"
#include "customer_app/conversations/customer_conversation_list_model.h"
#include "customer_app/conversations/customer_conversation_menu_host.h"
#include "customer_app/conversations/customer_conversation_rename_dialog.h"

#include "customer_app/tests/support/started_task.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QMouseEvent>
#include <QQmlListReference>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using vexa_kit::KitScene;

// Noon leaves half a day on either side, so times later and earlier on the same date can both be
// tested.
const QDateTime kNow(QDate(2026, 3, 10), QTime(12, 0));

TEST(CustomerConversationDayLabel, ComparesCalendarDates)
{
    // The dates sit on the limits. 4 March is six days back and the last to count as the past
    // week, while 3 March is seven days back and gets its date. A coming day gets its date too,
    // and a date in another year is shown without the year.
    const struct {
        QDateTime at;
        const char* label;
    } cases[] = {
        {QDateTime(QDate(2026, 3, 10), QTime(0, 0)), "오늘"},
        {QDateTime(QDate(2026, 3, 10), QTime(23, 59)), "오늘"},
        // Less than a day ago, yet yesterday.
        {QDateTime(QDate(2026, 3, 9), QTime(23, 30)), "지난 7일"},
        {QDateTime(QDate(2026, 3, 4), QTime(0, 0)), "지난 7일"},
        {QDateTime(QDate(2026, 3, 3), QTime(12, 0)), "3월 3일"},
        {QDateTime(QDate(2026, 3, 11), QTime(0, 1)), "3월 11일"},
        {QDateTime(QDate(2025, 12, 1), QTime(9, 0)), "12월 1일"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(conversationDayLabel(c.at, kNow), QString::fromUtf8(c.label)) << c.at.toString().toStdString();
}

TEST(CustomerConversationDayLabel, ADaylightSavingDayIsStillOneDay)
{
    // Europe/Berlin springs forward on 29 March 2026: that day has 23 hours.
    const QTimeZone berlin("Europe/Berlin");
    // From 00:45 on the 29th to 00:30 on the 30th the clock moves 23 h 45 min, but only 22 h 45
    // min pass. A label that counted whole 24-hour days would call this today.
    const QDateTime now(QDate(2026, 3, 30), QTime(0, 30), berlin);
    const QDateTime yesterday(QDate(2026, 3, 29), QTime(0, 45), berlin);
    ASSERT_LT(yesterday.secsTo(now), 24 * 3600);
    const QByteArray saved = qgetenv("TZ");
    // The process's zone is set to Berlin too, so a conversion to local time inside the label
    // function keeps the dates 29 and 30 March.
    qputenv("TZ", "Europe/Berlin");
    // Makes the C library read TZ again, since time functions may go on using the zone they
    // already know.
    tzset();
    const QString label = conversationDayLabel(yesterday, now);
    qputenv("TZ", saved);
    tzset();
    EXPECT_EQ(label, u"지난 7일");
}

TEST(CustomerConversationGroups, PinnedFirstThenDaysInOrderAndTheQueryTrimmedAndCaseFree)
{
    // The oldest entry comes first and the pinned one stands in the middle, so the expected order
    // cannot come from the input order alone.
    const QList<CustomerConversationEntry> entries = {
        {QStringLiteral("old"), QStringLiteral("Word list"), kNow.addDays(-9)},
        {QStringLiteral("today"), QStringLiteral("오늘 할 일"), kNow.addSecs(-3600)},
        {QStringLiteral("pin"), QStringLiteral("고정한 word"), kNow.addSecs(-60)},
        {QStringLiteral("week"), QStringLiteral("words"), kNow.addDays(-2)},
    };
    const QSet<QString> pinned{QStringLiteral("pin")};
    const QList<CustomerConversationGroup> all = groupConversations(entries, pinned, QString(), kNow);
    ASSERT_EQ(all.size(), 4);
    // The pinned entry is from today, but it is listed under the pinned heading and not under the
    // day.
    EXPECT_EQ(all[0], (CustomerConversationGroup{QStringLiteral("고정됨"), {entries[2]}}));
    EXPECT_EQ(all[1].label, u"오늘");
    EXPECT_EQ(all[2].label, u"지난 7일");
    // Nine days before 10 March.
    EXPECT_EQ(all[3].label, u"3월 1일");

    // Trimmed and compared without case, the query matches "Word list", "고정한 word" and "words",
    // but not "오늘 할 일".
    const QList<CustomerConversationGroup> found = groupConversations(entries, pinned, QStringLiteral(" WORD "), kNow);
    // Flattened group by group, so the check covers the order of the groups as well as which
    // entries matched.
    QStringList ids;
    for (const CustomerConversationGroup& group : found)
        for (const CustomerConversationEntry& entry : group.entries)
            ids << entry.id;
    EXPECT_EQ(ids, (QStringList{"pin", "week", "old"}));
}

TEST(CustomerConversationMenu, StaysInsideTheOverlay)
{
    const QSizeF overlay(400, 300);
    // The menu's right edge goes 8 past the trigger's right edge and its top 10 below the trigger.
    // With a width of 180 and a height of 129, the first case gives x = 220 + 8 - 180 = 48 and y =
    // 60 + 10 = 70. At the left edge x would be -142 and becomes 0; at the right edge 238 becomes
    // 220; at the bottom edge y = 290 becomes 171.
    const struct {
        const char* name;
        QRectF trigger;
        QPointF position;
    } cases[] = {
        {"room everywhere", QRectF(200, 40, 20, 20), QPointF(220 + 8 - 180, 70)},
        {"at the left edge", QRectF(10, 40, 20, 20), QPointF(0, 70)},
        {"at the right edge", QRectF(390, 40, 20, 20), QPointF(400 - 180, 70)},
        {"at the bottom edge", QRectF(200, 260, 20, 20), QPointF(48, 300 - 129)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(conversationMenuPosition(c.trigger, overlay), c.position) << c.name;
    // The overlay is smaller than the menu, so the upper limit for x is 100 - 180 = -80. The lower
    // limit of 0 has to win.
    EXPECT_EQ(conversationMenuPosition(QRectF(50, 50, 20, 20), QSizeF(100, 100)), QPointF(0, 0)) << "never below 0";
}

TEST(CustomerConversationRename, AcceptsOneTo120UnitsTrimmed)
{
    const QString hundredTwenty(120, u'가');
    EXPECT_EQ(conversationRenameResult(QStringLiteral("   ")), std::nullopt);
    EXPECT_EQ(conversationRenameResult(hundredTwenty + u'가'), std::nullopt);
    // Trimming comes before counting: the raw text has 123 units, and the 120 that remain are
    // accepted.
    EXPECT_EQ(conversationRenameResult(QStringLiteral("  ") + hundredTwenty + QStringLiteral(" ")), hundredTwenty);
    // An emoji outside the basic plane counts two units.
    EXPECT_EQ(conversationRenameResult(QString(119, u'a') + QStringLiteral("😀")), std::nullopt);
}

TEST(CustomerAppAvatar, FirstGraphemeOrApp)
{
    // An app without a name still gets a letter to show.
    EXPECT_EQ(customerAppAvatarText(QString()), u"앱");
    EXPECT_EQ(customerAppAvatarText(QStringLiteral("책방")), u"책");
    // The letter and its combining accent are two units but one grapheme, so taking the first
    // QChar would lose the accent.
    EXPECT_EQ(customerAppAvatarText(QStringLiteral("e\u0301clair")), QStringLiteral("e\u0301"));
    // This emoji is several code points held together by a joiner, and it has to come through
    // whole.
    EXPECT_EQ(customerAppAvatarText(QStringLiteral("👩‍🍳 요리")), QStringLiteral("👩‍🍳"));
}

// The list over five conversations around 10 March 2026, noon local time.
const char* const kListScene = R"(
Item {
    objectName: "view"
    anchors.fill: parent
    property var selected: []
    CustomerConversationList {
        objectName: "list"
        x: 12; y: 12; width: 236; height: parent.height - 24
        now: new Date(2026, 2, 10, 12, 0)
        entries: [
            { id: "p", title: "고정한 대화", updatedAt: new Date(2026, 2, 10, 10, 0) },
            { id: "t", title: "오늘의 word", updatedAt: new Date(2026, 2, 10, 9, 0) },
            { id: "y", title: "어제 밤", updatedAt: new Date(2026, 2, 9, 23, 30) },
            { id: "w", title: "Word 목록", updatedAt: new Date(2026, 2, 3, 12, 0) },
            { id: "f", title: "내일", updatedAt: new Date(2026, 2, 11, 9, 0) }
        ]
        selectedId: "t"
        pinnedIds: ["p"]
        activeIds: ["y"]
        %1
    }
}
)";

// Goes in at the %1 of the list scene. Each function records its call in the view's selected
// array; a plain id means a selection, while the other calls carry a word that tells them apart.
const char* const kAllActions = R"(
        createAction: function() { parent.selected.push("new") }
        selectAction: function(id) { parent.selected.push(id) }
        renameAction: function(id) { parent.selected.push("rename " + id) }
        pinAction: function(id) { parent.selected.push("pin " + id) }
        deleteAction: function(id) { parent.selected.push("delete " + id) }
)";

// Loads scenes and reads them through object names, so renaming an item in the QML breaks these
// lookups.
class CustomerConversationListView : public ::testing::Test {
protected:
    // Load errors are not checked here. Each test asserts ok() before it looks at any item.
    std::unique_ptr<KitScene> scene(const char* actions, QSize size = QSize(260, 640))
    {
        auto made = std::make_unique<KitScene>(QString::fromUtf8(kListScene).arg(QString::fromUtf8(actions)),
                                               QStringList{QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")}, size,
                                               QStringLiteral("VarnelTheme.dark"));
        settle(*made);
        return made;
    }

    // Brings a scene to rest after a change. Reading it earlier could find a half-run animation,
    // or an item that is already closed but not yet deleted.
    static void settle(KitScene& scene)
    {
        // 250 ms of animation time in all, with a zero step and a frame after each move so that
        // work started by it is taken up.
        for (const auto by : {0ms, 150ms, 0ms, 100ms, 0ms}) {
            scene.step(by);
            scene.grab();
        }
        QCoreApplication::sendPostedEvents();
        // Deferred deletions have to be asked for by type, because the plain call above can leave
        // them waiting when no event loop is running. Without this, a closed item could still be
        // found by name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scene.grab();
    }

    // Raises the item's pressed signal directly, without a pointer event. Position and hit testing
    // play no part, and the signal reaches even a disabled item.
    static void press(KitScene& scene, const QString& key)
    {
        QQuickItem* item = scene.item(key);
        ASSERT_NE(item, nullptr) << key.toStdString();
        QMetaObject::invokeMethod(item, "pressed");
        settle(scene);
    }

    // The heading of the group a row sits in.
    static QString groupOf(KitScene& scene, const char* id)
    {
        QQuickItem* row = scene.item(QStringLiteral("editor.conversation.") + QLatin1String(id));
        // A readable value lets a missing row fail the comparison instead of crashing the test.
        if (!row)
            return QStringLiteral("(none)");
        // Relies on the heading being the first child of the item that holds the group's rows.
        return row->parentItem()->childItems().first()->property("text").toString();
    }

    // Goes through the ids in a fixed order, so the result tells which rows are shown but not how
    // they are arranged. A row that does not exist and one that is invisible both count as not
    // shown.
    static QStringList shownRows(KitScene& scene)
    {
        QStringList shown;
        for (const char* id : {"p", "t", "y", "w", "f"})
            if (QQuickItem* row = scene.item(QStringLiteral("editor.conversation.") + QLatin1String(id)); row && row->isVisible())
                shown << QLatin1String(id);
        return shown;
    }

    // The calls add up over the life of the scene, in the order they were made.
    static QStringList calls(KitScene& scene) { return scene.item(QStringLiteral("view"))->property("selected").toStringList(); }

    // Reads the entries as the row declares them, without opening the menu. The index is the place
    // in that list: 1 is the pin entry and 3 the delete entry.
    static vexa_kit::MenuEntry* menuEntry(KitScene& scene, const char* id, int index)
    {
        auto* host = scene.item(QStringLiteral("editor.conversation.") + QLatin1String(id))->findChild<CustomerConversationMenuHost*>();
        QQmlListReference entries(host, "entries");
        return qobject_cast<vexa_kit::MenuEntry*>(entries.at(index));
    }

    // As a member it is there before a test builds its scene and outlives the scenes, which are
    // locals of the tests.
    vexa_kit::ManualAnimationDriver animations;
};

TEST_F(CustomerConversationListView, GroupsRowsUnderPinnedAndDayHeadings)
{
    auto shown = scene(kAllActions);
    ASSERT_TRUE(shown->ok()) << shown->errors();
    EXPECT_EQ(groupOf(*shown, "p"), u"고정됨");
    EXPECT_EQ(groupOf(*shown, "t"), u"오늘");
    EXPECT_EQ(groupOf(*shown, "y"), u"지난 7일");
    EXPECT_EQ(groupOf(*shown, "w"), u"3월 3일");
    EXPECT_EQ(groupOf(*shown, "f"), u"3월 11일");
    // Row y is the one listed in activeIds.
    EXPECT_TRUE(shown->item(QStringLiteral("editor.conversation.loader.y"))->isVisible());
    EXPECT_FALSE(shown->item(QStringLiteral("editor.conversation.loader.t"))->isVisible());
    EXPECT_TRUE(shown->item(QStringLiteral("editor.conversation.new"))->isEnabled());
    shown->saveScreenshots(QStringLiteral("customer-conversation-list"), animations);

    // Row t is selected already, and pressing it still calls the select action.
    press(*shown, QStringLiteral("editor.conversation.t"));
    press(*shown, QStringLiteral("editor.conversation.new"));
    EXPECT_EQ(calls(*shown), (QStringList{"t", "new"}));
}

TEST_F(CustomerConversationListView, TheSearchFiltersByTitleAndClosingRestoresTheList)
{
    auto shown = scene(kAllActions);
    ASSERT_TRUE(shown->ok()) << shown->errors();
    EXPECT_EQ(shown->item(QStringLiteral("editor.conversation-search")), nullptr);
    press(*shown, QStringLiteral("editor.conversation.search"));
    ASSERT_NE(shown->item(QStringLiteral("editor.conversation-search")), nullptr);
    // Typed without a press on the field first, so opening the search must also give it the focus.
    shown->type(QStringLiteral(" WORD "));
    settle(*shown);
    EXPECT_EQ(shownRows(*shown), (QStringList{"t", "w"}));
    EXPECT_FALSE(shown->item(QStringLiteral("editor.conversation.no-match"))->isVisible());
    // Added to the text already there, which makes the query "WORD x" after trimming. No title
    // contains that.
    shown->type(QStringLiteral("x"));
    settle(*shown);
    EXPECT_TRUE(shownRows(*shown).isEmpty());
    EXPECT_TRUE(shown->item(QStringLiteral("editor.conversation.no-match"))->isVisible());
    shown->saveScreenshots(QStringLiteral("customer-conversation-list-no-match"), animations);

    press(*shown, QStringLiteral("editor.conversation.search"));
    EXPECT_EQ(shown->item(QStringLiteral("editor.conversation-search")), nullptr);
    EXPECT_EQ(shownRows(*shown), (QStringList{"p", "t", "y", "w", "f"}));
    EXPECT_FALSE(shown->item(QStringLiteral("editor.conversation.no-match"))->isVisible());
    // Opened once more to show that closing threw the old query away and did not just hide it.
    press(*shown, QStringLiteral("editor.conversation.search"));
    EXPECT_EQ(shown->item(QStringLiteral("editor.conversation-search"))->property("text").toString(), QString());
    EXPECT_EQ(shownRows(*shown).size(), 5);
}

TEST_F(CustomerConversationListView, WithoutActionsTheEntryIsOffAndRowsHaveNoMenu)
{
    // Create, rename, pin and delete are all left out, so there is nothing a row menu could offer.
    auto shown = scene("selectAction: function(id) { parent.selected.push(id) }");
    ASSERT_TRUE(shown->ok()) << shown->errors();
    EXPECT_FALSE(shown->item(QStringLiteral("editor.conversation.new"))->isEnabled());
    for (const char* id : {"p", "t", "y"})
        EXPECT_FALSE(shown->item(QStringLiteral("editor.conversation.menu.") + QLatin1String(id))->isVisible()) << id;
    // The loader does not depend on the menu and still marks the active row.
    EXPECT_TRUE(shown->item(QStringLiteral("editor.conversation.loader.y"))->isVisible());
    // The signal is raised although the entry is disabled, so the list itself has to ignore it
    // when there is no create action.
    press(*shown, QStringLiteral("editor.conversation.new"));
    press(*shown, QStringLiteral("editor.conversation.w"));
    EXPECT_EQ(calls(*shown), QStringList{"w"});
}

TEST_F(CustomerConversationListView, AHoveredRowShowsItsMenuTriggerInPlaceOfTheLoader)
{
    auto shown = scene(kAllActions);
    ASSERT_TRUE(shown->ok()) << shown->errors();
    QQuickItem* trigger = shown->item(QStringLiteral("editor.conversation.menu.y"));
    QQuickItem* loader = shown->item(QStringLiteral("editor.conversation.loader.y"));
    // At rest the trigger is hidden through its opacity and not its visibility, so visibility
    // would not tell the two states apart here.
    EXPECT_EQ(trigger->opacity(), 0);
    EXPECT_TRUE(loader->isVisible());
    QQuickItem* row = shown->item(QStringLiteral("editor.conversation.y"));
    const QPointF at = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
    // A real move event with no button held, sent to the window so that Qt Quick works out the
    // hovered row itself.
    QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&shown->window(), &move);
    settle(*shown);
    EXPECT_EQ(trigger->opacity(), 1);
    EXPECT_FALSE(loader->isVisible());
    EXPECT_EQ(shown->item(QStringLiteral("editor.conversation.tooltip.y"))->property("message").toString(), u"어제 밤 대화 메뉴");
}

TEST_F(CustomerConversationListView, TheMenuOffersItsEntriesAndDeleteIsOffOnAnActiveRow)
{
    // The low window brings the last row close enough to the bottom edge for the menu to have to
    // move up.
    auto shown = scene(kAllActions, QSize(260, 420));
    ASSERT_TRUE(shown->ok()) << shown->errors();
    // Row p is in pinnedIds, so the same entry offers to unpin it.
    EXPECT_EQ(menuEntry(*shown, "p", 1)->label(), u"고정 해제");
    EXPECT_EQ(menuEntry(*shown, "t", 1)->label(), u"고정");
    EXPECT_FALSE(menuEntry(*shown, "t", 3)->disabled());
    EXPECT_TRUE(menuEntry(*shown, "y", 3)->disabled()) << "an active row cannot be deleted";
    EXPECT_EQ(menuEntry(*shown, "y", 3)->tone(), vexa_kit::MenuEntry::Critical);

    // The last row sits near the window's bottom edge: its menu moves up to stay inside.
    press(*shown, QStringLiteral("editor.conversation.menu.f"));
    QQuickItem* panel = shown->item(QStringLiteral("varnel.vexa_kit.menu.panel"));
    ASSERT_NE(panel, nullptr);
    const QRectF placed = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
    QQuickItem* trigger = shown->item(QStringLiteral("editor.conversation.menu.f"));
    // The expected place comes from the function tested above, so this checks that the menu is
    // placed by the trigger's scene rectangle and the window size.
    const QPointF expected = conversationMenuPosition(trigger->mapRectToScene(QRectF(0, 0, trigger->width(), trigger->height())),
                                                      QSizeF(260, 420));
    EXPECT_NEAR(placed.left(), expected.x(), 1);
    EXPECT_NEAR(placed.top(), expected.y(), 1);
    // Checked against the window itself, so the menu has to stay inside even if the placement
    // function changes.
    EXPECT_LE(placed.right(), 260 + 0.5);
    EXPECT_LE(placed.bottom(), 420 + 0.5);
    shown->saveScreenshots(QStringLiteral("customer-conversation-menu"), animations);
    shown->key(Qt::Key_Escape);
    settle(*shown);
    // Asks the host, which belongs to the row and remains after its panel has closed.
    EXPECT_FALSE(shown->item(QStringLiteral("editor.conversation.f"))->findChild<CustomerConversationMenuHost*>()->isOpen());
}

TEST_F(CustomerConversationListView, TheRenameDialogReturnsOnlyATitleOfOneTo120Units)
{
    // An empty view is enough, since the dialog needs no more than an item to open over.
    auto shown = std::make_unique<KitScene>(QStringLiteral("Item { objectName: \"view\"; anchors.fill: parent }"),
                                            QStringList{QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")},
                                            QSize(640, 480), QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(shown->ok()) << shown->errors();
    // The task stays unfinished for as long as the dialog is open, so done shows whether a title
    // was accepted.
    auto dialog = startTask(showCustomerConversationRenameDialog(shown->item(QStringLiteral("view")), QStringLiteral("첫 대화")));
    settle(*shown);
    QQuickItem* view = shown->item(QStringLiteral("customer.conversation.rename"));
    ASSERT_NE(view, nullptr);
    shown->saveScreenshots(QStringLiteral("customer-conversation-rename"), animations);
    auto* model = view->property("model").value<CustomerConversationRenameModel*>();
    ASSERT_NE(model, nullptr);
    // Saving through the model passes by the text field, so the rule for titles is tested on its
    // own. Blank text and 121 units are both refused, and the dialog stays open.
    model->save(QStringLiteral("    "));
    model->save(QString(121, u'가'));
    settle(*shown);
    EXPECT_FALSE(dialog->done);
    ASSERT_NE(shown->item(QStringLiteral("customer.conversation.rename")), nullptr);

    // Enter in the field saves what it holds.
    for (int i = 0; i < 8; ++i)
        shown->key(Qt::Key_Backspace);
    // The eight backspaces more than cover the four units of "첫 대화", so the field holds this text
    // alone. Its outer spaces are gone from the result.
    shown->type(QStringLiteral("  새 이름 "));
    shown->key(Qt::Key_Return);
    settle(*shown);
    ASSERT_TRUE(dialog->done);
    EXPECT_EQ(dialog->value, std::optional<QString>(QStringLiteral("새 이름")));
}

// %1 takes a whole QML literal, quotes included. JavaScript counts months from 0, so month 2 is
// March.
const char* const kSidebarScene = R"(
Item {
    objectName: "view"
    anchors.fill: parent
    property var selected: []
    CustomerAppSidebar {
        height: parent.height
        appName: %1
        now: new Date(2026, 2, 10, 12, 0)
        conversations: [
            { id: "a", title: "첫 대화", updatedAt: new Date(2026, 2, 10, 9, 0) },
            { id: "b", title: "둘째 대화", updatedAt: new Date(2026, 2, 8, 9, 0) }
        ]
        selectedId: "a"
        backAction: function() { parent.selected.push("back") }
        selectAction: function(id) { parent.selected.push(id) }
    }
}
)";

TEST_F(CustomerConversationListView, TheSidebarShowsTheAppAndPassesTheListOn)
{
    // The name is QML source, so the first row is an empty string and falls back to the word for
    // app.
    const struct {
        const char* name;
        const char* avatar;
    } cases[] = {{"\"\"", "앱"}, {"\"성수동 카페\"", "성"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KitScene shown(QString::fromUtf8(kSidebarScene).arg(QString::fromUtf8(c.name)),
                       QStringList{QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")}, QSize(320, 480),
                       QStringLiteral("VarnelTheme.dark"));
        ASSERT_TRUE(shown.ok()) << shown.errors();
        settle(shown);
        // The window is 320 wide, so the sidebar keeps its own width and does not fill it.
        EXPECT_EQ(shown.item(QStringLiteral("editor.app-sidebar"))->width(), 260);
        QQuickItem* avatar = shown.item(QStringLiteral("editor.app-avatar"));
        // Relies on the text being the avatar's first child.
        EXPECT_EQ(avatar->childItems().first()->property("text").toString(), QString::fromUtf8(c.avatar));
        // The scene passes no create, rename, pin or delete action, and the sidebar has to hand
        // that lack on to the list.
        EXPECT_FALSE(shown.item(QStringLiteral("editor.conversation.new"))->isEnabled());
        EXPECT_FALSE(shown.item(QStringLiteral("editor.conversation.menu.a"))->isVisible());
        press(shown, QStringLiteral("customer.nav.apps"));
        press(shown, QStringLiteral("editor.conversation.b"));
        EXPECT_EQ(calls(shown), (QStringList{"back", "b"}));
        // Both rows would save under the same name, so just the one with an app name is kept.
        if (QLatin1String(c.name) != "\"\"")
            shown.saveScreenshots(QStringLiteral("customer-app-sidebar"), animations);
    }
}

} // namespace
} // namespace varnel::customer_app::testing
