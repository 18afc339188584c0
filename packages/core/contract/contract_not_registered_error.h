#pragma once
// A programming error: a contract was asked for that the start-up code never registered.

#include "base/failures.h"

namespace varnel::core {

class ContractNotRegisteredError : public VarnelError {
public:
    explicit ContractNotRegisteredError(QString contract) : contract_(std::move(contract)) {}
    const QString& contract() const { return contract_; }
    QString text() const override
    {
        return QStringLiteral("ContractNotRegisteredError: ") + contract_ +
               QStringLiteral(" 가 등록되지 않았다. varnel_app 부트스트랩의 등록 목록을 확인하라");
    }

private:
    QString contract_;
};

} // namespace varnel::core
