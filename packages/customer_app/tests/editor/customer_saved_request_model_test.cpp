/*
 * Checks what a saved request in a conversation shows, worked out from its message, the project's
 * revisions and the flags for steps and status. One test runs a table of states through a fresh
 * model per row and compares the card, badge, revision label and rewritable flag. The other
 * changes a single model step by step to see when the note and the card disappear.
 */
#include "customer_app/editor/customer_saved_request_model.h"

#include <gtest/gtest.h>

namespace varnel::customer_app {
namespace {

// The project knows the single revision r1, so any other id in a message counts as one that can't
// be found.
CustomerProject projectWithRevision()
{
    CustomerProject p;
    p.revisions = {{QStringLiteral("r1"), QStringLiteral("버튼을 키웠어요"), {}}};
    p.currentRevisionId = QStringLiteral("r1");
    return p;
}

CustomerConversationMessage message(QString state, std::optional<QString> revision)
{
    return {.id = QStringLiteral("m1"), .instruction = QStringLiteral("버튼을 키워 주세요"), .kind = QStringLiteral("edit"),
            .state = std::move(state), .revisionId = std::move(revision)};
}

TEST(CustomerSavedRequestModel, ShowsTheCardThatTheRequestsStateCallsFor)
{
    struct Case {
        const char* state;
        std::optional<QString> revision;
        bool steps;
        QString card, badge, revisionLabel;
        bool rewritable;
    };
    // The revision decides the label: r1 gives the label stored in the project, while "gone" and
    // "unknown" fall back to "저장된 버전". The steps flag matters for a succeeded request, where it
    // picks the "steps" card and empties the label even though r1 exists; a running request with
    // the same flag stays on "other" and keeps its label.
    const Case cases[] = {
        {"succeeded", QStringLiteral("r1"), true, QStringLiteral("steps"), QStringLiteral("반영됨"), QString(), false},
        {"succeeded", QStringLiteral("r1"), false, QStringLiteral("applied"), QStringLiteral("반영됨"), QStringLiteral("버튼을 키웠어요"), false},
        {"succeeded", QStringLiteral("gone"), false, QStringLiteral("applied"), QStringLiteral("반영됨"), QStringLiteral("저장된 버전"), false},
        {"queued", std::nullopt, false, QStringLiteral("other"), QStringLiteral("고치는 중"), QString(), false},
        {"running", QStringLiteral("r1"), true, QStringLiteral("other"), QStringLiteral("고치는 중"), QStringLiteral("버튼을 키웠어요"), false},
        {"cancelled", std::nullopt, false, QStringLiteral("other"), QStringLiteral("취소됨"), QString(), true},
        {"failed", QStringLiteral("unknown"), false, QStringLiteral("other"), QStringLiteral("수정 실패"), QStringLiteral("저장된 버전"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.state << (c.steps ? " with steps" : ""));
        CustomerSavedRequestModel model;
        model.setProject(projectWithRevision());
        model.setMessage(message(QString::fromUtf8(c.state), c.revision));
        model.setShowSteps(c.steps);
        EXPECT_EQ(model.key(), u"editor.message.m1");
        EXPECT_EQ(model.card(), c.card);
        EXPECT_EQ(model.badge(), c.badge);
        EXPECT_EQ(model.revisionLabel(), c.revisionLabel);
        EXPECT_EQ(model.rewritable(), c.rewritable);
    }
}

TEST(CustomerSavedRequestModel, TheNoteAndTheCardShowOnlyWithTheStatus)
{
    CustomerSavedRequestModel model;
    model.setMessage(message(QStringLiteral("succeeded"), QStringLiteral("r1")));
    model.setAppliedNote(QStringLiteral("버튼이 더 커졌어요."));
    EXPECT_EQ(model.note(), u"버튼이 더 커졌어요.");
    model.setShowStatus(false);
    EXPECT_EQ(model.note(), u"");
    EXPECT_EQ(model.card(), u"");
    model.setShowStatus(true);
    // The status is shown again and the applied note was not cleared by the test, so the empty
    // note below can come only from the failed state.
    model.setMessage(message(QStringLiteral("failed"), std::nullopt));
    EXPECT_EQ(model.note(), u"") << "a note belongs to a succeeded request";
}

} // namespace
} // namespace varnel::customer_app
