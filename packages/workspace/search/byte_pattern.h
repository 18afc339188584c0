#pragma once
// A search query run over a file's UTF-8 bytes, so that a file is decoded to text only where it has
// a hit. It finds exactly what `searchPatternOf`'s expression finds in the decoded text: the same
// expression on PCRE2's 8-bit library, or, for a plain query, a scan for its bytes. Offsets are byte
// offsets; one thread uses a pattern at a time.

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace varnel::workspace {

struct ByteMatch {
    qsizetype start = 0;
    qsizetype end = 0;
};

class BytePattern {
public:
    // Raises FormatError for an invalid regular-expression query, as `searchPatternOf` does.
    BytePattern(const QString& query, bool isRegex, bool matchCase, bool wholeWord);
    ~BytePattern();
    BytePattern(const BytePattern&) = delete;
    BytePattern& operator=(const BytePattern&) = delete;

    // The leftmost match in `subject` that starts at or after `from`; `subject` is the whole of what
    // the expression sees (its start is the start of input for anchors and look-behinds).
    std::optional<ByteMatch> find(const char* subject, qsizetype size, qsizetype from);
    // Whether the pattern is a byte scan rather than an expression.
    bool isLiteral() const { return !expression_; }

private:
    qsizetype findLiteral(const char* subject, qsizetype size, qsizetype from) const;
    bool literalAt(const char* at) const;

    // The query's bytes; lower-cased where `fold_` marks ASCII letters matched in either case.
    QByteArray needle_;
    QByteArray fold_;
    bool folds_ = false;
    struct Expression;
    std::unique_ptr<Expression> expression_;
};

} // namespace varnel::workspace
