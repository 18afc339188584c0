/*
 * Pins down how a draft of the user's choices is checked and then turned into the request a run
 * works from. Drafts are built by copyWith from the empty draft, so each case names just the
 * fields it cares about. Problems are asked for by step number, while toRequest takes the project
 * root and settles names, colours, targets and paths against it. The request tests need real
 * folders and links on disk, because a link is judged by the place it leads to.
 */
#include "store_screenshots_app/screenshots/store_screenshots_draft.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace varnel::store_screenshots_app;

namespace {

// Blanks around the text are dropped, one leading hash is optional, and the result is in capitals
// with a hash. Three digits are doubled one by one, so " #abc " becomes #AABBCC. Lengths of four
// and eight are refused even though CSS gives them a meaning with alpha, and so is empty text.
TEST(NormalizeBrandColorTest, AcceptsThreeOrSixDigitsWithOneHash)
{
    const struct {
        QString text;
        std::optional<QString> expected;
    } cases[] = {
        {QStringLiteral(" #abc "), QStringLiteral("#AABBCC")},
        {QStringLiteral("ABCDEF"), QStringLiteral("#ABCDEF")},
        {QStringLiteral("#a1B2c3"), QStringLiteral("#A1B2C3")},
        {QStringLiteral("##abc"), std::nullopt},
        {QStringLiteral("#abcd"), std::nullopt},
        {QStringLiteral("#aabbccdd"), std::nullopt},
        {QStringLiteral("#ggg"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalizeBrandColor(c.text), c.expected) << c.text.toStdString();
}

TEST(StoreScreenshotsDraftTest, ProblemsComeInOrderAndEmptyFieldsAreFine)
{
    const QString colourProblem = QStringLiteral("#RRGGBB 형식으로 적어 주세요. 예: #FF5A1F");
    const QString nameProblem = QStringLiteral("앱 이름은 60자 이하로 적어 주세요.");
    StoreScreenshotsDraft draft = StoreScreenshotsDraft::empty();
    EXPECT_EQ(draft.brandColorProblem(), std::nullopt);
    EXPECT_EQ(draft.copyWith({.brandColor = QStringLiteral("red")}).brandColorProblem(), colourProblem);

    // The limit applies after trimming: this text has 63 characters, of which 60 remain once the
    // three outer blanks are gone. The next line goes one past the limit with 61.
    EXPECT_EQ(draft.copyWith({.appName = QStringLiteral("  ") + QString(60, u'가') + QStringLiteral(" ")}).appNameProblem(), std::nullopt);
    EXPECT_EQ(draft.copyWith({.appName = QString(61, u'a')}).appNameProblem(), nameProblem);

    // Both the name and the colour are wrong here. Step 2 reports the colour first, and the name
    // problem appears once the colour is mended.
    const StoreScreenshotsDraft bad = draft.copyWith({.appName = QString(61, u'a'), .brandColor = QStringLiteral("red")});
    // The empty draft takes its screens from the simulator, so step 0 asks for at least one shot.
    // Switching the source to a folder without a path changes the message.
    EXPECT_EQ(bad.problem(0), QStringLiteral("시뮬레이터 화면을 한 장 이상 찍어 주세요."));
    EXPECT_EQ(bad.problem(2), colourProblem);
    EXPECT_EQ(bad.copyWith({.brandColor = QStringLiteral("#fff")}).problem(2), nameProblem);
    EXPECT_EQ(bad.copyWith({.source = ScreenSourceKind::folder}).problem(0), QStringLiteral("PNG 폴더를 골라 주세요."));
    // With Figma as the source there is nothing to pick in step 0, so an otherwise empty draft
    // passes.
    EXPECT_EQ(draft.copyWith({.source = ScreenSourceKind::figma}).problem(0), std::nullopt);
}

TEST(StoreScreenshotsDraftTest, CopyWithKeepsWhatIsNotGiven)
{
    const StoreScreenshotsDraft draft = StoreScreenshotsDraft::empty().copyWith(
        {.source = ScreenSourceKind::folder, .folderPath = QStringLiteral("/shots"), .appName = QStringLiteral("A")});
    // The second copy sets two other fields, so source, folder and name can be right only if they
    // came over from the first draft.
    const StoreScreenshotsDraft next = draft.copyWith({.captureKind = ScreenKind::tablet, .exportJpg = true});
    EXPECT_EQ(next.source, ScreenSourceKind::folder);
    EXPECT_EQ(next.folderPath, QStringLiteral("/shots"));
    EXPECT_EQ(next.appName, QStringLiteral("A"));
    EXPECT_EQ(next.captureKind, ScreenKind::tablet);
    EXPECT_TRUE(next.exportJpg);
}

TEST(StoreScreenshotsDraftTest, AppNameCollapsesBlanksOrFallsBackToTheFolderName)
{
    const StoreScreenshotsDraft draft = StoreScreenshotsDraft::empty();
    EXPECT_EQ(draft.copyWith({.appName = QStringLiteral("  My \t  App ")}).appNameFor(QStringLiteral("/work/shop")),
              QStringLiteral("My App"));
    // A name made of blanks counts as no name. The trailing slash must not produce an empty folder
    // name, so /work/shop/ still gives shop.
    EXPECT_EQ(draft.copyWith({.appName = QStringLiteral("   ")}).appNameFor(QStringLiteral("/work/shop/")), QStringLiteral("shop"));
}

// The project root is a child of the temporary folder, which leaves room for a sibling folder that
// is truly outside the project.
class StoreScreenshotsRequestTest : public ::testing::Test {
protected:
    StoreScreenshotsRequestTest()
    {
        QDir().mkpath(root() + QStringLiteral("/design/shots"));
        QDir().mkpath(elsewhere());
    }
    QString root() const { return dir.path() + QStringLiteral("/app"); }
    QString elsewhere() const { return dir.path() + QStringLiteral("/elsewhere"); }
    StoreScreenshotsRequest folderRequest(const QString& folder) const
    {
        return StoreScreenshotsDraft::empty()
            .copyWith({.source = ScreenSourceKind::folder, .folderPath = folder})
            .toRequest(root());
    }

    QTemporaryDir dir;
};

// The root itself becomes a dot and a folder below it a path starting with ./, neither needing an
// extra directory. A folder outside keeps its full path and is also listed in extraDirectories.
TEST_F(StoreScreenshotsRequestTest, FolderInsideIsRelativeAndOutsideIsGranted)
{
    const struct {
        QString folder;
        QString screensPath;
        QList<QString> extra;
    } cases[] = {
        {root(), QStringLiteral("."), {}},
        {root() + QStringLiteral("/design/shots"), QStringLiteral("./design/shots"), {}},
        {elsewhere(), elsewhere(), {elsewhere()}},
        // A neighbour whose name only begins like the root is outside.
        {root() + QStringLiteral("-old"), root() + QStringLiteral("-old"), {root() + QStringLiteral("-old")}},
    };
    for (const auto& c : cases) {
        const StoreScreenshotsRequest request = folderRequest(c.folder);
        EXPECT_EQ(request.screensPath, c.screensPath) << c.folder.toStdString();
        EXPECT_EQ(request.extraDirectories, c.extra) << c.folder.toStdString();
    }
}

// The link itself lies outside the project but its target lies inside. The path must be resolved
// before it is compared with the root, and the request then names the target instead of the link,
// with no extra directory.
TEST_F(StoreScreenshotsRequestTest, AFolderReachedThroughALinkIntoTheProjectStaysRelative)
{
    const QString link = elsewhere() + QStringLiteral("/shots-link");
    ASSERT_TRUE(QFile::link(root() + QStringLiteral("/design/shots"), link));
    const StoreScreenshotsRequest request = folderRequest(link);
    EXPECT_EQ(request.screensPath, QStringLiteral("./design/shots"));
    EXPECT_TRUE(request.extraDirectories.isEmpty());
}

// The draft may hold loose input, but the request holds settled values: f5a turns into #FF55AA,
// the targets are put in store order although they were chosen the other way round, and copy made
// of blank lines becomes no copy at all. The missing app name is taken from the root folder, app.
TEST_F(StoreScreenshotsRequestTest, RequestFreezesTheDraft)
{
    const StoreScreenshotsDraft draft = StoreScreenshotsDraft::empty().copyWith({
        .brandColor = QStringLiteral(" f5a "),
        .targets = QList<StoreTarget>{StoreTarget::microsoftStore, StoreTarget::appStore},
        .copy = QStringLiteral("  \n \n  "),
        .exportJpg = true,
    });
    const StoreScreenshotsRequest request = draft.toRequest(root());
    EXPECT_EQ(request.appName, QStringLiteral("app"));
    EXPECT_EQ(request.screensPath, QStringLiteral("./store-assets/screens"));
    EXPECT_TRUE(request.extraDirectories.isEmpty());
    EXPECT_EQ(request.brandColor, QStringLiteral("#FF55AA"));
    EXPECT_EQ(request.targets, (QList<StoreTarget>{StoreTarget::appStore, StoreTarget::microsoftStore}));
    EXPECT_EQ(request.copy, std::nullopt);
    EXPECT_TRUE(request.exportJpg);

    // A Figma request has no screens path, and real copy is trimmed at both ends.
    const StoreScreenshotsRequest figma =
        draft.copyWith({.source = ScreenSourceKind::figma, .copy = QStringLiteral("\n 첫 화면 \n")}).toRequest(root());
    EXPECT_EQ(figma.screensPath, std::nullopt);
    EXPECT_EQ(figma.copy, QStringLiteral("첫 화면"));
}

TEST(StoreScreenshotsKindsTest, LabelsAndSpecifications)
{
    EXPECT_EQ(screenSourceLabel(ScreenSourceKind::figma), QStringLiteral("Figma Inputs"));
    EXPECT_EQ(screenKindLabel(ScreenKind::landscape), QStringLiteral("가로 태블릿"));
    EXPECT_EQ(screenKindFileWord(ScreenKind::tablet), QStringLiteral("tablet"));
    // Joining the list lets one comparison cover the entries, their number and their order.
    EXPECT_EQ(storeTargetSpecifications(StoreTarget::appStore).join(QStringLiteral(" · ")),
              QStringLiteral("iPhone 6.9\" 1320×2868 · iPad 13\" 2064×2752"));
    EXPECT_EQ(storeTargetSpecifications(StoreTarget::microsoftStore).last(), QStringLiteral("로고 300 · 150 · 71"));
}

} // namespace
