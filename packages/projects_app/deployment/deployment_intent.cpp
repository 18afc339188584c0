/*
 * Holds the rules a deployment request must meet and its two written forms: the JSON it is stored
 * and compared by, and the body that starts the workflow. Every way in, whether from fields, from
 * JSON or from a history record, ends in the constructor, so an existing intent has passed all its
 * checks. A broken rule throws DeploymentFailure invalid through requireIntent. What toJson
 * writes, readIntent must accept, so a member changed in one has to be changed in the other.
 */
#include "projects_app/deployment/deployment_intent.h"

#include "projects_app/deployment/deployment_failure.h"

#include <QRandomGenerator>
#include <array>

namespace varnel::projects_app {
namespace {

// Absent passes here; where a value is mandatory, the constructor asks for it in a separate check.
bool passesWhenPresent(const std::optional<QString>& text, bool (*check)(QStringView))
{
    return !text || check(*text);
}

void requireIntent(bool holds)
{
    if (!holds)
        throw DeploymentFailure(DeploymentFailureKind::invalid);
}

// Writes an explicit null instead of leaving the member out, because nullableTextMember refuses a
// missing member.
Json nullableText(const std::optional<QString>& text) { return text ? Json(toStd(*text)) : Json(nullptr); }

QString textMember(const Json& json, const char* key)
{
    const auto found = json.find(key);
    requireIntent(found != json.end() && found->is_string());
    return fromStd(found->get<std::string>());
}

std::optional<QString> nullableTextMember(const Json& json, const char* key)
{
    const auto found = json.find(key);
    requireIntent(found != json.end() && (found->is_string() || found->is_null()));
    if (found->is_null())
        return std::nullopt;
    return fromStd(found->get<std::string>());
}

// More lenient than the text readers: a missing or null flag takes the given default. A value of
// another type still throws, so the text "true" is refused rather than converted.
bool flagMember(const Json& json, const char* key, bool absent)
{
    const auto found = json.find(key);
    if (found == json.end() || found->is_null())
        return absent;
    requireIntent(found->is_boolean());
    return found->get<bool>();
}

// Unwraps the result of a parser that answers nullopt for text it does not know, turning that into
// the same invalid failure.
template <class T>
T namedIn(std::optional<T> value)
{
    requireIntent(value.has_value());
    return *value;
}

DeploymentIntent readIntent(const Json& json)
{
    requireIntent(json.is_object());
    const auto schema = json.find("schema");
    // Presence and type are tested before the comparison, and any schema but 1 is refused before
    // the other members are looked at.
    requireIntent(schema != json.end() && schema->is_number() && *schema == 1);
    // Every member is read before any is believed, so a wrong type anywhere refuses the whole.
    const QString requestId = textMember(json, "requestId");
    const QString repository = textMember(json, "repository");
    const QString workflowFile = textMember(json, "workflowFile");
    const QString workflowRef = textMember(json, "workflowRef");
    const QString environment = textMember(json, "environment");
    const QString sourceSha = textMember(json, "sourceSha");
    const QString workflowSha = textMember(json, "workflowSha");
    const QString createdAt = textMember(json, "createdAt");
    const QString operation = textMember(json, "operation");
    const QString note = textMember(json, "note");
    std::optional<QString> sourceArtifactDigest = nullableTextMember(json, "sourceArtifactDigest");
    std::optional<QString> expectedActiveSha = nullableTextMember(json, "expectedActiveSha");
    std::optional<QString> expectedActiveDigest = nullableTextMember(json, "expectedActiveDigest");
    // The defaults match those in DeploymentIntentFields, so JSON without these flags reads as a
    // request that left them alone.
    const bool automaticRollback = flagMember(json, "automaticRollback", true);
    const bool firstDeployment = flagMember(json, "firstDeployment", false);
    // Connection, environment, time and operation are converted while the fields are filled in;
    // the commits, digests, request id and note are still plain text here and are judged by the
    // constructor.
    return DeploymentIntent(DeploymentIntentFields{
        .requestId = requestId,
        .connection = DeploymentConnection(repository, workflowFile, workflowRef),
        .environment = namedIn(deploymentEnvironmentNamed(environment)),
        .sourceSha = sourceSha,
        .workflowSha = workflowSha,
        .createdAt = namedIn(parseIso(createdAt)),
        .operation = namedIn(deploymentOperationNamed(operation)),
        .sourceArtifactDigest = std::move(sourceArtifactDigest),
        .expectedActiveSha = std::move(expectedActiveSha),
        .expectedActiveDigest = std::move(expectedActiveDigest),
        .note = note,
        .automaticRollback = automaticRollback,
        .firstDeployment = firstDeployment,
    });
}

} // namespace

DeploymentIntent::DeploymentIntent(DeploymentIntentFields fields) : f_(std::move(fields))
{
    requireIntent(isDeploymentRequestId(f_.requestId));
    requireIntent(isDeploymentSha(f_.sourceSha));
    requireIntent(isDeploymentSha(f_.workflowSha));
    requireIntent(passesWhenPresent(f_.sourceArtifactDigest, isDeploymentDigest));
    // Only a rollback must name its artifact. A deploy that carries a digest is accepted too,
    // provided it is well formed.
    requireIntent(f_.operation != DeploymentOperation::rollback || f_.sourceArtifactDigest.has_value());
    requireIntent(passesWhenPresent(f_.expectedActiveSha, isDeploymentSha));
    requireIntent(passesWhenPresent(f_.expectedActiveDigest, isDeploymentDigest));
    requireIntent(f_.expectedActiveSha.has_value() == f_.expectedActiveDigest.has_value());
    // The size counts UTF-16 units, so a character outside the basic plane takes two: 500 such
    // emoji fill the limit of 1000.
    requireIntent(f_.note.size() <= 1000 && !f_.note.contains(QChar(u'\0')));
}

DeploymentIntent DeploymentIntent::fromJson(const Json& json)
{
    // Catches everything, not just failures from requireIntent, so an exception from the
    // connection's constructor or the JSON library reaches the caller in the same form.
    try {
        return readIntent(json);
    } catch (...) {
        throw DeploymentFailure(DeploymentFailureKind::invalid);
    }
}

Json DeploymentIntent::toJson() const
{
    Json json = Json::object();
    json["schema"] = 1;
    json["requestId"] = toStd(f_.requestId);
    json["repository"] = toStd(f_.connection.repository());
    json["workflowFile"] = toStd(f_.connection.workflowFile());
    json["workflowRef"] = toStd(f_.connection.workflowRef());
    json["environment"] = toStd(nameOf(f_.environment));
    json["sourceSha"] = toStd(f_.sourceSha);
    json["workflowSha"] = toStd(f_.workflowSha);
    json["createdAt"] = toStd(formatIsoUtc(f_.createdAt));
    json["operation"] = toStd(nameOf(f_.operation));
    json["sourceArtifactDigest"] = nullableText(f_.sourceArtifactDigest);
    json["expectedActiveSha"] = nullableText(f_.expectedActiveSha);
    json["expectedActiveDigest"] = nullableText(f_.expectedActiveDigest);
    json["note"] = toStd(f_.note);
    json["automaticRollback"] = f_.automaticRollback;
    json["firstDeployment"] = f_.firstDeployment;
    return json;
}

// Equality compares this text, so each member toJson writes is part of what makes two requests the
// same, createdAt and note included.
QByteArray DeploymentIntent::identity() const { return dumpJson(toJson()); }

// Depends on the request id alone, so the title can be worked out again from a stored intent
// without asking the service.
QString DeploymentIntent::runTitle() const { return QStringLiteral("varnel-deploy:") + f_.requestId; }

Json DeploymentIntent::dispatchBody() const
{
    // Repository and workflow file are not part of the body, and neither are createdAt and
    // firstDeployment.
    Json inputs = Json::object();
    inputs["request_id"] = toStd(f_.requestId);
    inputs["environment"] = toStd(nameOf(f_.environment));
    inputs["source_sha"] = toStd(f_.sourceSha);
    inputs["expected_workflow_sha"] = toStd(f_.workflowSha);
    inputs["operation"] = toStd(nameOf(f_.operation));
    // Absent values travel as words: "build" when there is no artifact to reuse, "none" when
    // nothing is expected to be live. DeploymentHistoryRecord::intent turns such a "none" back
    // into an absent value.
    inputs["artifact_digest"] = toStd(f_.sourceArtifactDigest.value_or(QStringLiteral("build")));
    inputs["expected_active_revision"] = toStd(f_.expectedActiveSha.value_or(QStringLiteral("none")));
    inputs["expected_active_digest"] = toStd(f_.expectedActiveDigest.value_or(QStringLiteral("none")));
    inputs["note"] = toStd(f_.note);
    inputs["automatic_rollback"] = f_.automaticRollback;
    Json body = Json::object();
    body["ref"] = toStd(f_.connection.workflowRef());
    body["inputs"] = std::move(inputs);
    return body;
}

bool isDeploymentRequestId(QStringView text)
{
    if (text.size() < 24 || text.size() > 80)
        return false;
    for (const QChar c : text) {
        // The ranges are spelled out because QChar's own letter and digit tests also accept other
        // scripts.
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
        if (!ok)
            return false;
    }
    return true;
}

QString newDeploymentRequestId()
{
    // Six 32-bit words are 24 bytes. Base64 turns each 3 bytes into 4 characters, giving 32, which
    // lies within the 24 to 80 that isDeploymentRequestId allows; the URL-safe alphabet keeps to
    // its characters as well.
    std::array<quint32, 6> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray bytes(reinterpret_cast<const char*>(words.data()), sizeof(words));
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace varnel::projects_app
