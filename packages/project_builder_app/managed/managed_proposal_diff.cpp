/*
 * Turns a reviewed file operation into a path, a status letter and a parsed diff. The kind of
 * operation decides which of the review's paths and which bytes form the two sides. Both sides
 * must then pass as text before a line diff is computed; otherwise a binary change is written.
 * Either way the result is diff text that goes through the same parser, and the line counts are
 * taken from the parsed lines.
 */
#include "project_builder_app/managed/managed_proposal_diff.h"

#include "base/failures.h"
#include "core/domain/unified_diff.h"

#include <QStringDecoder>
#include <algorithm>
#include <variant>

namespace varnel::project_builder_app {

namespace {

// Strict: none for malformed input, so the caller shows the change as binary.
std::optional<QString> strictUtf8(const QByteArray& bytes)
{
    // Stateless makes a multi-byte sequence cut off at the end of the input an error too, instead
    // of state kept for a next call that never comes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Walks the lines on each call; nothing is stored, so the counts can't drift from the document.
int countOf(const ui::VarnelDiffDocument& document, ui::VarnelDiffLineKind kind)
{
    return int(std::count_if(document.lines().cbegin(), document.lines().cend(),
                             [kind](const ui::VarnelDiffLine& line) { return line.kind == kind; }));
}

} // namespace

ManagedProposalDiff::ManagedProposalDiff(QString path, QString status, bool isText, ui::VarnelDiffDocument document)
    : path_(std::move(path)), status_(std::move(status)), isText_(isText), document_(std::move(document))
{
}

int ManagedProposalDiff::added() const
{
    return countOf(document_, ui::VarnelDiffLineKind::added);
}

int ManagedProposalDiff::removed() const
{
    return countOf(document_, ui::VarnelDiffLineKind::removed);
}

ManagedProposalDiff ManagedProposalDiff::of(const ManagedFileProposal& proposal)
{
    // Checked before anything else because the code below calls first() and last() on the paths,
    // which need a non-empty list.
    if (!proposal.review || proposal.review->paths().isEmpty())
        throw StateError(QStringLiteral("A proposal without its review has no diff"));
    const workspace::WorkspaceFileReview& review = *proposal.review;
    // No content means there is no file at the first path yet. That alone separates "A" from "M"
    // for a write, and it becomes the missing old side of the diff.
    const std::optional<QByteArray> before = review.paths().first().content;
    std::optional<QByteArray> after;
    QString path;
    std::optional<QString> oldPath;
    QString status;
    if (const auto* write = std::get_if<core::WriteFileOperation>(&review.operation())) {
        path = review.paths().first().relativePath;
        after = write->bytes;
        status = before ? QStringLiteral("M") : QStringLiteral("A");
    } else if (std::holds_alternative<core::DeleteFileOperation>(review.operation())) {
        path = review.paths().first().relativePath;
        status = QStringLiteral("D");
    } else {
        // A rename lists its source first and its destination last. The bytes don't change, so the
        // old content stands on both sides.
        path = review.paths().last().relativePath;
        oldPath = review.paths().first().relativePath;
        after = before;
        status = QStringLiteral("R");
    }

    // A zero byte is valid UTF-8, so strict decoding alone would let such content through as text.
    // An absent side has no zero byte and never makes the change binary.
    const auto hasZero = [](const std::optional<QByteArray>& bytes) { return bytes && bytes->contains('\0'); };
    std::optional<QString> beforeText, afterText;
    bool isText = !hasZero(before) && !hasZero(after);
    if (isText && before) {
        beforeText = strictUtf8(*before);
        isText = beforeText.has_value();
    }
    if (isText && after) {
        afterText = strictUtf8(*after);
        isText = afterText.has_value();
    }
    // The two flags tell which side is absent: a new binary file passes true for the old side and
    // false for the new one.
    const QString text = isText ? core::UnifiedDiff::compute(beforeText, path, oldPath, afterText)
                                : core::UnifiedDiff::binary(!before, path, oldPath, !after);
    return ManagedProposalDiff(path, status, isText, ui::VarnelDiffDocument::parse(text));
}

} // namespace varnel::project_builder_app
