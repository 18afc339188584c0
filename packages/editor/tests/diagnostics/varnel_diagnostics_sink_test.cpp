/*
 * Checks the sink that keeps the diagnostics of each file and the status of the language server,
 * and reports both through one changed signal. The tests count signals after each call, since a
 * call that leaves the stored state as it was is meant to stay silent. Publishing the same
 * diagnostics again is the exception and does notify.
 */
#include "editor/diagnostics/varnel_diagnostics_sink.h"

#include "editor/tests/signal_counter.h"
#include <QUrl>
#include <gtest/gtest.h>

namespace varnel::editor {
namespace {

core::Diagnostic diagnosticAtLine(qint64 line)
{
    core::Diagnostic diagnostic;
    diagnostic.range = {line, 0, line, 1};
    diagnostic.message = QStringLiteral("problem");
    return diagnostic;
}

TEST(VarnelDiagnosticsSink, StoresANewListPerPublishInFirstPublishOrder)
{
    VarnelDiagnosticsSink sink;
    SignalCounter changes(&sink, &VarnelDiagnosticsSink::changed);
    const QUrl a(QStringLiteral("file:///a.dart"));
    const QUrl b(QStringLiteral("file:///b.dart"));

    sink.publish(a, {}); // nothing stored for a yet: no notification
    EXPECT_EQ(changes.size(), 0);
    sink.publish(b, {diagnosticAtLine(1)});
    sink.publish(a, {diagnosticAtLine(2)});
    const auto first = sink.diagnosticsOf(b.toString());
    // Equal content still replaces the stored list and notifies. The new list is a different
    // object with equal elements, and b keeps its place before a because the order is that of the
    // first publish.
    sink.publish(b, {diagnosticAtLine(1)});
    EXPECT_EQ(changes.size(), 3);
    EXPECT_EQ(sink.files(), (QList<QString>{b.toString(), a.toString()}));
    EXPECT_NE(sink.diagnosticsOf(b.toString()), first);
    EXPECT_EQ(*sink.diagnosticsOf(b.toString()), *first);

    sink.publish(b, {});
    EXPECT_EQ(changes.size(), 4);
    EXPECT_EQ(sink.files(), QList<QString>{a.toString()});
    // After an empty publish the file is no longer listed, but asking for it still gives an empty
    // list that can be dereferenced.
    EXPECT_TRUE(sink.diagnosticsOf(b.toString())->isEmpty());

    sink.clear();
    // Nothing is left to clear the second time, so the two calls add one signal.
    sink.clear();
    EXPECT_EQ(changes.size(), 5);
    EXPECT_TRUE(sink.files().isEmpty());
}

TEST(VarnelDiagnosticsSink, TellsOnlyOfADifferentServerStatus)
{
    VarnelDiagnosticsSink sink;
    SignalCounter changes(&sink, &VarnelDiagnosticsSink::changed);
    EXPECT_EQ(sink.status(), core::LanguageServerStatus(core::LanguageServerStarting{}));
    const QList<core::LanguageServerStatus> reports{
        core::LanguageServerStarting{},
        core::LanguageServerRunning{},
        core::LanguageServerRunning{},
        core::LanguageServerExited{1},
        core::LanguageServerExited{1},
        core::LanguageServerExited{2},
        core::LanguageServerAbsent{QStringLiteral("no clangd")},
        core::LanguageServerAbsent{QStringLiteral("no clangd")},
        core::LanguageServerAbsent{QStringLiteral("other")},
    };
    QList<int> counts;
    for (const core::LanguageServerStatus& status : reports) {
        sink.serverStatus(status);
        counts.append(int(changes.size()));
    }
    // The first report equals the initial status and is silent. Statuses are compared with their
    // contents: exit code 2 after 1 counts as new, and so does another reason for being absent.
    EXPECT_EQ(counts, (QList<int>{0, 1, 1, 2, 2, 3, 4, 4, 5}));
    sink.publish(QUrl(QStringLiteral("file:///a")), {diagnosticAtLine(0)});
    // Clearing drops the diagnostics but leaves the server status alone.
    sink.clear();
    EXPECT_EQ(sink.status(), core::LanguageServerStatus(core::LanguageServerAbsent{QStringLiteral("other")}));
}

} // namespace
} // namespace varnel::editor
