/*
 * Works out what a knowledge document is called and where it belongs on the map. The title comes
 * from the text, or from the file name when there is no heading; the section comes from keywords
 * in the path and the stored title, so a changed title can move a document to another section.
 */
#include "renewal_app/knowledge/documents/knowledge_document.h"

#include "core/domain/ecma_regex.h"
#include "renewal_app/knowledge/documents/knowledge_source_files.h"

#include <QRegularExpression>
#include <QStringList>

namespace varnel::renewal_app {

int KnowledgeDocument::section() const
{
    // In the map's order; the first group with a keyword anywhere in the text wins.
    static const QList<QStringList> groups{
            {QStringLiteral("readme"), QStringLiteral("overview"), QStringLiteral("prd"), QStringLiteral("제품")},
            {QStringLiteral("architecture"), QStringLiteral("structure"), QStringLiteral("정보구조"), QStringLiteral("아키텍처")},
            {QStringLiteral("feature"), QStringLiteral("기능")},
            {QStringLiteral("workflow"), QStringLiteral("워크플로"), QStringLiteral("process")},
            {QStringLiteral("schema"), QStringLiteral("data"), QStringLiteral("데이터"), QStringLiteral("model")},
            {QStringLiteral("agents"), QStringLiteral("rule"), QStringLiteral("규칙"), QStringLiteral("convention")},
            {QStringLiteral("decision"), QStringLiteral("adr"), QStringLiteral("결정")},
            {QStringLiteral("question"), QStringLiteral("질문")}};
    // Keywords match inside words and in folder names too. The path "docs/data-architecture.md"
    // with the title "Data" holds both "architecture" and "data" and lands in section 1, because
    // that group is tried before section 4.
    const QString haystack = (path + u' ' + title).toLower();
    for (qsizetype index = 0; index < groups.size(); ++index)
        for (const QString& keyword : groups[index])
            if (haystack.contains(keyword))
                return int(index);
    // A document without a keyword shares section 0 with the readme and overview group.
    return 0;
}

QString KnowledgeDocument::titleOf(const QString& path, const QString& text)
{
    // ECMAScript's reading: "\s" runs across line ends, and "." and "$" stop before a carriage
    // return, so a CR LF file's title carries no CR.
    static const QRegularExpression heading = core::EcmaRegex::compile(QStringLiteral(R"(^#\s+(.+)$)"), true, true);
    // The pattern wants whitespace right after a single "#", so "## Part" does not count as the
    // title.
    const QRegularExpressionMatch match = heading.match(text);
    if (match.hasMatch())
        return match.captured(1);
    // Without a "/" lastIndexOf gives -1, so the slice starts at 0 and takes the whole path as the
    // name.
    const QStringView name = QStringView(path).sliced(path.lastIndexOf(u'/') + 1);
    return name.chopped(fileExtension(name).size()).toString();
}

QString KnowledgeDocument::toString() const
{
    return QStringLiteral("KnowledgeDocument(path: %1, title: %2, text: %3 characters)").arg(path, title).arg(text.size());
}

size_t qHash(const KnowledgeDocument& document, size_t seed)
{
    // Covers the same three fields as operator==, so equal documents hash equally.
    return qHashMulti(seed, document.path, document.title, document.text);
}

void PrintTo(const KnowledgeDocument& document, std::ostream* out)
{
    *out << document.toString().toStdString();
}

} // namespace varnel::renewal_app
