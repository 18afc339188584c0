/*
 * Stores implementations as untyped pointers keyed by type, and derives readable contract names
 * for the errors. registerContract and get strip cv-qualifiers before calling store and lookup, so
 * the cast back from void meets the type that was stored.
 */
#include "core/contract/contract_registry.h"

#include <cxxabi.h>
#include <cstdlib>

namespace varnel::core {

QString ContractRegistry::contractName(const std::type_info& type)
{
    int status = 0;
    // The buffer comes from malloc, hence the free below; on failure it is null and the mangled
    // name is used.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    QString name = status == 0 && demangled ? QString::fromLatin1(demangled) : QString::fromLatin1(type.name());
    std::free(demangled);
    // Drop the namespaces, but not the qualification of template arguments.
    const qsizetype templateStart = name.indexOf(QLatin1Char('<'));
    // Searches backwards from the first '<', so a::Box<b::Item> becomes Box<b::Item>, not Item>.
    const qsizetype lastScope = name.lastIndexOf(QStringLiteral("::"), templateStart < 0 ? -1 : templateStart);
    return lastScope < 0 ? name : name.mid(lastScope + 2);
}

void ContractRegistry::store(const std::type_info& type, std::shared_ptr<void> implementation)
{
    const std::type_index key(type);
    // Checked explicitly because emplace would keep the first entry without reporting the second.
    if (implementations_.contains(key))
        throw ContractAlreadyRegisteredError(contractName(type));
    implementations_.emplace(key, std::move(implementation));
}

std::shared_ptr<void> ContractRegistry::lookup(const std::type_info& type) const
{
    const auto found = implementations_.find(std::type_index(type));
    if (found == implementations_.end())
        throw ContractNotRegisteredError(contractName(type));
    return found->second;
}

} // namespace varnel::core
