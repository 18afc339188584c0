/*
 * Pins down the exact bytes that get signed. Feed JSON is parsed into a release descriptor or
 * index, which writes its own canonical form, and that form is compared with golden vectors or
 * with the bytes of an altered document. The later tests call the sorting and writing steps
 * directly, to fix key order and escapes without the feed types in between.
 */
#include "desktop_updater/signing/canonical_json.h"

#include "desktop_updater/feed/release_descriptor.h"
#include "desktop_updater/feed/release_index.h"
#include "desktop_updater/tests/signing/golden_vectors.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::desktop_updater;

namespace {

// Goes through the descriptor type rather than sorting the raw JSON, so defaults are filled in and
// unknown keys drop out before the bytes are made.
QByteArray descriptorBytes(const Json& json)
{
    return ReleaseDescriptor::fromJson(json).canonicalSignatureBytes();
}

} // namespace

TEST(CanonicalJson, GoldenVectorsMatchByteForByte)
{
    EXPECT_EQ(descriptorBytes(parseJson(golden::descriptor)), QByteArray(golden::descriptorCanonical));
    EXPECT_EQ(ReleaseIndex::fromJson(parseJson(golden::index)).canonicalSignatureBytes(), QByteArray(golden::indexCanonical));
}

TEST(CanonicalJson, BytesFollowKnownValuesOnly)
{
    const Json original = parseJson(golden::descriptor);
    const QByteArray bytes = descriptorBytes(original);

    // Reordered keys, other white space and unknown keys change nothing.
    Json reordered = Json::object();
    std::vector<std::string> keys;
    for (auto it = original.begin(); it != original.end(); ++it)
        keys.push_back(it.key());
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        reordered[*it] = original[*it];
    reordered["anotherUnknown"] = {{"x", 1}};
    EXPECT_EQ(descriptorBytes(reordered), bytes);
    EXPECT_EQ(descriptorBytes(parseJson(QByteArray::fromStdString(original.dump(4)))), bytes);
    // The signature's own value is never signed.
    Json resigned = original;
    resigned["signature"]["value"] = "b3RoZXI=";
    EXPECT_EQ(descriptorBytes(resigned), bytes);

    // A changed known value, or a removed key whose default differs from the signed value, changes them.
    const Json changes[] = {Json{{"version", "2.0.1"}}, Json{{"artifact", {{"length", 1025}}}},
                            Json{{"generatedAt", nullptr}}, Json{{"signature", {{"publicKeyId", "k2"}}}}};
    for (const Json& patch : changes) {
        SCOPED_TRACE(patch.dump());
        Json changed = original;
        // A merge patch works key by key: the length patch keeps the other artifact fields, and a
        // null removes generatedAt.
        changed.merge_patch(patch);
        EXPECT_NE(descriptorBytes(changed), bytes);
    }
    Json withChannel = original;
    withChannel["channel"] = "stable";
    EXPECT_EQ(descriptorBytes(withChannel), bytes) << "a written default signs like a left-out one";
}

TEST(CanonicalJson, SortsKeysByUtf16CodeUnits)
{
    // The last two top-level keys tell UTF-16 order from UTF-8 order. U+1F600 starts with the unit
    // D83D, below FF01, so it sorts first, while its UTF-8 lead byte F0 is above EF.
    const Json value = {{"sha256Thumbprints", 1}, {"sha256", 2}, {"a", 3}, {"B", 4},
                        {"\xef\xbc\x81", 5},     // U+FF01
                        {"\xf0\x9f\x98\x80", 6}, // U+1F600, a surrogate pair before U+FF01
                        {"nested", {{"z", 1}, {"y", {{"b", 1}, {"a", 2}}}}}};
    EXPECT_EQ(canonicalJsonBytes(sortJsonValue(value)),
              QByteArray("{\"B\":4,\"a\":3,\"nested\":{\"y\":{\"a\":2,\"b\":1},\"z\":1},\"sha256\":2,\"sha256Thumbprints\":1,"
                         "\"\xf0\x9f\x98\x80\":6,\"\xef\xbc\x81\":5}"));
    // Arrays keep their element order; only the objects inside them are sorted.
    EXPECT_EQ(sortJsonValue(Json::array({Json{{"b", 1}, {"a", 2}}, 3})).dump(), R"([{"a":2,"b":1},3])");
}

TEST(CanonicalJson, WritesTheSignersEscapes)
{
    // The literal is split after \x1f because a hex escape would otherwise take in the following
    // b. The slash and the non-ASCII character must come out unescaped.
    const Json value = Json::array({std::string("a\x1f" "b\tc\"d\\e/f\b\f\n\r") + "\xed\x95\x9c", true, nullptr, -12});
    EXPECT_EQ(canonicalJsonBytes(value), QByteArray("[\"a\\u001fb\\tc\\\"d\\\\e/f\\b\\f\\n\\r\xed\x95\x9c\",true,null,-12]"));
}
