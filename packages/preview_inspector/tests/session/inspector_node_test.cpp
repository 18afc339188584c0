/*
 * Checks how a widget node from the inspector's JSON is read. A node without a usable id, or with
 * a file that is not text, is refused as a whole; weaker faults in other fields only leave those
 * fields unset or at a default.
 */
#include "preview_inspector/session/inspector_node.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::preview_inspector;

// The runtime type wins over the description. A description is cut at its key, so Foo-[<'k'>]
// gives Foo, but -[x] has nothing in front and stays whole. Empty text counts as missing and ends
// in "Widget".
TEST(InspectorNode, NamesTheWidgetTypeFromTheRuntimeTypeOrTheDescription)
{
    struct Case {
        const char* json;
        const char* type;
    } cases[] = {
        {R"({"valueId":"a","widgetRuntimeType":"Column","description":"Row"})", "Column"},
        {R"({"valueId":"a","description":"Foo-[<'k'>]"})", "Foo"},
        {R"({"valueId":"a","description":"-[x]"})", "-[x]"},
        {R"({"valueId":"a","description":"Plain"})", "Plain"},
        {R"({"valueId":"a","widgetRuntimeType":"","description":""})", "Widget"},
        {R"({"valueId":"a"})", "Widget"},
    };
    for (const Case& c : cases) {
        const auto node = InspectorNode::tryParse(parseJson(c.json));
        ASSERT_TRUE(node) << c.json;
        EXPECT_EQ(node->widgetType, QString::fromUtf8(c.type)) << c.json;
    }
}

TEST(InspectorNode, RefusesNodesWithoutAnIdOrWithAFileThatIsNoText)
{
    for (const char* json : {R"(null)", R"([])", R"({"valueId":""})", R"({"valueId":7})",
                             R"({"valueId":"a","creationLocation":{"file":42,"line":1,"column":2}})",
                             R"({"valueId":"a","creationLocation":{"file":{"x":1}}})"})
        EXPECT_FALSE(InspectorNode::tryParse(parseJson(json))) << json;
}

TEST(InspectorNode, ReadsTheCreationPlaceLeniently)
{
    // Numbers may come as text or as fractions: "12" is read as 12, and 4.9 is cut to 4, not
    // rounded.
    const auto node = InspectorNode::tryParse(parseJson(
        R"({"valueId":"a","createdByLocalProject":true,"creationLocation":{"file":"file:///p/lib/a.dart","line":"12","column":4.9}})"));
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->createdByLocalProject);
    EXPECT_EQ(node->file, QStringLiteral("file:///p/lib/a.dart"));
    EXPECT_EQ(node->line, 12);
    EXPECT_EQ(node->column, 4);

    // The text "true" is not taken for the boolean. A null file is merely absent, unlike the
    // number 42 above, which refuses the node.
    const auto loose = InspectorNode::tryParse(
        parseJson(R"({"valueId":"a","createdByLocalProject":"true","creationLocation":{"file":null,"line":"x","column":[1]}})"));
    ASSERT_TRUE(loose);
    EXPECT_FALSE(loose->createdByLocalProject);
    EXPECT_FALSE(loose->file);
    EXPECT_FALSE(loose->line);
    EXPECT_FALSE(loose->column);
}

TEST(InspectorNode, ParsesChildrenOnlyOnRequestAndDropsTheBadOnes)
{
    // Two of the four children are bad, one by its empty id and one by its numeric file. They are
    // left out without spoiling their siblings or the root.
    const Json json = parseJson(R"({"valueId":"root","children":[{"valueId":"a","children":[{"valueId":"a1"}]},
        {"valueId":""},{"valueId":"b","creationLocation":{"file":1}},{"valueId":"c"}]})");
    // Children are left unread unless asked for by the second argument.
    EXPECT_TRUE(InspectorNode::tryParse(json)->children.isEmpty());
    const auto tree = InspectorNode::tryParse(json, true);
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->children.size(), 2);
    EXPECT_EQ(tree->children[0].valueId, QStringLiteral("a"));
    // The request is passed down, so grandchildren are read as well.
    EXPECT_EQ(tree->children[0].children[0].valueId, QStringLiteral("a1"));
    EXPECT_EQ(tree->children[1].valueId, QStringLiteral("c"));
}
