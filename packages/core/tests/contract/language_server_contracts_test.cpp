/*
 * Covers the value types that carry language server results: diagnostics, server status and
 * semantic tokens. The tests compare text forms literally and check equality together with qHash,
 * because equal values must hash alike to work as keys in Qt containers. They also show which
 * fields take part in equality and which do not.
 */
#include "core/contract/diagnostic.h"
#include "core/contract/language_server_status.h"
#include "core/contract/semantic_token_batch.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;

TEST(LanguageServerContracts, DiagnosticTextFormsKeepTheirBlanks)
{
    EXPECT_EQ(DiagnosticRange{}.toString(), QStringLiteral("DiagnosticRange(0:0-0:0)"));
    const Diagnostic coded{{3, 4, 3, 9}, DiagnosticSeverity::warning, QStringLiteral("unused"), QStringLiteral("12"), {}};
    EXPECT_EQ(coded.toString(), QStringLiteral("Diagnostic(DiagnosticSeverity.warning DiagnosticRange(3:4-3:9) 12 unused)"));
    // Without a code its slot stays empty but both blanks around it remain, hence the two spaces
    // after the range. The message holds %1 because chained QString::arg calls could take it for a
    // place marker; it must come out unchanged.
    const Diagnostic uncoded{{0, 0, 0, 1}, DiagnosticSeverity::error, QStringLiteral("%1 broken"), std::nullopt, {}};
    EXPECT_EQ(uncoded.toString(), QStringLiteral("Diagnostic(DiagnosticSeverity.error DiagnosticRange(0:0-0:1)  %1 broken)"));
}

TEST(LanguageServerContracts, DiagnosticEqualityIgnoresTheProducersOrigin)
{
    Diagnostic a{{1, 2, 1, 5}, DiagnosticSeverity::info, QStringLiteral("m"), std::nullopt, {}};
    Diagnostic b = a;
    // Only b gets an origin. Equality and hash must both skip it, or equal diagnostics could land
    // in different hash buckets.
    b.origin = std::make_shared<DiagnosticOrigin>();
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // An optional holding an empty string is engaged, so it differs from the std::nullopt in a.
    b.code = QString();
    EXPECT_NE(a, b) << "an empty code is still a code";
    // Starting again from a leaves the range end as the sole difference.
    b = a;
    b.range.endCharacter = 6;
    EXPECT_NE(a, b);
}

TEST(LanguageServerContracts, StatusValuesCompareByKindAndField)
{
    EXPECT_EQ(LanguageServerStatus(LanguageServerStarting{}), LanguageServerStatus(LanguageServerStarting{}));
    // Same kind, different exit value: the field counts as well as the kind. The next line
    // compares two kinds that carry no field.
    EXPECT_NE(LanguageServerStatus(LanguageServerExited{1}), LanguageServerStatus(LanguageServerExited{-1}));
    EXPECT_NE(LanguageServerStatus(LanguageServerStarting{}), LanguageServerStatus(LanguageServerRunning{}));
    EXPECT_EQ(qHash(LanguageServerStatus(LanguageServerAbsent{QStringLiteral("x")})), qHash(LanguageServerStatus(LanguageServerAbsent{QStringLiteral("x")})));
    const struct {
        LanguageServerStatus status;
        const char* text;
    } cases[] = {
        {LanguageServerStarting{}, "LanguageServerStatus.starting()"},
        {LanguageServerRunning{}, "LanguageServerStatus.running()"},
        {LanguageServerAbsent{QStringLiteral("no dart")}, "LanguageServerStatus.absent(no dart)"},
        {LanguageServerExited{-1}, "LanguageServerStatus.exited(-1)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toString(c.status), QString::fromUtf8(c.text));
}

TEST(LanguageServerContracts, TokensCompareModifiersAsSets)
{
    SemanticToken a{2, 4, 5, QStringLiteral("function"), {}};
    // The two tokens receive the same modifiers in opposite order, so neither equality nor hash
    // may depend on insertion order.
    a.modifiers.insert(QStringLiteral("static"));
    a.modifiers.insert(QStringLiteral("declaration"));
    SemanticToken b{2, 4, 5, QStringLiteral("function"), {}};
    b.modifiers.insert(QStringLiteral("declaration"));
    b.modifiers.insert(QStringLiteral("static"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // The text form gives position, length and type but leaves the modifiers out, so tokens that
    // print alike can still be unequal.
    EXPECT_EQ(a.toString(), QStringLiteral("SemanticToken(2:4 +5 function)"));
    b.modifiers.remove(QStringLiteral("static"));
    EXPECT_NE(a, b);

    // isEmpty() looks at the tokens alone: a batch with a uri and a version but no tokens is
    // empty.
    const SemanticTokenBatch empty{QStringLiteral("file:///a.dart"), 3, {}};
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.uri, QStringLiteral("file:///a.dart"));
    EXPECT_EQ(empty.version, 3);
}
