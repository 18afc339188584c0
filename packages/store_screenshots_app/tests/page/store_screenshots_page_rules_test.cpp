/*
 * Pins down the decisions the page takes without drawing anything: layout sizes, the one message
 * that blocks a start, the lines for the target stores, the summary of an image folder, the screen
 * kind a device suggests and which refused hosts are ticked beforehand. Most cases call free
 * functions with plain values and compare the result. The readiness cases start from one fully
 * ready state and spoil a single part of it. The folder case needs real files, and the host case
 * drives one selection object through a sequence whose order matters.
 */
#include "store_screenshots_app/page/store_screenshots_page_rules.h"

#include "base/posix_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::store_screenshots_app;

namespace {

// The baseline for the start rules: tool found, both plug-ins enabled, login connected. Tests copy
// it and change one field, so a different result can be put down to that field.
StoreScreenshotsReadiness readyToStart()
{
    StoreScreenshotsReadiness readiness;
    readiness.executable = QStringLiteral("/usr/local/bin/claude");
    readiness.version = QStringLiteral("1.0");
    readiness.inventory = ClaudePluginInventory{.hasVarnelMarketplace = true,
                                                .hasOfficialMarketplace = true,
                                                .storeScreenshots = ClaudePluginState::enabled,
                                                .figmaPlugin = ClaudePluginState::enabled};
    readiness.mcpStatus = FigmaMcpConnected{};
    return readiness;
}

TEST(StoreScreenshotsPageRulesTest, LayoutFollowsTheRoomThePageHas)
{
    // Both sides of each width limit are checked, because 700 and 1100 themselves already belong
    // to the wider layout.
    EXPECT_EQ(storeScreenshotsPagePadding(699), 20);
    EXPECT_EQ(storeScreenshotsPagePadding(700), 32);
    EXPECT_FALSE(storeScreenshotsPageHasTwoColumns(1099));
    EXPECT_TRUE(storeScreenshotsPageHasTwoColumns(1100));
    // The height is no fixed share of the page: 360 is 72 percent of 500, while 550 is 55 percent
    // of 1000.
    EXPECT_EQ(storeScreenshotsTerminalHeight(500), 360);
    EXPECT_EQ(storeScreenshotsTerminalHeight(1000), 550);
}

TEST(StoreScreenshotsPageRulesTest, TheBlockingMessageNamesWhatToDoFirst)
{
    const QString draftProblem = QStringLiteral("시뮬레이터 화면을 한 장 이상 찍어 주세요.");
    StoreScreenshotsReadiness blocked = readyToStart();
    blocked.mcpStatus = FigmaMcpNeedsLogin{};
    StoreScreenshotsReadiness unreadable = readyToStart();
    unreadable.mcpStatus = FigmaMcpFailed{QStringLiteral("timeout")};
    struct Case {
        const char* name;
        std::optional<QString> problem;
        std::optional<StoreScreenshotsReadiness> readiness;
        bool running;
        std::optional<QString> message;
    };
    // The first row has a draft problem, no readiness and a running session at once, and the draft
    // problem still wins. The last row keeps a failed login query apart from a login that is known
    // to be needed: only the latter blocks.
    const QList<Case> cases{
        {"the draft first", draftProblem, std::nullopt, true, draftProblem},
        {"no check yet", std::nullopt, std::nullopt, false, QStringLiteral("① 준비 상태를 확인하고 있어요.")},
        {"needs the login", std::nullopt, blocked, false, QStringLiteral("① 준비를 먼저 끝내 주세요.")},
        {"running", std::nullopt, readyToStart(), true, QStringLiteral("세션이 끝나거나 중지한 뒤 새로 만들 수 있어요.")},
        {"an unreadable login does not block", std::nullopt, unreadable, false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(storeScreenshotsBlockingMessage(c.problem, c.readiness, c.running), c.message) << c.name;

    // Each refusal below differs from this accepted call in exactly one argument, so every one of
    // them is shown to be enough on its own.
    EXPECT_TRUE(storeScreenshotsCanStart(std::nullopt, false, true, readyToStart()));
    EXPECT_FALSE(storeScreenshotsCanStart(std::nullopt, true, true, readyToStart()));
    EXPECT_FALSE(storeScreenshotsCanStart(std::nullopt, false, false, readyToStart()));
    EXPECT_FALSE(storeScreenshotsCanStart(QStringLiteral("x"), false, true, readyToStart()));
}

TEST(StoreScreenshotsPageRulesTest, TargetLinesListEveryStoreUntilOneIsChosen)
{
    EXPECT_EQ(storeScreenshotsTargetLines({}),
              (QList<QString>{QStringLiteral("고르지 않으면 화면을 보고 정해요."),
                              QStringLiteral("App Store: iPhone 6.9\" 1320×2868 · iPad 13\" 2064×2752"),
                              QStringLiteral("Google Play: 휴대전화 1080×1920 · 그래픽 이미지 1024×500"),
                              QStringLiteral("Microsoft Store: 데스크톱 3840×2160 · 로고 300 · 150 · 71")}));
    // Passed with Microsoft first, yet App Store comes out first: the lines keep the order of the
    // stores, not the order of choosing. The opening hint goes once something is chosen.
    EXPECT_EQ(storeScreenshotsTargetLines({StoreTarget::microsoftStore, StoreTarget::appStore}),
              (QList<QString>{QStringLiteral("App Store: iPhone 6.9\" 1320×2868 · iPad 13\" 2064×2752"),
                              QStringLiteral("Microsoft Store: 데스크톱 3840×2160 · 로고 300 · 150 · 71")}));
}

TEST(StoreScreenshotsPageRulesTest, AFolderNamesItsFirstSixImages)
{
    QTemporaryDir dir;
    // Written out of order, with an upper-case ending, a text file and a file called just "png",
    // so sorting, case and the need for a real ending are all covered.
    for (const char* name : {"07.jpeg", "01.png", "02.PNG", "03.jpg", "04.png", "05.png", "notes.txt", "png"})
        posix::writeFileSynced(dir.filePath(QString::fromUtf8(name)), "x");
    // A directory with an image's name must not count, which is why 06 is missing from the
    // expected list.
    QDir(dir.path()).mkdir(QStringLiteral("06.png"));
    const QList<QString> six = storeScreenshotsFolderImages(dir.path());
    EXPECT_EQ(six, (QList<QString>{QStringLiteral("01.png"), QStringLiteral("02.PNG"), QStringLiteral("03.jpg"), QStringLiteral("04.png"),
                                   QStringLiteral("05.png"), QStringLiteral("07.jpeg")}));
    EXPECT_EQ(storeScreenshotsFolderSummary(six), QStringLiteral("화면 6장 · 01.png, 02.PNG, 03.jpg, 04.png, 05.png, 07.jpeg"));

    // With a seventh image the count rises to 7 while the names stop at six, and the ellipsis
    // stands for 08.png.
    posix::writeFileSynced(dir.filePath(QStringLiteral("08.png")), "x");
    EXPECT_EQ(storeScreenshotsFolderSummary(storeScreenshotsFolderImages(dir.path())),
              QStringLiteral("화면 7장 · 01.png, 02.PNG, 03.jpg, 04.png, 05.png, 07.jpeg …"));
    // A folder that does not exist reads like one without images, not as an error.
    EXPECT_EQ(storeScreenshotsFolderSummary(storeScreenshotsFolderImages(dir.filePath(QStringLiteral("gone")))),
              QStringLiteral("이 폴더에 PNG · JPG 화면이 없어요."));
}

TEST(StoreScreenshotsPageRulesTest, ADeviceSuggestsTheKindOfItsScreens)
{
    EXPECT_EQ(storeScreenshotsKindForDevice(IosSimulator{QStringLiteral("P"), QStringLiteral("iPad Air"), QStringLiteral("iOS 18")}),
              ScreenKind::tablet);
    EXPECT_EQ(storeScreenshotsKindForDevice(IosSimulator{QStringLiteral("I"), QStringLiteral("iPhone 16"), QStringLiteral("iOS 18")}),
              ScreenKind::phone);
    // "Tablet" in an Android model name changes nothing; the iPad above is told by its name.
    EXPECT_EQ(storeScreenshotsKindForDevice(AndroidDevice{QStringLiteral("emulator-5554"), QStringLiteral("Pixel Tablet")}),
              ScreenKind::phone);
}

TEST(StoreScreenshotsPageRulesTest, DesignToolHostsArePickedAgainWhenTheListChanges)
{
    BlockedHostSelection selection;
    // The design tool's host is ticked from the start, the other one waits for the person.
    selection.setHosts({QStringLiteral("www.figma.com"), QStringLiteral("pypi.org")});
    EXPECT_EQ(selection.selected(), QList<QString>{QStringLiteral("www.figma.com")});

    selection.toggle(QStringLiteral("www.figma.com"));
    selection.setHosts({QStringLiteral("www.figma.com"), QStringLiteral("pypi.org")});
    EXPECT_TRUE(selection.selected().isEmpty()) << "the same list keeps the person's choice";

    selection.toggle(QStringLiteral("pypi.org"));
    selection.setHosts({QStringLiteral("www.figma.com"), QStringLiteral("pypi.org"), QStringLiteral("example.org")});
    EXPECT_EQ(selection.selected(), (QList<QString>{QStringLiteral("www.figma.com"), QStringLiteral("pypi.org")}));
    EXPECT_FALSE(selection.isSelected(QStringLiteral("example.org")));
}

} // namespace
