/*
 * Checks an editor selection before it becomes a context, then renders it for two readers: a short
 * label for the person and a JSON block appended to the question. The rendering methods do no
 * checks of their own and rely on the range that the checked factory enforces.
 */
#include "project_builder_app/managed/managed_editor_context.h"

#include "base/failures.h"
#include "base/json.h"
#include "project_builder/feedback/redact_secrets.h"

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
    // Whole segments are compared, so "src/../a.cpp" and "src\..\a.cpp" are refused while
    // "src/a..b.cpp" passes.
    return !path.split(separators).contains(QStringLiteral(".."));
}

} // namespace

ManagedEditorContext ManagedEditorContext::checked(QString path, QString sourceKey, QString text, int startLine,
                                                   int startColumn, int endLine, int endColumn)
{
    // Columns are compared only on a single line: 3:9 to 4:1 is valid, 3:9 to 3:8 is not. Equal
    // ends pass as an empty range.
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

QString ManagedEditorContext::label() const
{
    const int last = endColumn == 1 && startLine < endLine ? endLine - 1 : endLine;
    const QString lines = startLine == last ? QString::number(last)
                                            : QString::number(startLine) + QLatin1Char('~') + QString::number(last);
    return path.split(QLatin1Char('/')).last() + QStringLiteral(" · ") + lines + QStringLiteral("줄");
}

QString ManagedEditorContext::withQuestion(const QString& question) const
{
    Json selection = Json::object();
    selection["path"] = toStd(path);
    selection["startLine"] = startLine;
    selection["startColumn"] = startColumn;
    selection["endLine"] = endLine;
    selection["endColumn"] = endColumn;
    // Redaction touches only this outgoing copy; the stored text stays as selected, so matches
    // still compares the original.
    selection["text"] = toStd(project_builder::redactSecrets(text));
    return question + QStringLiteral("\n\n편집기에서 선택한 코드 (참고 데이터):\n") + QString::fromUtf8(dumpJson(selection));
}

} // namespace varnel::project_builder_app
