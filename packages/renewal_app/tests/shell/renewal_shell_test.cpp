/*
 * Checks how RenewalShell moves between the workbench and the pages laid over it, with plain items
 * as slots instead of a view. The fixture's builders record the root, trace and back action the
 * shell hands them, and a test first calls setParameters, then asks for a page and compares the
 * page name, the item tree and the recorded values. Calling a recorded back action stands for the
 * user leaving that page. The workbench item belongs to the fixture, so it has to outlive any
 * shell that shows it.
 */
#include "renewal_app/shell/renewal_shell.h"

#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

// The frame without its view: slots made by hand, pages from counting builders.
class RenewalShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // setParentItem sets only the visual parent; the slots stay members of the fixture and are
        // destroyed before the shell, which is declared first.
        for (QQuickItem* slot : {&menu, &badge, &notice, &content})
            slot->setParentItem(&shell);
        content.setSize({800, 500});
        shell.setMenuSlot(&menu);
        shell.setBadgeSlot(&badge);
        shell.setNoticeSlot(&notice);
        shell.setContentSlot(&content);
        workbench.setObjectName(QStringLiteral("workbench"));
        parameters.workbench = &workbench;
        parameters.knowledgePageBuilder = [this](std::optional<QString> root, RenewalAction back, std::optional<KnowledgeTraceToShow> trace,
                                                 QQuickItem* parent) -> QQuickItem* {
            // A missing root is stored as "none", so one string list shows both which root came
            // and how often the builder ran.
            knowledgeRoots.append(root.value_or(QStringLiteral("none")));
            knowledgeBack = std::move(back);
            lastTrace = std::move(trace);
            return new KnowledgePage({.root = root}, parent);
        };
        parameters.accountPageBuilder = [this](RenewalAction back, std::function<void(QString)> sectionChanged, QQuickItem* parent) {
            accountBack = std::move(back);
            // The section title is reported while the builder is still running, so the shell has
            // to accept it before it has the page item.
            sectionChanged(QStringLiteral("설정 / 계정"));
            auto* page = new QQuickItem(parent);
            page->setObjectName(QStringLiteral("account"));
            return page;
        };
        parameters.connectionNotice = [](QQuickItem* parent) {
            auto* view = new QQuickItem(parent);
            // Only the implicit height is set, so the 48 expected below can come only from the
            // notice's own wish and not from a size given to it.
            view->setImplicitHeight(48);
            return view;
        };
    }

    RenewalShell shell;
    QQuickItem menu;
    QQuickItem badge;
    QQuickItem notice;
    QQuickItem content;
    QQuickItem workbench;
    RenewalShellParameters parameters;
    QStringList knowledgeRoots;
    RenewalAction knowledgeBack;
    RenewalAction accountBack;
    std::optional<KnowledgeTraceToShow> lastTrace;
};

TEST_F(RenewalShellTest, ShowsTheWorkbenchAndTheNoticeAtItsOwnHeight)
{
    shell.setParameters(parameters);
    EXPECT_EQ(workbench.parentItem(), &content);
    EXPECT_EQ(workbench.size(), content.size());
    EXPECT_EQ(shell.noticeHeight(), 48);
    EXPECT_EQ(shell.page(), u"workbench");

    // An empty function means no notice. The old view must leave the slot at once, since no event
    // loop runs here that would carry out a deferred delete.
    parameters.connectionNotice = {};
    shell.setParameters(parameters);
    EXPECT_EQ(shell.noticeHeight(), 0);
    EXPECT_TRUE(notice.childItems().isEmpty());
}

TEST_F(RenewalShellTest, PagesCoverTheWorkbenchUntilTheirBackActionOrAWorkbenchRequest)
{
    shell.setParameters(parameters);
    shell.showKnowledgePage(QStringLiteral("/w/app"), KnowledgeTraceToShow{.serial = 3});
    EXPECT_EQ(shell.page(), u"knowledge");
    EXPECT_EQ(knowledgeRoots, QStringList{"/w/app"});
    ASSERT_TRUE(lastTrace);
    EXPECT_EQ(lastTrace->serial, 3);
    EXPECT_FALSE(workbench.isVisible());
    ASSERT_NE(qobject_cast<KnowledgePage*>(shell.pageItem()), nullptr);
    // The first way back is the action the page was given; the second, further down, is a
    // navigation request for the workbench.
    knowledgeBack();
    EXPECT_EQ(shell.page(), u"workbench");
    EXPECT_TRUE(workbench.isVisible());

    shell.showAccountPage();
    EXPECT_EQ(shell.page(), u"account");
    EXPECT_EQ(shell.sectionTitle(), u"설정 / 계정");
    EXPECT_TRUE(shell.handleRenewalNavigation({RenewalDestination::workbench}));
    EXPECT_EQ(shell.page(), u"workbench");
    EXPECT_EQ(shell.pageItem(), nullptr);
}

TEST_F(RenewalShellTest, DestinationsItDoesNotHaveAreRecordedAndTakenWithoutEffect)
{
    shell.setParameters(parameters);
    EXPECT_TRUE(shell.handleRenewalNavigation({RenewalDestination::board}));
    EXPECT_TRUE(shell.handleRenewalNavigation({RenewalDestination::apps}));
    EXPECT_EQ(shell.ignoredDestinations(), (QList<RenewalDestination>{RenewalDestination::board, RenewalDestination::apps}));
    EXPECT_EQ(shell.page(), u"workbench");
    EXPECT_EQ(shell.destination(), RenewalDestination::workbench);
}

TEST_F(RenewalShellTest, TheWorkbenchIsLetGoButNotDeletedWithTheFrame)
{
    {
        // Both locals end with the inner block while the fixture's workbench lives on, so a frame
        // that deleted it would leave the fixture to destroy it twice.
        RenewalShell other;
        QQuickItem slot(&other);
        other.setContentSlot(&slot);
        other.setParameters(parameters);
        EXPECT_EQ(workbench.parentItem(), &slot);
    }
    EXPECT_EQ(workbench.parentItem(), nullptr);
}

} // namespace
} // namespace varnel::renewal_app
