#pragma once
// Raised by a web-editor view when it cannot tell whether a commit or a compensation took effect.

#include "base/failures.h"

namespace varnel::language_app {

class VarnelMonacoTransactionUnresolved : public varnel::StateError {
public:
    // Message: "Native transaction outcome is unresolved (<detail>)."
    explicit VarnelMonacoTransactionUnresolved(const QString& detail);
};

} // namespace varnel::language_app
