/*
 * Checks the about section's version line, its alert and manage inputs, and its documentation
 * button. Completers stand for the running version and the opener's answer, so each test decides
 * when an answer arrives and whether it fails. The usual order is to act, call settle() and then
 * look at the section's state.
 */
#include "settings_app/about/about_section.h"

#include "base/completer.h"
#include "base/failures.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace varnel::settings_app {
namespace {

using Label = std::optional<QString>;

// Makes one pass over the pending events, so that work the section left to the event loop is done
// before the checks.
void settle()
{
    QCoreApplication::processEvents();
}

// The lambda holds a copy of the completer that shares its state with the caller's, so completing
// the test's own copy later still reaches the section.
AboutSectionInputs inputsOver(Completer<Label> label)
{
    return {.runningVersion = [label] { return label.future(); },
            .toolkitVersion = QStringLiteral("Qt 6.4.2"),
            .runtimeVersion = QStringLiteral("C++ GCC 12.2.0")};
}

TEST(AboutSection, VersionsGainTheRunningVersionOnceItsFutureAnswers)
{
    Completer<Label> label;
    AboutSection section;
    int changes = 0;
    QObject::connect(&section, &AboutSection::changed, [&changes] { ++changes; });
    section.setInputs(inputsOver(label));
    settle();
    EXPECT_EQ(section.versions(), QStringLiteral("Qt 6.4.2 · C++ GCC 12.2.0"));
    // Taken after the inputs have settled, so the final check counts only the signal caused by the
    // answer, whatever setInputs() emitted before.
    const int before = changes;
    label.complete(QStringLiteral("1.1.0"));
    settle();
    EXPECT_EQ(section.versions(), QStringLiteral("1.1.0 · Qt 6.4.2 · C++ GCC 12.2.0"));
    EXPECT_EQ(changes, before + 1);
}

TEST(AboutSection, WithoutALabelOrWithAFailedOneOnlyTheBuildsTwoShow)
{
    for (const bool fails : {false, true}) {
        Completer<Label> label;
        AboutSection section;
        section.setInputs(inputsOver(label));
        if (fails)
            label.fail(std::make_exception_ptr(StateError(QStringLiteral("no bundle"))));
        else
            label.complete(std::nullopt);
        settle();
        EXPECT_EQ(section.runningVersion(), std::nullopt) << fails;
        EXPECT_EQ(section.versions(), QStringLiteral("Qt 6.4.2 · C++ GCC 12.2.0")) << fails;
    }
}

TEST(AboutSection, ALateAnswerOfAnEarlierBuildIsDropped)
{
    Completer<Label> early;
    Completer<Label> late;
    AboutSection section;
    section.setInputs(inputsOver(early));
    // Replaces the inputs while the first future is still open; its later "0.9.0" must not show as
    // the running version.
    section.setInputs(inputsOver(late));
    early.complete(QStringLiteral("0.9.0"));
    settle();
    EXPECT_EQ(section.runningVersion(), std::nullopt);
    late.complete(QStringLiteral("1.0.0"));
    settle();
    EXPECT_EQ(section.runningVersion(), QStringLiteral("1.0.0"));
}

TEST(AboutSection, ManageRunsTheGivenFunctionAndTheAlertIsPassedThrough)
{
    int managed = 0;
    QObject alertView;
    AboutSection section;
    // No function has been given yet, so this press must do nothing; the count of 1 below belongs
    // to the second call.
    section.manage();
    section.setInputs({.manage = [&managed] { ++managed; }, .alert = &alertView});
    section.manage();
    EXPECT_EQ(managed, 1);
    EXPECT_EQ(section.alert(), &alertView);
    // Empty inputs replace the earlier ones completely, so the old alert must not linger.
    section.setInputs({});
    EXPECT_EQ(section.alert(), nullptr) << "nothing to report";
}

// The documentation opener's requests, each answered by the test.
struct Opener {
    QList<QUrl> asked;
    // Grows in step with `asked`: the answer at an index belongs to the address at the same index.
    QList<Completer<bool>> answers;

    UrlOpener function()
    {
        // Captures the Opener by pointer, so it has to outlive the section; the tests declare it
        // first for that reason.
        return [this](QUrl url) {
            asked.append(url);
            answers.append(Completer<bool>());
            return answers.last().future();
        };
    }
};

AboutSectionActions docsAt(Opener& opener)
{
    return {.docsUrl = QUrl(QStringLiteral("https://docs.example.test/")), .openUrl = opener.function()};
}

TEST(AboutSectionDocs, TwoQuickPressesOpenTheSiteOnceAndTheFlagClearsWhenItOpened)
{
    Opener opener;
    AboutSection section(docsAt(opener));
    EXPECT_TRUE(section.docsAvailable());
    section.openDocs();
    // Pressed before the first request is answered, so it must not add a second address to
    // `asked`.
    section.openDocs();
    settle();
    ASSERT_EQ(opener.asked, QList<QUrl>{QUrl(QStringLiteral("https://docs.example.test/"))});
    EXPECT_TRUE(section.openingDocs());
    opener.answers.first().complete(true);
    settle();
    EXPECT_FALSE(section.openingDocs());
    EXPECT_EQ(section.error(), QString());
    section.openDocs();
    settle();
    EXPECT_EQ(opener.asked.size(), 2) << "a press after the opening opens again";
}

TEST(AboutSectionDocs, ANotOpenedAnswerOrAFailureShowsTheErrorUntilTheNextPress)
{
    for (const bool throws : {false, true}) {
        Opener opener;
        AboutSection section(docsAt(opener));
        section.openDocs();
        settle();
        if (throws)
            opener.answers.first().fail(std::make_exception_ptr(StateError(QStringLiteral("no browser"))));
        else
            opener.answers.first().complete(false);
        settle();
        EXPECT_FALSE(section.openingDocs()) << throws;
        EXPECT_EQ(section.error(), QStringLiteral("문서를 열지 못했어요. 다시 눌러 주세요.")) << throws;
        // This second request is never answered, so the empty error below can come only from the
        // press itself.
        section.openDocs();
        settle();
        EXPECT_EQ(section.error(), QString()) << "a retry clears it while it runs";
        EXPECT_EQ(opener.asked.size(), 2);
    }
}

TEST(AboutSectionDocs, AnAnswerAfterTheViewWentUpdatesNothing)
{
    Opener opener;
    // Held by pointer so the test can destroy the section while its request is still open.
    auto section = std::make_unique<AboutSection>(docsAt(opener));
    int changes = 0;
    QObject::connect(section.get(), &AboutSection::docsChanged, [&changes] { ++changes; });
    section->openDocs();
    settle();
    const int before = changes;
    section.reset();
    // The completer belongs to `opener`, so it can still answer after the section is gone; the
    // answer must neither crash nor emit.
    opener.answers.first().complete(false);
    settle();
    EXPECT_EQ(changes, before);
}

TEST(AboutSectionDocs, WithoutAnAddressThePressDoesNothing)
{
    Opener opener;
    // Only the opener is given. The missing address alone must make the documentation unavailable.
    AboutSection section({.openUrl = opener.function()});
    EXPECT_FALSE(section.docsAvailable());
    section.openDocs();
    settle();
    EXPECT_TRUE(opener.asked.isEmpty());
    EXPECT_FALSE(section.openingDocs());
}

} // namespace
} // namespace varnel::settings_app
