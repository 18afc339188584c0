/*
 * Opens the run engine once and, if that succeeds, builds the page over the controller it returns.
 * createAgentTeamLoader() makes the view and its model, and setContext() then starts open(), which
 * ends by setting either failure_ or page_. A context or root that changes while the opening waits
 * is kept in the model and reaches the page when it is made; later changes are passed straight on.
 */
#include "agent_team_app/pages/agent_team_loader.h"

#include "agent_team_app/pages/agent_team_failure_text.h"
#include "agent_team_app/run_engine/agent_team_feature.h"
#include "base/async.h"
#include "settings_app/agents/agent_cli_probe.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace varnel::agent_team_app {

std::optional<QString> agentTeamRestrictedNote(const QSet<settings_app::CodingAgent>& tools)
{
    if (!tools.contains(settings_app::CodingAgent::opencode))
        return std::nullopt;
    return QStringLiteral("OpenCode 는 제한 모드로 실행할 수 없어요. 이 저장소를 신뢰해야 실행할 수 있어요. 다른 에이전트만 고르면 제한 모드로 실행해요.");
}

AgentTeamLoaderModel::AgentTeamLoaderModel(AgentTeamLoaderInputs inputs, QObject* parent) : QObject(parent), inputs_(std::move(inputs)) {}

AgentTeamLoaderModel::~AgentTeamLoaderModel()
{
    // The page is a child object, deleted later by QObject's destructor; disposing it here stops
    // it from reacting to signals until then.
    if (page_)
        page_->dispose();
}

void AgentTeamLoaderModel::setContext(QQuickItem* context)
{
    context_ = context;
    if (page_)
        page_->setContext(context);
    // The flag is never reset, so a later context neither opens the engine again nor retries a
    // failed opening.
    if (!opening_) {
        opening_ = true;
        detach(open(), QStringLiteral("opening the agent team"));
    }
}

void AgentTeamLoaderModel::setRootPath(std::optional<QString> root)
{
    inputs_.rootPath = root;
    if (page_)
        page_->setRootPath(std::move(root));
}

QString AgentTeamLoaderModel::failureText() const
{
    return failure_ ? QStringLiteral("멀티에이전트 기록을 열 수 없습니다. ") + *failure_ : QString();
}

QCoro::Task<void> AgentTeamLoaderModel::open()
{
    const LifetimeGuard guard = lifetime_.guard();
    AgentTeamController* controller = nullptr;
    std::optional<QString> failure;
    try {
        // Thrown inside the try so that a null feature ends in the same failure text as an opening
        // that failed.
        if (!inputs_.feature)
            throw StateError(AgentTeamFeature::closedMessage());
        controller = co_await inputs_.feature->open();
    } catch (...) {
        failure = fullFailureText(std::current_exception());
    }
    // The model may have been destroyed during the wait, so its members are left alone until this
    // check has passed.
    if (!guard.alive())
        co_return;
    if (failure) {
        failure_ = failure;
        emit changed();
        co_return;
    }
    // Shared with the checkTool closure below, which keeps the probe alive after this coroutine
    // ends.
    const auto probe = std::make_shared<settings_app::AgentCliProbe>(inputs_.feature->launcher());
    const QPointer<AgentTeamLoaderModel> self(this);
    AgentTeamPageInputs page{
        .controller = controller,
        .rootPath = inputs_.rootPath,
        .openWorktree = inputs_.openWorktree,
        .back = inputs_.back,
        .openAgentSettings = inputs_.openAgentSettings,
        .showEvidence = inputs_.showEvidence,
        .settings = inputs_.settings,
        .checkTool = [probe](settings_app::AgentLaunchProfile profile) -> QCoro::Task<void> { co_await probe->check(std::move(profile)); },
        .confirmTrust = [self](QString path, QSet<settings_app::CodingAgent> tools) -> QCoro::Task<std::optional<core::WorkspaceTrust>> {
            // The page's run start takes an empty answer as a refusal, so a loader that is gone or
            // has no trust store starts nothing.
            if (!self || !self->inputs_.trustStore)
                co_return std::nullopt;
            co_return co_await settings_app::confirmWorkspaceTrust(*self->inputs_.trustStore, self->context_, std::move(path),
                                                                   settings_app::TrustReason::agentRun, agentTeamRestrictedNote(tools),
                                                                   self->inputs_.trustQuestion);
        },
        .writeClipboard = inputs_.writeClipboard,
    };
    page_ = new AgentTeamPageModel(std::move(page), this);
    // Reads the member again, since the context may have been replaced while the engine was
    // opening.
    page_->setContext(context_);
    emit changed();
}

QQuickItem* createAgentTeamLoader(AgentTeamLoaderInputs inputs, QQuickItem* parent)
{
    QQmlEngine* engine = parent ? qmlEngine(parent) : nullptr;
    if (!engine)
        return nullptr;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/varnel/agent_team_app/AgentTeamLoader.qml")));
    auto* model = new AgentTeamLoaderModel(std::move(inputs));
    // Passed as an initial property, the model is already there when the view's bindings are first
    // evaluated.
    QObject* made = component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(model)}}, qmlContext(parent));
    auto* view = qobject_cast<QQuickItem*>(made);
    // Reached when nothing was made or the result is not a QQuickItem. The model has no parent
    // yet, so both objects are deleted by hand.
    if (!view) {
        if (!component.errors().isEmpty())
            qWarning().noquote() << component.errorString();
        delete made;
        delete model;
        return nullptr;
    }
    // From here on the view owns the model, and the parent owns the view.
    model->setParent(view);
    view->setParentItem(parent);
    view->setParent(parent);
    // Comes last because it starts the opening, with the view already in place as the context for
    // dialogs.
    model->setContext(view);
    return view;
}

} // namespace varnel::agent_team_app
