#pragma once
// The answer for one folder: its sorted entries, or why it could not be listed. Refusals are
// results the explorer shows, never exceptions.

#include "base/enum_text.h"
#include "workspace/scan/scanned_entry.h"

#include <QList>
#include <ostream>
#include <variant>

namespace varnel::workspace {

VARNEL_ENUM(DirectoryScanRefusal, notPermitted, notFound, outsideWorkspace, ioFailure)

struct DirectoryEntries {
    // Directories first, then files; each group by the lower-cased key.
    QList<ScannedEntry> entries;
    bool operator==(const DirectoryEntries&) const = default;
};

struct DirectoryUnreadable {
    DirectoryScanRefusal refusal = DirectoryScanRefusal::ioFailure;
    QString message;
    bool operator==(const DirectoryUnreadable&) const = default;
};

using DirectoryListing = std::variant<DirectoryEntries, DirectoryUnreadable>;

void PrintTo(const DirectoryEntries& listing, std::ostream* out);
void PrintTo(const DirectoryUnreadable& listing, std::ostream* out);

} // namespace varnel::workspace
