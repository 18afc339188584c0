/*
 * Holds the provider list after checking it once, and answers lookups by walking it in order. Ids
 * are not cached: describe() is asked again on each lookup, so a provider has to keep describing
 * the same id for the distinctness checked at construction to last.
 */
#include "agent/runtime/llm_provider_registry.h"

#include <QSet>

namespace varnel::agent {
namespace {

QString listText(const QStringList& ids)
{
    return QStringLiteral("[%1]").arg(ids.join(QStringLiteral(", ")));
}

} // namespace

LlmProviderRegistry::LlmProviderRegistry(QList<std::shared_ptr<LlmProvider>> providers) : providers_(std::move(providers))
{
    QStringList ids;
    // Reads the member, since the parameter has already been moved from.
    for (const auto& provider : providers_)
        ids.append(provider->describe().id);
    if (ids.isEmpty())
        throw InvalidArgumentError(QStringLiteral("providers"), listText(ids),
                                   QStringLiteral("프로바이더가 1개 이상 있어야 세션을 시작할 수 있다"));
    // The set drops repeats: ids a, b, a leave 2 against 3 and are refused.
    if (QSet<QString>(ids.begin(), ids.end()).size() != ids.size())
        throw InvalidArgumentError(QStringLiteral("providers"), listText(ids),
                                   QStringLiteral("프로바이더 id 가 중복된다 — 선택지가 같은 값을 두 번 들 수 없다"));
}

QList<core::AgentProvider> LlmProviderRegistry::describe() const
{
    QList<core::AgentProvider> described;
    for (const auto& provider : providers_)
        described.append(provider->describe());
    return described;
}

std::shared_ptr<LlmProvider> LlmProviderRegistry::byId(const QString& id) const
{
    for (const auto& provider : providers_) {
        if (provider->describe().id == id)
            return provider;
    }
    return nullptr;
}

} // namespace varnel::agent
