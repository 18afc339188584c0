#include "shell_app/top_bar/varnel_app_sidebar_header.h"
#include "shell_app/top_bar/varnel_shell_top_bar.h"

#include <gtest/gtest.h>

using namespace varnel::shell_app;
using Kind = VarnelTopBarChildKind;

namespace {

// Every child the bar can show: identity, branch, status and all four callbacks.
VarnelShellTopBarInputs fullBar()
{
    VarnelShellTopBarInputs in;
    in.identity.name = QStringLiteral("상점");
    in.showIdentity = true;
    in.currentView = VarnelWorkspaceView::code;
    in.onToggleRightPanel = [] {};
    in.onSplit = [] {};
    in.onRun = [] {};
    in.onDeploy = [] {};
    in.branch = QStringLiteral("main");
    in.onBranch = [] {};
    in.status = QStringLiteral("저장됨");
    in.statusGood = true;
    return in;
}

QList<Kind> kinds(const VarnelShellTopBarPlan& plan)
{
    QList<Kind> out;
    for (const VarnelTopBarChild& c : plan.children)
        out.append(c.kind);
    return out;
}

} // namespace

TEST(VarnelShellTopBarTest, NarrowBelow900DropsBranchSideAndShrinksActions)
{
    const VarnelShellTopBarPlan narrow = planVarnelShellTopBar(fullBar(), 899);
    EXPECT_TRUE(narrow.narrow);
    EXPECT_EQ(narrow.gap, 4);
    EXPECT_EQ(kinds(narrow), (QList<Kind>{Kind::identity, Kind::space, Kind::viewSwitch, Kind::split, Kind::space,
                                 Kind::rightPanel, Kind::run, Kind::deploy}));
    EXPECT_EQ(narrow.child(Kind::identity)->maxWidth, 60);
    for (Kind k : {Kind::rightPanel, Kind::run, Kind::deploy}) {
        EXPECT_TRUE(narrow.child(k)->iconOnly);
        EXPECT_EQ(narrow.child(k)->squareSize, 32);
    }

    const VarnelShellTopBarPlan wide = planVarnelShellTopBar(fullBar(), 900);
    EXPECT_FALSE(wide.narrow);
    EXPECT_EQ(wide.gap, 8);
    EXPECT_EQ(kinds(wide), (QList<Kind>{Kind::identity, Kind::separator, Kind::branch, Kind::saveBadge, Kind::space,
                               Kind::viewSwitch, Kind::split, Kind::space, Kind::rightPanel, Kind::run, Kind::deploy}));
    EXPECT_EQ(wide.child(Kind::identity)->maxWidth, 250);
    EXPECT_FALSE(wide.child(Kind::run)->iconOnly);
    EXPECT_EQ(wide.height, 48);
    EXPECT_EQ(wide.sidePadding, 16);
}

TEST(VarnelShellTopBarTest, BranchButtonCarriesItsTooltipCapAndKey)
{
    const auto plan = planVarnelShellTopBar(fullBar(), 1200);
    const VarnelTopBarChild* branch = plan.child(Kind::branch);
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->key, QStringLiteral("varnel.top_bar.branch"));
    EXPECT_EQ(branch->tooltip, QStringLiteral("소스 제어 · main"));
    EXPECT_EQ(branch->maxWidth, 230);
}

TEST(VarnelShellTopBarTest, WithoutBranchNeitherSeparatorNorBranchEvenWhenWide)
{
    VarnelShellTopBarInputs in = fullBar();
    in.branch.reset();
    const VarnelShellTopBarPlan plan = planVarnelShellTopBar(in, 1400);
    EXPECT_EQ(plan.child(Kind::separator), nullptr);
    EXPECT_EQ(plan.child(Kind::branch), nullptr);
    EXPECT_NE(plan.child(Kind::saveBadge), nullptr);
}

TEST(VarnelShellTopBarTest, SeparatorNeedsTheIdentity)
{
    VarnelShellTopBarInputs in = fullBar();
    in.showIdentity = false;
    const VarnelShellTopBarPlan plan = planVarnelShellTopBar(in, 1400);
    EXPECT_EQ(plan.child(Kind::identity), nullptr);
    EXPECT_EQ(plan.child(Kind::separator), nullptr);
    EXPECT_NE(plan.child(Kind::branch), nullptr);
}

TEST(VarnelShellTopBarTest, AbsentCallbacksLeaveTheirButtonsOut)
{
    VarnelShellTopBarInputs in;
    const VarnelShellTopBarPlan plan = planVarnelShellTopBar(in, 1400);
    EXPECT_EQ(kinds(plan), (QList<Kind>{Kind::space, Kind::viewSwitch, Kind::space}));
}

TEST(VarnelShellTopBarTest, TextsFollowTheViewAndThePanelState)
{
    struct Case {
        VarnelWorkspaceView view;
        bool panelShown;
        QString splitTooltip;
        QString panelName;
    };
    const QList<Case> cases{
        {VarnelWorkspaceView::code, true, QStringLiteral("편집기 오른쪽으로 분할"), QStringLiteral("작업 현황 닫기")},
        {VarnelWorkspaceView::chat, false, QStringLiteral("미리보기와 나눠 보기"), QStringLiteral("작업 현황 열기")},
        {VarnelWorkspaceView::preview, true, QStringLiteral("미리보기와 나눠 보기"), QStringLiteral("작업 현황 닫기")},
    };
    for (const Case& c : cases) {
        VarnelShellTopBarInputs in = fullBar();
        in.currentView = c.view;
        in.rightPanelShown = c.panelShown;
        const VarnelShellTopBarPlan plan = planVarnelShellTopBar(in, 1000);
        EXPECT_EQ(plan.child(Kind::split)->tooltip, c.splitTooltip);
        EXPECT_EQ(plan.child(Kind::rightPanel)->accessibleName, c.panelName);
        EXPECT_EQ(plan.child(Kind::rightPanel)->label, QStringLiteral("작업 현황"));
        EXPECT_EQ(plan.child(Kind::rightPanel)->on, c.panelShown);
    }
    const VarnelShellTopBarPlan plan = planVarnelShellTopBar(fullBar(), 1000);
    EXPECT_TRUE(plan.child(Kind::deploy)->primary);
    EXPECT_FALSE(plan.child(Kind::run)->primary);
    EXPECT_EQ(plan.child(Kind::deploy)->tooltip, QStringLiteral("배포"));
}

TEST(VarnelShellTopBarTest, PickingTheCurrentViewCallsNothing)
{
    QList<VarnelWorkspaceView> picked;
    VarnelShellTopBarInputs in = fullBar();
    in.onSelectView = [&picked](VarnelWorkspaceView v) { picked.append(v); };
    selectVarnelTopBarView(in, VarnelWorkspaceView::code);
    EXPECT_TRUE(picked.isEmpty());
    selectVarnelTopBarView(in, VarnelWorkspaceView::preview);
    EXPECT_EQ(picked, QList<VarnelWorkspaceView>{VarnelWorkspaceView::preview});
}

TEST(VarnelWorkspaceViewTest, ViewsInSegmentOrderWithTheirLabels)
{
    QStringList labels;
    for (VarnelWorkspaceView v : varnelWorkspaceViews())
        labels.append(varnelWorkspaceViewLabel(v));
    EXPECT_EQ(labels, (QStringList{QStringLiteral("대화"), QStringLiteral("코드"), QStringLiteral("미리보기")}));
    EXPECT_EQ(varnelShellModeLabel(VarnelShellMode::code), QStringLiteral("코드"));
}

TEST(VarnelWorkspaceIdentityTest, EmptyNameShowsQuestionMarkAndBareTooltip)
{
    const VarnelWorkspaceIdentityPlan plan = planVarnelWorkspaceIdentity({});
    EXPECT_EQ(plan.avatarText, QStringLiteral("?"));
    EXPECT_EQ(plan.tooltip, QStringLiteral("프로젝트 전환 · "));
}

TEST(VarnelWorkspaceIdentityTest, AvatarTakesTheWholeFirstCharacter)
{
    // A syllable written as decomposed jamo, and a flag of two regional indicators.
    EXPECT_EQ(varnelAvatarLetter(QStringLiteral("\u1112\u1161\u11AB글")), QStringLiteral("\u1112\u1161\u11AB"));
    EXPECT_EQ(varnelAvatarLetter(QStringLiteral("\U0001F1F0\U0001F1F7 shop")), QStringLiteral("\U0001F1F0\U0001F1F7"));
    EXPECT_EQ(varnelAvatarLetter(QStringLiteral("shop")), QStringLiteral("s"));
}

TEST(VarnelWorkspaceIdentityTest, SizesAndKeyByPlace)
{
    VarnelWorkspaceIdentityInputs in;
    in.name = QStringLiteral("상점");
    VarnelWorkspaceIdentityPlan bar = planVarnelWorkspaceIdentity(in);
    EXPECT_EQ(bar.key, QStringLiteral("varnel.top_bar.project"));
    EXPECT_EQ(bar.avatarSize, 24);
    EXPECT_EQ(bar.height, 32);
    EXPECT_TRUE(bar.chevron);
    in.inSidebar = true;
    VarnelWorkspaceIdentityPlan side = planVarnelWorkspaceIdentity(in);
    EXPECT_EQ(side.key, QStringLiteral("varnel.sidebar.project"));
    EXPECT_EQ(side.avatarSize, 32);
    EXPECT_EQ(side.height, 44);
    EXPECT_FALSE(side.chevron);
    EXPECT_EQ(side.avatarText, QStringLiteral("상"));
}

TEST(VarnelWorkspaceIdentityTest, MenuMarksTheCurrentProjectAndEndsWithAdd)
{
    using Row = VarnelIdentityMenuRow;
    VarnelWorkspaceIdentityInputs in;
    in.currentPath = QStringLiteral("/p/b");
    in.projects = {{QStringLiteral("A"), QStringLiteral("/p/a")}, {QStringLiteral("B"), QStringLiteral("/p/b")}};
    QStringList calls;
    in.onPick = [&calls](const QString& path) { calls.append(path); };
    in.onAdd = [&calls] { calls.append(QStringLiteral("add")); };
    const VarnelWorkspaceIdentityPlan plan = planVarnelWorkspaceIdentity(in);
    EXPECT_EQ(plan.menu, (QList<Row>{{Row::Kind::project, QStringLiteral("A"), {}, QStringLiteral("/p/a")},
                             {Row::Kind::project, QStringLiteral("B"), QStringLiteral("선택됨"), QStringLiteral("/p/b")},
                             {Row::Kind::divider, {}, {}, {}},
                             {Row::Kind::add, QStringLiteral("프로젝트 추가"), {}, {}}}));
    for (const Row& row : plan.menu)
        activateVarnelIdentityRow(in, row);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("/p/a"), QStringLiteral("/p/b"), QStringLiteral("add")}));
}

TEST(VarnelWorkspaceIdentityTest, EmptyProjectListShowsOnlyAddWithoutDivider)
{
    const VarnelWorkspaceIdentityPlan plan = planVarnelWorkspaceIdentity({});
    ASSERT_EQ(plan.menu.size(), 1);
    EXPECT_EQ(plan.menu.front().kind, VarnelIdentityMenuRow::Kind::add);
    EXPECT_EQ(plan.menu.front().label, QStringLiteral("프로젝트 추가"));
}

TEST(VarnelAppSidebarHeaderTest, TitleRowOrContent)
{
    const VarnelAppSidebarHeaderPlan own = planVarnelAppSidebarHeader(QStringLiteral("상점"), false);
    EXPECT_EQ(own.width, 260);
    EXPECT_EQ(own.backKey, QStringLiteral("varnel.sidebar.app_list"));
    EXPECT_EQ(own.backLabel, QStringLiteral("앱 목록"));
    EXPECT_TRUE(own.showTitleRow);
    EXPECT_EQ(own.avatarText, QStringLiteral("상"));
    EXPECT_EQ(planVarnelAppSidebarHeader({}, false).avatarText, QStringLiteral("?"));
    EXPECT_FALSE(planVarnelAppSidebarHeader(QStringLiteral("상점"), true).showTitleRow);
}
