/*
 * Tests the issue form's model without a scene, together with the metadata stripping and the field
 * table it relies on. The usual path is to build a form, attach a file through the scripted
 * dialog, fill in the texts and run submit to its end. The outcome is then read from the model and
 * from what the fake service received or stored. Pictures are written to a temporary folder first,
 * because the model takes a path and reads the file itself.
 */
#include "customer_app/customer_issue_form/customer_issue_form.h"

#include "customer_app/customer_issue_form/customer_issue_fields.h"
#include "customer_app/customer_issue_form/customer_issue_screenshot.h"
#include "customer_app/tests/customer_feedback/customer_feedback_fixture.h"
#include "customer_app/tests/support/customer_pictures.h"

#include <QTemporaryDir>
#include <sys/stat.h>

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;

// Shown both for a file that is too large and for one of another type, whatever its extension
// says.
const QString sizeRefusal = QStringLiteral("스크린샷은 1MB 이하의 PNG 또는 JPEG를 선택해 주세요.");
const QString createFailure = QStringLiteral("등록하지 못했습니다. 잠시 후 다시 시도해 주세요. 입력한 내용은 유지됩니다.");

// The markers of a JPEG's segments before its scan.
QList<uchar> jpegMarkers(const QByteArray& jpeg)
{
    QList<uchar> markers;
    // Skips the two-byte start marker, which has no length field.
    qsizetype at = 2;
    // Four bytes are needed for a step: 0xFF, the marker and a two-byte length. A truncated or
    // malformed file ends the walk with the markers found so far.
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xFF) {
        const uchar marker = uchar(jpeg[at + 1]);
        markers.append(marker);
        // The start of scan is followed by compressed data, which cannot be walked as segments.
        if (marker == 0xDA)
            break;
        // The length counts its own two bytes but not the marker's two. A segment at 2 with a
        // length of 16 is therefore followed by one at 20.
        at += 2 + qFromBigEndian<quint16>(jpeg.constData() + at + 2);
    }
    return markers;
}

class CustomerIssueFormTest : public CustomerFeedbackFixture {
protected:
    // The base class comes first, since signing in needs the service and the customer id it
    // creates.
    void SetUp() override
    {
        CustomerFeedbackFixture::SetUp();
        signInAs(customerId);
    }

    // Each call gives an independent model, all on the fixture's service and its scripted file
    // dialog.
    std::unique_ptr<CustomerIssueFormModel> form(const char* kind = "bug")
    {
        return std::make_unique<CustomerIssueFormModel>(service.get(), QString::fromLatin1(kind), filePicker);
    }

    // The file is closed when the function returns, so the bytes are on disk before a model opens
    // the path.
    QString file(const char* name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    // Runs the whole attach to its end. A path without a value stands for a cancelled dialog.
    void attach(CustomerIssueFormModel& model, std::optional<QString> path)
    {
        pickAnswer = std::move(path);
        varnel::testing::runTask(model.attach());
    }

    QTemporaryDir folder;
};

TEST_F(CustomerIssueFormTest, AScreenshotIsTakenUpToOneMegabyteAndOnlyAsPngOrJpeg)
{
    // The limit is inclusive: 1024 x 1024 = 1,048,576 bytes are taken and one more is refused. The
    // renamed files show that the content decides and not the extension.
    const struct {
        const char* name;
        const char* file;
        QByteArray bytes;
        bool taken;
    } cases[] = {
        {"a JPEG of exactly 1,048,576 bytes", "exact.jpg", jpegOfSize(1048576), true},
        {"one byte more", "over.jpg", jpegOfSize(1048577), false},
        {"a GIF renamed .png", "moving.png", gifBytes(), false},
        {"an SVG renamed .png", "drawing.png", svgBytes(), false},
        {"a PNG", "shot.png", encodedPicture(customerTestImage(), "png"), true},
    };
    for (const auto& c : cases) {
        // A new model for each row, so that no screenshot or failure carries over from the row
        // before.
        auto model = form();
        attach(*model, file(c.file, c.bytes));
        EXPECT_EQ(model->hasScreenshot(), c.taken) << c.name;
        EXPECT_EQ(model->failureText(), c.taken ? std::nullopt : std::optional<QString>(sizeRefusal)) << c.name;
        EXPECT_EQ(model->previewShown(), c.taken) << c.name;
        EXPECT_FALSE(model->busy()) << c.name;
    }
    // The recorded request is the dialog's label, a colon and the extensions joined by commas.
    EXPECT_EQ(pickRequests.first(), QStringLiteral("PNG / JPEG:png,jpg,jpeg"));

    // A name that is missing, or a pipe that would block the reading, cannot be opened.
    const QString pipe = folder.filePath(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& path : {folder.filePath(QStringLiteral("missing.png")), pipe}) {
        auto model = form();
        attach(*model, path);
        EXPECT_EQ(model->failureText(), QStringLiteral("파일을 열지 못했습니다. 다시 선택해 주세요.")) << path.toStdString();
        EXPECT_FALSE(model->hasScreenshot());
    }
}

TEST_F(CustomerIssueFormTest, AJpegWithAGpsPositionReachesTheServiceWithoutItsMetadataAndWithItsPixels)
{
    const QImage image = customerTestImage();
    const QByteArray plain = encodedPicture(image, "jpeg", QStringLiteral("camera comment"));
    const QByteArray tagged = withJpegSegment(plain, 0xE1, gpsExif());
    // Confirms that the input really holds an APP1 segment, where Exif data lives, and a comment
    // segment. Without this, their absence after sending would prove nothing.
    ASSERT_TRUE(jpegMarkers(tagged).contains(0xE1));
    ASSERT_TRUE(jpegMarkers(tagged).contains(0xFE));

    auto model = form();
    attach(*model, file("phone.jpg", tagged));
    model->title()->setText(QStringLiteral("사진"));
    model->description()->setText(QStringLiteral("위치가 담긴 사진"));
    varnel::testing::runTask(model->submit());
    ASSERT_TRUE(model->result());

    const Json issue = *fake->feedbackIssue(*model->result());
    const QByteArray sent = QByteArray::fromBase64(QByteArray::fromStdString(issue["screenshot"].get<std::string>()));
    EXPECT_FALSE(jpegMarkers(sent).contains(0xE1));
    EXPECT_FALSE(jpegMarkers(sent).contains(0xFE));
    // Searches the whole file, so it also covers bytes after the scan starts, where the marker
    // walk stops.
    EXPECT_FALSE(sent.contains("Exif"));
    QImage original;
    ASSERT_TRUE(original.loadFromData(tagged, "jpeg"));
    QImage received;
    ASSERT_TRUE(received.loadFromData(sent, "jpeg"));
    // The comparison is with the decoded input and not with the source image, because JPEG is
    // lossy. Encoding the picture again would be likely to change pixels, so equality points to
    // the compressed data being passed on as it was.
    EXPECT_EQ(received, original);
}

TEST(CustomerIssueScreenshot, APngLosesItsTextAndTimeChunksButNotItsPixels)
{
    const QImage image = customerTestImage();
    const QByteArray tagged = encodedPicture(image, "png", QStringLiteral("서울시 어딘가"));
    // A PNG can hold text in any of these three chunk types, so the test accepts whichever the
    // encoder chose.
    ASSERT_TRUE(tagged.contains("tEXt") || tagged.contains("iTXt") || tagged.contains("zTXt"));
    const std::optional<QByteArray> stripped = withoutPictureMetadata(tagged);
    ASSERT_TRUE(stripped);
    EXPECT_FALSE(stripped->contains("tEXt") || stripped->contains("iTXt") || stripped->contains("zTXt"));
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(*stripped, "png"));
    // PNG is lossless, so here the result can be compared with the source image itself.
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), image);
    // The closing IEND chunk is 12 bytes long, so cutting 20 removes it and the last 8 bytes of
    // the chunk before it.
    EXPECT_EQ(withoutPictureMetadata(tagged.left(tagged.size() - 20)), std::nullopt) << "a cut file has a broken structure";
}

TEST_F(CustomerIssueFormTest, RequiredFieldsAreCheckedOnlyOnSubmitAndABlankTitleSendsNothing)
{
    auto model = form();
    EXPECT_TRUE(model->fieldErrors().isEmpty());
    // Spaces alone count as blank. The description is valid, so only the title may be reported.
    model->title()->setText(QStringLiteral("   "));
    model->description()->setText(QStringLiteral("설명"));
    varnel::testing::runTask(model->submit());
    EXPECT_EQ(model->fieldErrors(), QStringList{QStringLiteral("title")});
    EXPECT_TRUE(sent("create").isEmpty());
    // The rows follow the field table, with the title first and the description second, and each
    // carries its own error text.
    const QVariantMap title = model->fieldRows().first().toMap();
    EXPECT_EQ(title.value(QStringLiteral("error")).toString(), QStringLiteral("내용을 입력해 주세요."));
    EXPECT_TRUE(model->fieldRows().at(1).toMap().value(QStringLiteral("error")).toString().isEmpty());
}

TEST_F(CustomerIssueFormTest, StepsTypedForABugAreKeptHiddenAndSentEmptyForAnImprovement)
{
    auto model = form("bug");
    model->title()->setText(QStringLiteral("  제목 "));
    model->description()->setText(QStringLiteral(" 설명 "));
    model->steps()->setText(QStringLiteral("1. 누르기"));
    // The steps field drops out of the rows, four becoming three, but its text stays in the model
    // and returns with the kind.
    model->chooseKind(QStringLiteral("improvement"));
    EXPECT_EQ(model->fieldRows().size(), 3);
    model->chooseKind(QStringLiteral("bug"));
    ASSERT_EQ(model->fieldRows().size(), 4);
    EXPECT_EQ(model->steps()->text(), QStringLiteral("1. 누르기"));

    model->chooseKind(QStringLiteral("improvement"));
    varnel::testing::runTask(model->submit());
    // Compares the whole request, so an additional key would fail too. The outer spaces of the
    // title and description are gone, and the kept steps are sent as an empty text.
    EXPECT_EQ(sent("create").last(), (Json{{"kind", "improvement"}, {"title", "제목"}, {"description", "설명"}, {"reason", ""},
                                            {"steps", ""}, {"screenshot", nullptr}}));
    ASSERT_TRUE(model->result());
    EXPECT_TRUE(model->closed());
}

TEST_F(CustomerIssueFormTest, ACancelledFileDialogLeavesTheScreenshotAndTheFailureAsBefore)
{
    auto model = form();
    const QString png = file("shot.png", encodedPicture(customerTestImage(), "png"));
    attach(*model, png);
    ASSERT_TRUE(model->hasScreenshot());
    const QByteArray before = *model->screenshot();
    // One byte over the limit, which leaves the model with both a good screenshot and a failure
    // for the cancelled dialog to preserve.
    attach(*model, file("over.jpg", jpegOfSize(1048577)));
    ASSERT_EQ(model->failureText(), sizeRefusal);
    EXPECT_EQ(model->screenshot(), before) << "a refused file keeps the earlier screenshot";

    attach(*model, std::nullopt);
    EXPECT_EQ(model->screenshot(), before);
    EXPECT_EQ(model->failureText(), sizeRefusal);
    EXPECT_FALSE(model->busy());
}

TEST_F(CustomerIssueFormTest, AFailedCreateKeepsEverythingAndAnIdThatIsNoIntegerIsAFailure)
{
    const struct {
        const char* name;
        // The second answer has a successful status, but its id is not an integer, so the form
        // must treat it just like the 500.
        fake_service::FakeInjection injection;
    } cases[] = {{"status 500", {.status = 500}}, {"an id of letters", {.status = 200, .body = R"({"id":"seventeen"})"}}};
    for (const auto& c : cases) {
        auto model = form();
        attach(*model, file("shot.png", encodedPicture(customerTestImage(), "png")));
        model->title()->setText(QStringLiteral("제목"));
        model->description()->setText(QStringLiteral("설명"));
        model->steps()->setText(QStringLiteral("1."));
        // Set just before submitting, so that it meets this row's create request.
        fake->injectNext(QStringLiteral("customerFeedback"), QStringLiteral("create"), c.injection);
        varnel::testing::runTask(model->submit());
        EXPECT_EQ(model->failureText(), createFailure) << c.name;
        EXPECT_FALSE(model->closed()) << c.name;
        EXPECT_FALSE(model->busy()) << c.name;
        EXPECT_EQ(model->title()->text(), QStringLiteral("제목")) << c.name;
        EXPECT_EQ(model->steps()->text(), QStringLiteral("1.")) << c.name;
        EXPECT_TRUE(model->hasScreenshot()) << c.name;
        // The label is back to its idle text for a bug, so the form can be submitted again.
        EXPECT_EQ(model->submitLabel(), QStringLiteral("버그 등록")) << c.name;
    }
}

TEST(CustomerIssueFields, TheTableByKind)
{
    const QList<CustomerIssueField> bug = customerIssueFields(QStringLiteral("bug"));
    ASSERT_EQ(bug.size(), 4);
    // The fourth value goes together with maxLines: 1 stays 1, while 5 gives 8 and 3 gives 6. The
    // closing flag is true for the title and the description, the fields that may not be left
    // blank.
    EXPECT_EQ(bug[0], (CustomerIssueField{QStringLiteral("title"), QStringLiteral("제목"), QStringLiteral("문제를 짧게 설명해 주세요"), 1, 160, true}));
    EXPECT_EQ(bug[0].maxLines(), 1);
    EXPECT_EQ(bug[1], (CustomerIssueField{QStringLiteral("description"), QStringLiteral("어떤 문제가 발생했나요?"), {}, 5, 10000, true}));
    EXPECT_EQ(bug[1].maxLines(), 8);
    EXPECT_EQ(bug[2], (CustomerIssueField{QStringLiteral("reason"), QStringLiteral("기대했던 동작 (선택)"), {}, 3, 10000, false}));
    EXPECT_EQ(bug[3], (CustomerIssueField{QStringLiteral("steps"), QStringLiteral("재현 방법 (선택)"), QStringLiteral("1.\n2.\n3."), 3, 10000, false}));
    EXPECT_EQ(bug[3].maxLines(), 6);
    const QList<CustomerIssueField> improvement = customerIssueFields(QStringLiteral("improvement"));
    // An improvement has no steps row, which is why the form shows three fields for it.
    ASSERT_EQ(improvement.size(), 3);
    EXPECT_EQ(improvement[0].hint, QStringLiteral("아이디어를 짧게 설명해 주세요"));
    EXPECT_EQ(improvement[1].label, QStringLiteral("어떤 개선을 원하시나요?"));
    EXPECT_EQ(improvement[2].label, QStringLiteral("어떤 도움이 되나요? (선택)"));
}

} // namespace
} // namespace varnel::customer_app::testing
