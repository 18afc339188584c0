#pragma once
// A stand-in resolver for the egress proxy: names resolve from a table, anything else fails like an
// unknown name, so tests never depend on real DNS.

#include "toolchain/proxy/proxy_resolver.h"

#include <QMap>

namespace varnel::toolchain::testing {

class TableResolver final : public ProxyResolver {
public:
    QMap<QString, QList<QHostAddress>> table;
    QCoro::Task<QList<QHostAddress>> resolve(QString host) override;
};

} // namespace varnel::toolchain::testing
