/*
 * Checks that VARNEL_ENUM gives an enum printable names and that parseEnum turns the bare value
 * name, without the type prefix, back into the value.
 */
#include "base/enum_text.h"

#include <gtest/gtest.h>

namespace sample {
VARNEL_ENUM(Weather, sunny, cloudy, rainy)
VARNEL_ENUM(Construct, module, concept_)
}

using varnel::parseEnum;

TEST(EnumText, PrintsTypeDotValueAndParsesStoredNames)
{
    EXPECT_EQ(toString(sample::Weather::cloudy), QStringLiteral("Weather.cloudy"));
    EXPECT_EQ(enumName(sample::Weather::rainy), QStringLiteral("rainy"));
    EXPECT_EQ(parseEnum<sample::Weather>(u"sunny"), sample::Weather::sunny);
    EXPECT_FALSE(parseEnum<sample::Weather>(u"Weather.sunny"));
    EXPECT_EQ(varnel::enumCount<sample::Weather>(), 3);
}

TEST(EnumText, LeavesOutTheUnderscoreOfAKeywordValue)
{
    EXPECT_EQ(toString(sample::Construct::concept_), QStringLiteral("Construct.concept"));
    EXPECT_EQ(parseEnum<sample::Construct>(u"concept"), sample::Construct::concept_);
    // The underscore belongs only to the C++ identifier, so a stored name that carries it is
    // refused instead of being a second spelling.
    EXPECT_FALSE(parseEnum<sample::Construct>(u"concept_"));
}
