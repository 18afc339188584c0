/*
 * Resolves a project-relative path and reads its text. The path is checked first as written, then
 * level by level for links, and last by its real location; callers should read the returned path,
 * not the one they passed in.
 */
#include "project_builder/edits/project_files.h"

#include "base/failures.h"
#include "base/posix_file.h"
#include "project_builder/edits/edit_refusals.h"
#include "project_builder/edits/workspace_edit_failure.h"

#include <QStringDecoder>

namespace varnel::project_builder::detail {

QString projectFile(const QString& root, const QString& relative)
{
    const auto outside = [] { return WorkspaceEditFailure(refusals::outsideProject); };
    if (relative.startsWith(u'/'))
        throw outside();
    const QList<QString> segments = relative.split(u'/', Qt::SkipEmptyParts);
    if (segments.contains(QStringLiteral("..")))
        throw outside();
    QString path = root;
    // For "lib/a.txt" this checks "lib" and then "lib/a.txt"; the root itself is not checked, so
    // it must already be real.
    for (const QString& segment : segments) {
        path += u'/' + segment;
        if (posix::statNoFollow(path).type == posix::EntryType::link)
            throw WorkspaceEditFailure(refusals::linkedFile);
    }
    const QString real = posix::realPath(path);
    // The slash keeps a root "/work/app" from matching "/work/app2".
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    if (!real.startsWith(prefix))
        throw outside();
    return real;
}

QString readUtf8(const QString& path)
{
    const QByteArray bytes = posix::readRegularFile(path);
    // Stateless makes a sequence cut off at the end an error, and ConvertInitialBom keeps a
    // leading byte order mark in the text.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    if (decoder.hasError())
        throw FormatError(QStringLiteral("not UTF-8: ") + path);
    return text;
}

} // namespace varnel::project_builder::detail
