// A child's output interleaved with window resizes, fed to the terminal emulator through what a
// session calls. Each step takes one byte: below 32 it is a resize to the sizes of the next two
// bytes, otherwise it gives the length of the output that follows. After every step the cursor
// must be on the screen.
#include "terminal/session/terminal_emulator.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace varnel::terminal;

namespace {

void requireCursorOnScreen(const TerminalEmulator& terminal)
{
    if (terminal.cursorRow() < 0 || terminal.cursorRow() >= terminal.rows() || terminal.cursorColumn() < 0
        || terminal.cursorColumn() >= terminal.columns()) {
        std::fprintf(stderr, "cursor at %d,%d on a %dx%d screen\n", terminal.cursorRow(), terminal.cursorColumn(),
                     terminal.columns(), terminal.rows());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TerminalEmulator::Callbacks callbacks;
    callbacks.output = [](const QString&) {};
    callbacks.colorQuery = [](int, std::optional<int>) { return std::optional<quint32>(0x123456); };
    callbacks.colorSchemeQuery = [] { return TerminalBrightness::dark; };
    TerminalEmulator terminal(50, callbacks, 20, 6);
    size_t at = 0;
    while (at < size) {
        const uint8_t step = data[at++];
        if (step < 32) {
            if (size - at < 2)
                break;
            terminal.resize(data[at] % 130, data[at + 1] % 50);
            at += 2;
        } else {
            const size_t length = std::min<size_t>(step - 31, size - at);
            terminal.write(QString::fromUtf8(reinterpret_cast<const char*>(data + at), qsizetype(length)));
            at += length;
        }
        requireCursorOnScreen(terminal);
    }
    (void)terminal.text();
    return 0;
}
