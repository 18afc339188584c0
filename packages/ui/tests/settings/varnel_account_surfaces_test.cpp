// The account surfaces: the letters the avatars show, the header's name line, the menu row's colours
// and disabled form, and the admin section's identity block and role card.

#include "ui/settings/varnel_account_style.h"
#include "settings_test_items.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QMouseEvent>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

using namespace settings_test;

// A missing item gives the text "<missing>" instead of a crash, so a failed comparison shows that
// the key was not found.
QString keyedText(QQuickItem* item, const char* key)
{
    return textOf(keyedOne(item, QLatin1String(key)));
}

TEST(VarnelAccountLetters, HeaderTrimsAndAdminTakesTheNameAsGiven)
{
    struct Case {
        QString name;
        QString header;
        QString admin;
    };
    // The header trims first: "  민지" gives 민 there, but a space in the admin form, which takes the
    // first character as it comes. Three spaces trim to nothing and fall back to C in the header,
    // while the admin form falls back to C on a truly empty name alone.
    const Case cases[] = {
        {"", "C", "C"},
        {"   ", "C", " "},
        {"  민지", "민", " "},
        {"Ada", "A", "A"},
        // One grapheme of several code points: a flag and an accented letter built of two.
        {"🇰🇷 팀", "🇰🇷", "🇰🇷"},
        {QStringLiteral("e\u0301mile"), QStringLiteral("e\u0301"), QStringLiteral("e\u0301")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(varnelAccountHeaderLetter(c.name), c.header) << c.name.toStdString();
        EXPECT_EQ(varnelAdminAccountLetter(c.name), c.admin) << c.name.toStdString();
    }
}

TEST(VarnelAccountHeaderView, BlankNameReadsMyAccountAndLeadingSpacesStay)
{
    // The blank name tests the fallback, the spaced one that trimming serves the letter and not
    // the name line. The counter sits on the column, where the menu items reach it as
    // parent.opened; the idle item has no handler at all.
    vexa_kit::KitScene scene(R"(
        Column {
            width: 320
            VarnelAccountHeader { objectName: "blank"; width: 320; name: "   "; detail: "me@example.com"; lineHeight: 1.45 }
            VarnelAccountHeader { objectName: "spaced"; width: 320; name: "  <b>민지</b>"; detail: "minji@example.com" }
            VarnelAccountMenuItem { objectName: "settings"; label: "계정 설정"; onPressed: parent.opened += 1 }
            VarnelAccountMenuItem { objectName: "signout"; label: "로그아웃"; destructive: true; onPressed: parent.opened += 1 }
            VarnelAccountMenuItem { objectName: "idle"; label: "도움말" }
            property int opened: 0
        })",
                             {QStringLiteral("varnel.ui")}, {320, 260}, QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();

    QQuickItem* blank = scene.item(QStringLiteral("blank"));
    EXPECT_EQ(keyedText(blank, "varnel.ui.account.avatar.letter"), "C");
    EXPECT_EQ(keyedText(blank, "varnel.ui.account.header.name"), "내 계정");
    QQuickItem* spaced = scene.item(QStringLiteral("spaced"));
    // The letter comes from the trimmed name read as plain characters, so "  <b>민지</b>" starts
    // with "<", while the name line below keeps both spaces and the tags.
    EXPECT_EQ(keyedText(spaced, "varnel.ui.account.avatar.letter"), "<");
    EXPECT_EQ(keyedText(spaced, "varnel.ui.account.header.name"), "  <b>민지</b>");
    EXPECT_EQ(keyedBelow(spaced, QStringLiteral("varnel.ui.account.header.name")).first()->property("textFormat").toInt(),
              Qt::PlainText);

    struct Row {
        const char* key;
        QRgb colour;
        bool enabled;
    };
    // The idle row differs from the settings row in being disabled, not in the colour of its
    // label, which is the same value in both. The destructive row has its own colour.
    for (const Row& row : {Row{"settings", 0xFFF4F5F6, true}, Row{"signout", 0xFFFD9286, true}, Row{"idle", 0xFFF4F5F6, false}}) {
        QQuickItem* item = scene.item(QLatin1String(row.key));
        EXPECT_EQ(item->height(), 36) << row.key;
        EXPECT_EQ(item->width(), 320) << row.key;
        EXPECT_EQ(keyedBelow(item, QStringLiteral("varnel.ui.account.menuItem.label")).first()->property("color").value<QColor>(),
                  QColor::fromRgba(row.colour))
            << row.key;
        EXPECT_EQ(item->isEnabled(), row.enabled) << row.key;
    }
    // Both rows are clicked but the count ends at 1: the sign-out row reports, the disabled one
    // takes no press. The count is read through the blank header's parent, which is the column.
    clickCentre(scene, scene.item(QStringLiteral("signout")));
    clickCentre(scene, scene.item(QStringLiteral("idle")));
    EXPECT_EQ(scene.item(QStringLiteral("blank"))->parentItem()->property("opened").toInt(), 1);
    scene.saveScreenshots(QStringLiteral("varnel_account_menu"));
}

// The display name starts with a space so that the avatar's letter and the name line can show that
// this section does not trim.
class VarnelAdminAccountSectionView : public ::testing::Test {
protected:
    vexa_kit::KitScene scene{R"(
        VarnelAdminAccountSection {
            objectName: "section"
            property int signedOut: 0
            width: 760; height: 620
            displayName: " 민지"
            email: "minji@example.com"
            statusLabel: "서버에서 확인됨"
            roleTitle: "관리자 권한"
            roleBadge: "관리자"
            notes: ["말로 앱 만들기 · 미리보기 · 공유", "코드 편집 · 터미널 · 실행", "외부 에이전트 · 이어받기 · 승인", "작업 보드 · 지식 · 문서 게시"]
            onSignOut: signedOut += 1
        })",
                             {QStringLiteral("varnel.ui")},
                             {760, 620},
                             QStringLiteral("VarnelTheme.dark")};

    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        scene.grab();
    }
    QQuickItem* root() { return scene.item(QStringLiteral("section")); }
    QQuickItem* signOut() { return scene.item(QStringLiteral("varnel.admin.account.sign-out")); }
    QQuickItem* name() { return scene.item(QStringLiteral("varnel.ui.admin.account.name")); }
};

TEST_F(VarnelAdminAccountSectionView, IdentityRoleAndSignOut)
{
    // Unlike the menu's header, this avatar shows the leading space itself as its letter.
    EXPECT_EQ(keyedText(root(), "varnel.ui.account.avatar.letter"), " ");
    EXPECT_EQ(name()->property("text").toString(), " 민지 · minji@example.com");
    EXPECT_EQ(keyedBelow(root(), QStringLiteral("varnel.ui.admin.account.note")).size(), 4);
    EXPECT_EQ(keyedText(root(), "varnel.ui.admin.account.badge.label"), "관리자");
    scene.saveScreenshots(QStringLiteral("varnel_settings_account"));
    clickCentre(scene, signOut());
    EXPECT_EQ(root()->property("signedOut").toInt(), 1);

    // The same scene then loses its name and notes, to show that the section follows later
    // changes: the letter falls back to C and the four note items go away.
    root()->setProperty("displayName", QString());
    root()->setProperty("notes", QVariantList());
    scene.grab();
    EXPECT_EQ(keyedText(root(), "varnel.ui.account.avatar.letter"), "C");
    EXPECT_TRUE(keyedBelow(root(), QStringLiteral("varnel.ui.admin.account.note")).isEmpty());
}

TEST_F(VarnelAdminAccountSectionView, SignOutTakesItsOwnLineBelow420)
{
    // The identity block is the section's column less the card's padding of 24 on each side.
    const struct {
        double block;
        bool ownLine;
    } cases[] = {{419, true}, {420, false}};
    for (const auto& c : cases) {
        // Works back from the block's width to the section's: 48 for the card's padding and 40
        // more around the column, so blocks of 419 and 420 need sections of 507 and 508.
        root()->setWidth(c.block + 2 * 24 + 2 * 20);
        scene.grab();
        // The button and the name have different parents, possibly in different layouts, so both
        // rectangles are brought into the section's coordinates before their edges are compared.
        const QRectF button = signOut()->mapRectToItem(root(), signOut()->boundingRect());
        const QRectF line = name()->mapRectToItem(root(), name()->boundingRect());
        EXPECT_EQ(button.top() >= line.bottom(), c.ownLine) << c.block;
        // In either layout the button ends flush with its parent's right edge.
        EXPECT_EQ(signOut()->x() + signOut()->width(), signOut()->parentItem()->width()) << c.block;
    }
}

} // namespace
} // namespace varnel::ui
