/*
 * Renders the evidence of a trace as one tagged text block and puts it in front of a prompt. of()
 * collects lines and joins them at the end, passing labels, locations and excerpts through
 * contextText() so that they cannot end the block early. Both prepend() overloads come down to
 * of(), whose empty result means there is nothing to add.
 */
#include "knowledge_graph/trace/knowledge_context.h"

namespace varnel::knowledge_graph {

namespace {

// Must stay lower case: startsContextTag() folds only the text it tests, not this name.
const QString contextTagName = QStringLiteral("project_knowledge");

// Tells whether the '<' at `at` begins an opening or closing tag of the block. Only a prefix is
// compared, so a longer name such as project_knowledge_2 matches too.
bool startsContextTag(const QString& text, qsizetype at)
{
    qsizetype from = at + 1;
    if (from < text.size() && text.at(from) == QLatin1Char('/'))
        ++from;
    // Keeps at(from + i) below within the text when it ends in the middle of a name.
    if (text.size() - from < contextTagName.size())
        return false;
    for (qsizetype i = 0; i < contextTagName.size(); ++i) {
        char16_t c = text.at(from + i).unicode();
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + (u'a' - u'A'));
        if (c != contextTagName.at(i).unicode())
            return false;
    }
    return true;
}

// Document text inside the block: the block's own tags are defused, nothing else changes.
QString contextText(const QString& text)
{
    QString out;
    qsizetype copied = 0;
    for (qsizetype at = text.indexOf(QLatin1Char('<')); at >= 0; at = text.indexOf(QLatin1Char('<'), at + 1)) {
        if (!startsContextTag(text, at))
            continue;
        out += QStringView(text).mid(copied, at - copied);
        out += QStringLiteral("&lt;");
        // Steps past the replaced '<'; the rest of the tag is copied with the next stretch. After
        // a match `copied` is therefore at least 1, and 0 below means that no tag was found.
        copied = at + 1;
    }
    if (copied == 0)
        return text;
    out += QStringView(text).mid(copied);
    return out;
}

QString contextKindNote(KnowledgeNodeKind kind)
{
    switch (kind) {
    case KnowledgeNodeKind::code: return QStringLiteral(" (코드)");
    case KnowledgeNodeKind::rationale: return QStringLiteral(" (근거 메모)");
    default: return {};
    }
}

} // namespace

QString KnowledgeContext::of(const KnowledgeTrace& trace)
{
    if (trace.evidence.isEmpty())
        return {};
    QStringList lines{
        QStringLiteral("<project_knowledge>"),
        QStringLiteral("프로젝트 지식 그래프에서 이 작업 지시로 찾은 근거입니다. 근거를 쓴 곳에는 [번호]를 붙이고, "
                       "근거에 없는 내용은 추측하지 말고 확인이 필요하다고 적어 주세요."),
    };
    for (const KnowledgeEvidence& item : trace.evidence) {
        lines.append(QString());
        lines.append(QLatin1Char('[') + QString::number(item.rank) + QStringLiteral("] ") + contextText(item.label)
                     + contextKindNote(item.kind) + QStringLiteral(" — ") + contextText(item.location()));
        if (!item.excerpt.isEmpty())
            lines.append(contextText(item.excerpt) + (item.truncated ? QStringLiteral(" …") : QString()));
    }
    if (!trace.missing.isEmpty()) {
        lines.append(QString());
        lines.append(QStringLiteral("지식 그래프에 없는 낱말: ") + trace.missing.join(QStringLiteral(", ")));
    }
    lines.append(QStringLiteral("</project_knowledge>"));
    return lines.join(QLatin1Char('\n'));
}

QString KnowledgeContext::prepend(const KnowledgeTrace& trace, const QString& prompt)
{
    const QString block = of(trace);
    return block.isEmpty() ? prompt : block + QStringLiteral("\n\n") + prompt;
}

QString KnowledgeContext::prepend(const std::optional<KnowledgeTrace>& trace, const QString& prompt)
{
    return trace ? prepend(*trace, prompt) : prompt;
}

} // namespace varnel::knowledge_graph
