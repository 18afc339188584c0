#pragma once
// Raised when neither the page's answer nor its journal tells whether a commit or its rollback took
// effect; callers test for this type, as the page may or may not hold the committed text.

#include "base/failures.h"

namespace varnel::editor {

class VarnelMonacoTransactionUnresolved : public varnel::StateError {
public:
    // Message: "Native transaction outcome is unresolved (<id>)."
    explicit VarnelMonacoTransactionUnresolved(const QString& id);
};

} // namespace varnel::editor
