// The base editor's view over its state, found by keys: what each phase shows in the chat, the top
// bar and the stage, and the buttons that fill the composer.

#include "customer_app/editor/customer_base_editor_page.h"

#include "customer_app/source/customer_source_view_state.h"
#include "customer_app/tests/base_preview/base_preview_scene.h"
#include "customer_app/tests/editor/customer_base_editor_fixture.h"

namespace varnel::customer_app::testing {
namespace {

using vexa_kit::KitScene;

// Puts the real view over the base fixture's state in a dark-themed scene. A test opens the state
// first and then calls show, because the view is given a plain pointer to that state.
class CustomerBaseEditorViewTest : public CustomerBaseEditorFixture {
protected:
    // The order matters: the view goes first, as it points at the state and lives in the scene,
    // then the state with its preview page, then the scene. A test that never showed the view has
    // a null pointer here, and deleting that does nothing.
    void TearDown() override
    {
        delete view.data();
        state.reset();
        scene.reset();
        CustomerBaseEditorFixture::TearDown();
    }

    // Returns false after recording the scene's errors, so callers assert on it and stop before
    // looking up items that do not exist.
    bool show(int width = 1280)
    {
        scene = std::make_unique<KitScene>(QStringLiteral("Item { objectName: \"host\"; anchors.fill: parent }"),
                                           QStringList{QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")},
                                           QSize(width, 800), QStringLiteral("VarnelTheme.dark"));
        if (!scene->ok()) {
            ADD_FAILURE() << scene->errors();
            return false;
        }
        view = makeCustomerBaseEditor(scene->engine(), state.get(), false, scene->item(QStringLiteral("host")));
        frames();
        return view != nullptr;
    }

    // Moves the scene on by 4 × 50 ms, 200 ms in all, and takes a picture, so that a change of
    // phase has reached the items before they are looked up.
    void frames()
    {
        for (int i = 0; i < 4; ++i)
            scene->step(std::chrono::milliseconds(50));
        scene->grab();
    }

    bool shown(const char* key) const { return shownKey(*scene, QString::fromLatin1(key)); }
    QString text(const char* key) const
    {
        // A missing item reads as empty text, so the comparison in the test fails instead of the
        // test crashing.
        QQuickItem* found = scene->item(QString::fromLatin1(key));
        return found ? found->property("text").toString() : QString();
    }

    QString badge() const { return scene->item(QStringLiteral("customer.stage.badge"))->property("label").toString(); }

    // The visible items keyed `key` below `under`.
    static int count(QQuickItem* under, const QString& key)
    {
        // Visibility in Qt Quick includes the parents', so an item under a hidden part is not
        // counted even though the walk goes down into it.
        int found = under->objectName() == key && under->isVisible() ? 1 : 0;
        for (QQuickItem* child : under->childItems())
            found += count(child, key);
        return found;
    }

    // The visible texts below `under` that read `text`.
    static int texts(QQuickItem* under, const QString& text)
    {
        // The whole text has to match. An item that passes its text on to an inner label would
        // count twice, which is why the tests expect an exact number.
        int found = under->isVisible() && under->property("text").toString() == text ? 1 : 0;
        for (QQuickItem* child : under->childItems())
            found += texts(child, text);
        return found;
    }

    std::unique_ptr<KitScene> scene;
    // Clears itself if the view is destroyed along with its parent in the scene, so the teardown
    // cannot delete it a second time.
    QPointer<QQuickItem> view;
};

TEST_F(CustomerBaseEditorViewTest, AFreshAppOpensDimmedThenOffersTheExamples)
{
    signInWith(Json::array());
    startFresh();
    open();
    ASSERT_TRUE(show());
    EXPECT_TRUE(shown("customer.base.editor"));
    EXPECT_TRUE(shown("customer.base.opening"));
    EXPECT_TRUE(shown("customer.base.dim")) << "the device takes no input while the app opens";
    EXPECT_EQ(texts(view, QStringLiteral("기본 앱을 여는 중이에요. 10초쯤 걸려요.")), 1);
    // Of the three steps the first is done and the second is current, which leaves one to wait.
    EXPECT_EQ(texts(view, QStringLiteral("대기")), 1) << "only the waiting step is tagged";
    EXPECT_EQ(badge(), u"미리보기 준비 중");
    EXPECT_FALSE(shown("editor.history.toggle"));
    EXPECT_FALSE(shown("editor.export"));
    // The page is put in a holder inside the stage, hence the two steps up to the named item.
    EXPECT_EQ(state->previewItem()->parentItem()->parentItem()->objectName(), u"customer.base.preview") << "the page sits in the stage";

    loaded(controller->project()->previewUrl->toString());
    frames();
    EXPECT_TRUE(shown("customer.base.ready"));
    // The dimming item has to be gone, not just hidden, so the lookup itself must find nothing.
    EXPECT_FALSE(scene->item(QStringLiteral("customer.base.dim")));
    EXPECT_TRUE(shown("editor.history.toggle"));
    EXPECT_TRUE(shown("editor.export"));
    // An example only fills the composer; sending stays with the customer.
    clickKey(*scene, QStringLiteral("customer.base.example.0"));
    EXPECT_EQ(state->composer()->text(), kNailShop);
}

TEST_F(CustomerBaseEditorViewTest, TheCustomisationShowsTheCustomersWordsTheStepsAndTheResult)
{
    signInWith(Json::array());
    startFresh();
    open();
    loaded(controller->project()->previewUrl->toString());
    ASSERT_TRUE(show());
    // Fills the composer as an example button would, and the real send button then starts the
    // build.
    state->suggest(kNailShop);
    clickKey(*scene, QStringLiteral("editor.composer.send"));
    settle();
    frames();
    ASSERT_TRUE(shown("customer.base.converting"));
    EXPECT_EQ(texts(view, QStringLiteral("네일샵 예약 앱으로 맞추고 있어요. 이름 · 메뉴 · 색을 함께 바꿔요.")), 1);
    EXPECT_EQ(count(view, QStringLiteral("customer.chat.request")), 1);
    EXPECT_EQ(texts(view, kNailShop), 1);
    EXPECT_TRUE(shown("customer.base.stop"));
    EXPECT_EQ(texts(view, QStringLiteral("대기")), 1);

    passSeconds(3);
    settle();
    frames();
    ASSERT_TRUE(shown("customer.base.converted"));
    EXPECT_TRUE(shown("customer.base.converted-card"));
    EXPECT_EQ(text("customer.base.converted-title"), u"반짝네일 앱으로 바꿨어요");
    // The customer's words stay in the chat once through both phases. The saved message of the
    // same customisation must not add a second bubble, as the next check shows.
    EXPECT_EQ(count(view, QStringLiteral("customer.chat.request")), 1);
    EXPECT_EQ(count(view, QStringLiteral("editor.message.bubble")), 0) << "the customisation is not repeated";
    // Index 2 is the third follow-up, 로고 넣기, which the button turns into a full request by adding
    // 해 주세요.
    clickKey(*scene, QStringLiteral("customer.base.follow-up.2"));
    EXPECT_EQ(state->composer()->text(), u"로고 넣기 해 주세요.");
    clickKey(*scene, QStringLiteral("customer.base.share"));
    EXPECT_EQ(controller->page(), CustomerPage::share);
}

TEST_F(CustomerBaseEditorViewTest, TheUntouchedBaseAppWithoutAPageShowsTheSampleShop)
{
    signInWith(Json::array({customerTestApp("app-1", "예시 앱")}));
    // No preview builder is given, so no web page can be made even though the web origin is in
    // place, and the untouched app falls back to the sample.
    state = std::make_unique<CustomerBaseEditorState>(CustomerBaseEditorInputs{.controller = controller.get(), .timers = &time, .clock = &time});
    settle();
    ASSERT_TRUE(show());
    EXPECT_TRUE(shown("base.preview.viewport"));
    EXPECT_FALSE(shown("customer.base.preview.none"));
    EXPECT_EQ(badge(), u"샘플 데이터로 보여요");
}

TEST_F(CustomerBaseEditorViewTest, TheCodeModeShowsTheSourceOfTheRevisionAndItsRequestLineGoesToTheChat)
{
    signInWith(Json::array({customerTestApp("app-1", "반짝네일", {"기본 앱", "반짝네일 앱으로 맞췄어요"})}));
    open();
    ASSERT_TRUE(show());
    // The place for the source is there from the start, but its state is only made once the code
    // is opened.
    EXPECT_FALSE(scene->item(QStringLiteral("customer.base.source"))->findChild<CustomerSourceViewState*>()) << "built on first use";
    state->openCode();
    settle();
    frames();
    ASSERT_TRUE(shown("customer.base.source"));
    auto* source = scene->item(QStringLiteral("customer.base.source"))->findChild<CustomerSourceViewState*>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->property("projectId").toString(), u"app-1");
    // The app has two revision names, so its current revision is the second, and that is the one
    // whose source is shown.
    EXPECT_EQ(source->property("revisionId").toString(), u"app-1-rev-2");
    // Sent straight from the source's state, with the line already worded, to test the path from
    // there to the composer without picking lines on screen.
    emit source->lineRequested(QStringLiteral("lib/main.dart의 3–5번째 줄을 고쳐 주세요.\n"));
    frames();
    EXPECT_EQ(state->composer()->text(), u"lib/main.dart의 3–5번째 줄을 고쳐 주세요.\n");
    EXPECT_FALSE(state->codeOpen());
    EXPECT_FALSE(shown("customer.base.source"));
    EXPECT_TRUE(shown("customer.base.ready"));
}

} // namespace
} // namespace varnel::customer_app::testing
