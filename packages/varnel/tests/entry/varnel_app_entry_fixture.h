/*
 * Stands up a whole entry inside a real QQuickWindow so a test can drive it and read the resulting
 * items, preferences and standard error. SetUp starts the fake service first and then publishes
 * its address and temporary folders through environment variables, so an entry has to be created
 * after that. host() hands out pointers to fixture members, start() builds the entry from it and
 * runs its start task to completion, and find() looks below the gate. TearDown destroys the entry
 * before waiting for the fake to finish.
 */
#pragma once
// The entry in a window of its own, against the local fake of the hosted service, with the keychain
// tool and the user's folders replaced; shared by the entry's tests.

#include "varnel/entry/varnel_app_entry.h"

#include "base/testing/run_task.h"
#include "core/testing/in_memory_preferences_store.h"
#include "core/testing/temp_workspace.h"
#include "fake_service/fake_customer_service.h"
#include "shell_app/testing/scripted_file_dialogs.h"
#include "toolchain/testing/stand_in.h"
#include "varnel/tests/support/scoped_environment.h"
#include "varnel/tests/support/secret_tool_stand_in.h"
#include "varnel/tests/support/window_items.h"
#include "varnel/workbench/host_quit_request.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace varnel::app {

class VarnelAppEntryTest : public varnel::testing::WorkspaceTest {
protected:
    void SetUp() override
    {
        // Listening comes before the base URL is read, since the address handed to the entry is
        // the one the fake is then serving on.
        fake.listen(0);
        environment.set("VARNEL_API_BASE", fake.baseUrl().toString().toUtf8());
        environment.set("XDG_DATA_HOME", workspace.path("data").toUtf8());
        environment.set("XDG_CONFIG_HOME", workspace.path("config").toUtf8());
        engine.addImportPath(QStringLiteral("qrc:/"));
        window.resize(1024, 640);
        window.show();
    }

    void TearDown() override
    {
        entry.reset();
        // Requests the entry left behind are still answered here, while the fake and the
        // environment exist.
        varnel::testing::pumpUntil([this] { return fake.unanswered() == 0; });
    }

    VarnelAppHost host()
    {
        VarnelAppHost h;
        h.rootParent = window.contentItem();
        h.engine = &engine;
        h.quitRequest = &quit;
        h.standardError = [this](const QByteArray& bytes) { standardError += bytes; };
        h.preferences = preferences;
        h.fileDialogs = dialogs;
        h.supportFolder = workspace.path("support");
        return h;
    }

    void start(const QStringList& arguments)
    {
        entry = std::make_unique<VarnelAppEntry>(host());
        varnel::testing::runTask(entry->start(arguments));
    }

    QQuickItem* find(const QString& key) const
    {
        // Null both before start() and while the entry has no gate, so callers can poll with it.
        QQuickItem* gate = entry ? entry->gate() : nullptr;
        return gate ? gate->findChild<QQuickItem*>(key) : nullptr;
    }

    fake_service::FakeCustomerService fake;
    testing::SecretToolStandIn keychain{workspace.root()};
    testing::ScopedEnvironment environment;
    std::shared_ptr<core::testing::InMemoryPreferencesStore> preferences = std::make_shared<core::testing::InMemoryPreferencesStore>();
    std::shared_ptr<shell_app::testing::ScriptedFileDialogs> dialogs = std::make_shared<shell_app::testing::ScriptedFileDialogs>();
    HostQuitRequest quit;
    QQmlEngine engine;
    QQuickWindow window;
    QByteArray standardError;
    // Declared last so that it is destroyed first: the host it was built from points at the
    // window, engine and quit request above.
    std::unique_ptr<VarnelAppEntry> entry;
};

using testing::findInWindow;

// A keychain tool that keeps each item apart (by its attributes), so the session, the pending sign-in
// and the analytics id do not overwrite each other.
inline void useItemKeychain(const varnel::testing::TempWorkspace& workspace, testing::ScopedEnvironment& environment)
{
    // The file name is a hash of the attributes. `store` drops one more leading argument than
    // `lookup` and `clear`, so `store LABEL a b` and `lookup a b` both hash "a b" and meet in the
    // same file. A lookup of an absent item exits with 1 and prints nothing.
    toolchain::testing::writeStandIn(workspace.path("items-bin/secret-tool"), R"sh(
here=$(dirname "$0")/../items
mkdir -p "$here"
command=$1
shift
[ "$command" = store ] && shift
key=$(printf '%s\n' "$*" | sha256sum | cut -c1-32)
case "$command" in
  store) cat > "$here/$key" ;;
  lookup) [ -f "$here/$key" ] || exit 1; cat "$here/$key" ;;
  clear) rm -f "$here/$key" ;;
esac
)sh");
    environment.set("PATH", (workspace.path("items-bin") + QStringLiteral(":/usr/bin:/bin")).toUtf8());
}

} // namespace varnel::app
