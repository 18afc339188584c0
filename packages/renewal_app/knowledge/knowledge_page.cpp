/*
 * Builds the page by moving its inputs in and giving it a fixed object name.
 */
#include "renewal_app/knowledge/knowledge_page.h"

namespace varnel::renewal_app {

KnowledgePage::KnowledgePage(KnowledgePageInputs inputs, QQuickItem* parent) : QQuickItem(parent), inputs_(std::move(inputs))
{
    setObjectName(QStringLiteral("varnel.knowledge.page"));
}

} // namespace varnel::renewal_app
