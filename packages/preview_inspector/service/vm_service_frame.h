#pragma once
// Reading one text frame of the debug service's JSON-RPC 2.0 wire. The frames are the previewed
// app's bytes, so anything unexpected is dropped or turned into an error answer, never raised.

#include "base/json.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <variant>

namespace varnel::preview_inspector {

// Answers above this are refused rather than parsed.
inline constexpr qsizetype kMaxVmServiceAnswerBytes = 16 * 1024 * 1024;

struct VmServiceResponse {
    QString id;
    // Exactly one of the two is set.
    std::optional<Json> result;
    std::optional<std::pair<int, QString>> error;
};

struct VmServiceNotification {
    QString streamId;
    // The event map ("kind", "extensionRPC", "extensionKind", …).
    Json event;
};

// monostate: a frame that answers nothing known and is dropped.
using VmServiceFrame = std::variant<std::monostate, VmServiceResponse, VmServiceNotification>;

// A frame larger than `limit`, or one that is not valid JSON, is answered with an error for the
// request id it carries at its top level, when one can be found; a frame that is not an object is
// dropped.
VmServiceFrame readVmServiceFrame(const QByteArray& text, qsizetype limit = kMaxVmServiceAnswerBytes);

} // namespace varnel::preview_inspector
