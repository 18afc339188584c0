/*
 * Exercises the publication controller against a scripted port and a fake clock. Each test queues
 * the port's answers in the order the calls will come, runs a controller task to its end, and then
 * compares the notice, error and flags with the calls the port recorded. The usual path is load,
 * prepare, acknowledge, publish; each step relies on the state left by the one before. When a
 * publish, withdrawal or preparation fails, the controller loads again and judges the outcome from
 * what that reload shows, so a failure is scripted together with the load that follows it.
 */
#include "renewal_app/knowledge/publication/knowledge_publication_controller.h"

#include "base/failures.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "renewal_app/tests/knowledge/publication/scripted_publication_port.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace varnel::renewal_app::testing {
namespace {

using varnel::testing::FakeTime;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using Port = ScriptedPublicationPort;
using Notice = KnowledgePublicationNotice;

// Two offered documents, the second from the open-questions section, through a scripted port.
class PublicationController : public ::testing::Test {
protected:
    // The table tests call this again for each row, which gives a port with empty queues and call
    // lists and a controller that has loaded nothing. The fake clock is not reset.
    void SetUp() override
    {
        port = std::make_shared<Port>();
        controller = std::make_unique<KnowledgePublicationController>(documents, port, QStringLiteral("알파"), &time);
    }

    Timestamp later() const { return time.now() + std::chrono::minutes(30); }
    QList<KnowledgePublicationDocument> selectedDocuments() const { return {documents[0]}; }
    // Builds what a successful preparation answers: a state at the given version whose draft holds
    // the initially selected document and expires 30 minutes from the fake now. A different key
    // letter makes it somebody else's draft.
    KnowledgePublicationState drafted(qint64 version, char key = 'd') const
    {
        return withDraft(publicationState(version), selectedDocuments(), publicationKey(key), later());
    }
    // The published bundle holds the same document as drafted(), so a reload that returns it can
    // be recognised as the outcome of the reviewed publish.
    KnowledgePublicationState publishedAt(qint64 version) const
    {
        return withPublished(publicationState(version), snapshotOf(selectedDocuments(), false));
    }

    // Loaded at version 1, a draft prepared at version 2 and confirmed.
    void reachReviewed()
    {
        port->loads.append(Port::answer(publicationState(1)));
        // A failed ASSERT in a helper returns from the helper alone; the calling test carries on
        // with its next line.
        ASSERT_TRUE(runTask(controller->load()));
        port->prepares.append(Port::answer(drafted(2)));
        ASSERT_TRUE(runTask(controller->prepare()));
        // The confirmation names the draft's key, so it applies to that draft and not to whichever
        // one is current later.
        ASSERT_TRUE(controller->acknowledgeReview(publicationKey('d')));
        ASSERT_TRUE(controller->reviewed() && controller->canPublish());
    }

    // A publication that stands at version 1.
    void reachPublished()
    {
        port->loads.append(Port::answer(publishedAt(1)));
        ASSERT_TRUE(runTask(controller->load()));
        ASSERT_TRUE(controller->canRevoke());
    }

    // Declared before the controller, which receives its address: members are destroyed in reverse
    // order, so the clock outlives the controller.
    FakeTime time;
    const QList<KnowledgePublicationDocument> documents{offeredDocument(QStringLiteral("docs/overview.md"), QStringLiteral("개요")),
                                                        offeredDocument(QStringLiteral("docs/questions.md"), QStringLiteral("열린 질문"), true)};
    // Shared with the controller, so a test can go on queueing answers and reading recorded calls
    // while the controller uses the port.
    std::shared_ptr<Port> port;
    std::unique_ptr<KnowledgePublicationController> controller;
};

TEST_F(PublicationController, OpenQuestionsStartUnselectedAndDuplicatesOrBadDocumentsFail)
{
    EXPECT_EQ(controller->selected(), QSet<QString>{QStringLiteral("docs/overview.md")});
    EXPECT_FALSE(controller->canPrepare());
    // Returns the constructor's error text, or a null string when construction succeeds, which
    // then fails the comparison with the expected message.
    const auto failure = [&](QList<KnowledgePublicationDocument> list) {
        try {
            KnowledgePublicationController(list, port, QStringLiteral("알파"), &time);
        } catch (const FormatError& error) {
            return error.message();
        }
        return QString();
    };
    EXPECT_EQ(failure({documents[0], documents[0]}), u"Duplicate publication document");
    EXPECT_EQ(failure({documents[0], offeredDocument(QStringLiteral("../x.md"), QStringLiteral("x"))}), u"Invalid publication document");

    // One document was already selected above, yet canPrepare was false; a loaded state is the
    // other condition.
    port->loads.append(Port::answer(publicationState(1)));
    ASSERT_TRUE(runTask(controller->load()));
    EXPECT_TRUE(controller->canPrepare());
    // An id that was not offered is ignored, so the selection still has one entry.
    controller->select(QStringLiteral("docs/none.md"), true);
    EXPECT_EQ(controller->selected().size(), 1);
    // Unticking the last document empties the selection, which blocks preparing even with a state
    // loaded.
    controller->select(QStringLiteral("docs/overview.md"), false);
    EXPECT_FALSE(controller->canPrepare());
}

TEST_F(PublicationController, APublishWhoseAnswerWasLostButTookEffectIsPublished)
{
    reachReviewed();
    port->publishes.append(Port::failure());
    // The publish was sent against version 2. The reload shows version 3 with the reviewed
    // document published, which proves the lost answer was a success, so the task returns true.
    port->loads.append(Port::answer(publishedAt(3)));
    EXPECT_TRUE(runTask(controller->publish()));
    EXPECT_EQ(controller->notice(), Notice::published);
    EXPECT_FALSE(controller->uncertainPublish());
    EXPECT_FALSE(controller->busy());
    // One entry means the controller settled the outcome by loading, without sending the publish a
    // second time.
    EXPECT_EQ(port->publishCalls, (QList<std::pair<qint64, QString>>{{2, publicationKey('d')}}));
}

TEST_F(PublicationController, APublishRefusedWithNothingChangedKeepsTheReviewForAnotherTry)
{
    reachReviewed();
    port->publishes.append(Port::failure());
    // The reload returns the same draft at the same version 2, so the publish had no effect and
    // the confirmation still fits what is stored.
    port->loads.append(Port::answer(drafted(2)));
    EXPECT_FALSE(runTask(controller->publish()));
    EXPECT_EQ(controller->notice(), Notice::failed);
    EXPECT_TRUE(controller->review());
    EXPECT_TRUE(controller->canPublish());

    // No new acknowledgeReview call is needed before this second attempt.
    port->publishes.append(Port::answer(publishedAt(3)));
    EXPECT_TRUE(runTask(controller->publish()));
    EXPECT_EQ(controller->notice(), Notice::published);
}

TEST_F(PublicationController, APublishAfterWhichAnotherVersionShowsIsChangedAndDropsTheReview)
{
    reachReviewed();
    port->publishes.append(Port::failure());
    // Version 5 with key 'e' is neither the confirmed draft at version 2 nor the published bundle,
    // so the confirmed review no longer matches anything stored and is dropped.
    port->loads.append(Port::answer(drafted(5, 'e')));
    EXPECT_FALSE(runTask(controller->publish()));
    EXPECT_EQ(controller->notice(), Notice::changed);
    EXPECT_FALSE(controller->review());
    EXPECT_FALSE(controller->canPublish());
}

TEST_F(PublicationController, APublishWhoseReloadFailsStaysUncertainAndBlocksUntilRetried)
{
    reachReviewed();
    port->publishes.append(Port::failure());
    // With the reload failing too, the controller cannot tell whether the publish took effect,
    // which is what sets uncertain apart from failed.
    port->loads.append(Port::failure());
    EXPECT_FALSE(runTask(controller->publish()));
    EXPECT_EQ(controller->notice(), Notice::uncertain);
    ASSERT_TRUE(controller->uncertainPublish());

    // While the outcome is unknown, every action that could change the publication is refused and
    // the selection is frozen. The counts of 1 below come from reachReviewed and the first
    // publish, so none of these attempts at preparing or publishing reached the port.
    EXPECT_FALSE(runTask(controller->prepare()));
    EXPECT_FALSE(runTask(controller->publish()));
    EXPECT_FALSE(runTask(controller->revoke()));
    controller->select(QStringLiteral("docs/questions.md"), true);
    EXPECT_EQ(controller->selected().size(), 1);
    EXPECT_EQ(port->prepareCalls.size(), 1);
    EXPECT_EQ(port->publishCalls.size(), 1);

    // No load is queued here: retrying an uncertain publish sends it again directly, with the same
    // version and key as the first time.
    port->publishes.append(Port::answer(publishedAt(3)));
    EXPECT_TRUE(runTask(controller->retryUncertain()));
    EXPECT_EQ(port->publishCalls, (QList<std::pair<qint64, QString>>{{2, publicationKey('d')}, {2, publicationKey('d')}}));
    EXPECT_EQ(controller->notice(), Notice::published);
    EXPECT_FALSE(controller->uncertain());
}

TEST_F(PublicationController, AWithdrawalRetrySendsAgainOnlyWhileTheBundleStillStands)
{
    struct Case {
        const char* what;
        KnowledgePublicationState reloaded;
        int revokesSent;
        std::optional<Notice> notice;
        bool result;
    };
    // Each row is the state the retry finds when it loads first. Version 1 still published means
    // the withdrawal never happened, so it is sent again, making 2. Version 2 without a bundle
    // means it did happen, so 1 send is enough. Version 4 with a bundle is a different
    // publication, which the retry must leave alone.
    const QList<Case> cases{
        {"still public", publishedAt(1), 2, Notice::revoked, true},
        {"withdrawn meanwhile", publicationState(2), 1, Notice::revoked, true},
        {"changed by someone", publishedAt(4), 1, Notice::changed, false},
    };
    for (const Case& c : cases) {
        // Starts each row with fresh queues and counts; otherwise the revoke answer left unused by
        // one row would serve the next.
        SetUp();
        reachPublished();
        port->revokes.append(Port::failure());
        // The reload after the failed withdrawal fails as well, which leaves the controller in
        // revokeUncertain.
        port->loads.append(Port::failure());
        EXPECT_FALSE(runTask(controller->revoke())) << c.what;
        EXPECT_EQ(controller->notice(), Notice::revokeUncertain) << c.what;
        port->loads.append(Port::answer(c.reloaded));
        // Consumed by the first row alone; the other two finish after the load.
        port->revokes.append(Port::answer(publicationState(2)));
        EXPECT_EQ(runTask(controller->retryUncertain()), c.result) << c.what;
        EXPECT_EQ(port->revokeCalls.size(), c.revokesSent) << c.what;
        EXPECT_EQ(controller->notice(), c.notice) << c.what;
        EXPECT_FALSE(controller->uncertain()) << c.what;
    }
}

TEST_F(PublicationController, AFailedWithdrawalWithTheBundleStandingIsRevokeFailed)
{
    reachPublished();
    port->revokes.append(Port::failure());
    // The reload succeeds and shows the bundle unchanged at version 1, so the failure is certain
    // and the user may simply withdraw again.
    port->loads.append(Port::answer(publishedAt(1)));
    EXPECT_FALSE(runTask(controller->revoke()));
    EXPECT_EQ(controller->notice(), Notice::revokeFailed);
    EXPECT_TRUE(controller->canRevoke());
}

TEST_F(PublicationController, AFailedPreparationKeepsItsKeyUntilAnotherVersionShows)
{
    port->loads.append(Port::answer(publicationState(1)));
    ASSERT_TRUE(runTask(controller->load()));
    port->prepares.append(Port::failure());
    // Still version 1 after the failure, so the request stays pending and the next attempt repeats
    // it under the same key.
    port->loads.append(Port::answer(publicationState(1)));
    EXPECT_FALSE(runTask(controller->prepare()));
    EXPECT_EQ(controller->error(), KnowledgePublicationController::prepareError);

    port->prepares.append(Port::failure());
    // Version 3 shows that the stored state moved on, so the old request is given up and the third
    // attempt gets a new key and expects version 3.
    port->loads.append(Port::answer(publicationState(3)));
    EXPECT_FALSE(runTask(controller->prepare()));
    // Accepted because its version is exactly one above the expected one: 3 + 1 = 4.
    port->prepares.append(Port::answer(drafted(4)));
    EXPECT_TRUE(runTask(controller->prepare()));

    ASSERT_EQ(port->prepareCalls.size(), 3);
    const auto& calls = port->prepareCalls;
    EXPECT_EQ(calls[0].requestKey, calls[1].requestKey);
    EXPECT_EQ(calls[1].expectedVersion, 1);
    EXPECT_NE(calls[2].requestKey, calls[1].requestKey);
    EXPECT_EQ(calls[2].expectedVersion, 3);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-f0-9]{48}$")).match(calls[2].requestKey).hasMatch());
    EXPECT_EQ(calls[2].documents, selectedDocuments());
    EXPECT_EQ(calls[2].projectName, u"알파");
}

TEST_F(PublicationController, ADraftThatDoesNotMatchTheRequestCountsAsAFailure)
{
    struct Case {
        const char* what;
        KnowledgePublicationState answer;
    };
    // From version 1 a valid answer has version 2 and a draft of the selected document. The first
    // row has the right version with the wrong document, the next two have the right document at
    // versions 3 and 1, and the last has no draft at all.
    const QList<Case> cases{
        {"lacks a selected document", withDraft(publicationState(2), {documents[1]}, publicationKey('d'), later())},
        {"skips a version", drafted(3)},
        {"same version", drafted(1)},
        {"no draft", publicationState(2)},
    };
    for (const Case& c : cases) {
        SetUp();
        port->loads.append(Port::answer(publicationState(1)));
        ASSERT_TRUE(runTask(controller->load()));
        port->prepares.append(Port::answer(c.answer));
        // The rejected answer is followed by a reload like any failed call. It shows version 1
        // again, so the preparation remains pending.
        port->loads.append(Port::answer(publicationState(1)));
        EXPECT_FALSE(runTask(controller->prepare())) << c.what;
        EXPECT_FALSE(controller->review()) << c.what;
        EXPECT_EQ(controller->error(), KnowledgePublicationController::prepareError) << c.what;
        EXPECT_TRUE(controller->pendingPrepare()) << c.what;
    }
}

TEST_F(PublicationController, AnExpiredDraftCannotBeConfirmedAndAnEarlierConfirmationLapses)
{
    reachReviewed();
    // The draft expires 30 minutes after it was made, so 31 minutes puts the clock one minute past
    // it. The flags change without any controller call in between, so they are worked out against
    // the clock when asked.
    time.advance(std::chrono::minutes(31));
    EXPECT_FALSE(controller->reviewed());
    EXPECT_FALSE(controller->canPublish());
    EXPECT_FALSE(controller->acknowledgeReview(publicationKey('d')));
    EXPECT_EQ(controller->error(), KnowledgePublicationController::reviewError);
    EXPECT_FALSE(runTask(controller->publish()));
    EXPECT_TRUE(port->publishCalls.isEmpty());
}

TEST_F(PublicationController, ALoadCompletingAfterDisposalChangesNothing)
{
    const auto release = std::make_shared<Completer<void>>();
    // The answer is held back until release completes, which lets the test dispose the controller
    // while the load is in flight.
    port->loads.append({publicationState(1), release});
    bool finished = false;
    // Named, so the closure the coroutine reads its captures from lives as long as the coroutine.
    const auto body = [&]() -> QCoro::Task<void> {
        EXPECT_FALSE(co_await controller->load());
        finished = true;
    };
    // The task starts at once and runs up to the held answer, so busy is already true on the next
    // line. Keeping the task in a variable keeps the coroutine alive.
    auto loading = body();
    EXPECT_TRUE(controller->busy());
    // Attached after the load began, so the spy counts just the signals sent from disposal
    // onwards.
    QSignalSpy notified(controller.get(), &KnowledgePublicationController::changed);
    controller->dispose();
    release->complete();
    ASSERT_TRUE(pumpUntil([&] { return finished; }));
    EXPECT_FALSE(controller->state());
    EXPECT_EQ(notified.count(), 0);
    // A load on a disposed controller returns false without reaching the port; the call count
    // stays at 1.
    EXPECT_FALSE(runTask(controller->load()));
    EXPECT_EQ(port->loadCalls, 1);
}

TEST_F(PublicationController, AFailedLoadShowsTheCommonErrorAndAStrangersStateIsRefused)
{
    port->loads.append(Port::failure());
    EXPECT_FALSE(runTask(controller->load()));
    EXPECT_EQ(controller->error(), KnowledgePublicationController::commonError);
    port->loads.append(Port::answer(publicationState(2)));
    EXPECT_TRUE(runTask(controller->load()));
    EXPECT_FALSE(controller->error());

    // Newer than the held version 2, so it is refused for its project id and not for its version.
    KnowledgePublicationState stranger = publicationState(3);
    stranger.projectId = QStringLiteral("another-project-0001");
    port->loads.append(Port::answer(stranger));
    // The right project but an older version; a load must not take the state back from 2 to 1.
    port->loads.append(Port::answer(publicationState(1)));
    EXPECT_FALSE(runTask(controller->load()));
    EXPECT_FALSE(runTask(controller->load()));
    EXPECT_EQ(controller->state()->version, 2);
    EXPECT_EQ(controller->state()->projectId, kPublicationProject);
}

TEST_F(PublicationController, OpeningAndCopyingReportTheirFailures)
{
    reachPublished();
    port->opens = false;
    EXPECT_FALSE(runTask(controller->openPublished()));
    EXPECT_EQ(controller->error(), KnowledgePublicationController::openError);
    port->opens = true;
    // A success clears the error left by the attempt before it.
    EXPECT_TRUE(runTask(controller->openPublished()));
    EXPECT_FALSE(controller->error());
    port->copyFails = true;
    EXPECT_FALSE(runTask(controller->copyPublished()));
    EXPECT_EQ(controller->error(), KnowledgePublicationController::copyError);
    port->copyFails = false;
    EXPECT_TRUE(runTask(controller->copyPublished()));
    EXPECT_EQ(port->copied, QList<QUrl>{*controller->state()->publicUrl});
    // Once the port no longer stands for the current project, copying fails and the list keeps its
    // single earlier entry.
    port->current = false;
    EXPECT_FALSE(runTask(controller->copyPublished()));
    EXPECT_EQ(port->copied.size(), 1);
}

} // namespace
} // namespace varnel::renewal_app::testing
