/*
 * One test of a single UTF-16 unit decides what counts as white space, and the other functions
 * apply it from the ends or across the text.
 */
#include "knowledge_graph/graph/knowledge_text.h"

namespace varnel::knowledge_graph {

bool isKnowledgeSpace(QChar c)
{
    // Every character listed fits one unit, so surrogates need no pairing here.
    const char16_t u = c.unicode();
    return (u >= 0x09 && u <= 0x0d) || u == 0x20 || u == 0xa0 || u == 0x1680 || (u >= 0x2000 && u <= 0x200a)
        || u == 0x2028 || u == 0x2029 || u == 0x202f || u == 0x205f || u == 0x3000 || u == 0xfeff;
}

QString knowledgeTrimmed(QStringView text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && isKnowledgeSpace(text.at(begin)))
        ++begin;
    // For blank text begin has already reached end, so this loop does not run and the result is
    // empty.
    while (end > begin && isKnowledgeSpace(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin).toString();
}

bool isKnowledgeBlank(QStringView text)
{
    for (QChar c : text)
        if (!isKnowledgeSpace(c))
            return false;
    return true;
}

bool hasKnowledgeSpace(QStringView text)
{
    for (QChar c : text)
        if (isKnowledgeSpace(c))
            return true;
    return false;
}

} // namespace varnel::knowledge_graph
