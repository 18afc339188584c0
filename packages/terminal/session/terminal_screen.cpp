/*
 * Holds the cells of a terminal's main and alternate screens together with the scrollback, and
 * does the writing, erasing, scrolling and resizing on them. Main screen rows and scrollback lines
 * share one ring, with top_ marking the first screen row, so a scroll off the top moves an index
 * instead of copying text; the alternate rows sit in their own array and never reach the
 * scrollback. Each row stores cells only up to its filled count, and everything after that reads
 * as its cleared cell, which makes clearing cheap. Code that writes cells must therefore either
 * keep filled right itself or work on a row whose cells are all stored.
 */
#include "terminal/session/terminal_screen.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace varnel::terminal::detail {

namespace {

// Only stored cells need checking, since the cleared part has no character. A row erased with a
// coloured background counts as blank, while one holding written spaces does not.
bool isBlank(const ScreenRow& row)
{
    // Cleared cells are blank.
    return std::all_of(row.cells.begin(), row.cells.begin() + row.filled, [](const ScreenCell& cell) { return cell.ch == 0; });
}

} // namespace

std::u32string ScreenRow::marksAt(int column) const
{
    for (const auto& [at, chars] : marks) {
        if (at == column)
            return chars;
    }
    return {};
}

// Replaces an existing entry, so a column has at most one. Entries are not removed when a cell is
// overwritten; the cell's combined flag tells whether its entry still applies.
void ScreenRow::setMarks(int column, std::u32string chars)
{
    for (auto& [at, kept] : marks) {
        if (at == column) {
            kept = std::move(chars);
            return;
        }
    }
    marks.emplace_back(column, std::move(chars));
}

// The ring has room for a full scrollback plus the screen. Only the first rows_ slots get cells
// here; the others get theirs from clearRow when a scroll first reaches them.
TerminalScreen::TerminalScreen(int columns, int rows, int maxLines)
    : columns_(std::max(1, columns)), rows_(std::max(1, rows)), maxLines_(std::max(0, maxLines))
{
    ring_.resize(size_t(maxLines_ + rows_));
    altRows_.resize(size_t(rows_));
    for (int r = 0; r < rows_; ++r) {
        clearRow(ring_[size_t(r)], columns_);
        clearRow(altRows_[size_t(r)], columns_);
    }
}

const ScreenRow& TerminalScreen::line(int l) const
{
    if (l < scrollback_)
        return ring_[wrapped(top_ + ring_.size() - size_t(scrollback_ - l))];
    const int r = l - scrollback_;
    return alt_ ? altRows_[size_t(r)] : ring_[slot(r)];
}

// Old cell contents stay in memory but no longer count, because filled is 0. The cleared cell
// takes the current pen, so the row shows the background in force now, without protection or
// marks.
void TerminalScreen::clearRow(ScreenRow& row, int width)
{
    row.cells.resize(size_t(width));
    row.filled = 0;
    row.cleared.ch = 0;
    row.cleared.pen = pen;
    row.cleared.pen.protectedCell = 0;
    row.cleared.pen.combined = 0;
    row.marks.clear();
}

void TerminalScreen::put(int r, int column, const uint32_t* chars, int width, bool protectedCell)
{
    if (r < 0 || r >= rows_ || column < 0 || column >= columns_)
        return;
    // Goes through row() rather than storedRow(), because a single cell is written here without
    // adjusting filled.
    ScreenRow& target = row(r);
    ScreenCell& cell = target.cells[size_t(column)];
    cell.ch = chars[0];
    cell.pen = pen;
    cell.pen.protectedCell = protectedCell;
    cell.pen.combined = 0;
    // chars ends at a zero or at VTERM_MAX_CHARS_PER_CELL. The first character lives in the cell
    // and the rest go to the row's marks, found again through the combined flag.
    if (chars[0] && chars[1]) {
        std::u32string marks;
        for (int i = 1; i < VTERM_MAX_CHARS_PER_CELL && chars[i]; ++i)
            marks += char32_t(chars[i]);
        cell.pen.combined = 1;
        target.setMarks(column, std::move(marks));
    }
    // The columns covered by a wide character hold a marker instead of a character; a wide
    // character at the right edge is cut there.
    for (int c = column + 1; c < column + width && c < columns_; ++c)
        target.cells[size_t(c)].ch = wideTail;
}

// Does no bounds checks: the caller must pass a valid row and a run that ends within the columns.
void TerminalScreen::putAscii(int r, int column, const char* bytes, int count)
{
    ScreenRow& target = storedRow(r);
    // Cells between the stored part and the run must become real before filled moves past them.
    // With filled 5, a run of 3 at column 8 stores cleared cells in 5 to 7 and sets filled to 11.
    if (column > target.filled)
        std::fill(target.cells.begin() + target.filled, target.cells.begin() + column, target.cleared);
    target.filled = std::max(target.filled, column + count);
    ScreenCell* out = target.cells.data() + column;
#if defined(__SSE2__)
    // Each cell is one store of the pen with the character put into its first four bytes.
    static_assert(sizeof(ScreenCell) == sizeof(__m128i) && offsetof(ScreenCell, ch) == 0);
    ScreenCell proto;
    // The character is merged with a bitwise or, so its bytes in the prototype must be zero.
    std::memset(static_cast<void*>(&proto), 0, sizeof proto);
    proto.pen = blank().pen;
    __m128i pen;
    std::memcpy(&pen, &proto, sizeof pen);
    for (int i = 0; i < count; ++i) {
        const __m128i cell = _mm_or_si128(pen, _mm_cvtsi32_si128(static_cast<unsigned char>(bytes[i])));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), cell);
    }
#else
    // The pen is copied whole and the character stored beside it: building each cell in a local
    // first has the compiler stitch the two through the stack, one stall per character.
    const ScreenPen cellPen = blank().pen;
    for (int i = 0; i < count; ++i) {
        out[i].ch = char32_t(static_cast<unsigned char>(bytes[i]));
        out[i].pen = cellPen;
    }
#endif
}

void TerminalScreen::erase(VTermRect rect, bool selective)
{
    const ScreenCell cell = blank();
    const int startColumn = std::max(0, rect.start_col);
    const int endColumn = std::min(columns_, rect.end_col);
    for (int r = std::max(0, rect.start_row); r < std::min(rows_, rect.end_row); ++r) {
        // A selective erase can't take this path, as it has to look at each cell for protection.
        if (!selective && startColumn < endColumn && endColumn == columns_) {
            // To the end of the row: the erased cells become the row's cleared part, stored cells
            // short of the start are kept as they read.
            ScreenRow& target = storedRow(r);
            if (startColumn > target.filled)
                std::fill(target.cells.begin() + target.filled, target.cells.begin() + startColumn, target.cleared);
            target.filled = startColumn;
            target.cleared = cell;
            // When the erase starts further right, marks to the left may still be in use, so the
            // list is kept.
            if (startColumn == 0)
                target.marks.clear();
            continue;
        }
        ScreenCell* cells = row(r).cells.data();
        for (int c = startColumn; c < endColumn; ++c) {
            if (!(selective && cells[c].pen.protectedCell))
                cells[c] = cell;
        }
    }
}

void TerminalScreen::swapRows(int a, int b)
{
    std::swap(storedRow(a), storedRow(b));
}

// Moves the rows from first + count on up to first, and the leading ones to the end. ABCDE with
// count 2 goes through BACDE and BAEDC to CDEAB.
void TerminalScreen::rotateRows(int first, int last, int count)
{
    // Three reversals: rows are swapped, never copied.
    auto reverse = [this](int from, int to) {
        for (--to; from < to; ++from, --to)
            swapRows(from, to);
    };
    reverse(first, first + count);
    reverse(first + count, last);
    reverse(first, last);
}

// The old top row becomes the newest scrollback line merely by top_ moving past it. Once the
// scrollback is full its count stays put and the oldest line's slot is reused as the bottom row.
void TerminalScreen::pushTopRow()
{
    top_ = wrapped(top_ + 1);
    if (scrollback_ < maxLines_)
        ++scrollback_;
    // The row now at the bottom was free, or held the oldest scrollback line.
    clearRow(storedRow(rows_ - 1), columns_);
    // The rows the next scrolls recycle left the caches long ago: they are fetched while this line
    // is written, the next one's cells and the one after's bookkeeping.
    if (ring_.size() < size_t(rows_) + 2)
        return;
    const ScreenRow& next = ring_[slot(rows_)];
    const char* cells = reinterpret_cast<const char*>(next.cells.data());
    const size_t bytes = next.cells.size() * sizeof(ScreenCell);
    for (size_t at = 0; at < bytes; at += 64)
        __builtin_prefetch(cells + at, 1);
    __builtin_prefetch(&ring_[slot(rows_ + 1)], 1);
}

// Positive downward moves the contents up and positive rightward moves them left; negative values
// go the other way. Whole-row shifts swap rows, anything narrower copies cells.
void TerminalScreen::scroll(VTermRect rect, int downward, int rightward)
{
    rect.start_row = std::max(0, rect.start_row);
    rect.end_row = std::min(rows_, rect.end_row);
    rect.start_col = std::max(0, rect.start_col);
    rect.end_col = std::min(columns_, rect.end_col);
    const int height = rect.end_row - rect.start_row;
    const int width = rect.end_col - rect.start_col;
    if (height <= 0 || width <= 0 || (downward == 0 && rightward == 0))
        return;
    // Nothing in the region would survive such a shift, and the source and destination computed
    // below would be empty or inverted.
    if (std::abs(downward) >= height || std::abs(rightward) >= width) {
        erase(rect, false);
        return;
    }
    // For columns 10 to 20 and rightward 2, cells 12 to 20 are copied to 10 to 18, and 18 to 20
    // are erased.
    if (rightward != 0 || width != columns_) {
        VTermRect dest = rect;
        VTermRect src = rect;
        if (rightward >= 0) {
            dest.end_col -= rightward;
            src.start_col += rightward;
        } else {
            dest.start_col -= rightward;
            src.end_col += rightward;
        }
        if (downward >= 0) {
            dest.end_row -= downward;
            src.start_row += downward;
        } else {
            dest.start_row -= downward;
            src.end_row += downward;
        }
        moveCells(dest, src);
        VTermRect vacated = rect;
        if (downward > 0)
            vacated.start_row = rect.end_row - downward;
        else if (downward < 0)
            vacated.end_row = rect.start_row - downward;
        if (rightward > 0)
            vacated.start_col = rect.end_col - rightward;
        else if (rightward < 0)
            vacated.end_col = rect.start_col - rightward;
        erase(vacated, false);
        return;
    }
    if (downward > 0 && rect.start_row == 0 && !alt_) {
        // Rows leaving the top of the main screen go into the scrollback, even when the region ends
        // above the bottom: the rows below it are put back under the region afterwards.
        for (int i = 0; i < downward; ++i)
            pushTopRow();
        // With 24 rows, a region ending at 20 and downward 2, the pushes leave the four rows from
        // below the region at 18 to 21 and blanks at 22 and 23. Rotating 18 to 24 by 4 puts the
        // blanks at 18 and 19 and the four rows back at 20 to 23.
        if (rect.end_row < rows_)
            rotateRows(rect.end_row - downward, rows_, rows_ - rect.end_row);
        return;
    }
    if (downward > 0) {
        rotateRows(rect.start_row, rect.end_row, downward);
        for (int r = rect.end_row - downward; r < rect.end_row; ++r)
            clearRow(storedRow(r), columns_);
    } else {
        // Rotating by height + downward is the same as moving rows down: for height 10 and
        // downward -3, a rotation by 7 brings the last three rows to the top, where they are
        // cleared.
        rotateRows(rect.start_row, rect.end_row, height + downward);
        for (int r = rect.start_row; r < rect.start_row - downward; ++r)
            clearRow(storedRow(r), columns_);
    }
}

void TerminalScreen::moveCells(VTermRect dest, VTermRect src)
{
    const int count = src.end_col - src.start_col;
    const int downward = src.start_row - dest.start_row;
    const int rightward = src.start_col - dest.start_col;
    auto moveRow = [&](int r) {
        ScreenRow& to = row(r);
        ScreenRow& from = row(r + downward);
        // Marks are collected before any are set: within one row, setting a destination column
        // could replace the marks of a source column not yet read.
        std::vector<std::pair<int, std::u32string>> marks;
        for (int c = src.start_col; c < src.end_col; ++c) {
            if (from.cells[size_t(c)].pen.combined)
                marks.emplace_back(c - rightward, from.marksAt(c));
        }
        // Within one row the ranges may overlap: copy away from the side being written.
        const auto begin = from.cells.begin() + src.start_col;
        if (rightward > 0 || &to != &from)
            std::copy(begin, begin + count, to.cells.begin() + dest.start_col);
        else
            std::copy_backward(begin, begin + count, to.cells.begin() + dest.start_col + count);
        for (auto& [column, chars] : marks)
            to.setMarks(column, std::move(chars));
    };
    // Contents moving down are copied from the bottom row up, so that each source row is read
    // before it is overwritten.
    if (downward < 0) {
        for (int r = dest.end_row - 1; r >= dest.start_row; --r)
            moveRow(r);
    } else {
        for (int r = dest.start_row; r < dest.end_row; ++r)
            moveRow(r);
    }
}

// Returns how far the main screen's rows moved: negative when they went up into the scrollback,
// positive when lines came back from it, 0 while the alternate screen is showing.
int TerminalScreen::resize(int columns, int rows, int cursorRow)
{
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    int delta = 0;
    std::vector<ScreenRow> scrollback;
    scrollback.reserve(size_t(scrollback_));
    for (int l = 0; l < scrollback_; ++l)
        scrollback.push_back(std::move(ring_[wrapped(top_ + ring_.size() - size_t(scrollback_ - l))]));
    std::vector<ScreenRow> screen;
    for (int r = 0; r < rows_; ++r)
        screen.push_back(std::move(ring_[slot(r)]));

    size_t first = 0;
    std::vector<ScreenRow> popped;
    if (!alt_ && rows < rows_) {
        // Blank rows below the cursor are dropped first; then rows above the cursor move into the
        // scrollback, but never the cursor's own row.
        int firstBlank = rows;
        for (int r = rows_ - 1; r >= rows; --r) {
            if (r == cursorRow || !isBlank(screen[size_t(r)])) {
                firstBlank = r + 1;
                break;
            }
        }
        // Going from 24 rows to 20 with the cursor on row 23, four rows leave and delta is -4.
        // With the cursor on row 2 and text on row 23 only two can leave, and the bottom two rows
        // are cut off further down.
        const int leaving = std::clamp(firstBlank - rows, 0, std::max(0, cursorRow));
        for (int r = 0; r < leaving; ++r)
            scrollback.push_back(std::move(screen[size_t(r)]));
        first = size_t(leaving);
        delta = -leaving;
    } else if (!alt_ && rows > rows_) {
        const int count = std::min(int(scrollback.size()), rows - rows_);
        for (int i = 0; i < count; ++i) {
            // Lines are taken newest first and inserted at the front, which keeps them in order.
            popped.insert(popped.begin(), std::move(scrollback.back()));
            scrollback.pop_back();
        }
        delta = count;
    }
    if (int(scrollback.size()) > maxLines_)
        scrollback.erase(scrollback.begin(), scrollback.end() - maxLines_);

    const ScreenCell padding = blank();
    auto fit = [columns](ScreenRow& row, const ScreenCell& cell) {
        if (row.width() != columns) {
            // The cleared part must be turned into real cells before the width changes; otherwise
            // filled could not be set to the full width and the added cells would not show the
            // given padding.
            row.materialize();
            row.cells.resize(size_t(columns), cell);
            row.filled = columns;
        }
        // Marks beyond the new edge no longer have a cell to belong to.
        std::erase_if(row.marks, [columns](const auto& mark) { return mark.first >= columns; });
    };
    std::vector<ScreenRow> rowsNow;
    for (ScreenRow& row : popped) {
        // Scrollback lines keep the width they had when they left the screen, so they are fitted
        // only on their return.
        fit(row, ScreenCell{});
        rowsNow.push_back(std::move(row));
    }
    for (size_t r = first; r < screen.size() && int(rowsNow.size()) < rows; ++r) {
        fit(screen[r], padding);
        rowsNow.push_back(std::move(screen[r]));
    }
    while (int(rowsNow.size()) < rows) {
        rowsNow.emplace_back();
        clearRow(rowsNow.back(), columns);
    }

    // The ring is laid out afresh from slot 0, scrollback first and the screen right after it.
    // Slots past those stay without cells until a scroll clears them for use.
    ring_.clear();
    ring_.resize(size_t(maxLines_ + rows));
    scrollback_ = int(scrollback.size());
    for (int l = 0; l < scrollback_; ++l)
        ring_[size_t(l)] = std::move(scrollback[size_t(l)]);
    for (int r = 0; r < rows; ++r)
        ring_[size_t(scrollback_ + r)] = std::move(rowsNow[size_t(r)]);
    top_ = size_t(scrollback_);

    altRows_.resize(size_t(rows));
    for (ScreenRow& row : altRows_) {
        // Rows just added by the resize have no cells yet; existing ones are cut or padded, and
        // rows lost in height go from the bottom.
        if (row.cells.empty())
            clearRow(row, columns);
        else
            fit(row, padding);
    }
    // The stored size changes last, because the steps above read the old ring and compare heights
    // through it.
    columns_ = columns;
    rows_ = rows;
    return delta;
}

} // namespace varnel::terminal::detail
