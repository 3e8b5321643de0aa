#pragma once

// The text side of the contour window and its own keys: find and replace over the memos, the
// NC memo's commands and typing aids, the status line, the short cuts, the mouse wheel and the
// walking between input fields. The window makes one of these (TVELTOKontur::Texte).

#include "contour/view/memo_search.h"

#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QCheckBox;
class QDialog;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QWheelEvent;
class QWidget;

namespace veltocam::contour {

class TVELTOKontur;

class TKonturTexte : public QObject {
    Q_OBJECT
public:
    explicit TKonturTexte(TVELTOKontur& fenster);
    ~TKonturTexte() override;

    // The memo that finding, replacing and the status line act on; nullptr on other pages.
    QPlainTextEdit* MemoImEinsatz() const;
    // Forgets which of the two head memos had the focus last (a new load).
    void KopfMemoVergessen() { kopfZuletzt_ = nullptr; }

    // Find and replace (the button "Suchen" and Ctrl+F open the dialog).
    void SuchenTextDialogClick();
    void ReplaceDialog1Find();
    void ReplaceDialog1Replace(bool alleErsetzen);
    QDialog* ReplaceDialog1 = nullptr;
    QLineEdit* SuchText = nullptr;
    QLineEdit* ErsetzText = nullptr;
    QCheckBox* GrossKlein = nullptr;
    QCheckBox* GanzesWort = nullptr;
    int LetzteFundPos = -1;

    // The commands of the CNC page; each does nothing while the NC memo is hidden.
    void BitBtnNCPBefehleAClick();
    void BitBtnNCPBefehleEClick();
    void BitBtnNCPBefehleSZClick();
    void BitBtnNCPGrossWandelnClick();
    void BitBtnNCPBefehleNClick();
    QCheckBox* CheckBoxNCPBUmlaute = nullptr;
    QCheckBox* CheckBoxNCPBKomma = nullptr;
    QCheckBox* CheckBoxNCPBGrosschr = nullptr;

    // Status line: line, lines and, for the NC memo, bytes and the machining time.
    void MemoZeigeZeilevonZeilen();
    void SetzeHauptFStatusBarPanels2Text(const QString& text);
    QString StatusText;
    double Bearbeitungszeit = 0;  // seconds, set by the NC interpreter
    // Some memo changed since the CNC picture was built; the status line then rebuilds it
    // (BildNeuErstellen) when the caret moves to another line.
    bool MemoGeaendert = false;
    std::function<void()> BildNeuErstellen;
    // Info of the highlighted element, put behind the status text.
    std::function<QString()> HoverInfo;

    // The drawing view's keys (arrows, Page Up/Down, Home, End, Esc) while it has the keyboard
    // or the wheel turns over it; filled by the drawing view.
    std::function<void(int taste)> AnsichtsTaste;
    // The window's own keys; true when the key was taken.
    bool FormShortCut(int taste, Qt::KeyboardModifiers tasten, bool vomRad);
    // The armed creation tool of the object editor; Esc resets it (tool and marks) before the
    // other keys are looked at. Filled by the object editor.
    std::function<bool()> ObjektWerkzeugAktiv;
    std::function<void(bool werkzeug, bool markierungen)> ObjektNeuZuruecksetzen;
    // A wheel turn the window's dialogs pass on: it acts on the control under the mouse as a
    // turn over the window does; over a control of another window it turns into a view key
    // while the drawing view has the keyboard, and otherwise scrolls that control.
    void MausRad(QWheelEvent* e);

    // Messages and questions; tests replace them. Meldung returns true for "Yes".
    std::function<bool(const QString& text, bool jaNein)> Meldung;
    // The whole-number question of the renumbering; false when cancelled.
    std::function<bool(const QString& titel, const QString& frage, QString& antwort)> Eingabe;

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void baueDialog();
    void baueCNCLeiste();
    bool rad(QWidget* ziel, QWheelEvent* e);
    bool radAlsTaste(QWheelEvent* e, bool vomRad);
    static bool radScrollen(QWidget* ziel, QWidget* grenze, QWheelEvent* e);
    bool wandern(QWidget* feld, QKeyEvent* e);
    bool tippen(QKeyEvent* e);
    bool istMemo(const QObject* o) const;
    QPlainTextEdit* ncMemoSichtbar() const;
    // The memos of the DXF and the CNC page (nullptr once the window is taken down).
    QPlainTextEdit* dxfMemo() const;
    QPlainTextEdit* ncMemo() const;
    void nachNCBefehl(bool geaendert);
    QString sprach(int nummer, const char* deutsch) const;

    TVELTOKontur& f_;
    TSuchPuffer puffer_;
    bool dialogPlatziert_ = false;
    int letzteStatusZeile_ = -1;
    // Of the current head and its template, the one that had the focus last.
    QPointer<QPlainTextEdit> kopfZuletzt_;
};

} // namespace veltocam::contour
