// Knowledge documents: an app's four documents, and a team-workspace project's published knowledge.

#include "base/failures.h"
#include "customer_app/data/customer_server_service.h"
#include "customer_app/model/customer_json_fields.h"

namespace varnel::customer_app {

// Sends knowledge requests along two separate paths. An app's load, save and publish go through
// knowledgeCall, which turns the reply into a CustomerKnowledge. The workspace methods go through
// ideKnowledgeCall, which ties each request to an expected user and returns the raw JSON only when
// the reply names the same user, workspace and project. The public methods only pick the method
// name and build the fields, so a change to the checks belongs in these two helpers.
QCoro::Task<CustomerKnowledge> CustomerServerService::knowledgeCall(QString method, Json request)
{
    const QString endpoint = QStringLiteral("customerKnowledge");
    Json reply;
    reply = co_await call(endpoint, method, request);
    co_return CustomerKnowledge::fromJson(reply);
}

QCoro::Task<CustomerKnowledge> CustomerServerService::loadKnowledge(QString projectId)
{
    const QString method = QStringLiteral("load");
    const Json request{{"projectId", toStd(projectId)}};
    co_return co_await knowledgeCall(method, request);
}

// Sends the caller's version and source revision along with the text; nothing is compared on this
// side.
QCoro::Task<CustomerKnowledge> CustomerServerService::saveKnowledge(QString projectId, QString documentId, QString summary,
                                                                    QString content, qint64 version, QString sourceRevisionId)
{
    const QString method = QStringLiteral("save");
    const Json request{{"projectId", toStd(projectId)}, {"documentId", toStd(documentId)},
                       {"summary", toStd(summary)},     {"content", toStd(content)},
                       {"version", version},            {"sourceRevisionId", toStd(sourceRevisionId)}};
    co_return co_await knowledgeCall(method, request);
}

QCoro::Task<CustomerKnowledge> CustomerServerService::publishKnowledge(QString projectId, QStringList documentIds, qint64 version)
{
    const QString method = QStringLiteral("publish");
    const Json request{{"projectId", toStd(projectId)}, {"documentIds", customerTextArray(documentIds)}, {"version", version}};
    co_return co_await knowledgeCall(method, request);
}

// Checks the identity three times: before sending, within callAsUser through the expected id, and
// in the reply. The account can change while the request is on its way, so the first check alone
// would not do.
QCoro::Task<Json> CustomerServerService::ideKnowledgeCall(QString method, QString workspaceKey, QString projectKey, Json fields,
                                                          QString expectedUserId)
{
    // An account switched since the caller read its user id stops here, before any workspace data
    // is sent.
    if (authenticatedUserId() != expectedUserId)
        throw StateError(QStringLiteral("WORKSPACE_IDENTITY_CHANGED"));
    Json request{{"workspaceKey", toStd(workspaceKey)}, {"projectKey", toStd(projectKey)}};
    // The fields are copied in last, so one named workspaceKey or projectKey would replace the
    // value above. The callers below pass neither.
    for (const auto& [key, value] : fields.items())
        request[key] = value;
    const QString endpoint = QStringLiteral("customerIdeKnowledge");
    Json reply;
    reply = co_await callAsUser(endpoint, method, request, expectedUserId);
    // A missing key, a value that is not a string and a different text all count as a mismatch.
    const auto names = [&reply](const char* key, const QString& expected) {
        const auto found = reply.find(key);
        return found != reply.end() && found->is_string() && fromStd(found->get<std::string>()) == expected;
    };
    // The reply uses other names than the request: workspaceKey is compared with workspaceId, and
    // projectKey with projectId.
    if (!names("userId", expectedUserId) || !names("workspaceId", workspaceKey) || !names("projectId", projectKey))
        throw StateError(QStringLiteral("WORKSPACE_IDENTITY_CHANGED"));
    co_return reply;
}

QCoro::Task<Json> CustomerServerService::ideKnowledgeState(QString workspaceKey, QString projectKey, QString expectedUserId)
{
    const QString method = QStringLiteral("state");
    const Json fields = Json::object();
    co_return co_await ideKnowledgeCall(method, workspaceKey, projectKey, fields, expectedUserId);
}

// The caller supplies requestKey and expectedVersion, and both go out unchanged. No key is drawn
// here, so a caller that repeats a request decides whether it carries the same key.
QCoro::Task<Json> CustomerServerService::prepareIdeKnowledge(QString workspaceKey, QString projectKey, QString projectName,
                                                             Json documents, qint64 expectedVersion, QString requestKey,
                                                             QString expectedUserId)
{
    const QString method = QStringLiteral("prepare");
    const Json fields{{"projectName", toStd(projectName)},
                      {"documents", documents},
                      {"expectedVersion", expectedVersion},
                      {"requestKey", toStd(requestKey)}};
    co_return co_await ideKnowledgeCall(method, workspaceKey, projectKey, fields, expectedUserId);
}

// Publishing sends the draft's key and the expected version, not the documents, which travel with
// prepareIdeKnowledge.
QCoro::Task<Json> CustomerServerService::publishIdeKnowledge(QString workspaceKey, QString projectKey, qint64 expectedVersion,
                                                             QString draftKey, QString expectedUserId)
{
    const QString method = QStringLiteral("publish");
    const Json fields{{"expectedVersion", expectedVersion}, {"draftKey", toStd(draftKey)}};
    co_return co_await ideKnowledgeCall(method, workspaceKey, projectKey, fields, expectedUserId);
}

QCoro::Task<Json> CustomerServerService::revokeIdeKnowledge(QString workspaceKey, QString projectKey, qint64 expectedVersion,
                                                            QString expectedUserId)
{
    const QString method = QStringLiteral("revoke");
    const Json fields{{"expectedVersion", expectedVersion}};
    co_return co_await ideKnowledgeCall(method, workspaceKey, projectKey, fields, expectedUserId);
}

} // namespace varnel::customer_app
