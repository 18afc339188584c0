/*
 * Checks the reader that sorts a raw frame into an answer, a stream notification or nothing. Where
 * an id can still be found, an unreadable answer becomes an error for that id, so the request
 * waiting for it can fail instead of hanging; frames that belong to no request are dropped.
 */
#include "preview_inspector/service/vm_service_frame.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::preview_inspector;

TEST(VmServiceFrame, ReadsAnswersErrorsAndStreamEvents)
{
    auto frame = readVmServiceFrame(R"({"jsonrpc":"2.0","result":{"type":"VM"},"id":"7"})");
    auto* response = std::get_if<VmServiceResponse>(&frame);
    ASSERT_TRUE(response);
    // Ids come out as text whichever way they were written: the string "7" here and the number 8
    // below.
    EXPECT_EQ(response->id, QStringLiteral("7"));
    EXPECT_EQ(response->result, (Json{{"type", "VM"}}));

    frame = readVmServiceFrame(R"({"jsonrpc":"2.0","id":8,"error":{"code":103,"message":"Stream already subscribed"}})");
    response = std::get_if<VmServiceResponse>(&frame);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->id, QStringLiteral("8"));
    EXPECT_EQ(response->error, (std::pair{103, QStringLiteral("Stream already subscribed")}));

    frame = readVmServiceFrame(
        R"({"jsonrpc":"2.0","method":"streamNotify","params":{"streamId":"Isolate","event":{"kind":"IsolateExit"}}})");
    const auto* notification = std::get_if<VmServiceNotification>(&frame);
    ASSERT_TRUE(notification);
    EXPECT_EQ(notification->streamId, QStringLiteral("Isolate"));
    EXPECT_EQ(notification->event["kind"], "IsolateExit");
}

TEST(VmServiceFrame, RefusesOversizedAndBrokenAnswersForTheirIdAndDropsTheRest)
{
    // Past the limit the answer is refused, with the id found at its end, as the service writes it.
    const QByteArray big = R"({"jsonrpc":"2.0","result":{"tree":")" + QByteArray(200, 'x') + R"("},"id":"3"})";
    // The 200 filler bytes alone pass the limit of 100, so the result is not delivered, yet the
    // answer still reaches request 3 as an error.
    auto frame = readVmServiceFrame(big, 100);
    const auto* refused = std::get_if<VmServiceResponse>(&frame);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->id, QStringLiteral("3"));
    ASSERT_TRUE(refused->error);
    EXPECT_TRUE(refused->error->second.contains(QStringLiteral("larger than 100 bytes")));
    EXPECT_TRUE(std::holds_alternative<VmServiceResponse>(readVmServiceFrame(big, big.size())));

    // The array is broken, so the JSON cannot be parsed, but the id in front of it is still
    // recovered.
    frame = readVmServiceFrame(R"({"id":"4","result":{"a":[1,2,}})");
    refused = std::get_if<VmServiceResponse>(&frame);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->id, QStringLiteral("4"));
    EXPECT_TRUE(refused->error);

    // The limit of 20 sends the longer frames down the oversized way too. The one with a nested id
    // has 21 bytes, and an id inside an inner object must not be taken for the frame's own.
    for (const char* dropped : {R"([1,2])", R"("text")", R"(7)", R"({"result":1})", R"({"id":{"x":1},"result":1})",
                                R"({"method":"streamNotify","params":{"streamId":1,"event":{}}})", R"({"nested":{"id":"5"}})", "{"})
        EXPECT_TRUE(std::holds_alternative<std::monostate>(readVmServiceFrame(dropped, 20))) << dropped;
}
