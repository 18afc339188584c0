/*
 * Renders settled results as the compact JSON text a tool call hands back to the model.
 * SinkDelivering::complete() asks for that text before it settles the request and passes it to the
 * sink afterwards; failures go to the sink as errors and do not come through here.
 */
#include "agent/runtime/in_process_requests.h"

#include "base/json.h"

namespace varnel::agent {
namespace {

// Gives JSON null for an empty path, so the "path" key is present either way.
Json pathOrNull(const QString& path)
{
    return path.isEmpty() ? Json(nullptr) : Json(path.toStdString());
}

Json stringsOf(const QList<QString>& texts)
{
    Json array = Json::array();
    for (const QString& text : texts)
        array.push_back(text.toStdString());
    return array;
}

} // namespace

QString describeFileEditResult(const core::FileEditResult& result)
{
    Json out = Json::object();
    if (const auto* applied = std::get_if<core::FileEditApplied>(&result)) {
        QList<QString> files;
        for (const core::AppliedEdit& edit : applied->edits)
            files.append(edit.path);
        out["status"] = "applied";
        out["files"] = stringsOf(files);
    } else if (const auto* held = std::get_if<core::FileEditHeldForApproval>(&result)) {
        out["status"] = "held_for_approval";
        out["paths"] = stringsOf(held->paths);
        out["reason"] = held->reason.toStdString();
    } else if (const auto* rejected = std::get_if<core::FileEditRejected>(&result)) {
        // A rejection still counts as a completed request, so its outcome carries isError false
        // and the model learns of it from "status" alone.
        out["status"] = "rejected";
        out["code"] = enumName(rejected->reason).toStdString();
        out["reason"] = rejected->message.toStdString();
        out["path"] = pathOrNull(rejected->path);
    } else {
        // Relies on the branches above having ruled out the other alternatives; a further one
        // would make std::get throw std::bad_variant_access.
        const auto& conflict = std::get<core::FileEditConflict>(result);
        out["status"] = "conflict";
        out["kind"] = enumName(conflict.kind).toStdString();
        out["reason"] = conflict.message.toStdString();
        out["path"] = pathOrNull(conflict.path);
    }
    return QString::fromUtf8(dumpJson(out));
}

QString InProcessCommandRequest::describe(const core::CommandResult& result) const
{
    Json out = Json::object();
    out["exitCode"] = result.exitCode;
    out["output"] = result.output.toStdString();
    return QString::fromUtf8(dumpJson(out));
}

QString InProcessPermissionRequest::describe(const core::PermissionResult& result) const
{
    Json out = Json::object();
    out["approved"] = result.approved;
    return QString::fromUtf8(dumpJson(out));
}

} // namespace varnel::agent
