#pragma once
// Task and operation ids become single path segments under .varnel; these checks keep them from
// escaping their folder or smuggling control characters into file names.

#include <QString>
#include <optional>

namespace varnel::workspace {

// The first reason `value` is not a safe single path segment, or nothing when it is.
std::optional<QString> unsafeSegmentReasonOf(const QString& value);
// Raises InvalidArgumentError(name, value, reason) for an unsafe segment; returns the value otherwise.
const QString& requireSafeSegment(const QString& value, const QString& name);

} // namespace varnel::workspace
