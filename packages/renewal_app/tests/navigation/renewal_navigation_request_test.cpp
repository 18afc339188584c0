/*
 * Checks how a navigation request climbs from the item that sends it through its parent items
 * until a handler takes it. Handlers that record and then accept or decline are stacked with a
 * plain item, so the records show who was asked and where the walk ended. The return value tells
 * the sender whether anyone took the request.
 */
#include "renewal_app/navigation/renewal_navigation_request.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

// An item that records what reaches it and takes it only when told to.
class RecordingHandler : public QQuickItem, public RenewalNavigationHandler {
    Q_OBJECT
    Q_INTERFACES(varnel::renewal_app::RenewalNavigationHandler)

public:
    explicit RecordingHandler(bool takes) : takes_(takes) {}
    bool handleRenewalNavigation(const RenewalNavigationRequest& request) override
    {
        // Recorded before answering, so a handler that declines still shows that it was asked.
        received.append(request.destination);
        return takes_;
    }
    QList<RenewalDestination> received;

private:
    bool takes_;
};

TEST(RenewalNavigationRequestTest, TheNearestAncestorThatTakesItEndsTheWalk)
{
    // Parents are declared before their children, so the children are destroyed first.
    // setParentItem sets the visual parent and not ownership, which lets all of these live on the
    // stack.
    RecordingHandler window(true);
    RecordingHandler declining(false);
    declining.setParentItem(&window);
    // Has no handler interface; the walk has to pass through it.
    QQuickItem plain;
    plain.setParentItem(&declining);
    RecordingHandler sender(true);
    sender.setParentItem(&plain);

    EXPECT_TRUE(sendRenewalNavigationRequest(&sender, {RenewalDestination::board}));
    // The sender itself is not asked; the declining ancestor passes it on.
    EXPECT_TRUE(sender.received.isEmpty());
    EXPECT_EQ(declining.received, QList<RenewalDestination>{RenewalDestination::board});
    EXPECT_EQ(window.received, QList<RenewalDestination>{RenewalDestination::board});
}

TEST(RenewalNavigationRequestTest, UnhandledOrWithoutSenderIsFalse)
{
    // Neither item is a handler, so the walk runs out at the root. A null sender gives the same
    // false.
    QQuickItem root;
    QQuickItem child;
    child.setParentItem(&root);
    EXPECT_FALSE(sendRenewalNavigationRequest(&child, {RenewalDestination::deploy}));
    EXPECT_FALSE(sendRenewalNavigationRequest(nullptr, {RenewalDestination::deploy}));
}

} // namespace
} // namespace varnel::renewal_app

#include "renewal_navigation_request_test.moc"
