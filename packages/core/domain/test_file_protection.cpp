/*
 * Splits a path into segments and checks its folders, then combines that with a file-existence
 * test to decide on approval.
 */
#include "core/domain/test_file_protection.h"

#include <QList>

namespace varnel::core {

namespace {

bool isProtectedFolder(QStringView segment)
{
    return segment == u"test" || segment == u"integration_test" || segment == u"widgetbook";
}

} // namespace

bool TestFileProtection::isTestPath(QStringView path)
{
    QList<QStringView> segments;
    qsizetype start = 0;
    // Runs one step past the end so that the last segment is closed too.
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path.at(i) != u'/' && path.at(i) != u'\\')
            continue;
        const QStringView segment = path.mid(start, i - start);
        if (!segment.isEmpty() && segment != u".")
            segments.append(segment);
        start = i + 1;
    }
    if (segments.size() < 2)
        return false;
    // The last segment is never a folder here: "a/test/b.dart" is checked as "a" and "test", while
    // "a/test" leaves only "a".
    segments.removeLast();
    return std::any_of(segments.cbegin(), segments.cend(), isProtectedFolder);
}

bool TestFileProtection::requiresApproval(const FileEditOperation& operation, const std::function<bool(const QString&)>& exists)
{
    const QString path = firstPath(operation);
    // exists is called only for test paths.
    return isTestPath(path) && exists(path);
}

} // namespace varnel::core
