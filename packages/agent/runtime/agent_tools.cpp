/*
 * Defines the tools the model is offered and maps their wire names to AgentToolName and back. The
 * list holds a name, a description and a JSON schema for each tool, and is built once and shared
 * by its callers.
 */
#include "agent/runtime/agent_tools.h"

namespace varnel::agent {
namespace {

// Indexed by the value of AgentToolName, so the order here must follow the enum. Moving one entry
// would silently turn one tool into another in both directions.
const char* const kWireNames[] = {"read_file", "write_file", "delete_file", "rename_file", "run_command", "request_permission"};

Json stringProperty()
{
    return Json{{"type", "string"}};
}

// Builds an object schema; each name in `required` should also be a key of `properties`.
Json schema(Json properties, std::initializer_list<const char*> required)
{
    Json names = Json::array();
    for (const char* name : required)
        names.push_back(name);
    Json object = Json::object();
    object["type"] = "object";
    object["properties"] = std::move(properties);
    object["required"] = std::move(names);
    return object;
}

QList<LlmTool> makeTools()
{
    Json readProperties = Json::object();
    readProperties["path"] = Json{{"type", "string"}, {"description", "워크스페이스 루트 기준 상대 경로"}};
    Json writeProperties = Json::object();
    writeProperties["path"] = stringProperty();
    writeProperties["content"] = stringProperty();
    Json pathOnly = Json::object();
    pathOnly["path"] = stringProperty();
    Json renameProperties = Json::object();
    renameProperties["from_path"] = stringProperty();
    renameProperties["to_path"] = stringProperty();
    Json argv = Json::object();
    argv["type"] = "array";
    argv["items"] = stringProperty();
    argv["description"] = "실행 파일과 인자. 셸을 거치지 않는다";
    Json commandProperties = Json::object();
    commandProperties["argv"] = std::move(argv);
    Json kind = Json::object();
    kind["type"] = "string";
    kind["enum"] = Json::array({"completion", "testChange"});
    Json permissionProperties = Json::object();
    permissionProperties["kind"] = std::move(kind);
    // The names are written out again here and must match kWireNames, or a call the model makes to
    // a listed tool would not map back to an AgentToolName.
    return {
        {QStringLiteral("read_file"), QStringLiteral("워크스페이스 안 파일의 내용을 읽는다."), schema(readProperties, {"path"})},
        {QStringLiteral("write_file"), QStringLiteral("워크스페이스 안 파일에 내용을 쓴다(없으면 만든다)."),
         schema(writeProperties, {"path", "content"})},
        {QStringLiteral("delete_file"), QStringLiteral("워크스페이스 안 파일을 지운다."), schema(pathOnly, {"path"})},
        {QStringLiteral("rename_file"), QStringLiteral("워크스페이스 안 파일의 이름·위치를 바꾼다."),
         schema(renameProperties, {"from_path", "to_path"})},
        {QStringLiteral("run_command"), QStringLiteral("워크스페이스에서 명령을 실행하고 종료 코드와 출력을 받는다."),
         schema(commandProperties, {"argv"})},
        {QStringLiteral("request_permission"), QStringLiteral("사람의 승인이 필요한 동작에 대해 승인을 요청한다."),
         schema(permissionProperties, {"kind"})},
    };
}

} // namespace

QString wireName(AgentToolName tool)
{
    return QString::fromLatin1(kWireNames[int(tool)]);
}

// The match is exact and case-sensitive. `write_file` sits at index 1 and gives AgentToolName(1);
// a name not in the table gives nullopt, which the caller has to handle.
std::optional<AgentToolName> agentToolFromWire(const QString& name)
{
    for (int i = 0; i < int(std::size(kWireNames)); ++i) {
        if (name == QLatin1String(kWireNames[i]))
            return AgentToolName(i);
    }
    return std::nullopt;
}

const QList<LlmTool>& agentTools()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<LlmTool> tools = makeTools();
    return tools;
}

} // namespace varnel::agent
