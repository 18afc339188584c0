#pragma once
// The feedback board over the real hosted-service client and the local stand-in, with issues seeded
// by the customer "customer@example.test" and its administrator.

#include "customer_app/customer_feedback/customer_feedback_board.h"
#include "customer_app/tests/data/customer_server_service_test_support.h"

namespace varnel::customer_app::testing {

class CustomerFeedbackFixture : public CustomerServiceFixture {
protected:
    static constexpr const char* kCustomer = "customer@example.test";

    void SetUp() override
    {
        customerId = fake->putAccount(Json{{"email", kCustomer}, {"displayName", "고객"}});
        // The scripted open-file dialog: answers `pickAnswer` and keeps what it was asked.
        filePicker = [this](QString label, QStringList extensions) -> QCoro::Task<std::optional<QString>> {
            pickRequests.append(label + u':' + extensions.join(u','));
            std::optional<QString> answer = pickAnswer;
            co_return answer;
        };
        service = makeService();
    }

    void TearDown() override
    {
        board.reset();
        CustomerServiceFixture::TearDown();
    }

    void signInAs(const QString& user)
    {
        varnel::testing::runTask(service->saveTokens(fake->issueSession(user), [] { return true; }, false));
    }

    // `count` issues by the customer, titled "이슈 <n>", the first with the votes given.
    void seedIssues(int count, Json first = Json::object())
    {
        Json issues = Json::array();
        for (int i = 1; i <= count; ++i) {
            Json issue{{"title", toStd(QStringLiteral("이슈 %1").arg(i))}, {"kind", i % 2 ? "improvement" : "bug"},
                       {"authorEmail", kCustomer}, {"createdAt", "2026-03-04T05:06:07.000Z"}, {"description", "설명"}};
            if (i == 1)
                for (const auto& [key, value] : first.items())
                    issue[key] = value;
            issues.push_back(issue);
        }
        fake->seed(Json{{"feedbackIssues", issues}});
    }

    // A shown board signed in as `user`, its first list loaded.
    void showBoard(const QString& user, CustomerIssueFormOpener opener = {})
    {
        signInAs(user);
        board = std::make_unique<CustomerFeedbackBoard>(service.get(), std::move(opener));
        board->setShown(true);
        settle();
    }

    // The bodies of the board's requests of one method, oldest first.
    QList<Json> sent(const char* method) const
    {
        QList<Json> bodies;
        const QString path = QStringLiteral("/customerFeedback/") + QLatin1String(method);
        for (const fake_service::LoggedRequest& request : fake->requests())
            if (request.path == path)
                bodies.append(parseJson(request.body));
        return bodies;
    }

    std::optional<QString> pickAnswer;
    QStringList pickRequests;
    QString customerId;
    std::unique_ptr<CustomerServerService> service;
    std::unique_ptr<CustomerFeedbackBoard> board;
};

} // namespace varnel::customer_app::testing
