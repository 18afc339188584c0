/*
 * Reads the knowledge reply of one app and checks it as a whole. `CustomerKnowledge::fromJson`
 * unpacks the document list from its own JSON text, lets `CustomerKnowledgeDocument::fromJson`
 * check each entry, then reads the remaining members and the rules that span all documents. A
 * broken rule ends in an exception, so the caller gets a complete record or none.
 */
#include "customer_app/model/customer_knowledge.h"

#include "base/failures.h"
#include "customer_app/model/customer_json_fields.h"

#include <QSet>

namespace varnel::customer_app {

namespace {

void requireKnowledgeResponse(bool holds)
{
    if (!holds)
        throw FormatError(QStringLiteral("Invalid knowledge response"));
}

// Published addresses are https; plain http only for a service on this computer.
bool isKnowledgePublicUrl(const QUrl& url)
{
    // A relative address, one without a host or one carrying user information is refused whatever
    // its scheme.
    if (!url.isValid() || url.isRelative() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return true;
    const QString host = url.host().toLower();
    return scheme == u"http" && (host == u"localhost" || host == u"127.0.0.1");
}

} // namespace

CustomerKnowledgeDocument CustomerKnowledgeDocument::fromJson(const Json& object)
{
    const char* where = "knowledge document";
    CustomerKnowledgeDocument document;
    document.id = customerText(object, "id", where);
    document.title = customerText(object, "title", where);
    document.summary = customerText(object, "summary", where);
    document.content = customerText(object, "content", where);
    document.outdated = customerFlag(object, "outdated", where);
    document.published = customerFlag(object, "published", where);
    static const QStringList ids = {QStringLiteral("overview"), QStringLiteral("usage"), QStringLiteral("rules"),
                                    QStringLiteral("staff")};
    // `internal` reads the id, so the id must be set by now. The comparison is case-sensitive:
    // "Staff" is refused.
    if (!ids.contains(document.id) || (document.internal() && document.published))
        throw FormatError(QStringLiteral("Invalid knowledge document"));
    return document;
}

CustomerKnowledge CustomerKnowledge::fromJson(const Json& object)
{
    const char* where = "knowledge";
    CustomerKnowledge knowledge;
    const QString documentsText = customerText(object, "documents", where);
    Json documents;
    try {
        documents = parseJson(documentsText.toUtf8());
    } catch (const FormatError&) {
        // Always throws here, giving unreadable inner JSON the same message as the other broken
        // rules.
        requireKnowledgeResponse(false);
    }
    requireKnowledgeResponse(documents.is_array());
    for (const Json& entry : documents)
        knowledge.documents.append(CustomerKnowledgeDocument::fromJson(entry));

    knowledge.projectId = customerText(object, "projectId", where);
    requireKnowledgeResponse(!knowledge.projectId.isEmpty());
    // Two failures are possible: a JSON number fails as a wrong type, a text such as "v3" as an
    // invalid number.
    knowledge.version = customerParseInteger(customerText(object, "version", where));
    requireKnowledgeResponse(knowledge.version >= 0);
    const Json& canWrite = customerMember(object, "canWrite", where);
    // The flag travels as text, so a JSON boolean is refused, as is "True".
    requireKnowledgeResponse(canWrite.is_string() && (canWrite == "true" || canWrite == "false"));
    knowledge.canWrite = canWrite == "true";
    QSet<QString> ids;
    for (const CustomerKnowledgeDocument& document : knowledge.documents)
        ids.insert(document.id);
    // Each id is already known to be one of four, so four documents with four different ids means
    // each occurs once. With "rules" twice and "staff" absent the list still has 4 entries but the
    // set only 3. The order stays as sent.
    requireKnowledgeResponse(knowledge.documents.size() == 4 && ids.size() == 4);

    const QString publicUrl = customerText(object, "publicUrl", where);
    // An empty text stands for no address and leaves the field unset; `sourceRevisionId` below
    // follows the same rule.
    if (!publicUrl.isEmpty()) {
        // Strict mode keeps Qt from repairing a malformed address before it is checked.
        const QUrl url(publicUrl, QUrl::StrictMode);
        requireKnowledgeResponse(isKnowledgePublicUrl(url));
        knowledge.publicUrl = url;
    }
    const QString revision = customerText(object, "sourceRevisionId", where);
    if (!revision.isEmpty())
        knowledge.sourceRevisionId = revision;
    return knowledge;
}

} // namespace varnel::customer_app
