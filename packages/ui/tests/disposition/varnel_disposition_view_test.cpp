// The disposition values and what the dialog shows for each kind of request: titles, buttons with
// their looks and labels, sections in order with their headings, the project switch's own layout and
// its object particle.

#include "ui/disposition/varnel_disposition_view.h"

#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

using Choice = VarnelDispositionChoice;
using Look = VarnelDispositionButtonLook;

// Builds sessions from UTF-8 labels, keeping their order.
QList<VarnelRunningSession> sessions(std::initializer_list<const char*> labels)
{
    QList<VarnelRunningSession> out;
    for (const char* label : labels)
        out.append({QString::fromUtf8(label)});
    return out;
}

// Turns the buttons into "label/look" in the view's order, so one list comparison checks labels,
// looks and order together.
QStringList buttonTexts(const VarnelDispositionView& view)
{
    QStringList out;
    for (const VarnelDispositionButton& button : view.buttons) {
        // Secondary is what remains after the three named looks, so a look added later would show
        // up as secondary here until it gets its own branch.
        const char* look = button.look == Look::primary ? "primary" : button.look == Look::destructive ? "destructive"
                                                          : button.look == Look::ghost                 ? "ghost"
                                                                                                       : "secondary";
        out.append(button.label + "/" + look);
    }
    return out;
}

// Joins each heading with its list key. The switch layout has no headings, so its entries start
// with the space before the @, as in " @varnel.disposition.dirty_list".
QStringList headings(const VarnelDispositionView& view)
{
    QStringList out;
    for (const VarnelDispositionSection& section : view.sections)
        out.append(section.heading + " @" + section.listKey);
    return out;
}

TEST(VarnelDispositionRequest, DerivesWhetherToAskAndWhatIsLeft)
{
    const VarnelBatchDisposition nothing;
    EXPECT_FALSE(nothing.needsDecision());
    // Sessions alone are enough to ask, and with no files and no failures the question is just
    // about stopping them.
    VarnelBatchDisposition running{.runningSessions = sessions({"dev server"})};
    EXPECT_TRUE(running.needsDecision());
    EXPECT_TRUE(running.onlyStopsProcesses());
    // A failure without unsaved files or sessions is neither a reason to ask nor a request that
    // merely stops processes.
    const VarnelBatchDisposition failed{.failures = {{"a.txt", "디스크가 가득 찼습니다"}}};
    EXPECT_FALSE(failed.onlyStopsProcesses());
    EXPECT_FALSE(failed.needsDecision()) << "failures alone decide nothing";
    const VarnelBatchDisposition saving = running.copyWith();
    EXPECT_EQ(saving.phase, VarnelDispositionPhase::saving);
    running.phase = VarnelDispositionPhase::saving;
    // Equal once the phase matches, so copyWith changed the phase and carried the sessions over.
    EXPECT_EQ(saving, running);
    EXPECT_EQ(VarnelSingleDisposition{"a.txt"}.copyWith().phase, VarnelDispositionPhase::saving);
    // Reads the phase through the request variant, without the caller knowing which kind it holds.
    EXPECT_EQ(phaseOf(VarnelDispositionRequest(saving)), VarnelDispositionPhase::saving);
    EXPECT_EQ(VarnelRunningSession{"x"}, VarnelRunningSession{"x"});
    // Equal values must have equal hashes, or a hash container would miss entries it holds.
    EXPECT_EQ(qHash(VarnelRunningSession{"x"}), qHash(VarnelRunningSession{"x"}));
    // The file is the same in both, so it is the message that makes them differ.
    EXPECT_NE((VarnelDispositionFailure{"a", "m"}), (VarnelDispositionFailure{"a", "n"}));
}

TEST(VarnelDispositionChoice, CarriesLabelKeyAndDestructiveFlag)
{
    struct Case {
        Choice choice;
        const char* label;
        const char* key;
        bool destructive;
    };
    // Labels and keys are written out here and not derived from each other. The keys are also the
    // names by which the dialog test finds its buttons, so changing one breaks lookups there.
    // Stopping processes does not count as destructive; the three discarding choices do.
    const Case cases[] = {
            {Choice::save, "저장", "varnel.disposition.save_button", false},
            {Choice::discard, "폐기", "varnel.disposition.discard_button", true},
            {Choice::cancel, "취소", "varnel.disposition.cancel_button", false},
            {Choice::saveAllAndContinue, "모두 저장하고 계속", "varnel.disposition.save_all_and_continue_button", false},
            {Choice::discardAllAndContinue, "모두 폐기하고 계속", "varnel.disposition.discard_all_and_continue_button", true},
            {Choice::stopAndContinue, "멈추고 계속", "varnel.disposition.stop_and_continue_button", false},
            {Choice::retry, "다시 시도", "varnel.disposition.retry_button", false},
            {Choice::discardFailedAndContinue, "실패분 폐기하고 계속", "varnel.disposition.discard_failed_and_continue_button", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(labelOf(c.choice), QString::fromUtf8(c.label));
        EXPECT_EQ(keyOf(c.choice), QString::fromUtf8(c.key));
        EXPECT_EQ(isDestructive(c.choice), c.destructive) << c.key;
    }
    // The question and the stop label depend on the purpose, while labelOf gives one fixed text. A
    // quit request therefore shows "멈추고 종료" where labelOf alone gives "멈추고 계속".
    EXPECT_EQ(questionOf(VarnelClosePurpose::switchWorkspace), "실행 중인 것을 멈추고 옮길까요?");
    EXPECT_EQ(stopLabelOf(VarnelClosePurpose::closeWorkspace), "멈추고 닫기");
}

TEST(VarnelDispositionView, TitlesButtonsAndSectionsForEachKindOfRequest)
{
    struct Case {
        const char* name;
        VarnelDispositionRequest request;
        const char* title;
        QStringList buttons;
        QStringList sections;
    };
    // The cases also fix which rule wins. Failures come first: they give the retry layout even for
    // a project switch. Sessions without unsaved files give the stop question, again also for a
    // switch. The switch layout is left for a switch with unsaved files and no failures. Sections
    // keep one order throughout: failures, unsaved files, running sessions, with empty ones left
    // out.
    const Case cases[] = {
            {"single", VarnelSingleDisposition{"lib/main.dart"}, "저장되지 않은 편집",
             {"저장/secondary", "폐기/destructive", "취소/secondary"}, {}},
            {"only running, quitting",
             VarnelBatchDisposition{.runningSessions = sessions({"zsh", "npm run dev"}), .purpose = VarnelClosePurpose::quitApp},
             "실행 중인 것을 멈추고 종료할까요?",
             {"멈추고 종료/primary", "취소/secondary"},
             {"실행 중 프로세스 2개 — 전부 종료됩니다 @varnel.disposition.running_session_list"}},
            {"files and sessions",
             VarnelBatchDisposition{.dirtyFiles = {"a.txt", "b.txt"}, .runningSessions = sessions({"zsh"})},
             "닫기 전에 처분이 필요합니다",
             {"모두 저장하고 계속/secondary", "모두 폐기하고 계속/destructive", "취소/secondary"},
             {"저장되지 않은 파일 2개 @varnel.disposition.dirty_list",
              "실행 중 프로세스 1개 — 계속하면 전부 종료됩니다 @varnel.disposition.running_session_list"}},
            {"after failures",
             VarnelBatchDisposition{.dirtyFiles = {"a.txt"}, .runningSessions = sessions({"zsh"}), .failures = {{"a.txt", "권한이 없습니다"}}},
             "일부 파일을 저장하지 못했습니다",
             {"다시 시도/secondary", "실패분 폐기하고 계속/destructive", "취소/secondary"},
             {"저장하지 못한 파일 1개 @varnel.disposition.failure_list", "저장되지 않은 파일 1개 @varnel.disposition.dirty_list",
              "실행 중 프로세스 1개 — 계속하면 전부 종료됩니다 @varnel.disposition.running_session_list"}},
            {"switch with failures is ordinary",
             VarnelBatchDisposition{.dirtyFiles = {"a.txt"}, .failures = {{"a.txt", "x"}}, .purpose = VarnelClosePurpose::switchWorkspace,
                                    .projectName = "앱", .targetProjectName = "새 앱"},
             "일부 파일을 저장하지 못했습니다",
             {"다시 시도/secondary", "실패분 폐기하고 계속/destructive", "취소/secondary"},
             {"저장하지 못한 파일 1개 @varnel.disposition.failure_list", "저장되지 않은 파일 1개 @varnel.disposition.dirty_list"}},
            {"switch without unsaved files is ordinary",
             VarnelBatchDisposition{.runningSessions = sessions({"zsh"}), .purpose = VarnelClosePurpose::switchWorkspace,
                                    .projectName = "앱", .targetProjectName = "새 앱"},
             "실행 중인 것을 멈추고 옮길까요?",
             {"멈추고 옮기기/primary", "취소/secondary"},
             {"실행 중 프로세스 1개 — 전부 종료됩니다 @varnel.disposition.running_session_list"}},
            {"switch",
             VarnelBatchDisposition{.dirtyFiles = {"a.txt"}, .runningSessions = sessions({"zsh"}), .purpose = VarnelClosePurpose::switchWorkspace,
                                    .projectName = "앱", .targetProjectName = "새 앱"},
             "저장하지 않은 변경이 있어요",
             {"취소/ghost", "저장하지 않고 전환/secondary", "모두 저장하고 전환/primary"},
             {" @varnel.disposition.dirty_list", " @varnel.disposition.running_session_list"}},
    };
    for (const Case& c : cases) {
        // Adds the case's name to each failure message, since the checks below are the same lines
        // for every case.
        SCOPED_TRACE(c.name);
        const VarnelDispositionView view = varnelDispositionView(c.request);
        EXPECT_EQ(view.title, QString::fromUtf8(c.title));
        EXPECT_EQ(buttonTexts(view), c.buttons);
        EXPECT_EQ(headings(view), c.sections);
        EXPECT_FALSE(view.saving);
    }
}

TEST(VarnelDispositionView, SingleRequestNamesTheFileAndEveryButtonCarriesItsKey)
{
    const VarnelDispositionView view = varnelDispositionView(VarnelSingleDisposition{"<b>main</b>.dart"});
    // The file name goes into the sentence unchanged, tags included; the view leaves showing it as
    // plain text to the dialog.
    EXPECT_EQ(view.message, "<b>main</b>.dart 의 편집이 저장되지 않았습니다.");
    for (const VarnelDispositionButton& button : view.buttons)
        EXPECT_EQ(button.key, keyOf(button.choice));
    EXPECT_TRUE(varnelDispositionView(VarnelSingleDisposition{"a"}.copyWith()).saving);
}

TEST(VarnelDispositionView, FailureRowsCarryTheirMessagesAndCountsAreGrouped)
{
    QList<QString> many;
    // Enough files to need a thousands separator: 1234 appears as 1,234 in the heading.
    for (int i = 0; i < 1234; ++i)
        many.append(QStringLiteral("f%1.txt").arg(i));
    const VarnelDispositionView view = varnelDispositionView(
            VarnelBatchDisposition{.dirtyFiles = many, .failures = {{"f1.txt", "디스크가 가득 찼습니다"}}});
    // The failures form the first section and the unsaved files the second, so the fixed positions
    // 0 and 1 hold for this request.
    EXPECT_EQ(view.sections[0].rows, QList<VarnelDispositionRow>({{"f1.txt", "디스크가 가득 찼습니다"}}));
    EXPECT_EQ(view.sections[1].heading, "저장되지 않은 파일 1,234개");
    // The view lists every row; the limit of six concerns the height of the list and not its
    // contents.
    EXPECT_EQ(view.sections[1].rows.size(), 1234);
}

TEST(VarnelDispositionView, SwitchLayoutSentenceRowsAndNote)
{
    VarnelBatchDisposition batch{.dirtyFiles = {"lib/a.dart"}, .runningSessions = sessions({"flutter run"}),
                                 .purpose = VarnelClosePurpose::switchWorkspace, .projectName = "앱", .targetProjectName = "새 앱"};
    VarnelDispositionView view = varnelDispositionView(batch);
    EXPECT_TRUE(view.switchLayout);
    EXPECT_EQ(view.switchSentence, "새 앱로 옮기기 전에 앱을 닫아요.");
    EXPECT_EQ(view.sections[0].rows[0].label, "lib/a.dart · 저장 안 됨");
    EXPECT_EQ(view.sections[1].rows[0].label, "실행 중 · flutter run");
    EXPECT_EQ(view.switchNote, "터미널은 닫히고 실행 중인 서버는 멈춰요.");
    // Without sessions the switch layout stays, but both the sessions section and the note about
    // terminals and servers go, since nothing would be stopped.
    batch.runningSessions.clear();
    view = varnelDispositionView(batch);
    EXPECT_EQ(view.sections.size(), 1);
    EXPECT_TRUE(view.switchNote.isEmpty());
    // The sentence names the project being closed, so a request without that name falls back to
    // the ordinary layout.
    batch.projectName.reset();
    EXPECT_FALSE(varnelDispositionView(batch).switchLayout);
}

// Korean writes 을 after a syllable with a final consonant and 를 after one without. In Unicode the
// syllables run from U+AC00 to U+D7A3 in groups of 28, the first of each group having no final: 가
// is offset 0 and takes 를, 각 is offset 1 and takes 을, and 힣 is offset 11171, remainder 27, and
// takes 을. Whatever lies outside that range takes 를, such as Latin letters, digits, the lone
// consonant ㄱ and an empty name.
TEST(VarnelDispositionView, ObjectParticleFollowsTheLastCodePoint)
{
    struct Case {
        QString name;
        const char* particle;
    };
    const Case cases[] = {
            {"앱", "을"}, {"새 프로젝트", "를"}, {"Varnel", "를"}, {"3", "를"}, {"", "를"}, {"각", "을"}, {"가", "를"},
            {"힣", "을"}, {"ㄱ", "를"},
            // Ends outside the basic plane: its low surrogate alone is no syllable.
            {QString::fromUcs4(U"앱\U0001F600"), "를"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(objectParticleOf(c.name), QString::fromUtf8(c.particle)) << c.name.toStdString();
}

// The count is held between 1 and 6. An empty list still keeps the height of one row, 6 is the
// last count shown in full, and from 7 on the list scrolls.
TEST(VarnelDispositionView, ListsShowOneToSixRows)
{
    const std::pair<qsizetype, int> cases[] = {{0, 1}, {1, 1}, {5, 5}, {6, 6}, {7, 6}, {40, 6}};
    for (const auto& [count, rows] : cases)
        EXPECT_EQ(visibleRowsOf(count), rows) << count;
}

} // namespace
} // namespace varnel::ui
