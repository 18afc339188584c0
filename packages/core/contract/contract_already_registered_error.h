#pragma once
// A programming error of the start-up code: a contract was registered twice.

#include "base/failures.h"

namespace varnel::core {

class ContractAlreadyRegisteredError : public VarnelError {
public:
    explicit ContractAlreadyRegisteredError(QString contract) : contract_(std::move(contract)) {}
    const QString& contract() const { return contract_; }
    QString text() const override
    {
        return QStringLiteral("ContractAlreadyRegisteredError: ") + contract_ +
               QStringLiteral(" 는 이미 등록됐다. DD-02a 는 계약당 정확히 1회 등록을 요구한다");
    }

private:
    QString contract_;
};

} // namespace varnel::core
