#pragma once
// The name of one secret in the OS credential store. Only names in the system's own namespace can
// be made, so the program never reads or overwrites another application's items.

#include <QString>
#include <ostream>

namespace varnel::toolchain {

class CredentialKey {
public:
    static constexpr const char* kNamespace = "com.varnel-labs.varnel";

    // Raises InvalidArgumentError for a service outside the namespace or an empty account.
    static CredentialKey raw(const QString& account, const QString& service);

    const QString& service() const { return service_; }
    const QString& account() const { return account_; }
    // service + "/" + account: the Secret Service item label and the Windows target name.
    QString qualifiedName() const { return service_ + u'/' + account_; }

    bool operator==(const CredentialKey&) const = default;
    // "CredentialKey(<qualifiedName>)"
    QString toString() const { return QStringLiteral("CredentialKey(") + qualifiedName() + u')'; }

private:
    CredentialKey(QString service, QString account) : service_(std::move(service)), account_(std::move(account)) {}

    QString service_;
    QString account_;
};

inline size_t qHash(const CredentialKey& key, size_t seed = 0) { return qHashMulti(seed, key.service(), key.account()); }
inline void PrintTo(const CredentialKey& key, std::ostream* out) { *out << key.toString().toStdString(); }

} // namespace varnel::toolchain
