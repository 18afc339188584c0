// The base editor in the whole entry on a real X display: the development seed's starter presses
// "이 앱으로 시작", waits for the new app's own page to load in the stage, describes the shop in one
// line and sees the customised app with the stand-in's page of its new revision. The stand-in is the
// web origin here, so its pages pass the preview guard. Runs only under
// scripts/with-throwaway-desktop.sh (the CTest entry of label e2e).

#include "varnel/tests/entry/varnel_app_customer_walk.h"

#include "run_app/preview/preview_page.h"

namespace varnel::app::customer_base_editor_walk {
namespace {

using app::testing::drawFrames;
using app::testing::findInWindow;
using app::testing::saveWindowAfterFrames;
using varnel::testing::pumpUntil;

const QString kNailShop = QStringLiteral("강남에 있는 네일샵이에요. 이름은 반짝네일");

class VarnelCustomerBaseEditorEndToEndTest : public app::testing::CustomerWalk {
protected:
    VarnelCustomerBaseEditorEndToEndTest() : CustomerWalk(QStringLiteral("customer-base-editor")) {}

    // The page the stage shows, or null.
    run_app::PreviewPage* stagePage() const
    {
        QQuickItem* stage = findInWindow(root, QStringLiteral("customer.base.stage"));
        return stage ? qobject_cast<run_app::PreviewPage*>(findInWindow(stage, QStringLiteral("run.preview.web_view"))) : nullptr;
    }

    // The web view's title: the stand-in's shop page names the app's shop there.
    QString stageTitle() const
    {
        run_app::PreviewPage* page = stagePage();
        auto* web = page ? page->findChild<QQuickItem*>(QStringLiteral("varnel.preview.page")) : nullptr;
        return web && !web->property("loading").toBool() ? web->property("title").toString() : QString();
    }
};

TEST_F(VarnelCustomerBaseEditorEndToEndTest, TheStarterTurnsTheBaseAppIntoTheNailShop)
{
    const auto ownOrigin = [this](VarnelAppHost&) { environment.set("VARNEL_WEB_ORIGIN", qgetenv("VARNEL_API_BASE")); };
    ASSERT_TRUE(startEntry(QStringLiteral(VARNEL_WALK_DEV_SEED), {}, ownOrigin));
    ASSERT_TRUE(signInByEmail(QStringLiteral("starter@example.test")));
    ASSERT_TRUE(pumpUntil([&] { return shownKey("customer.base.start-button"); }, kStepLimit)) << texts();
    drawFrames(*window);

    ASSERT_TRUE(pressUntil(QStringLiteral("customer.base.start-button"), [&] { return shownKey("customer.base.editor"); })) << texts();
    // The app's own page loads well inside the 12 s the editor would otherwise wait.
    ASSERT_TRUE(pumpUntil([&] { return shownKey("customer.base.ready"); }, kStepLimit)) << texts();
    run_app::PreviewPage* first = stagePage();
    ASSERT_NE(first, nullptr) << "the stage shows the app's own page";
    const QString firstAddress = first->url();
    EXPECT_TRUE(firstAddress.contains(QStringLiteral("/preview/"))) << firstAddress.toStdString();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-base-editor-ready.png")));

    ASSERT_TRUE(typeInto(QStringLiteral("editor.composer.field"), kNailShop));
    QQuickItem* composer = app::testing::textInputIn(findInWindow(root, QStringLiteral("editor.composer.field")));
    ASSERT_TRUE(pumpUntil([&] { return composer->property("text").toString() == kNailShop; }, kStepLimit))
        << composer->property("text").toString().toStdString();
    ASSERT_TRUE(pressUntil(QStringLiteral("editor.composer.send"),
                           [&] { return shownKey("customer.base.converting") || shownKey("customer.base.converted"); }))
        << texts();

    ASSERT_TRUE(pumpUntil([&] { return shownKey("customer.base.converted-card"); }, kStepLimit)) << texts();
    EXPECT_EQ(textOf("customer.base.converted-title"), QStringLiteral("반짝네일 앱으로 바꿨어요"));
    ASSERT_TRUE(pumpUntil([&] { return stageTitle() == QStringLiteral("반짝네일"); }, kStepLimit))
        << "the stage's page: " << (stagePage() ? stagePage()->url().toStdString() : std::string("none"));
    EXPECT_NE(stagePage()->url(), firstAddress) << "the new revision's page";
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/customer-base-editor-converted.png")));
}

} // namespace
} // namespace varnel::app::customer_base_editor_walk
