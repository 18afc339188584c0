// Commands and their registry: identity by id, the refused second registration, the enabled rule
// asked at every call, and invoking only what is enabled.

#include "ui/command/varnel_command_registry.h"

#include "base/failures.h"

#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

// Builds commands whose handler increments an int owned by the calling test, so a test learns
// which command ran by reading plain counters. The registry tests put such commands in and read
// them back through lookup and commands, while the command tests ask isEnabled and call
// invokeAllowed on a local object. Handlers and rules reach the test's locals by pointer or
// reference, so those locals must outlive every call made through the command.
VarnelCommand command(const QString& id, const QString& label, int* runs, std::function<bool()> enabledWhen = [] { return true; })
{
    return VarnelCommand(id, label, [runs] { ++*runs; }, std::move(enabledWhen));
}

TEST(VarnelCommandRegistry, RefusesASecondCommandUnderAnIdAndKeepsTheFirst)
{
    int first = 0;
    int second = 0;
    VarnelCommandRegistry registry;
    registry.registerCommand(command("editor.save", "«저장»", &first));
    try {
        // Same id, but another label and counter, so the checks after the catch can tell which of
        // the two was kept.
        registry.registerCommand(command("editor.save", "«다른 저장»", &second));
        FAIL() << "the second command was taken";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(),
                  "커맨드 `editor.save` 가 이미 등록됐다 — 덮어쓰면 어느 것이 실행되는지가 조립 순서에 달린다");
    }
    const VarnelCommand* found = registry.lookup("editor.save");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->label(), "«저장»");
    found->invokeAllowed();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(registry.lookup("editor.close"), nullptr);
}

TEST(VarnelCommandRegistry, KeepsRegistrationOrder)
{
    int runs = 0;
    VarnelCommandRegistry registry;
    // The ids are not in alphabetical order, so a registry that listed its commands sorted by id
    // would fail here.
    for (const char* id : {"workspace.open", "editor.save", "run.stop", "app.checkForUpdates"})
        registry.registerCommand(command(id, id, &runs));
    QStringList ids;
    for (const VarnelCommand& c : registry.commands())
        ids.append(c.id());
    EXPECT_EQ(ids, QStringList({"workspace.open", "editor.save", "run.stop", "app.checkForUpdates"}));
    EXPECT_EQ(registry.lookup("run.stop")->id(), "run.stop");
}

TEST(VarnelCommand, WithoutAHandlerIsNeverEnabledWhateverTheRule)
{
    int asked = 0;
    // The final false is what hasHandler reports, although a callable is passed. The rule would
    // answer true, so the counter left at 0 shows that it is not even consulted.
    const VarnelCommand unbound("run.stop", "«중지»", [] {}, [&asked] { ++asked; return true; }, false);
    EXPECT_FALSE(unbound.hasHandler());
    EXPECT_FALSE(unbound.isEnabled());
    unbound.invokeAllowed();
    EXPECT_EQ(asked, 0);
}

TEST(VarnelCommand, RunsOnlyWhileItsRuleAllowsAndAsksTheRuleAtEveryCall)
{
    int runs = 0;
    bool allowed = false;
    // The rule captures the flag by reference. Flipping it later changes the answer of this same
    // const object, which a result cached at construction or at the first call would miss.
    const VarnelCommand save = command("editor.save", "«저장»", &runs, [&allowed] { return allowed; });
    EXPECT_FALSE(save.isEnabled());
    save.invokeAllowed();
    EXPECT_EQ(runs, 0);
    allowed = true;
    EXPECT_TRUE(save.isEnabled());
    save.invokeAllowed();
    EXPECT_EQ(runs, 1);
}

TEST(VarnelCommand, IsOneByItsIdAlone)
{
    int runs = 0;
    const VarnelCommand a = command("editor.save", "«저장»", &runs);
    const VarnelCommand b = command("editor.save", "Save", &runs);
    EXPECT_EQ(a, b);
    // Equal commands must hash alike, or hashed containers would treat them as two.
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_FALSE(a == command("editor.close", "«저장»", &runs));
    EXPECT_EQ(a.toString(), "VarnelCommand(editor.save)");
}

} // namespace
} // namespace varnel::ui
