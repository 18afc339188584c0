// Any text through the screen-feedback sanitisers and the secret masking: nothing ends the program,
// and what a block gives back never holds two blank lines in a row nor an unpaired surrogate.
#include "project_builder/feedback/redact_secrets.h"
#include "project_builder/feedback/screen_feedback_redactor.h"

#include <cstdint>
#include <cstdlib>

using namespace varnel::project_builder;

namespace {

bool hasUnpairedSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // UTF-16 straight from the bytes, so that unpaired surrogates reach the sanitisers too.
    const QString input(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));
    const QString block = ScreenFeedbackRedactor::block(input);
    if (block.contains(QStringLiteral("\n\n\n")) || hasUnpairedSurrogate(block))
        std::abort();
    const QString line = ScreenFeedbackRedactor::line(input, true, 40);
    if (line.contains(u'\n') || hasUnpairedSurrogate(line))
        std::abort();
    (void)ScreenFeedbackRedactor::relativePath(input);
    (void)redactSecrets(input);
    return 0;
}
