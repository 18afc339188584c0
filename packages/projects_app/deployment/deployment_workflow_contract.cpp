/*
 * Fetches a workflow file through the service's contents endpoint and refuses it unless it
 * declares what a dispatch relies on. The answer passes through narrowing stages: its fields, the
 * declared size, the base64 text, strict UTF-8 and finally YAML nodes read through TextMap. A
 * check that does not hold ends in `invalid`, while a failure of the request itself passes through
 * unchanged. The required inputs come from the intent's own dispatch body, so the check follows
 * what would be sent.
 */
#include "projects_app/deployment/deployment_workflow_contract.h"

#include "projects_app/deployment/deployment_failure.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <string>
#include <utility>
#include <vector>
#include <yaml-cpp/yaml.h>

namespace varnel::projects_app {
namespace {

// Because this never returns, code after a failed test may rely on the test: TextMap::at()
// dereferences its pointer right after it.
[[noreturn]] void refuse() { throw DeploymentFailure(DeploymentFailureKind::invalid); }

QString workflowPath(const DeploymentIntent& intent) { return QStringLiteral(".github/workflows/") + intent.connection().workflowFile(); }

// A plain scalar that the core schema reads as null, a boolean, an integer or a float.
bool isCoreSchemaNonText(const std::string& scalar)
{
    // `12`, `0x1F`, `1e3`, `~` and an empty scalar match and are no text; `yes` and `v1` do not
    // match and stay text.
    static const QRegularExpression nonText(QStringLiteral(
        "^(|~|null|Null|NULL|true|True|TRUE|false|False|FALSE|[-+]?[0-9]+|0o[0-7]+|0x[0-9a-fA-F]+|"
        "[-+]?(\\.[0-9]+|[0-9]+(\\.[0-9]*)?)([eE][-+]?[0-9]+)?|[-+]?\\.(inf|Inf|INF)|\\.(nan|NaN|NAN))$"));
    return nonText.match(QString::fromStdString(scalar)).hasMatch();
}

// Quoted, tagged as a string, or plain without reading as anything else.
bool isText(const YAML::Node& node)
{
    if (!node.IsScalar())
        return false;
    // yaml-cpp tags an untagged plain scalar "?" and a quoted one "!", so `1.0` is refused as text
    // while `"1.0"` is accepted.
    const std::string& tag = node.Tag();
    if (tag == "!" || tag == "tag:yaml.org,2002:str")
        return true;
    return tag == "?" && !isCoreSchemaNonText(node.Scalar());
}

bool isText(const YAML::Node& node, std::string_view expected) { return isText(node) && node.Scalar() == expected; }

// Only the plain spellings: "yes", a quoted "true" or an explicit tag are no boolean here.
bool isTrue(const YAML::Node& node)
{
    if (!node.IsScalar() || node.Tag() != "?")
        return false;
    const std::string& scalar = node.Scalar();
    return scalar == "true" || scalar == "True" || scalar == "TRUE";
}

// A map whose keys are all distinct texts; only its named keys are read.
class TextMap {
public:
    explicit TextMap(const YAML::Node& node)
    {
        if (!node.IsMap())
            refuse();
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (!isText(it->first))
                refuse();
            const std::string key = it->first.Scalar();
            // A repeated key refuses the whole file, since picking either value could mean
            // checking a declaration other than the one that takes effect.
            if (find(key))
                refuse();
            entries_.emplace_back(key, it->second);
        }
    }

    // The value at `key`; the contract's keys are all required.
    const YAML::Node& at(std::string_view key) const
    {
        const YAML::Node* found = find(key);
        if (!found)
            refuse();
        return *found;
    }

private:
    const YAML::Node* find(std::string_view key) const
    {
        for (const auto& [name, value] : entries_) {
            if (name == key)
                return &value;
        }
        return nullptr;
    }

    // at() returns references into this vector, so a result must not outlive its map. That is why
    // `environment` below is a named object while `options` refers into it.
    std::vector<std::pair<std::string, YAML::Node>> entries_;
};

// Standard base64 with its padding, after every white-space character is taken out.
QByteArray decodeContent(const QString& content)
{
    QByteArray packed;
    packed.reserve(content.size());
    for (const QChar c : content) {
        // The service breaks the base64 text into lines, so white space is expected and carries no
        // data.
        if (c.isSpace())
            continue;
        const char16_t u = c.unicode();
        const bool alphabet = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'+' || u == u'/';
        if (!alphabet && u != u'=')
            refuse();
        packed.append(char(u));
    }
    // `QQ==` passes with two padding characters. `QQ=` fails on its length, and `Q=Q=` fails
    // because an equals sign remains before the one counted as padding.
    const qsizetype padding = packed.endsWith("==") ? 2 : packed.endsWith('=') ? 1 : 0;
    if (packed.size() % 4 != 0 || packed.left(packed.size() - padding).contains('='))
        refuse();
    auto decoded = QByteArray::fromBase64Encoding(packed, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        refuse();
    return *decoded;
}

void checkWorkflowFile(const QByteArray& bytes, const DeploymentIntent& intent)
{
    // Stateless makes a sequence cut off at the end of the file an error; otherwise the decoder
    // would hold it back for a next chunk.
    QStringDecoder strict(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    // Decoded only to be checked: the decoder is lazy, so the text must be taken.
    const QString checked = strict.decode(bytes);
    if (strict.hasError() || checked.isNull())
        refuse();
    const TextMap document(YAML::Load(bytes.toStdString()));
    if (!isText(document.at("run-name"), "varnel-deploy:${{ inputs.request_id }}"))
        refuse();
    if (!isText(TextMap(document.at("env")).at("VARNEL_DEPLOYMENT_CONTRACT"), kDeploymentContract))
        refuse();
    // Under the core schema a plain `on` is text, so the usual unquoted key is found; YAML 1.1
    // reads it as a boolean. The two outer maps are temporaries, but `inputs` keeps its own node
    // handles.
    const TextMap inputs(TextMap(TextMap(document.at("on")).at("workflow_dispatch")).at("inputs"));
    // Kept in a variable because the loop refers into it. An input added to the dispatch body must
    // then be declared here too; `note` must be declared but need not be required.
    const Json body = intent.dispatchBody();
    for (const auto& [name, value] : body.at("inputs").items()) {
        const TextMap declaration(inputs.at(name));
        if (name != "note" && !isTrue(declaration.at("required")))
            refuse();
    }
    if (!isText(TextMap(inputs.at("automatic_rollback")).at("type"), "boolean"))
        refuse();
    const TextMap environment(inputs.at("environment"));
    if (!isText(environment.at("type"), "choice"))
        refuse();
    const YAML::Node& options = environment.at("options");
    if (!options.IsSequence())
        refuse();
    const std::string wanted = toStd(nameOf(intent.environment()));
    // One matching option is enough, so the file may offer further environments without being
    // refused.
    for (const YAML::Node& option : options) {
        if (isText(option, wanted))
            return;
    }
    refuse();
}

} // namespace

void checkWorkflowContents(const std::optional<Json>& answer, const DeploymentIntent& intent)
{
    if (!answer || !answer->is_object())
        refuse();
    const Json& file = *answer;
    // A missing field or one of another type reads as a null string, which then fails the
    // comparisons and the empty test below.
    const auto text = [&](const char* key) { return file.contains(key) && file.at(key).is_string() ? fromStd(file.at(key).get<std::string>()) : QString(); };
    if (text("type") != u"file" || text("encoding") != u"base64" || text("path") != workflowPath(intent))
        refuse();
    if (!file.contains("size") || !file.at("size").is_number_integer())
        refuse();
    // The declared size is bounded before any decoding, and the decoded length must later equal
    // it, so content that was cut short is refused.
    const qint64 size = file.at("size").get<qint64>();
    if (size < 0 || size > kMaxWorkflowFileBytes)
        refuse();
    const QString content = text("content");
    if (content.isEmpty())
        refuse();
    const QByteArray bytes = decodeContent(content);
    if (bytes.size() > kMaxWorkflowFileBytes || bytes.size() != size)
        refuse();
    // Malformed YAML makes yaml-cpp throw its own exception type; it is turned into `invalid` here
    // so callers meet only one kind of failure.
    try {
        checkWorkflowFile(bytes, intent);
    } catch (const YAML::Exception&) {
        refuse();
    }
}

// The intent is taken by value so it survives the wait. `api` is a reference and must outlive the
// task.
QCoro::Task<void> validateDeploymentContract(GitHubDeploymentApi& api, DeploymentIntent intent)
{
    QStringList path = intent.connection().apiPath();
    path += {QStringLiteral("contents"), QStringLiteral(".github"), QStringLiteral("workflows"), intent.connection().workflowFile()};
    // Asking by commit keeps the answer tied to that commit even if a branch moves meanwhile.
    DeploymentQuery query{{QStringLiteral("ref"), intent.workflowSha()}};
    const std::optional<Json> answer = co_await api.get(std::move(path), std::move(query));
    checkWorkflowContents(answer, intent);
}

} // namespace varnel::projects_app
