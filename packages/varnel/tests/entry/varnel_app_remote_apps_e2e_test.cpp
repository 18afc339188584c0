// The customer's full-stack app in the whole entry on a real X display: the development seed's
// customer opens "동네 책방" from the command search, whose resting work session opening the app turns
// on again until the stand-in's preview page shows in the stage, and sends a request that runs
// through its progress chips to its answer. Runs only under scripts/with-throwaway-desktop.sh (the
// CTest entry of label e2e).

#include "varnel/tests/entry/varnel_app_customer_walk.h"

#include "run_app/preview/preview_page.h"

namespace varnel::app::remote_apps_walk {
namespace {

using app::testing::drawFrames;
using app::testing::findInWindow;
using app::testing::saveWindowAfterFrames;
using app::testing::shown;
using app::testing::shownTextsIn;
using app::testing::typeText;
using varnel::testing::pumpUntil;

class VarnelRemoteAppsEndToEndTest : public app::testing::CustomerWalk {
protected:
    VarnelRemoteAppsEndToEndTest() : CustomerWalk(QStringLiteral("remote-apps")) {}

    std::string previewDescription() const
    {
        QQuickItem* editor = findInWindow(root, QStringLiteral("customer.remote.editor"));
        auto* preview = editor ? editor->property("preview").value<QQuickItem*>() : nullptr;
        QObject* model = editor ? editor->property("model").value<QObject*>() : nullptr;
        return (preview ? std::string(preview->metaObject()->className()) : std::string("no preview")) + " for "
               + (model ? model->property("previewUrl").toString().toStdString() : std::string());
    }

    // The page in the stage's preview, once the stage shows one.
    run_app::PreviewPage* stagePage() const
    {
        QQuickItem* editor = findInWindow(root, QStringLiteral("customer.remote.editor"));
        auto* preview = editor ? editor->property("preview").value<QQuickItem*>() : nullptr;
        if (!preview)
            return nullptr;
        if (auto* page = qobject_cast<run_app::PreviewPage*>(preview))
            return page;
        return preview->findChild<run_app::PreviewPage*>();
    }
};

TEST_F(VarnelRemoteAppsEndToEndTest, TheCustomerOpensTheBookshopWakesItsSessionAndSendsARequest)
{
    ASSERT_TRUE(signInWithTheStandInAsWebOrigin());
    // "내 앱" loads the full-stack apps, which the command search then lists.
    ASSERT_TRUE(pressUntil(QStringLiteral("customer.nav.apps"), [&] { return !requestsTo(QStringLiteral("/customerRemote/snapshot")).isEmpty(); }))
        << texts();
    drawFrames(*window, 5);
    ASSERT_TRUE(openSearch()) << "Ctrl+K opened no search: " << texts();
    typeText(*window, QStringLiteral("동네 책방"));
    ASSERT_TRUE(pumpUntil([&] { return !shownTextsIn(root).contains(QStringLiteral("검색 결과가 없어요")); }, kStepLimit)) << texts();
    drawFrames(*window, 5);
    QTest::keyClick(window.get(), Qt::Key_Return);
    ASSERT_TRUE(pumpUntil([&] { return shownKey("customer.remote.editor.remote-1"); }, kStepLimit)) << texts();
    EXPECT_EQ(textOf("customer.remote.name"), QStringLiteral("동네 책방"));

    // Opening the app turns its resting work session on again; the stage then shows the stand-in's
    // preview page.
    ASSERT_TRUE(pumpUntil([&] { return shownKey("customer.remote.stage"); }, kStepLimit)) << texts();
    run_app::PreviewPage* page = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (page = stagePage()) && page->loadCount() > 0; }, kStepLimit)) << texts() << " | " << previewDescription();
    EXPECT_TRUE(page->url().endsWith(QStringLiteral("remote/remote-1/index.html"))) << page->url().toStdString();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/remote-apps-walk-stage.png")));

    // A request through the composer, then its progress to its answer.
    ASSERT_TRUE(typeInto(QStringLiteral("editor.composer.field"), QStringLiteral("영업시간을 더 크게 보여 주세요"))) << texts();
    drawFrames(*window, 3);
    // The composer is cleared once the service took the request.
    ASSERT_TRUE(pressUntil(QStringLiteral("editor.composer.send"), [&] { return textOf("editor.composer.field").isEmpty(); }))
        << texts();
    // The stand-in answers with the request it carried out.
    ASSERT_TRUE(pumpUntil([&] { return shownTextsIn(root).contains(QStringLiteral("요청하신 내용을 반영했어요: 영업시간을 더 크게 보여 주세요")); },
                          kStepLimit))
        << texts();
    EXPECT_TRUE(shownTextsIn(root).contains(QStringLiteral("화면을 고치고 있어요"))) << "its progress stays as chips: " << texts();
    EXPECT_FALSE(shownKey("customer.remote.cancel")) << "the turn has ended";
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/remote-apps-walk-answer.png")));
}

} // namespace
} // namespace varnel::app::remote_apps_walk
