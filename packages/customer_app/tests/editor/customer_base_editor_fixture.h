#pragma once
// The base editor's state over the real controller and client against the stand-in, on fake time,
// with previews that say they loaded as the run tool's web view does.

#include "customer_app/editor/customer_base_editor_state.h"

#include "customer_app/tests/controller/customer_controller_test_support.h"
#include "customer_app/tests/support/customer_test_apps.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace varnel::customer_app::testing {

inline const QString kNailShop = QStringLiteral("강남에 있는 네일샵이에요. 이름은 반짝네일");

inline Json baseEditorMessage(const char* id, const char* kind, const char* state)
{
    return Json{{"id", id},         {"instruction", std::string("요청 ") + id}, {"kind", kind},
                {"state", state},   {"createdAt", "2026-03-01T09:00:00.000Z"}, {"updatedAt", "2026-03-01T09:00:00.000Z"},
                {"errorCode", nullptr}};
}

inline Json baseEditorConversation(const char* id, const char* updatedAt, Json messages = Json::array())
{
    return Json{{"id", id},         {"title", id},      {"createdAt", updatedAt}, {"updatedAt", updatedAt},
                {"pinned", false},  {"active", false},  {"messages", std::move(messages)}};
}

class CustomerBaseEditorFixture : public CustomerControllerFixture {
protected:
    void SetUp() override
    {
        CustomerControllerFixture::SetUp();
        fake->setBuildSteps(3);
    }

    void TearDown() override
    {
        state.reset();
        CustomerControllerFixture::TearDown();
    }

    void signInWith(const Json& apps, const Json& conversations = Json::object())
    {
        fake->putAccount(Json{{"email", kAdminEmail}, {"plan", "admin"}, {"projects", apps}, {"conversations", conversations}});
        signInAs(userId);
    }

    // The editor as the shell makes it for what the controller shows now.
    void open(bool settled = true)
    {
        state.reset();
        state = std::make_unique<CustomerBaseEditorState>(
            CustomerBaseEditorInputs{.controller = controller.get(), .previewBuilder = builder(), .timers = &time, .clock = &time});
        if (settled)
            settle();
    }

    // Pages that can say they loaded, as the run tool's web view does.
    CustomerPreviewBuilder builder()
    {
        return [this](const QString& address, int token) -> QQuickItem* {
            built.push_back({address, token});
            QQmlComponent component(&engine);
            component.setData("import QtQuick\nItem { signal previewLoaded(string address) }", QUrl());
            auto* page = qobject_cast<QQuickItem*>(component.create());
            EXPECT_NE(page, nullptr) << component.errorString().toStdString();
            return page;
        };
    }

    void loaded(const QString& address) { QMetaObject::invokeMethod(state->previewItem(), "previewLoaded", Q_ARG(QString, address)); }

    // A new app from the base app, as "이 앱으로 시작" makes it.
    QString startFresh()
    {
        auto starting = started(controller->startFromBase());
        settle();
        EXPECT_TRUE(starting->done);
        EXPECT_TRUE(controller->freshProjectId());
        return controller->freshProjectId().value_or(QString());
    }

    std::shared_ptr<StartedTask<bool>> sendText(const QString& text)
    {
        state->composer()->setText(text);
        auto sending = started(state->send());
        return sending;
    }

    int calls(const char* endpoint, const char* method) const { return fake->countRequests(QLatin1String(endpoint), QLatin1String(method)); }
    QString phase() const { return state->pagePhaseName(); }

    QQmlEngine engine;
    std::vector<std::pair<QString, int>> built;
    std::unique_ptr<CustomerBaseEditorState> state;
};

} // namespace varnel::customer_app::testing
