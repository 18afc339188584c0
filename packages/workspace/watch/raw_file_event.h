#pragma once
// One directory event as the operating system reported it, before the watcher filters it.

#include "base/enum_text.h"

#include <QString>
#include <optional>

namespace varnel::workspace {

VARNEL_ENUM(RawFileEventKind, created, modified, deleted, moved)

struct RawFileEvent {
    // Absolute path the event is about (for a move: the source).
    QString path;
    RawFileEventKind kind = RawFileEventKind::modified;
    // For `moved`: the absolute destination, when the system saw it.
    std::optional<QString> newPath;
    // Always false for deletions.
    bool isDirectory = false;

    bool operator==(const RawFileEvent&) const = default;
};

} // namespace varnel::workspace
