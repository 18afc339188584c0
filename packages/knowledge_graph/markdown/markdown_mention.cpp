/*
 * Gives mentions a readable form for test output: GoogleTest finds PrintTo through the argument's
 * namespace, and it writes what toString builds.
 */
#include "knowledge_graph/markdown/markdown_mention.h"

namespace varnel::knowledge_graph {

QString MarkdownMention::toString() const
{
    // One arg call fills all places in a single pass, so a "%1" inside a value stays as it is.
    return QStringLiteral("MarkdownMention(line: %1, names: [%2], owner: %3, path: %4, sourceFile: %5)")
        .arg(QString::number(line), names.join(QStringLiteral(", ")), owner, path.value_or(QStringLiteral("null")),
             sourceFile);
}

void PrintTo(const MarkdownMention& mention, std::ostream* out) { *out << mention.toString().toStdString(); }

} // namespace varnel::knowledge_graph
