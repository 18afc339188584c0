/*
 * Cuts a question into search words and proposes shorter forms of Korean ones. split lower-cases
 * the text, takes its words, and filters out short Latin words, repeats and stop words; variants
 * then works on one term at a time and strips endings from a fixed list. Neither checks whether a
 * word occurs in a graph. The word lists and the pattern are built on first use and only read
 * afterwards.
 */
#include "knowledge_graph/retrieval/knowledge_query_terms.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace varnel::knowledge_graph {

namespace {

// Letters and digits of any script; everything else separates, so "user_id" gives "user" and "id".
const QRegularExpression& queryWordPattern()
{
    static const QRegularExpression pattern(QStringLiteral("[\\p{L}\\p{N}]+"));
    return pattern;
}

// Longest first; among suffixes of one length the order does not matter, as two of one length cannot
// both end one word.
const QList<QString>& querySuffixes()
{
    static const QList<QString> suffixes = [] {
        QList<QString> list = QStringLiteral(
            "에서부터 으로부터 로부터 에게서 한테서 이라고 이라는 에서는 에서도 에서의 으로는 으로도 으로의 에게는 까지도 "
            "이든지 라고 라는 든지 로는 로도 로의 에는 에도 에의 와는 과는 이랑 처럼 보다 부터 까지 마저 조차 밖에 이나 "
            "에서 에게 한테 께서 으로 이며 이고 이다 은 는 이 가 을 를 의 에 로 와 과 도 만 나 랑 께 요 하나요 했나요 "
            "되나요 인가요 일까요 할까요 있나요 없나요 합니까 입니까 됩니까 하려면 되려면 하는지 되는지 했어요 인지 해야 "
            "하는 되는 하면 되면 해요 돼요 한다 된다 했다 하기 하게 해서 했어 할까 하지 하니 하냐 되니 될까 해 돼")
                                  .split(QLatin1Char(' '));
        // This order puts the shortest stem first in variants: "에서는" is tried before "는".
        std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        return list;
    }();
    return suffixes;
}

const QSet<QString>& queryStopWords()
{
    static const QSet<QString> words = [] {
        const QList<QString> list = QStringLiteral(
            "how what why when where which who whom whose does did is are was were be been being can could should would "
            "will shall may might must has have had the and but not for from with without into onto off that this these "
            "those there here its their them they about any all some work works working 무엇 무엇인가요 무엇이 무엇을 뭐 "
            "뭐야 뭔가요 뭔지 무슨 어떤 어떻게 어떡해 왜 언제 어디 어디서 어디에 누가 누구 얼마나 몇 이거 그거 저거 이것 "
            "그것 저것 여기 거기 대해 대해서 대한 관련 관련된 관해 관한 있는 있나요 있어 있어요 없는 하는 되는 해줘 알려줘 "
            "알려 주세요 줘 좀 그리고 또는 및 등 수 것 때 중 더 안 잘 혹시 우리 지금 현재 돼 되 돼요 되요 되나 되나요 "
            "해 해요 했어 할까 하나 하나요 인가 인가요 일까 있니 하니 뭘 뭔데 어때 알려주세요 만들어 만들어줘 고쳐 고쳐줘 "
            "바꿔 바꿔줘 넣어 넣어줘 해주세요 부탁해 부탁합니다 은 는 이 가 을 를 의 에 로 와 과 도 만")
                                        .split(QLatin1Char(' '));
        return QSet<QString>(list.begin(), list.end());
    }();
    return words;
}

// Expects lower-cased text, as split passes it. "c4" or a two-syllable Korean word is kept.
bool isShortLatinWord(const QString& word)
{
    if (word.size() > 2)
        return false;
    return std::all_of(word.begin(), word.end(), [](QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); });
}

// The range of precomposed Hangul syllables. Each suffix ends in one, so other terms can skip the
// list.
bool endsInHangulSyllable(const QString& term)
{
    return !term.isEmpty() && term.back().unicode() >= 0xac00 && term.back().unicode() <= 0xd7a3;
}

} // namespace

QList<QString> KnowledgeQueryTerms::words(const QString& text)
{
    QList<QString> out;
    auto matches = queryWordPattern().globalMatch(text);
    while (matches.hasNext())
        out.append(matches.next().captured());
    return out;
}

QList<QString> KnowledgeQueryTerms::split(const QString& question)
{
    QList<QString> kept;
    QSet<QString> seen;
    for (const QString& word : words(question.toLower())) {
        if (isShortLatinWord(word) || seen.contains(word))
            continue;
        seen.insert(word);
        kept.append(word);
    }
    QList<QString> out;
    for (const QString& word : kept)
        if (!queryStopWords().contains(word))
            out.append(word);
    // "how does this work" consists of stop words alone; returning them all still leaves something
    // to search for.
    return out.isEmpty() ? kept : out;
}

// "서버에서는" gives "서버", "서버에서" and then itself.
QList<QString> KnowledgeQueryTerms::variants(const QString& term)
{
    QList<QString> out;
    if (endsInHangulSyllable(term)) {
        for (const QString& suffix : querySuffixes()) {
            // A stem needs at least two code units: "설정을" gives "설정", but "물을" gives no stem. The
            // sizes are signed, so a suffix longer than the term fails this test as well.
            if (term.size() - suffix.size() < 2 || !term.endsWith(suffix))
                continue;
            const QString stem = term.left(term.size() - suffix.size());
            if (!out.contains(stem))
                out.append(stem);
        }
    }
    out.append(term);
    return out;
}

} // namespace varnel::knowledge_graph
