#pragma once
// A registry on a hand-driven clock, for tests of documents and of what follows them.

#include "base/testing/fake_time.h"
#include "editor/buffer/document_buffer_registry.h"

#include <gtest/gtest.h>

namespace varnel::editor {

class EditorDocumentTest : public ::testing::Test {
protected:
    // Registers `text` as read from disk under `pathKey`.
    std::shared_ptr<EditorDocument> openText(const QString& pathKey, const QString& text)
    {
        return registry.open(contentHashOfText(text), pathKey.section(u'/', -1), QStringLiteral("dart"), pathKey, text);
    }
    void settle() { time.advance(EditorDocument::kDirtyDebounce); }
    // Types `text` at the end of the document.
    static void type(EditorDocument& document, const QString& text)
    {
        const EditorLines& lines = document.controller().lines();
        const LinePosition end{lines.count() - 1, int(lines.at(lines.count() - 1).size())};
        document.controller().replaceRange(end, end, text);
    }

    varnel::testing::FakeTime time;
    DocumentBufferRegistry registry{time};
};

} // namespace varnel::editor
