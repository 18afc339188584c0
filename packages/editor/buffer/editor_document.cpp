/*
 * Hashes the edited text and compares it with the hash known from disk, so the document can tell
 * whether it is dirty. A value change in the controller reaches onEdited, which starts a delayed
 * settling; once it is due, recomputeDirty stores the new hash through update, where `changed` is
 * emitted. Saving, adopting a disk hash and settling early first cancel the waiting settling,
 * because they write the hash themselves. Text edits are worked out on a string and go back to the
 * controller as one value, so they settle like typing.
 */
#include "editor/buffer/editor_document.h"

#include "base/async.h"
#include "base/failures.h"
#include "core/domain/content_hash.h"
#include "editor/buffer/text_edit_offsets.h"

#include <algorithm>

namespace varnel::editor {

QString contentHashOfText(const QString& text)
{
    return core::contentHashOf(text.toUtf8());
}

// Must give the same digest as hashing the LF-joined text. The lines "ab", "" and "c" feed the
// bytes of "ab\n\nc": the break goes before each line except the first, so none trails the last.
QString contentHashOfLines(const EditorLines& lines)
{
    // Line by line, each line encoded as the whole text's encoding would encode it: a break always
    // ends a line, so no surrogate pair spans two lines.
    core::ContentHasher hash;
    constexpr qsizetype flushAt = 1 << 16;
    QByteArray buffer;
    buffer.reserve(flushAt * 2);
    bool first = true;
    lines.forEachLine([&](const QString& line) {
        if (!first)
            buffer.append('\n');
        buffer.append(line.toUtf8());
        first = false;
        // Hashing in blocks of about 64 KiB bounds the memory used on a large document. resize(0)
        // keeps the reserved capacity, so the next block doesn't allocate again.
        if (buffer.size() >= flushAt) {
            hash.addData(buffer);
            buffer.resize(0);
        }
    });
    // Whatever is left below the threshold still has to be hashed; for a short document that is
    // all of it.
    hash.addData(buffer);
    return hash.hexResult();
}

EditorDocument::EditorDocument(QString diskHash, QString displayName, QString languageId, QString pathKey,
                               QString text, varnel::TimerSource& timers)
    : buffer_{.path = std::move(pathKey),
              .label = std::move(displayName),
              .diskHash = std::move(diskHash),
              .languageId = std::move(languageId)},
      controller_(text),
      timers_(timers)
{
    // Connected only after the controller holds its first text, so opening a document doesn't
    // count as an edit.
    connect(&controller_, &LineEditingController::valueChanged, this, &EditorDocument::onEdited);
}

EditorDocument::~EditorDocument() = default;

bool EditorDocument::hasUnsavedChanges() const
{
    // While a settling is waiting, the stored content hash is older than the text, so the text is
    // hashed here. The result isn't stored and no signal is sent.
    if (timerPending_)
        return currentContentHash() != buffer_.diskHash;
    return buffer_.isDirty();
}

void EditorDocument::settleNow()
{
    cancelTimer();
    recomputeDirty();
}

void EditorDocument::markSavedAs(const QString& diskHash, const std::optional<QString>& savedText)
{
    cancelTimer();
    // If "a" was written while the user typed on to "ab", the text no longer matches `savedText`,
    // so the hash of "ab" is stored beside the disk hash of "a". Without `savedText`, the caller
    // vouches that the current text is what was written.
    const QString contentHash = !savedText || *savedText == text() ? diskHash : currentContentHash();
    update(buffer_.copyWith({.contentHash = contentHash, .diskHash = diskHash}));
}

// Touches neither hash and leaves a waiting settling to run.
void EditorDocument::markExternalChange(core::DocumentExternalChange change)
{
    update(buffer_.copyWith({.externalChange = change}));
}

// Unlike markSavedAs, this hashes the current text in every case, since the disk content was not
// written from it.
void EditorDocument::adoptDiskHash(const QString& diskHash)
{
    cancelTimer();
    update(buffer_.copyWith({.contentHash = currentContentHash(), .diskHash = diskHash}));
}

void EditorDocument::replaceWithDiskContent(const QString& diskHash, const QString& text)
{
    // The order matters: setText schedules a settling through onEdited, and markSavedAs then
    // cancels it and records the text as equal to the disk.
    controller_.setText(text);
    markSavedAs(diskHash);
    markExternalChange(core::DocumentExternalChange::none);
}

void EditorDocument::revealAt(int column, int line)
{
    const int lineIndex = std::clamp(line - 1, 0, controller_.lines().count() - 1);
    const int columnOffset = std::clamp(column - 1, 0, int(controller_.lines().at(lineIndex).size()));
    controller_.setSelection(LineSelection::caret(lineIndex, columnOffset));
    revealedLine_ = lineIndex;
    Q_EMIT revealedLineChanged();
}

// Offsets all refer to the text before any edit, which is why it must still equal `expectedText`.
// That text has to be LF-joined, as text() is; one containing a CR can't match.
QString EditorDocument::previewTextEdits(const QList<lsp::LspTextEdit>& edits, const QString& expectedText) const
{
    if (disposed_)
        throw StateError(QStringLiteral("The editor document is disposed."));
    const QString current = text();
    if (current != expectedText)
        throw StateError(QStringLiteral("The buffer changed while the Quick Fix was being requested."));
    if (edits.isEmpty())
        return current;

    struct Placed {
        qsizetype start;
        qsizetype end;
        QString newText;
    };
    const detail::TextEditOffsets offsets(controller_.lines(), current);
    QList<Placed> placed;
    placed.reserve(edits.size());
    for (const lsp::LspTextEdit& edit : edits) {
        const qsizetype start = offsets.offsetOf(edit.range.startLine, edit.range.startCharacter);
        const qsizetype end = offsets.offsetOf(edit.range.endLine, edit.range.endCharacter);
        if (end < start)
            throw FormatError(QStringLiteral("Text edit range is reversed."));
        placed.append({start, end, edit.newText});
    }
    // Stable, so insertions at one offset keep the order they were given in.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.start < b.start; });
    // Sorted by start, comparing neighbours is enough to find an overlap. Ranges that merely touch
    // pass, for example 1..2 followed by 2..3.
    for (qsizetype i = 1; i < placed.size(); ++i)
        if (placed.at(i).start < placed.at(i - 1).end)
            throw FormatError(QStringLiteral("Text edits overlap."));

    QString result;
    qsizetype position = 0;
    // Copies the untouched text before each edit, then the new text, and skips the replaced part.
    // With "abcd", replacing 1..2 by "X" and inserting "Y" at 3 gives "aXcYd".
    for (const Placed& edit : placed) {
        result.append(QStringView(current).mid(position, edit.start - position));
        result.append(edit.newText);
        position = edit.end;
    }
    result.append(QStringView(current).mid(position));
    // Through the line model once more, so a CR in a new text comes out as LF.
    return EditorLines(result).text();
}

bool EditorDocument::applyTextEdits(const QList<lsp::LspTextEdit>& edits, const QString& expectedText)
{
    const QString result = previewTextEdits(edits, expectedText);
    if (result == expectedText)
        return false;
    controller_.setValue({.lines = EditorLines(result), .selection = LineSelection::caret(0, 0)});
    return true;
}

VarnelEditorSelectionSnapshot EditorDocument::selectionSnapshot() const
{
    const QString current = text();
    const detail::TextEditOffsets offsets(controller_.lines(), current);
    const LineSelection& selection = controller_.selection();
    LinePosition start = selection.start();
    LinePosition end = selection.end();
    // A bare caret stands for its whole line, without the line break.
    if (selection.isCollapsed()) {
        start = {start.line, 0};
        end = {start.line, int(offsets.lineLength(start.line))};
    }
    const qsizetype startOffset = offsets.offsetOf(start.line, start.column);
    const qsizetype endOffset = offsets.offsetOf(end.line, end.column);
    // Checked before the text is copied out, so an oversized selection costs no large string.
    if (endOffset - startOffset > kMaxSelectionSnapshotLength)
        throw FormatError(QStringLiteral("Select a smaller code range."));
    // The tag covers the whole document, not just the selection, so an edit elsewhere changes it
    // too. Positions become 1-based with the end still exclusive: columns 0 to 5 are reported as 1
    // to 6.
    VarnelEditorSelectionSnapshot snapshot{.text = current.mid(startOffset, endOffset - startOffset),
                                           .versionTag = contentHashOfText(current),
                                           .startLine = start.line + 1,
                                           .startColumn = start.column + 1,
                                           .endLine = end.line + 1,
                                           .endColumn = end.column + 1};
    if (snapshot.text.size() > kMaxSelectionSnapshotLength || snapshot.startLine < 1 || snapshot.startColumn < 1
        || snapshot.endLine < snapshot.startLine
        || (snapshot.endLine == snapshot.startLine && snapshot.endColumn < snapshot.startColumn))
        throw FormatError(QStringLiteral("The selected code is invalid or too large."));
    return snapshot;
}

// Later calls return at once. Cancelling makes a settling that is still asleep end without effect
// when it wakes.
void EditorDocument::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    cancelTimer();
    disconnect(&controller_, nullptr, this, nullptr);
    // Listeners of a disposed document hear nothing more.
    disconnect(this, &EditorDocument::changed, nullptr, nullptr);
    disconnect(this, &EditorDocument::revealedLineChanged, nullptr, nullptr);
}

// Also runs for pure selection moves, since the controller emits the same signal for them, so
// moving the caret restarts the wait.
void EditorDocument::onEdited()
{
    cancelTimer();
    timerPending_ = true;
    const quint64 generation = timerGeneration_;
    // The lambda captures nothing and takes everything as parameters: those are kept in the
    // coroutine frame, while captures would die with the lambda at the end of this call.
    auto settle = [](EditorDocument* self, varnel::LifetimeGuard guard, varnel::TimerSource& timers,
                     quint64 generation) -> QCoro::Task<void> {
        co_await timers.sleep(kDirtyDebounce);
        // The guard is tested first because `self` may be gone after the sleep. With edits at 0
        // and 200 ms, the first wakes at 300 ms, finds a newer generation and stops; the second
        // settles at 500 ms.
        if (!guard.alive() || self->timerGeneration_ != generation)
            co_return;
        self->timerPending_ = false;
        self->recomputeDirty();
    };
    varnel::detach(settle(this, lifetime_.guard(), timers_, generation), QStringLiteral("settling an editor document"));
}

// The sleep itself isn't interrupted; raising the generation makes its result stale.
void EditorDocument::cancelTimer()
{
    ++timerGeneration_;
    timerPending_ = false;
}

void EditorDocument::recomputeDirty()
{
    if (disposed_)
        return;
    const QString hash = currentContentHash();
    if (buffer_.contentHash != hash)
        update(buffer_.copyWith({.contentHash = hash}));
}

// The new record is in place before the signal, so listeners read the current state. An equal
// record is dropped silently.
void EditorDocument::update(const core::DocumentBuffer& buffer)
{
    if (buffer == buffer_)
        return;
    buffer_ = buffer;
    Q_EMIT changed();
}

} // namespace varnel::editor
