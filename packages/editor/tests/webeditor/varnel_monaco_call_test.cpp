/*
 * Checks the text that goes to the page and the reading of what comes back. Calls are compared as
 * exact strings, and wrapped expressions run in a bare QJSEngine without any page. Number
 * narrowing is checked on plain variants.
 */
#include "editor/webeditor/varnel_monaco_call.h"

#include "base/failures.h"
#include "editor/webeditor/varnel_monaco_history.h"

#include <QJSEngine>
#include <gtest/gtest.h>

namespace varnel::editor {

TEST(MonacoCall, EncodesEachArgumentAsJsonJoinedByCommaAndBlank)
{
    const VarnelMonacoHistory history(QStringLiteral("a"), {}, {}, QStringLiteral("a"));
    EXPECT_EQ(varnelMonacoCall(QStringLiteral("applyText"), {QStringLiteral("file:///a"), qint64(3), QStringLiteral("\"q\"\n")}),
              QStringLiteral(R"(window.__varnel.applyText("file:///a", 3, "\"q\"\n"))"));
    // A history is passed by pointer and written in place as an object. Its key order is part of
    // the compared text.
    EXPECT_EQ(varnelMonacoCall(QStringLiteral("importHistory"), {QStringLiteral("u"), &history}),
              QStringLiteral(R"(window.__varnel.importHistory("u", {"base":"a","steps":[],"redo":[],"current":"a"}))"));
}

TEST(MonacoCall, AThrownPageErrorComesBackAsAFailureWithItsMessage)
{
    QJSEngine engine;
    const auto evaluate = [&](const char* expression) {
        // The same round trip for both outcomes: wrap, evaluate, convert, unwrap. A page error
        // surfaces only at the unwrapping, as a StateError without JavaScript's "Error: " prefix.
        return varnelMonacoUnwrapped(engine.evaluate(varnelMonacoWrapped(QString::fromUtf8(expression))).toVariant());
    };
    EXPECT_EQ(evaluate("1 + 1").toInt(), 2);
    try {
        evaluate("(function(){ throw new Error('Select a smaller code range') })()");
        ADD_FAILURE() << "no failure";
    } catch (const StateError& failure) {
        EXPECT_EQ(failure.message(), QStringLiteral("Select a smaller code range"));
    }
    // A bare value that never went through the wrapper is refused, not taken for an answer.
    EXPECT_THROW(varnelMonacoUnwrapped(QVariant(42)), StateError);
}

TEST(MonacoCall, IntegersAreTakenOnlyWhenIntegral)
{
    // A JavaScript number may arrive as a double, so 7.0 counts as 7. A fraction is refused, not
    // truncated, and a numeric string is not parsed.
    EXPECT_EQ(varnelMonacoInteger(QVariant(7.0)), 7);
    EXPECT_EQ(varnelMonacoInteger(QVariant(7)), 7);
    EXPECT_EQ(varnelMonacoInteger(QVariant(7.5)), std::nullopt);
    EXPECT_EQ(varnelMonacoInteger(QVariant(QStringLiteral("7"))), std::nullopt);
    EXPECT_EQ(varnelMonacoInteger(QVariant()), std::nullopt);
}

} // namespace varnel::editor
