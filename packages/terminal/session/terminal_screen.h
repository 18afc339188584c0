#pragma once
// The cells the emulator shows: the main screen and its scrollback share one ring of rows, so a
// full-width scroll at the top moves the ring's start by one and the departing row becomes the newest
// scrollback line as it is; the oldest line's row is reused for the new bottom row. Rows keep their
// storage when reused, so steady output allocates nothing per line. The alternate screen is a plain
// grid with no scrollback.
//
// Positions and rectangles come from libvterm's state layer and are clipped here, so a stray one
// never reaches outside the grid.

#include <QtGlobal>
#include <string>
#include <vector>

extern "C" {
#include <vterm.h>
}

namespace varnel::terminal::detail {

struct ScreenPen {
    VTermColor foreground{};
    VTermColor background{};
    quint16 bold : 1 = 0;
    quint16 underline : 2 = 0;
    quint16 italic : 1 = 0;
    quint16 blink : 1 = 0;
    quint16 reverse : 1 = 0;
    quint16 strike : 1 = 0;
    quint16 font : 4 = 0;
    quint16 protectedCell : 1 = 0;
    // The cell's character has combining marks, kept in its row's `marks`.
    quint16 combined : 1 = 0;
};

struct ScreenCell {
    // 0 for an erased cell; `wideTail` for the cell a wide character covers to its right.
    char32_t ch = 0;
    ScreenPen pen;
};

inline constexpr char32_t wideTail = 0xFFFFFFFF;

// A row is cleared lazily: only its first `filled` cells are stored as they are, and the rest read
// as `cleared`. A recycled row that text then covers is written once, not blanked first.
struct ScreenRow {
    std::vector<ScreenCell> cells;
    int filled = 0;
    ScreenCell cleared;
    // Combining marks of the cells whose pen says `combined`, by column; rare.
    std::vector<std::pair<int, std::u32string>> marks;

    int width() const { return int(cells.size()); }
    const ScreenCell& cell(int column) const { return column < filled ? cells[size_t(column)] : cleared; }
    // Stores the cleared cells, so that every cell can be written in place.
    void materialize()
    {
        std::fill(cells.begin() + filled, cells.end(), cleared);
        filled = width();
    }

    std::u32string marksAt(int column) const;
    void setMarks(int column, std::u32string chars);
};

class TerminalScreen {
public:
    TerminalScreen(int columns, int rows, int maxLines);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int scrollbackLines() const { return scrollback_; }
    bool altScreen() const { return alt_; }
    void setAltScreen(bool on) { alt_ = on; }

    // The pen that new and erased cells take.
    ScreenPen pen;
    // DECSCNM: every cell shown reversed.
    bool reverseVideo = false;

    // A row of the screen in use, 0 at the top, with every cell stored, to be written in place.
    ScreenRow& row(int r)
    {
        ScreenRow& found = storedRow(r);
        found.materialize();
        return found;
    }
    // Line l of the whole buffer: scrollback lines (oldest first), then the screen's rows; read its
    // cells through `cell`.
    const ScreenRow& line(int l) const;

    void put(int row, int column, const uint32_t* chars, int width, bool protectedCell);
    // Printable ASCII in the current pen; the caller keeps it inside the row.
    void putAscii(int row, int column, const char* bytes, int count);
    void erase(VTermRect rect, bool selective);
    void scroll(VTermRect rect, int downward, int rightward);
    // Changes the grid and returns how far the cursor's row moves with the content: rows above the
    // cursor go into the scrollback when the screen loses height, and come back when it gains.
    int resize(int columns, int rows, int cursorRow);

private:
    // The ring position `offset` rows after the top; a subtraction, not a division, on every access.
    size_t wrapped(size_t position) const { return position >= ring_.size() ? position - ring_.size() : position; }
    size_t slot(int r) const { return wrapped(top_ + size_t(r)); }
    // A row as stored, perhaps cleared lazily.
    ScreenRow& storedRow(int r) { return alt_ ? altRows_[size_t(r)] : ring_[slot(r)]; }
    ScreenCell blank() const
    {
        ScreenCell cell;
        cell.pen = pen;
        cell.pen.protectedCell = 0;
        cell.pen.combined = 0;
        return cell;
    }
    // Blanks a row in the current pen. The blank is stored field by field into the row: built as a
    // whole cell first, it would be stitched together on the stack and read back, a stall per line.
    void clearRow(ScreenRow& row, int width);
    // Rotates rows [first, last) towards the top by `count`.
    void rotateRows(int first, int last, int count);
    void swapRows(int a, int b);
    // The top row leaves into the scrollback; a blank row enters at the bottom.
    void pushTopRow();
    void moveCells(VTermRect dest, VTermRect src);

    int columns_;
    int rows_;
    int maxLines_;
    bool alt_ = false;
    // Main screen: scrollback then screen rows, `ring_.size()` == maxLines + rows.
    std::vector<ScreenRow> ring_;
    size_t top_ = 0;
    int scrollback_ = 0;
    std::vector<ScreenRow> altRows_;
};

} // namespace varnel::terminal::detail
