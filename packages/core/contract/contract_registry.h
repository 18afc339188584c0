#pragma once
// The start-up code puts exactly one implementation of each shared contract here; the application
// state and the workbench take them out. Filled once before the first window, read afterwards, only
// on the main thread. Nothing is ever removed.

#include "core/contract/contract_already_registered_error.h"
#include "core/contract/contract_not_registered_error.h"

#include <QString>
#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace varnel::core {

class ContractRegistry {
public:
    // Stores `implementation` under the contract `T` (cv-qualifiers ignored). A second registration
    // under `T` raises ContractAlreadyRegisteredError and keeps the first.
    template <class T>
    void registerContract(std::shared_ptr<T> implementation)
    {
        using Key = std::remove_cv_t<T>;
        store(typeid(Key), std::const_pointer_cast<Key>(std::move(implementation)));
    }

    // The implementation registered under `T`; ContractNotRegisteredError when there is none.
    template <class T>
    std::shared_ptr<T> get() const
    {
        using Key = std::remove_cv_t<T>;
        return std::static_pointer_cast<Key>(lookup(typeid(Key)));
    }

    // The unqualified C++ name of a type ("ProcessLauncher" for varnel::core::ProcessLauncher).
    static QString contractName(const std::type_info& type);

private:
    void store(const std::type_info& type, std::shared_ptr<void> implementation);
    std::shared_ptr<void> lookup(const std::type_info& type) const;

    std::map<std::type_index, std::shared_ptr<void>> implementations_;
};

} // namespace varnel::core
