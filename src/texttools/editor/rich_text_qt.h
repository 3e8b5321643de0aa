#pragma once

// The editor's rich text to and from Qt's text document: text, paragraphs with alignment
// and bullets, character formats. Texts cross in Windows-1252.

#include "texttools/editor/document/rich_text.h"

class QTextDocument;

namespace veltocam::texttools {

editor::TRichText RichTextAusDokument(const QTextDocument& dokument);
// Replaces the whole content of the document.
void RichTextInDokument(const editor::TRichText& text, QTextDocument& dokument);

} // namespace veltocam::texttools
