/*
 * Pins down the exact text and argument lists with which a Claude Code session is started or
 * resumed, and the hosts it may reach. The functions under test are called with plain values, so
 * no process or network is needed. The prompt tests go from a request to Korean sentences, where
 * order, line breaks and the particle after the last undecided item all count. The remaining tests
 * cover the command line, the session id it carries, the composed allow list and the check for
 * Figma hosts.
 */
#include "store_screenshots_app/run/store_screenshots_prompt.h"

#include "core/domain/sandbox_defaults.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::store_screenshots_app;

namespace {

StoreScreenshotsRequest simulatorRequest()
{
    return StoreScreenshotsRequest{.appName = QStringLiteral("Shop"), .screensPath = QStringLiteral("./store-assets/screens")};
}

// Gives a null string when there is no such line. QString compares null and empty as equal, so a
// case that expects no line can simply hold QString().
QString undecidedLine(const QString& prompt)
{
    for (const QString& line : prompt.split(u'\n')) {
        if (line.startsWith(QStringLiteral("정하지 않은 ")))
            return line;
    }
    return {};
}

} // namespace

TEST(StoreScreenshotsPrompt, EverythingDecidedGivesEveryLineInOrderAndNoUndecidedLine)
{
    StoreScreenshotsRequest request = simulatorRequest();
    request.brandColor = QStringLiteral("#FF5A1F");
    request.targets = {StoreTarget::appStore, StoreTarget::googlePlay};
    // The line break inside the text has to survive: each line of it stands on its own below the
    // heading.
    request.copy = QStringLiteral("첫 장\n둘째 장");
    request.exportJpg = true;
    const QString expected = QStringLiteral("Shop 스토어 스크린샷 만들어줘. 화면은 ./store-assets/screens 폴더 PNG야.\n"
                                            "브랜드 색 #FF5A1F.\n"
                                            "대상 스토어는 ") +
                             storeTargetLabel(StoreTarget::appStore) + QStringLiteral(", ") + storeTargetLabel(StoreTarget::googlePlay) +
                             QStringLiteral("로 해줘.\n"
                                            "장별 문구는 아래대로 써줘:\n첫 장\n둘째 장\n"
                                            "다 되면 jpg로 내보내줘.");
    EXPECT_EQ(storeScreenshotsPrompt(request), expected);
}

TEST(StoreScreenshotsPrompt, TheDesignToolSourceNamesTheKitInputs)
{
    // Has no screensPath, since the first sentence points to the kit's page instead of a folder.
    // Only the start is compared, because lines about the undecided items follow.
    StoreScreenshotsRequest request{.appName = QStringLiteral("Shop"), .source = ScreenSourceKind::figma};
    EXPECT_TRUE(storeScreenshotsPrompt(request).startsWith(QStringLiteral("키트의 Inputs 페이지에 화면 넣었어. Shop 스토어 스크린샷 만들어줘.\n")));
}

// The topic particle is 은 after a final consonant and 는 after a vowel, so it depends on the item
// that comes last: 색은, but 스토어는 and 문구는.
TEST(StoreScreenshotsPrompt, UndecidedItemsTakeTheParticleOfTheLastOne)
{
    const QString tail = QStringLiteral(" 화면을 보고 정한 뒤 무엇을 썼는지 알려줘.");
    struct Case {
        std::optional<QString> color;
        QList<StoreTarget> targets;
        std::optional<QString> copy;
        QString line;
    };
    // Colour and copy are undecided when they are nullopt, the stores when their list is empty. In
    // the first row colour and stores are open, so they are joined by a middle dot and 스토어, the
    // last, takes 는. The last row leaves nothing open and expects no line.
    const QList<Case> cases{
        {std::nullopt, {}, QStringLiteral("문구"), QStringLiteral("정하지 않은 브랜드 색 · 대상 스토어는") + tail},
        {QStringLiteral("#000000"), {StoreTarget::appStore}, std::nullopt, QStringLiteral("정하지 않은 문구는") + tail},
        {std::nullopt, {StoreTarget::appStore}, QStringLiteral("문구"), QStringLiteral("정하지 않은 브랜드 색은") + tail},
        {QStringLiteral("#000000"), {StoreTarget::appStore}, QStringLiteral("문구"), QString()},
    };
    for (const Case& c : cases) {
        StoreScreenshotsRequest request = simulatorRequest();
        request.brandColor = c.color;
        request.targets = c.targets;
        request.copy = c.copy;
        EXPECT_EQ(undecidedLine(storeScreenshotsPrompt(request)), c.line);
    }
}

TEST(StoreScreenshotsPrompt, ResumeNamesTheAllowedHosts)
{
    EXPECT_EQ(storeScreenshotsResumePrompt({QStringLiteral("a.example"), QStringLiteral("b.example")}),
              QStringLiteral("막혔던 호스트(a.example, b.example)를 허용했어. 하던 작업을 이어서 해줘."));
}

TEST(StoreScreenshotsClaudeArguments, Table)
{
    const QString id = QStringLiteral("11111111-2222-4333-8444-555555555555");
    struct Case {
        QList<QString> directories;
        QString model;
        QString prompt;
        bool resume;
        QList<QString> expected;
    };
    // A model of only spaces adds no --model, and " m " is passed as "m". Each directory gets its
    // own --add-dir. The "--" ends the options, so a prompt such as "-rf everything" is taken as
    // text and not as flags. Resuming changes only the first flag; the id after it stays the same.
    const QList<Case> cases{
        {{}, QString(), QStringLiteral("go"), false,
         {QStringLiteral("--session-id"), id, QStringLiteral("--dangerously-skip-permissions"), QStringLiteral("--"), QStringLiteral("go")}},
        {{}, QStringLiteral("  "), QStringLiteral("go"), true,
         {QStringLiteral("--resume"), id, QStringLiteral("--dangerously-skip-permissions"), QStringLiteral("--"), QStringLiteral("go")}},
        {{QStringLiteral("/shots"), QStringLiteral("/more")}, QStringLiteral(" m "), QStringLiteral("-rf everything"), false,
         {QStringLiteral("--session-id"), id, QStringLiteral("--dangerously-skip-permissions"), QStringLiteral("--model"), QStringLiteral("m"),
          QStringLiteral("--add-dir"), QStringLiteral("/shots"), QStringLiteral("--add-dir"), QStringLiteral("/more"), QStringLiteral("--"),
          QStringLiteral("-rf everything")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(storeScreenshotsClaudeArguments(c.directories, c.model, c.prompt, c.resume, id), c.expected);
}

TEST(NewClaudeSessionId, HasTheVersionFourFormWhateverTheRandomBytes)
{
    // Stands in for the random source: writes the same value to all the bytes asked for, which
    // makes the id predictable.
    const auto filled = [](quint8 value) { return [value](quint8* bytes, int count) { std::fill(bytes, bytes + count, value); }; };
    EXPECT_EQ(newClaudeSessionId(filled(0x00)), QStringLiteral("00000000-0000-4000-8000-000000000000"));
    // The fixed bits win over the source. The third group starts with 4 for both fillings, while
    // the fourth keeps its two low bits: 0 becomes 8 and f becomes b.
    EXPECT_EQ(newClaudeSessionId(filled(0xFF)), QStringLiteral("ffffffff-ffff-4fff-bfff-ffffffffffff"));
    const QRegularExpression form(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    // The default source this time, whose bytes differ from call to call, so the form is checked
    // on several ids.
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(form.match(newClaudeSessionId()).hasMatch());
    EXPECT_NE(newClaudeSessionId(), newClaudeSessionId());
}

TEST(StoreScreenshotsAllowedHosts, BuildHostsFirstThenTheToolsThenTheExtraHosts)
{
    const QList<QString> hosts = storeScreenshotsAllowedHosts({QStringLiteral("Extra.Example")}).hosts();
    // Taken from the same defaults and not written out here, so a change to the build hosts does
    // not break this test.
    const QList<QString> builds = core::SandboxDefaults::composeAllowedHosts({}).hosts();
    // An empty list would let the comparison below pass without showing that build hosts are
    // included at all.
    ASSERT_FALSE(builds.isEmpty());
    const QList<QString> tools{QStringLiteral("api.anthropic.com"), QStringLiteral("claude.ai"),   QStringLiteral("console.anthropic.com"),
                               QStringLiteral("mcp.figma.com"),     QStringLiteral("www.figma.com"), QStringLiteral("figma.com"),
                               QStringLiteral("api.figma.com"),     QStringLiteral("extra.example")};
    // Compares order and number as well as names. The extra host was given as Extra.Example and
    // comes back in lower case.
    EXPECT_EQ(hosts, builds + tools);
}

TEST(IsFigmaHost, TheDomainAndNamesUnderIt)
{
    EXPECT_TRUE(isFigmaHost(QStringLiteral("figma.com")));
    EXPECT_TRUE(isFigmaHost(QStringLiteral("www.figma.com")));
    EXPECT_TRUE(isFigmaHost(QStringLiteral("MCP.Figma.com")));
    // Ends in the same letters but has no dot before them, so a bare suffix check would wrongly
    // accept it. The next one has the domain at the front, where it says nothing about who owns
    // the name.
    EXPECT_FALSE(isFigmaHost(QStringLiteral("notfigma.com")));
    EXPECT_FALSE(isFigmaHost(QStringLiteral("figma.com.example")));
}
