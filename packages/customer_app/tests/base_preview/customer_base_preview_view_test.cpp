/*
 * Shows the sample booking app in a scene at phone, tablet and desktop sizes and checks what
 * appears as it is used. Items are found by key; clickKey sends mouse events to the window and
 * draws a frame before and after, so its results can be read at once. Where a test changes the
 * model directly, it draws a frame itself before looking at items that have to be created or
 * removed. The view and the test work on the same model, taken from the view's sample property.
 * The last test covers the viewport that scales the sample to the space it is given.
 */
#include "customer_app/base_preview/customer_base_preview_model.h"
#include "customer_app/base_preview/customer_base_preview_palette.h"
#include "customer_app/tests/base_preview/base_preview_scene.h"
#include "ui/preview/varnel_preview_viewport.h"

#include <QQmlProperty>

namespace varnel::customer_app::testing {
namespace {

using vexa_kit::KitScene;
using vexa_kit::ManualAnimationDriver;

const QStringList kImports{QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")};

std::unique_ptr<KitScene> showPreview(QSize size)
{
    // The view and the window get the same size; the view's width then decides the layout.
    return std::make_unique<KitScene>(
            QStringLiteral("CustomerBasePreview { objectName: \"view\"; width: %1; height: %2 }").arg(size.width()).arg(size.height()),
            kImports, size);
}

CustomerBasePreviewModel* sampleOf(const KitScene& scene)
{
    // This is the view's own model, so calls on it and clicks in the scene change the same state.
    return scene.item(QStringLiteral("view"))->property("sample").value<CustomerBasePreviewModel*>();
}

QString textOf(const KitScene& scene, const QString& key)
{
    QQuickItem* item = scene.item(key);
    // A missing item gives an empty string, so a comparison with real text fails without a crash.
    return item ? item->property("text").toString() : QString();
}

QString labelOf(const KitScene& scene, const QString& key)
{
    QQuickItem* item = scene.item(key);
    return item ? item->property("label").toString() : QString();
}

bool enabledKey(const KitScene& scene, const QString& key)
{
    QQuickItem* item = scene.item(key);
    // Reads the enabledNow property of the button; a missing item counts as disabled.
    return item && item->property("enabledNow").toBool();
}

int selectedNavigation(const KitScene& scene)
{
    // The navigation item is used without a null check, so call this only in a layout that has it.
    return scene.item(QStringLiteral("base.preview.navigation"))->property("selectedIndex").toInt();
}

TEST(CustomerBasePreviewPhone, TheHomePageShowsTwoServicesAndAQuickActionKeepsHomeSelected)
{
    // Before the scene, so it outlives it.
    ManualAnimationDriver animations;
    auto scene = showPreview({393, 852});
    ASSERT_TRUE(scene->ok()) << scene->errors();
    scene->grab();
    EXPECT_TRUE(shownKey(*scene, QStringLiteral("base.preview.phone")));
    EXPECT_TRUE(shownKey(*scene, QStringLiteral("base.preview.home")));
    EXPECT_EQ(textOf(*scene, QStringLiteral("base.preview.title")), u"단골 예약");
    EXPECT_NE(scene->item(QStringLiteral("base.preview.service.1")), nullptr);
    // Checked as null and not as hidden: the item for a third service is not created on the
    // phone's home page.
    EXPECT_EQ(scene->item(QStringLiteral("base.preview.service.2")), nullptr) << "the home lists the first two only";
    EXPECT_FALSE(shownKey(*scene, QStringLiteral("base.preview.back")));
    // Lets the surfaces finish their colour moves, so the screenshots show the final look.
    settleLook(*scene);
    scene->saveScreenshots(QStringLiteral("customer-base-preview-phone-home"), animations);

    // The quick action opens a page over the home tab: the title and the back button change, the
    // selected tab does not.
    clickKey(*scene, QStringLiteral("base.preview.home.action.전화"));
    EXPECT_EQ(textOf(*scene, QStringLiteral("base.preview.title")), u"가게에 전화하기");
    EXPECT_TRUE(shownKey(*scene, QStringLiteral("base.preview.back")));
    EXPECT_EQ(selectedNavigation(*scene), 0);
    // Kept for the end of the test, where the contact entry on the last tab must lead to the same
    // text.
    const QString contact = textOf(*scene, QStringLiteral("base.preview.detail.text"));
    EXPECT_EQ(contact, u"샘플 연락처예요. 내 가게로 바꾸면 실제 번호로 바뀌어요.");

    // Item 0 is the tab already selected, so this press has just the open page to close.
    clickKey(*scene, QStringLiteral("varnel.vexa_kit.navigationBar.item.0"));
    EXPECT_TRUE(sampleOf(*scene)->openPage().isEmpty()) << "choosing the current tab closes the page";
    EXPECT_TRUE(shownKey(*scene, QStringLiteral("base.preview.home")));

    clickKey(*scene, QStringLiteral("varnel.vexa_kit.navigationBar.item.3"));
    // This time the page lies over tab 3, and that tab is the one that stays selected.
    clickKey(*scene, QStringLiteral("base.preview.my.contact"));
    EXPECT_EQ(textOf(*scene, QStringLiteral("base.preview.detail.text")), contact);
    EXPECT_EQ(selectedNavigation(*scene), 3);
}

TEST(CustomerBasePreviewPhone, ABookingFromTheServiceListEndsOnMyBookings)
{
    // Before the scene, so it outlives it.
    ManualAnimationDriver animations;
    auto scene = showPreview({393, 852});
    ASSERT_TRUE(scene->ok()) << scene->errors();
    clickKey(*scene, QStringLiteral("varnel.vexa_kit.navigationBar.item.1"));
    EXPECT_NE(scene->item(QStringLiteral("base.preview.service.3")), nullptr) << "the services tab lists all four";
    // The list takes the phone's width less a margin of 20 on each side: 353.
    EXPECT_EQ(scene->item(QStringLiteral("base.preview.services"))->width(), 393 - 2 * 20);
    clickKey(*scene, QStringLiteral("base.preview.service.3"));
    EXPECT_EQ(textOf(*scene, QStringLiteral("base.preview.title")), u"샘플 예약");
    // The pressed service arrives already marked, but without a time the confirm button stays
    // disabled.
    EXPECT_EQ(labelOf(*scene, QStringLiteral("base.preview.booking.service.3")), u"가족 이용 · 55,000원 · 선택됨");
    EXPECT_FALSE(enabledKey(*scene, QStringLiteral("base.preview.booking.confirm")));

    // Moves the choice away from the service that opened the page, so the booking at the end shows
    // that the later choice counts.
    clickKey(*scene, QStringLiteral("base.preview.booking.service.0"));
    clickKey(*scene, QStringLiteral("base.preview.booking.time.10:30"));
    EXPECT_EQ(labelOf(*scene, QStringLiteral("base.preview.booking.time.10:30")), u"10:30 · 선택됨");
    EXPECT_TRUE(enabledKey(*scene, QStringLiteral("base.preview.booking.confirm")));
    settleLook(*scene);
    scene->saveScreenshots(QStringLiteral("customer-base-preview-phone-booking"), animations);

    clickKey(*scene, QStringLiteral("base.preview.booking.confirm"));
    EXPECT_EQ(selectedNavigation(*scene), 2);
    EXPECT_EQ(textOf(*scene, QStringLiteral("base.preview.bookings.title")), u"샘플 예약 완료");
    EXPECT_EQ(textOf(*scene, QStringLiteral("base.preview.bookings.booking")), u"프리미엄 이용 · 10:30");

    // The earlier service and time are still chosen, so the new booking can be confirmed without
    // another choice.
    clickKey(*scene, QStringLiteral("base.preview.bookings.new"));
    EXPECT_EQ(labelOf(*scene, QStringLiteral("base.preview.booking.service.0")), u"프리미엄 이용 · 40,000원 · 선택됨");
    EXPECT_TRUE(enabledKey(*scene, QStringLiteral("base.preview.booking.confirm")));
}

TEST(CustomerBasePreviewPhone, TheBodyStartsAtTheTopAfterEveryMove)
{
    auto scene = showPreview({393, 600});
    ASSERT_TRUE(scene->ok()) << scene->errors();
    scene->grab();
    QQuickItem* body = scene->item(QStringLiteral("base.preview.body"));
    ASSERT_NE(body, nullptr);
    // The position is set directly, without a drag, so no movement is left running that could
    // change it later.
    body->setProperty("contentY", 300);
    sampleOf(*scene)->openDetail(QStringLiteral("샘플 예약"));
    // Read with no frame in between: the position must go back to 0 during the model's call
    // itself.
    EXPECT_EQ(body->property("contentY").toDouble(), 0);
    body->setProperty("contentY", 100);
    // Tab 0 is already selected, so here it is closing the page that counts as the move.
    sampleOf(*scene)->chooseTab(0);
    EXPECT_EQ(body->property("contentY").toDouble(), 0);
}

TEST(CustomerBasePreviewLayouts, AWidthChangeSwitchesTheLayoutAndKeepsTheState)
{
    auto scene = showPreview({1280, 900});
    ASSERT_TRUE(scene->ok()) << scene->errors();
    QQuickItem* view = scene->item(QStringLiteral("view"));
    // Starts as a desktop and shrinks to a phone before any state is set, so the state is made in
    // a layout the view has switched to.
    view->setWidth(393);
    scene->grab();
    CustomerBasePreviewModel* sample = sampleOf(*scene);
    // The tab comes first, because choosing one closes the open page.
    sample->chooseTab(1);
    sample->pressService(3);
    sample->chooseTime(QStringLiteral("11:00"));
    sample->chooseCategory(QStringLiteral("이용권"));
    sample->openDetail(QStringLiteral("샘플 예약"));
    // The widths lie on both sides of each limit, 599 and 600, 1199 and 1200, and step from phone
    // straight to desktop and back down to tablet.
    const struct {
        double width;
        const char* shown;
    } cases[] = {{600, "base.preview.tablet"}, {599, "base.preview.phone"}, {1200, "base.preview.desktop"}, {1199, "base.preview.tablet"}};
    for (const auto& c : cases) {
        view->setWidth(c.width);
        scene->grab();
        EXPECT_TRUE(shownKey(*scene, QLatin1String(c.shown))) << c.width;
        // The same pointer as before the switch: the layouts share one model. A new one for each
        // layout would lose the tab, the page and the choices checked below.
        EXPECT_EQ(sampleOf(*scene), sample) << c.width;
        EXPECT_EQ(sample->selectedTab(), 1);
        EXPECT_EQ(sample->openPage(), u"샘플 예약");
        EXPECT_EQ(sample->selectedService(), 3);
        EXPECT_EQ(sample->selectedTime(), u"11:00");
        EXPECT_EQ(sample->category(), u"이용권");
        // The label is looked up again at each width, so the layout now shown has to display the
        // kept choice as well.
        EXPECT_EQ(labelOf(*scene, QStringLiteral("base.preview.booking.service.3")), u"가족 이용 · 55,000원 · 선택됨") << c.width;
    }
}

TEST(CustomerBasePreviewWide, TheTabletHomeShowsThreeCardsAndAFilterLiftsTheLimit)
{
    // Before the scene, so it outlives it.
    ManualAnimationDriver animations;
    auto scene = showPreview({834, 1194});
    ASSERT_TRUE(scene->ok()) << scene->errors();
    scene->grab();
    EXPECT_TRUE(shownKey(*scene, QStringLiteral("base.preview.hero")));
    EXPECT_TRUE(shownKey(*scene, QStringLiteral("base.preview.filters")));
    EXPECT_TRUE(shownKey(*scene, QStringLiteral("base.preview.navigation")));
    // Cards 0 to 2 exist and card 3 does not.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(scene->item(QStringLiteral("base.preview.card.%1").arg(i)) != nullptr, i < 3) << i;
    QQuickItem* card = scene->item(QStringLiteral("base.preview.card.0"));
    // Three columns share what the margins, 64 in all, and two gaps of 20 leave: 730 / 3, about
    // 243.3.
    EXPECT_DOUBLE_EQ(card->width(), (834 - 64 - 2 * 20) / 3.0);
    settleLook(*scene);
    scene->saveScreenshots(QStringLiteral("customer-base-preview-tablet-home"), animations);

    // The category holds service 3 alone, which lies beyond the first three. Its card appears
    // without leaving the home tab.
    clickKey(*scene, QStringLiteral("base.preview.chip.이용권"));
    EXPECT_EQ(scene->item(QStringLiteral("base.preview.card.0")), nullptr);
    EXPECT_NE(scene->item(QStringLiteral("base.preview.card.3")), nullptr);
    EXPECT_EQ(sampleOf(*scene)->selectedTab(), 0);
}

TEST(CustomerBasePreviewWide, TheDesktopSearchLinksAndBadgesFollowTheState)
{
    // Before the scene, so it outlives it.
    ManualAnimationDriver animations;
    auto scene = showPreview({1280, 900});
    ASSERT_TRUE(scene->ok()) << scene->errors();
    scene->grab();
    CustomerBasePreviewModel* sample = sampleOf(*scene);
    EXPECT_FALSE(shownKey(*scene, QStringLiteral("base.preview.filters"))) << "the desktop home has no chips";
    EXPECT_FALSE(shownKey(*scene, QStringLiteral("base.preview.navigation")));
    EXPECT_NE(scene->item(QStringLiteral("base.preview.card.3")), nullptr) << "the desktop home shows four";
    // The colour belongs to the text item inside the link, which has a key of its own ending in
    // .text.
    const auto linkColour = [&](const char* link) {
        return scene->item(QStringLiteral("base.preview.link.%1.text").arg(QString::fromUtf8(link)))->property("color").value<QColor>();
    };
    // With no page open, the link of the selected tab has the primary colour and the other one is
    // muted.
    EXPECT_EQ(linkColour("홈"), BasePreviewPalette::primaryText());
    EXPECT_EQ(linkColour("서비스"), BasePreviewPalette::muted());
    settleLook(*scene);
    scene->saveScreenshots(QStringLiteral("customer-base-preview-desktop-home"), animations);

    // The click gives the search field the focus; without it the typed text would not reach it.
    clickKey(*scene, QStringLiteral("base.preview.search"));
    scene->type(QStringLiteral("체험"));
    EXPECT_EQ(sample->searchText(), u"체험");
    // Typing in the search moves from the home tab to the services tab.
    EXPECT_EQ(sample->selectedTab(), 1);
    EXPECT_NE(scene->item(QStringLiteral("base.preview.card.2")), nullptr);
    EXPECT_EQ(scene->item(QStringLiteral("base.preview.card.0")), nullptr);
    sample->editSearch(QStringLiteral("없는 이름"));
    // The search was changed on the model and not by a click, so the frame has to be drawn here.
    scene->grab();
    EXPECT_TRUE(shownKey(*scene, QStringLiteral("base.preview.grid.empty")));
    EXPECT_EQ(textOf(*scene, QStringLiteral("base.preview.grid.empty")), u"일치하는 서비스가 없어요");
    // Brings the cards back and stays on the services tab, where the chips pressed next are shown;
    // the desktop home has none.
    sample->editSearch({});
    scene->grab();

    for (const char* category : {"전체", "첫 방문", "프리미엄"}) {
        clickKey(*scene, QStringLiteral("base.preview.chip.%1").arg(QString::fromUtf8(category)));
        for (int i = 0; i < 4; ++i) {
            // A card filtered out has no badge to find and is passed over. Where a card is shown,
            // its badge is visible for services 0 and 2 and hidden for the others.
            QQuickItem* badge = scene->item(QStringLiteral("base.preview.card.%1.badge").arg(i));
            if (badge)
                EXPECT_EQ(badge->isVisible(), i == 0 || i == 2) << category << " " << i;
        }
    }
    // The loop ended on 프리미엄, which keeps card 0 in the grid, so its badge can be read here.
    EXPECT_EQ(scene->item(QStringLiteral("base.preview.card.0.badge"))->property("label").toString(), u"인기");

    clickKey(*scene, QStringLiteral("base.preview.chip.기본"));
    // The link changes the tab and leaves the category alone, so the home grid still shows card 1
    // and not card 0.
    clickKey(*scene, QStringLiteral("base.preview.link.홈"));
    EXPECT_EQ(sample->selectedTab(), 0);
    EXPECT_NE(scene->item(QStringLiteral("base.preview.card.1")), nullptr);
    EXPECT_EQ(scene->item(QStringLiteral("base.preview.card.0")), nullptr) << "the home has no chips to undo the filter";

    clickKey(*scene, QStringLiteral("base.preview.login"));
    EXPECT_EQ(sample->openPage(), u"샘플 계정");
    EXPECT_TRUE(shownKey(*scene, QStringLiteral("base.preview.back")));
    // The account page covers the home tab, so both links are muted although tab 0 stays selected.
    EXPECT_EQ(linkColour("홈"), BasePreviewPalette::muted());
    EXPECT_EQ(linkColour("서비스"), BasePreviewPalette::muted());
    EXPECT_EQ(textOf(*scene, QStringLiteral("base.preview.detail.text")),
              u"샘플 계정으로 예약을 체험하고 있어요. 이 화면은 실제 로그인을 요청하지 않아요.");
    // Goes to tab 3 and closes the account page with it, which also takes the back button away.
    clickKey(*scene, QStringLiteral("base.preview.myAction"));
    EXPECT_EQ(sample->selectedTab(), 3);
    EXPECT_FALSE(shownKey(*scene, QStringLiteral("base.preview.back"))) << "the tab pages have no back action";
}

TEST(CustomerBasePreviewViewport, TheSampleIsLaidOutAtTheDevicesWidthAndScaledToTheSpace)
{
    // The first viewport stands alone and has no device to follow; the second sits in a
    // VarnelPreviewViewport, from which it takes its device.
    KitScene scene(QStringLiteral(R"(
Item {
    CustomerBasePreviewViewport { objectName: "bare"; width: 786; height: 1000 }
    VarnelPreviewViewport {
        objectName: "scope"; x: 800; width: 417; height: 597
        CustomerBasePreviewViewport { objectName: "framed"; anchors.fill: parent }
    }
}
)"),
                   kImports, {1220, 1000});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    const auto previewOf = [&](const char* key) {
        // Both previews have the same name, so each is searched for below its own viewport.
        return scene.item(QLatin1String(key))->findChild<QQuickItem*>(QStringLiteral("base.preview"));
    };
    QQuickItem* bare = previewOf("bare");
    ASSERT_NE(bare, nullptr);
    // The phone's 393 fits twice into 786, so the scale is 2, and the height of 1000 becomes 500
    // before scaling.
    EXPECT_EQ(bare->width(), 393);
    EXPECT_EQ(bare->height(), 500);
    EXPECT_EQ(bare->scale(), 2);
    EXPECT_EQ(bare->property("layout").toString(), u"phone");

    auto* scope = scene.find<ui::VarnelPreviewViewport>(QStringLiteral("scope"));
    QQuickItem* framed = previewOf("framed");
    EXPECT_EQ(framed->width(), 393) << "a viewport without a device leaves the phone";
    // Turning a device swaps its sides, and the layout follows the new width: a turned phone is
    // 852 wide and gets the tablet layout. The phone comes last to show that the preview also
    // returns from the desktop.
    const struct {
        ui::VarnelPreviewDevice device;
        double width;
        const char* layout;
    } cases[] = {
            {ui::VarnelPreviewDevice::tablet(), 834, "tablet"},
            {ui::VarnelPreviewDevice::tablet().rotated(), 1194, "tablet"},
            {ui::VarnelPreviewDevice::phone().rotated(), 852, "tablet"},
            {ui::VarnelPreviewDevice::desktop(), 1280, "desktop"},
            {ui::VarnelPreviewDevice::phone(), 393, "phone"},
    };
    for (const auto& c : cases) {
        scope->setDevice(c.device);
        // The frame lets the new device reach the preview before it is measured.
        scene.grab();
        EXPECT_EQ(framed->width(), c.width) << c.device.id.toStdString();
        // The height is chosen so that the scaled preview fills the space: for the tablet the
        // scale is 417 / 834 = 0.5, and 597 / 0.5 gives 1194.
        EXPECT_DOUBLE_EQ(framed->height(), c.width * 597 / 417) << c.device.id.toStdString();
        EXPECT_DOUBLE_EQ(framed->scale(), 417 / c.width) << c.device.id.toStdString();
        EXPECT_EQ(framed->property("layout").toString(), QLatin1String(c.layout)) << c.device.id.toStdString();
    }
}

} // namespace
} // namespace varnel::customer_app::testing
