/*
 * Finds the unanswered questions in a Markdown text by walking the parsed tree, then looks in the
 * raw lines for the place each one came from. KnowledgeOpenQuestion::parse() builds a
 * QuestionFinder on the text, whose QuestionSourceLines first marks the lines outside fenced code,
 * and then hands it each top-level block. Task items and question table rows join the finder's
 * list as the walk meets them. Lines are found by matching text, so a question keeps no line when
 * none or several match.
 */
#include "renewal_app/knowledge/documents/knowledge_open_question.h"

#include "core/domain/ecma_regex.h"
#include "renewal_app/knowledge/documents/knowledge_markdown_table.h"
#include "ui/markdown/markdown_parser.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>

namespace varnel::renewal_app {

namespace {

using ui::MarkdownNode;

// The run of three or more backticks or tildes that makes a line a fence line, after at most three
// white-space characters; empty for any other line.
QStringView fenceMarker(QStringView line)
{
    qsizetype at = 0;
    while (at < 3 && at < line.size() && line[at].isSpace())
        ++at;
    // With four leading spaces the loop above stops at index 3, which is still a space, so the
    // line is no fence.
    if (at >= line.size() || (line[at] != u'`' && line[at] != u'~'))
        return {};
    qsizetype end = at;
    while (end < line.size() && line[end] == line[at])
        ++end;
    return end - at >= 3 ? line.sliced(at, end - at) : QStringView();
}

// The document's lines, and which of them may be a question's source: those outside fenced code.
class QuestionSourceLines {
public:
    explicit QuestionSourceLines(const QString& text) : lines_(text.split(u'\n'))
    {
        // New entries are false, and a fence line keeps that value, so it is never taken for a
        // source.
        marked_.resize(lines_.size());
        QString open;
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            const QStringView marker = fenceMarker(lines_[i]);
            // A fence opened by four backticks is closed by a run of four or more, not by three
            // and not by tildes. One that is never closed leaves every later line unmarked.
            if (marker.isEmpty())
                marked_[i] = open.isEmpty();
            else if (open.isEmpty())
                open = marker.toString();
            else if (marker.front() == open.front() && marker.size() >= open.size())
                open.clear();
        }
    }

    // The line of the one task-list item whose text reads as `question`.
    std::optional<int> taskLine(const QString& question)
    {
        // split() gives at least one line even for empty text, so the list is no longer empty once
        // filled and the lines are parsed only once, at the first task item.
        if (taskTexts_.isEmpty())
            readTaskTexts();
        return onlyLine([&](qsizetype i) { return taskTexts_[i] && *taskTexts_[i] == question; });
    }

    // The line of the one table row that holds `needle` (the question's id, else its text).
    std::optional<int> tableLine(const QString& needle) const
    {
        // The needle may stand anywhere in the line, so with ids Q1 and Q10 on two rows a search
        // for Q1 meets both and gives no line.
        return onlyLine([&](qsizetype i) { return lines_[i].contains(u'|') && lines_[i].contains(needle); });
    }

private:
    void readTaskTexts()
    {
        // "- [ ] Which port?" captures "Which port?". Ticked boxes and numbered items do not
        // match, so their lines are no candidates.
        static const QRegularExpression task = core::EcmaRegex::compile(QStringLiteral(R"(^\s*[-*+] \[ \] (.+)$)"));
        taskTexts_.resize(lines_.size());
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            if (!marked_[i])
                continue;
            // A CR LF file leaves a CR on every line, which "." would not match.
            QString line = lines_[i];
            if (line.endsWith(u'\r'))
                line.chop(1);
            const QRegularExpressionMatch match = task.match(line);
            if (!match.hasMatch())
                continue;
            // The question comes from the tree without its markup, so the raw text goes through
            // the inline parser too: "**Which** port?" has to become "Which port?" before the two
            // can be equal.
            QString plain;
            for (const MarkdownNode& node : ui::parseInline(match.captured(1)))
                plain += node.textContent();
            taskTexts_[i] = plain.trimmed();
        }
    }

    template <typename Qualifies>
    std::optional<int> onlyLine(Qualifies&& qualifies) const
    {
        std::optional<int> found;
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            if (!marked_[i] || !qualifies(i))
                continue;
            if (found)
                return std::nullopt;
            found = int(i + 1);
        }
        return found;
    }

    // These lists share one index, the line's position in the text. The task texts stay empty
    // until first needed, and then hold a value only for unticked task lines outside fences.
    QStringList lines_;
    QList<bool> marked_;
    QList<std::optional<QString>> taskTexts_;
};

bool isCheckbox(const MarkdownNode& node)
{
    return node.tag == u"input" && node.attribute(QStringLiteral("type")) == u"checkbox";
}

// A loose list wraps the item's text, check box included, in a paragraph, which then stands for
// its children.
const MarkdownNode* checkboxIn(const MarkdownNode& node)
{
    if (node.isText())
        return nullptr;
    // Outside a paragraph only the node itself can be the box; inside one, only its direct
    // children are looked at.
    if (node.tag != u"p")
        return isCheckbox(node) ? &node : nullptr;
    for (const MarkdownNode& child : node.children)
        if (!child.isText() && isCheckbox(child))
            return &child;
    return nullptr;
}

// Serves a single text, because its line look-ups are tied to the text given at construction.
class QuestionFinder {
public:
    explicit QuestionFinder(const QString& text) : lines_(text) {}

    void visit(const MarkdownNode& node)
    {
        if (node.isText() || node.tag == u"pre" || node.tag == u"code")
            return;
        // A table is read as a whole and not walked further, so lists inside its cells add no
        // questions.
        if (node.tag == u"table")
            return table(node);
        // The item is handled before its children, so its question comes ahead of those in lists
        // nested in it.
        if (node.tag == u"li")
            taskItem(node);
        for (const MarkdownNode& child : node.children)
            visit(child);
    }

    QList<KnowledgeOpenQuestion> questions;

private:
    // A nested list is no part of its item: it is visited on its own.
    void taskItem(const MarkdownNode& item)
    {
        QList<const MarkdownNode*> own;
        for (const MarkdownNode& child : item.children)
            if (child.tag != u"ul" && child.tag != u"ol")
                own.append(&child);
        const MarkdownNode* box = nullptr;
        for (const MarkdownNode* node : std::as_const(own)) {
            box = checkboxIn(*node);
            if (box)
                break;
        }
        // Tested for null and not for emptiness: a "checked" attribute with an empty value still
        // means ticked.
        if (!box || !box->attribute(QStringLiteral("checked")).isNull())
            return;
        QString text;
        for (const MarkdownNode* node : std::as_const(own))
            text += node->textContent();
        text = text.trimmed();
        if (text.isEmpty())
            return;
        // Two items with the same text on two task lines are both kept, and neither gets a line.
        questions.append({text, std::nullopt, std::nullopt, KnowledgeQuestionStatus::needsAnswer, std::nullopt, lines_.taskLine(text)});
    }

    void table(const MarkdownNode& table)
    {
        const QList<QStringList> rows = markdownTableRows(table);
        if (rows.isEmpty() || !rows.first().contains(QStringLiteral("질문")))
            return;
        const QStringList& header = rows.first();
        for (qsizetype r = 1; r < rows.size(); ++r) {
            const QStringList& cells = rows[r];
            // A missing column, a row shorter than the header and an empty cell all read as
            // absent, so the code below has one case to handle.
            const auto value = [&](const QString& name) -> std::optional<QString> {
                const qsizetype column = header.indexOf(name);
                if (column < 0 || column >= cells.size() || cells[column].isEmpty())
                    return std::nullopt;
                return cells[column];
            };
            const std::optional<QString> question = value(QStringLiteral("질문"));
            if (!question)
                continue;
            const std::optional<QString> cell = value(QStringLiteral("상태"));
            // Lower-cased so that "Resolved" closes a row just as "resolved" does; the entries in
            // isClosed() must therefore stay lower case.
            if (cell && isClosed(cell->toLower()))
                continue;
            KnowledgeOpenQuestion found{*question, value(QStringLiteral("ID")), value(QStringLiteral("관련")), {}, {}, {}};
            if (!found.related)
                found.related = value(QStringLiteral("관련 문서"));
            // A table without a status column, or a row with an empty status cell, counts as
            // needing an answer. An unknown status is kept as text, so a parsed row has either a
            // status or a status text.
            if (!cell || *cell == u"답 필요" || *cell == u"열림")
                found.status = KnowledgeQuestionStatus::needsAnswer;
            else if (*cell == u"차단")
                found.status = KnowledgeQuestionStatus::blocked;
            else if (*cell == u"제안 있음")
                found.status = KnowledgeQuestionStatus::suggested;
            else
                found.statusText = *cell;
            // Cells hold plain text but the lines are raw, so a needle whose source has markup
            // within it is not found and the line stays absent.
            found.line = lines_.tableLine(found.id.value_or(found.text));
            questions.append(found);
        }
    }

    static bool isClosed(const QString& status)
    {
        static const std::array<QString, 7> closed{QStringLiteral("해결"),     QStringLiteral("완료"),   QStringLiteral("닫힘"),
                                                   QStringLiteral("답변됨"),   QStringLiteral("resolved"), QStringLiteral("closed"),
                                                   QStringLiteral("answered")};
        return std::find(closed.begin(), closed.end(), status) != closed.end();
    }

    QuestionSourceLines lines_;
};

QString textOrNull(const std::optional<QString>& text)
{
    return text ? *text : QStringLiteral("null");
}

} // namespace

QString KnowledgeOpenQuestion::statusLabel() const
{
    if (status) {
        switch (*status) {
        case KnowledgeQuestionStatus::blocked:
            return QStringLiteral("차단");
        case KnowledgeQuestionStatus::needsAnswer:
            return QStringLiteral("답 필요");
        case KnowledgeQuestionStatus::suggested:
            return QStringLiteral("제안 있음");
        }
    }
    // Reached for an unknown status, which shows its own cell text. The fixed label needs both
    // parts absent, which parse() does not produce.
    return statusText.value_or(QStringLiteral("열림"));
}

QList<KnowledgeOpenQuestion> KnowledgeOpenQuestion::parse(const QString& text)
{
    QuestionFinder finder(text);
    for (const MarkdownNode& block : ui::parseMarkdown(text))
        finder.visit(block);
    return finder.questions;
}

QString KnowledgeOpenQuestion::toString() const
{
    // The texts go into one arg() call, which replaces the places in a single pass, so a "%2"
    // inside a question is not filled in again.
    return QStringLiteral("KnowledgeOpenQuestion(text: %1, id: %2, related: %3, status: %4, statusText: %5, line: %6)")
        .arg(text, textOrNull(id), textOrNull(related), status ? renewal_app::toString(*status) : QStringLiteral("null"),
             textOrNull(statusText), line ? QString::number(*line) : QStringLiteral("null"));
}

size_t qHash(const KnowledgeOpenQuestion& question, size_t seed)
{
    // Absent parts hash apart from present empty ones.
    const auto part = [](const std::optional<QString>& text) { return text ? QString(QStringLiteral("+") + *text) : QStringLiteral("-"); };
    // Covers the same fields as operator==. Lines are 1-based, so -1 cannot clash with a present
    // one.
    return qHashMulti(seed, question.text, part(question.id), part(question.related), question.status ? int(*question.status) : -1,
                      part(question.statusText), question.line.value_or(-1));
}

void PrintTo(const KnowledgeOpenQuestion& question, std::ostream* out)
{
    *out << question.toString().toStdString();
}

} // namespace varnel::renewal_app
