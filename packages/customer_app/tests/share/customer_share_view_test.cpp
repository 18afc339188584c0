/*
 * Tests the share page as drawn: a QML scene holds the page over the real controller and the fake
 * service, and the tests press its buttons and read its items by key. The fixture's show builds
 * the scene, swaps in the recording announcer, the fake clock and a recording clipboard, and only
 * then hands over the controller. Two kinds of time are in play: tick moves the fixture's time, on
 * which the fake service answers, while pass moves the page's clock together with the scene's own
 * timers. After a change the scene is grabbed again before items are read.
 */
#include "customer_app/publication/customer_publishing_receiver.h"
#include "customer_app/tests/share/customer_share_fixture.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using vexa_kit::KitScene;

// Keeps the announced messages in order, repeats included, so that comparing the whole list also
// catches a message spoken twice. The text direction is ignored.
struct RecordingAnnouncer final : vexa_kit::ScreenReaderAnnouncer {
    void announce(const QString& message, vexa_core::CoreTextDirection) override { said.append(message); }
    QStringList said;
};

// Builds the page and offers short readers for its items. The readers other than item, shown and
// pictureDrawn use the item without a null check, so a key passed to them must be on the page.
class CustomerShareViewTest : public CustomerShareFixture {
protected:
    // The page at `size` over the fixture's controller, reading the fixture's clock; its expiry check
    // runs on the scene's timers.
    void show(QSize size)
    {
        // Each publishingMoved signal is kept as one line of text. The callback is recorded by its
        // type alone, so a move without one ends in "undefined".
        scene = std::make_unique<KitScene>(QStringLiteral(R"(
            CustomerShare {
                property var heard: []
                anchors.fill: parent
                onPublishingMoved: (projectId, page, label, back) => heard.push(projectId + " " + page + " " + label + " " + typeof back)
            })"),
                                           QStringList{QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")}, size,
                                           QStringLiteral("VarnelTheme.dark"));
        ASSERT_TRUE(scene->ok()) << scene->errors();
        scene->engine().findChild<vexa_kit::VexaKitServices*>(QString(), Qt::FindDirectChildrenOnly)->setAnnouncer(&announcer);
        page = scene->item(QStringLiteral("customer.share"));
        ASSERT_TRUE(page);
        state = page->property("shareState").value<CustomerShareState*>();
        ASSERT_TRUE(state);
        // The clock and the writer go in before the controller, so that what the page works out
        // from the controller's apps already uses the fake time.
        state->setClock(&time);
        state->setClipboardWriter([this](QString text) -> QCoro::Task<bool> {
            copied.append(text);
            co_return true;
        });
        page->setProperty("controller", QVariant::fromValue(controller.get()));
        scene->grab();
    }

    QQuickItem* item(const char* key) const { return scene->item(QLatin1String(key)); }
    // A missing item and a hidden one both count as not shown. Where a test must know that an item
    // is really gone, it checks item for null instead.
    bool shown(const char* key) const { return item(key) && item(key)->isVisible(); }
    // The shell's picture `name` is on the page and loaded.
    bool pictureDrawn(const char* name) const
    {
        QQuickItem* icon = scene->item(QStringLiteral("customer.icon.") + QLatin1String(name));
        QQuickItem* image = icon && icon->isVisible() ? icon->findChild<QQuickItem*>() : nullptr;
        return image && image->property("status").toInt() == 1;
    }
    bool active(const char* key) const { return item(key)->property("active").toBool(); }
    QString textOf(const char* key) const { return item(key)->property("text").toString(); }
    QString badgeOf(const char* key) const
    {
        return item(key)->findChild<QQuickItem*>(QStringLiteral("publication.badge.label"))->property("text").toString();
    }
    void press(const char* key)
    {
        // Sends the button's signal directly, without a mouse event, so the button's position and
        // whether it is active play no part. Tests check active separately.
        QMetaObject::invokeMethod(item(key), "pressed");
        // The work that the press started has to run before the grab, or the picture and the items
        // would still show the old state.
        settle();
        scene->grab();
    }
    QRectF rectOf(const char* key) const
    {
        QQuickItem* found = item(key);
        // Mapped to the page, because panels with different parents cannot be compared in their
        // own coordinates.
        return found->mapRectToItem(page, QRectF(0, 0, found->width(), found->height()));
    }
    // Moves the page's clock and its timers on together.
    void pass(std::chrono::milliseconds by)
    {
        // The clock moves first: the expiry check fired by the scene's step then reads the new
        // time. The other way round it would still see the old one and the link would close a step
        // late.
        time.advance(by);
        scene->step(by);
        settle();
        scene->grab();
    }
    QStringList heard() const { return page->property("heard").toStringList(); }

    // Before the scene, so that it outlives it: buttons fade between their states.
    vexa_kit::ManualAnimationDriver animations;
    RecordingAnnouncer announcer;
    std::unique_ptr<KitScene> scene;
    // Both pointers belong to the scene. Each show replaces the scene and sets them again, so a
    // pointer kept from before a second show is dangling.
    QQuickItem* page = nullptr;
    CustomerShareState* state = nullptr;
};

TEST_F(CustomerShareViewTest, WithoutALinkTheOverviewOffersNoCopyAndItsTileOpensTheLinkView)
{
    signInWith(Json::array({customerTestApp("shop", "우리 가게")}));
    show({1100, 800});
    EXPECT_EQ(textOf("publication.tile.0.value"), QStringLiteral("링크를 만들어 주세요"));
    EXPECT_EQ(badgeOf("publication.tile.0.badge"), QStringLiteral("닫힘"));
    EXPECT_EQ(item("publication.tile.0.badge")->property("color").value<QColor>(), QColor::fromRgba(0xFF31353C));
    EXPECT_FALSE(active("publication.copy"));
    EXPECT_FALSE(active("publication.domain"));
    EXPECT_FALSE(active("publication.store"));
    // Setting up the page reports exactly one move, which the counts of two and three below build
    // on.
    EXPECT_EQ(heard(), QStringList({QStringLiteral("shop overview 공유 · 출시 undefined")}));

    press("publication.tile.0.button");
    EXPECT_EQ(heard().size(), 2);
    EXPECT_EQ(heard().last(), QStringLiteral("shop overview 공유 · 출시 undefined"));
    EXPECT_TRUE(shown("share.link-view"));
    // The overview is taken out of the scene when the link view opens, not just hidden.
    EXPECT_FALSE(item("publication.overview"));
    EXPECT_EQ(badgeOf("share.status"), QStringLiteral("닫힘"));
    EXPECT_EQ(textOf("share.address"), QStringLiteral("아직 공유 링크가 없어요"));
    EXPECT_EQ(item("share.make")->property("label").toString(), QStringLiteral("링크 만들기"));
    // Joined with "or" under EXPECT_FALSE, so one active button is enough to fail.
    EXPECT_FALSE(active("share.copy") || active("share.kakao") || active("share.close"));
    EXPECT_TRUE(shown("share.qr.placeholder"));

    press("share.back");
    EXPECT_TRUE(shown("publication.overview"));
    EXPECT_EQ(heard().size(), 3);
}

TEST_F(CustomerShareViewTest, NarrowBelow900AndTightBelow600)
{
    signInWith(Json::array({sharedApp("shop", "https://share.example/p/abc", std::chrono::days(3))}));
    // The widths stand on both sides of each limit: 600 already has the wide margin and 900
    // already sets the panels side by side.
    const struct {
        int width;
        bool narrow;
        qreal side;
    } cases[] = {{599, true, 20}, {600, true, 36}, {899, true, 36}, {900, false, 36}};
    for (const auto& c : cases) {
        show({c.width, 900});
        const QRectF first = rectOf("publication.tile.0");
        const QRectF second = rectOf("publication.tile.1");
        EXPECT_EQ(first.left(), c.side) << c.width;
        EXPECT_EQ(second.top() > first.top(), c.narrow) << c.width;
        // Stacked tiles fill the width between the margins: 600 - 2 * 36 = 528. Side by side,
        // three tiles share what is left after 24 pixels of gaps: (900 - 72 - 24) / 3 = 268. Both
        // sides are rounded because the division need not come out even.
        EXPECT_EQ(qRound(first.width()), qRound(c.narrow ? c.width - 2 * c.side : (c.width - 2 * c.side - 24) / 3)) << c.width;
        EXPECT_EQ(rectOf("publication.store-panel").top() > rectOf("publication.domain-panel").top(), c.narrow) << c.width;

        state->openLinkView();
        scene->grab();
        const QRectF link = rectOf("share.link-panel");
        const QRectF qr = rectOf("share.qr-panel");
        EXPECT_EQ(link.left(), c.side) << c.width;
        if (c.narrow) {
            EXPECT_EQ(qr.top(), link.bottom() + 16) << c.width;
            EXPECT_EQ(qr.width(), link.width()) << c.width;
        } else {
            EXPECT_EQ(qr.top(), link.top()) << c.width;
            // In the wide layout the QR panel keeps 300 pixels and the link panel takes the rest.
            EXPECT_EQ(qr.width(), 300) << c.width;
            EXPECT_EQ(qr.left(), link.right() + 16) << c.width;
        }
    }
}

TEST_F(CustomerShareViewTest, WithinASecondOfTheExpiryTheLinkViewClosesWithoutTheController)
{
    // With 1.5 s left, the first pass leaves 0.5 s and the link stays open; the second goes 0.5 s
    // beyond the end and must close it.
    signInWith(Json::array({sharedApp("shop", "https://share.example/p/abc", 1500ms)}));
    show({1100, 800});
    state->openLinkView();
    scene->grab();
    EXPECT_EQ(badgeOf("share.status"), QStringLiteral("열림 · 1일"));
    EXPECT_TRUE(shown("share.qr"));
    EXPECT_TRUE(active("share.copy") && active("share.kakao"));
    // The count must be the same at the end: the page closes the link by its own check, with no
    // notification and no request.
    const int seen = notifications;

    pass(1s);
    EXPECT_TRUE(shown("share.qr"));
    pass(1s);
    EXPECT_EQ(badgeOf("share.status"), QStringLiteral("만료됨"));
    EXPECT_FALSE(item("share.qr"));
    EXPECT_TRUE(shown("share.qr.placeholder"));
    EXPECT_FALSE(active("share.copy") || active("share.kakao"));
    EXPECT_EQ(textOf("share.address"), QStringLiteral("링크가 만료됐어요. 다시 만들어 주세요."));
    EXPECT_EQ(item("share.make")->property("label").toString(), QStringLiteral("링크 다시 만들기"));
    // An expired link still has its address on the app, so it can still be closed, unlike an app
    // that never had a link.
    EXPECT_TRUE(active("share.close"));
    EXPECT_EQ(notifications, seen);
    EXPECT_TRUE(fake->requests().isEmpty());
}

TEST_F(CustomerShareViewTest, MakingCopyingAndClosingALinkFromTheLinkView)
{
    signInWith(Json::array({customerTestApp("shop", "우리 가게")}));
    show({1100, 800});
    state->openLinkView();
    scene->grab();

    // Holds the answer back for 2 s so that the progress line and the disabled buttons can be
    // seen; tick then lets it through.
    fake->injectNext(QStringLiteral("customerWorkspace"), QStringLiteral("share"), {.delay = 2s});
    press("share.make");
    EXPECT_TRUE(shown("share.progress"));
    EXPECT_EQ(item("share.progress")->property("label").toString(), QStringLiteral("공유 링크 처리 중"));
    EXPECT_FALSE(active("share.make") || active("share.close") || active("share.copy"));
    tick(2s);
    scene->grab();
    EXPECT_FALSE(shown("share.progress"));
    EXPECT_EQ(fake->requests().last().body, QByteArray("{\"projectId\":\"shop\",\"enabled\":true}"));
    EXPECT_EQ(badgeOf("share.status"), QStringLiteral("열림 · 7일"));
    // The service chooses the new address, so it is read from the controller rather than written
    // out here.
    const QString link = controller->project()->shareUrl->toString();
    EXPECT_EQ(textOf("share.address"), link);
    EXPECT_TRUE(shown("share.qr"));
    EXPECT_TRUE(pictureDrawn("share-green-dot"));
    EXPECT_TRUE(pictureDrawn("share-copy"));

    press("share.copy");
    EXPECT_EQ(copied, QStringList({link}));
    EXPECT_EQ(textOf("share.message"), QStringLiteral("링크를 복사했어요."));
    EXPECT_TRUE(shown("share.message"));
    EXPECT_EQ(announcer.said, QStringList({QStringLiteral("링크를 복사했어요.")}));

    press("share.close");
    // Closing has no injected delay, so the settle inside press is enough for the request to
    // finish.
    EXPECT_EQ(fake->requests().last().body, QByteArray("{\"projectId\":\"shop\",\"enabled\":false}"));
    EXPECT_EQ(badgeOf("share.status"), QStringLiteral("닫힘"));
    EXPECT_TRUE(shown("share.qr.placeholder"));
    // The dot next to the status is a different picture for a closed link than for the open one
    // above.
    EXPECT_TRUE(pictureDrawn("share-dot"));
    // Turning the link on or off clears the last copy's message.
    EXPECT_FALSE(shown("share.message"));
}

TEST_F(CustomerShareViewTest, TheOverviewsCopyButtonCopiesTheFullAddressAndAnnouncesItOnce)
{
    signInWith(Json::array({sharedApp("shop", "https://share.example/p/abc", std::chrono::days(3))}));
    show({1100, 800});
    EXPECT_EQ(textOf("publication.tile.0.value"), QStringLiteral("share.example/p/abc"));
    press("publication.copy");
    EXPECT_EQ(copied, QStringList({QStringLiteral("https://share.example/p/abc")}));
    EXPECT_TRUE(shown("publication.message"));
    EXPECT_EQ(textOf("publication.message"), QStringLiteral("링크를 복사했어요."));
    EXPECT_EQ(announcer.said, QStringList({QStringLiteral("링크를 복사했어요.")}));
}

TEST_F(CustomerShareViewTest, WithoutAnAppTheEmptyStateLeadsToTheApps)
{
    signInWith(Json::array());
    show({1100, 800});
    EXPECT_TRUE(shown("share.empty"));
    EXPECT_FALSE(shown("share.link-panel"));
    // Going back leads nowhere without an app: the empty state has no overview behind it and
    // stays.
    press("share.back");
    EXPECT_TRUE(shown("share.empty"));
    press("share.apps");
    EXPECT_EQ(controller->page(), CustomerPage::apps);
}

TEST_F(CustomerShareViewTest, ScreenshotsOfTheOverviewAndTheLinkViewWithAnOpenLink)
{
    signInWith(Json::array({sharedApp("shop", "https://varnel.example/p/3fk29x", std::chrono::days(6) + 1s)}));
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    // One width on each side of the 900 pixel limit, so both layouts are pictured.
    for (const int width : {1100, 700}) {
        show({width, 900});
        EXPECT_EQ(textOf("publication.tile.0.value"), QStringLiteral("varnel.example/p/3fk29x"));
        // For an open link the overview's badge reads as done, while the link view's badge counts
        // the days: 6 days and 1 s round up to 7.
        EXPECT_EQ(badgeOf("publication.tile.0.badge"), QStringLiteral("완료"));
        EXPECT_TRUE(active("publication.copy"));
        scene->saveScreenshots(QStringLiteral("customer_share_overview_%1").arg(width), animations);
        state->openLinkView();
        scene->grab();
        EXPECT_EQ(badgeOf("share.status"), QStringLiteral("열림 · 7일"));
        scene->saveScreenshots(QStringLiteral("customer_share_link_%1").arg(width), animations);
        // Moves on instead of skipping the test, so the screenshots of the other width are still
        // made without zbarimg.
        if (zbarimg.isEmpty())
            continue;
        // The page's code, as drawn, reads back as the full address.
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("page.png"));
        // The whole page is saved, not just the tile, so the code must be found among the other
        // items and at this layout's size.
        ASSERT_TRUE(scene->grab().save(file));
        QProcess zbar;
        zbar.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), file});
        ASSERT_TRUE(zbar.waitForFinished(10000));
        EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), QStringLiteral("https://varnel.example/p/3fk29x"));
    }
}

} // namespace
} // namespace varnel::customer_app::testing
