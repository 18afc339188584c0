/*
 * Clears leftover provider credentials, the model folder and the prefixed preferences, in that
 * order, because some account names are derived from those preferences: removing them first would
 * leave a repeated run unable to find the credentials still to be cleared. run() hands copies of
 * the members to a worker coroutine, which stops before the preferences when a credential or the
 * folder failed, and sets the done flag last.
 */
#include "varnel/cleanup/legacy_ai_data_cleanup.h"

#include "base/failures.h"
#include "base/json.h"
#include "varnel/cleanup/link_safe_removal.h"
#include "varnel/desktop/application_support_folder.h"
#include "varnel/desktop/desktop_credential_vault.h"

#include <QDir>
#include <QRegularExpression>

namespace varnel::app {

namespace {

const QStringList builtInLegacyAccounts{
    QStringLiteral("openai-compatible"), QStringLiteral("openai"), QStringLiteral("anthropic"), QStringLiteral("google"),
    QStringLiteral("openrouter"), QStringLiteral("xai"), QStringLiteral("deepseek"), QStringLiteral("groq"),
    QStringLiteral("ollama"), QStringLiteral("on-device"), QStringLiteral("typesafe"),
};

// The providers that could have a custom endpoint, in the order their accounts are added.
const QStringList endpointProviders{
    QStringLiteral("openai"), QStringLiteral("anthropic"), QStringLiteral("openrouter"), QStringLiteral("xai"),
    QStringLiteral("deepseek"), QStringLiteral("groq"), QStringLiteral("ollama"), QStringLiteral("openai-compatible"),
};

const QString legacyAiPrefix = QStringLiteral("varnel.ai.");

void addOnce(QStringList& accounts, const QString& account)
{
    if (!accounts.contains(account))
        accounts.append(account);
}

// Reads the saved connections into `accounts`; FormatError when the text is not JSON.
void addSavedConnections(QStringList& accounts, const QString& text)
{
    // Screens stored ids before they are used as keychain accounts: `openai.endpoint.aHR0cDovL2E`
    // passes, while a plain `openai` or free text is ignored. The last character class is the
    // URL-safe Base64 alphabet that endpointAccountOf produces.
    static const QRegularExpression endpointAccount(QStringLiteral("^[a-z][a-z-]*\\.endpoint\\.[A-Za-z0-9_-]+$"));
    const Json document = parseJson(text.toUtf8(), QStringLiteral("varnel.ai.saved_connections"));
    if (!document.is_object())
        return;
    const auto connections = document.find("connections");
    if (connections == document.end() || !connections->is_array())
        return;
    for (const Json& connection : *connections) {
        if (!connection.is_object())
            continue;
        // The null default lets the type check cover a missing member and one of the wrong type
        // alike.
        const Json id = connection.value("id", Json());
        if (id.is_string() && endpointAccount.match(fromStd(id.get<std::string>())).hasMatch())
            addOnce(accounts, fromStd(id.get<std::string>()));
        // The account is derived from the address even when the id was taken, since the two may
        // differ; when they are equal, addOnce drops the second.
        const Json provider = connection.value("provider", Json());
        const Json baseUrl = connection.value("baseUrl", Json());
        if (!provider.is_string() || !baseUrl.is_string())
            continue;
        const QString name = fromStd(provider.get<std::string>());
        // An empty address counts here, unlike in the base-address preferences.
        if (endpointProviders.contains(name))
            addOnce(accounts, LegacyAiDataCleanup::endpointAccountOf(name, fromStd(baseUrl.get<std::string>())));
    }
}

// Clears every account's item, going on after a failure; true when none failed.
QCoro::Task<bool> clearLegacyProviderKeys(std::shared_ptr<toolchain::CredentialVault> vault, QStringList accounts)
{
    bool allCleared = true;
    for (const QString& account : accounts) {
        try {
            const toolchain::CredentialKey key = toolchain::CredentialKey::raw(account, LegacyAiDataCleanup::providerService);
            co_await vault->clear(key);
        } catch (...) {
            allCleared = false;
        }
    }
    co_return allCleared;
}

QCoro::Task<void> runLegacyAiCleanup(std::shared_ptr<toolchain::CredentialVault> vault, QString applicationSupportPath,
                                     std::shared_ptr<core::PreferencesStore> preferences)
{
    // An unset flag compares unequal to true just as a stored false does, so both let the run go
    // on.
    if (preferences->getBool(LegacyAiDataCleanup::doneFlag) == true)
        co_return;
    const QStringList accounts = LegacyAiDataCleanup::accountsOf(*preferences);
    bool keysCleared = false;
    keysCleared = co_await clearLegacyProviderKeys(vault, accounts);
    const QString models = QDir(applicationSupportPath).filePath(LegacyAiDataCleanup::modelFolderName);
    // The folder is tried even when a credential failed, so one run gets as far as it can; both
    // results are checked only afterwards.
    const bool modelsDeleted = removeTreeWithoutFollowingLinks(models);
    if (!keysCleared || !modelsDeleted)
        co_return;
    // A copy: the store's keys change while they are removed.
    const QStringList keys = preferences->allKeys();
    for (const QString& key : keys) {
        // The done flag starts with `varnel.cleanup.`, outside this prefix, so the sweep leaves it
        // alone.
        if (!key.startsWith(legacyAiPrefix))
            continue;
        bool removed = false;
        removed = co_await preferences->remove(key);
        // Stopping here leaves the flag unset. The next run may derive fewer accounts from the
        // remaining preferences, which loses nothing because every credential was cleared before
        // the first removal.
        if (!removed)
            co_return;
    }
    const QString flag = LegacyAiDataCleanup::doneFlag;
    const core::PreferenceValue done = true;
    co_await preferences->setValue(flag, done);
}

} // namespace

LegacyAiDataCleanup::LegacyAiDataCleanup(std::shared_ptr<toolchain::CredentialVault> vault, QString applicationSupportPath,
                                         std::shared_ptr<core::PreferencesStore> preferences)
    : vault_(std::move(vault)), applicationSupportPath_(std::move(applicationSupportPath)), preferences_(std::move(preferences))
{
}

QCoro::Task<void> LegacyAiDataCleanup::run() const
{
    // These locals live in the coroutine's frame, so no member is read after the first suspension;
    // using the members directly in the awaited call chain would tie the run to the object's
    // lifetime.
    const std::shared_ptr<toolchain::CredentialVault> vault = vault_;
    const QString path = applicationSupportPath_;
    const std::shared_ptr<core::PreferencesStore> preferences = preferences_;
    try {
        co_await runLegacyAiCleanup(vault, path, preferences);
    } catch (...) {
        // Nothing may disturb the start; the flag stays unset and the next start tries again.
    }
}

QStringList LegacyAiDataCleanup::accountsOf(const core::PreferencesStore& preferences)
{
    QStringList accounts = builtInLegacyAccounts;
    for (const QString& provider : endpointProviders) {
        const std::optional<QString> baseUrl = preferences.getString(legacyAiPrefix + QStringLiteral("base_url.") + provider);
        if (baseUrl && !baseUrl->isEmpty())
            addOnce(accounts, endpointAccountOf(provider, *baseUrl));
    }
    const std::optional<QString> saved = preferences.getString(legacyAiPrefix + QStringLiteral("saved_connections"));
    if (!saved)
        return accounts;
    // Only a parse failure is absorbed here. Another exception leaves this method, and run() then
    // ends with the flag unset.
    try {
        addSavedConnections(accounts, *saved);
    } catch (const FormatError&) {
        // What was found before stays to be cleared.
    }
    return accounts;
}

QString LegacyAiDataCleanup::endpointAccountOf(const QString& provider, const QString& baseUrl)
{
    const QByteArray encoded = baseUrl.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return provider + QStringLiteral(".endpoint.") + QString::fromLatin1(encoded);
}

// The support folder passed here is the parent under which the run looks for modelFolderName, so
// only that subfolder is deleted.
std::unique_ptr<LegacyAiDataCleanup> createDesktopLegacyAiCleanup(std::shared_ptr<core::PreferencesStore> preferences)
{
    return std::make_unique<LegacyAiDataCleanup>(createDesktopCredentialVault(), applicationSupportFolder(), std::move(preferences));
}

} // namespace varnel::app
