/*
 * Checks how an app's publishing page words, colours and announces its state. The plain helpers
 * for text style, URL label, badge tone, tiles and location label are held against tables of
 * inputs and expected values. The later tests send a location from an item up its chain of parents
 * to a receiver, first into QML and then from the state object, whose moves between pages are
 * heard as a list of locations. The state fixture builds the item chain and the handler before it
 * completes the state, so its tests begin with one announcement already heard.
 */
#include "customer_app/publication/customer_publishing.h"
#include "customer_app/publication/customer_publishing_receiver.h"
#include "customer_app/publication/publication_badge.h"
#include "customer_app/publication/publication_text.h"
#include "customer_app/publication/publication_url_label.h"
#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace varnel::customer_app::testing {
namespace {

// The cases sit on both sides of the step at size 20: from there on the spacing is -2% of the size
// (20 gives -0.4, 24 gives -0.48), below it -1% (19 gives -0.19). The monospaced face stays at 0
// on either side.
TEST(PublicationText, TightensTitlesTwiceAsMuchAndKeepsMonoApart)
{
    const struct {
        qreal size;
        bool mono;
        qreal spacing;
    } cases[] = {{20, false, -0.4}, {24, false, -0.48}, {19, false, -0.19}, {14, false, -0.14}, {20, true, 0}, {13, true, 0}};
    for (const auto& c : cases) {
        const CustomerTextStyle style = publicationText({.size = c.size, .mono = c.mono});
        // Compared with a few units of rounding allowed, since a product such as 24 * -0.02 need
        // not equal the literal -0.48 bit for bit.
        EXPECT_DOUBLE_EQ(style.letterSpacing, c.spacing) << c.size << " mono " << c.mono;
        EXPECT_EQ(style.font.family(), c.mono ? ui::VarnelFonts::monoFamily() : ui::VarnelFonts::interfaceFamily());
    }
}

// The https prefix goes while host, path and query stay. Plain http keeps its scheme and port, so
// a local address still shows how it is reached, and a custom scheme is left whole.
TEST(PublicationUrlLabel, DropsOnlyTheHttpsScheme)
{
    EXPECT_EQ(publicationUrlLabel(QUrl(QStringLiteral("https://my-shop.example/a?b=1"))), QStringLiteral("my-shop.example/a?b=1"));
    EXPECT_EQ(publicationUrlLabel(QUrl(QStringLiteral("http://127.0.0.1:8082/share/x"))), QStringLiteral("http://127.0.0.1:8082/share/x"));
    EXPECT_EQ(publicationUrlLabel(QUrl(QStringLiteral("varnel://share/x"))), QStringLiteral("varnel://share/x"));
}

// The flags can overlap, so their order decides: row one sets active and danger and must read as
// danger, row two sets active and progress and must read as active.
TEST(PublicationBadge, DangerWinsOverActiveAndActiveOverProgress)
{
    const struct {
        bool active, progress, danger;
        PublicationTone tone;
        quint32 foreground, background;
    } cases[] = {
        {true, false, true, PublicationTone::danger, 0xFFFD9286, 0xFF3A1D22},
        {true, true, false, PublicationTone::active, 0xFF14C37E, 0xFF173327},
        {false, true, false, PublicationTone::progress, 0xFF3182F6, 0xFF1B2A44},
        {false, false, false, PublicationTone::none, 0xFFB1B5BA, 0xFF31353C},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(publicationTone(c.active, c.progress, c.danger), c.tone);
        // The table holds 0xAARRGGBB values. QColor built directly from a QRgb ignores its alpha
        // byte, hence fromRgba.
        EXPECT_EQ(publicationToneColors(c.tone), (PublicationToneColors{QColor::fromRgba(c.foreground), QColor::fromRgba(c.background)}));
    }
}

TEST(CustomerPublishingTiles, ThePreviewTileFollowsTheActiveLink)
{
    // No link at all is passed as nullopt; the first tile then asks for one and shows the closed
    // badge, but still leads to link management.
    const QList<CustomerPublishingTile> closed = customerPublishingTiles(std::nullopt);
    ASSERT_EQ(closed.size(), 3);
    EXPECT_EQ(closed[0].value, QStringLiteral("링크를 만들어 주세요"));
    EXPECT_EQ(closed[0].badge, QStringLiteral("닫힘"));
    EXPECT_FALSE(closed[0].active);
    EXPECT_TRUE(closed[0].managesLink);

    const QList<CustomerPublishingTile> open = customerPublishingTiles(QStringLiteral("https://share.example/p/abc"));
    // The value is shortened as the URL label is: the address loses its https prefix and nothing
    // else.
    EXPECT_EQ(open[0].value, QStringLiteral("share.example/p/abc"));
    EXPECT_EQ(open[0].badge, QStringLiteral("완료"));
    EXPECT_TRUE(open[0].active);
    // The other two never change and open nothing; only the store's value is in the regular face.
    EXPECT_EQ(open.mid(1), closed.mid(1));
    EXPECT_FALSE(closed[1].managesLink || closed[2].managesLink);
    EXPECT_TRUE(closed[1].mono);
    EXPECT_FALSE(closed[2].mono);
    EXPECT_EQ(closed[2].value, QStringLiteral("출시 서비스를 준비하고 있어요"));
}

// Preparation and review share one label, so the page itself must be told from the location's page
// member and not from its text.
TEST(CustomerPublishingLocation, LabelsEachPage)
{
    const struct {
        CustomerPublishingPage page;
        QString label;
    } cases[] = {{CustomerPublishingPage::overview, QStringLiteral("공유 · 출시")},
                 {CustomerPublishingPage::domain, QStringLiteral("공유 · 출시 / 내 도메인")},
                 {CustomerPublishingPage::preparation, QStringLiteral("공유 · 출시 / 스토어")},
                 {CustomerPublishingPage::review, QStringLiteral("공유 · 출시 / 스토어")}};
    // The extra parentheses in the check keep the preprocessor from splitting the braced location
    // into macro arguments at its commas.
    for (const auto& c : cases)
        EXPECT_EQ((CustomerPublishingLocation{QStringLiteral("a"), c.page, {}}.label()), c.label);
}

TEST(CustomerPublishingReceiver, HandsQmlTheBackActionAsAFunction)
{
    // The sender lies two items below the receiver with a plain item between them, so the location
    // has to climb past an item that does not handle it. The handler notes the type of back before
    // calling it, because a missing action must arrive as undefined and not as a function that
    // does nothing.
    vexa_kit::KitScene scene(QStringLiteral(R"(
        CustomerPublishingReceiver {
            objectName: "receiver"
            property var heard: []
            onMoved: (projectId, page, label, back) => {
                heard.push(projectId + " " + page + " " + label + " " + typeof back)
                if (typeof back === "function")
                    back()
            }
            Item { Item { objectName: "deep" } }
        })"),
                             {QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    int backs = 0;
    QQuickItem* deep = scene.item(QStringLiteral("deep"));
    EXPECT_TRUE(sendCustomerPublishingLocation(deep, {QStringLiteral("shop"), CustomerPublishingPage::domain, [&backs] { ++backs; }}));
    EXPECT_TRUE(sendCustomerPublishingLocation(deep, {QStringLiteral("shop"), CustomerPublishingPage::overview, {}}));
    // The first location carries an action and QML calls it once; the second carries none, so the
    // count stays at 1.
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(scene.item(QStringLiteral("receiver"))->property("heard").toStringList(),
              QStringList({QStringLiteral("shop domain 공유 · 출시 / 내 도메인 function"), QStringLiteral("shop overview 공유 · 출시 undefined")}));
    // Without a listener above, nobody takes it.
    QQuickItem alone;
    EXPECT_FALSE(sendCustomerPublishingLocation(&alone, {QStringLiteral("shop"), CustomerPublishingPage::overview, {}}));
}

// A receiver two items above the overview's view, as a page would hold it.
class CustomerPublishingStateTest : public ::testing::Test {
protected:
    // The parent chain and the handler come before the state gets its view, id and completion. The
    // first announcement comes out of those last steps and would go unheard if the handler were
    // set after them.
    void SetUp() override
    {
        middle.setParentItem(&receiver);
        view.setParentItem(&middle);
        receiver.setHandler([this](const CustomerPublishingLocation& location) { heard.append(location); });
        state.setView(&view);
        state.setProjectId(QStringLiteral("shop"));
        state.componentComplete();
    }

    // Members are destroyed from the bottom up, so the state goes before the view it was given,
    // and the view before the items above it.
    CustomerPublishingReceiver receiver;
    QQuickItem middle;
    QQuickItem view;
    CustomerPublishingState state;
    QList<CustomerPublishingLocation> heard;
};

// A location for the overview has no back action, one for a deeper page does. Changing the app
// while on the domain page returns to the overview and announces it under the new id.
TEST_F(CustomerPublishingStateTest, AnnouncesTheOverviewAtFirstAndAgainForAnotherApp)
{
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard[0].projectId, QStringLiteral("shop"));
    EXPECT_EQ(heard[0].page, CustomerPublishingPage::overview);
    EXPECT_FALSE(heard[0].back);

    state.navigate(CustomerPublishingPage::domain);
    ASSERT_EQ(heard.size(), 2);
    EXPECT_EQ(heard[1].page, CustomerPublishingPage::domain);
    ASSERT_TRUE(heard[1].back);

    state.setProjectId(QStringLiteral("cafe"));
    EXPECT_EQ(state.page(), CustomerPublishingPage::overview);
    ASSERT_EQ(heard.size(), 3);
    EXPECT_EQ(heard[2].projectId, QStringLiteral("cafe"));
    EXPECT_EQ(heard[2].page, CustomerPublishingPage::overview);
    // Setting the id it already has is no change and announces nothing.
    state.setProjectId(QStringLiteral("cafe"));
    EXPECT_EQ(heard.size(), 3);
}

TEST_F(CustomerPublishingStateTest, TheBackActionReturnsToTheOverviewAndAnnouncesIt)
{
    state.navigate(CustomerPublishingPage::review);
    // Taken as a copy because calling it announces the overview, which appends to heard; a
    // reference into the list could dangle while the function is still running.
    const std::function<void()> back = heard.last().back;
    back();
    EXPECT_EQ(state.page(), CustomerPublishingPage::overview);
    EXPECT_EQ(heard.last().page, CustomerPublishingPage::overview);
    EXPECT_FALSE(heard.last().back);
}

TEST_F(CustomerPublishingStateTest, TheLinkTileAnnouncesTheOverviewBeforeHandingOver)
{
    QStringList order;
    // Replaces the fixture's handler, so both kinds of event land in one list and their order can
    // be compared. A back action would show as "overview+back".
    receiver.setHandler([&order](const CustomerPublishingLocation& location) {
        order.append(enumName(location.page) + (location.back ? QStringLiteral("+back") : QString()));
    });
    QObject::connect(&state, &CustomerPublishingState::manageLinkRequested, [&order] { order.append(QStringLiteral("link view")); });
    state.openLink();
    EXPECT_EQ(order, QStringList({QStringLiteral("overview"), QStringLiteral("link view")}));
}

// With the view hidden, navigate does not even change the page, so the page and the last announced
// location still agree. The count of 1 is the announcement from SetUp.
TEST_F(CustomerPublishingStateTest, NothingIsAnnouncedOnceTheViewIsGoneOrHidden)
{
    view.setVisible(false);
    state.announce();
    state.navigate(CustomerPublishingPage::domain);
    EXPECT_EQ(heard.size(), 1);
    EXPECT_EQ(state.page(), CustomerPublishingPage::overview);
    state.setView(nullptr);
    state.setProjectId(QStringLiteral("cafe"));
    EXPECT_EQ(heard.size(), 1);
}

// The permission to copy is off until it is set, and without it a call to copy emits no signal.
TEST_F(CustomerPublishingStateTest, CopiesOnlyWithACopyAction)
{
    int copies = 0;
    QObject::connect(&state, &CustomerPublishingState::copyRequested, [&copies] { ++copies; });
    state.copy();
    EXPECT_EQ(copies, 0);
    state.setCanCopy(true);
    state.copy();
    EXPECT_EQ(copies, 1);
}

} // namespace
} // namespace varnel::customer_app::testing
