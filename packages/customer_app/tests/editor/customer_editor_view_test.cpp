// The chat editor's page over its state in a scene: only "첫 앱 만들기" without an app; the stage with
// its device frame and the placeholder until the app has a preview address; the live preview made
// once per revision and kept in its holder when the mode changes.

#include "customer_app/editor/customer_editor_state.h"
#include "customer_app/tests/base_preview/base_preview_scene.h"
#include "customer_app/tests/controller/customer_controller_test_support.h"
#include "customer_app/tests/support/customer_test_apps.h"

#include <QQmlComponent>

namespace varnel::customer_app::testing {
namespace {

using vexa_kit::KitScene;

// The tests call seed() and then show(), because the page is handed the controller when it is
// made. The page exists from show() on, so editor() may be used only after that. Every address and
// token given to the preview builder is kept in built, and its length is how a test counts the
// previews made.
class CustomerEditorViewTest : public CustomerControllerFixture {
protected:
    void TearDown() override
    {
        // The page was made by the scene's engine and got only a visual parent, which does not own
        // it. It is therefore deleted here by hand, while the engine is still alive; deleting a
        // null page is harmless when show() was not reached.
        delete page;
        scene.reset();
        settle();
        CustomerControllerFixture::TearDown();
    }

    // A test may call this again with the page open: putting the account anew with a changed
    // project list and signing in again is how a new state reaches the page.
    void seed(Json projects)
    {
        fake->putAccount(Json{{"email", kAdminEmail}, {"plan", "admin"}, {"projects", std::move(projects)},
                              {"conversations", Json::object()}});
        signInAs(userId);
    }

    void show()
    {
        scene = std::make_unique<KitScene>(QStringLiteral("Item { objectName: \"slot\"; anchors.fill: parent }"),
                                           QStringList{QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")},
                                           QSize(1200, 800), QStringLiteral("VarnelTheme.dark"));
        ASSERT_TRUE(scene->ok()) << scene->errors();
        QQuickItem* slot = scene->item(QStringLiteral("slot"));
        QQmlComponent component(&scene->engine(), QUrl(QStringLiteral("qrc:/varnel/customer_app/CustomerEditor.qml")));
        // The controller is passed as an initial property so that it is set before creation
        // completes and the page's bindings do not start from a missing one. A component that
        // fails to load gives null, and the assertion below then prints its errors.
        QObject* made = component.createWithInitialProperties(
            {{QStringLiteral("controller"), QVariant::fromValue<QObject*>(controller.get())}}, qmlContext(slot));
        page = qobject_cast<QQuickItem*>(made);
        ASSERT_NE(page, nullptr) << component.errorString().toStdString();
        page->setParentItem(slot);
        page->setSize(slot->size());
        // The builder returns a bare item in place of a live preview. Its object name lets a test
        // find it in the scene.
        editor()->setPreviewBuilder([this](const QString& address, int token) -> QQuickItem* {
            built << qMakePair(address, token);
            auto* item = new QQuickItem;
            item->setObjectName(QStringLiteral("test.preview"));
            return item;
        });
        settle();
        scene->grab();
    }

    CustomerEditorState* editor() const { return page->property("editor").value<CustomerEditorState*>(); }
    bool shownKey(const char* key) const { return varnel::customer_app::testing::shownKey(*scene, QLatin1String(key)); }

    std::unique_ptr<KitScene> scene;
    QQuickItem* page = nullptr;
    QList<QPair<QString, int>> built;
};

TEST_F(CustomerEditorViewTest, WithoutAnAppOnlyTheFirstAppButtonShows)
{
    seed(Json::array());
    show();
    EXPECT_TRUE(shownKey("editor.first-app"));
    EXPECT_FALSE(shownKey("editor.conversation"));
    EXPECT_FALSE(shownKey("editor.stage"));
    clickKey(*scene, QStringLiteral("editor.first-app"));
    EXPECT_EQ(controller->page(), CustomerPage::home);
}

TEST_F(CustomerEditorViewTest, TheStageWaitsForAnAddressAndKeepsThePreviewAcrossModes)
{
    Json app = customerTestApp("app-1", "카페", {"기본 앱", "메뉴 바꾸기"});
    seed(Json::array({app}));
    show();
    EXPECT_TRUE(shownKey("editor.stage"));
    EXPECT_TRUE(shownKey("editor.conversation"));
    EXPECT_NE(scene->item(QStringLiteral("editor.device")), nullptr);
    EXPECT_TRUE(shownKey("editor.preview.placeholder"));
    EXPECT_TRUE(built.isEmpty());

    // Same app id, now with a preview, so the page already on screen has to change from the
    // placeholder to the preview.
    app["preview"] = true;
    seed(Json::array({app}));
    scene->grab();
    ASSERT_EQ(built.size(), 1);
    EXPECT_TRUE(built[0].first.contains(QStringLiteral("app-1-rev-2"))) << built[0].first.toStdString();
    // The expected token is computed from the second of the app's two revisions, so a token made
    // from the first would fail here.
    EXPECT_EQ(built[0].second, customerPreviewReloadToken(QStringLiteral("app-1-rev-2")));
    QQuickItem* preview = scene->item(QStringLiteral("test.preview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(shownKey("editor.preview.placeholder"));

    // One frame is grabbed in the other mode and one after returning with the history toggled, so
    // a preview remade on drawing would show up in the count. Comparing the pointer as well proves
    // that the scene still holds the very same item.
    editor()->setMode(true);
    scene->grab();
    editor()->setMode(false);
    editor()->toggleHistory();
    scene->grab();
    EXPECT_EQ(built.size(), 1) << "no mode or overlay makes the preview again";
    EXPECT_EQ(scene->item(QStringLiteral("test.preview")), preview);
}

// The token has to be repeatable: the stage test computes it a second time and compares it with
// the one the builder received.
TEST(CustomerEditorReloadToken, ChangesWithTheRevisionAndIsZeroWithout)
{
    EXPECT_EQ(customerPreviewReloadToken(QString()), 0);
    EXPECT_EQ(customerPreviewReloadToken(QStringLiteral("rev-1")), customerPreviewReloadToken(QStringLiteral("rev-1")));
    EXPECT_NE(customerPreviewReloadToken(QStringLiteral("rev-1")), customerPreviewReloadToken(QStringLiteral("rev-2")));
}

} // namespace
} // namespace varnel::customer_app::testing
