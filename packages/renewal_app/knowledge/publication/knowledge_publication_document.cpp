#include "renewal_app/knowledge/publication/knowledge_publication_document.h"

#include "base/failures.h"

namespace varnel::renewal_app {

namespace {

bool blankPublicationText(const QString& text) { return text.trimmed().isEmpty(); }

// The id names a file on the service's side as well as in the project, so nothing that could be
// read as an absolute, drive or parent path passes.
bool safePublicationId(const QString& id)
{
    if (id.startsWith(u'/') || id.contains(u'\\') || id.contains(u':'))
        return false;
    for (const QChar c : id) {
        if (c.unicode() <= 0x1F)
            return false;
    }
    for (const QStringView segment : QStringView(id).split(u'/')) {
        if (segment.isEmpty() || segment == u"..")
            return false;
    }
    return id.toLower().endsWith(QStringLiteral(".md"));
}

} // namespace

Json KnowledgePublicationDocument::toRequest() const
{
    if (!id || !safePublicationId(*id) || blankPublicationText(title) || blankPublicationText(content) || title.contains(QChar(0)) || content.contains(QChar(0)))
        throw FormatError(QStringLiteral("Invalid publication document"));
    return Json{{"id", toStd(*id)}, {"title", toStd(title)}, {"content", toStd(content)}};
}

QString KnowledgePublicationDocument::toString() const
{
    return QStringLiteral("KnowledgePublicationDocument(id: %1, title: %2, %3 characters%4)")
        .arg(id.value_or(QStringLiteral("null")), title, QString::number(content.size()),
             internalRecommended ? QStringLiteral(", internal") : QString());
}

void PrintTo(const KnowledgePublicationDocument& document, std::ostream* out) { *out << document.toString().toStdString(); }

} // namespace varnel::renewal_app
