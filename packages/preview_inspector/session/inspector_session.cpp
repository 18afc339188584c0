/*
 * Sends the widget inspector's extension calls and turns their loosely typed answers into typed
 * values. Apart from isSameGeneration, a request method builds string parameters, passes them to
 * call() and hands the resulting task to a free reader that touches no session state. call() adds
 * the prefix, the isolate and the time limit, and unwraps the answer. Beside this the session
 * tracks the time of the last generation check and the issued ids, held as a list in order of age
 * with a hash into it.
 */
#include "preview_inspector/session/inspector_session.h"

#include "base/failures.h"
#include "preview_inspector/service/bounded_call.h"
#include "preview_inspector/service/vm_service_client.h"
#include "preview_inspector/service/vm_service_errors.h"

#include <QUrl>
#include <cmath>

namespace varnel::preview_inspector {

namespace {

const QString kPrefix = QStringLiteral("ext.flutter.inspector.");

// The app sends some answers as JSON text; text that is not JSON stays text.
Json decoded(Json value)
{
    if (!value.is_string())
        return value;
    const std::string& text = value.get_ref<const std::string&>();
    // Only text that opens like an object or array is tried, so "true", "42" or JSON with leading
    // blanks stays text.
    if (text.empty() || (text.front() != '{' && text.front() != '['))
        return value;
    try {
        return parseJson(QByteArray::fromStdString(text));
    } catch (const FormatError&) {
        return value;
    }
}

// A missing key gives null alone, while text that is no number also sets `malformed`; the text
// "360.0" gives 360.
std::optional<double> dimension(const Json& size, const char* key, bool& malformed)
{
    const auto found = size.find(key);
    if (found == size.end())
        return std::nullopt;
    if (found->is_number())
        return found->get<double>();
    if (found->is_string()) {
        bool ok = false;
        const double value = fromStd(found->get<std::string>()).trimmed().toDouble(&ok);
        if (!ok)
            malformed = true;
        return ok ? std::optional<double>(value) : std::nullopt;
    }
    return std::nullopt;
}

// The "description" of a string property is the string in double quotes.
QString unquoted(QString text)
{
    // The size test keeps a lone quote from serving as both ends. "Hi" in quotes gives Hi, and an
    // empty pair gives empty text; escapes inside are left as they are.
    if (text.size() > 1 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        return text.mid(1, text.size() - 2);
    return text;
}

// The readers of the extension answers; each reads its own answer only, so the session may be gone
// by the time the answer comes.

QCoro::Task<void> ignoreAnswer(QCoro::Task<Json> answer)
{
    co_await std::move(answer);
}

// Null tells an answer of another type from a real false; readTrue folds both into false.
QCoro::Task<std::optional<bool>> readBool(QCoro::Task<Json> answer)
{
    const Json value = co_await std::move(answer);
    co_return value.is_boolean() ? std::optional<bool>(value.get<bool>()) : std::nullopt;
}

QCoro::Task<bool> readTrue(QCoro::Task<Json> answer)
{
    const Json value = co_await std::move(answer);
    co_return value.is_boolean() && value.get<bool>();
}

QCoro::Task<std::optional<InspectorNode>> readNode(QCoro::Task<Json> answer, bool withChildren)
{
    const Json value = co_await std::move(answer);
    co_return InspectorNode::tryParse(value, withChildren);
}

QCoro::Task<std::optional<QString>> readTextData(QCoro::Task<Json> answer)
{
    const Json value = co_await std::move(answer);
    if (!value.is_array())
        co_return std::nullopt;
    // The first property named "data" with a usable text decides, its "value" before its
    // "description". One with neither is passed over. An empty "value" is returned as empty text,
    // not null.
    for (const Json& property : value) {
        if (!property.is_object() || property.value("name", Json()) != "data")
            continue;
        if (const auto text = property.find("value"); text != property.end() && text->is_string())
            co_return fromStd(text->get<std::string>());
        if (const auto description = property.find("description"); description != property.end() && description->is_string())
            co_return unquoted(fromStd(description->get<std::string>()));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<PreviewBounds>> readSize(QCoro::Task<Json> answer)
{
    const Json value = co_await std::move(answer);
    if (!value.is_object())
        co_return std::nullopt;
    const auto size = value.find("size");
    if (size == value.end() || !size->is_object())
        co_return std::nullopt;
    bool malformed = false;
    const auto width = dimension(*size, "width", malformed);
    const auto height = dimension(*size, "height", malformed);
    // Both sides must be finite, since Qt also reads the texts "inf" and "nan" as doubles.
    if (malformed || !width || !height || !std::isfinite(*width) || !std::isfinite(*height))
        co_return std::nullopt;
    co_return PreviewBounds{*width, *height};
}

QCoro::Task<bool> readShown(QCoro::Task<Json> answer, QString sent)
{
    const Json value = co_await std::move(answer);
    // Compares with the text sent, so a JSON boolean true does not match "true".
    co_return value.is_object() && value.value("enabled", Json()) == toStd(sent);
}

QCoro::Task<std::optional<bool>> readEnabled(QCoro::Task<Json> answer)
{
    const Json value = co_await std::move(answer);
    if (!value.is_object())
        co_return std::nullopt;
    // A map without "enabled" reads as false; null is kept for an answer that is no map.
    co_return value.value("enabled", Json()) == "true";
}

} // namespace

// `timers` and `clock` are held by reference and must outlive the session.
InspectorSession::InspectorSession(QSet<QString> extensions, QString objectGroup, QString isolateId, QString markerUri,
                                   std::shared_ptr<VmServiceClient> client, TimerSource& timers, const Clock& clock)
    : extensions_(std::move(extensions)), objectGroup_(std::move(objectGroup)), isolateId_(std::move(isolateId)),
      markerUri_(std::move(markerUri)), client_(std::move(client)), timers_(timers), clock_(clock),
      generationCheckedAt_(clock.now())
{
    markerPath_ = QUrl(markerUri_).path();
}

QCoro::Task<Json> InspectorSession::call(const QString& method, QMap<QString, QString> params)
{
    // The local copy keeps the client alive while the call is suspended. After the await only
    // `answer` is used, never a member or `method`, which may refer to a caller's temporary that
    // is gone by then.
    auto client = client_;
    Json answer = co_await withinTime(client->callServiceExtension(kPrefix + method, isolateId_, params), kCallLimit, timers_,
                                      kPrefix + method);
    if (answer.is_object()) {
        if (auto result = answer.find("result"); result != answer.end())
            co_return decoded(std::move(*result));
    }
    co_return answer;
}

QCoro::Task<std::optional<bool>> InspectorSession::isWidgetCreationTracked()
{
    return readBool(call(QStringLiteral("isWidgetCreationTracked")));
}

QCoro::Task<void> InspectorSession::addPubRoots(const QList<QString>& roots)
{
    QMap<QString, QString> params;
    // Roots become arg0, arg1 and so on in list order. Only the given roots are sent, so the
    // marker must be among them if this call is to register it.
    for (qsizetype i = 0; i < roots.size(); ++i)
        params.insert(QStringLiteral("arg%1").arg(i), roots.at(i));
    return ignoreAnswer(call(QStringLiteral("addPubRootDirectories"), std::move(params)));
}

// Unlike the free readers, this resumes into members, so the session has to be alive when the
// answer comes.
QCoro::Task<std::optional<bool>> InspectorSession::isSameGeneration()
{
    if (!has(kPrefix + QStringLiteral("getPubRootDirectories")))
        co_return std::nullopt;
    Json answer;
    try {
        answer = co_await call(QStringLiteral("getPubRootDirectories"));
    } catch (...) {
        if (isConnectionLost(std::current_exception()))
            throw;
        co_return std::nullopt;
    }
    if (!answer.is_array())
        co_return std::nullopt;
    // A list of roots counts as a check, so the time moves on even when the marker turns out to be
    // missing from it.
    generationCheckedAt_ = clock_.now();
    const std::string marker = toStd(markerPath_);
    for (const Json& root : answer) {
        if (root.is_string() && root.get_ref<const std::string&>() == marker)
            co_return true;
    }
    co_return false;
}

QCoro::Task<bool> InspectorSession::isWidgetTreeReady()
{
    return readTrue(call(QStringLiteral("isWidgetTreeReady")));
}

QCoro::Task<std::optional<InspectorNode>> InspectorSession::node(const QString& method, bool withChildren)
{
    return readNode(call(method, {{QStringLiteral("objectGroup"), objectGroup_}}), withChildren);
}

QCoro::Task<std::optional<InspectorNode>> InspectorSession::summaryTree()
{
    return node(QStringLiteral("getRootWidgetSummaryTree"), true);
}

QCoro::Task<std::optional<InspectorNode>> InspectorSession::selectedSummary()
{
    return node(QStringLiteral("getSelectedSummaryWidget"), false);
}

QCoro::Task<std::optional<InspectorNode>> InspectorSession::selectedRaw()
{
    return node(QStringLiteral("getSelectedWidget"), false);
}

QCoro::Task<void> InspectorSession::setSelection(const QString& valueId)
{
    return ignoreAnswer(call(QStringLiteral("setSelectionById"), {{QStringLiteral("arg"), valueId}, {QStringLiteral("objectGroup"), objectGroup_}}));
}

QCoro::Task<std::optional<QString>> InspectorSession::textData(const QString& valueId)
{
    return readTextData(call(QStringLiteral("getProperties"), {{QStringLiteral("arg"), valueId}, {QStringLiteral("objectGroup"), objectGroup_}}));
}

QCoro::Task<std::optional<PreviewBounds>> InspectorSession::sizeOf(const QString& valueId)
{
    // This extension names its parameters differently: "id" and "groupName" where the calls above
    // take "arg" and "objectGroup". Depth 0 is enough because only the widget's own size is read.
    return readSize(call(QStringLiteral("getLayoutExplorerNode"), {{QStringLiteral("id"), valueId},
                                                                   {QStringLiteral("subtreeDepth"), QStringLiteral("0")},
                                                                   {QStringLiteral("groupName"), objectGroup_}}));
}

QCoro::Task<bool> InspectorSession::setSelectMode(bool enabled)
{
    const QString sent = enabled ? QStringLiteral("true") : QStringLiteral("false");
    return readShown(call(QStringLiteral("show"), {{QStringLiteral("enabled"), sent}}), sent);
}

QCoro::Task<std::optional<bool>> InspectorSession::selectModeEnabled()
{
    // Sent without "enabled", so it asks for the state and sets nothing.
    return readEnabled(call(QStringLiteral("show")));
}

QCoro::Task<void> InspectorSession::disposeGroup()
{
    return ignoreAnswer(call(QStringLiteral("disposeGroup"), {{QStringLiteral("objectGroup"), objectGroup_}}));
}

QCoro::Task<void> InspectorSession::removeMarker()
{
    return ignoreAnswer(call(QStringLiteral("removePubRootDirectories"), {{QStringLiteral("arg0"), markerUri_}}));
}

void InspectorSession::remember(const QString& valueId, const QString& widgetType, const std::optional<QString>& sourceKey)
{
    // A known id is taken out and added again at the end, which renews its age and keeps one entry
    // per id. The list entry goes first, because its iterator is read from the hash entry.
    if (const auto found = index_.find(valueId); found != index_.end()) {
        issued_.erase(*found);
        index_.erase(found);
    }
    issued_.emplace_back(valueId, IssuedWidget{sourceKey, widgetType});
    index_.insert(valueId, std::prev(issued_.end()));
    // At most one entry is added per call, so dropping one restores the limit: entry 4,097 pushes
    // out the oldest. The hash key is read from the front entry, so that is popped last.
    if (issued_.size() > size_t(kMaxIssued)) {
        index_.remove(issued_.front().first);
        issued_.pop_front();
    }
}

std::optional<IssuedWidget> InspectorSession::issued(const QString& valueId) const
{
    const auto found = index_.find(valueId);
    return found == index_.end() ? std::nullopt : std::optional<IssuedWidget>((*found)->second);
}

QList<QString> InspectorSession::issuedIds() const
{
    QList<QString> ids;
    for (const auto& entry : issued_)
        ids.append(entry.first);
    return ids;
}

std::chrono::microseconds InspectorSession::sinceGenerationCheck() const
{
    return std::chrono::duration_cast<std::chrono::microseconds>(clock_.now() - generationCheckedAt_);
}

// Rethrows to learn the type, so `error` must not be null. An RPC error counts only when its
// message holds the disposed text.
bool InspectorSession::isConnectionLost(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const VmServiceRpcError& rpc) {
        return rpc.message().contains(QString::fromUtf16(kConnectionDisposed));
    } catch (...) {
        return false;
    }
}

} // namespace varnel::preview_inspector
