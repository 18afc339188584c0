#include "settings_app/about/about_section.h"

#include "base/completer.h"
#include "base/failures.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace varnel::settings_app {
namespace {

using Label = std::optional<QString>;

void settle()
{
    QCoreApplication::processEvents();
}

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
    section.manage();
    section.setInputs({.manage = [&managed] { ++managed; }, .alert = &alertView});
    section.manage();
    EXPECT_EQ(managed, 1);
    EXPECT_EQ(section.alert(), &alertView);
    section.setInputs({});
    EXPECT_EQ(section.alert(), nullptr) << "nothing to report";
}

} // namespace
} // namespace varnel::settings_app
