/*
 * Reads one bundle of documents from the service's JSON and compares two bundles by content.
 * fromJson checks the outer object first, then each document in turn, and tests the count last,
 * throwing at the first rule broken so that no partly filled snapshot is returned. The draft flag
 * decides how ids are treated: a draft's documents must carry valid, distinct ids, while those of
 * a published bundle are built without one. The two helpers fold a missing key and a wrong type
 * into one empty answer, which leaves the choice of error to the caller.
 */
#include "renewal_app/knowledge/publication/knowledge_publication_snapshot.h"

#include "base/failures.h"

#include <QSet>

namespace varnel::renewal_app {

namespace {

constexpr qsizetype kMaxPublicationDocuments = 512;

std::optional<QString> snapshotTextAt(const Json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    return fromStd(found->get<std::string>());
}

// The trim serves the blank test alone. The text comes back untouched, so " Plan " keeps both its
// spaces and "   " counts as absent.
std::optional<QString> snapshotFilledTextAt(const Json& object, const char* key)
{
    std::optional<QString> text = snapshotTextAt(object, key);
    if (text && text->trimmed().isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

KnowledgePublicationSnapshot KnowledgePublicationSnapshot::fromJson(const Json& value, bool isDraft)
{
    const FormatError invalid(QStringLiteral("Invalid publication snapshot"));
    if (!value.is_object())
        throw invalid;
    const std::optional<QString> projectName = snapshotFilledTextAt(value, "projectName");
    const auto documents = value.find("documents");
    const auto redactions = value.find("redactions");
    // The short-circuit order matters: redactions is read as a number only after it is known to be
    // present and an integer. Zero is accepted, -1 is not.
    if (!projectName || documents == value.end() || !documents->is_array() || redactions == value.end()
        || !redactions->is_number_integer() || redactions->get<qint64>() < 0)
        throw invalid;

    KnowledgePublicationSnapshot snapshot{.projectName = *projectName, .redactions = redactions->get<qint64>()};
    QSet<QString> ids;
    for (const Json& item : *documents) {
        const FormatError invalidDocument(QStringLiteral("Invalid publication document"));
        if (!item.is_object())
            throw invalidDocument;
        const std::optional<QString> title = snapshotFilledTextAt(item, "title");
        const std::optional<QString> content = snapshotFilledTextAt(item, "content");
        if (!title || !content)
            throw invalidDocument;
        KnowledgePublicationDocument document{.title = *title, .content = *content};
        if (isDraft) {
            document.id = snapshotTextAt(item, "id");
            if (!document.id || ids.contains(*document.id))
                throw invalidDocument;
            // Called for its checks, not its result: it throws for an unsuitable id or for a NUL
            // character in the title or content.
            document.toRequest();
            ids.insert(*document.id);
        }
        snapshot.documents.append(document);
    }
    // Runs after the loop, so an empty array ends here, and a list of 513 ends here only if each
    // of its documents was valid. Otherwise the document error comes first.
    if (snapshot.documents.isEmpty() || snapshot.documents.size() > kMaxPublicationDocuments)
        throw FormatError(QStringLiteral("Invalid publication document count"));
    return snapshot;
}

bool KnowledgePublicationSnapshot::sameContent(const KnowledgePublicationSnapshot& other) const
{
    // Equal sizes are settled here, which keeps the index into the other list in range below.
    if (projectName != other.projectName || redactions != other.redactions || documents.size() != other.documents.size())
        return false;
    for (qsizetype i = 0; i < documents.size(); ++i) {
        // Leaving ids out lets a draft match the published bundle made from it. operator== would
        // tell the two apart, as one has ids and the other has none.
        if (documents[i].title != other.documents[i].title || documents[i].content != other.documents[i].content)
            return false;
    }
    return true;
}

} // namespace varnel::renewal_app
