/*
 * Checks which base64 texts decode to a picture, and what the board reports for an issue that
 * carries one. The first test feeds the decoder a table of encoded files directly. The second puts
 * screenshots into seeded issues, opens them by id through the board and compares the reported
 * state with whether a picture is held. It depends on the fake service numbering issues from 1 in
 * seeding order.
 */
#include "customer_app/customer_feedback/customer_feedback_picture.h"

#include "customer_app/tests/customer_feedback/customer_feedback_fixture.h"
#include "customer_app/tests/support/customer_pictures.h"

namespace varnel::customer_app::testing {
namespace {

TEST(CustomerPicture, OnlyPngAndJpegWithinTheSideLimitAreDecoded)
{
    const QImage image = customerTestImage();
    // The side limit is inclusive: 8192 passes and 8193 fails, both with a height of 1. The 200 x
    // 100 picture comes from the same helper as the 20000 x 20000 one, so its success shows that
    // the large one is refused for its size and not for how it was built.
    const struct {
        const char* name;
        QString base64;
        bool shown;
    } cases[] = {
        {"PNG", QString::fromLatin1(encodedPicture(image, "png").toBase64()), true},
        {"JPEG", QString::fromLatin1(encodedPicture(image, "jpeg").toBase64()), true},
        {"GIF", QString::fromLatin1(gifBytes().toBase64()), false},
        {"SVG", QString::fromLatin1(svgBytes().toBase64()), false},
        {"a PNG of 20000 x 20000", QString::fromLatin1(blackPng(20000, 20000).toBase64()), false},
        {"a PNG of 200 x 100 made the same way", QString::fromLatin1(blackPng(200, 100).toBase64()), true},
        {"a real PNG 8193 wide", QString::fromLatin1(encodedPicture(customerTestImage(8193, 1), "png").toBase64()), false},
        {"a real PNG 8192 wide", QString::fromLatin1(encodedPicture(customerTestImage(8192, 1), "png").toBase64()), true},
        {"a GIF named as PNG by its first bytes", QString::fromLatin1((QByteArray("\x89PNG\r\n\x1a\n", 8) + gifBytes()).toBase64()), false},
        {"no base64", QStringLiteral("이미지"), false},
        {"base64 with a stray character", QString::fromLatin1(encodedPicture(image, "png").toBase64()) + u'*', false},
        {"empty", QString(), false},
    };
    for (const auto& c : cases) {
        const std::optional<QImage> decoded = decodeCustomerScreenshot(c.base64);
        EXPECT_EQ(decoded.has_value(), c.shown) << c.name;
    }
    // QImage equality also compares the pixel format, so the decoded picture is converted before
    // it is compared with the source.
    EXPECT_EQ(decodeCustomerScreenshot(QString::fromLatin1(encodedPicture(image, "png").toBase64()))->convertToFormat(QImage::Format_RGB32),
              image);
}

class CustomerFeedbackScreenshotTest : public CustomerFeedbackFixture {};

TEST_F(CustomerFeedbackScreenshotTest, AnOpenIssueShowsItsPictureOrSaysItCannot)
{
    const struct {
        const char* name;
        Json screenshot;
        const char* state;
    } cases[] = {{"none", nullptr, "none"},
                 {"PNG", encodedPicture(customerTestImage(), "png").toBase64().toStdString(), "image"},
                 {"GIF", gifBytes().toBase64().toStdString(), "unreadable"},
                 {"huge", pngHeaderClaiming(20000, 20000).toBase64().toStdString(), "unreadable"}};
    Json issues = Json::array();
    for (const auto& c : cases)
        issues.push_back(Json{{"title", c.name}, {"authorEmail", kCustomer}, {"screenshot", c.screenshot}});
    fake->seed(Json{{"feedbackIssues", issues}});
    showBoard(customerId);
    // Raised before each call, so the first row opens issue 1 and the fourth opens issue 4.
    qint64 id = 0;
    for (const auto& c : cases) {
        board->openIssueById(++id);
        settle();
        EXPECT_EQ(board->screenshotState(), QLatin1String(c.state)) << c.name;
        EXPECT_EQ(board->screenshot().isNull(), QLatin1String(c.state) != u"image") << c.name;
    }
}

} // namespace
} // namespace varnel::customer_app::testing
