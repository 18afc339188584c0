#pragma once
// Terminal output for throughput tests and the benchmark, header-only so the benchmark needs no test
// library. Each corpus ends with `endMarker` on a line of its own, so a reader can tell that nothing
// was lost.

#include <QByteArray>
#include <QString>

namespace varnel::terminal::testing {

inline const QByteArray endMarker = "END-OF-OUTPUT";

inline QByteArray repeatTo(const QByteArray& block, qint64 bytes)
{
    QByteArray out;
    out.reserve(bytes + block.size() + 64);
    while (out.size() < bytes)
        out += block;
    return out + "\r\n" + endMarker + "\r\n";
}

// Compile lines (some wider than 80 columns), coloured warnings as GCC prints them, ninja's
// overwritten progress line, Korean test summaries and now and then a long link command.
inline QByteArray buildLog(qint64 bytes)
{
    QByteArray block;
    for (int i = 0; block.size() < 256 * 1024; ++i) {
        block += QByteArray("[") + QByteArray::number(i % 400) + "/400] Building CXX object packages/CMakeFiles/"
                 "varnel_workspace.dir/workspace/search/file_" + QByteArray::number(i) + ".cpp.o\r\n";
        if (i % 10 == 0)
            block += QByteArray("\x1b[01m\x1b[Kpackages/workspace/search/file_") + QByteArray::number(i)
                     + ".cpp:12:5:\x1b[m\x1b[K \x1b[01;35m\x1b[Kwarning: \x1b[m\x1b[Kunused variable "
                       "\xe2\x80\x98\x1b[01m\x1b[Kcount\x1b[m\x1b[K\xe2\x80\x99 [\x1b[01;35m\x1b[K-Wunused-variable"
                       "\x1b[m\x1b[K]\r\n   12 |     int \x1b[01;35m\x1b[Kcount\x1b[m\x1b[K = 0;\r\n      |         "
                       "\x1b[01;35m\x1b[K^~~~~\x1b[m\x1b[K\r\n";
        if (i % 7 == 0)
            block += QByteArray("\r[") + QByteArray::number(i) + "/400] Linking CXX static library libvarnel.a\x1b[K";
        if (i % 25 == 0)
            block += QStringLiteral("테스트 통과: %1개 중 %1개 (0.3초)\r\n").arg(i).toUtf8();
        if (i % 40 == 0)
            block += "/usr/bin/c++ -O2 -g -DNDEBUG -Wl,--gc-sections CMakeFiles/host.dir/main.cpp.o -o host "
                     "packages/libvarnel_workspace.a packages/libvarnel_toolchain.a packages/libvarnel_core.a "
                     "/usr/lib/x86_64-linux-gnu/libQt6Quick.so.6.4.2 /usr/lib/x86_64-linux-gnu/libQt6Network.so.6.4.2 "
                     "/usr/lib/x86_64-linux-gnu/libQt6Core.so.6.4.2 -lpthread\r\n";
    }
    return repeatTo(block, bytes);
}

// A coloured attribute or two on every word, Korean, cursor moves and a title now and then.
inline QByteArray colourHeavy(qint64 bytes)
{
    QByteArray block;
    for (int i = 0; block.size() < 256 * 1024; ++i) {
        block += QStringLiteral("line %1 \033[3%2mcoloured\033[0m 한글 출력 \033[1;4mbold\033[0m \033[38;5;%3m256\033[0m"
                                " \033[38;2;10;200;30mtrue\033[0m\r\n")
                     .arg(i)
                     .arg(i % 8)
                     .arg(i % 256)
                     .toUtf8();
        if (i % 50 == 0)
            block += "\033[2A\033[K\033[2B\033]2;progress\007";
    }
    return repeatTo(block, bytes);
}

} // namespace varnel::terminal::testing
