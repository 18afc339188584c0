#include "varnel/knowledge/workspace_knowledge_port.h"

#include "base/failures.h"
#include "customer_app/shared/customer_url.h"

#include <QClipboard>
#include <QGuiApplication>

namespace varnel::app {

_WorkspaceKnowledgePort::_WorkspaceKnowledgePort(WorkspaceKnowledgePortInputs inputs)
    : inputs_(std::move(inputs)), binding_(std::make_shared<Binding>(Binding{inputs_, closed_, fixed_}))
{
}

_WorkspaceKnowledgePort::~_WorkspaceKnowledgePort() { *closed_ = true; }

bool _WorkspaceKnowledgePort::Binding::current(bool withIdentity) const
{
    if (*closed)
        return false;
    if (!inputs.stillCurrent || !inputs.stillCurrent())
        return false;
    if (!inputs.service || inputs.service->authenticatedUserId() != inputs.userId)
        return false;
    if (!inputs.registry || inputs.registry->isDisposed())
        return false;
    const std::optional<projects_app::ProjectEntry> entry = inputs.registry->find(inputs.projectPath);
    if (!entry)
        return false;
    // An entry that has not been given an identity yet cannot contradict the fixed one; asking for
    // its identity then gives a new one, which the guarded call refuses as a changed project.
    if (withIdentity && fixed->id && entry->id && *entry->id != *fixed->id)
        return false;
    return true;
}

void _WorkspaceKnowledgePort::Binding::check(bool withIdentity) const
{
    if (!current(withIdentity))
        throw StateError(identityChanged);
}

bool _WorkspaceKnowledgePort::isCurrent() const { return binding_->current(); }

QCoro::Task<renewal_app::KnowledgePublicationState> _WorkspaceKnowledgePort::guarded(std::shared_ptr<Binding> binding, ServiceCall call)
{
    binding->check();
    const QString projectId = co_await binding->inputs.registry->identityFor(binding->inputs.projectPath);
    // The identity just read is compared below, where a replaced project gets its own code.
    binding->check(false);
    if (binding->fixed->id && *binding->fixed->id != projectId)
        throw StateError(projectIdentityChanged);
    binding->fixed->id = projectId;
    const Json answer = co_await call(projectId);
    binding->check();
    renewal_app::KnowledgePublicationState state = renewal_app::KnowledgePublicationState::fromJson(answer);
    if (state.userId != binding->inputs.userId || state.workspaceId != binding->inputs.workspaceId || state.projectId != projectId)
        throw StateError(identityChanged);
    co_return state;
}

QCoro::Task<renewal_app::KnowledgePublicationState> _WorkspaceKnowledgePort::load()
{
    const auto binding = binding_;
    // Named first: GCC 12 destroys a temporary argument of a coroutine twice.
    ServiceCall call = [binding](QString projectId) {
        const auto& in = binding->inputs;
        return in.service->ideKnowledgeState(in.workspaceId, projectId, in.userId);
    };
    co_return co_await guarded(binding, std::move(call));
}

QCoro::Task<renewal_app::KnowledgePublicationState> _WorkspaceKnowledgePort::prepare(
    QString projectName, QList<renewal_app::KnowledgePublicationDocument> documents, qint64 expectedVersion, QString requestKey)
{
    // The documents are checked before anything is asked of the registry or sent.
    Json requests = Json::array();
    for (const auto& document : std::as_const(documents))
        requests.push_back(document.toRequest());
    const auto binding = binding_;
    // Named first: GCC 12 destroys a temporary argument of a coroutine twice.
    ServiceCall call = [binding, projectName, requests, expectedVersion, requestKey](QString projectId) {
        const auto& in = binding->inputs;
        return in.service->prepareIdeKnowledge(in.workspaceId, projectId, projectName, requests, expectedVersion, requestKey, in.userId);
    };
    co_return co_await guarded(binding, std::move(call));
}

QCoro::Task<renewal_app::KnowledgePublicationState> _WorkspaceKnowledgePort::publish(qint64 version, QString draftKey)
{
    const auto binding = binding_;
    // Named first: GCC 12 destroys a temporary argument of a coroutine twice.
    ServiceCall call = [binding, version, draftKey](QString projectId) {
        const auto& in = binding->inputs;
        return in.service->publishIdeKnowledge(in.workspaceId, projectId, version, draftKey, in.userId);
    };
    co_return co_await guarded(binding, std::move(call));
}

QCoro::Task<renewal_app::KnowledgePublicationState> _WorkspaceKnowledgePort::revoke(qint64 version)
{
    const auto binding = binding_;
    // Named first: GCC 12 destroys a temporary argument of a coroutine twice.
    ServiceCall call = [binding, version](QString projectId) {
        const auto& in = binding->inputs;
        return in.service->revokeIdeKnowledge(in.workspaceId, projectId, version, in.userId);
    };
    co_return co_await guarded(binding, std::move(call));
}

QCoro::Task<bool> _WorkspaceKnowledgePort::open(QUrl url)
{
    const auto binding = binding_;
    binding->check();
    co_return co_await customer_app::openCustomerUrl(binding->inputs.urlOpener, std::move(url));
}

QCoro::Task<void> _WorkspaceKnowledgePort::copy(QUrl url)
{
    binding_->check();
    const QString text = url.toString();
    if (inputs_.writeClipboard)
        inputs_.writeClipboard(text);
    else if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    co_return;
}

void _WorkspaceKnowledgePort::close() { *closed_ = true; }

} // namespace varnel::app
