/*
 * Covers how a search question becomes terms: split breaks it into words, and variants adds
 * shorter forms of Korean words.
 */
#include "knowledge_graph/retrieval/knowledge_query_terms.h"

#include <gtest/gtest.h>

namespace varnel::knowledge_graph {
namespace {

QList<QString> texts(std::initializer_list<const char*> items)
{
    QList<QString> out;
    for (const char* item : items)
        out.append(QString::fromUtf8(item));
    return out;
}

TEST(KnowledgeQueryTerms, SplitsQuestionsIntoWords)
{
    // Stop words are dropped unless nothing else would remain, so "어떻게" stays in the first case
    // and goes in the fifth. Repeats are compared after lower-casing and keep their first place.
    const struct {
        const char* question;
        QList<QString> words;
    } cases[] = {
        {"뭐야 어떻게", texts({"뭐야", "어떻게"})},                  // only stop words: kept
        {"Is it OK", {}},                                             // English words of two letters
        {"1 a2 b", texts({"1", "a2"})},                               // numbers and mixed words stay
        {"Build the build, then BUILD it", texts({"build", "then"})}, // first place, lower-cased
        {"설정을 어떻게 바꾸려면", texts({"설정을", "바꾸려면"})},       // stop word removed
        {"config.yaml의 port_number?", texts({"config", "yaml의", "port", "number"})},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KnowledgeQueryTerms::split(QString::fromUtf8(c.question)), c.words) << c.question;
}

TEST(KnowledgeQueryTerms, StemsKoreanWordsLongestSuffixFirst)
{
    // Variants run from the longest suffix removed to the unchanged term: "서버에서는" loses "에서는",
    // then "는", then nothing. A stem needs two characters, and a term ending in a Latin letter or
    // digit is left whole.
    const struct {
        const char* term;
        QList<QString> variants;
    } cases[] = {
        {"설정을", texts({"설정", "설정을"})},
        {"사과", texts({"사과"})}, // 사 would be shorter than 2 characters
        {"서버에서는", texts({"서버", "서버에서", "서버에서는"})},
        {"build", texts({"build"})},
        {"설정a", texts({"설정a"})},
        {"설정1", texts({"설정1"})},
        {"하려면", texts({"하려면"})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KnowledgeQueryTerms::variants(QString::fromUtf8(c.term)), c.variants) << c.term;
}

} // namespace
} // namespace varnel::knowledge_graph
