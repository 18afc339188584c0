// The settings page: its labels and order in both looks, the host told of every choice, and the view
// in a scene (the highlighted entry, the strip below 720 wide, the header's back button).

#include "settings_app/page/settings_page.h"
#include "settings_app/page/settings_page_style.h"

#include "ui/icons/register_varnel_icons.h"
#include "ui/tests/settings/settings_test_items.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QMouseEvent>
#include <algorithm>
#include <gtest/gtest.h>

namespace varnel::settings_app {
namespace {

using namespace ui::settings_test;

// The flag is used twice, for the order and for the labels, because the two looks differ in both.
QStringList navLabels(bool overview)
{
    QStringList labels;
    for (SettingsSection section : settingsNavOrder(overview))
        labels << labelOf(section, overview);
    return labels;
}

TEST(SettingsPageRules, EachLookOrdersAndLabelsItsEntries)
{
    // The looks differ in two places: the agents entry has a shorter label in the overview, and
    // the last two entries, trust and about, change places.
    EXPECT_EQ(navLabels(false), (QStringList{"계정", "알림", "코딩 에이전트", "편집기 · 미리보기", "터미널", "샌드박스", "저장소 신뢰", "정보"}));
    EXPECT_EQ(navLabels(true), (QStringList{"계정", "알림", "에이전트", "편집기 · 미리보기", "터미널", "샌드박스", "정보", "저장소 신뢰"}));
    // 720 itself still gets the column; the strip starts at 719.
    EXPECT_FALSE(settingsNavCompact(720));
    EXPECT_TRUE(settingsNavCompact(719));
}

TEST(SettingsPageRules, EveryChoiceSetsTheSectionThenTellsTheHostOnce)
{
    QList<std::pair<SettingsSection, QString>> told;
    // Holds what section() returned during each callback. Had the page told the host before
    // updating itself, these would lag one choice behind.
    QList<SettingsSection> shownWhenTold;
    // The callback needs the page, but the page is built from inputs that already hold the
    // callback, so the pointer is filled in afterwards and must be set before the first choice.
    SettingsPage* seen = nullptr;
    SettingsPageInputs inputs;
    inputs.initialSection = SettingsSection::account;
    inputs.onSectionChanged = [&](SettingsSection section, const QString& label) {
        told.append({section, label});
        shownWhenTold.append(seen->section());
    };
    SettingsPage page(inputs);
    seen = &page;
    EXPECT_EQ(page.section(), SettingsSection::account);
    page.selectSection(QStringLiteral("sandbox"));
    // Choosing the current section again is still reported, while the unknown name below is
    // ignored. Four calls therefore give three reports, and the initial account section gives
    // none.
    page.selectSection(QStringLiteral("sandbox"));
    page.selectSection(QStringLiteral("nonsense"));
    page.selectSection(QStringLiteral("agents"));
    const QList<std::pair<SettingsSection, QString>> expected{
            {SettingsSection::sandbox, QStringLiteral("샌드박스")},
            {SettingsSection::sandbox, QStringLiteral("샌드박스")},
            {SettingsSection::agents, QStringLiteral("코딩 에이전트")}};
    EXPECT_EQ(told, expected);
    EXPECT_EQ(shownWhenTold, (QList<SettingsSection>{SettingsSection::sandbox, SettingsSection::sandbox, SettingsSection::agents}));
}

// The page's view over a page the test makes, in the dark theme the main window uses.
class SettingsPageView : public ::testing::Test {
protected:
    // Declared before the scene, which goes first.
    int closes = 0;
    QList<SettingsSection> told;
    // The page gets only its address, so it is declared before the page and outlives it.
    AboutSection about;
    std::unique_ptr<SettingsPage> page;
    // The Loader stays empty until show() sets host.page. The scene is built once per test, and a
    // test may call show() on it several times.
    vexa_kit::KitScene scene{R"(
        Item {
            id: host
            objectName: "host"
            property QtObject page: null
            Loader {
                objectName: "seat"
                width: parent.width
                height: parent.height
                active: host.page !== null
                sourceComponent: SettingsPageView { page: host.page }
            }
        })",
                             {QStringLiteral("varnel.settings_app"), QStringLiteral("varnel.ui")},
                             {1200, 760},
                             QStringLiteral("VarnelTheme.dark")};

    // The overview look is requested by leaving out the header. Each call builds a new page wired
    // to the counters above; a test that calls it in a loop resets the old page first.
    void show(SettingsSection initial, bool overview, double width = 1200)
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        // The icon resolver belongs to this scene's engine, so the icons are registered here,
        // before the page view is loaded.
        ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
        SettingsPageInputs inputs;
        inputs.initialSection = initial;
        inputs.showHeader = !overview;
        inputs.closeOverride = [this] { ++closes; };
        inputs.onSectionChanged = [this](SettingsSection section, const QString&) { told.append(section); };
        inputs.aboutSection = &about;
        page = std::make_unique<SettingsPage>(inputs);
        scene.window().resize(int(width), 760);
        // Both the window and the host item are resized, because the view takes its width from the
        // host, and that width decides between strip and column.
        scene.item(QStringLiteral("host"))->setSize({width, 760});
        scene.item(QStringLiteral("host"))->setProperty("page", QVariant::fromValue<QObject*>(page.get()));
        scene.grab();
        // Stops the test here if the view did not load, since the tests go on to use items without
        // checking them for null.
        ASSERT_NE(scene.item(QStringLiteral("varnel.settings.page")), nullptr);
    }
    QQuickItem* item(const QString& key) const { return scene.item(key); }
    // Searches for the highlight below the entry's parent, so a highlight belonging to another
    // entry does not count. A missing entry or highlight reads as not highlighted.
    bool highlighted(const QString& name) const
    {
        QQuickItem* entry = item(QStringLiteral("varnel.settings.nav.") + name);
        QQuickItem* highlight = entry ? keyedOne(entry->parentItem(), QStringLiteral("varnel.settings.nav.highlight")) : nullptr;
        return highlight && highlight->isVisible();
    }
    // The entries as they stand on screen: by row, then left to right.
    QStringList entryLabels() const
    {
        QList<QQuickItem*> entries;
        // The name prefix also matches the strip, the column, the highlight and the heading.
        // Visibility and the text property narrow the matches down, and the heading is excluded by
        // name.
        for (QQuickItem* below : allBelow(item(QStringLiteral("varnel.settings.nav"))))
            if (below->objectName().startsWith(QStringLiteral("varnel.settings.nav.")) && below->isVisible()
                && below->property("text").isValid() && below->objectName() != u"varnel.settings.nav.heading")
                entries << below;
        // Positions are compared in scene coordinates, so entries with different parents can be
        // ordered together. Rows are told apart by exact y, so entries in one row must share the
        // same y.
        std::sort(entries.begin(), entries.end(), [](QQuickItem* a, QQuickItem* b) {
            const QPointF pa = a->mapToScene({0, 0});
            const QPointF pb = b->mapToScene({0, 0});
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        QStringList labels;
        for (QQuickItem* entry : entries)
            labels << textOf(entry);
        return labels;
    }
};

TEST_F(SettingsPageView, OpenedAtAboutShowsTheAboutSectionWithItsEntryHighlighted)
{
    ASSERT_NO_FATAL_FAILURE(show(SettingsSection::about, false));
    EXPECT_TRUE(highlighted(QStringLiteral("about")));
    EXPECT_FALSE(highlighted(QStringLiteral("agents")));
    EXPECT_EQ(textOf(item(QStringLiteral("varnel.settings.nav.about"))), QStringLiteral("정보"));
    EXPECT_NE(item(QStringLiteral("varnel.settings.section.about")), nullptr);
    EXPECT_TRUE(item(QStringLiteral("varnel.settings.about.heading"))->isVisible());
}

TEST_F(SettingsPageView, BelowSevenHundredTwentyTheEntriesRunInAStripOnTop)
{
    // The two widths on either side of the limit, run through the real view.
    const std::tuple<double, bool> cases[] = {{719, true}, {720, false}};
    for (const auto& [width, strip] : cases) {
        ASSERT_NO_FATAL_FAILURE(show(SettingsSection::agents, false, width));
        EXPECT_EQ(item(QStringLiteral("varnel.settings.nav.strip"))->isVisible(), strip) << width;
        EXPECT_EQ(item(QStringLiteral("varnel.settings.nav.column"))->isVisible(), !strip) << width;
        EXPECT_EQ(item(QStringLiteral("varnel.settings.nav.heading"))->isVisible(), !strip) << width;
        QQuickItem* nav = item(QStringLiteral("varnel.settings.nav"));
        QQuickItem* body = item(QStringLiteral("varnel.settings.body"));
        if (strip) {
            // The strip takes the full width and pushes the body below it, whereas the column
            // takes 220 on the left and the body starts right beside it.
            EXPECT_EQ(nav->width(), width);
            EXPECT_EQ(body->x(), 0);
            EXPECT_GE(body->y(), nav->y() + nav->height());
        } else {
            EXPECT_EQ(nav->width(), 220);
            EXPECT_EQ(body->x(), 220);
        }
        // Destroying the page clears host.page, which switches the Loader off. The grab lets the
        // old view go before the next pass loads a new one.
        page.reset();
        scene.grab();
    }
}

TEST_F(SettingsPageView, TheOverviewLookEndsWithTrustAndHasNoHeader)
{
    ASSERT_NO_FATAL_FAILURE(show(SettingsSection::account, true));
    // Reads the labels from their positions on screen, so it checks the layout as well as the
    // order that the rules return.
    EXPECT_EQ(entryLabels(), (QStringList{"계정", "알림", "에이전트", "편집기 · 미리보기", "터미널", "샌드박스", "정보", "저장소 신뢰"}));
    EXPECT_FALSE(item(QStringLiteral("varnel.settings.header"))->isVisible());
    // With the header hidden the navigation starts at the very top, so no gap is left for it.
    EXPECT_EQ(item(QStringLiteral("varnel.settings.nav"))->y(), 0);
    EXPECT_EQ(item(QStringLiteral("varnel.settings.nav.highlight"))->height(), 36);
}

TEST_F(SettingsPageView, TheStandardLookEndsWithAboutAndItsBackButtonCloses)
{
    ASSERT_NO_FATAL_FAILURE(show(SettingsSection::agents, false));
    EXPECT_EQ(entryLabels(), (QStringList{"계정", "알림", "코딩 에이전트", "편집기 · 미리보기", "터미널", "샌드박스", "저장소 신뢰", "정보"}));
    QQuickItem* header = item(QStringLiteral("varnel.settings.header"));
    EXPECT_TRUE(header->isVisible());
    EXPECT_GE(header->height(), 48);
    EXPECT_EQ(textOf(item(QStringLiteral("varnel.settings.header.title"))), QStringLiteral("설정"));
    // The back button ends in closeOverride, which show() replaced with a counter, so one click
    // must count exactly once.
    clickCentre(scene, item(QStringLiteral("varnel.settings.back")));
    EXPECT_EQ(closes, 1);
}

TEST_F(SettingsPageView, PressingAnEntryShowsItsSectionAndTellsTheHostOnce)
{
    ASSERT_NO_FATAL_FAILURE(show(SettingsSection::agents, false));
    clickCentre(scene, item(QStringLiteral("varnel.settings.nav.terminal")));
    // Comparing the whole list shows that opening at the agents section reported nothing and that
    // the press reported once.
    EXPECT_EQ(told, QList<SettingsSection>{SettingsSection::terminal});
    EXPECT_TRUE(highlighted(QStringLiteral("terminal")));
    ASSERT_NE(item(QStringLiteral("varnel.settings.terminal.section")), nullptr);
    // The heading is looked up inside the terminal section, so the match cannot come from a
    // heading elsewhere on the page.
    EXPECT_EQ(textOf(keyedOne(item(QStringLiteral("varnel.settings.terminal.section")), QStringLiteral("varnel.ui.settings.heading"))),
              QStringLiteral("터미널"));
    clickCentre(scene, item(QStringLiteral("varnel.settings.nav.sandbox")));
    EXPECT_EQ(told, (QList<SettingsSection>{SettingsSection::terminal, SettingsSection::sandbox}));
    EXPECT_NE(item(QStringLiteral("varnel.settings.sandbox.group.all")), nullptr);
}

TEST_F(SettingsPageView, ScreenshotsOfBothLooksWideAndNarrow)
{
    // 1200 gives the column and 700, being below 720, the strip, so the four cases cover both
    // looks in both layouts.
    const std::tuple<bool, double, const char*> cases[] = {{false, 1200, "settings_page_standard_1200"},
                                                           {false, 700, "settings_page_standard_700"},
                                                           {true, 1200, "settings_page_overview_1200"},
                                                           {true, 700, "settings_page_overview_700"}};
    for (const auto& [overview, width, name] : cases) {
        ASSERT_NO_FATAL_FAILURE(show(SettingsSection::sandbox, overview, width));
        scene.saveScreenshots(QString::fromLatin1(name));
        // Clears the view between cases, so each picture shows a newly loaded page.
        page.reset();
        scene.grab();
    }
}

} // namespace
} // namespace varnel::settings_app
