/*
 * Keeps the CNC program in the document and the text in the memo in step, in both directions. An
 * edit is split into lines, converted to code page 1252 and stored in the document before
 * ProgrammBearbeitet is sent. The other way, the document's lines fill the memo while zeigt_
 * blocks the edit path.
 */
#include "contour/window/contour_window_cnc_page.h"

#include "contour/document/contour_document.h"
#include "contour/window/contour_window_parts.h"
#include "platform/qt_text.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QStringList>

namespace veltocam::contour {

std::vector<std::string> MemoZeilenCp1252(const QPlainTextEdit& memo)
{
    std::vector<std::string> zeilen;
    const QString text = memo.toPlainText();
    // Splitting an empty text would give one empty line, but an empty memo means no lines at all.
    // A lone line break gives one empty line.
    if (text.isEmpty())
        return zeilen;
    for (const QString& z : text.split(QLatin1Char('\n')))
        zeilen.push_back(platform::qStringZuCp1252(z));
    // A closing line break ends the last line; it opens none.
    if (text.endsWith(QLatin1Char('\n')))
        zeilen.pop_back();
    return zeilen;
}

TCNCSeite::TCNCSeite(TKonturDokument& dokument, QObject* eltern)
    : TMemoSeite("TabSheetCNC", "Memo1NCP", eltern), d_(dokument)
{
    setObjectName(QStringLiteral("CNCSeite"));
    // Connected first: every other listener of the memo finds the document's program current.
    connect(Memo(), &QPlainTextEdit::textChanged, this, &TCNCSeite::textGeaendert);
}

void TCNCSeite::textGeaendert()
{
    if (zeigt_)
        return;
    d_.Programm = MemoZeilenCp1252(*Memo());
    emit ProgrammBearbeitet();
}

void TCNCSeite::ProgrammZeigen(bool Geaendert)
{
    QStringList zeilen;
    zeilen.reserve(static_cast<qsizetype>(d_.Programm.size()));
    for (const std::string& z : d_.Programm)
        zeilen << platform::cp1252ZuQString(z);
    emit ProgrammVomDokument();
    {
        // Without this flag, setPlainText would trigger textGeaendert and pass the display off as
        // an edit. It is restored even if an exception is thrown.
        const QScopedValueRollback<bool> zeigt(zeigt_, true);
        Memo()->setPlainText(zeilen.join(QLatin1Char('\n')));
    }
    // Set last because setPlainText resets the modified mark.
    Memo()->document()->setModified(Geaendert);
}

void TCNCSeite::DateiNameZeigen()
{
    DateiNameSetzen(QFile::decodeName(QByteArray::fromStdString(d_.LadeZustand().Memo1NCPDatei)));
}

} // namespace veltocam::contour
