/*
 * Converts the deployment enumerations to text and back, and checks the two identifier formats.
 * Each enumeration has one table of spellings in which a spelling's position equals the
 * enumerator's number. Naming, printing and parsing all use that table, so a value written by its
 * bare name reads back as the same value.
 */
#include "projects_app/deployment/deployment_values.h"

namespace varnel::projects_app {
namespace {

// N is written out at each table. A new enumerator needs N raised and its spelling placed at the
// same position as in the enum, or the values after it take on their neighbours' names.
template <class E, std::size_t N>
struct Names {
    const char* type;
    std::array<const char*, N> values;

    // The value's number is used directly as the index, so it must be a declared enumerator:
    // DeploymentPhase::upload is 2 and gives "upload".
    QString name(E value) const { return QString::fromLatin1(values[static_cast<std::size_t>(value)]); }
    QString printed(E value) const { return QString::fromLatin1(type) + u'.' + name(value); }
    // Case counts and nothing is trimmed: "staging" matches at index 1, while "Staging" and an
    // empty text give none.
    std::optional<E> parse(QStringView text) const
    {
        for (std::size_t i = 0; i < N; ++i) {
            if (text == QLatin1StringView(values[i]))
                return static_cast<E>(i);
        }
        return std::nullopt;
    }
};

constexpr Names<DeploymentEnvironment, 3> environmentNames{"DeploymentEnvironment", {"development", "staging", "production"}};
constexpr Names<DeploymentOperation, 2> operationNames{"DeploymentOperation", {"deploy", "rollback"}};
constexpr Names<DeploymentPhase, 6> phaseNames{"DeploymentPhase", {"build", "check", "upload", "switchTraffic", "health", "rollback"}};
constexpr Names<DeploymentOutcome, 6> outcomeNames{
    "DeploymentOutcome", {"running", "awaitingEvidence", "succeeded", "failed", "rolledBack", "cancelled"}};
constexpr Names<DeploymentFailureKind, 9> failureKindNames{
    "DeploymentFailureKind",
    {"authentication", "closed", "denied", "invalid", "journal", "notFound", "releaseUnknown", "unavailable", "uncertain"}};

// Holds for an empty text too, so callers must check the length themselves.
bool isLowerHex(QStringView text)
{
    for (const QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    }
    return true;
}

} // namespace

QString nameOf(DeploymentEnvironment value) { return environmentNames.name(value); }
QString nameOf(DeploymentOperation value) { return operationNames.name(value); }
QString nameOf(DeploymentPhase value) { return phaseNames.name(value); }
QString nameOf(DeploymentOutcome value) { return outcomeNames.name(value); }
QString nameOf(DeploymentFailureKind value) { return failureKindNames.name(value); }

QString toString(DeploymentEnvironment value) { return environmentNames.printed(value); }
QString toString(DeploymentOperation value) { return operationNames.printed(value); }
QString toString(DeploymentPhase value) { return phaseNames.printed(value); }
QString toString(DeploymentOutcome value) { return outcomeNames.printed(value); }
QString toString(DeploymentFailureKind value) { return failureKindNames.printed(value); }

std::optional<DeploymentEnvironment> deploymentEnvironmentNamed(QStringView name) { return environmentNames.parse(name); }
std::optional<DeploymentOperation> deploymentOperationNamed(QStringView name) { return operationNames.parse(name); }
std::optional<DeploymentPhase> deploymentPhaseNamed(QStringView name) { return phaseNames.parse(name); }
std::optional<DeploymentOutcome> deploymentOutcomeNamed(QStringView name) { return outcomeNames.parse(name); }
std::optional<DeploymentFailureKind> deploymentFailureKindNamed(QStringView name) { return failureKindNames.parse(name); }

QString label(DeploymentEnvironment environment)
{
    switch (environment) {
    case DeploymentEnvironment::development:
        return QStringLiteral("개발");
    case DeploymentEnvironment::staging:
        return QStringLiteral("스테이징");
    case DeploymentEnvironment::production:
        return QStringLiteral("운영");
    }
    // Reached only by a number outside the enumeration. Leaving out a default case lets compilers
    // warn when a new environment has no label.
    return {};
}

bool isDeploymentSha(QStringView text) { return text.size() == 40 && isLowerHex(text); }

// The length test, 7 + 64 = 71, comes first, so what follows the prefix is exactly the 64 digits.
bool isDeploymentDigest(QStringView text)
{
    constexpr QLatin1StringView prefix("sha256:");
    return text.size() == prefix.size() + 64 && text.startsWith(prefix) && isLowerHex(text.mid(prefix.size()));
}

} // namespace varnel::projects_app
