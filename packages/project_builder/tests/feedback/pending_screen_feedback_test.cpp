/*
 * Checks the feedback a user has collected but not yet sent, and the record of it that the chat
 * keeps afterwards. PendingScreenFeedback behaves as a value: append, without and copyWith return
 * new objects and share untouched selections by pointer, which the cases prove by comparing
 * addresses. Its message() feeds WorkspaceChatFeedback::fromMessage, whose result is shown as a
 * title and summary and is stored as JSON. Reading that JSON back must give an equal record or
 * throw a FormatError.
 */
#include "project_builder/feedback/pending_screen_feedback.h"
#include "project_builder/feedback/workspace_chat_feedback.h"

#include "base/failures.h"

#include "project_builder/tests/qstring_printer.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::project_builder;

namespace {

// Decodes explicitly as UTF-8 because many of the expected texts are Korean or contain signs such
// as "·" and "×".
QString pt(const char* text)
{
    return QString::fromUtf8(text);
}

// Returns a shared pointer to a const selection, so a test can tell a selection that was passed on
// from one that was copied for renumbering.
PendingScreenFeedback::Selection held(int number, const char* request = "")
{
    BuilderSelection selection;
    selection.number = number;
    selection.widgetType = pt("Button");
    selection.request = pt(request);
    return std::make_shared<const BuilderSelection>(selection);
}

QList<int> numbersOf(const PendingScreenFeedback& pending)
{
    QList<int> numbers;
    for (const auto& selection : pending.selections())
        numbers.append(selection->number);
    return numbers;
}

// The empty second field and the zero sizes add nothing to the heading, which therefore reads
// "Shop · dark" with no gap.
const ScreenFeedbackContext darkContext{pt("Shop"), {}, 0, 0, pt("dark")};

} // namespace

// The added selections arrive numbered 1 and 2 and become 4 and 5, following the three already
// held. Those three keep their very objects, the newer context replaces the old one, and the
// source object still reports "dark" afterwards.
TEST(PendingScreenFeedback, AppendRenumbersOnlyTheAddedSelections)
{
    const PendingScreenFeedback pending(darkContext, {held(1), held(2), held(3)});
    const ScreenFeedbackContext newer{pt("Shop"), {}, 0, 0, pt("light")};
    const PendingScreenFeedback grown = pending.append({held(1, "a"), held(2, "b")}, newer);

    EXPECT_EQ(numbersOf(grown), (QList<int>{1, 2, 3, 4, 5}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(grown.selections().at(i).get(), pending.selections().at(i).get()) << i;
    EXPECT_EQ(grown.selections().at(3)->request, pt("a"));
    EXPECT_EQ(grown.context(), newer);
    EXPECT_TRUE(grown.message().text().startsWith(pt("화면 피드백 · Shop · light")));
    EXPECT_TRUE(pending.message().text().startsWith(pt("화면 피드백 · Shop · dark")));
}

// An unknown number gives back the same value, and removing the last selection gives no object at
// all, so callers must check the result before using it. Removing 2 of 3 closes the gap: the third
// selection becomes number 2, while the first stays the same object.
TEST(PendingScreenFeedback, WithoutKeepsReturnsNoneOrRenumbers)
{
    const PendingScreenFeedback pending(darkContext, {held(1), held(2, "second"), held(3, "third")});

    const auto unchanged = pending.without(7);
    ASSERT_TRUE(unchanged);
    EXPECT_TRUE(unchanged->isSameValue(pending));

    const auto closed = pending.without(2);
    ASSERT_TRUE(closed);
    EXPECT_FALSE(closed->isSameValue(pending));
    EXPECT_EQ(numbersOf(*closed), (QList<int>{1, 2}));
    EXPECT_EQ(closed->selections().at(0).get(), pending.selections().at(0).get());
    EXPECT_EQ(closed->selections().at(1)->request, pt("third"));
    EXPECT_EQ(closed->context(), darkContext);

    // The constructor numbers too: a lone selection that comes in as 4 is held as 1.
    const PendingScreenFeedback single(std::nullopt, {held(4)});
    EXPECT_EQ(numbersOf(single), QList<int>{1});
    EXPECT_FALSE(single.without(1).has_value());
}

TEST(PendingScreenFeedback, CopyWithSwitchesTheContextOutOfTheMessage)
{
    const PendingScreenFeedback pending(darkContext, {held(1)});
    const PendingScreenFeedback same = pending.copyWith();
    EXPECT_TRUE(same.includeContext());
    EXPECT_FALSE(same.includeScreenshots());
    // A copy with nothing changed still counts as a different value, unlike the result of
    // without(7) above, so isSameValue must not be read as a comparison of settings.
    EXPECT_FALSE(same.isSameValue(pending));

    // Turning the context off removes it from the message itself, so the text starts at the first
    // selection and the chat record has no headline.
    const PendingScreenFeedback bare = pending.copyWith(false);
    EXPECT_FALSE(bare.message().toJson().contains("context"));
    EXPECT_TRUE(bare.message().text().startsWith(pt("#1 [변경] Button")));
    EXPECT_FALSE(WorkspaceChatFeedback::fromMessage(bare.message()).headline.has_value());
    // The empty first argument means "keep", so the context stays switched off while the
    // screenshots are switched on.
    EXPECT_EQ(bare.copyWith(std::nullopt, true).includeContext(), false);
    // Both calls must return a reference to one stored message; returning a freshly built one
    // would break callers that hold on to it.
    EXPECT_EQ(&bare.message(), &bare.message());
}

// Pairs a fully described question with a selection that has no text, line or request. The second
// shows the fallbacks: no label, a source path without ":line", and a summary line that ends right
// after "Row: ".
TEST(WorkspaceChatFeedback, RecordsTheSentMessage)
{
    BuilderSelection located;
    located.number = 1;
    located.intent = BuilderSelectionIntent::question;
    located.widgetType = pt("Text");
    located.text = pt("가격");
    located.sourcePath = pt("lib/a.dart");
    located.line = 4;
    located.request = pt("이건 왜 빨간가요?");
    BuilderSelection plain;
    plain.number = 2;
    plain.widgetType = pt("Row");
    plain.sourcePath = pt("lib/b.dart");
    const ScreenFeedbackMessage message(ScreenFeedbackContext{pt("Shop"), pt("Pixel"), 400, 800, pt("dark")}, {located, plain});

    const WorkspaceChatFeedback feedback = WorkspaceChatFeedback::fromMessage(message);
    EXPECT_EQ(feedback.headline, pt("Shop · Pixel 400×800 · dark"));
    EXPECT_EQ(feedback.text, message.text());
    const QList<WorkspaceChatFeedbackItem> expected{
        {1, pt("질문"), pt("Text"), pt("가격"), pt("이건 왜 빨간가요?"), pt("lib/a.dart:4")},
        {2, pt("변경"), pt("Row"), std::nullopt, QString(), pt("lib/b.dart")},
    };
    EXPECT_EQ(feedback.items, expected);
    EXPECT_EQ(feedback.title(), pt("화면 피드백 · 요소 2개"));
    EXPECT_EQ(feedback.summary(), pt("화면 피드백 · 요소 2개\n#1 [질문] Text \"가격\": 이건 왜 빨간가요?\n#2 [변경] Row: "));
    EXPECT_FALSE(WorkspaceChatFeedback::fromMessage(ScreenFeedbackMessage(std::nullopt, {plain})).headline.has_value());
}

// Twenty groups of nine letters, each followed by a tab or a line break, make exactly 200
// characters. In the summary each such break becomes a space, and the request is cut to 160
// characters plus an ellipsis. The blank after the sixteenth group is the 160th character and
// still counts.
TEST(WorkspaceChatFeedback, SummaryPutsTheRequestOnOneClippedLine)
{
    QString request;
    for (int i = 0; i < 20; ++i)
        request += QString(9, QChar(u'a' + i)) + (i % 2 ? pt("\n") : pt("\t"));
    ASSERT_EQ(request.size(), 200);
    WorkspaceChatFeedback feedback;
    // The label is present but empty, and the summary must treat it like a missing one: no pair of
    // quotes appears before the colon.
    feedback.items = {{3, pt("변경"), pt("Text"), pt(""), request, std::nullopt}};
    // Takes everything after the first line break, which skips the title. A break left inside the
    // request would therefore stay in this text and fail the last check.
    const QString line = feedback.summary().section(u'\n', 1);
    EXPECT_TRUE(line.startsWith(pt("#3 [변경] Text: aaaaaaaaa bbbbbbbbb "))) << line.toStdString();
    EXPECT_EQ(line.size(), pt("#3 [변경] Text: ").size() + 160 + 1);
    EXPECT_TRUE(line.endsWith(pt("…")));
    EXPECT_FALSE(line.contains(u'\n'));
}

// Missing optional values are written as null and not left out, and the key order is fixed by the
// exact text. The record is round-tripped once with its optional fields empty and once with them
// filled.
TEST(WorkspaceChatFeedback, StoredFormRoundTripsAndRefusesOtherShapes)
{
    WorkspaceChatFeedback feedback;
    feedback.text = pt("#1 [변경] Text");
    feedback.items = {{1, pt("변경"), pt("Text"), std::nullopt, QString(), std::nullopt}};
    EXPECT_EQ(dumpJson(feedback.toJson()),
              QByteArray(R"({"headline":null,"text":"#1 [변경] Text","items":[{"number":1,"intent":"변경","kind":"Text","label":null,"request":"","source":null}]})"));
    EXPECT_EQ(WorkspaceChatFeedback::fromJson(feedback.toJson()), feedback);
    feedback.headline = pt("dark");
    feedback.items[0].label = pt("가");
    feedback.items[0].source = pt("a.dart:1");
    EXPECT_EQ(WorkspaceChatFeedback::fromJson(feedback.toJson()), feedback);
    // Equal records must have equal hashes, or a lookup in a QHash or QSet would miss them.
    EXPECT_EQ(qHash(WorkspaceChatFeedback::fromJson(feedback.toJson())), qHash(feedback));

    // Starts from a valid item and overwrites one field, so a refusal can only come from that
    // field.
    const auto item = [](const char* field, Json value) {
        Json json = Json::parse(R"({"number":1,"intent":"변경","kind":"Text","label":null,"request":"","source":null})");
        json[field] = std::move(value);
        return Json{{"headline", nullptr}, {"text", ""}, {"items", Json::array({json})}};
    };
    struct StoredCase {
        const char* name;
        Json stored;
        const char* error;
    };
    // The two error texts tell the levels apart: a fault within an entry of "items" names the
    // item, while a fault in the outer object or its own fields does not. The "intent missing"
    // case keeps the key with a null value.
    const StoredCase cases[] = {
        {"number as text", item("number", "1"), "Invalid local feedback item"},
        {"label as a number", item("label", 3), "Invalid local feedback item"},
        {"source as a list", item("source", Json::array()), "Invalid local feedback item"},
        {"intent missing", item("intent", nullptr), "Invalid local feedback item"},
        {"item not an object", Json{{"headline", nullptr}, {"text", ""}, {"items", Json::array({1})}}, "Invalid local feedback item"},
        {"items missing", Json{{"headline", nullptr}, {"text", ""}}, "Invalid local feedback"},
        {"headline as a number", Json{{"headline", 1}, {"text", ""}, {"items", Json::array()}}, "Invalid local feedback"},
        {"text missing", Json{{"headline", nullptr}, {"items", Json::array()}}, "Invalid local feedback"},
        {"not an object", Json::array(), "Invalid local feedback"},
    };
    for (const StoredCase& c : cases) {
        try {
            (void)WorkspaceChatFeedback::fromJson(c.stored);
            // Reached only when no exception was thrown; without it, a malformed record that was
            // read without complaint would pass the test.
            ADD_FAILURE() << c.name << " was read";
        } catch (const FormatError& error) {
            EXPECT_EQ(error.message(), pt(c.error)) << c.name;
        }
    }
}
