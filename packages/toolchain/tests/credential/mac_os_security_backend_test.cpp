/*
 * Runs the macOS Keychain backend against a Python script in place of the `security` tool, so the
 * tests need no Keychain. A store sends one quoted command line, with the secret in Base64, to the
 * tool's interactive mode on standard input; lookup and clear pass plain arguments, and a lookup
 * decodes what comes back. The script keeps its items, call log and last input under `bin/state`,
 * where the tests read results or plant items and failures. The static command builders are also
 * tested alone, without running a tool.
 */
#include "toolchain/credential/mac_os_security_backend.h"

#include "base/failures.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "toolchain/credential/credential_store_failure.h"
#include "toolchain/credential/os_credential_vault.h"
#include "toolchain/launcher/toolchain_process_launcher.h"
#include "toolchain/testing/stand_in.h"

#include <QFile>
#include <gtest/gtest.h>

namespace varnel::toolchain {
namespace {

using testing::writeStandIn;
using varnel::testing::expectFailure;
using varnel::testing::runTask;

// The defaults must match the item name that `seedItem` writes.
CredentialKey key(const QString& account = QStringLiteral("acc"), const QString& service = QStringLiteral("com.varnel-labs.varnel.x"))
{
    return CredentialKey::raw(account, service);
}

// A stand-in for the Keychain tool: its interactive mode reads one command line (split with shell
// quoting rules, as the tool does), items live in a JSON file beside it, a missing item exits 44.
// Every argument list is logged; a file "fail" holds an exit status for every later call.
const QByteArray standInBody = R"py(
import json, os, shlex, sys
state = os.path.join(os.path.dirname(os.path.abspath(sys.argv[0])), "state")
os.makedirs(state, exist_ok=True)
items_path = os.path.join(state, "items.json")
items = json.load(open(items_path)) if os.path.exists(items_path) else {}
args = sys.argv[1:]
with open(os.path.join(state, "calls"), "a") as log:
    log.write(json.dumps(args) + "\n")
if os.path.exists(os.path.join(state, "fail")):
    sys.exit(int(open(os.path.join(state, "fail")).read()))
def save():
    json.dump(items, open(items_path, "w"))
def named(words):
    return words[words.index("-a") + 1] + "|" + words[words.index("-s") + 1]
if args == ["list-keychains"]:
    sys.exit(0)
if args == ["-i"]:
    line = sys.stdin.buffer.read().decode("utf-8")
    open(os.path.join(state, "stdin"), "w", encoding="utf-8").write(line)
    words = shlex.split(line)
    items[named(words)] = words[words.index("-w") + 1]
    save()
    sys.exit(0)
if named(args) not in items:
    sys.exit(44)
if args[0] == "find-generic-password":
    print(items[named(args)])
elif args[0] == "delete-generic-password":
    del items[named(args)]
    save()
)py";

class MacOsSecurityBackendTest : public varnel::testing::WorkspaceTest {
protected:
    // Fixes the platform to macOS whatever the host is, and hands the backend the script's full
    // path, so the tool is not searched for in `PATH`.
    MacOsSecurityBackendTest()
    {
        writeStandIn(tool, standInBody, "/usr/bin/python3");
        ToolchainProcessLauncher::Options options;
        options.platform = core::DesktopPlatform::macOS;
        options.hostEnvironment = core::EnvironmentMap{{"PATH", "/usr/bin:/bin"}, {"HOME", workspace.root()}};
        backend = std::make_shared<MacOsSecurityBackend>(std::make_shared<ToolchainProcessLauncher>(std::move(options)), tool);
    }

    QString state(const QString& name) const { return QString::fromUtf8(workspace.read(QStringLiteral("bin/state/") + name)); }
    // The script appends to its log before doing anything else, so a missing log means that it
    // never ran.
    bool ran() const { return QFile::exists(workspace.path(QStringLiteral("bin/state/calls"))); }
    // Plants an item as if something else had stored it. The key follows the script's
    // `account|service` form, and the value goes into the JSON unescaped, so it must hold no quote
    // or backslash.
    void seedItem(const QString& stored) const
    {
        workspace.write(QStringLiteral("bin/state/items.json"), "{\"acc|com.varnel-labs.varnel.x\": \"" + stored.toUtf8() + "\"}");
    }

    QString tool = workspace.path(QStringLiteral("bin/security"));
    std::shared_ptr<MacOsSecurityBackend> backend;
};

TEST(MacOsSecurityCommand, QuotesEveryValueAndStoresTheSecretAsBase64)
{
    EXPECT_EQ(MacOsSecurityBackend::encodeForKeychain(QString()), QString());
    EXPECT_EQ(MacOsSecurityBackend::encodeForKeychain(QStringLiteral("a")), QStringLiteral("YQ=="));
    // The text is encoded as UTF-8 first: two Korean letters of three bytes each and the line
    // break make seven bytes, hence twelve Base64 characters with two for padding.
    EXPECT_EQ(MacOsSecurityBackend::encodeForKeychain(QStringLiteral("비밀\n")), QStringLiteral("67mE67CACg=="));

    // Inside the double quotes a quote and a backslash each gain a leading backslash, so `a"b\c`
    // becomes `a\"b\\c`; the secret `ab` appears only as `YWI=`.
    EXPECT_EQ(MacOsSecurityBackend::storeCommand(key(QStringLiteral("a\"b\\c"), QStringLiteral("com.varnel-labs.varnel.\"x\"")),
                                                 QStringLiteral("ab")),
              QStringLiteral("add-generic-password -a \"a\\\"b\\\\c\" -s \"com.varnel-labs.varnel.\\\"x\\\"\" -U -w \"YWI=\""));
}

TEST(MacOsSecurityCommand, RefusesControlCharactersNamingTheValue)
{
    struct Case {
        QString account, service, name;
    };
    // In the second case both values are bad and the account is the one reported, which fixes the
    // order of the checks.
    const Case cases[] = {
        {"a\tb", "com.varnel-labs.varnel", "account"},
        {"a\nb", "com.varnel-labs.varnel\x7f", "account"},
        {"ab", "com.varnel-labs.varnel\x01", "service"},
    };
    for (const Case& c : cases) {
        try {
            // The secret holds control characters too, yet it must not be the value named: it
            // enters the command as Base64, which has none.
            MacOsSecurityBackend::storeCommand(key(c.account, c.service), QStringLiteral("secret\n\t"));
            ADD_FAILURE() << c.name.toStdString();
        } catch (const varnel::InvalidArgumentError& error) {
            EXPECT_EQ(error.name(), c.name);
            EXPECT_EQ(error.message(), QStringLiteral("제어 문자는 키체인 명령에 넣을 수 없다"));
            EXPECT_EQ(error.value(), c.name == QLatin1String("account") ? c.account : c.service);
        }
    }
}

TEST_F(MacOsSecurityBackendTest, SecretsComeBackUnchangedAndNeverStandInArguments)
{
    OsCredentialVault vault(backend);
    // The third secret ends in line breaks. Base64 keeps them apart from the line end that the
    // tool prints after the value, so they survive the round trip.
    for (const QString& secret : {QStringLiteral("pa\"ss\\word"), QStringLiteral("비밀번호 é"), QStringLiteral("ends in breaks\r\n\n")}) {
        runTask(vault.store(key(), secret));
        EXPECT_EQ(runTask(vault.lookup(key())), secret);
        // The lookup in between does not use the interactive mode, so this file still holds the
        // line sent by the store. The line break ends the command.
        EXPECT_EQ(state(QStringLiteral("stdin")), MacOsSecurityBackend::storeCommand(key(), secret) + u'\n');
        // Looks for the encoded form, since that is how the secret would appear if it were passed
        // as an argument.
        EXPECT_FALSE(state(QStringLiteral("calls")).contains(MacOsSecurityBackend::encodeForKeychain(secret)));
    }
    // The first secret's five runs: probe, store and read-back from the store, then probe and find
    // from the lookup.
    EXPECT_EQ(state(QStringLiteral("calls")).split(u'\n').mid(0, 5),
              (QStringList{R"(["list-keychains"])", R"(["-i"])", R"(["find-generic-password", "-a", "acc", "-s", "com.varnel-labs.varnel.x", "-w"])",
                           R"(["list-keychains"])", R"(["find-generic-password", "-a", "acc", "-s", "com.varnel-labs.varnel.x", "-w"])"}));

    runTask(vault.clear(key()));
    // The script exits 44 for a missing item, which a lookup turns into no value and the second
    // clear below accepts as done.
    EXPECT_EQ(runTask(vault.lookup(key())), std::nullopt);
    runTask(vault.clear(key()));
}

TEST_F(MacOsSecurityBackendTest, ItemsNotWrittenInBase64AreRefused)
{
    const QString refusal = QStringLiteral("CredentialStoreFailure(lookup): macOS Keychain 항목이 이 앱이 쓴 형식(base64)이 아니다");
    // Each value fails differently: `!` is outside the Base64 alphabet, `/w==` decodes to the
    // single byte 0xFF, which is not valid UTF-8, and the last is not ASCII at all.
    for (const QString& stored : {QStringLiteral("hunter2!"), QStringLiteral("/w=="), QStringLiteral("비밀")}) {
        seedItem(stored);
        EXPECT_EQ(expectFailure<CredentialStoreFailure>(backend->lookup(key())).text(), refusal) << stored.toStdString();
    }
    // Plain text that happens to be Base64 of UTF-8 is read as such.
    seedItem(QStringLiteral("aGk="));
    EXPECT_EQ(runTask(backend->lookup(key())), QStringLiteral("hi"));
}

TEST_F(MacOsSecurityBackendTest, ACommandOverTheLineLimitIsRefusedWithoutRunningTheTool)
{
    QString fits;
    // Grows the secret until one more character would pass the limit. Base64 adds four bytes for
    // every three characters, so the command may end a little below the limit rather than exactly
    // on it.
    while (MacOsSecurityBackend::storeCommand(key(), fits + u'x').toUtf8().size() <= MacOsSecurityBackend::kMaxCommandBytes)
        fits += u'x';
    const QString tooLong = fits + u'x';

    EXPECT_EQ(expectFailure<CredentialStoreFailure>(backend->store(key(), tooLong)).text(),
              QStringLiteral("CredentialStoreFailure(store): macOS Keychain 대화형 명령 한 줄 한계(4000바이트)를 넘는다 — 잘라 넣지 않는다"));
    EXPECT_FALSE(ran());
    // The longest command that fits must still go through whole, so the limit is checked from both
    // sides.
    runTask(backend->store(key(), fits));
    EXPECT_EQ(runTask(backend->lookup(key())), fits);
}

TEST_F(MacOsSecurityBackendTest, UnexpectedExitCodesNameTheSubCommand)
{
    // The script reads this before it looks at its arguments, so every run exits 51, the
    // availability probe included.
    workspace.write(QStringLiteral("bin/state/fail"), "51");
    // The message names `add-generic-password`, although the tool's only argument was `-i` and the
    // sub-command went in on standard input.
    EXPECT_EQ(expectFailure<CredentialStoreFailure>(backend->store(key(), QStringLiteral("s"))).text(),
              QStringLiteral("CredentialStoreFailure(store): macOS Keychain add-generic-password exit 51"));
    EXPECT_EQ(expectFailure<CredentialStoreFailure>(backend->lookup(key())).text(),
              QStringLiteral("CredentialStoreFailure(lookup): macOS Keychain find-generic-password exit 51"));
    EXPECT_EQ(expectFailure<CredentialStoreFailure>(backend->clear(key())).text(),
              QStringLiteral("CredentialStoreFailure(clear): macOS Keychain delete-generic-password exit 51"));
    // The probe also exits 51 here; that the tool could be started is enough to count as
    // available.
    EXPECT_TRUE(runTask(backend->isAvailable()));
}

} // namespace
} // namespace varnel::toolchain
