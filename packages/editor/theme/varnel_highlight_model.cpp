/*
 * Keeps, for each line, the grammar state it ends in and a dirty flag, and re-highlights after an
 * edit just as far as the change reaches. States are interned in a pool, so comparing two of them
 * is comparing two indices. Edits flag lines and start a timer, whose slices settle flagged lines
 * from the top; a line that now ends differently flags the next one. Spans are not stored: a
 * request recomputes them from the end state of the line above.
 */
#include "editor/theme/varnel_highlight_model.h"

#include <QElapsedTimer>

namespace varnel::editor {

// Hashes the two fields that `operator==` compares, so equal states share a hash, as a lookup key
// must.
size_t qHash(const VarnelLineState& state, size_t seed)
{
    return qHashMulti(seed, state.stack, state.tag);
}

VarnelHighlightModel::VarnelHighlightModel(LineText lineText, QObject* parent)
    : QObject(parent)
    , lineText_(std::move(lineText))
{
    // Puts the empty state at index 0, the value `reset()` gives every line.
    intern({});
    slice_.setSingleShot(true);
    slice_.setInterval(0);
    connect(&slice_, &QTimer::timeout, this, &VarnelHighlightModel::runSlice);
}

quint32 VarnelHighlightModel::intern(const VarnelLineState& state)
{
    const auto found = poolIndex_.constFind(state);
    if (found != poolIndex_.cend())
        return *found;
    const auto index = quint32(pool_.size());
    pool_.append(state);
    poolIndex_.insert(state, index);
    return index;
}

void VarnelHighlightModel::setGrammar(std::optional<VarnelHighlightGrammar> grammar)
{
    if (grammar == grammar_)
        return;
    grammar_ = grammar;
    reset(lineCount());
}

void VarnelHighlightModel::reset(int lineCount)
{
    end_.assign(size_t(lineCount), 0);
    dirty_.assign(size_t(lineCount), grammar_ ? 1 : 0);
    firstDirty_ = 0;
    schedule();
    // Announces the whole range before any line is highlighted; `runSlice()` reports lines again
    // as they settle.
    if (lineCount > 0)
        Q_EMIT linesSettled(0, lineCount - 1);
}

void VarnelHighlightModel::replaceLines(int first, int removed, int inserted)
{
    // Lines that stay keep their old end state, so an edit that ends a line as before stops there.
    const int kept = std::min(removed, inserted);
    // Replacing 3 lines at 10 by 1 keeps entry 10 and erases 11 and 12.
    const auto at = ptrdiff_t(first + kept);
    if (removed > kept) {
        end_.erase(end_.begin() + at, end_.begin() + at + (removed - kept));
        dirty_.erase(dirty_.begin() + at, dirty_.begin() + at + (removed - kept));
    } else if (inserted > kept) {
        // New lines end in no known state: the state below them is checked again.
        end_.insert(end_.begin() + at, size_t(inserted - kept), quint32(-1));
        dirty_.insert(dirty_.begin() + at, size_t(inserted - kept), 1);
    }
    if (!grammar_) {
        std::fill(dirty_.begin(), dirty_.end(), 0);
        return;
    }
    for (int i = first; i < first + inserted; ++i)
        dirty_[size_t(i)] = 1;
    // A removal joins the line above the gap to the one below it, whose start may have changed.
    if (removed > inserted && first + inserted < lineCount())
        dirty_[size_t(first + inserted)] = 1;
    // No flagged line may lie above `firstDirty_`, as searches start there.
    firstDirty_ = std::min(firstDirty_, first);
    schedule();
}

VarnelLineState VarnelHighlightModel::endState(int line) const
{
    const quint32 index = end_[size_t(line)];
    return index < quint32(pool_.size()) ? pool_[index] : VarnelLineState{};
}

bool VarnelHighlightModel::isSettled() const
{
    // Removed lines can leave `firstDirty_` past the end, hence the clamp.
    return std::find(dirty_.begin() + std::min<ptrdiff_t>(firstDirty_, ptrdiff_t(dirty_.size())), dirty_.end(), 1) ==
           dirty_.end();
}

QList<VarnelHighlightSpan> VarnelHighlightModel::settleLine(int line)
{
    VarnelLineState state = line > 0 ? endState(line - 1) : VarnelLineState{};
    const QList<VarnelHighlightSpan> spans =
        VarnelHighlightGrammarTable::of(*grammar_).highlightLine(lineText_(line), state);
    const quint32 index = intern(state);
    const bool changed = index != end_[size_t(line)];
    end_[size_t(line)] = index;
    dirty_[size_t(line)] = 0;
    ++highlighted_;
    if (changed && line + 1 < lineCount())
        dirty_[size_t(line + 1)] = 1;
    return spans;
}

QList<VarnelHighlightSpan> VarnelHighlightModel::spans(int line)
{
    if (!grammar_ || line < 0 || line >= lineCount())
        return {};
    // Settling out of order is fine: if the line above later ends differently, it flags this one
    // again.
    if (dirty_[size_t(line)])
        return settleLine(line);
    VarnelLineState state = line > 0 ? endState(line - 1) : VarnelLineState{};
    return VarnelHighlightGrammarTable::of(*grammar_).highlightLine(lineText_(line), state);
}

void VarnelHighlightModel::schedule()
{
    if (grammar_ && !slice_.isActive())
        slice_.start();
}

void VarnelHighlightModel::runSlice()
{
    if (!grammar_)
        return;
    QElapsedTimer clock;
    clock.start();
    const int count = lineCount();
    int line = firstDirty_;
    int first = -1;
    int last = -1;
    while (true) {
        while (line < count && !dirty_[size_t(line)])
            ++line;
        if (line >= count)
            break;
        settleLine(line);
        if (first < 0)
            first = line;
        last = line;
        ++line;
        // Checking the clock every line would cost more than some lines do.
        if ((line & 63) == 0 && clock.elapsed() >= kSliceMs)
            break;
    }
    firstDirty_ = line;
    if (first >= 0)
        Q_EMIT linesSettled(first, last);
    if (line < count)
        slice_.start();
}

void VarnelHighlightModel::settleAll()
{
    while (grammar_ && !isSettled())
        runSlice();
    // The last slice may have restarted the timer.
    slice_.stop();
}

} // namespace varnel::editor
