/*
 * Checks the value behaviour of a preview annotation: equality, hashing, and the texts its intents
 * turn into.
 */
#include "run_app/inspect/preview_annotation.h"

#include <gtest/gtest.h>

using namespace varnel::run_app;
using varnel::preview_inspector::PreviewSelection;

namespace {

// Builds a fresh but equal value on each call, so comparing two results tests contents rather than
// identity.
PreviewAnnotation sample()
{
    return PreviewAnnotation{.number = 1,
                             .intent = PreviewAnnotationIntent::change,
                             .request = QStringLiteral("더 크게"),
                             .selection = PreviewSelection{.valueId = QStringLiteral("v1"), .widgetType = QStringLiteral("Text")}};
}

} // namespace

TEST(PreviewAnnotationTest, EqualityAndHashCoverEveryField)
{
    const PreviewAnnotation base = sample();
    EXPECT_EQ(base, sample());
    EXPECT_EQ(qHash(base), qHash(sample()));

    // Each variant departs from the base in one field, so a field left out of the comparison or
    // the hash fails on its own.
    PreviewAnnotation otherSelection = sample();
    otherSelection.selection.valueId = QStringLiteral("v2");
    PreviewAnnotation otherIntent = sample();
    otherIntent.intent = PreviewAnnotationIntent::question;
    PreviewAnnotation otherRequest = sample();
    otherRequest.request = QStringLiteral("더 작게");
    for (const PreviewAnnotation& other :
         {base.withStale(true), base.withNumber(2), otherSelection, otherIntent, otherRequest}) {
        // The variant's text goes into the failure message, since the loop gives no other hint
        // which field was missed.
        EXPECT_NE(base, other) << other.toString().toStdString();
        EXPECT_NE(qHash(base), qHash(other)) << other.toString().toStdString();
    }
}

TEST(PreviewAnnotationTest, IntentTextsAndLabels)
{
    EXPECT_EQ(toString(PreviewAnnotationIntent::change), QStringLiteral("PreviewAnnotationIntent.change"));
    EXPECT_EQ(toString(PreviewAnnotationIntent::question), QStringLiteral("PreviewAnnotationIntent.question"));
    // Labels are the Korean words for the two intents, separate from the qualified names above.
    EXPECT_EQ(labelOf(PreviewAnnotationIntent::change), QStringLiteral("변경"));
    EXPECT_EQ(labelOf(PreviewAnnotationIntent::question), QStringLiteral("질문"));
}
