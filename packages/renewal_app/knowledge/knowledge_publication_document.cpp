#include "renewal_app/knowledge/knowledge_publication_port.h"

#include "base/failures.h"

#include <QRegularExpression>

namespace varnel::renewal_app {

Json KnowledgePublicationDocument::toRequest() const
{
    // The id becomes part of the published address, so nothing that could climb or escape passes.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,127}$"));
    if (!plainName.match(id).hasMatch() || id.contains(QStringLiteral("..")))
        throw FormatError::at(QStringLiteral("KnowledgePublicationDocument.id"), QStringLiteral("a plain name is required"));
    if (content.trimmed().isEmpty())
        throw FormatError::at(QStringLiteral("KnowledgePublicationDocument.content"), QStringLiteral("text is required"));
    return Json{{"id", toStd(id)}, {"title", toStd(title)}, {"content", toStd(content)}};
}

} // namespace varnel::renewal_app
