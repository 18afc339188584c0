/*
 * Checks a registry that keeps one shared implementation per contract type. A second registration
 * for a type throws and leaves the first in place, and a lookup without an entry throws an error
 * that names the type. One object may serve several contracts, each under its own entry.
 */
#include "core/contract/contract_registry.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;

namespace {
struct Launcher {
    virtual ~Launcher() = default;
};
struct Vault {
    virtual ~Vault() = default;
};
// Holds two separate base subobjects, so its Launcher and Vault pointers have different addresses.
struct Both : Launcher, Vault {};
} // namespace

TEST(ContractRegistry, SecondRegistrationFailsAndTheFirstStays)
{
    ContractRegistry registry;
    auto first = std::make_shared<Launcher>();
    registry.registerContract<Launcher>(first);
    try {
        registry.registerContract<Launcher>(std::make_shared<Launcher>());
        FAIL() << "second registration was accepted";
    } catch (const ContractAlreadyRegisteredError& error) {
        EXPECT_EQ(error.text(), QStringLiteral("ContractAlreadyRegisteredError: Launcher 는 이미 등록됐다. DD-02a 는 계약당 "
                                               "정확히 1회 등록을 요구한다"));
    }
    // The refused registration passed another object, so equal pointers prove that the entry was
    // not replaced.
    EXPECT_EQ(registry.get<Launcher>(), first);
}

TEST(ContractRegistry, MissingContractNamesTheType)
{
    ContractRegistry registry;
    try {
        registry.get<Vault>();
        FAIL() << "lookup of an unregistered contract succeeded";
    } catch (const ContractNotRegisteredError& error) {
        EXPECT_EQ(error.contract(), QStringLiteral("Vault"));
        EXPECT_EQ(error.text(), QStringLiteral("ContractNotRegisteredError: Vault 가 등록되지 않았다. varnel_app 부트스트랩의 "
                                               "등록 목록을 확인하라"));
    }
}

TEST(ContractRegistry, QualifiedFormFindsTheSameImplementation)
{
    ContractRegistry registry;
    auto launcher = std::make_shared<Launcher>();
    // The const qualifier is not part of the key. Registering the const form also fills the entry
    // for plain Launcher, and the plain registration at the end therefore counts as a duplicate.
    registry.registerContract<const Launcher>(launcher);
    EXPECT_EQ(registry.get<const Launcher>(), launcher);
    EXPECT_EQ(registry.get<Launcher>(), launcher);
    EXPECT_THROW(registry.registerContract<Launcher>(launcher), ContractAlreadyRegisteredError);
}

TEST(ContractRegistry, OneObjectServesTwoContracts)
{
    ContractRegistry registry;
    auto both = std::make_shared<Both>();
    registry.registerContract<Launcher>(both);
    registry.registerContract<Vault>(both);
    // Each lookup must return the pointer adjusted to its own base. A registry that handed out one
    // raw address for both contracts would fail one of these two checks.
    EXPECT_EQ(registry.get<Launcher>().get(), static_cast<Launcher*>(both.get()));
    EXPECT_EQ(registry.get<Vault>().get(), static_cast<Vault*>(both.get()));
}

TEST(ContractRegistry, ContractNamesDropNamespacesOnly)
{
    EXPECT_EQ(ContractRegistry::contractName(typeid(varnel::core::ContractRegistry)), QStringLiteral("ContractRegistry"));
    // Template arguments stay in the name; only the std:: qualifier goes.
    EXPECT_EQ(ContractRegistry::contractName(typeid(std::shared_ptr<int>)), QStringLiteral("shared_ptr<int>"));
}
