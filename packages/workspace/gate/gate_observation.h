#pragma once
// What the gate sees at one resolved path, without following a symbolic link at the path itself.
// A regular file is read once, so the bytes and the hash the gate records are the same content.

#include "base/enum_text.h"
#include "core/domain/content_hash.h"

#include <QByteArray>
#include <optional>

namespace varnel::workspace {

VARNEL_ENUM(ObservationKind, absent, regular, directory, notRegular)

struct GateObservation {
    ObservationKind kind = ObservationKind::absent;
    // The file's bytes and their hash; `regular` only.
    QByteArray bytes;
    std::optional<core::ContentHash> hash;
};

} // namespace varnel::workspace
