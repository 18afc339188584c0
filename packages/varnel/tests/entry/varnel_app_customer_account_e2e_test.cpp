// The customer's own pages in the whole entry on a real X display: the development seed's customer
// turns automatic recharge on from "요금제 · 결제"; from the account menu's "계정 설정" saves a new name,
// switches the notifications and exports the account's data through the scripted save dialog; from
// "도움말" reaches the feedback board, votes and files an improvement; makes a preview link from
// "공유 · 출시", reads its QR code back from the screenshot, copies and closes it, and reads the
// app's documents under "지식"; and the seed's starter without apps is greeted by the base start
// page. Runs only under scripts/with-throwaway-desktop.sh (the CTest entry of label e2e).

#include "varnel/tests/entry/varnel_app_customer_walk.h"

#include "run_app/preview/preview_page.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QRegularExpression>
#include <QStandardPaths>

namespace varnel::app::customer_account_walk {
namespace {

using app::testing::click;
using app::testing::drawFrames;
using app::testing::findInWindow;
using app::testing::saveWindowAfterFrames;
using app::testing::shown;
using app::testing::shownTextsIn;
using app::testing::typeText;
using varnel::testing::pumpUntil;

// Takes the addresses the program hands the desktop to open, instead of the desktop.
class OpenedFiles : public QObject {
    Q_OBJECT

public:
    // The handler is registered for the whole process and called by slot name through the
    // meta-object, which is why the class needs Q_OBJECT and the .moc include at the end. It must
    // be removed before this object dies, or Qt would be left with a dangling receiver.
    OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QList<QUrl> opened;

public slots:
    void open(const QUrl& address) { opened.append(address); }
};

class VarnelCustomerAccountEndToEndTest : public app::testing::CustomerWalk {
protected:
    VarnelCustomerAccountEndToEndTest() : CustomerWalk(QStringLiteral("customer-account")) {}

    // Types `text` over the field's whole content.
    void replaceText(const char* key, const QString& text)
    {
        QQuickItem* field = nullptr;
        // The lookup is repeated on every poll and leaves its latest result in `field`, so an item
        // that appears late is still picked up.
        ASSERT_TRUE(pumpUntil([&] { return shown(field = findInWindow(root, QString::fromLatin1(key))); }, kStepLimit)) << key;
        ASSERT_TRUE(shown(field)) << key;
        QQuickItem* input = app::testing::textInputIn(field);
        ASSERT_NE(input, nullptr) << key;
        // A click may not give focus at once, so each attempt clicks and then allows two seconds
        // before the next, all within kStepLimit. Keys sent without focus would not reach the
        // input.
        ASSERT_TRUE(pumpUntil([&] {
            click(*window, input);
            return pumpUntil([&] { return input->hasActiveFocus(); }, std::chrono::seconds(2));
        }, kStepLimit));
        // Selecting everything and deleting it clears the old value; otherwise the new text would
        // be inserted at the cursor.
        QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window.get(), Qt::Key_Backspace);
        typeText(*window, text);
        // Lets the window draw the typed text before the caller presses a button or saves a
        // screenshot.
        drawFrames(*window, 3);
    }

    // The link panel's status chip as shown, or empty while it is not.
    QString statusChip() const
    {
        // A missing or hidden chip, or one without its label, gives an empty string. That matches
        // none of the statuses the tests wait for, so they keep waiting instead of failing on a
        // null item.
        QQuickItem* chip = findInWindow(root, QStringLiteral("share.status"));
        QQuickItem* label = shown(chip) ? chip->findChild<QQuickItem*>(QStringLiteral("publication.badge.label")) : nullptr;
        return label ? label->property("text").toString() : QString();
    }

    // What `zbarimg` reads from the image `file`, one code a line; empty when it reads none.
    static QString readCodes(const QString& zbarimg, const QString& file)
    {
        QProcess zbar;
        // With --raw the output is the bare content without the code type in front, so it can be
        // compared with the shown address directly; trimmed() takes off the line end.
        zbar.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), file});
        // These are EXPECT checks because ASSERT returns without a value, which does not compile
        // in a function that returns QString.
        EXPECT_TRUE(zbar.waitForFinished(30000)) << "zbarimg did not finish";
        EXPECT_EQ(zbar.exitCode(), 0) << "zbarimg found no code in " << file.toStdString() << ": "
                                      << zbar.readAllStandardError().toStdString();
        return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
    }
};

TEST_F(VarnelCustomerAccountEndToEndTest, TheCustomerTurnsAutomaticRechargeOnFromTheBillingPage)
{
    ASSERT_TRUE(signInAsTheCustomer());
    ASSERT_TRUE(pressUntil(QStringLiteral("customer.account"), [&] { return shownKey("customer.account-menu.billing"); })) << texts();
    ASSERT_TRUE(pressUntil(QStringLiteral("customer.account-menu.billing"), [&] { return shownKey("customer.credits.consentBlock"); }))
        << texts();
    // Pins the starting state, so that the text awaited after turning recharge on is a real
    // change.
    EXPECT_EQ(textOf("customer.credits.recharge"), QStringLiteral("자동 충전 꺼짐"));

    // The box's own value is awaited, not just the click, so that turnOn is pressed only after
    // consent has been given.
    ASSERT_TRUE(pressUntil(QStringLiteral("customer.credits.consent"), [&] {
        QQuickItem* box = findInWindow(root, QStringLiteral("customer.credits.consent"));
        return box && box->property("value").toBool();
    })) << texts();
    ASSERT_TRUE(pressUntil(QStringLiteral("customer.credits.turnOn"), [&] { return textOf("customer.credits.recharge") == u"자동 충전 켜짐"; }))
        << texts();
    EXPECT_FALSE(shownKey("customer.credits.consentBlock"));
    const QList<Json> calls = requestsTo(QStringLiteral("/customerBilling/configureAutoRecharge"));
    // One press must make one request. The body is then compared as a whole, so an extra, missing
    // or changed field fails as well.
    ASSERT_EQ(calls.size(), 1);
    const Json sent = parseJson(QByteArray::fromStdString(calls[0].value("body", std::string())));
    EXPECT_EQ(sent, (Json{{"enabled", true}, {"offerId", "offer-10000"}, {"policyVersion", "2026-12"}}));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-billing-walk.png")));
}

TEST_F(VarnelCustomerAccountEndToEndTest, TheCustomerSavesANameSwitchesNotificationsAndExportsTheData)
{
    // Shared between the test and the host, so the requests that the program makes of the dialog
    // can be read here afterwards.
    auto dialogs = std::make_shared<shell_app::testing::ScriptedFileDialogs>();
    const QString saved = workspace.path(QStringLiteral("exports/varnel-account.json"));
    // Creates only the parent folder; the file itself has to come from the export.
    QDir().mkpath(QFileInfo(saved).absolutePath());
    dialogs->saveAnswer = saved;
    // Set before signing in, so that the host the walk starts already has the scripted dialog.
    adjustHost = [dialogs](VarnelAppHost& host) { host.fileDialogs = dialogs; };
    // Has to exist before the export and stay alive past it, so that the file's address lands in
    // its list and not with the desktop.
    OpenedFiles opened;
    ASSERT_TRUE(signInAsTheCustomer());

    ASSERT_TRUE(pressUntil(QStringLiteral("customer.account"), [&] { return shownKey("customer.account-menu.settings"); })) << texts();
    ASSERT_TRUE(pressUntil(QStringLiteral("customer.account-menu.settings"), [&] { return shownKey("customer.settings.name"); })) << texts();
    replaceText("customer.settings.name", QStringLiteral("김민지"));
    ASSERT_TRUE(pressUntil(QStringLiteral("customer.settings.save"), [&] { return textOf("customer.settings.status") == u"저장했어요."; }))
        << texts();
    // Once the name is stored, the save button is no longer shown.
    EXPECT_FALSE(shownKey("customer.settings.save"));
    EXPECT_TRUE(textOf("customer.settings.account").startsWith(QStringLiteral("김민지 · ")));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-settings-walk.png")));

    ASSERT_TRUE(pressUntil(QStringLiteral("customer.settings.tab.1"), [&] { return shownKey("customer.settings.notifications"); })) << texts();
    QQuickItem* toggle = findInWindow(root, QStringLiteral("customer.settings.notifications"));
    // The starting value is remembered instead of assumed, so the step passes for a switch in
    // either position as long as it flips.
    const bool before = toggle->property("value").toBool();
    ASSERT_TRUE(pressUntil(QStringLiteral("customer.settings.notifications"), [&] { return toggle->property("value").toBool() != before; }))
        << texts();
    EXPECT_EQ(requestsTo(QStringLiteral("/customerAccount/saveNotifications")).size(), 1);

    ASSERT_TRUE(pressUntil(QStringLiteral("customer.settings.tab.2"), [&] { return shownKey("customer.settings.export"); })) << texts();
    // Waits for the saved file to be handed over for opening, so the checks below look at an
    // export that got that far.
    ASSERT_TRUE(pressUntil(QStringLiteral("customer.settings.export"), [&] { return !opened.opened.isEmpty(); })) << texts();
    ASSERT_EQ(dialogs->saveRequests.size(), 1);
    EXPECT_EQ(dialogs->saveRequests[0].suggestedName, QStringLiteral("varnel-account.json"));
    // Comparing the whole list proves that the file was opened once and that it is the path the
    // dialog answered with.
    EXPECT_EQ(opened.opened, (QList<QUrl>{QUrl::fromLocalFile(saved)}));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The raw text is checked before parsing, because parsing would hide the indentation and the
    // order of the keys: formatVersion comes first, then account, each indented by two spaces.
    EXPECT_TRUE(bytes.startsWith("{\n  \"formatVersion\": 1,\n  \"account\": {\n")) << bytes.left(80).toStdString();
    const Json exported = parseJson(bytes);
    // This is the name saved earlier in the same test, so the export must reflect the change and
    // not the seed's value.
    EXPECT_EQ(exported["account"]["displayName"], "김민지");
    EXPECT_EQ(exported["account"]["email"], "customer@example.test");
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-settings-walk-export.png")));
}

TEST_F(VarnelCustomerAccountEndToEndTest, TheCustomerVotesAndFilesAnImprovementFromTheHelpDialog)
{
    ASSERT_TRUE(signInAsTheCustomer());
    ASSERT_TRUE(pressUntil(QStringLiteral("customer.account"), [&] { return shownKey("customer.account-menu.help"); })) << texts();
    ASSERT_TRUE(pressUntil(QStringLiteral("customer.account-menu.help"), [&] { return shownKey("customer.help.feedback"); })) << texts();
    ASSERT_TRUE(pressUntil(QStringLiteral("customer.help.feedback"), [&] { return shownKey("customer.feedback.vote.1"); })) << texts();
    // The count is only compared with itself before and after the vote, so the test does not
    // depend on the seed's number.
    const QString before = textOf("customer.feedback.votes.1");
    ASSERT_TRUE(pressUntil(QStringLiteral("customer.feedback.vote.1"), [&] { return textOf("customer.feedback.votes.1") != before; }))
        << texts();
    // The changed count must come with exactly one vote request.
    EXPECT_EQ(requestsTo(QStringLiteral("/customerFeedback/vote")).size(), 1);
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-feedback-walk.png")));

    ASSERT_TRUE(pressUntil(QStringLiteral("customer.feedback.fileImprovement"), [&] { return shownKey("customer.issueForm"); })) << texts();
    replaceText("customer.issueForm.field.title.input", QStringLiteral("앱 목록을 이름순으로도 보고 싶어요"));
    replaceText("customer.issueForm.field.description.input", QStringLiteral("이름으로 찾기가 더 쉬워요."));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-feedback-walk-form.png")));
    // Both halves matter: the form must be gone and the new entry's title must be on the board.
    // "이름순" is a piece of the title typed above, which tells this entry from others.
    ASSERT_TRUE(pressUntil(QStringLiteral("customer.issueForm.submit"), [&] {
        return !shownKey("customer.issueForm") && textOf("customer.feedback.issue.title").contains(QStringLiteral("이름순"));
    })) << texts();
    EXPECT_EQ(requestsTo(QStringLiteral("/customerFeedback/create")).size(), 1);
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-feedback-walk-filed.png")));
}

TEST_F(VarnelCustomerAccountEndToEndTest, TheCustomerMakesAPreviewLinkAndReadsTheAppsKnowledge)
{
    // The page's code is read back as a phone would read it; without the reader the walk proves nothing.
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    ASSERT_FALSE(zbarimg.isEmpty()) << "zbarimg is not installed (Debian package zbar-tools, listed in scripts/packages.txt): "
                                       "the walk reads the share page's QR code with it";
    ASSERT_TRUE(signInAsTheCustomer());
    ASSERT_TRUE(pressUntil(QStringLiteral("customer.nav.share"), [&] { return shownKey("publication.tile.0.button"); })) << texts();
    ASSERT_TRUE(pressUntil(QStringLiteral("publication.tile.0.button"), [&] { return shownKey("share.make"); })) << texts();
    // Waits for the QR slot as well as the status, because the screenshot taken below is read for
    // its code.
    ASSERT_TRUE(pressUntil(QStringLiteral("share.make"), [&] { return statusChip() == u"열림 · 7일" && shownKey("share.qr.slot"); }))
        << texts();
    const QList<Json> made = requestsTo(QStringLiteral("/customerWorkspace/share"));
    ASSERT_EQ(made.size(), 1);
    const Json madeBody = parseJson(QByteArray::fromStdString(made[0].value("body", std::string())));
    // The key is checked before it is used, since indexing a const Json by a missing key is
    // undefined.
    ASSERT_TRUE(madeBody.is_object() && madeBody.contains("projectId") && madeBody["projectId"].is_string()) << dumpJson(madeBody).toStdString();
    // The project id is taken from the request itself, so this pins the set of fields and
    // `enabled`, not which project was shared.
    EXPECT_EQ(madeBody, (Json{{"projectId", madeBody["projectId"]}, {"enabled", true}}));

    // The stand-in's links live on its loopback web origin, so the address box shows them whole.
    const QString link = textOf("share.address");
    // Any port is accepted, while the anchors reject text before or after the link, such as a
    // shortened or decorated address.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^http://127\\.0\\.0\\.1:\\d+/share/[A-Za-z0-9_-]{43}$")).match(link).hasMatch())
        << link.toStdString();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-share-walk.png")));
    // Reads the file saved on the line above, so the order matters. The code must hold the same
    // link as the address box.
    EXPECT_EQ(readCodes(zbarimg, QStringLiteral("screenshots/customer-share-walk.png")), link);

    QClipboard* clipboard = QGuiApplication::clipboard();
    // Puts other text on the clipboard first, so a match with the link can only come from the copy
    // button.
    clipboard->setText(QStringLiteral("복사 전의 내용"));
    ASSERT_TRUE(pressUntil(QStringLiteral("share.copy"), [&] {
        return clipboard->text() == link && textOf("share.message") == u"링크를 복사했어요." && shownKey("share.message");
    })) << clipboard->text().toStdString() << " | " << texts();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-share-walk-copied.png")));

    // The status, the placeholder and the missing code are awaited together, so the checks below
    // do not run on a half-updated page.
    ASSERT_TRUE(pressUntil(QStringLiteral("share.close"), [&] {
        return statusChip() == u"닫힘" && shownKey("share.qr.placeholder") && !shownKey("share.qr.slot");
    })) << texts();
    EXPECT_EQ(textOf("share.address"), QStringLiteral("아직 공유 링크가 없어요"));
    // Without a link, the actions that need one must be inactive.
    for (const char* key : {"share.copy", "share.kakao", "share.close"})
        EXPECT_FALSE(findInWindow(root, QString::fromLatin1(key))->property("active").toBool()) << key;
    const QList<Json> shares = requestsTo(QStringLiteral("/customerWorkspace/share"));
    // The list covers the whole test: entry 0 is the request that made the link and entry 1 the
    // one that closed it, which must name the same project with `enabled` false.
    ASSERT_EQ(shares.size(), 2);
    EXPECT_EQ(parseJson(QByteArray::fromStdString(shares[1].value("body", std::string()))),
              (Json{{"projectId", madeBody["projectId"]}, {"enabled", false}}));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-share-walk-closed.png")));

    // The text of the document count is awaited, so the screenshot shows the page with its
    // documents loaded.
    ASSERT_TRUE(pressUntil(QStringLiteral("customer.nav.knowledge"), [&] {
        return shown(app::testing::itemWithText(root, QStringLiteral("문서 4편")));
    })) << texts();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-knowledge-walk.png")));
}

TEST_F(VarnelCustomerAccountEndToEndTest, ACustomerWithoutAppsIsGreetedByTheBaseStartPage)
{
    ASSERT_TRUE(signInAsTheCustomer(QStringLiteral("starter@example.test")));
    ASSERT_TRUE(pumpUntil([&] { return app::testing::shown(app::testing::itemWithText(root, QStringLiteral("기본 앱에서 바로 시작해요"))); },
                          kStepLimit))
        << texts();
    // The hosted base app is laid out at the phone's width and scaled into the mockup's screen.
    QQuickItem* phone = findInWindow(root, QStringLiteral("customer.base.phone.hosted"));
    ASSERT_NE(phone, nullptr) << texts();
    // Found by type among the QObject children of the phone, so the page needs no object name.
    run_app::PreviewPage* page = phone->findChild<run_app::PreviewPage*>();
    ASSERT_NE(page, nullptr);
    // The width is optional and an unset one never equals 393, so this waits until the page has
    // been laid out; the failure message prints -1 for an unset width.
    ASSERT_TRUE(pumpUntil([&] { return page->logicalWidth() == 393.0; }, kStepLimit))
        << page->logicalWidth().value_or(-1) << " at zoom " << page->pageZoom();
    // A zoom below 1 shows that the page is shrunk to fit and not laid out narrower: a screen 262
    // units wide, for example, would need 262 / 393, about 0.67.
    EXPECT_LT(page->pageZoom(), 1.0);
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-base-start-walk.png")));
}

} // namespace
} // namespace varnel::app::customer_account_walk

#include "varnel_app_customer_account_e2e_test.moc"
