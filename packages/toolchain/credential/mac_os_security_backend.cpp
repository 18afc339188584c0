/*
 * Turns vault operations into runs of the `security` tool and its exit codes back into results or
 * CredentialStoreFailure. Storing builds one quoted command line and feeds it through standard
 * input, while lookup and clear pass only the account and the service, as ordinary arguments.
 * Lookup undoes exactly the encoding that storing applies, so encodeForKeychain and
 * decodeKeychainText must change together.
 */
#include "toolchain/credential/mac_os_security_backend.h"

#include "base/failures.h"
#include "toolchain/credential/credential_store_failure.h"

#include <QStringDecoder>

namespace varnel::toolchain {

namespace {

QString quoted(const QString& value, const QString& name)
{
    // A line break inside a value would end the one-line command early and turn the rest into a
    // second command, so control characters are refused, not escaped.
    const bool hasControl = std::any_of(value.begin(), value.end(), [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
    if (hasControl) {
        // The secret reaches this point only as Base64, but a refusal must never carry it anyway.
        const QString shown = name == QLatin1String("secret") ? QStringLiteral("<redacted>") : value;
        throw varnel::InvalidArgumentError(name, shown, QStringLiteral("제어 문자는 키체인 명령에 넣을 수 없다"));
    }
    QString escaped = value;
    // Backslashes go first: done after the quotes, this step would double the backslashes that
    // escape them. The value a"b\c comes out as "a\"b\\c".
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

// Answers none for text that is not strict Base64 of valid UTF-8; lookup turns that into a
// failure.
std::optional<QString> decodeKeychainText(const QString& stored)
{
    const auto decoded = QByteArray::fromBase64Encoding(stored.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // toLatin1 may drop or replace characters it cannot represent, so the original text is checked
    // as well as the decoded bytes.
    const bool ascii = std::all_of(stored.begin(), stored.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii || !decoded)
        return std::nullopt;
    // ConvertInitialBom keeps a leading U+FEFF as part of the secret, where the default would drop
    // it. Stateless makes a sequence cut off at the end an error.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // decode answers a lazy proxy; the assignment to QString runs the conversion, so hasError is
    // meaningful only after this line.
    QString text = utf8.decode(*decoded);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

QString exitMessage(const char* subcommand, int exitCode)
{
    return QStringLiteral("macOS Keychain ") + QLatin1String(subcommand) + QStringLiteral(" exit ") + QString::number(exitCode);
}

} // namespace

MacOsSecurityBackend::MacOsSecurityBackend(std::shared_ptr<core::ProcessLauncher> launcher, QString executable)
    : CliCredentialBackend(std::move(launcher), std::move(executable), QStringLiteral("list-keychains"))
{
}

QString MacOsSecurityBackend::encodeForKeychain(const QString& secret) { return QString::fromLatin1(secret.toUtf8().toBase64()); }

QString MacOsSecurityBackend::storeCommand(const CredentialKey& key, const QString& secret)
{
    const QString account = quoted(key.account(), QStringLiteral("account"));
    const QString service = quoted(key.service(), QStringLiteral("service"));
    const QString encoded = quoted(encodeForKeychain(secret), QStringLiteral("secret"));
    // -U updates an item that already has this account and service; without it, storing over an
    // existing item would fail.
    return QStringList{QStringLiteral("add-generic-password"), QStringLiteral("-a"), account, QStringLiteral("-s"), service,
                       QStringLiteral("-U"), QStringLiteral("-w"), encoded}
        .join(u' ');
}

QCoro::Task<void> MacOsSecurityBackend::store(CredentialKey key, QString secret)
{
    const QString command = storeCommand(key, secret);
    // Counted in UTF-8 bytes, as a Korean letter in an account takes three. Base64 makes 4 bytes
    // of every 3, so a secret of 3000 bytes fills all 4000 by itself and is refused.
    if (command.toUtf8().size() > kMaxCommandBytes)
        throw CredentialStoreFailure(QStringLiteral("store"),
                                     QStringLiteral("macOS Keychain 대화형 명령 한 줄 한계(4000바이트)를 넘는다 — 잘라 넣지 않는다"));
    QList<QString> arguments{QStringLiteral("-i")};
    // The added line break completes the command; it is the only one, since quoted lets no control
    // character through.
    const RunResult result = co_await runWithSecretOnStdin(std::move(arguments), command + u'\n');
    if (result.exitCode != 0)
        throw CredentialStoreFailure(QStringLiteral("store"), exitMessage("add-generic-password", result.exitCode));
}

QCoro::Task<std::optional<QString>> MacOsSecurityBackend::lookup(CredentialKey key)
{
    // Each value is an argument of its own here, so it is not quoted as in storeCommand; quote
    // marks would become part of the name searched for.
    QList<QString> arguments{QStringLiteral("find-generic-password"), QStringLiteral("-a"), key.account(), QStringLiteral("-s"),
                             key.service(), QStringLiteral("-w")};
    const RunResult result = co_await runPlain(std::move(arguments));
    // Tested before the general check, because a missing item is an answer and not a failure.
    if (result.exitCode == kItemNotFound)
        co_return std::nullopt;
    if (result.exitCode != 0)
        throw CredentialStoreFailure(QStringLiteral("lookup"), exitMessage("find-generic-password", result.exitCode));
    // The strict decoder would refuse the line break that ends the tool's output. Trimming cannot
    // shorten the secret, whose Base64 form contains none.
    const auto text = decodeKeychainText(withoutTrailingLineEnds(result.stdout));
    if (!text)
        throw CredentialStoreFailure(QStringLiteral("lookup"), QStringLiteral("macOS Keychain 항목이 이 앱이 쓴 형식(base64)이 아니다"));
    co_return *text;
}

QCoro::Task<void> MacOsSecurityBackend::clear(CredentialKey key)
{
    QList<QString> arguments{QStringLiteral("delete-generic-password"), QStringLiteral("-a"), key.account(), QStringLiteral("-s"),
                             key.service()};
    const RunResult result = co_await runPlain(std::move(arguments));
    // A missing item counts as cleared, so clearing twice succeeds.
    if (result.exitCode != 0 && result.exitCode != kItemNotFound)
        throw CredentialStoreFailure(QStringLiteral("clear"), exitMessage("delete-generic-password", result.exitCode));
}

} // namespace varnel::toolchain
