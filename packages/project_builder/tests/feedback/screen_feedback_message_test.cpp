#include "project_builder/feedback/screen_feedback_message.h"

#include "project_builder/tests/qstring_printer.h"

#include <gtest/gtest.h>
#include <limits>
#include <string_view>

using namespace varnel;
using namespace varnel::project_builder;

namespace {

QString mt(const char* text)
{
    return QString::fromUtf8(text);
}

BuilderSelection pickedWidget(int number = 1, BuilderSelectionIntent intent = BuilderSelectionIntent::change)
{
    BuilderSelection selection;
    selection.number = number;
    selection.intent = intent;
    selection.widgetType = mt("Text");
    return selection;
}

QString dumped(const Json& json)
{
    return QString::fromUtf8(dumpJson(json));
}

} // namespace

TEST(ScreenFeedbackMessage, WritesEveryKeptFieldInOrderInBothForms)
{
    BuilderSelection full = pickedWidget(1);
    full.text = mt("  안녕\n하세요 ");
    full.substitutedFrom = mt("RichText");
    full.sourcePath = mt("./lib//a.dart");
    full.line = 12;
    full.column = 3;
    full.path = {mt("MaterialApp"), mt(""), mt("Scaffold")};
    full.bounds = BuilderSelectionBounds{10.5, 20.4};
    full.request = mt("크게\r\n만들어");
    BuilderSelection bare = pickedWidget(2, BuilderSelectionIntent::question);
    bare.widgetType = mt(" \u200B ");

    const ScreenFeedbackContext context{mt("Shop"), mt("iPhone 15"), 393.4, 852.5, mt("dark")};
    const ScreenFeedbackMessage message(context, {full, bare});

    EXPECT_EQ(dumped(message.toJson()),
              mt(R"({"context":{"appName":"Shop","device":"iPhone 15","viewport":{"width":393,"height":853},"theme":"dark"},)"
                 R"("selections":[{"number":1,"intent":"change","widgetType":"Text","text":"안녕 하세요","substitutedFrom":"RichText",)"
                 R"("source":{"path":"lib/a.dart","line":12,"column":3},"path":["MaterialApp","Scaffold"],)"
                 R"("bounds":{"width":11,"height":20},"request":"크게\n만들어"},)"
                 R"({"number":2,"intent":"question","widgetType":"Widget"}]})"));
    EXPECT_EQ(message.text(), mt("화면 피드백 · Shop · iPhone 15 393×853 · dark\n\n"
                                 "#1 [변경] Text \"안녕 하세요\"\n"
                                 "   대체  RichText → Text (내 코드 위젯으로 바꿈)\n"
                                 "   위치  lib/a.dart:12:3\n"
                                 "   경로  MaterialApp › Scaffold\n"
                                 "   크기  11×20\n"
                                 "   요청  크게\n"
                                 "       만들어\n\n"
                                 "#2 [질문] Widget"));
    EXPECT_EQ(message.byteLength(), message.text().toUtf8().size());
}

TEST(ScreenFeedbackMessage, ContextOnlyWhenSomePartSurvives)
{
    struct ContextCase {
        const char* name;
        std::optional<ScreenFeedbackContext> context;
        const char* json;
        const char* textStart;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ContextCase cases[] = {
        {"theme only", ScreenFeedbackContext{{}, {}, 0, 0, mt("dark")}, R"({"context":{"theme":"dark"},"selections":[)",
         "화면 피드백 · dark\n\n#1 [변경] Text"},
        {"no context", std::nullopt, R"({"selections":[)", "#1 [변경] Text"},
        {"every part empty", ScreenFeedbackContext{mt(" \t"), {}, nan, 10, {}}, R"({"selections":[)", "#1 [변경] Text"},
        {"viewport alone", ScreenFeedbackContext{{}, {}, 100000, 0.5, {}}, R"({"context":{"viewport":{"width":100000,"height":1}},)",
         "화면 피드백 · 100000×1\n\n"},
        {"viewport of width 0 dropped", ScreenFeedbackContext{{}, mt("Pixel"), 0, 800, {}}, R"({"context":{"device":"Pixel"},)",
         "화면 피드백 · Pixel\n\n"},
        {"viewport above the limit dropped", ScreenFeedbackContext{mt("A"), {}, 100001, 800, {}}, R"({"context":{"appName":"A"},)",
         "화면 피드백 · A\n\n"},
    };
    for (const ContextCase& c : cases) {
        const ScreenFeedbackMessage message(c.context, {pickedWidget()});
        EXPECT_TRUE(dumped(message.toJson()).startsWith(mt(c.json))) << c.name << ": " << dumped(message.toJson()).toStdString();
        EXPECT_TRUE(message.text().startsWith(mt(c.textStart))) << c.name << ": " << message.text().toStdString();
    }
}

TEST(ScreenFeedbackMessage, DropsUnusableSourcesBoundsAndLines)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct FieldCase {
        const char* name;
        std::optional<QString> sourcePath;
        std::optional<int> line;
        std::optional<int> column;
        std::optional<BuilderSelectionBounds> bounds;
        const char* json;
    };
    const FieldCase cases[] = {
        {"absolute path", mt("/src/a.dart"), 3, 4, std::nullopt, R"({"number":1,"intent":"change","widgetType":"Text"})"},
        {"tilde path", mt("~/a.dart"), 3, 4, std::nullopt, R"({"number":1,"intent":"change","widgetType":"Text"})"},
        {"scheme", mt("package:app/a.dart"), 3, 4, std::nullopt, R"({"number":1,"intent":"change","widgetType":"Text"})"},
        {"drive letter", mt("C:\\a.dart"), 3, 4, std::nullopt, R"({"number":1,"intent":"change","widgetType":"Text"})"},
        {"parent segment", mt("lib/../a.dart"), 3, 4, std::nullopt, R"({"number":1,"intent":"change","widgetType":"Text"})"},
        {"line 0 drops the column", mt("a.dart"), 0, 4, std::nullopt,
         R"({"number":1,"intent":"change","widgetType":"Text","source":{"path":"a.dart"}})"},
        {"column 0 dropped", mt("a.dart"), 2, 0, std::nullopt,
         R"({"number":1,"intent":"change","widgetType":"Text","source":{"path":"a.dart","line":2}})"},
        {"width 0 kept", std::nullopt, 2, 2, BuilderSelectionBounds{0, 0.4},
         R"({"number":1,"intent":"change","widgetType":"Text","bounds":{"width":0,"height":0}})"},
        {"negative size", std::nullopt, {}, {}, BuilderSelectionBounds{-1, 5}, R"({"number":1,"intent":"change","widgetType":"Text"})"},
        {"non-finite size", std::nullopt, {}, {}, BuilderSelectionBounds{inf, 5}, R"({"number":1,"intent":"change","widgetType":"Text"})"},
        {"size above the limit", std::nullopt, {}, {}, BuilderSelectionBounds{5, 100001},
         R"({"number":1,"intent":"change","widgetType":"Text"})"},
    };
    for (const FieldCase& c : cases) {
        BuilderSelection selection = pickedWidget();
        selection.sourcePath = c.sourcePath;
        selection.line = c.line;
        selection.column = c.column;
        selection.bounds = c.bounds;
        const ScreenFeedbackMessage message(std::nullopt, {selection});
        EXPECT_EQ(dumped(message.toJson()["selections"][0]), mt(c.json)) << c.name;
        const bool kept = std::string_view(c.json).find("source") != std::string_view::npos;
        EXPECT_EQ(message.text().contains(mt("   위치  ")), kept) << c.name;
    }
}

TEST(ScreenFeedbackMessage, ClipsAncestorsAndCleansTheRequest)
{
    BuilderSelection selection = pickedWidget();
    for (int i = 1; i <= 45; ++i)
        selection.path.append(mt("W") + QString::number(i));
    selection.request = mt("첫 줄  \r\n\r\n\r\n\r\n\r\n\r\n둘째 줄\r\n셋째");
    const ScreenFeedbackMessage message(std::nullopt, {selection});
    const Json path = message.toJson()["selections"][0]["path"];
    ASSERT_EQ(path.size(), 40u);
    EXPECT_EQ(path[0], "…");
    EXPECT_EQ(path[1], "W7");
    EXPECT_EQ(path[39], "W45");
    EXPECT_TRUE(message.text().endsWith(mt("   요청  첫 줄\n       \n       둘째 줄\n       셋째"))) << message.text().toStdString();
}

TEST(ScreenFeedbackMessage, SizeLimitCountsUtf8Bytes)
{
    // "#1 [변경] Text\n   요청  " is 28 bytes; every Hangul syllable after it adds three.
    const QString head = mt("#1 [변경] Text\n   요청  ");
    ASSERT_EQ(head.toUtf8().size(), 28);
    struct SizeCase {
        QString request;
        qsizetype bytes;
        bool tooLarge;
    };
    const SizeCase cases[] = {
        {QString(10913, QChar(0xD55C)) + mt("a"), 32768, false},
        {QString(10913, QChar(0xD55C)) + mt("aa"), 32769, true},
    };
    for (const SizeCase& c : cases) {
        BuilderSelection selection = pickedWidget();
        selection.request = c.request;
        const ScreenFeedbackMessage message(std::nullopt, {selection});
        EXPECT_EQ(message.byteLength(), c.bytes);
        EXPECT_EQ(message.isTooLarge(), c.tooLarge);
    }
}

TEST(ScreenFeedbackMessage, DerivedFlagsAndSourceLines)
{
    const BuilderSelectionIntent question = BuilderSelectionIntent::question;
    EXPECT_FALSE(ScreenFeedbackMessage(std::nullopt, {}).questionsOnly());
    EXPECT_TRUE(ScreenFeedbackMessage(std::nullopt, {}).isEmpty());
    EXPECT_EQ(dumped(ScreenFeedbackMessage(std::nullopt, {}).toJson()), mt(R"({"selections":[]})"));
    EXPECT_FALSE(ScreenFeedbackMessage(std::nullopt, {pickedWidget(1), pickedWidget(2, question)}).questionsOnly());
    EXPECT_TRUE(ScreenFeedbackMessage(std::nullopt, {pickedWidget(1, question), pickedWidget(2, question)}).questionsOnly());
    EXPECT_EQ(ScreenFeedbackMessage(std::nullopt, {pickedWidget()}, true).screenshotCount(), 0);

    const auto at = [&](int number, const char* path, std::optional<int> line) {
        BuilderSelection selection = pickedWidget(number);
        selection.sourcePath = mt(path);
        selection.line = line;
        return selection;
    };
    const ScreenFeedbackMessage message(std::nullopt, {at(1, "b.dart", 9), at(2, "a.dart", std::nullopt), at(3, "b.dart", 2),
                                                       at(4, "./b.dart", 9), at(5, "/abs.dart", 1)});
    const ScreenFeedbackMessage::SourceLines expected{{mt("b.dart"), {9, 2}}, {mt("a.dart"), {}}};
    EXPECT_EQ(message.sourceLines(), expected);
    EXPECT_EQ(&message.text(), &message.text());
}

TEST(BuilderSelection, EqualityAndHashCoverEveryField)
{
    const BuilderSelection base = pickedWidget();
    BuilderSelection other = base;
    EXPECT_EQ(base, other);
    EXPECT_EQ(qHash(base), qHash(other));
    other.path = {mt("A")};
    EXPECT_NE(base, other);
    EXPECT_NE(qHash(base), qHash(other));
    other = base;
    other.bounds = BuilderSelectionBounds{std::numeric_limits<double>::quiet_NaN(), 1};
    EXPECT_NE(other, other);
    EXPECT_EQ(label(BuilderSelectionIntent::change), mt("변경"));
    EXPECT_EQ(label(BuilderSelectionIntent::question), mt("질문"));
}
