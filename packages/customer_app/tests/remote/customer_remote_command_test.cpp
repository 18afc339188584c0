// Which commands are offered as the area's state moves on, and what the area's operations do with
// a controller and no mounted area.

#include "customer_app/remote/customer_remote_command.h"
#include "customer_app/remote/customer_remote_workspace.h"
#include "customer_app/tests/remote/customer_remote_fixture.h"

namespace varnel::customer_app {

// Checks which remote commands are offered as the controller changes state, and which requests
// they send when run without a mounted area. A seeded account with one app is walked through
// refusal, listing, a running turn, idle, off, starting and create mode, and the offers on the
// area's page and elsewhere are compared after each step. The last test runs the commands on the
// controller alone and counts the requests that reach the fake service. The printer makes failed
// comparisons show command names; it stands in the command's own namespace because GoogleTest
// finds it through the argument's type.
inline void PrintTo(CustomerRemoteCommand command, std::ostream* out) { *out << toString(command).toStdString(); }

namespace testing {
namespace {

using Command = CustomerRemoteCommand;

TEST(CustomerRemoteCommandTest, ValuesLabelsAndTextForms)
{
    const QList<std::pair<Command, const char*>> labels = {
        {Command::create, "풀스택 앱 만들기"},       {Command::newConversation, "새 대화"},
        {Command::conversations, "대화 목록"},       {Command::history, "변경 기록"},
        {Command::refreshPreview, "미리보기 새로 열기"}, {Command::restart, "다시 켜기"},
        {Command::closeSession, "작업 공간 끄기"},    {Command::cancelTurn, "멈추기"},
    };
    // The rows must follow the enum's order, since each index is compared with the enum value. A
    // command added without a row here fails on the count.
    ASSERT_EQ(enumCount<Command>(), labels.size());
    for (qsizetype index = 0; index < labels.size(); ++index) {
        EXPECT_EQ(int(labels[index].first), index);
        EXPECT_EQ(label(labels[index].first), QString::fromUtf8(labels[index].second));
    }
    EXPECT_EQ(toString(Command::closeSession), u"CustomerRemoteCommand.closeSession");
    EXPECT_EQ(enumName(Command::cancelTurn), u"cancelTurn");
    EXPECT_EQ(toString(CustomerRemoteView::list), u"CustomerRemoteView.list");
    EXPECT_EQ(toString(CustomerRemoteView::app), u"CustomerRemoteView.app");
}

class CustomerRemoteCommandsOfferedTest : public CustomerRemoteFixture {
protected:
    void SetUp() override
    {
        CustomerRemoteFixture::SetUp();
        // An app whose history holds one conversation.
        Json account = *fake->account(QStringLiteral("admin@example.test"));
        // Works on a copy of the account, so the new remote part takes effect only when putAccount
        // hands it back.
        account["remote"] = Json{
            {"projects",
             Json::array({Json{{"id", "r1"},
                               {"name", "책방"},
                               {"state", "ready"},
                               {"session", {{"id", "s1"}, {"state", "ready"}}},
                               {"conversations", Json::array({Json{{"id", "c1"}, {"title", "첫 대화"}, {"updatedAt", "2026-01-02T03:04:05Z"}}})},
                               {"turns", Json::array({Json{{"id", "t1"},
                                                           {"kind", "chat"},
                                                           {"instruction", "배경을 바꿔 주세요"},
                                                           {"conversationId", "c1"},
                                                           {"createdAt", "2026-01-02T03:04:05Z"}}})}}})}};
        fake->putAccount(account);
    }

    // Whole lists are compared, so the order in which commands are offered counts as well as their
    // presence.
    void expectOffered(const char* when, const QList<Command>& onPage, const QList<Command>& elsewhere)
    {
        EXPECT_EQ(availableRemoteCommands(*controller, true), onPage) << when;
        EXPECT_EQ(availableRemoteCommands(*controller, false), elsewhere) << when;
    }
};

TEST_F(CustomerRemoteCommandsOfferedTest, FollowTheAreasState)
{
    expectOffered("before the first snapshot", {}, {});

    fake->setRemoteUnavailable(userId, QStringLiteral("HOST_UNAVAILABLE"));
    controller->show();
    run(controller->load());
    // The controller still reports the feature as available here, so the empty offer below comes
    // from the service's refusal.
    ASSERT_EQ(controller->available(), true);
    expectOffered("refused by the service", {}, {});

    fake->setRemoteUnavailable(userId, std::nullopt);
    run(controller->load());
    expectOffered("listed, none open", {Command::create}, {Command::create});

    run(controller->open(QStringLiteral("r1")));
    tick(0ms);
    ASSERT_TRUE(controller->session()->ready());
    fake->setRemoteTurnSteps(100);
    ASSERT_TRUE(run(controller->send(QStringLiteral("글씨를 키워 주세요"))));
    // While the turn runs, cancelTurn is offered in the place that closeSession takes once the app
    // is idle.
    expectOffered("ready, with a running turn of this app",
                  {Command::create, Command::newConversation, Command::conversations, Command::history, Command::refreshPreview,
                   Command::cancelTurn},
                  {Command::create});

    ASSERT_TRUE(run(controller->cancel()));
    // A cancel that was accepted does not end the turn at once, so a few fake seconds are allowed
    // for it.
    for (int i = 0; i < 5 && controller->turnActive(); ++i)
        tick(1s);
    ASSERT_FALSE(controller->turnActive());
    expectOffered("ready, idle",
                  {Command::create, Command::newConversation, Command::conversations, Command::history, Command::refreshPreview,
                   Command::closeSession},
                  {Command::create});

    ASSERT_TRUE(run(controller->closeSession()));
    // With the session off there is no preview to refresh and nothing to close, so restart takes
    // the place of both.
    expectOffered("turned off", {Command::create, Command::newConversation, Command::conversations, Command::history, Command::restart},
                  {Command::create});

    ASSERT_TRUE(run(controller->restart()));
    ASSERT_TRUE(controller->session()->starting());
    expectOffered("starting", {Command::create, Command::newConversation, Command::conversations, Command::history, Command::closeSession},
                  {Command::create});

    controller->startCreate();
    // The create page needs no commands of its own, but create is still offered from elsewhere.
    expectOffered("create mode", {}, {Command::create});
}

TEST_F(CustomerRemoteCommandsOfferedTest, TheAreasOperationsWorkOnTheControllerAlone)
{
    controller->show();
    run(controller->load());
    // Starts with a value, so finding it empty afterwards proves that the callback ran, and ran
    // before r1 was selected.
    std::optional<QString> selectedWhenThen = QStringLiteral("unset");
    CustomerRemoteWorkspace::open(controller.get(), QStringLiteral("r1"), [&] { selectedWhenThen = controller->selectedId(); });
    EXPECT_EQ(selectedWhenThen, std::nullopt) << "then comes first";
    EXPECT_EQ(controller->selectedId(), QStringLiteral("r1"));
    settle();
    tick(0ms);
    ASSERT_TRUE(controller->session()->ready());

    struct Row {
        Command command;
        // The request the command is expected to send once, or null when it must send nothing at
        // all.
        const char* calls;
    };
    // What each command sends, in an order that keeps the app open until the last one.
    const Row rows[] = {
        {Command::newConversation, nullptr}, {Command::conversations, nullptr}, {Command::history, nullptr},
        {Command::refreshPreview, "sessionStatus"}, {Command::closeSession, "closeSession"}, {Command::restart, "openSession"},
        {Command::cancelTurn, nullptr},
    };
    int thens = 0;
    for (const Row& row : rows) {
        const qsizetype requests = fake->requests().size();
        const int calls = row.calls ? received(row.calls) : 0;
        // No item is passed and no turn is running, so the dialog commands and cancelTurn have
        // nothing to send. closeSession comes before restart, which needs a session that is off.
        CustomerRemoteWorkspace::run(nullptr, controller.get(), row.command, [&thens] { ++thens; });
        settle();
        if (row.calls)
            EXPECT_EQ(received(row.calls), calls + 1) << toString(row.command).toStdString();
        else
            EXPECT_EQ(fake->requests().size(), requests) << toString(row.command).toStdString();
    }
    EXPECT_EQ(thens, 0) << "only create goes on to the app view";
    // The first row switched this mode on, and the commands after it have left it alone.
    EXPECT_TRUE(controller->newConversationMode());

    bool creatingWhenThen = false;
    CustomerRemoteWorkspace::run(nullptr, controller.get(), Command::create, [&] { creatingWhenThen = controller->creating(); });
    EXPECT_TRUE(creatingWhenThen) << "create mode starts before then";
    EXPECT_EQ(controller->selectedId(), std::nullopt);

    // Starts as true, so false shows both that the callback ran and that create mode had ended
    // before it.
    bool creatingWhenLeft = true;
    CustomerRemoteWorkspace::leave(controller.get(), [&] { creatingWhenLeft = controller->creating(); });
    EXPECT_FALSE(creatingWhenLeft);
}

} // namespace
} // namespace testing
} // namespace varnel::customer_app
