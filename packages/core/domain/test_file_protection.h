#pragma once
// Agents may add test files but may not change, delete or move existing ones without a person's
// approval. This decides which operations fall under that rule; the gate holds them.

#include "core/contract/file_edit_operation.h"

#include <QStringView>
#include <functional>

namespace varnel::core {

class TestFileProtection {
public:
    // True when a folder segment of the path (not the last segment) is "test", "integration_test"
    // or "widgetbook", compared case-sensitively; `/` and `\` both separate, empty and "." segments
    // are ignored.
    static bool isTestPath(QStringView path);

    // True when the operation's first path (the source of a rename) is a test path and `exists`
    // says a file is there. The target of a rename is never considered: moving a file into a test
    // folder adds a test.
    static bool requiresApproval(const FileEditOperation& operation, const std::function<bool(const QString&)>& exists);
};

} // namespace varnel::core
