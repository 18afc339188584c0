/*
 * Feeds hand-built byte streams to the decoder and checks which messages come out, what stays
 * buffered and when an exception is raised. One helper wraps a body in a header block; the other
 * reduces messages to their ids, so a lost, extra or reordered message shows as a different list.
 * Decoders are built fresh for each stream, because leftover bytes carry over between decode
 * calls.
 */
#include "lsp/wire/lsp_message_decoder.h"

#include <gtest/gtest.h>

using namespace varnel;
using varnel::Json;
using lsp::LspFrameOverflow;
using lsp::LspMessage;
using lsp::LspMessageDecoder;

namespace {

// An empty header argument selects the computed length line, so an empty header block cannot be
// built here. A given header replaces that line and is not checked against the body.
QByteArray frame(const QByteArray& body, const QByteArray& header = {})
{
    return (header.isEmpty() ? QByteArrayLiteral("Content-Length: ") + QByteArray::number(body.size()) : header) + "\r\n\r\n" + body;
}

// Every message passed in needs a numeric id: a missing one reads as null, and get<int> throws on
// that.
QList<int> ids(const QList<LspMessage>& messages)
{
    QList<int> out;
    for (const auto& message : messages)
        out.append(message.id().get<int>());
    return out;
}

} // namespace

TEST(LspMessageDecoder, EncodesCompactBodyWithByteLength)
{
    Json message = Json::object();
    message["jsonrpc"] = "2.0";
    message["method"] = "x";
    message["params"] = Json{{"text", "한글"}};
    const QByteArray body = QByteArrayLiteral("{\"jsonrpc\":\"2.0\",\"method\":\"x\",\"params\":{\"text\":\"한글\"}}");
    EXPECT_EQ(LspMessageDecoder::encode(message), "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    EXPECT_EQ(body.size(), 57) << "51 ASCII bytes and two Hangul syllables of three bytes each";
}

TEST(LspMessageDecoder, FrameSplitAtEveryByteGivesOneMessage)
{
    const QByteArray whole = frame(QByteArrayLiteral("{\"id\":7,\"result\":\"ß한\"}"));
    // Cuts 1 to 46 of this 47-byte frame fall inside the length digits, the terminator and the
    // multi-byte characters in turn, covering both the search resumed across chunks and the wait
    // for a full body.
    for (qsizetype cut = 1; cut < whole.size(); ++cut) {
        LspMessageDecoder decoder;
        EXPECT_TRUE(decoder.decode(whole.left(cut)).isEmpty()) << cut;
        const auto messages = decoder.decode(whole.mid(cut));
        ASSERT_EQ(messages.size(), 1) << cut;
        EXPECT_EQ(messages[0].result(), Json("ß한"));
        EXPECT_EQ(decoder.bufferedBytes(), 0);
    }
}

TEST(LspMessageDecoder, SeveralFramesInOneChunkKeepTheirOrder)
{
    LspMessageDecoder decoder;
    const auto messages = decoder.decode(frame("{\"id\":1}") + frame("{\"id\":2}") + frame("{\"id\":3}") + "Content-Len");
    EXPECT_EQ(ids(messages), (QList<int>{1, 2, 3}));
    // The unfinished header name is 11 bytes; the three complete frames are gone.
    EXPECT_EQ(decoder.bufferedBytes(), 11);
}

TEST(LspMessageDecoder, HeaderVariantsAndBadBodies)
{
    // The body {"id":1} is 8 bytes, so 8 and +0x8 both frame it exactly. Rows that drop a body add
    // a second frame, whose id appears only if the announced bytes were removed exactly. In the
    // non-numeric row the leftover body joins the next header line, whose first colon now follows
    // "id", so no length is found there either.
    const struct {
        const char* name;
        QByteArray stream;
        QList<int> ids;
    } cases[] = {
        {"any case and spaces", frame("{\"id\":1}", "  content-LENGTH :  8 "), {1}},
        {"content type before", frame("{\"id\":1}", "Content-Type: application/json\r\nContent-Length: 8"), {1}},
        {"content type after", frame("{\"id\":1}", "Content-Length: 8\r\nContent-Type: x"), {1}},
        {"hexadecimal and sign", frame("{\"id\":1}", "Content-Length: +0x8"), {1}},
        {"first length decides", frame("{\"id\":1}", "Content-Length: 8\r\nContent-Length: 99"), {1}},
        {"line without colon skipped", frame("{\"id\":1}", "garbage\r\nContent-Length: 8"), {1}},
        {"array body dropped", frame("[1,2]") + frame("{\"id\":2}"), {2}},
        {"number body dropped", frame("42") + frame("{\"id\":2}"), {2}},
        {"not json dropped", frame("{oops") + frame("{\"id\":2}"), {2}},
        {"bad utf-8 dropped", frame("{\"a\":\"\xff\"}") + frame("{\"id\":2}"), {2}},
        // Nested past what a copy of the value can recurse through.
        {"deep nesting dropped", frame("{\"a\":" + QByteArray(20000, '[') + QByteArray(20000, ']') + "}") + frame("{\"id\":2}"), {2}},
        // The header block goes; what followed is read as the start of the next header block.
        {"non-numeric length", frame("{\"id\":1}", "Content-Length: eight") + frame("{\"id\":2}"), {}},
        {"non-numeric then clean", frame("", "Content-Length: eight") + frame("{\"id\":2}"), {2}},
        {"no length at all", frame("", "Content-Type: x") + frame("{\"id\":3}"), {3}},
        {"negative length is none", frame("", "Content-Length: -5") + frame("{\"id\":4}"), {4}},
    };
    for (const auto& c : cases) {
        LspMessageDecoder decoder;
        EXPECT_EQ(ids(decoder.decode(c.stream)), c.ids) << c.name;
    }
}

TEST(LspMessageDecoder, ChunkEndingAfterTheTerminatorWaitsForTheBody)
{
    LspMessageDecoder decoder;
    EXPECT_TRUE(decoder.decode("Content-Length: 8\r\n\r\n").isEmpty());
    // 17 header bytes plus the 4-byte terminator: the header is kept until its body is complete.
    EXPECT_EQ(decoder.bufferedBytes(), 21);
    EXPECT_EQ(ids(decoder.decode("{\"id\":5}")), (QList<int>{5}));
}

TEST(LspMessageDecoder, BufferBeyondTheBoundIsCut)
{
    // The 24 header bytes plus 30 make 54, within the bound of 64; the next 30 reach 84 and raise.
    LspMessageDecoder decoder(64);
    EXPECT_TRUE(decoder.decode("Content-Length: 1000\r\n\r\n").isEmpty());
    EXPECT_TRUE(decoder.decode(QByteArray(30, 'x')).isEmpty());
    EXPECT_THROW(decoder.decode(QByteArray(30, 'x')), LspFrameOverflow);
    EXPECT_EQ(decoder.bufferedBytes(), 0);

    LspMessageDecoder headerless(64);
    EXPECT_THROW(headerless.decode(QByteArray(65, 'h')), LspFrameOverflow);

    // Complete frames delivered in the same chunk are not held against the bound.
    LspMessageDecoder large(64);
    // The 117-byte body makes a 140-byte frame, over twice the bound, but it leaves the buffer
    // before the size is compared.
    const QByteArray body = "{\"id\":1,\"pad\":\"" + QByteArray(100, 'p') + "\"}";
    EXPECT_EQ(ids(large.decode(frame(body))), (QList<int>{1}));
}

TEST(LspMessage, ViewsReadMembersAndRejectWrongTypes)
{
    const LspMessage plain(Json::parse(R"({"id":3,"result":null,"params":{"a":1}})"));
    EXPECT_EQ(plain.id(), Json(3));
    EXPECT_FALSE(plain.method().has_value());
    EXPECT_TRUE(plain.has("result"));
    EXPECT_EQ(plain.params()->at("a"), Json(1));
    EXPECT_FALSE(plain.error().has_value());
    EXPECT_TRUE(LspMessage(Json::object()).id().is_null());

    const LspMessage bad(Json::parse(R"({"method":5,"params":[1],"error":"x"})"));
    EXPECT_THROW(bad.method(), varnel::FormatError);
    EXPECT_THROW(bad.params(), varnel::FormatError);
    EXPECT_THROW(bad.error(), varnel::FormatError);
}
