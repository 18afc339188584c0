// The change approval card: which actions are enabled for its gate, rows and handlers, the reason
// line, the note beside the badge, its card record, and a screenshot of its states.

#include "ui/approval/varnel_change_approval_summary_style.h"
#include "ui/theme/varnel_theme.h"
#include "vexa_kit/surface/outlined_container_look.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QDir>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

// Checks the approval card in two layers: the look computed from rows, gate and note, and then the
// QML item built on it. Approval needs both an approving gate and rows to show; otherwise the look
// carries one of the two reason texts kept here. The view tests set gates from C++, click the
// buttons through the window and read counters that the QML handlers raise.
const QString kNoChanges = QStringLiteral("승인할 변경이 없습니다 — 승인 대기 상태와 맞지 않습니다.");
const QString kOpenAll = QStringLiteral("승인 대상 변경 전체를 열어야 승인할 수 있습니다.");

TEST(VarnelChangeApprovalLook, ApprovalNeedsAnApprovingGateAndRows)
{
    const QStringList two{QStringLiteral("M lib/a.dart"), QStringLiteral("A lib/b.dart")};
    struct Case {
        const char* name;
        VarnelChangeApprovalInputs in;
        bool approvable;
        std::optional<QString> reason;
    };
    // The last two cases have rows and gate disagreeing, and either way approval is off. With no
    // rows and the gate {true, 2} the gate gives no reason of its own, so the look has to supply
    // the one about missing changes.
    const Case cases[] = {
            {"nothing pending", {.rows = {}, .gate = {true, 0}}, false, kNoChanges},
            {"not all opened", {.rows = two, .gate = {false, 2}}, false, kOpenAll},
            {"all opened", {.rows = two, .gate = {true, 2}}, true, std::nullopt},
            {"no rows for an approving gate", {.rows = {}, .gate = {true, 2}}, false, kNoChanges},
            {"rows but an empty gate", {.rows = two, .gate = {true, 0}}, false, kNoChanges},
    };
    for (const Case& c : cases) {
        const VarnelChangeApprovalLook look = resolveVarnelChangeApproval(VarnelTheme::dark(), c.in);
        EXPECT_EQ(look.approvable, c.approvable) << c.name;
        EXPECT_EQ(look.reason, c.reason) << c.name;
    }
    const VarnelChangeApprovalLook look =
            resolveVarnelChangeApproval(VarnelTheme::dark(), {.rows = two, .gate = {true, 2}, .note = QStringLiteral("+12 -3")});
    // The rows become one text with a line break between them, which the view shows as a single
    // block.
    EXPECT_EQ(look.rowsText, QStringLiteral("M lib/a.dart\nA lib/b.dart"));
    EXPECT_EQ(look.noteText(), QStringLiteral("+12 -3"));
    EXPECT_EQ(look.noteStyle.color().rgba(), 0xFFB1B5BAu);
    EXPECT_EQ(look.noteStyle.font().weight(), QFont::Medium);
    EXPECT_EQ(look.noteStyle.font().pixelSize(), 12);
    EXPECT_EQ(look.reasonStyle.color().rgba(), 0xFFB1B5BAu);
    EXPECT_EQ(look.rowsStyle.color().rgba(), 0xFFF4F5F6u);
    // Compares the first two families alone, so the fallbacks behind them are free to change.
    EXPECT_EQ(look.rowsStyle.font().families().mid(0, 2),
              (QStringList{QStringLiteral("packages/ui/GeistMono"), QStringLiteral("Geist Mono")}));
    EXPECT_DOUBLE_EQ(*look.rowsStyle.style.letterSpacing, -0.12);
}

TEST(VarnelChangeApprovalLook, TheCardIsFramedInTheWarningColourOnTheLowContainer)
{
    const vexa_core::CoreCardStyle card = varnelChangeApprovalCardStyle();
    const vexa_core::ResolvedColorScheme& scheme = VarnelTheme::dark().colorScheme();
    // The card style holds colours that the scheme resolves, so the test reads them through the
    // dark scheme. Both optionals are dereferenced and therefore have to be set.
    EXPECT_EQ(scheme.resolve(*card.borderColor).value(), 0xFFE7A719u);
    EXPECT_EQ(scheme.resolve(*card.backgroundColor).value(), 0xFF1D2025u);
    EXPECT_EQ(card.borderWidth, 1);
    EXPECT_EQ(card.borderRadius, (vexa_core::CoreBorderRadius{12, 12, 12, 12}));
    // The 14 on either side is what the view tests subtract from the card's width of 320 to get
    // 292 for its content.
    EXPECT_EQ(card.padding, vexa_core::CoreEdgeInsets(14, 12, 14, 12));
    EXPECT_EQ(card.sizing, vexa_core::CoreCardSizing::expand);
}

// Four summaries stand for the states of the card: changes still to be opened, everything opened,
// no rows, and no handlers. Their rows come from the QML, while SetUp supplies the gates.
class VarnelChangeApprovalSummaryView : public ::testing::Test {
protected:
    // The buttons' boxes animate into their colours; declared before the scene so it outlives it.
    vexa_kit::ManualAnimationDriver animations;
    // Summaries keyed "pending", "opened", "empty" and "bare" (no handlers, no note).
    vexa_kit::KitScene scene{R"(
        Column {
            x: 16; y: 16; spacing: 12
            VarnelChangeApprovalSummary {
                objectName: "pending"; width: 320
                rows: ["M lib/main.dart  +10 -2", "A lib/widgets/approval_card_with_a_long_name.dart  +40"]
                note: "+50 -2"
                approveKey: "pending.approve"; openKey: "pending.open"; rejectKey: "pending.reject"
                property int approvals: 0
                property int openings: 0
                property int rejections: 0
                onApprove: approvals += 1
                onOpen: openings += 1
                onReject: rejections += 1
            }
            VarnelChangeApprovalSummary {
                objectName: "opened"; width: 320
                rows: ["M lib/main.dart"]
                approveKey: "opened.approve"; openKey: "opened.open"; rejectKey: "opened.reject"
                property int approvals: 0
                onApprove: approvals += 1
                onOpen: {}
                onReject: {}
            }
            VarnelChangeApprovalSummary {
                objectName: "empty"; width: 320
                rows: []
                approveKey: "empty.approve"; openKey: "empty.open"; rejectKey: "empty.reject"
                onApprove: {}
                onOpen: {}
                onReject: {}
            }
            VarnelChangeApprovalSummary {
                objectName: "bare"; width: 320
                rows: ["M lib/main.dart"]
                approveKey: "bare.approve"; openKey: "bare.open"; rejectKey: "bare.reject"
            }
        })",
                             {QStringLiteral("varnel.ui")},
                             {352, 720},
                             QStringLiteral("VarnelTheme.dark")};

    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        setGate("pending", {false, 2});
        setGate("opened", {true, 1});
        // This gate would approve, so the missing rows are what keeps the card's approval off.
        setGate("empty", {true, 2});
        setGate("bare", {true, 1});
        // The cards' surfaces move to their first looks.
        scene.grab();
        // Two clocks are moved by hand, the scene's by 250 ms and the animation driver's by 200,
        // before the last grab draws the result.
        scene.step(std::chrono::milliseconds(0));
        scene.step(std::chrono::milliseconds(250));
        animations.advance(200);
        scene.grab();
    }

    // The gate is a C++ value type, so it travels to the property wrapped in a QVariant.
    void setGate(const char* key, VarnelApprovalGate gate)
    {
        scene.item(QLatin1String(key))->setProperty("gate", QVariant::fromValue(gate));
    }

    // Reads the button's own pressable state, which is what tells whether a click would act.
    bool enabled(const char* key) { return scene.item(QLatin1String(key))->property("pressable").toBool(); }

    // Sends the click without asking whether the button is enabled, so a test can press a disabled
    // one and check that its counter stays put.
    void press(const char* key)
    {
        QQuickItem* button = scene.item(QLatin1String(key));
        const QPointF at = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &up);
    }

    // Looks inside a single summary, since the four share the names of their parts.
    QQuickItem* part(const char* summary, const char* key)
    {
        return scene.item(QLatin1String(summary))->findChild<QQuickItem*>(QLatin1String(key));
    }

    // The counters are properties declared on the summary itself in the fixture's QML. Not each
    // summary declares them, and a missing one would read as zero.
    int count(const char* summary, const char* name) { return scene.item(QLatin1String(summary))->property(name).toInt(); }
};

TEST_F(VarnelChangeApprovalSummaryView, UntilEveryChangeIsOpenedOnlyViewingAndRejectingWork)
{
    EXPECT_FALSE(enabled("pending.approve"));
    EXPECT_TRUE(enabled("pending.open"));
    EXPECT_TRUE(enabled("pending.reject"));
    QQuickItem* reason = part("pending", "varnel.ui.approval.reason");
    EXPECT_TRUE(reason->isVisible());
    EXPECT_EQ(reason->property("text").toString(), kOpenAll);
    QQuickItem* actions = part("pending", "varnel.ui.approval.actions");
    // The reason has to start no more than a pixel above the lower edge of the button row.
    EXPECT_GT(reason->y(), actions->y() + actions->height() - 1) << "the reason is under the buttons";

    // The approve button is disabled here, so its press must leave the counter at zero. Reject is
    // pressed twice to show that it stays usable after the first press.
    press("pending.approve");
    press("pending.open");
    press("pending.reject");
    press("pending.reject");
    EXPECT_EQ(count("pending", "approvals"), 0);
    EXPECT_EQ(count("pending", "openings"), 1);
    EXPECT_EQ(count("pending", "rejections"), 2);

    // Opening the last change makes approval available and takes the reason away.
    setGate("pending", {true, 2});
    scene.grab();
    EXPECT_TRUE(enabled("pending.approve"));
    // The item found earlier is still there and merely hidden, so the pointer remains good after
    // the gate changes.
    EXPECT_FALSE(reason->isVisible());
    // The same button that ignored the first press now acts, without the card having been rebuilt.
    press("pending.approve");
    EXPECT_EQ(count("pending", "approvals"), 1);
}

TEST_F(VarnelChangeApprovalSummaryView, AllOpenedApprovesWithoutAReason)
{
    EXPECT_TRUE(enabled("opened.approve"));
    EXPECT_FALSE(part("opened", "varnel.ui.approval.reason")->isVisible());
    press("opened.approve");
    EXPECT_EQ(count("opened", "approvals"), 1);
    // The three buttons share one height, whatever their role.
    for (const char* key : {"opened.approve", "opened.open", "opened.reject"})
        EXPECT_EQ(scene.item(QLatin1String(key))->height(), 32) << key;
}

TEST_F(VarnelChangeApprovalSummaryView, NoRowsKeepApprovalOffWhateverTheGate)
{
    EXPECT_FALSE(enabled("empty.approve"));
    // Viewing does not depend on the rows: it stays available when there is nothing to approve.
    EXPECT_TRUE(enabled("empty.open"));
    QQuickItem* reason = part("empty", "varnel.ui.approval.reason");
    EXPECT_TRUE(reason->isVisible());
    EXPECT_EQ(reason->property("text").toString(), kNoChanges);
}

TEST_F(VarnelChangeApprovalSummaryView, ActionsWithoutHandlersStayDisabled)
{
    // This card has a row and the gate {true, 1}, so nothing but the absent handlers can be
    // disabling its buttons.
    for (const char* key : {"bare.approve", "bare.open", "bare.reject"})
        EXPECT_FALSE(enabled(key)) << key;
    // Pressing a button that has no handler must pass without trouble; there is no counter to read
    // afterwards.
    press("bare.open");
}

TEST_F(VarnelChangeApprovalSummaryView, TheNoteSitsAtTheEndOfTheBadgeLine)
{
    QQuickItem* header = part("pending", "varnel.ui.approval.header");
    QQuickItem* badge = part("pending", "varnel.ui.approval.badge");
    QQuickItem* note = part("pending", "varnel.ui.approval.note");
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->property("text").toString(), QStringLiteral("+50 -2"));
    // The note's right edge meets the header's, while the badge starts at zero on the left.
    EXPECT_DOUBLE_EQ(note->x() + note->width(), header->width());
    EXPECT_EQ(badge->x(), 0);
    // The content width is 320 - 28 = 292.
    EXPECT_EQ(header->width(), 320 - 2 * 14) << "padding 14 across";
    EXPECT_FALSE(part("opened", "varnel.ui.approval.note")->isVisible()) << "no note: the badge stands alone";
    EXPECT_EQ(part("pending", "varnel.vexa_kit.badge.label")->property("text").toString(), QStringLiteral("승인 필요"));
    QQuickItem* mark = part("pending", "varnel.ui.approval.mark");
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->width(), 6);
    EXPECT_TRUE(mark->findChild<QQuickItem*>(QStringLiteral("varnel.ui.asset.painter"))->property("valid").toBool())
            << "the mark ships";
}

TEST_F(VarnelChangeApprovalSummaryView, RowsAreOutsideTextOnUnwrappedLinesThatScrollSideways)
{
    QQuickItem* rows = part("pending", "varnel.ui.approval.rows");
    QQuickItem* text = part("pending", "varnel.ui.approval.rowsText");
    // File names come from outside, so anything in them that looks like markup has to appear
    // literally.
    EXPECT_EQ(text->property("textFormat").toInt(), int(Qt::PlainText));
    // Two rows give two lines, which shows that the long path was not wrapped onto a third.
    EXPECT_EQ(text->property("lineCount").toInt(), 2);
    // The content is wider than its viewport, so the rest of the path is reached by scrolling and
    // the card keeps its width.
    EXPECT_GT(rows->property("contentWidth").toDouble(), rows->width()) << "the long path runs past the card";
    EXPECT_EQ(rows->width(), 320 - 2 * 14);
}

TEST_F(VarnelChangeApprovalSummaryView, Screenshot)
{
    // The path is relative to the working directory, and mkpath also succeeds when the folder
    // already exists.
    QDir().mkpath(QStringLiteral("screenshots"));
    EXPECT_TRUE(scene.grab().save(QStringLiteral("screenshots/varnel_change_approval_summary-dark.png")));
    // Any warning the scene collected fails the test, even if the picture was saved.
    for (const QString& warning : scene.takeWarnings())
        ADD_FAILURE() << warning.toStdString();
}

} // namespace
} // namespace varnel::ui
