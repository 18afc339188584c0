/*
 * Decides whether a text can serve as one path segment. unsafeSegmentReasonOf() reports the first
 * rule broken, and requireSafeSegment() turns that reason into an exception.
 */
#include "workspace/layout/safe_segment.h"

#include "base/failures.h"

namespace varnel::workspace {

std::optional<QString> unsafeSegmentReasonOf(const QString& value)
{
    if (value.isEmpty())
        return QStringLiteral("비어 있을 수 없다");
    if (value == QLatin1String(".") || value == QLatin1String(".."))
        return QStringLiteral("`.`·`..` 일 수 없다");
    if (value.contains(QLatin1Char('/')) || value.contains(QLatin1Char('\\')))
        return QStringLiteral("경로 구분자를 담을 수 없다");
    // A tab (9) is refused here, while a space (32) passes.
    for (QChar c : value)
        if (c.unicode() < 32 || c.unicode() == 127)
            return QStringLiteral("제어 문자를 담을 수 없다");
    return std::nullopt;
}

const QString& requireSafeSegment(const QString& value, const QString& name)
{
    if (auto reason = unsafeSegmentReasonOf(value))
        throw varnel::InvalidArgumentError(name, value, *reason);
    // This is the caller's own object, so the reference must not outlive a temporary argument.
    return value;
}

} // namespace varnel::workspace
