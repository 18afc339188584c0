// A problem entry is a value over its six fields; severities carry the row's glyph and word; the tab
// counts errors and warnings only.

#include "ui/problems/varnel_problem_entry.h"

#include <QSet>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

// The base value the tests below compare and alter. Each call builds a fresh one, so equality
// between two calls tests contents, not identity.
VarnelProblemEntry sampleEntry()
{
    return {QStringLiteral("lib/a.dart"), 3, 5, VarnelProblemSeverity::error, QStringLiteral("msg"), QStringLiteral("undefined_identifier")};
}

TEST(VarnelProblemEntry, PrintsItsLocationAndMessage)
{
    EXPECT_EQ(sampleEntry().toString(), QStringLiteral("VarnelProblemEntry(lib/a.dart:3:5 msg)"));
    EXPECT_EQ(sampleEntry().location(), QStringLiteral("lib/a.dart:3:5"));
}

TEST(VarnelProblemEntry, IsEqualAndHashesAlikeOverAllSixFields)
{
    const VarnelProblemEntry base = sampleEntry();
    EXPECT_EQ(base, sampleEntry());
    EXPECT_EQ(qHash(base), qHash(sampleEntry()));

    struct Change {
        const char* field;
        void (*apply)(VarnelProblemEntry&);
    };
    // Each step alters one field of a copy of the base. The source is optional and takes two
    // steps: reset leaves no source, while QString() leaves a source that is present but empty,
    // and the two must not count as the same.
    const Change changes[] = {
        {"path", [](VarnelProblemEntry& e) { e.path = QStringLiteral("lib/b.dart"); }},
        {"line", [](VarnelProblemEntry& e) { e.line = 4; }},
        {"column", [](VarnelProblemEntry& e) { e.column = 6; }},
        {"severity", [](VarnelProblemEntry& e) { e.severity = VarnelProblemSeverity::warning; }},
        {"message", [](VarnelProblemEntry& e) { e.message = QStringLiteral("other"); }},
        {"source", [](VarnelProblemEntry& e) { e.source.reset(); }},
        {"empty source", [](VarnelProblemEntry& e) { e.source = QString(); }},
    };
    QSet<VarnelProblemEntry> seen{base};
    for (const Change& change : changes) {
        SCOPED_TRACE(change.field);
        VarnelProblemEntry other = base;
        change.apply(other);
        EXPECT_NE(other, base);
        seen.insert(other);
    }
    // Comparing with the base alone would miss two changes that equal each other, such as no
    // source and an empty one. The set holds the base and 7 distinct variants, 8 in all; one
    // merged pair would make it 7.
    EXPECT_EQ(seen.size(), qsizetype(std::size(changes)) + 1);
}

TEST(VarnelProblemSeverity, HasTheRowsGlyphAndWordInOrder)
{
    const QStringList glyphs{QStringLiteral("⛔"), QStringLiteral("⚠"), QStringLiteral("ℹ"), QStringLiteral("·")};
    const QStringList words{QStringLiteral("오류"), QStringLiteral("경고"), QStringLiteral("정보"), QStringLiteral("힌트")};
    // The loop casts 0 to 3 to the enum, so a fifth severity must fail here rather than go without
    // a check of its glyph and word.
    ASSERT_EQ(enumCount<VarnelProblemSeverity>(), 4);
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(glyphOf(VarnelProblemSeverity(index)), glyphs.at(index));
        EXPECT_EQ(wordOf(VarnelProblemSeverity(index)), words.at(index));
    }
    EXPECT_EQ(enumName(VarnelProblemSeverity::hint), QStringLiteral("hint"));
}

TEST(VarnelProblemBadgeCount, CountsErrorsAndWarningsOnly)
{
    auto of = [](VarnelProblemSeverity severity) {
        VarnelProblemEntry entry = sampleEntry();
        entry.severity = severity;
        return entry;
    };
    EXPECT_EQ(varnelProblemBadgeCount({}), 0);
    EXPECT_EQ(varnelProblemBadgeCount({of(VarnelProblemSeverity::info), of(VarnelProblemSeverity::hint)}), 0);
    // Two errors and one warning count, the hint does not: 3.
    EXPECT_EQ(varnelProblemBadgeCount({of(VarnelProblemSeverity::error), of(VarnelProblemSeverity::warning),
                                       of(VarnelProblemSeverity::hint), of(VarnelProblemSeverity::error)}),
              3);
}

} // namespace
} // namespace varnel::ui
