/*
 * Answers model turns from the request JSON alone: fakeModelReply picks a branch by the purpose
 * and the opening words of the system text, and that branch reads messages and parts through
 * lenient readers and shapes its result with answer and call. The default script holds no state,
 * so how far an agent conversation has come is worked out anew from its last message. Scenarios
 * wrap or replace that script, and two of them keep a counter or flag between turns. The limits
 * check stands apart: no script here runs it.
 */
#include "fake_service/fake_model.h"

#include "core/contract/ide_ai_limits.h"

#include <QRegularExpression>
#include <memory>

namespace varnel::fake_service {
namespace {

QString textOf(const Json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
}

// The array under `key`, or an empty one; a reference into `object`, never a copy.
const Json& arrayOf(const Json& object, const char* key)
{
    static const Json none = Json::array();
    const auto found = object.find(key);
    // The result may point into `object`, so callers must keep that object alive while they use
    // it.
    return found != object.end() && found->is_array() ? *found : none;
}

const Json& partsOf(const Json& message)
{
    return arrayOf(message, "parts");
}

// Tool-use parts so far, so that ids stay unique across the rounds of one conversation.
int toolUses(const Json& request)
{
    int count = 0;
    for (const Json& message : arrayOf(request, "messages"))
        for (const Json& part : partsOf(message))
            count += textOf(part, "kind") == u"tool_use";
    return count;
}

// The input travels as a string of JSON text, not as a nested object, which is why pathOf parses
// it again. Scripts here put at most one call in an answer; two made from the same request would
// share a counted id.
Json call(const Json& request, const char* name, const Json& input, const QString& id = {})
{
    // One past the tool uses already in the conversation: after two of them the new id is call_3.
    const QString callId = id.isEmpty() ? QStringLiteral("call_%1").arg(toolUses(request) + 1) : id;
    return Json{{"id", callId.toStdString()}, {"name", name}, {"inputJson", input.dump()}};
}

Json answer(const QString& text, Json calls = Json::array(), const char* stopReason = nullptr)
{
    // Without a given reason the calls decide it, so they must be looked at before they are moved
    // from below.
    const char* stop = stopReason ? stopReason : (calls.empty() ? "end_turn" : "tool_use");
    return Json{{"text", text.toStdString()}, {"toolCalls", std::move(calls)}, {"stopReason", stop}};
}

// The tool-use part of the conversation with this id, or null.
const Json* toolUseOf(const Json& request, const QString& id)
{
    // Searches from the oldest message, so the first of two uses with the same id wins. The
    // pointer is into `request` and lives no longer than it.
    for (const Json& message : arrayOf(request, "messages"))
        for (const Json& part : partsOf(message))
            if (textOf(part, "kind") == u"tool_use" && textOf(part, "toolUseId") == id)
                return &part;
    return nullptr;
}

QString pathOf(const Json& toolUse)
{
    // Parses without exceptions: broken text gives a discarded value, which is no object and so
    // yields an empty path.
    const Json input = Json::parse(textOf(toolUse, "inputJson").toStdString(), nullptr, false);
    return input.is_object() ? textOf(input, "path") : QString();
}

// One agent round, chosen from the last message: a text naming a file in backquotes leads to a
// read_file call, that call's result to a write_file call with the added line, and the write's
// result to a closing sentence with the path.
Json agentReply(const Json& request)
{
    const Json& messages = arrayOf(request, "messages");
    if (messages.empty())
        return answer(QStringLiteral("무엇을 도와드릴까요?"));
    const Json& parts = partsOf(messages.back());
    // The last result in the message settles the round. Results are looked for before texts, so a
    // message with both is taken as a tool round.
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        if (textOf(*part, "kind") != u"tool_result")
            continue;
        const Json* use = toolUseOf(request, textOf(*part, "toolUseId"));
        const QString path = use ? pathOf(*use) : QString();
        // A failed read must not end in a write, so it drops to the plain acknowledgement below,
        // as do other tools and unknown ids.
        if (use && textOf(*use, "toolName") == u"read_file" && !part->value("isError", false)) {
            QString content = textOf(*part, "text");
            // Gives the added line a line of its own when the file lacks a final line end; an
            // empty file gets that line alone.
            if (!content.isEmpty() && !content.endsWith(u'\n'))
                content += u'\n';
            content += QStringLiteral("// Varnel AI\n");
            return answer(QString(), Json::array({call(request, "write_file", Json{{"path", path.toStdString()}, {"content", content.toStdString()}})}));
        }
        if (use && textOf(*use, "toolName") == u"write_file" && !part->value("isError", false))
            return answer(QStringLiteral("`%1` 파일을 고쳤어요.").arg(path));
        return answer(QStringLiteral("도구 결과를 받았어요."));
    }
    static const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    // Just the last text part is read, and the first backquoted name in it is taken.
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        if (textOf(*part, "kind") != u"text")
            continue;
        const QRegularExpressionMatch match = quoted.match(textOf(*part, "text"));
        if (match.hasMatch())
            return answer(QString(), Json::array({call(request, "read_file", Json{{"path", match.captured(1).toStdString()}})}));
        return answer(QStringLiteral("안녕하세요. 고칠 파일을 `경로` 처럼 알려 주세요."));
    }
    return answer(QStringLiteral("무엇을 도와드릴까요?"));
}

bool isAgent(const Json& request)
{
    return textOf(request, "purpose") == u"agent";
}

// The two system texts of the workspace chat, told apart by their first words.
bool isEditTurn(const Json& request)
{
    // Both workspace turns carry the same purpose, so the match hangs on the exact opening words;
    // a reworded system text would drop to the fixed reply in fakeModelReply.
    return textOf(request, "purpose") == u"workspace_edit" && textOf(request, "system").startsWith(u"You help build and edit");
}

bool isAnswerOnlyTurn(const Json& request)
{
    return textOf(request, "purpose") == u"workspace_edit" && textOf(request, "system").startsWith(u"You are the assistant");
}

// The payload the chat sent as the user message's text, or an empty object.
Json chatPayload(const Json& request)
{
    const Json& messages = arrayOf(request, "messages");
    if (messages.empty())
        return Json::object();
    // Reads the first message, not the last as agentReply does, and its first text part alone: if
    // that holds no JSON object, later parts aren't tried.
    for (const Json& part : partsOf(messages.front()))
        if (textOf(part, "kind") == u"text") {
            Json payload = Json::parse(textOf(part, "text").toStdString(), nullptr, false);
            return payload.is_object() ? payload : Json::object();
        }
    return Json::object();
}

// Counts matches that don't overlap: "aa" is found once in "aaa". An empty needle counts zero, as
// the search would otherwise stay in one place forever.
qsizetype occurrences(const QString& text, const QString& needle)
{
    qsizetype count = 0;
    for (qsizetype at = text.indexOf(needle); at >= 0 && !needle.isEmpty(); at = text.indexOf(needle, at + needle.size()))
        ++count;
    return count;
}

QString editAnswer(const QString& reply, Json edits)
{
    return QString::fromStdString(Json{{"reply", reply.toStdString()}, {"edits", std::move(edits)}}.dump());
}

// The edit a request asks for when it quotes two strings, A then B, and some supplied source holds A
// exactly once: A replaced by B there.
QString editTurnAnswer(const Json& payload)
{
    // Straight and curly quotes both match, and the quoted part may be empty: "Hello" followed by
    // "" asks for a deletion, while an empty first string is turned down below.
    static const QRegularExpression quoted(QStringLiteral("[\"\u201C]([^\"\u201C\u201D]*)[\"\u201D]"));
    QList<QString> strings;
    for (auto match = quoted.globalMatch(textOf(payload, "request")); match.hasNext() && strings.size() < 2;)
        strings.append(match.next().captured(1));
    const auto sources = payload.find("sources");
    if (strings.size() == 2 && !strings.first().isEmpty() && sources != payload.end() && sources->is_object()) {
        for (const auto& source : sources->items()) {
            // A source with no match or several is passed over, and the first that fits ends the
            // search: if A stands once in each of two sources, one edit comes out.
            if (!source.value().is_string() || occurrences(QString::fromStdString(source.value().get<std::string>()), strings.first()) != 1)
                continue;
            // Filling both places in one arg call keeps a "%2" inside the first string from being
            // replaced by the second.
            return editAnswer(QStringLiteral("%1을(를) %2(으)로 바꾸는 변경안이에요.").arg(strings.first(), strings.last()),
                              Json::array({Json{{"path", source.key()}, {"old", strings.first().toStdString()},
                                                {"replacement", strings.last().toStdString()}}}));
        }
    }
    return editAnswer(QStringLiteral("무엇을 어떻게 바꿀지 따옴표로 알려 주세요."), Json::array());
}

QString answerOnlyAnswer(const Json& payload)
{
    const bool needsProject = textOf(payload, "request").contains(QStringLiteral("파일"));
    return QString::fromStdString(Json{{"reply", "안녕하세요. 열린 앱 폴더에서 바꾸고 싶은 점을 알려 주세요."}, {"needsProject", needsProject}}.dump());
}

// An edit of the first supplied source whose "old" occurs there more than once.
Json duplicatedEdit(const Json& payload)
{
    const auto sources = payload.find("sources");
    if (sources == payload.end() || !sources->is_object() || sources->empty())
        return Json{{"path", "lib/main.dart"}, {"old", "x"}, {"replacement", "y"}};
    const QString text = QString::fromStdString(sources->begin().value().get<std::string>());
    QString old = text.left(1);
    // Tries single characters from the front until one occurs twice: "abcb" gives "b". This needs
    // a source with a repeated character; without one the last character is left in `old`.
    for (qsizetype i = 0; i < text.size() && occurrences(text, old) < 2; ++i)
        old = text.mid(i, 1);
    return Json{{"path", sources->begin().key()}, {"old", old.toStdString()}, {"replacement", (old + old).toStdString()}};
}

} // namespace

Json fakeModelReply(const Json& request)
{
    if (isAgent(request))
        return agentReply(request);
    if (isEditTurn(request))
        return answer(editTurnAnswer(chatPayload(request)));
    if (isAnswerOnlyTurn(request))
        return answer(answerOnlyAnswer(chatPayload(request)));
    return answer(QStringLiteral("Fake IDE AI reply."));
}

QString invalidAgentRequest(const Json& request)
{
    using core::IdeAiLimits;
    const Json& messages = arrayOf(request, "messages");
    const Json& tools = arrayOf(request, "tools");
    if (qsizetype(messages.size()) > IdeAiLimits::maxMessages || qsizetype(tools.size()) > IdeAiLimits::maxTools)
        return QStringLiteral("too many messages or tools");
    // Sizes are QString lengths, so UTF-16 units: a Hangul syllable counts one, not its three
    // UTF-8 bytes.
    qsizetype characters = textOf(request, "system").size();
    for (const Json& tool : tools)
        characters += textOf(tool, "name").size() + textOf(tool, "description").size() + textOf(tool, "inputSchemaJson").size();
    qsizetype parts = 0;
    // Filled in reading order, so a result must stand after its tool use; one placed before it is
    // refused even if the id turns up later.
    QSet<QString> used;
    for (const Json& message : messages) {
        const Json& own = partsOf(message);
        if (own.empty() || qsizetype(own.size()) > IdeAiLimits::maxPartsPerMessage)
            return QStringLiteral("a message with no parts or too many");
        parts += qsizetype(own.size());
        for (const Json& part : own) {
            const QString kind = textOf(part, "kind");
            characters += textOf(part, "text").size() + textOf(part, "toolUseId").size() + textOf(part, "toolName").size()
                + textOf(part, "inputJson").size();
            if (kind == u"tool_use")
                used.insert(textOf(part, "toolUseId"));
            else if (kind == u"tool_result" && !used.contains(textOf(part, "toolUseId")))
                return QStringLiteral("a tool result for an unknown tool use");
        }
    }
    // Totals are judged after the walk, so when an unknown tool use is also present, that is the
    // reason given.
    if (parts > IdeAiLimits::maxParts || characters > IdeAiLimits::maxCharacters)
        return QStringLiteral("the request is too large");
    return {};
}

namespace {

// A scenario that answers workspace-edit turns its own way and leaves the others to the default.
std::function<FakeModelScript(int)> editScenario(FakeModelScript edit)
{
    // The factory stays in the table and can be called again, so the edit script is copied into
    // the script it returns, not moved out.
    return [edit = std::move(edit)](int) -> FakeModelScript {
        return [edit](const Json& request) { return isEditTurn(request) ? edit(request) : fakeModelReply(request); };
    };
}

} // namespace

FakeModelScript fakeModelScenario(const QString& name, int times)
{
    using Factory = std::function<FakeModelScript(int)>;
    // Holds factories, not finished scripts, so that a counter or flag starts fresh at each
    // fakeModelScenario call.
    static const QHash<QString, Factory> table = {
        {QStringLiteral("rateLimited"),
         [](int n) -> FakeModelScript {
             // Shared, because copying a std::function copies its captures, and copies of one
             // script must count down together. With n = 2 the first two agent turns throw and the
             // third gets the default; other turns use up none.
             auto left = std::make_shared<int>(n);
             return [left](const Json& request) {
                 if (isAgent(request) && *left > 0) {
                     --*left;
                     throw FakeModelRefusal{429, QStringLiteral("IDE_AI_RATE_LIMITED")};
                 }
                 return fakeModelReply(request);
             };
         }},
        {QStringLiteral("malformedInput"),
         [](int) -> FakeModelScript {
             return [](const Json& request) {
                 Json broken = call(request, "read_file", Json::object());
                 broken["inputJson"] = R"({"path":)";
                 return answer(QString(), Json::array({broken}));
             };
         }},
        {QStringLiteral("blankId"),
         [](int) -> FakeModelScript {
             return [](const Json& request) {
                 return answer(QString(), Json::array({call(request, "read_file", Json{{"path", "README.md"}}, QStringLiteral("call 1"))}));
             };
         }},
        {QStringLiteral("cutOffWithCalls"),
         [](int) -> FakeModelScript {
             auto done = std::make_shared<bool>(false);
             return [done](const Json& request) {
                 if (!isAgent(request) || *done)
                     return fakeModelReply(request);
                 *done = true;
                 Json cut = call(request, "write_file", Json::object());
                 cut["inputJson"] = R"({"path":"README.md","content":"half)";
                 // The stop reason is given outright, since the call would otherwise make it
                 // "tool_use".
                 return answer(QString(), Json::array({cut}), "max_tokens");
             };
         }},
        {QStringLiteral("endlessCalls"),
         [](int) -> FakeModelScript {
             return [](const Json& request) {
                 // The id still moves on as tool uses pile up in the conversation, because call
                 // counts them: call_1, then call_2.
                 return answer(QString(), Json::array({call(request, "read_file", Json{{"path", "README.md"}})}));
             };
         }},
        // Workspace-edit turns the chat must refuse or unwrap; other turns get the default.
        {QStringLiteral("duplicateOld"), editScenario([](const Json& request) {
             return answer(editAnswer(QStringLiteral("두 번 나오는 곳을 바꿔요."), Json::array({duplicatedEdit(chatPayload(request))})));
         })},
        {QStringLiteral("thirteenEdits"), editScenario([](const Json& request) {
             Json edits = Json::array();
             for (int n = 0; n < 13; ++n)
                 edits.push_back(duplicatedEdit(chatPayload(request)));
             return answer(editAnswer(QStringLiteral("열세 군데를 바꿔요."), std::move(edits)));
         })},
        {QStringLiteral("longReply"), editScenario([](const Json&) {
             return answer(editAnswer(QString(4001, QChar(0xAC00)), Json::array()));
         })},
        {QStringLiteral("maxTokens"), editScenario([](const Json& request) {
             return answer(editTurnAnswer(chatPayload(request)), Json::array(), "max_tokens");
         })},
        {QStringLiteral("emptyText"), editScenario([](const Json&) { return answer(QString()); })},
        {QStringLiteral("otherStop"), editScenario([](const Json& request) {
             return answer(editTurnAnswer(chatPayload(request)), Json::array(), "other");
         })},
        {QStringLiteral("overLong"), editScenario([](const Json&) {
             return answer(editAnswer(QString(64001, u'a'), Json::array()));
         })},
        {QStringLiteral("fenced"), editScenario([](const Json& request) {
             return answer(QStringLiteral("```json\n") + editTurnAnswer(chatPayload(request)) + QStringLiteral("\n```"));
         })},
    };
    const auto found = table.find(name);
    // A misspelt name raises no error, and `times` is then unused.
    if (found == table.end())
        return fakeModelReply;
    return found.value()(times);
}

} // namespace varnel::fake_service
