// The customer chat editor in the whole entry on a real X display: the development seed's customer
// opens "단골 카페" from the command search, sends a request from the composer, follows the progress
// card until the saved request with its steps and "방금 반영됐어요" show, and the live preview loads
// the stand-in's page of the new revision; from the change history the version before is restored
// and the new one applied again; the filter's "코드" shows the revision's files. Runs only under
// scripts/with-throwaway-desktop.sh (the CTest entry of label e2e).

#include "varnel/tests/entry/varnel_app_customer_walk.h"

#include "run_app/preview/preview_page.h"

namespace varnel::app::customer_chat_editor_walk {
namespace {

using app::testing::click;
using app::testing::drawFrames;
using app::testing::findInWindow;
using app::testing::saveWindowAfterFrames;
using app::testing::shown;
using app::testing::shownTextsIn;
using app::testing::typeText;
using varnel::testing::pumpUntil;

class VarnelCustomerChatEditorEndToEndTest : public app::testing::CustomerWalk {
protected:
    VarnelCustomerChatEditorEndToEndTest() : CustomerWalk(QStringLiteral("customer-chat-editor")) {}

    bool showsText(const QString& text) const { return shown(app::testing::itemWithText(root, text)); }

    run_app::PreviewPage* livePreview() const
    {
        QQuickItem* holder = findInWindow(root, QStringLiteral("editor.preview"));
        return holder ? holder->findChild<run_app::PreviewPage*>() : nullptr;
    }
};

TEST_F(VarnelCustomerChatEditorEndToEndTest, ARequestFromTheComposerIsFollowedToTheNewRevisionInThePreview)
{
    ASSERT_TRUE(signInWithTheStandInAsWebOrigin());
    ASSERT_TRUE(openSearch()) << "Ctrl+K opened no search: " << texts();
    typeText(*window, QStringLiteral("단골 카페"));
    drawFrames(*window, 5);
    QTest::keyClick(window.get(), Qt::Key_Return);
    ASSERT_TRUE(pumpUntil([&] { return shownKey("editor.conversation") && !shownKey("customer.command-search"); }, kStepLimit))
        << texts();
    ASSERT_TRUE(pumpUntil([&] { return showsText(QStringLiteral("메뉴에 시즌 음료 넣기")); }, kStepLimit))
        << "the newest conversation's requests: " << texts();
    run_app::PreviewPage* before = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (before = livePreview()) != nullptr; }, kStepLimit))
        << texts();
    EXPECT_TRUE(before->url().contains(QStringLiteral("revision-2c"))) << before->url().toStdString();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-chat-editor-walk.png")));

    ASSERT_TRUE(typeInto(QStringLiteral("editor.composer.field"), QStringLiteral("메뉴에 디저트 넣어 주세요"))) << texts();
    drawFrames(*window, 3);
    ASSERT_TRUE(pressUntil(QStringLiteral("editor.composer.send"), [&] { return shownKey("editor.progress"); })) << texts();
    EXPECT_TRUE(showsText(QStringLiteral("화면 고치기")));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-chat-editor-walk-progress.png")));

    ASSERT_TRUE(pumpUntil([&] { return !shownKey("editor.progress") && showsText(QStringLiteral("방금 반영됐어요")); }, kStepLimit))
        << texts();
    EXPECT_TRUE(showsText(QStringLiteral("메뉴에 디저트 넣어 주세요"))) << "the saved request: " << texts();
    EXPECT_TRUE(showsText(QStringLiteral("미리보기에 반영"))) << "its steps: " << texts();
    run_app::PreviewPage* after = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        after = livePreview();
        return after && !after->url().contains(QStringLiteral("revision-2c")) && after->loadCount() > 0;
    }, kStepLimit)) << (after ? after->url().toStdString() : std::string("no preview"));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-chat-editor-walk-applied.png")));

    // "변경 기록" → "되돌리기" on the version before, then "다시 적용".
    const QString newRevision = after->url();
    ASSERT_TRUE(pressUntil(QStringLiteral("editor.history.toggle"), [&] { return shownKey("editor.revision.revision-2c.restore"); }))
        << texts();
    ASSERT_TRUE(pressUntil(QStringLiteral("editor.revision.revision-2c.restore"), [&] { return shownKey("editor.restore.notice"); }))
        << texts();
    ASSERT_TRUE(pumpUntil([&] { return livePreview() && livePreview()->url().contains(QStringLiteral("revision-2c")); }, kStepLimit));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-chat-editor-walk-restored.png")));
    ASSERT_TRUE(pressUntil(QStringLiteral("editor.restore.reapply"), [&] { return !shownKey("editor.restore.notice"); })) << texts();
    ASSERT_TRUE(pumpUntil([&] { return livePreview() && livePreview()->url() == newRevision; }, kStepLimit));
    EXPECT_TRUE(showsText(QStringLiteral("방금 반영됐어요"))) << texts();

    // The filter's "코드": the stand-in's files of the current revision, README.md open first.
    QQuickItem* code = app::testing::itemWithText(findInWindow(root, QStringLiteral("editor.appbar.filter")), QStringLiteral("코드"));
    ASSERT_TRUE(shown(code)) << texts();
    ASSERT_TRUE(pumpUntil([&] {
        click(*window, code);
        return pumpUntil([&] { return shownKey("source.surface"); }, std::chrono::seconds(2));
    }, kStepLimit)) << texts();
    EXPECT_FALSE(shownKey("editor.conversation"));
    EXPECT_TRUE(pumpUntil([&] { return showsText(QStringLiteral("README.md")); }, kStepLimit)) << texts();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-chat-editor-walk-code.png")));
}

} // namespace
} // namespace varnel::app::customer_chat_editor_walk
