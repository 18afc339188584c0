/*
 * Turns the service's answer about one project into a KnowledgePublicationState, or throws a
 * FormatError. fromJson works in a fixed order: identity and version, public address, published
 * bundle, the pairing of those two, the draft with its key and expiry, and last the update time.
 * Small helpers make null and missing alike and yield empty optionals for other types, so the
 * rules can be written as tests for presence. The bundles themselves are read by
 * KnowledgePublicationSnapshot::fromJson, whose errors pass through unchanged.
 */
#include "renewal_app/knowledge/publication/knowledge_publication_state.h"

#include "base/failures.h"

#include <QRegularExpression>

namespace varnel::renewal_app {

namespace {

const QRegularExpression& publicationHexKey()
{
    // The function-local static is compiled on first use and shared afterwards. It serves the
    // workspace id, the draft key and the last segment of the public address.
    static const QRegularExpression pattern(QStringLiteral("^[a-f0-9]{48}$"));
    return pattern;
}

// A missing key and a null value are the same.
const Json* presentPublicationValue(const Json& map, const char* key)
{
    // The returned pointer reaches into the map and is usable only as long as that map lives
    // unchanged.
    const auto found = map.find(key);
    return found == map.end() || found->is_null() ? nullptr : &*found;
}

std::optional<QString> publicationTextOf(const Json* value)
{
    if (!value || !value->is_string())
        return std::nullopt;
    return fromStd(value->get<std::string>());
}

// match() looks for the pattern anywhere in the text, so a pattern passed here must carry its own
// anchors.
bool publicationMatches(const std::optional<QString>& text, const QRegularExpression& pattern)
{
    return text && pattern.match(*text).hasMatch();
}

// The page opens and copies this address, so it must be the service's public page of one bundle and
// nothing else: no credentials, no query or fragment to carry anything along.
bool publicPublicationAddress(const QUrl& url)
{
    if (!url.isValid() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment() || url.host().isEmpty())
        return false;
    const bool loopback = url.host() == u"localhost" || url.host() == u"127.0.0.1";
    // Plain http is accepted for the two loopback names only; with another host the scheme must be
    // https.
    if (url.scheme() != u"https" && !(url.scheme() == u"http" && loopback))
        return false;
    const QString path = url.path();
    if (!path.startsWith(u'/'))
        return false;
    // mid(1) drops the leading slash, so "/desktop/knowledge/" plus a key gives three segments. A
    // trailing slash would add an empty fourth and fail the size test, which also guards the
    // indexing.
    const QStringList segments = path.mid(1).split(u'/');
    return segments.size() == 3 && segments[0] == u"desktop" && segments[1] == u"knowledge" && publicationHexKey().match(segments[2]).hasMatch();
}

} // namespace

KnowledgePublicationState KnowledgePublicationState::fromJson(const Json& map)
{
    if (!map.is_object())
        throw FormatError(QStringLiteral("Invalid publication identity"));
    static const QRegularExpression projectPattern(QStringLiteral("^[A-Za-z0-9_-]{16,96}$"));
    const std::optional<QString> userId = publicationTextOf(presentPublicationValue(map, "userId"));
    const std::optional<QString> workspaceId = publicationTextOf(presentPublicationValue(map, "workspaceId"));
    const std::optional<QString> projectId = publicationTextOf(presentPublicationValue(map, "projectId"));
    const Json* version = presentPublicationValue(map, "version");
    // Once this passes, the three ids and the version are known to be present, which the
    // dereferences below depend on. Version 0 is valid.
    if (!userId || userId->isEmpty() || !publicationMatches(workspaceId, publicationHexKey()) || !publicationMatches(projectId, projectPattern) || !version
        || !version->is_number_integer() || version->get<qint64>() < 0)
        throw FormatError(QStringLiteral("Invalid publication identity"));
    KnowledgePublicationState state{.userId = *userId, .workspaceId = *workspaceId, .projectId = *projectId,
                                    .version = version->get<qint64>()};

    if (const Json* address = presentPublicationValue(map, "publicUrl")) {
        if (!address->is_string())
            throw FormatError(QStringLiteral("Invalid publication URL"));
        // StrictMode makes a malformed address invalid; the default tolerant mode would try to
        // repair it first.
        const QUrl url(fromStd(address->get<std::string>()), QUrl::StrictMode);
        if (!publicPublicationAddress(url))
            throw FormatError(QStringLiteral("Invalid public publication URL"));
        state.publicUrl = url;
    }
    if (const Json* published = presentPublicationValue(map, "published"))
        state.published = KnowledgePublicationSnapshot::fromJson(*published, false);
    // An address without a bundle, or a bundle without an address, is refused, so later code may
    // test either one for both.
    if (state.publicUrl.has_value() != state.published.has_value())
        throw FormatError(QStringLiteral("Incomplete publication"));

    if (const Json* draft = presentPublicationValue(map, "draft"))
        state.draft = KnowledgePublicationSnapshot::fromJson(*draft, true);
    const Json* expiry = presentPublicationValue(map, "draftExpiresAt");
    std::optional<Timestamp> expiresAt;
    // An expiry that is no string or does not parse leaves expiresAt empty, which is refused below
    // when there is a draft.
    if (const std::optional<QString> text = publicationTextOf(expiry))
        expiresAt = parseIso(*text);
    const Json* draftKey = presentPublicationValue(map, "draftKey");
    if (state.draft) {
        const std::optional<QString> key = publicationTextOf(draftKey);
        if (!publicationMatches(key, publicationHexKey()) || !expiresAt)
            throw FormatError(QStringLiteral("Invalid publication review"));
        state.draftKey = key;
        state.draftExpiresAt = expiresAt;
    } else if (draftKey || expiry) {
        throw FormatError(QStringLiteral("Invalid publication review"));
    }

    // Checked for form only; the state has no field that keeps the update time.
    if (const std::optional<QString> updatedAt = publicationTextOf(presentPublicationValue(map, "updatedAt")); updatedAt && !parseIso(*updatedAt))
        throw FormatError(QStringLiteral("Invalid date-time: %1").arg(*updatedAt));
    return state;
}

QString KnowledgePublicationState::toString() const
{
    // The multi-argument arg() fills all places in one pass, so a percent sequence inside the
    // address is not taken for a placeholder.
    return QStringLiteral("KnowledgePublicationState(version: %1, publicUrl: %2, published: %3, draftKey: %4, draft: %5)")
        .arg(QString::number(version), publicUrl ? publicUrl->toString() : QStringLiteral("null"),
             published ? QString::number(published->documents.size()) + QStringLiteral(" documents") : QStringLiteral("null"),
             draftKey.value_or(QStringLiteral("null")),
             draft ? QString::number(draft->documents.size()) + QStringLiteral(" documents") : QStringLiteral("null"));
}

// GoogleTest picks up this overload to print a state when a comparison fails.
void PrintTo(const KnowledgePublicationState& state, std::ostream* out) { *out << state.toString().toStdString(); }

} // namespace varnel::renewal_app
