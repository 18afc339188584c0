/*
 * Pins the text behind two ids: the workspace scope is the lowercase hex SHA-256 of API address,
 * user id and workspace id joined by `|`, and the cache scope is the same hash without the
 * workspace part. The test recomputes both digests itself, then hands the scope to the project
 * registry and the session database, which must accept it as a name.
 */
#include "varnel/ide_workspace/ide_workspace_scope_id.h"

#include "base/testing/run_task.h"
#include "core/testing/in_memory_preferences_store.h"
#include "projects_app/registry/project_registry.h"
#include "varnel/ide_workspace/desktop_session_database.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::app {
namespace {

TEST(IdeWorkspaceScopeId, IsTheShaOfTheJoinedTextAndPassesBothNameChecks)
{
    const QUrl api(QStringLiteral("https://api.example.com/"));
    const QString user = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
    const QString workspace = QStringLiteral("a").repeated(48);
    // Spelled out by hand, with the address's trailing slash kept, so another join or URL form
    // gives another digest.
    const QString joined = QStringLiteral("https://api.example.com/|") + user + u'|' + workspace;
    const QString scope = ideWorkspaceScope(api, user, workspace);
    EXPECT_EQ(scope, QCryptographicHash::hash(joined.toUtf8(), QCryptographicHash::Sha256).toHex());
    EXPECT_EQ(ideWorkspaceCacheScope(api, user),
              QCryptographicHash::hash((QStringLiteral("https://api.example.com/|") + user).toUtf8(), QCryptographicHash::Sha256).toHex());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-f0-9]{64}$")).match(scope).hasMatch());
    core::testing::InMemoryPreferencesStore preferences;
    EXPECT_NO_THROW(varnel::testing::runTask(projects_app::ProjectRegistry::load(scope, {.preferences = &preferences})));
    QTemporaryDir support;
    EXPECT_NO_THROW(DesktopSessionDatabase::open(support.path(), scope)->close());
}

} // namespace
} // namespace varnel::app
