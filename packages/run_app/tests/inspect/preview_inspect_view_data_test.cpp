/*
 * Checks the maps that selectionData and annotationData prepare for the views: sizes, locations
 * and labels arrive as finished texts, and an annotation carries its selection as a nested map.
 * These are plain calls, with no fixture or event loop.
 */
#include "run_app/inspect/preview_inspect_view_data.h"

#include <gtest/gtest.h>

namespace varnel::run_app {
namespace {

using namespace varnel::preview_inspector;

TEST(PreviewInspectViewData, DerivesTheShownTextsOfAPick)
{
    struct Case {
        const char* name;
        PreviewSelection selection;
        const char* size;
        const char* location;
        const char* fileLine;
    };
    const PreviewSourceLocation nested{QStringLiteral("lib/src/home/page.dart"), 42, 9};
    const PreviewSourceLocation top{QStringLiteral("main.dart"), 3, 1};
    // A size of 119.5 by 47.4 becomes "120×47", and a width of 0.2 becomes "0". `location` keeps
    // path, line and column, while fileLine drops the folders and the column:
    // lib/src/home/page.dart:42:9 gives page.dart:42.
    const Case cases[] = {
        {"rounded half away from zero", {.valueId = QStringLiteral("a"), .widgetType = QStringLiteral("Card"), .location = nested,
                                         .bounds = PreviewBounds{119.5, 47.4}},
         "120×47", "lib/src/home/page.dart:42:9", "page.dart:42"},
        {"a file at the root", {.valueId = QStringLiteral("b"), .widgetType = QStringLiteral("App"), .location = top,
                                .bounds = PreviewBounds{0.2, 800}},
         "0×800", "main.dart:3:1", "main.dart:3"},
        {"neither bounds nor location", {.valueId = QStringLiteral("c"), .widgetType = QStringLiteral("RichText")}, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QVariantMap data = selectionData(c.selection);
        // An absent key also reads as an empty string, so the last case holds whether a text is
        // left out or empty; hasLocation tells the difference for the location.
        EXPECT_EQ(data.value(QStringLiteral("size")).toString(), QString::fromUtf8(c.size));
        EXPECT_EQ(data.value(QStringLiteral("location")).toString(), QString::fromUtf8(c.location));
        EXPECT_EQ(data.value(QStringLiteral("fileLine")).toString(), QString::fromUtf8(c.fileLine));
        EXPECT_EQ(data.value(QStringLiteral("hasLocation")).toBool(), c.selection.location.has_value());
        EXPECT_EQ(data.value(QStringLiteral("text")).toString(), QString());
    }
}

TEST(PreviewInspectViewData, AnnotationCarriesItsIntentByNameAndLabel)
{
    const PreviewAnnotation annotation{.number = 2, .intent = PreviewAnnotationIntent::question, .request = QStringLiteral("why?"),
                                       .selection = {.valueId = QStringLiteral("a"), .widgetType = QStringLiteral("Text"), .text = QStringLiteral("Hi")},
                                       .stale = true};
    const QVariantMap data = annotationData(annotation);
    EXPECT_EQ(data.value(QStringLiteral("number")).toInt(), 2);
    // The intent comes twice: an untranslated name for code to compare, and a Korean label to
    // show.
    EXPECT_EQ(data.value(QStringLiteral("intent")).toString(), QStringLiteral("question"));
    EXPECT_EQ(data.value(QStringLiteral("intentLabel")).toString(), QStringLiteral("질문"));
    EXPECT_TRUE(data.value(QStringLiteral("stale")).toBool());
    EXPECT_EQ(data.value(QStringLiteral("selection")).toMap().value(QStringLiteral("text")).toString(), QStringLiteral("Hi"));
}

} // namespace
} // namespace varnel::run_app
