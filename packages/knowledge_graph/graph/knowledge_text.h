#pragma once
// "Trimmed" and "blank" as the package's patterns read `\s`: Unicode white space, line terminators and
// U+FEFF. QString::trimmed keeps U+FEFF, so a file that begins with a byte-order mark would lose its
// front matter.

#include <QString>
#include <QStringView>

namespace varnel::knowledge_graph {

bool isKnowledgeSpace(QChar c);
QString knowledgeTrimmed(QStringView text);
// True when the text is empty or only white space.
bool isKnowledgeBlank(QStringView text);
// True when some character of the text is white space.
bool hasKnowledgeSpace(QStringView text);

} // namespace varnel::knowledge_graph
