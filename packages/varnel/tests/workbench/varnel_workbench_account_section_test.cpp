// The account section of the settings page over the real workbench the app builds, offscreen: the
// main window's account destination shows the signed-in account with its role, its "로그아웃" runs the
// app state's sign-out, and the page opened over the workbench shows the same section.

#include "varnel/workbench/varnel_workbench_builder.h"

#include "varnel/app_state/varnel_ade_app.h"
#include "varnel/renewed_shell/renewed_workbench_actions.h"
#include "varnel/renewed_shell/varnel_renewed_shell_view.h"
#include "varnel/tests/workbench/built_workbench_fixture.h"
#include "varnel/workbench/varnel_workbench_state.h"

#include "renewal_app/shell/renewal_shell.h"
#include "settings_app/trust/confirm_workspace_trust.h"
#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QQmlComponent>

namespace varnel::app::testing {
namespace {

using namespace std::chrono_literals;
using vexa_kit::KitScene;
using varnel::testing::runTask;

// Both tests compare this list with the section's note texts as whole lists, so the number of
// lines, their order and each separator must match the page exactly. Adding or rewording a feature
// line on the page means changing it here too.
const QStringList featureLines{QStringLiteral("말로 앱 만들기 · 미리보기 · 공유"), QStringLiteral("코드 편집 · 터미널 · 실행"),
                               QStringLiteral("외부 에이전트 · 이어받기 · 승인"), QStringLiteral("작업 보드 · 지식 · 문서 게시")};

// A test calls build() with the account it needs. Before that call no app has been built and
// `frame` is null, so nothing on the settings page can be looked up.
class WorkbenchAccountSectionTest : public BuiltWorkbenchFixture {
protected:
    // The base is named explicitly, so the call runs that version of SetUp even if a class in
    // between overrides it. The folder becomes a git repository and the scene exists before a test
    // calls build(), which builds the app for them.
    void SetUp() override
    {
        VarnelAdeAppFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        git({QStringLiteral("init"), QStringLiteral("-q")});
        makeScene(QSize(1200, 760));
    }

    // The app the builder makes for the scope over the folder, signed in as `account`.
    void build(customer_app::CustomerAccount account)
    {
        // The callback takes the place of a real sign-out. It only counts its calls and reports
        // success, so a test can tell whether the page's button got as far as the app state.
        buildApp(std::move(account), [this]() -> QCoro::Task<bool> {
            ++signOuts;
            co_return true;
        });
        settle();
        // The shell is looked up among the app's children only after settling. The assertion ends
        // build() alone, not the test that called it.
        frame = app->findChild<renewal_app::RenewalShell*>();
        ASSERT_NE(frame, nullptr);
    }
    // Steps the scene's frames until `key` is there.
    bool shown(const QString& key)
    {
        // Each check also moves the scene forward by 50 ms, so an item that appears through an
        // animation or a later frame can turn up. After 5 seconds without it the result is false.
        return varnel::testing::pumpUntil([&] {
            scene->step(50ms);
            return scene->item(key) != nullptr;
        }, 5s);
    }
    QString text(const QString& key) const
    {
        // A missing item yields a marker holding its key, so a failed comparison names what was
        // not found instead of dereferencing null.
        QQuickItem* item = scene->item(key);
        return item ? item->property("text").toString() : QStringLiteral("<none: %1>").arg(key);
    }
    // Collects every descendant with that object name, parents before their children and siblings
    // in child order. A match is searched too, so a match nested in another is listed as well.
    // `under` itself is not tested and must not be null.
    QList<QQuickItem*> all(QQuickItem* under, const QString& key) const
    {
        QList<QQuickItem*> found;
        for (QQuickItem* child : under->childItems()) {
            if (child->objectName() == key)
                found << child;
            found << all(child, key);
        }
        return found;
    }
    QStringList noteTexts(QQuickItem* section) const
    {
        QStringList texts;
        // Only direct children of each note are read. A child without a `text` property gives an
        // invalid variant and is left out, so icons or shapes beside the text do not add entries,
        // while a child with an empty text would.
        for (QQuickItem* note : all(section, QStringLiteral("varnel.ui.admin.account.note")))
            for (QQuickItem* part : note->childItems())
                if (part->property("text").isValid())
                    texts << part->property("text").toString();
        return texts;
    }
    void click(QQuickItem* item)
    {
        // The press lands on the item's centre in scene coordinates, so the item must be non-null,
        // laid out and not covered at that point.
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The last button argument is the state after the event: the left button is held
            // during the press and no longer held at the release.
            QMouseEvent event(type, at, scene->window().mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            // Tap handlers tell a tap from a long press by the events' times.
            event.setTimestamp(++stamp);
            QGuiApplication::sendEvent(&scene->window(), &event);
        }
    }

    vexa_kit::ManualAnimationDriver animations;
    // The app owns the shell. The guarded pointer turns null if the shell is destroyed, so it
    // cannot dangle.
    QPointer<renewal_app::RenewalShell> frame;
    int signOuts = 0;
    // Rises by one for each event across all clicks of a test: the first click is stamped 1001 and
    // 1002, the second 1003 and 1004. Press and release thus stay 1 ms apart, and time never runs
    // backwards.
    quint64 stamp = 1000;
};

TEST_F(WorkbenchAccountSectionTest, TheAccountDestinationShowsTheSignedInAdminAndItsSignOutReachesTheAppState)
{
    build({.email = QStringLiteral("minji@example.test"), .displayName = QStringLiteral("민지"), .role = customer_app::CustomerRole::admin});
    frame->accountSettings();
    settle();

    QQuickItem* section = scene->item(QStringLiteral("varnel.settings.account_section"));
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(section->isVisible());
    EXPECT_EQ(text(QStringLiteral("varnel.ui.admin.account.name")), u"민지 · minji@example.test");
    EXPECT_EQ(text(QStringLiteral("varnel.ui.admin.account.status")), u"서버에서 확인한 계정");
    EXPECT_EQ(text(QStringLiteral("varnel.ui.admin.account.roleTitle")), u"Admin");
    EXPECT_EQ(text(QStringLiteral("varnel.ui.admin.account.badge.label")), u"관리자");
    EXPECT_EQ(noteTexts(section), featureLines);
    EXPECT_EQ(text(QStringLiteral("varnel.ui.settings.description")),
              u"로그인할 때 서버에서 확인한 권한이에요. 서버 기능은 요청할 때 권한을 다시 확인해요.");
    // In the main window the page has no header of its own.
    QQuickItem* header = scene->item(QStringLiteral("varnel.settings.header"));
    // The header must exist and be hidden. Checking for null first keeps a renamed header from
    // passing as a hidden one.
    ASSERT_NE(header, nullptr);
    EXPECT_FALSE(header->isVisible());
    scene->saveScreenshots(QStringLiteral("workbench_account_section"), animations);

    // "로그아웃" asks first, then the account's session ends.
    click(scene->item(QStringLiteral("varnel.admin.account.sign-out")));
    ASSERT_TRUE(shown(QStringLiteral("varnel.shell.sign_out_dialog.confirm")));
    // The count is still zero while the dialog is up, which shows that the first click only asks
    // and that the confirm button is what signs out.
    EXPECT_EQ(signOuts, 0);
    settle();
    scene->saveScreenshots(QStringLiteral("workbench_account_section_sign_out"), animations);
    click(scene->item(QStringLiteral("varnel.shell.sign_out_dialog.confirm")));
    // The sign-out is a coroutine, so its effect may come after the click returns. The loop and
    // the scene run until the count is exactly 1, for at most 10 seconds.
    EXPECT_TRUE(varnel::testing::pumpUntil([&] {
        scene->step(50ms);
        return signOuts == 1;
    }, 10s));
}

TEST_F(WorkbenchAccountSectionTest, TheBusinessNameStandsInForABlankDisplayNameAndThePageOverTheWorkbenchShowsTheSameSection)
{
    // The display name is two spaces rather than empty, so a plain emptiness check would not be
    // enough. The name line must then read business name, separator, email.
    build({.email = QStringLiteral("shop@example.test"), .displayName = QStringLiteral("  "), .businessName = QStringLiteral("바넬 상회"),
           .role = customer_app::CustomerRole::admin});
    // Opened over the workbench the page starts at the agents section and has its header.
    bench->openAgentSettings();
    settle();
    // The section is absent before the navigation click, so finding it afterwards proves that the
    // click brought it up.
    EXPECT_EQ(scene->item(QStringLiteral("varnel.settings.account_section")), nullptr);
    QQuickItem* accountButton = scene->item(QStringLiteral("varnel.settings.nav.account"));
    ASSERT_NE(accountButton, nullptr);
    EXPECT_EQ(accountButton->property("text").toString(), u"계정");
    click(accountButton);
    settle();
    QQuickItem* section = scene->item(QStringLiteral("varnel.settings.account_section"));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(text(QStringLiteral("varnel.ui.admin.account.name")), u"바넬 상회 · shop@example.test");
    EXPECT_EQ(noteTexts(section), featureLines);
    scene->saveScreenshots(QStringLiteral("workbench_settings_over_account_section"), animations);
}

} // namespace
} // namespace varnel::app::testing
