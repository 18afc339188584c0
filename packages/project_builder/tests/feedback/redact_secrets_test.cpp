#include "project_builder/feedback/redact_secrets.h"

#include "project_builder/tests/qstring_printer.h"

#include <gtest/gtest.h>

using varnel::project_builder::redactSecrets;

namespace {

struct SecretCase {
    const char* name;
    const char* input;
    const char* expected;
};

} // namespace

TEST(RedactSecrets, MasksEachPairInOrder)
{
    const SecretCase cases[] = {
        {"URL user information", "https://user:pw@host/p", "https://***@host/p"},
        {"URL user information after digits", "see 1git+ssh://me@host", "see 1git+ssh://***@host"},
        {"URL without user information", "https://host/p@x", "https://host/p@x"},
        {"hosting token", "use ghp_abc123 now", "use *** now"},
        {"bare fine-grained prefix", "github_pat_", "***"},
        {"AI key with vendor sub-prefix", "k sk-proj-ab_c-9", "k ***"},
        {"cloud API key", "AIzaXYZ_-1", "***"},
        {"cloud access key id", "ASIAABC123 x", "*** x"},
        {"access key id not at a word end", "AKIAabc", "AKIAabc"},
        {"bearer keeps its word and space", "Bearer abc.def", "Bearer ***"},
        {"bearer in any case", "authorization BEARER\txyz", "authorization BEARER\t***"},
    };
    for (const SecretCase& c : cases)
        EXPECT_EQ(redactSecrets(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.name;
}

TEST(RedactSecrets, MasksAssignmentValuesKeepingQuotesAndEscapes)
{
    const SecretCase cases[] = {
        {"plain value up to white space", "token=abc def", "token=*** def"},
        {"key with nothing after it", "password:", "password:***"},
        {"spaced separator", "API-KEY : v1 rest", "API-KEY : *** rest"},
        {"JSON", R"({"password":"hunter2"})", R"({"password":"***"})"},
        {"JSON with an escaped quote inside", R"({"secret":"a\"b","x":1})", R"({"secret":"***","x":1})"},
        {"escaped JSON inside a string", R"("{\"token\":\"abc\",\"n\":1}")", R"("{\"token\":\"***\",\"n\":1}")"},
        {"doubly escaped quote does not close", R"(\"token\":\"a\\\"b\" end)", R"(\"token\":\"***\" end)"},
        {"single quotes", "passwd='x y' z", "passwd='***' z"},
        {"unterminated quote drops the rest", R"(token: "abc def)", R"(token: "***)"},
        {"two assignments", "token=a secret=b", "token=*** secret=***"},
        {"no separator", "token abc", "token abc"},
    };
    for (const SecretCase& c : cases)
        EXPECT_EQ(redactSecrets(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.name;
}

TEST(RedactSecrets, MasksBesideAnUnpairedSurrogate)
{
    const QString lone = QString(QChar(0xD800));
    const QString replaced = QString(QChar::ReplacementCharacter);
    EXPECT_EQ(redactSecrets(QStringLiteral("Bearer abc ") + lone + QStringLiteral(" token=x")),
              QStringLiteral("Bearer *** ") + replaced + QStringLiteral(" token=***"));
}
