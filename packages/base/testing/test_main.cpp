// The shared GoogleTest main: a QGuiApplication on the offscreen platform, so coroutines, timers and
// QML run in every test binary.

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <csignal>
#include <execinfo.h>
#include <unistd.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// A binary that dies by a signal, above all after its last test passed, while the application or a
// library's statics are torn down, otherwise leaves nothing in the log but its status. The frames
// name the module and offset, which addr2line turns into lines on the same build.
void reportFatalSignal(int signal)
{
    char line[64];
    const int length = std::snprintf(line, sizeof line, "\nfatal signal %d in the test binary; its stack:\n", signal);
    if (length > 0)
        (void)!::write(STDERR_FILENO, line, static_cast<size_t>(length));
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, STDERR_FILENO);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void reportFatalSignals()
{
    // The sanitizers report these themselves, with symbolised stacks.
    if (kSanitized)
        return;
    // Loaded now: the first call of backtrace() loads the unwinder, which must not happen in a handler.
    void* warm[1];
    ::backtrace(warm, 1);
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(signal, reportFatalSignal);
}

} // namespace

int main(int argc, char** argv)
{
    reportFatalSignals();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
