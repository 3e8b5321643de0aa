#pragma once

// The CNC page of the contour window (TabSheetCNC): its memo (Memo1NCP) shows the document's NC
// program and, as its hint, the name of the file the program is saved to. The document owns
// both; what the user types, pastes or replaces in the memo goes into the document's program
// as it happens, and a command that changed the program shows it here again.

#include "contour/window/contour_window_memo_page.h"

#include <string>
#include <vector>

class QPlainTextEdit;

namespace veltocam::contour {

class TKonturDokument;

// The lines of a memo text in the core's code page; an empty text has no line.
std::vector<std::string> MemoZeilenCp1252(const QPlainTextEdit& memo);

class TCNCSeite final : public TMemoSeite {
    Q_OBJECT
public:
    // Builds the page with its memo over the document; the frame adds the page to its tabs.
    TCNCSeite(TKonturDokument& dokument, QObject* eltern);

    // The document's program as the memo's text (a command made it); Geaendert marks it as not
    // saved yet.
    void ProgrammZeigen(bool Geaendert);
    // The document's name of the program file as the memo's hint.
    void DateiNameZeigen();

signals:
    // The user changed the text; the document holds the new program already.
    void ProgrammBearbeitet();
    // The memo is about to show the document's program: its text and the document's agree.
    void ProgrammVomDokument();

private:
    void textGeaendert();

    TKonturDokument& d_;
    bool zeigt_ = false;
};

} // namespace veltocam::contour
