/*
 * Exercises the editor's propose call from the listing of a workspace's files to the finished
 * WorkspaceEdit. A case writes files, queues a model reply with answer(), runs propose and then
 * reads the recorded request back through helpers such as sentSources() and sentPayload(), so the
 * reply has to be queued before the call. When there are no sources to show, the editor takes an
 * answer-only path with its own prompt and reply shape; otherwise it sends file texts and checks
 * the returned edits against them. Refusals are read with refusalOf(), model failures with
 * expectFailure.
 */
#include "project_builder/edits/edit_prompts.h"
#include "project_builder/edits/edit_refusals.h"
#include "project_builder/feedback/screen_feedback_message.h"
#include "project_builder/tests/support/editor_fixture.h"

#include "core/contract/ide_ai_failure.h"
#include "workspace/git/git_command.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "project_builder/tests/qstring_printer.h"

namespace varnel::project_builder::testing {
namespace {

using core::IdeAiFailure;
using core::IdeAiFailureKind;
using varnel::testing::expectFailure;
using varnel::testing::runTask;

// Building the text through dumpJson keeps quotes and line breaks in the reply properly escaped.
// The edits go in unchecked, so a case can pass an empty array, too many edits or edits that
// cannot match.
QString editReply(const QString& reply, const Json& edits)
{
    return QString::fromUtf8(dumpJson(Json{{"reply", toStd(reply)}, {"edits", edits}}));
}

Json oneEdit(const char* path, const QString& old, const QString& replacement)
{
    return Json{{"path", path}, {"old", toStd(old)}, {"replacement", toStd(replacement)}};
}

// PATH replaced by one folder for the life of the object (kept when the folder is empty).
class PathSwap {
public:
    // The old PATH is captured in the initializer list, before the body overwrites it; the
    // destructor depends on that order to put the right value back.
    explicit PathSwap(const QString& folder) : saved_(qgetenv("PATH"))
    {
        if (!folder.isEmpty())
            qputenv("PATH", QFile::encodeName(folder));
    }
    ~PathSwap() { qputenv("PATH", saved_); }

private:
    QByteArray saved_;
};

// Adds a commit step to the shared fixture. Cases that skip it still get their files listed,
// because the listing command also asks for untracked files.
class ProposeTest : public EditorTest {
protected:
    // Needs initRepository() to have run on the workspace. Staging with -A takes in whatever the
    // case has written so far, so a file deleted afterwards is still in the index and still
    // listed.
    void commitAll()
    {
        git(workspace.root(), {QStringLiteral("add"), QStringLiteral("-A")});
        git(workspace.root(), {QStringLiteral("commit"), QStringLiteral("-qm"), QStringLiteral("c")});
    }
};

// Covers a folder that is no repository and a machine where git cannot be found. Both must end in
// the same answer-only turn: one model call, no sources, no changes, and no planning callback.
TEST_F(ProposeTest, WithoutARepositoryAPlainMessageIsAnsweredWithoutSources)
{
    QTemporaryDir emptyPath;
    struct Case {
        const char* name;
        bool hideGit;
    };
    for (const Case c : {Case{"no repository", false}, Case{"git missing from PATH", true}}) {
        // The transport keeps recording across both rounds, so the second round has to look up its
        // own call by this starting index instead of by 0.
        const qsizetype before = transport.calls().size();
        // Lives until the end of the round, so PATH is still swapped while propose runs and is
        // restored before the next round starts.
        const PathSwap path(c.hideGit ? emptyPath.path() : QString());
        answer(QStringLiteral(R"({"reply":"안녕하세요","needsProject":false})"));
        const WorkspaceEdit edit = runTask(editor.propose(BuilderRequest{QStringLiteral("안녕"), workspace.root()},
                                                          {QStringLiteral("user: 전에"), QStringLiteral("assistant: 네")},
                                                          [this] { ++plannings; }));
        EXPECT_EQ(edit, (WorkspaceEdit{root(), QStringLiteral("안녕하세요"), {}, {}})) << c.name;
        EXPECT_FALSE(edit.hasChanges());
        EXPECT_EQ(plannings, 0) << c.name;
        ASSERT_EQ(transport.calls().size(), before + 1) << c.name;
        // Comparing the raw text also fixes the key order and proves that neither "sources" nor
        // "contextMayBeIncomplete" is sent on this path.
        EXPECT_EQ(sentText(int(before)), QStringLiteral(R"({"conversation":["user: 전에","assistant: 네"],"request":"안녕"})")) << c.name;
        EXPECT_EQ(sentSystem(int(before)), answerOnlyPrompt()) << c.name;
        EXPECT_EQ(transport.calls().at(before).turnJson["purpose"], "workspace_edit");
    }
    ASSERT_FALSE(launcher.requests.isEmpty());
    // The -z flag ends each path with a NUL byte, so names with spaces, quotes or line breaks
    // arrive unquoted. The three selectors together list tracked files plus untracked ones that
    // the ignore rules do not exclude.
    EXPECT_EQ(launcher.requests.first(),
              workspace::gitCommand(root(), {QStringLiteral("ls-files"), QStringLiteral("-z"), QStringLiteral("--cached"),
                                             QStringLiteral("--others"), QStringLiteral("--exclude-standard")}));
    // The fsmonitor setting can name a hook program that Git starts while it reads the index.
    // Passing it as -c overrides whatever the repository's own configuration says, and it must
    // come before the subcommand.
    EXPECT_EQ(launcher.requests.first().arguments.mid(0, 2), (QList<QString>{QStringLiteral("-c"), QStringLiteral("core.fsmonitor=false")}));
}

// A request with a picked widget is refused without asking the model, since a pick already implies
// source files. A plain message does reach the model, and its needsProject flag then decides
// between an answer and a refusal.
TEST_F(ProposeTest, WithoutARepositoryPicksAndRequestsThatNeedTheProjectAreRefused)
{
    EXPECT_EQ(refusalOf(QStringLiteral("고쳐 줘"), {pickAt(QStringLiteral("lib/main.dart"), 3)}), refusal(refusals::noRepository));
    EXPECT_TRUE(transport.calls().isEmpty());

    answer(QStringLiteral(R"({"reply":"폴더를 열어 주세요","needsProject":true})"));
    EXPECT_EQ(refusalOf(QStringLiteral("파일 고쳐 줘")), refusal(refusals::noRepository));

    // A repository with nothing the model may see ends in the other sentence.
    initRepository(workspace.root());
    // README.md is listed by Git but is not supplied as a source, so the repository counts as
    // having nothing to show and the answer-only path runs again.
    put(QStringLiteral("README.md"), QStringLiteral("앱"));
    answer(QStringLiteral(R"({"reply":"폴더를 열어 주세요","needsProject":true})"));
    EXPECT_EQ(refusalOf(QStringLiteral("파일 고쳐 줘")), refusal(refusals::noSources));
    EXPECT_EQ(plannings, 0);
}

// The answer-only reply needs a non-blank "reply" and a boolean "needsProject". Each text breaks
// one of these rules or is no JSON, and the result is a model failure, not a refusal.
TEST_F(ProposeTest, AMalformedAnswerOnlyReplyIsAFailedTurn)
{
    for (const char* text : {"not json", R"({"reply":"네"})", R"({"reply":"  ","needsProject":false})", R"({"reply":"네","needsProject":"no"})"}) {
        answer(QString::fromUtf8(text));
        EXPECT_EQ(expectFailure<IdeAiFailure>(propose(QStringLiteral("안녕"))).kind(), IdeAiFailureKind::failed) << text;
    }
    // The empty object would also fail the shape check, so getting truncated here shows that the
    // stop reason is looked at first. The edit path turns the same stop reason into a refusal
    // instead.
    answer(QStringLiteral("{}"), "max_tokens");
    EXPECT_EQ(expectFailure<IdeAiFailure>(propose(QStringLiteral("안녕"))).kind(), IdeAiFailureKind::truncated);
}

// Each file stands for one reason to be kept or dropped. The secret-named file, the hidden folder,
// the .ignore entry and the .gitignore entry fall away, while the tracked Zed.dart and main.ts and
// the untracked file remain.
TEST_F(ProposeTest, SuppliesOnlyFilteredListedSourcesInCodeUnitOrder)
{
    initRepository(workspace.root());
    put(QStringLiteral("lib/src/foo_secret.ts"), QStringLiteral("a"));
    put(QStringLiteral("lib/.hidden/a.ts"), QStringLiteral("b"));
    put(QStringLiteral("packages/app/lib/main.ts"), QStringLiteral("c"));
    put(QStringLiteral("lib/gen/x.dart"), QStringLiteral("d"));
    put(QStringLiteral("lib/Zed.dart"), QStringLiteral("e"));
    put(QStringLiteral("lib/skipped.dart"), QStringLiteral("f"));
    put(QStringLiteral("lib/untracked.dart"), QStringLiteral("g"));
    put(QStringLiteral(".gitignore"), QStringLiteral("lib/skipped.dart\n"));
    // The folder rule wins over the later negation: as in Git's ignore format, a file cannot be
    // brought back once its parent folder is excluded. The file is committed as well, so being
    // tracked does not save it either.
    put(QStringLiteral(".ignore"), QStringLiteral("# generated code\nlib/gen\n!lib/gen/x.dart\n"));
    git(workspace.root(), {QStringLiteral("add"), QStringLiteral("lib/src"), QStringLiteral("lib/.hidden"), QStringLiteral("packages"),
                           QStringLiteral("lib/gen"), QStringLiteral("lib/Zed.dart")});
    git(workspace.root(), {QStringLiteral("commit"), QStringLiteral("-qm"), QStringLiteral("c")});

    answer(editReply(QStringLiteral("네"), Json::array()));
    runTask(propose(QStringLiteral("보여 줘")));
    // Code unit order puts "Z" (0x5A) before "u" (0x75). A sort that ignores case would place
    // untracked.dart first and fail here.
    EXPECT_EQ(sentSources(), (QStringList{QStringLiteral("lib/Zed.dart"), QStringLiteral("lib/untracked.dart"),
                                          QStringLiteral("packages/app/lib/main.ts")}));
    EXPECT_EQ(plannings, 1);
}

// Writes 70 files, f00 to f69, and expects the first 60 in path order. Without the zero padding
// f10 would sort before f2, and the last name sent would not be f59.
TEST_F(ProposeTest, StopsAtSixtyFiles)
{
    initRepository(workspace.root());
    for (int n = 0; n < 70; ++n)
        put(QStringLiteral("lib/f%1.dart").arg(n, 2, 10, QLatin1Char('0')), QStringLiteral("// %1\n").arg(n));
    answer(editReply(QStringLiteral("네"), Json::array()));
    runTask(propose(QStringLiteral("보여 줘")));
    const QStringList sent = sentSources();
    ASSERT_EQ(sent.size(), 60);
    EXPECT_EQ(sent.first(), QStringLiteral("lib/f00.dart"));
    EXPECT_EQ(sent.last(), QStringLiteral("lib/f59.dart"));
}

// A file that does not fit is passed over and the walk goes on to later ones. Files a1 to a4 take
// 92,000 bytes; a5 would make 115,000 and is skipped; a6 still fits and brings the total to
// 99,500. After that even the single byte of a7 is left out.
TEST_F(ProposeTest, WalksTheBudgetSkippingWhatDoesNotFit)
{
    initRepository(workspace.root());
    put(QStringLiteral("lib/a0.dart"), QString(24001, u'x')); // over 24,000 bytes
    for (int n = 1; n <= 5; ++n)
        put(QStringLiteral("lib/a%1.dart").arg(n), QString(23000, u'a'));
    put(QStringLiteral("lib/a6.dart"), QString(7500, u'b'));
    put(QStringLiteral("lib/a7.dart"), QStringLiteral("c"));
    answer(editReply(QStringLiteral("네"), Json::array()));
    runTask(propose(QStringLiteral("보여 줘")));
    EXPECT_EQ(sentSources(), (QStringList{QStringLiteral("lib/a1.dart"), QStringLiteral("lib/a2.dart"), QStringLiteral("lib/a3.dart"),
                                          QStringLiteral("lib/a4.dart"), QStringLiteral("lib/a6.dart")}));
}

// Separates files that are quietly left out from the one kind that stops the whole proposal. The
// deleted a.dart is still in the index, so Git lists it although it cannot be read, and the two
// bytes of c.dart can never occur in valid UTF-8.
TEST_F(ProposeTest, AListedFileThatIsGoneOrNotUtf8IsSkippedButALinkEndsTheProposal)
{
    initRepository(workspace.root());
    put(QStringLiteral("lib/a.dart"), QStringLiteral("a"));
    put(QStringLiteral("lib/b.dart"), QStringLiteral("b"));
    workspace.write(QStringLiteral("lib/c.dart"), QByteArray("\xff\xfe"));
    commitAll();
    ASSERT_TRUE(QFile::remove(workspace.path(QStringLiteral("lib/a.dart"))));
    answer(editReply(QStringLiteral("네"), Json::array()));
    runTask(propose(QStringLiteral("보여 줘")));
    EXPECT_EQ(sentSources(), QStringList{QStringLiteral("lib/b.dart")});
    // A picked file that is gone is skipped the same way.
    answer(editReply(QStringLiteral("네"), Json::array()));
    runTask(propose(QStringLiteral("고쳐 줘"), {pickAt(QStringLiteral("lib/a.dart"), 1)}));
    EXPECT_EQ(sentSources(1), QStringList{QStringLiteral("lib/b.dart")});

    // The link points to b.dart, a file that was just supplied without trouble, so being a link is
    // the only ground for refusal. The call count staying at 2 shows that the model is not asked.
    ASSERT_TRUE(QFile::link(QStringLiteral("b.dart"), workspace.path(QStringLiteral("lib/link.dart"))));
    EXPECT_EQ(refusalOf(QStringLiteral("보여 줘")), refusal(refusals::linkedFile));
    EXPECT_EQ(transport.calls().size(), 2);
}

// Picked files lead in the order of the picks, not in path order, and the other files follow. A
// picked file too big to send whole is cut to the lines around the pick.
TEST_F(ProposeTest, PickedFilesComeFirstAndLargeOnesAsAWindow)
{
    initRepository(workspace.root());
    QString big;
    // Each line is 55 characters plus a line break, so 900 lines make 50,400 bytes, well over the
    // 24,000 a whole file may have.
    for (int n = 1; n <= 900; ++n)
        big += QStringLiteral("// line %1").arg(n).leftJustified(55, u'.') + u'\n';
    put(QStringLiteral("lib/a.dart"), QStringLiteral("first"));
    put(QStringLiteral("lib/z.dart"), QStringLiteral("last"));
    put(QStringLiteral("lib/big.dart"), big);

    answer(editReply(QStringLiteral("네"), Json::array()));
    runTask(propose(QStringLiteral("고쳐 줘"), {pickAt(QStringLiteral("lib/z.dart"), 1), pickAt(QStringLiteral("lib/big.dart"), 400)}));
    EXPECT_EQ(sentSources(), (QStringList{QStringLiteral("lib/z.dart"), QStringLiteral("lib/big.dart"), QStringLiteral("lib/a.dart")}));
    const Json payload = sentPayload();
    // The window reaches 120 lines to each side of the picked line and includes both ends: 400 -
    // 120 = 280 and 400 + 120 = 520, which is 241 lines.
    EXPECT_EQ(payload["truncated"], (Json{{"lib/big.dart", {{"startLine", 280}, {"endLine", 520}, {"totalLines", 900}}}}));
    EXPECT_TRUE(QString::fromStdString(payload["sources"]["lib/big.dart"]).startsWith(QStringLiteral("// line 280.")));

    // Lines count from 1, so 0 and 901 lie just outside the 900 lines. With no valid line to
    // centre a window on, the big file is left out entirely and no "truncated" entry is written.
    for (int line : {0, 901}) {
        answer(editReply(QStringLiteral("네"), Json::array()));
        runTask(propose(QStringLiteral("고쳐 줘"), {pickAt(QStringLiteral("lib/big.dart"), line)}));
        EXPECT_EQ(sentSources(int(transport.calls().size()) - 1), (QStringList{QStringLiteral("lib/a.dart"), QStringLiteral("lib/z.dart")}))
            << line;
        EXPECT_FALSE(sentPayload(int(transport.calls().size()) - 1).contains("truncated")) << line;
    }
}

// Pins the exact text sent to the model, since a changed key order or prompt line would otherwise
// go unnoticed. Of the fourteen conversation lines given, the payload holds the first twelve.
TEST_F(ProposeTest, ThePayloadAndTheSystemTextKeepTheirOrder)
{
    initRepository(workspace.root());
    put(QStringLiteral("lib/main.dart"), QStringLiteral("Hello"));
    QList<QString> conversation;
    for (int n = 1; n <= 14; ++n)
        conversation.append(QStringLiteral("line %1").arg(n));

    answer(editReply(QStringLiteral("네"), Json::array()));
    runTask(editor.propose(BuilderRequest{QStringLiteral("바꿔 줘"), workspace.root()}, conversation));
    EXPECT_EQ(sentText(), QStringLiteral(R"({"conversation":["line 1","line 2","line 3","line 4","line 5","line 6","line 7",)"
                                         R"("line 8","line 9","line 10","line 11","line 12"],"request":"바꿔 줘",)"
                                         R"("sources":{"lib/main.dart":"Hello"},"contextMayBeIncomplete":true})"));
    EXPECT_EQ(sentSystem(), editPrompt());

    const BuilderRequest picked{QStringLiteral("바꿔 줘"), workspace.root(), {pickAt(QStringLiteral("lib/main.dart"), 1)},
                                ScreenFeedbackContext{QStringLiteral("앱"), QStringLiteral("iPhone"), 390, 844, QStringLiteral("light")}};
    answer(editReply(QStringLiteral("네"), Json::array()));
    runTask(editor.propose(picked, conversation));
    const ScreenFeedbackMessage message(picked.feedbackContext, picked.selections);
    QStringList expected{QStringLiteral("conversation"), QStringLiteral("request")};
    // Kept in a variable because items() only refers to the object it walks; called on a temporary
    // in the loop header, it could outlive the Json it reads.
    const Json messageJson = message.toJson();
    for (const auto& item : messageJson.items())
        expected.append(fromStd(item.key()));
    // The keys of the feedback message sit between the request and the sources, so expected is
    // built in that order from the message's own keys.
    expected << QStringLiteral("sources") << QStringLiteral("contextMayBeIncomplete");
    QStringList keys;
    const Json payload = sentPayload(1);
    for (const auto& item : payload.items())
        keys.append(fromStd(item.key()));
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(payload["selections"], message.toJson()["selections"]);

    const QString system = sentSystem(1);
    // The selection rules are added after the edit prompt, and only for a request that carries
    // picks; the first call above was sent with the edit prompt alone.
    EXPECT_EQ(system, editPrompt() + u'\n' + selectionPrompt());
    const QStringList lines = system.split(u'\n');
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines.first(), QStringLiteral("You help build and edit the current app through conversation."));
    EXPECT_EQ(lines.at(6), QStringLiteral(R"(The prompt may include "selections": widgets the user picked in the running app preview, and "context": the preview's app, screen, device, viewport and theme.)"));
    EXPECT_EQ(lines.last(), QStringLiteral("If a selection's source file is not among the supplied sources, say you cannot see it and return no edits for it."));
    EXPECT_EQ(answerOnlyPrompt().split(u'\n').size(), 5);
}

// One selection with a 40,000-character request is enough to be refused. Neither Git nor the model
// is started, so the size check has to stay ahead of both.
TEST_F(ProposeTest, TooLargeFeedbackIsRefusedBeforeAnything)
{
    BuilderSelection huge = pickAt(QStringLiteral("lib/main.dart"), 1);
    huge.request = QString(40000, u'a');
    EXPECT_EQ(refusalOf(QStringLiteral("고쳐 줘"), {huge}), refusal(refusals::feedbackTooLarge));
    EXPECT_TRUE(launcher.requests.isEmpty());
    EXPECT_TRUE(transport.calls().isEmpty());
}

// One bad edit or a malformed reply refuses the whole proposal with the same refusal. An "old"
// text has to occur exactly once in a supplied file, which is why "Hello", found twice in
// main.dart, is turned down.
TEST_F(ProposeTest, VerifiesEveryEditAgainstTheSuppliedText)
{
    initRepository(workspace.root());
    put(QStringLiteral("lib/main.dart"), QStringLiteral("Hello\nHello world\ncount = 1;\n"));
    QString tokens;
    // Gives t00; to t12;, each found once, so each of the thirteen edits would match by itself and
    // their number is what gets the reply refused.
    for (int n = 0; n < 13; ++n)
        tokens += QStringLiteral("t%1;\n").arg(n, 2, 10, QLatin1Char('0'));
    put(QStringLiteral("lib/tokens.dart"), tokens);
    Json thirteen = Json::array();
    for (int n = 0; n < 13; ++n)
        thirteen.push_back(oneEdit("lib/tokens.dart", QStringLiteral("t%1;").arg(n, 2, 10, QLatin1Char('0')), QStringLiteral("u;")));

    const QString verified = refusal(refusals::unverified);
    struct Case {
        const char* name;
        QString text;
    };
    const Case refused[] = {
        {"not JSON", QStringLiteral("네, 바꿨어요")},
        {"not an object", QStringLiteral("[]")},
        {"blank reply", editReply(QStringLiteral("  "), Json::array())},
        {"reply of 4,001 units", editReply(QString(4001, u'가'), Json::array())},
        {"no edits", QStringLiteral(R"({"reply":"네"})")},
        {"thirteen edits", editReply(QStringLiteral("네"), thirteen)},
        {"an edit without replacement", QStringLiteral(R"({"reply":"네","edits":[{"path":"lib/main.dart","old":"count"}]})")},
        {"old twice", editReply(QStringLiteral("네"), Json::array({oneEdit("lib/main.dart", QStringLiteral("Hello"), QStringLiteral("Hi"))}))},
        {"old empty", editReply(QStringLiteral("네"), Json::array({oneEdit("lib/main.dart", QString(), QStringLiteral("Hi"))}))},
        {"old absent", editReply(QStringLiteral("네"), Json::array({oneEdit("lib/main.dart", QStringLiteral("Bye"), QStringLiteral("Hi"))}))},
        {"a path not supplied", editReply(QStringLiteral("네"), Json::array({oneEdit("lib/other.dart", QStringLiteral("x"), QStringLiteral("y"))}))},
    };
    for (const Case& c : refused) {
        answer(c.text);
        EXPECT_EQ(refusalOf(QStringLiteral("바꿔 줘")), verified) << c.name;
    }

    // The accepted reply sits at several limits at once: a code fence with trailing blanks, and
    // 4,000 UTF-16 units of text, which are 12,000 bytes in UTF-8. The second edit looks for
    // "count = 2;", which exists only after the first, so edits are applied in turn. The "$1" must
    // come out literally, not as a capture reference.
    const QString fenced = QStringLiteral("```json\n") +
        editReply(QString(4000, u'가'), Json::array({oneEdit("lib/main.dart", QStringLiteral("count = 1"), QStringLiteral("count = 2")),
                                                       oneEdit("lib/main.dart", QStringLiteral("count = 2;"), QStringLiteral("count = 3;")),
                                                       oneEdit("lib/main.dart", QStringLiteral("Hello world"), QStringLiteral("$1 earth"))})) +
        QStringLiteral("\n```  ");
    answer(fenced);
    const WorkspaceEdit edit = runTask(propose(QStringLiteral("바꿔 줘")));
    EXPECT_EQ(edit.reply, QString(4000, u'가'));
    // Holds the edited file alone; tokens.dart was supplied too but no edit touched it.
    EXPECT_EQ(edit.before, FileTexts({{QStringLiteral("lib/main.dart"), QStringLiteral("Hello\nHello world\ncount = 1;\n")}}));
    EXPECT_EQ(edit.after, FileTexts({{QStringLiteral("lib/main.dart"), QStringLiteral("Hello\n$1 earth\ncount = 3;\n")}}));
    EXPECT_EQ(edit.directory, root());

    // Replacing a text with itself passes the checks but leaves nothing changed, so it must not be
    // reported as a change.
    answer(editReply(QStringLiteral("그대로"), Json::array({oneEdit("lib/main.dart", QStringLiteral("count"), QStringLiteral("count"))})));
    EXPECT_FALSE(runTask(propose(QStringLiteral("바꿔 줘"))).hasChanges());
}

// When the picks are questions, the reply text is kept and an otherwise valid edit is dropped. The
// limit on the number of edits still applies, so thirteen of them refuse the reply even though
// none would be used.
TEST_F(ProposeTest, AQuestionsOnlyReplyKeepsNoEditsButStillCountsThem)
{
    initRepository(workspace.root());
    put(QStringLiteral("lib/main.dart"), QStringLiteral("Hello\n"));
    const QList<BuilderSelection> questions{pickAt(QStringLiteral("lib/main.dart"), 1, BuilderSelectionIntent::question)};
    answer(editReply(QStringLiteral("이건 인사말이에요"),
                     Json::array({oneEdit("lib/main.dart", QStringLiteral("Hello"), QStringLiteral("Hi"))})));
    const WorkspaceEdit edit = runTask(propose(QStringLiteral("이게 뭐야?"), questions));
    EXPECT_FALSE(edit.hasChanges());
    EXPECT_TRUE(edit.before.isEmpty());
    EXPECT_EQ(edit.reply, QStringLiteral("이건 인사말이에요"));

    Json thirteen = Json::array();
    for (int n = 0; n < 13; ++n)
        thirteen.push_back(oneEdit("lib/main.dart", QStringLiteral("Hello"), QStringLiteral("Hi")));
    answer(editReply(QStringLiteral("네"), thirteen));
    EXPECT_EQ(refusalOf(QStringLiteral("이게 뭐야?"), questions), refusal(refusals::unverified));
}

// An edit has to match inside the part the model saw, yet be unique in the full file, because the
// replacement is made in the full text.
TEST_F(ProposeTest, AWindowedFileIsEditedOnlyInsideItsWindowAndOnceInTheWholeFile)
{
    initRepository(workspace.root());
    QString big;
    for (int n = 1; n <= 900; ++n)
        big += QStringLiteral("// line %1").arg(n).leftJustified(55, u'.') + u'\n';
    big += QStringLiteral("marker\n");
    big.replace(QStringLiteral("// line 400."), QStringLiteral("marker 400."));
    put(QStringLiteral("lib/big.dart"), big);
    const QList<BuilderSelection> picked{pickAt(QStringLiteral("lib/big.dart"), 400)};
    struct Case {
        const char* name;
        QString old;
        bool accepted;
    };
    const Case cases[] = {
        {"once in the window and in the file", QStringLiteral("// line 401."), true},
        {"once in the window, twice in the file", QStringLiteral("marker"), false},
        {"outside the window", QStringLiteral("// line 600."), false},
    };
    for (const Case& c : cases) {
        answer(editReply(QStringLiteral("네"), Json::array({oneEdit("lib/big.dart", c.old, QStringLiteral("// changed."))})));
        if (!c.accepted) {
            EXPECT_EQ(refusalOf(QStringLiteral("고쳐 줘"), picked), refusal(refusals::unverified)) << c.name;
            continue;
        }
        const WorkspaceEdit edit = runTask(propose(QStringLiteral("고쳐 줘"), picked));
        // Both texts cover the entire file and not just the window, so the lines outside it
        // survive the edit.
        EXPECT_EQ(edit.before.value(QStringLiteral("lib/big.dart")), big) << c.name;
        EXPECT_EQ(edit.after.value(QStringLiteral("lib/big.dart")), QString(big).replace(c.old, QStringLiteral("// changed."))) << c.name;
    }
}

// Length and stop reason come before the content checks: a 64,000-character reply gets the size
// refusal, not the one for unverified edits, and a complete, valid reply is still refused when it
// stopped at max_tokens. Other model failures, such as a rate limit, pass through unchanged.
TEST_F(ProposeTest, ALongOrCutOffReplyIsTooLarge)
{
    initRepository(workspace.root());
    put(QStringLiteral("lib/main.dart"), QStringLiteral("Hello"));
    answer(editReply(QString(64000, u'a'), Json::array()));
    EXPECT_EQ(refusalOf(QStringLiteral("바꿔 줘")), refusal(refusals::proposalTooLarge));
    answer(editReply(QStringLiteral("네"), Json::array()), "max_tokens");
    EXPECT_EQ(refusalOf(QStringLiteral("바꿔 줘")), refusal(refusals::proposalTooLarge));
    transport.fail(IdeAiFailure(IdeAiFailureKind::rateLimited));
    EXPECT_EQ(expectFailure<IdeAiFailure>(propose(QStringLiteral("바꿔 줘"))).kind(), IdeAiFailureKind::rateLimited);
}

// Options that are not given keep their old value, while an option given as empty clears it. The
// project path is not among them, so a copy stays with its project.
TEST(BuilderRequest, CopyWithKeepsWhatIsNotGivenAndAlwaysTheProject)
{
    const BuilderRequest original{QStringLiteral("a"), QStringLiteral("/p"), {pickAt(QStringLiteral("lib/a.dart"), 1)},
                                  ScreenFeedbackContext{QStringLiteral("앱")}, true};
    const BuilderRequest same = original.copyWith(QStringLiteral("b"));
    EXPECT_EQ(same.request, QStringLiteral("b"));
    // Going back to the first text must give an equal request, which shows that the selections,
    // context and screenshot flag came through both copies.
    EXPECT_EQ(same.copyWith(QStringLiteral("a")), original);
    // The empty inner optional means "no context" and has to stay distinct from leaving the option
    // out, which would keep the old one.
    const BuilderRequest cleared = original.copyWith(QStringLiteral("c"), {QList<BuilderSelection>{}, std::optional<ScreenFeedbackContext>{}, false});
    EXPECT_TRUE(cleared.selections.isEmpty());
    EXPECT_FALSE(cleared.feedbackContext);
    EXPECT_FALSE(cleared.includeScreenshots);
    EXPECT_EQ(cleared.projectPath, QStringLiteral("/p"));
}

} // namespace
} // namespace varnel::project_builder::testing
