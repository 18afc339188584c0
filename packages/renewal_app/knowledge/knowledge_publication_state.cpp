/*
 * Turns one JSON reply into a KnowledgePublicationState in a single pass, field by field, and
 * stops at the first broken one with a FormatError that says where it is. Two helpers carry the
 * text rules: one demands a non-empty text, the other lets a missing, null or empty text through
 * as no value. The state is built in a local, so a failure hands the caller nothing half filled.
 */
#include "renewal_app/knowledge/knowledge_publication_state.h"

#include "base/failures.h"

namespace varnel::renewal_app {

namespace {

const QString kWhere = QStringLiteral("KnowledgePublicationState");

QString requiredText(const Json& map, const char* key)
{
    const auto it = map.find(key);
    // The type is tested before the read, since taking a non-text value as a string would raise
    // the JSON library's own error instead of a FormatError.
    if (it == map.end() || !it->is_string() || it->get<std::string>().empty())
        throw FormatError::at(kWhere + u'.' + QString::fromLatin1(key), QStringLiteral("a non-empty text is required"));
    return fromStd(it->get<std::string>());
}

std::optional<QString> optionalText(const Json& map, const char* key)
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw FormatError::at(kWhere + u'.' + QString::fromLatin1(key), QStringLiteral("a text or null is required"));
    const QString text = fromStd(it->get<std::string>());
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

KnowledgePublicationState KnowledgePublicationState::fromJson(const Json& map)
{
    if (!map.is_object())
        throw FormatError::at(kWhere, QStringLiteral("an object is required"));
    KnowledgePublicationState state;
    state.userId = requiredText(map, "userId");
    state.workspaceId = requiredText(map, "workspaceId");
    state.projectId = requiredText(map, "projectId");
    const auto version = map.find("version");
    // Only integer JSON numbers pass: 0 and 7 do, while -1, 7.0 and a quoted 7 do not.
    if (version == map.end() || !version->is_number_integer() || version->get<qint64>() < 0)
        throw FormatError::at(kWhere + QStringLiteral(".version"), QStringLiteral("a whole number of at least 0 is required"));
    state.version = version->get<qint64>();
    // Missing or null leaves the default false; any other non-boolean, such as 1, is refused.
    if (const auto published = map.find("published"); published != map.end() && !published->is_null()) {
        if (!published->is_boolean())
            throw FormatError::at(kWhere + QStringLiteral(".published"), QStringLiteral("a flag is required"));
        state.published = published->get<bool>();
    }
    if (const std::optional<QString> address = optionalText(map, "publicUrl")) {
        // QUrl keeps the scheme in lower case, so an address written with HTTPS still matches the
        // comparison below.
        const QUrl url(*address, QUrl::StrictMode);
        // The page opens and copies this address: only a web address is acceptable.
        if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http") || url.host().isEmpty())
            throw FormatError::at(kWhere + QStringLiteral(".publicUrl"), QStringLiteral("a web address is required"));
        state.publicUrl = url;
    }
    state.draftKey = optionalText(map, "draftKey");
    // A missing or null list leaves the drafts empty; otherwise they keep the order of the reply.
    if (const auto documents = map.find("documents"); documents != map.end() && !documents->is_null()) {
        if (!documents->is_array())
            throw FormatError::at(kWhere + QStringLiteral(".documents"), QStringLiteral("a list is required"));
        for (qsizetype i = 0; i < qsizetype(documents->size()); ++i) {
            const Json& item = (*documents)[size_t(i)];
            const QString where = kWhere + QStringLiteral(".documents[%1]").arg(i);
            if (!item.is_object())
                throw FormatError::at(where, QStringLiteral("an object is required"));
            KnowledgePublicationDraft draft;
            try {
                draft.id = requiredText(item, "id");
                draft.title = optionalText(item, "title").value_or(QString());
                draft.content = requiredText(item, "content");
            } catch (const FormatError& error) {
                // The helpers know only the field name, so the error is raised again with the
                // document's index, as in documents[2] for the third one.
                throw FormatError::at(where, error.message());
            }
            state.drafts.append(draft);
        }
    }
    return state;
}

QString KnowledgePublicationState::toString() const
{
    // The seven texts go into a single arg call, which fills the places in one pass; with chained
    // calls a %2 inside a user id would be taken for a place.
    return QStringLiteral("KnowledgePublicationState(%1, %2, %3, %4, %5, %6, %7 drafts)")
        .arg(userId, workspaceId, projectId, QString::number(version), published ? QStringLiteral("published") : QStringLiteral("unpublished"),
             publicUrl ? publicUrl->toString() : QStringLiteral("null"), QString::number(drafts.size()));
}

void PrintTo(const KnowledgePublicationState& state, std::ostream* out) { *out << state.toString().toStdString(); }

} // namespace varnel::renewal_app
