#pragma once

// The editor's rich text to and from Qt's text document: text, paragraphs with alignment
// and bullets, character formats. Texts cross in Windows-1252.

#include "texttools/editor/document/rich_text.h"

#include <string>
#include <vector>

class QString;
class QTextCursor;
class QTextDocument;

namespace veltocam::texttools {

editor::TRichText RichTextAusDokument(const QTextDocument& dokument);
// The paragraphs of the blocks von to bis (both counted from 0, bis included).
std::vector<editor::TAbsatz> AbsaetzeAusDokument(const QTextDocument& dokument, int vonBlock, int bisBlock);
// Replaces the whole content of the document.
void RichTextInDokument(const editor::TRichText& text, QTextDocument& dokument);
// Inserts paragraphs at a cursor standing in an empty block: the first fills that block,
// each further one starts a block of its own.
void AbsaetzeEinfuegen(QTextCursor& cursor, const std::vector<editor::TAbsatz>& absaetze);
// The text control's characters in Windows-1252, one byte for each: paragraph ends give
// "\n", soft line breaks a blank, anything outside the code page (each half of a surrogate
// pair too) "?". So positions in the control and in the document stay the same.
std::string ZeichenEinsZuEins(const QString& text);
// The same of a text the control takes from a paste: every kind of line break (CR LF, LF, CR)
// ends a paragraph.
std::string ZeichenEingefuegt(const QString& text);

} // namespace veltocam::texttools
