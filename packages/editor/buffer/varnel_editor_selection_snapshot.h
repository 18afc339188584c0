#pragma once
// The code a person has selected in an editor, as the agent request takes it: the text, the content
// hash of the whole document it came from, and 1-based bounds. Every producer keeps the text at most
// kMaxSelectionSnapshotLength code units, all bounds at least 1 and the end not before the start.

#include <QString>
#include <iosfwd>

namespace varnel::editor {

inline constexpr int kMaxSelectionSnapshotLength = 16384;

struct VarnelEditorSelectionSnapshot {
    QString text;
    QString versionTag;
    int startLine = 1;
    int startColumn = 1;
    int endLine = 1;
    int endColumn = 1;

    bool operator==(const VarnelEditorSelectionSnapshot&) const = default;
    // "VarnelEditorSelectionSnapshot(2:1-2:3, length: 2, versionTag: <hash>)"
    QString toString() const;
};

size_t qHash(const VarnelEditorSelectionSnapshot& snapshot, size_t seed = 0);
void PrintTo(const VarnelEditorSelectionSnapshot& snapshot, std::ostream* out);

} // namespace varnel::editor
