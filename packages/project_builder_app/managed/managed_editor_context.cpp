#include "project_builder_app/managed/managed_editor_context.h"

#include "base/failures.h"

#include <QRegularExpression>

namespace varnel::project_builder_app {

namespace {

bool relativeWithoutParent(const QString& path)
{
    static const QRegularExpression drive(QStringLiteral("^[a-zA-Z]:"));
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\'))
        || drive.match(path).hasMatch())
        return false;
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    return !path.split(separators).contains(QStringLiteral(".."));
}

} // namespace

ManagedEditorContext ManagedEditorContext::checked(QString path, QString sourceKey, QString text, int startLine,
                                                   int startColumn, int endLine, int endColumn)
{
    const bool valid = relativeWithoutParent(path) && text.size() <= kMaxTextLength && startLine >= 1
        && startColumn >= 1 && endLine >= 1 && endColumn >= 1 && endLine >= startLine
        && (endLine != startLine || endColumn >= startColumn);
    if (!valid)
        throw FormatError(QStringLiteral("Invalid editor context."));
    return ManagedEditorContext{.path = std::move(path),
                                .sourceKey = std::move(sourceKey),
                                .text = std::move(text),
                                .startLine = startLine,
                                .startColumn = startColumn,
                                .endLine = endLine,
                                .endColumn = endColumn};
}

bool ManagedEditorContext::matches(const ManagedEditorContext& other) const
{
    return *this == other;
}

} // namespace varnel::project_builder_app
