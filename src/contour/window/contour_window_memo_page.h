#pragma once

// A main page of the contour window that shows a text in a memo: the DXF page (a drawing's
// report or a loaded text file) and, with the program of the document, the CNC page. The page
// keeps its memo; the window's parts show, read, clear and mark its text through it.

#include <QObject>
#include <QString>

class QFont;
class QPlainTextEdit;
class QWidget;

namespace veltocam::contour {

class TMemoSeite : public QObject {
    Q_OBJECT
public:
    // The page; the frame adds it to its tabs.
    QWidget* Seite() const { return seite_; }
    // The memo itself, for the window's text commands that work on whichever memo is shown
    // (find and replace, the status line, printing) and for the page's own tools.
    QPlainTextEdit* Memo() const { return memo_; }

    // A file's text, with the file's name as the memo's hint, unchanged.
    void DateiTextZeigen(const QString& text, const QString& datei);
    // A text made by the window, unchanged.
    void TextZeigen(const QString& text);
    // Empty and unchanged.
    void Leeren();
    QString Text() const;
    // Changed since it was loaded or saved.
    bool Geaendert() const;
    void Unveraendert();
    // The name of the file the text is saved to, as the memo's hint.
    QString DateiName() const;
    void DateiNameSetzen(const QString& datei);
    // The memo on the page (the CNC page's Hurco table may take its place).
    bool MemoSichtbar() const;
    void MemoZeigen();
    void Fokus();
    QFont Schrift() const;
    // Line "zeile" (from 0) selected as far as its end; false when the text has no such line.
    bool ZeileMarkieren(int zeile);
    int ZeilenAnzahl() const;
    // The line of the text cursor (from 0).
    int AktuelleZeile() const;
    // The typed text at the cursor.
    void Einfuegen(const QString& text);
    // A tool of the page: its button above the memo at the left, its view below the memo.
    void WerkzeugEinfuegen(QWidget* knopf, QWidget* ansicht);

signals:
    // The text became changed or unchanged.
    void GeaendertUmgeschaltet(bool geaendert);

protected:
    TMemoSeite(const char* seitenName, const char* memoName, QObject* eltern);

private:
    QWidget* seite_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
};

// The DXF page (TabSheetDXF with Memo1DXF).
class TDXFSeite final : public TMemoSeite {
    Q_OBJECT
public:
    explicit TDXFSeite(QObject* eltern);
};

} // namespace veltocam::contour
