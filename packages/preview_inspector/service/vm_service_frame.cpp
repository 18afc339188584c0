/*
 * Turns the text of one frame into a response, a notification or nothing. A frame that is too
 * large or does not parse goes to a scan that keeps only its top-level id, so that the waiting
 * request can be failed. A parsed frame is sorted by its keys: "method" marks a notification, and
 * otherwise a usable "id" marks a response. Ids leave here as text, whichever JSON type they came
 * in.
 */
#include "preview_inspector/service/vm_service_frame.h"

#include "base/failures.h"

namespace varnel::preview_inspector {

namespace {

// The error code of answers this side refuses; JSON-RPC's "server error" range.
constexpr int kRefusedAnswer = -32000;

// A string id and an integer id with the same digits give the same text: 7 and "7" both become 7.
// Fractions, null and containers give no id.
std::optional<QString> idText(const Json& id)
{
    if (id.is_string())
        return fromStd(id.get<std::string>());
    if (id.is_number_integer())
        return QString::fromStdString(id.dump());
    return std::nullopt;
}

// Finds the top-level "id" of a frame without building it, so a huge or broken answer still fails
// its own request instead of leaving it to time out.
class TopLevelId final : public nlohmann::json_sax<Json> {
public:
    std::optional<QString> id;

    bool null() override { return scalar(Json()); }
    bool boolean(bool value) override { return scalar(Json(value)); }
    bool number_integer(number_integer_t value) override { return scalar(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return scalar(Json(value)); }
    bool number_float(number_float_t, const string_t&) override { return scalar(Json()); }
    bool string(string_t& value) override { return scalar(Json(value)); }
    bool binary(binary_t&) override { return scalar(Json()); }
    bool start_object(std::size_t) override { return open(); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override
    {
        // Depth 1 is inside the outermost object, so an "id" within a result, at depth 2 or more,
        // does not count.
        idNext_ = depth_ == 1 && name == "id";
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool scalar(const Json& value)
    {
        if (idNext_ && depth_ == 1)
            id = idText(value);
        idNext_ = false;
        return true;
    }
    bool open()
    {
        // Forgets a pending id, so {"id": [7]} yields none.
        idNext_ = false;
        ++depth_;
        return true;
    }
    bool close()
    {
        --depth_;
        return true;
    }
    int depth_ = 0;
    bool idNext_ = false;
};

VmServiceFrame refused(const QByteArray& text, const QString& why)
{
    TopLevelId scan;
    // The return value is ignored because an id met before the text breaks off still counts:
    // {"id":"7","result":{ gives 7. The last argument lets the scan end after the first value,
    // without demanding the end of the input.
    Json::sax_parse(text.constBegin(), text.constEnd(), &scan, nlohmann::detail::input_format_t::json, false);
    if (!scan.id)
        return std::monostate{};
    return VmServiceResponse{.id = *scan.id, .error = std::pair{kRefusedAnswer, why}};
}

} // namespace

VmServiceFrame readVmServiceFrame(const QByteArray& text, qsizetype limit)
{
    if (text.size() > limit)
        return refused(text, QStringLiteral("Answer larger than %1 bytes refused").arg(limit));
    Json message;
    try {
        message = parseJson(text, QStringLiteral("debug service"));
    } catch (const FormatError& error) {
        return refused(text, error.text());
    }
    if (!message.is_object())
        return std::monostate{};
    // Checked before the id, so a frame with a "method" is never taken for a response, even when
    // it carries an id too.
    if (const auto method = message.find("method"); method != message.end()) {
        const auto params = message.find("params");
        if (*method != "streamNotify" || params == message.end() || !params->is_object())
            return std::monostate{};
        const auto stream = params->find("streamId");
        const auto event = params->find("event");
        if (stream == params->end() || !stream->is_string() || event == params->end() || !event->is_object())
            return std::monostate{};
        return VmServiceNotification{.streamId = fromStd(stream->get<std::string>()), .event = std::move(*event)};
    }
    const auto idField = message.find("id");
    const auto id = idField == message.end() ? std::nullopt : idText(*idField);
    if (!id)
        return std::monostate{};
    // An error wins over a result, which keeps just one of the two set.
    if (const auto error = message.find("error"); error != message.end()) {
        // These defaults stand when the error is not an object or lacks a usable code or message.
        int code = kRefusedAnswer;
        QString why = QStringLiteral("Unknown error");
        if (error->is_object()) {
            if (const auto c = error->find("code"); c != error->end() && c->is_number_integer())
                code = int(c->get<qint64>());
            if (const auto m = error->find("message"); m != error->end() && m->is_string())
                why = fromStd(m->get<std::string>());
        }
        return VmServiceResponse{.id = *id, .error = std::pair{code, why}};
    }
    if (const auto result = message.find("result"); result != message.end())
        return VmServiceResponse{.id = *id, .result = std::move(*result)};
    return VmServiceResponse{.id = *id, .error = std::pair{kRefusedAnswer, QStringLiteral("Answer without result")}};
}

} // namespace varnel::preview_inspector
