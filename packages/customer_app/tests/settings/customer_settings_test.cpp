// The account settings page over the customer controller and the local stand-in: the profile form
// and its status line, the notification switch, the data export and its opening, the busy rule,
// the avatar letter and sign-up line, and the page on screen in its two layouts.

#include "customer_app/settings/customer_settings.h"

#include "customer_app/model/customer_account.h"
#include "customer_app/tests/controller/customer_controller_test_support.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QFile>
#include <QTemporaryDir>

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using vexa_kit::KitScene;

TEST(CustomerSettingsTexts, TheAvatarTakesTheWholeFirstGraphemeAndTheSignUpLineTheGivenDay)
{
    // An empty name falls back to a question mark. The accented e is a plain e followed by a
    // combining accent, so taking one character would lose the accent. Each half of the emoji
    // fills two UTF-16 units, which makes that single letter four QChars long.
    const struct {
        QString business;
        QString letter;
    } letters[] = {{QString(), QStringLiteral("?")},
                   {QStringLiteral("반짝네일"), QStringLiteral("반")},
                   // A thumbs-up with a skin-tone modifier is one letter of two code points.
                   {QStringLiteral("\U0001F44D\U0001F3FD 가게"), QStringLiteral("\U0001F44D\U0001F3FD")},
                   {QStringLiteral("e\u0301clair"), QStringLiteral("e\u0301")}};
    for (const auto& c : letters)
        EXPECT_EQ(customerAvatarLetter(c.business), c.letter) << c.business.toStdString();

    CustomerAccount account;
    // An account without a creation date has no sign-up line at all, rather than one with an empty
    // date.
    EXPECT_FALSE(customerSignUpLine(account));
    // 23:30 on 5 January in UTC: the day as given, not the next day of a time zone east of it.
    account.createdAt = parseIso(u"2026-01-05T23:30:00.000Z");
    EXPECT_EQ(customerSignUpLine(account), QStringLiteral("가입 1월 5일"));
}

class CustomerSettingsTest : public CustomerControllerFixture {
protected:
    void SetUp() override
    {
        // Both callbacks are set before the base SetUp() runs, so that whatever it builds from
        // them gets these versions.
        urlOpener = [this](QUrl url) -> QCoro::Task<bool> {
            opened.append(url);
            co_return opens;
        };
        exportSaver = [this](QString text) -> QCoro::Task<std::optional<QUrl>> {
            // Recorded before the outcome is decided, so a cancelled export still shows that its
            // text was produced.
            exported.append(text);
            // No file name stands for a user who closed the save dialog: the result is empty,
            // which is not an error.
            if (!saveAs)
                co_return std::nullopt;
            QFile file(folder.filePath(*saveAs));
            if (!file.open(QIODevice::WriteOnly))
                throw std::runtime_error("not writable");
            file.write(text.toUtf8());
            co_return QUrl::fromLocalFile(file.fileName());
        };
        CustomerControllerFixture::SetUp();
        // Notifications start switched off, so a test that switches them on can tell a saved value
        // from the initial one.
        customer = fake->putAccount(Json{{"email", "shop@example.test"},
                                         {"displayName", "김민지"},
                                         {"businessName", "반짝네일"},
                                         {"notificationsEnabled", false},
                                         {"createdAt", "2026-01-05T02:30:00.000Z"}});
        signInAs(customer);
        // Comes after the sign-in, so the model finds an account to fill its fields from; the
        // first test reads the name without waiting.
        model.setController(controller.get());
    }

    int calls(const char* method) const { return fake->countRequests(QStringLiteral("customerAccount"), QString::fromLatin1(method)); }

    QString customer;
    CustomerSettingsModel model;
    QList<QUrl> opened;
    // The opener's answer. The address is recorded either way, so `opened` counts attempts, not
    // successes.
    bool opens = true;
    QStringList exported;
    std::optional<QString> saveAs = QStringLiteral("varnel-account.json");
    QTemporaryDir folder;
};

TEST_F(CustomerSettingsTest, SaveIsOfferedOnlyForATrimmedChangeAndABlankFieldSendsNothing)
{
    EXPECT_EQ(model.name(), QStringLiteral("김민지"));
    EXPECT_EQ(model.accountLine(), QStringLiteral("김민지 · shop@example.test"));
    EXPECT_EQ(model.signUpLine().toString(), QStringLiteral("가입 1월 5일"));
    EXPECT_EQ(model.avatarLetter(), QStringLiteral("반"));
    // Spaces around a value do not count as a change, so Save stays hidden for both fields here.
    model.setName(QStringLiteral("  김민지 "));
    model.setBusiness(QStringLiteral("반짝네일  "));
    EXPECT_FALSE(model.profileChanged());

    // Blank does differ from the stored name, so Save is offered, but saving stops at the check
    // for empty fields. The status line asks for the names and no request is made.
    model.setName(QStringLiteral("   "));
    EXPECT_TRUE(model.profileChanged());
    varnel::testing::runTask(model.saveProfileNow());
    EXPECT_EQ(model.statusText(), QStringLiteral("이름과 사업장 이름을 입력해 주세요."));
    EXPECT_EQ(calls("saveProfile"), 0);

    // The spaces are trimmed on the way out: the account then holds the bare name.
    model.setName(QStringLiteral(" 민지 "));
    auto saving = started(model.saveProfileNow());
    settle();
    ASSERT_TRUE(saving->done);
    EXPECT_EQ(calls("saveProfile"), 1);
    EXPECT_EQ(controller->snapshot()->account.displayName, QStringLiteral("민지"));
    EXPECT_EQ(model.statusText(), QStringLiteral("저장했어요."));
    EXPECT_FALSE(model.profileChanged()) << "the fresh account equals the trimmed fields";
    // Changing the tab clears the status line, so the message about the saved profile does not
    // stay above the notifications.
    model.selectTab(1);
    EXPECT_FALSE(model.statusText());
    EXPECT_EQ(model.heading(), QStringLiteral("알림"));
}

TEST_F(CustomerSettingsTest, AFailedSaveClearsTheStatusAndAFailedSwitchKeepsItsValue)
{
    model.setName(QStringLiteral("민지"));
    // The injected failure applies to the next call only. The page's own status stays empty and
    // the message comes from the controller's error text instead.
    fake->injectNext(QStringLiteral("customerAccount"), QStringLiteral("saveProfile"), {.status = 500});
    auto saving = started(model.saveProfileNow());
    settle();
    EXPECT_FALSE(model.statusText());
    EXPECT_TRUE(controller->errorText().has_value());

    fake->injectNext(QStringLiteral("customerAccount"), QStringLiteral("saveNotifications"), {.status = 500});
    auto failing = started(model.saveNotificationsNow(true));
    settle();
    // The switch follows the account, which the failed call left unchanged, so it does not stay on
    // after a save that did not happen.
    EXPECT_FALSE(model.notifications());
    EXPECT_FALSE(controller->snapshot()->account.notificationsEnabled);

    // The same call again, now without an injected reply, shows that the earlier failure does not
    // block a retry.
    auto switching = started(model.saveNotificationsNow(true));
    settle();
    EXPECT_TRUE(model.notifications());
    EXPECT_TRUE(controller->snapshot()->account.notificationsEnabled);
    // Saving the switch must leave the other account fields as they were.
    EXPECT_EQ(controller->snapshot()->account.email, QStringLiteral("shop@example.test"));
}

TEST_F(CustomerSettingsTest, EveryActionWaitsWhileAnotherRuns)
{
    fake->injectNext(QStringLiteral("customerAccount"), QStringLiteral("saveNotifications"), {.delay = 2s});
    auto switching = started(model.saveNotificationsNow(true));
    // A short settle sends the request but does not reach its answer two seconds later, so the
    // model is still busy for the steps below.
    settle(1);
    EXPECT_TRUE(model.busy());
    model.setName(QStringLiteral("민지"));
    auto saving = started(model.saveProfileNow());
    auto exporting = started(model.exportDataNow());
    settle(1);
    // Both tasks end at once without a request; they are turned away, not queued to run after the
    // switch. Were they queued, they would still be unfinished here.
    EXPECT_TRUE(saving->done);
    EXPECT_TRUE(exporting->done);
    EXPECT_EQ(calls("saveProfile"), 0);
    EXPECT_EQ(calls("exportData"), 0);
    // Up to four seconds of fake time covers the two-second delay, and the limit keeps a task that
    // never ends from hanging the test.
    for (int i = 0; i < 4 && !switching->done; ++i)
        tick(1s);
    EXPECT_TRUE(model.notifications());
    EXPECT_FALSE(model.busy());
}

TEST_F(CustomerSettingsTest, TheExportIsSavedThenOpenedAndACancelOrARefusalIsHandled)
{
    auto exporting = started(model.exportDataNow());
    settle();
    ASSERT_EQ(exported.size(), 1);
    // Fixes the layout of the export: indented by two spaces, the format version first and the
    // account after it.
    EXPECT_TRUE(exported[0].startsWith(QStringLiteral("{\n  \"formatVersion\": 1,\n  \"account\": {\n")));
    EXPECT_TRUE(exported[0].contains(QStringLiteral("\"displayName\": \"김민지\"")));
    QFile saved(folder.filePath(QStringLiteral("varnel-account.json")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), exported[0]);
    // The address handed to the opener is the one the saver returned, so the customer sees the
    // very file that was written.
    EXPECT_EQ(opened, (QList<QUrl>{QUrl::fromLocalFile(saved.fileName())}));
    EXPECT_FALSE(controller->errorText());

    // A cancelled save opens nothing and reports no error; the one recorded address is from the
    // first export.
    saveAs.reset();
    auto cancelled = started(model.exportDataNow());
    settle();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_FALSE(controller->errorText());

    // The saver writes this file without trouble, but its name does not end in .json, so it is not
    // opened and the customer sees the general error.
    saveAs = QStringLiteral("data.desktop");
    auto notJson = started(model.exportDataNow());
    settle();
    EXPECT_EQ(opened.size(), 1) << "only a saved .json file is opened";
    EXPECT_EQ(controller->errorText(), QStringLiteral("요청을 완료하지 못했어요. 잠시 후 다시 시도해 주세요."));

    saveAs = QStringLiteral("again.json");
    // The opener now refuses. The attempt raises the count to 2, the error is shown, and the saved
    // file is kept so the export is not lost.
    opens = false;
    auto refused = started(model.exportDataNow());
    settle();
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(controller->errorText(), QStringLiteral("요청을 완료하지 못했어요. 잠시 후 다시 시도해 주세요."));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("again.json")))) << "the file stays saved";
}

TEST_F(CustomerSettingsTest, AResultAfterThePageWentTouchesNothing)
{
    // A model of its own on the heap, so the test can destroy it while its save is waiting. The
    // controller belongs to the fixture and lives on.
    auto page = std::make_unique<CustomerSettingsModel>();
    page->setController(controller.get());
    page->setName(QStringLiteral("민지"));
    fake->injectNext(QStringLiteral("customerAccount"), QStringLiteral("saveProfile"), {.delay = 2s});
    auto saving = started(page->saveProfileNow());
    settle(1);
    page.reset();
    for (int i = 0; i < 4 && !saving->done; ++i)
        tick(1s);
    EXPECT_TRUE(saving->done);
    // The save still reached the account through the controller; only the page that asked for it
    // is gone.
    EXPECT_EQ(controller->snapshot()->account.displayName, QStringLiteral("민지"));
}

class CustomerSettingsPageTest : public CustomerSettingsTest {
protected:
    // Loads the page in a host item and returns the scene for the caller to check. The width is
    // the input that matters, as it decides the layout; the height stays at 800.
    std::unique_ptr<KitScene> page(int width)
    {
        auto scene = std::make_unique<KitScene>(
            QStringLiteral("Item { objectName: \"host\"; anchors.fill: parent; property QtObject controller\n"
                           "  CustomerSettings { anchors.fill: parent; controller: parent.controller } }"),
            QStringList{QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")}, QSize(width, 800),
            QStringLiteral("VarnelTheme.dark"));
        // An ASSERT cannot be used in a function that returns a value, so a load error is recorded
        // here and each caller asserts ok() again before touching items.
        EXPECT_TRUE(scene->ok()) << scene->errors();
        if (scene->ok()) {
            // The QML text cannot name a C++ object, so the host declares an empty property that
            // is filled once the scene is loaded; the page's binding then picks up the controller.
            scene->item(QStringLiteral("host"))->setProperty("controller", QVariant::fromValue<QObject*>(controller.get()));
            for (int i = 0; i < 4; ++i)
                scene->step(100ms);
            scene->grab();
        }
        return scene;
    }

    vexa_kit::ManualAnimationDriver animations;
};

TEST_F(CustomerSettingsPageTest, TheRailFromSevenHundredSixtyAndScreenshots)
{
    // The two sides of the boundary: 760 is the narrowest width with the rail and 759 the widest
    // with the strip.
    const struct {
        int width;
        bool rail;
    } cases[] = {{760, true}, {759, false}};
    for (const auto& c : cases) {
        auto scene = page(c.width);
        ASSERT_TRUE(scene->ok());
        EXPECT_EQ(scene->item(QStringLiteral("customer.settings.rail"))->isVisible(), c.rail) << c.width;
        // Exactly one of the two forms of navigation may be visible at any tested width.
        EXPECT_EQ(scene->item(QStringLiteral("customer.settings.strip"))->isVisible(), !c.rail) << c.width;
        EXPECT_EQ(scene->item(QStringLiteral("customer.settings.heading"))->property("text").toString(), QStringLiteral("계정"));
        // The fields still equal the account, so there is nothing to save and the button stays
        // hidden.
        EXPECT_FALSE(scene->item(QStringLiteral("customer.settings.save"))->isVisible());
        EXPECT_EQ(scene->item(QStringLiteral("customer.settings.avatar.letter"))->property("text").toString(), QStringLiteral("반"));
    }
    // One width on each side of 760, so the screenshots show both layouts.
    for (int width : {1200, 700}) {
        auto scene = page(width);
        ASSERT_TRUE(scene->ok());
        scene->saveScreenshots(QStringLiteral("customer-settings-%1").arg(width), animations);
        EXPECT_TRUE(scene->takeWarnings().isEmpty()) << scene->takeWarnings().join(u'\n').toStdString();
    }
    auto scene = page(1200);
    // Emits the tab's signal by name instead of sending a mouse event, so the test does not depend
    // on where the tab lies. The notification switch must then replace the profile form.
    QMetaObject::invokeMethod(scene->item(QStringLiteral("customer.settings.tab.1")), "pressed");
    scene->grab();
    EXPECT_TRUE(scene->item(QStringLiteral("customer.settings.notifications"))->isVisible());
    EXPECT_FALSE(scene->item(QStringLiteral("customer.settings.form"))->isVisible());
    scene->saveScreenshots(QStringLiteral("customer-settings-notifications"), animations);
}

} // namespace
} // namespace varnel::customer_app::testing
