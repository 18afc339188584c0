// The settings sections in a scene: the frame's side padding, the about card, the sandbox groups and
// host rows, and the terminal section's scrollback chips and shell field.

#include "ui/icons/register_varnel_icons.h"
#include "ui/settings/varnel_settings_section_style.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/popover/popover_controller.h"
#include "vexa_kit/select/select_resolver.h"
#include "vexa_kit/select/select_state.h"
#include "settings_test_items.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QMouseEvent>
#include <QQmlProperty>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

using namespace settings_test;
using namespace std::chrono_literals;

// The standard choices are 1000, 5000, 10000 and 50000. A stored count that is not among them is
// added at its sorted place, so 20000 lands between 10000 and 50000. An absent count adds nothing,
// and a stored 5000 is not listed twice.
TEST(VarnelSettingsRules, ScrollbackChoicesAndLabels)
{
    EXPECT_EQ(varnelScrollbackChoices(std::nullopt), (QList<int>{1000, 5000, 10000, 50000}));
    EXPECT_EQ(varnelScrollbackChoices(5000), (QList<int>{1000, 5000, 10000, 50000}));
    EXPECT_EQ(varnelScrollbackChoices(20000), (QList<int>{1000, 5000, 10000, 20000, 50000}));
    // Digits are grouped in threes from the right. The suffix belongs to 10000 only, 999 is too
    // short for a comma, and a minus sign stays in front of the grouped digits.
    const std::pair<int, QString> labels[] = {{1000, "1,000"},      {10000, "10,000 · 기본"}, {20000, "20,000"},
                                              {999, "999"},         {1234567, "1,234,567"},   {-1500, "-1,500"}};
    for (const auto& [count, label] : labels)
        EXPECT_EQ(varnelScrollbackLabel(count), label) << count;
}

// The switch has no range in between: 699 still gets 20 and 700 already gets 44.
TEST(VarnelSettingsRules, SidePaddingTurnsWideAt700)
{
    EXPECT_EQ(varnelSettingsSidePadding(699), 20);
    EXPECT_EQ(varnelSettingsSidePadding(700), 44);
}

// Both sections sit in one window 720 wide, on either side of the 700 limit. Different paddings in
// the same scene show that each section measures itself and not the window.
TEST(VarnelSettingsFrame, SidePaddingFollowsTheSectionWidth)
{
    vexa_kit::KitScene scene(R"(
        Item {
            VarnelAboutSection { objectName: "narrow"; width: 699; height: 500 }
            VarnelAboutSection { objectName: "wide"; y: 500; width: 700; height: 500 }
        })",
                             {QStringLiteral("varnel.ui")}, {720, 1000}, QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    const std::pair<const char*, double> cases[] = {{"narrow", 20}, {"wide", 44}};
    for (const auto& [key, padding] : cases) {
        // Both sections contain a column with this key, so the search starts at the named section
        // and not at the whole scene.
        auto* column = keyedOne(scene.item(QLatin1String(key)), QStringLiteral("varnel.ui.settings.column"));
        ASSERT_TRUE(column) << key;
        EXPECT_EQ(column->x(), padding) << key;
        // The padding is taken off both sides: 699 - 40 leaves 659 and 700 - 88 leaves 612. The
        // column therefore gets narrower when the section crosses the limit.
        EXPECT_EQ(column->width(), scene.item(QLatin1String(key))->width() - 2 * padding) << key;
    }
}

// A section 1200 wide would leave 1200 - 88 = 1112 after the wide padding, so here the cap of 820
// decides the column's width.
TEST(VarnelSettingsFrame, ColumnStopsAt820)
{
    vexa_kit::KitScene scene(R"(VarnelSandboxSection { width: 1200; height: 400 })", {QStringLiteral("varnel.ui")},
                             {1200, 400}, QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    EXPECT_EQ(scene.item(QStringLiteral("varnel.ui.settings.column"))->width(), 820);
}

// Shares an about section whose two signals are only counted, in `docs` and `updates`. Nothing in
// the scene answers them, so the tests set `openingDocs`, `docsAvailable` and `error` on the
// section themselves, as its owner would.
class VarnelAboutSectionView : public ::testing::Test {
protected:
    vexa_kit::KitScene scene{R"(
        // Loaded once the icons are registered, as the application registers them before its views.
        Loader {
            objectName: "seat"
            active: false
            sourceComponent: VarnelAboutSection {
                objectName: "section"
                property int docs: 0
                property int updates: 0
                width: 760; height: 560
                versions: "앱 1.4.0 · 엔진 0.9.2"
                onOpenDocs: docs += 1
                onCheckUpdates: updates += 1
            }
        })",
                             {QStringLiteral("varnel.ui")},
                             {760, 560},
                             QStringLiteral("VarnelTheme.dark")};

    // The order matters: the scene must have loaded before its engine is used, and the icons must
    // be registered before `active` lets the Loader create the section. A failed ASSERT here keeps
    // gtest from running the test body, so the tests may use `root()` without checking it again.
    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        // The resolver is reached through this scene's engine. gtest builds a new fixture, and
        // with it a new scene, for each test, so the registration is repeated each time.
        registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
        scene.item(QStringLiteral("seat"))->setProperty("active", true);
        scene.grab();
        ASSERT_TRUE(root());
    }
    QQuickItem* root() { return scene.item(QStringLiteral("section")); }
};

TEST_F(VarnelAboutSectionView, TitleWithVersionsUnderItAloneWithout)
{
    EXPECT_EQ(textOf(scene.item(QStringLiteral("varnel.settings.about.title"))), "Varnel IDE");
    QQuickItem* versions = scene.item(QStringLiteral("varnel.settings.about.versions"));
    EXPECT_TRUE(versions->isVisible());
    EXPECT_EQ(textOf(versions), "앱 1.4.0 · 엔진 0.9.2");
    EXPECT_GT(versions->y(), scene.item(QStringLiteral("varnel.settings.about.title"))->y());
    // The error item is there from the start and merely hidden while no error is set.
    EXPECT_FALSE(scene.item(QStringLiteral("varnel.settings.about.error"))->isVisible());
    scene.saveScreenshots(QStringLiteral("varnel_settings_about"));

    // An empty text hides the versions line but must not destroy it, because the pointer fetched
    // above is read again after the change.
    root()->setProperty("versions", QString());
    scene.grab();
    EXPECT_FALSE(versions->isVisible());
}

// The first press counts one. While `openingDocs` is set the label changes and a second press
// leaves the count at one. The updates button still answers, so the busy state blocks only its own
// button.
TEST_F(VarnelAboutSectionView, OpeningDocsReadsBusyAndIgnoresPresses)
{
    QQuickItem* docs = scene.item(QStringLiteral("varnel.settings.about.documentation"));
    clickCentre(scene, docs);
    EXPECT_EQ(root()->property("docs").toInt(), 1);

    root()->setProperty("openingDocs", true);
    scene.grab();
    EXPECT_EQ(docs->property("label").toString(), "여는 중…");
    clickCentre(scene, docs);
    EXPECT_EQ(root()->property("docs").toInt(), 1);

    clickCentre(scene, scene.item(QStringLiteral("varnel.settings.about.updates")));
    EXPECT_EQ(root()->property("updates").toInt(), 1);
}

// Without an address the button is disabled but keeps its usual label, which tells this state
// apart from the busy one. The click must then leave the counter at zero.
TEST_F(VarnelAboutSectionView, WithoutADocumentationAddressTheButtonIsDisabled)
{
    root()->setProperty("docsAvailable", false);
    scene.grab();
    QQuickItem* docs = scene.item(QStringLiteral("varnel.settings.about.documentation"));
    EXPECT_FALSE(docs->isEnabled());
    EXPECT_EQ(docs->property("label").toString(), "문서 열기");
    clickCentre(scene, docs);
    EXPECT_EQ(root()->property("docs").toInt(), 0);
}

// Setting the text is enough to make the hidden error item visible.
TEST_F(VarnelAboutSectionView, ErrorShowsLast)
{
    root()->setProperty("error", QStringLiteral("문서를 열지 못했어요"));
    scene.grab();
    QQuickItem* error = scene.item(QStringLiteral("varnel.settings.about.error"));
    EXPECT_TRUE(error->isVisible());
    EXPECT_GT(error->y(), scene.item(QStringLiteral("varnel.settings.about"))->y());
}

// One scene covers the host groups, the policy button and two loose host rows. The rows are 519
// and 520 wide, one on each side of the width where the reason moves from under the host to beside
// it.
TEST(VarnelSandboxSectionView, GroupsHostsAndStackedReasons)
{
    vexa_kit::KitScene scene(R"(
        VarnelSandboxSection {
            objectName: "section"
            property int opened: 0
            width: 760; height: 720
            hostCount: 42
            groups: [
                { id: "packages", label: "패키지", hosts: [
                    { host: "registry.npmjs.org", reason: "npm 패키지 설치" },
                    { host: "pypi.org", reason: "파이썬 패키지 <b>설치</b>" } ] },
                { id: "empty", label: "비어 있는 묶음", hosts: [] }
            ]
            onShowPolicy: opened += 1
            VarnelSandboxHostRow { objectName: "narrowRow"; width: 519; host: "a.example"; reason: "이유" }
            VarnelSandboxHostRow { objectName: "wideRow"; width: 520; host: "b.example"; reason: "이유" }
        })",
                             {QStringLiteral("varnel.ui")}, {760, 720}, QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();

    QQuickItem* npm = scene.item(QStringLiteral("varnel.settings.sandbox.host.registry.npmjs.org"));
    ASSERT_TRUE(npm);
    // With plain text, tags in the string are shown as typed and not turned into styling.
    EXPECT_EQ(npm->property("textFormat").toInt(), Qt::PlainText);
    QQuickItem* empty = scene.item(QStringLiteral("varnel.settings.sandbox.group.empty"));
    ASSERT_TRUE(empty);
    // A group without hosts is still built, but it holds no divider.
    EXPECT_TRUE(keyedBelow(empty, QStringLiteral("varnel.ui.settings.host.divider")).isEmpty());
    // Two hosts give two dividers, one for each row. Dividers drawn only between rows would give
    // one.
    EXPECT_EQ(keyedBelow(scene.item(QStringLiteral("varnel.settings.sandbox.group.packages")), QStringLiteral("varnel.ui.settings.host.divider")).size(), 2);

    QQuickItem* button = scene.item(QStringLiteral("varnel.settings.sandbox.show_policy"));
    // The number comes from `hostCount`, not from the groups, which list only two hosts here.
    EXPECT_EQ(button->property("label").toString(), "전체 42개 호스트 · 읽기 전용");
    EXPECT_EQ(button->height(), 32);
    scene.saveScreenshots(QStringLiteral("varnel_settings_sandbox"));
    clickCentre(scene, button);
    EXPECT_EQ(scene.item(QStringLiteral("section"))->property("opened").toInt(), 1);

    const std::pair<const char*, bool> rows[] = {{"narrowRow", true}, {"wideRow", false}};
    for (const auto& [key, stacked] : rows) {
        QQuickItem* row = scene.item(QLatin1String(key));
        auto* reason = keyedOne(row, QStringLiteral("varnel.ui.settings.host.reason"));
        // Comparing each condition with `stacked` tests both directions. The narrow row must have
        // its reason at x 0 and below y 9. The wide row must fail both conditions, with the reason
        // off the left edge and no lower than 9.
        EXPECT_EQ(reason->x() == 0, stacked) << key;
        EXPECT_EQ(reason->y() > 9, stacked) << key;
    }
}

// Shares a terminal section that starts with 20000, a count outside the standard choices, and with
// one of its three shells disabled. The handlers only record what was reported. They do not write
// `scrollbackLines` or `shellId` back, so a test that wants another stored value sets it itself.
class VarnelTerminalSectionView : public ::testing::Test {
protected:
    vexa_kit::KitScene scene{R"(
        VarnelTerminalSection {
            objectName: "section"
            property var picked: []
            property var shellPicked: ""
            width: 760; height: 720
            scrollbackLines: 20000
            shellId: "zsh"
            shells: [ { id: "zsh", label: "zsh", enabled: true }, { id: "bash", label: "bash", enabled: true },
                      { id: "fish", label: "fish", enabled: false } ]
            hint: "/bin/zsh 를 찾았어요"
            onScrollbackChanged: (count) => picked = picked.concat([count])
            onShellChanged: (id) => shellPicked = id
        })",
                             {QStringLiteral("varnel.ui")},
                             {760, 720},
                             QStringLiteral("VarnelTheme.dark")};

    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
        scene.grab();
    }
    QQuickItem* root() { return scene.item(QStringLiteral("section")); }
    // Gathers the chips by their name prefix, which passes over other children of the container,
    // and returns them in reading order. The list is built anew on each call because the number of
    // chips changes with the stored count.
    QList<QQuickItem*> chips()
    {
        QList<QQuickItem*> out;
        for (QQuickItem* item : scene.item(QStringLiteral("varnel.ui.settings.terminal.chips"))->childItems())
            if (item->objectName().startsWith(QStringLiteral("varnel.settings.terminal.scrollback.")))
                out.append(item);
        // Child order is not screen order, so the chips are sorted by row and then from left to
        // right. Two chips count as being in one row only when their y is exactly equal.
        std::sort(out.begin(), out.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x(); });
        return out;
    }
    // Follows the order of `chips()`, so comparing the result checks the order on screen as well
    // as the labels.
    QStringList chipTexts()
    {
        QStringList out;
        for (QQuickItem* chip : chips())
            out.append(textOf(keyedOne(chip, QStringLiteral("varnel.ui.settings.terminal.chip.count"))));
        return out;
    }
    // Looks the field up on each call, since a new revision replaces the item and an older pointer
    // would be left dangling.
    QQuickItem* shellField() { return scene.item(QStringLiteral("varnel.settings.terminal.shell")); }
};

TEST_F(VarnelTerminalSectionView, StoredTwentyThousandShowsFiveChipsWithItSelected)
{
    EXPECT_EQ(chipTexts(), (QStringList{"1,000", "5,000", "10,000 · 기본", "20,000", "50,000"}));
    for (QQuickItem* chip : chips()) {
        // The dot belongs to the match, so the name has to end in the whole count and not merely
        // in the same digits.
        const bool selected = chip->objectName().endsWith(QStringLiteral(".20000"));
        EXPECT_EQ(chip->property("selected").toBool(), selected) << chip->objectName().toStdString();
        // Selection also swaps the chevron artwork, and each chip must hold exactly the one that
        // fits its state.
        EXPECT_TRUE(keyedOne(chip, selected ? QStringLiteral("varnel.settings.artwork.terminal-chip-chevron-selected")
                                                          : QStringLiteral("varnel.settings.artwork.terminal-chip-chevron")));
    }
    scene.saveScreenshots(QStringLiteral("varnel_settings_terminal"));

    // 5000 is a standard choice, so the extra 20,000 chip goes away and four remain.
    root()->setProperty("scrollbackLines", 5000);
    scene.grab();
    EXPECT_EQ(chipTexts(), (QStringList{"1,000", "5,000", "10,000 · 기본", "50,000"}));
}

// An invalid QVariant stands for no stored count. The four standard chips stay and none is
// selected, not even the one labelled as the default.
TEST_F(VarnelTerminalSectionView, AbsentScrollbackSelectsNothing)
{
    root()->setProperty("scrollbackLines", QVariant());
    scene.grab();
    EXPECT_EQ(chips().size(), 4);
    for (QQuickItem* chip : chips())
        EXPECT_FALSE(chip->property("selected").toBool());
}

TEST_F(VarnelTerminalSectionView, PressReportsTheCountAndDisabledChipsIgnoreItInGrey)
{
    QQuickItem* tenThousand = scene.item(QStringLiteral("varnel.settings.terminal.scrollback.10000"));
    clickCentre(scene, tenThousand);
    EXPECT_EQ(root()->property("picked").toList(), (QVariantList{10000}));

    // Disabling a QQuickItem disables its children too, so this single write must reach the chips
    // and also the shell field checked at the end.
    root()->setProperty("enabled", false);
    scene.grab();
    clickCentre(scene, tenThousand);
    EXPECT_EQ(root()->property("picked").toList().size(), 1);
    for (QQuickItem* chip : chips()) {
        // Both text parts of a chip turn the same grey, and that includes the 20,000 chip, which
        // is still the stored count.
        for (const char* part : {"varnel.ui.settings.terminal.chip.unit", "varnel.ui.settings.terminal.chip.count"})
            EXPECT_EQ(keyedOne(chip, QLatin1String(part))->property("color").value<QColor>(), QColor::fromRgba(0xFF6F757C));
    }
    EXPECT_FALSE(shellField()->isEnabled());
}

TEST_F(VarnelTerminalSectionView, UnknownShellShowsThePlaceholder)
{
    EXPECT_EQ(shellField()->property("value").toString(), "zsh");
    root()->setProperty("shellId", QStringLiteral("tcsh"));
    scene.grab();
    bool placeholderShown = false;
    // The placeholder may sit at any depth in the field, so every item below it is searched.
    // Visibility is part of the match, because a hidden placeholder must not count. An item
    // without a `text` property yields an empty string and does not match.
    for (QQuickItem* item : allBelow(shellField()))
        placeholderShown |= item->isVisible() && item->property("text").toString() == QStringLiteral("셸을 다시 골라 주세요");
    EXPECT_TRUE(placeholderShown);
}

TEST_F(VarnelTerminalSectionView, ShellFieldTakesTheSectionLookAndItsPanelIsAsWideBelowIt)
{
    QQuickItem* box = keyedOne(shellField(), QStringLiteral("varnel.vexa_kit.textField.box"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->height(), 40);
    EXPECT_EQ(box->property("radius").toDouble(), 10);
    EXPECT_EQ(box->property("color").value<QColor>(), QColor::fromRgba(0xFF14171B));
    // `border.color` is a grouped property. QObject::property() does not follow the dotted name,
    // so it is read through QQmlProperty.
    EXPECT_EQ(QQmlProperty::read(box, QStringLiteral("border.color")).value<QColor>(), QColor::fromRgba(0xFF3C4249));
    QQuickItem* input = keyedOne(shellField(), QStringLiteral("varnel.vexa_kit.textField.input"));
    ASSERT_TRUE(input);
    EXPECT_EQ(input->property("font").value<QFont>().pixelSize(), 14);
    // Qt stores letter spacing in fixed point with steps of 1/64, so -0.14 does not come back
    // exactly and one step of difference is allowed.
    EXPECT_NEAR(input->property("font").value<QFont>().letterSpacing(), -0.14, 1.0 / 64);
    // The input area is mapped into the box first, so 12 is the distance from the box's left edge
    // whatever items lie between them.
    EXPECT_EQ(keyedOne(shellField(), QStringLiteral("varnel.vexa_kit.textField.inputArea"))->mapToItem(box, QPointF(0, 0)).x(), 12);

    shellField()->property("logic").value<vexa_kit::SelectState*>()->controller()->show();
    // Posted events are delivered before each step, so work queued by `show()` or by an earlier
    // step runs before the clock moves. The middle step gives the opening 300 ms, and the last one
    // takes in whatever that step queued.
    for (std::chrono::milliseconds by : {0ms, 300ms, 0ms}) {
        QCoreApplication::sendPostedEvents();
        scene.step(by);
        scene.grab();
    }
    QQuickItem* panel = scene.item(QStringLiteral("varnel.vexa_kit.select.panel"));
    ASSERT_TRUE(panel);
    // Both rectangles are mapped to the scene, so their edges can be compared whichever parents
    // the items have.
    const QRectF field = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
    const QRectF shownPanel = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
    EXPECT_GE(shownPanel.top(), field.bottom());
    // The panel's own side insets sit inside the field's width.
    const double insets = shellField()->property("rc").value<vexa_kit::ResolvedSelect>().panelSideInsets;
    // `insets` is the sum of both sides and half of it lies on the left. With insets of 8, a field
    // 300 wide would get a panel 292 wide that starts 4 further right.
    EXPECT_DOUBLE_EQ(shownPanel.width() + insets, field.width());
    EXPECT_DOUBLE_EQ(shownPanel.left() - insets / 2, field.left());
}

TEST_F(VarnelTerminalSectionView, NewRevisionBuildsTheFieldAnew)
{
    // A QPointer turns null when its item is destroyed. That tells a kept field from a rebuilt
    // one, even if the new item were given the old address.
    QPointer<QQuickItem> before = shellField();
    ASSERT_TRUE(before);
    // Writing the same shells back without a new revision must leave the field in place.
    root()->setProperty("shells", root()->property("shells"));
    scene.grab();
    EXPECT_EQ(shellField(), before.data());

    root()->setProperty("revision", 1);
    // Deferred deletions are not delivered by a plain flush here, so they are asked for by type.
    // Without this the old field could still be alive when the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    scene.grab();
    EXPECT_TRUE(before.isNull());
    ASSERT_TRUE(shellField());
    EXPECT_EQ(shellField()->property("value").toString(), "zsh");
}

} // namespace
} // namespace varnel::ui
