#pragma once

// The keyword box of the Masterlayout page: the markers and placeholders of the templates
// copied to the clipboard or put into the template on show, the escape byte of control
// characters, and "Aktualisieren", which renews the current head from its template.

#include <QObject>
#include <QString>

class QComboBox;
class QPlainTextEdit;
class QToolButton;

namespace veltocam::contour {

class TVELTOKontur;

// The text a keyword item gives: the item's text before "|", trimmed; the five markers wrapped
// in the comment words, the placeholders after a blank wrapped in them, the VAR- words bare.
// Empty for an empty item.
QString SchluesselwortText(int Index, const QString& Eintrag, const QString& KommentarBeginn,
                           const QString& KommentarEnde);

class TVorlagenSchluessel : public QObject {
    Q_OBJECT
public:
    explicit TVorlagenSchluessel(TVELTOKontur& Fenster);

    // SpeedButtonVK: the chosen keyword to the clipboard; SpeedButtonVE: into the template.
    void SpeedButtonVKClick(bool Einfuegen);
    // Enter in the keyword box inserts as SpeedButtonVE does.
    void ComboBoxTVKeyUp(int Taste);
    // The escape byte that introduces a control character in hex into the template.
    void SpeedButtonSZMemoClick();
    // "Aktualisieren": the current head from its template, filled for the current file.
    void KopfAktuelAktuallisierenClick();

    // The template the buttons work on: the memo of the template page on show.
    QPlainTextEdit* ZielMemo() const;

    QToolButton* SpeedButtonVK = nullptr;
    QToolButton* SpeedButtonVE = nullptr;
    QToolButton* SpeedButtonSZMemo = nullptr;
    QToolButton* KopfAktuelAktuallisieren = nullptr;

protected:
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override;

private:
    QString gewaehlterText() const;
    TVELTOKontur& f_;
};

} // namespace veltocam::contour
