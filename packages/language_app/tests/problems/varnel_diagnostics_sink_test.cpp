/*
 * Puts one sink through a running sequence of publishes, status reports and clears, and counts its
 * change signal to tell real changes from repeats.
 */
#include "language_app/problems/varnel_diagnostics_sink.h"

#include "problem_fakes.h"

#include <QUrl>
#include <gtest/gtest.h>

using varnel::language_app::VarnelDiagnosticsSink;
using varnel::testing::diagnosticAt;

TEST(VarnelDiagnosticsSink, KeepsTheLastListPerDocumentAndNotifiesOnlyRealChanges)
{
    VarnelDiagnosticsSink sink;
    int changes = 0;
    QObject::connect(&sink, &VarnelDiagnosticsSink::changed, [&] { ++changes; });
    EXPECT_EQ(sink.status(), varnel::core::LanguageServerStatus(varnel::core::LanguageServerStarting{}));
    EXPECT_TRUE(sink.files().isEmpty());

    // None of these calls alters anything: there is nothing to clear, the unknown document gets an
    // empty list, and the status is the one already held.
    sink.clear();
    sink.publish(QUrl(QStringLiteral("file:///b.dart")), {});
    sink.serverStatus(varnel::core::LanguageServerStarting{});
    EXPECT_EQ(changes, 0);

    sink.publish(QUrl(QStringLiteral("file:///b.dart")), {diagnosticAt(0, 1, QStringLiteral("first"))});
    sink.publish(QUrl(QStringLiteral("file:///a.dart")), {diagnosticAt(1, 0, QStringLiteral("second"))});
    sink.publish(QUrl(QStringLiteral("file:///b.dart")), {diagnosticAt(2, 0, QStringLiteral("replaced"))});
    // b.dart stays first although its list was replaced last, so order follows the first
    // publication.
    EXPECT_EQ(sink.files(), (QList<QString>{"file:///b.dart", "file:///a.dart"}));
    EXPECT_EQ(sink.diagnosticsOf(QStringLiteral("file:///b.dart"))->first().message, QStringLiteral("replaced"));
    sink.publish(QUrl(QStringLiteral("file:///b.dart")), {});
    EXPECT_EQ(sink.files(), (QList<QString>{"file:///a.dart"}));
    // A document that left files() can still be asked for and yields an empty list.
    EXPECT_TRUE(sink.diagnosticsOf(QStringLiteral("file:///b.dart"))->isEmpty());
    // Three non-empty lists and the one that emptied b.dart make four.
    EXPECT_EQ(changes, 4);

    sink.serverStatus(varnel::core::LanguageServerRunning{});
    sink.clear();
    // The new status and the clear add one each, and the status outlives the clear.
    EXPECT_EQ(changes, 6);
    EXPECT_TRUE(sink.files().isEmpty());
    EXPECT_EQ(sink.status(), varnel::core::LanguageServerStatus(varnel::core::LanguageServerRunning{}));
}
