// Print set-up, picture view and layer choice from the contour window.

#include "contour/window/contour_window_print.h"

#include "components/language.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_cnc_page.h"
#include "contour/window/contour_window_memos.h"
#include "drawing/tdxf.h"
#include "shell/error_report.h"
#include "shell/picture_handover.h"
#include "shell/placement.h"
#include "shell/window_registry.h"
#include "platform/error_hook.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QToolButton>

#include <memory>
#include <utility>

namespace veltocam::contour {

// The window is both the QObject parent and f_, so this object is deleted with the window and f_
// stays valid for as long as the slots can run.
TKonturDruck::TKonturDruck(TVELTOKontur& fenster) : QObject(&fenster), f_(fenster)
{
    setObjectName(QStringLiteral("KonturDruck"));
    // The third button is the standard Ok button carrying the caption "Abbrechen". Yes gives 0, No
    // gives 1, and every other answer, Ok included, gives 2, which DruckAusgClick treats as "print
    // nothing". The "do not show again" result in nichtMehr is dropped.
    GrafikOderText = [this] {
        const QString text = components::GetSprachText(&f_, 196, QStringLiteral("Drucken: %sMöchten Sie die Grafik oder den Text drucken?"))
                                 .replace(QLatin1String("%s"), QLatin1String("\r\r"));
        bool nichtMehr = false;
        const auto antwort = shell::MeldungMitNichtMehrAnzeigen(
            text, shell::mtConfirmation, QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok, 0, QMessageBox::Yes,
            {components::GetSprachText(&f_, 197, QStringLiteral("Grafik")),
             components::GetSprachText(&f_, 198, QStringLiteral("Text")),
             components::GetSprachText(&f_, 4, QStringLiteral("Abbrechen"))},
            nichtMehr, QString(), QString());
        return antwort == QMessageBox::Yes ? 0 : antwort == QMessageBox::No ? 1 : 2;
    };
    f_.KnopfHinweis(TVorKnopf::Drucken, QStringLiteral("Objekt auf Drucker ausgeben"));
    f_.KnopfBefehl(TVorKnopf::Drucken, this, [this] { DruckAusgClick(); });
    f_.KnopfHinweis(TVorKnopf::Bildansicht, QStringLiteral("Aktuelles Objekt in Großformat anzeigen"));
    f_.KnopfBefehl(TVorKnopf::Bildansicht, this, [this] { BildansichtOeffnenClick(); });
    SpeedButton15 = new QToolButton;
    SpeedButton15->setObjectName(QStringLiteral("SpeedButton15"));
    SpeedButton15->setText(QStringLiteral("Layer"));
    SpeedButton15->setToolTip(QStringLiteral("Layer Ebene auswählen für Anzeige und Selektionen"));
    f_.InKnopfReihe(SpeedButton15);
    connect(SpeedButton15, &QToolButton::clicked, this, &TKonturDruck::SpeedButton15Click);
    connect(&f_, &TVELTOKontur::HauptBlattGewechselt, this, &TKonturDruck::PageControlHauptChange);
}

void TKonturDruck::PageControlHauptChange()
{
    if (!LayerAuswahlFenster)
        return;
    // The list is refilled before AlleAn, so switching on works on the layers of the page now
    // shown.
    LayerAuswahlFenster->SetLayerList();
    if (f_.GezeigtesHauptBlatt() == THauptBlatt::CNC)
        LayerAuswahlFenster->AlleAn();
}

// The four callbacks are filled from outside and may still be empty, so each is tested before it
// is called. A pane counts only when it is active and its model pointer is not null; either pane
// is enough.
bool TKonturDruck::zeigtBild() const
{
    return (ZeichnungAktiv && ZeichnungAktiv() && Zeichnung && Zeichnung())
           || (CNCBildAktiv && CNCBildAktiv() && CNCBild && CNCBild());
}

// Picks the memo of the page in front and returns its selection, or its whole text when the
// selection is shorter than mindestens. With no memo to print from, both outputs are cleared and
// the result is false.
bool TKonturDruck::DruckText(QString& text, QString& titel) const
{
    const std::optional<THauptBlatt> blatt = f_.GezeigtesHauptBlatt();
    QPlainTextEdit* memo = nullptr;
    int mindestens = 1;
    if (blatt == THauptBlatt::DXF) {
        memo = f_.Teile().DXF->Memo();
    } else if (blatt == THauptBlatt::CNC) {
        memo = f_.Teile().CNC->Memo();
        // One or two characters are taken for a slip of the mouse: the whole program is printed.
        mindestens = 3;
    } else if (f_.KonvSeiteVorn(TKonvSeite::Masterlayout)) {
        memo = f_.Texte ? f_.Texte->MemoImEinsatz() : nullptr;
    }
    if (!memo) {
        text.clear();
        titel.clear();
        return false;
    }
    const QTextCursor c = memo->textCursor();
    const int laenge = c.selectionEnd() - c.selectionStart();
    // With 2 characters marked, the DXF page prints those 2, while the CNC page, which needs 3,
    // prints everything. No selection has length 0 and always gives the whole text. The fragment's
    // toPlainText keeps real line breaks, where QTextCursor::selectedText would put Unicode
    // paragraph separators.
    text = laenge >= mindestens ? c.selection().toPlainText() : memo->toPlainText();
    titel = memo->toolTip();
    return true;
}

void TKonturDruck::DruckAusgClick()
{
    f_.SetzeLastFocus();
    if (!f_.BlaetterGezeigt())
        return;
    const std::optional<THauptBlatt> blatt = f_.GezeigtesHauptBlatt();
    // These pages have a text of their own, so with a picture shown as well the user has to
    // choose. On other pages a shown picture is printed without a question, and without a picture
    // the text path is taken.
    const bool fragen = blatt == THauptBlatt::CNC || blatt == THauptBlatt::DXF
                        || f_.KonvSeiteVorn(TKonvSeite::Masterlayout);
    if (zeigtBild()) {
        if (!fragen) {
            druckeBild();
            return;
        }
        // An empty callback counts as "Abbrechen", so nothing is printed.
        const int antwort = GrafikOderText ? GrafikOderText() : 2;
        if (antwort == 0)
            druckeBild();
        else if (antwort == 1)
            druckeText();
        return;
    }
    druckeText();
}

// Call this only after zeigtBild() returned true: if the drawing does not qualify, CNCBild() is
// called and dereferenced without another test. The drawing wins when both panes qualify.
void TKonturDruck::druckeBild()
{
    oeffneDruck(true, [this](shell::IBildEinrichten& einrichten) {
        // The choice is made when the callback runs, not at the click, and it decides both the
        // picture and the title that goes with it.
        const bool zeichnung = ZeichnungAktiv && ZeichnungAktiv() && Zeichnung && Zeichnung();
        const drawing::TDxf* quelle = zeichnung ? Zeichnung() : CNCBild();
        shell::SetzeDruckBild(einrichten, *quelle,
                              zeichnung ? f_.DateiTitel()
                                        : f_.Teile().CNC->DateiName());
    });
}

void TKonturDruck::druckeText()
{
    oeffneDruck(false, [this](shell::IBildEinrichten& einrichten) {
        QString text;
        QString titel;
        if (DruckText(text, titel))
            einrichten.SetzeDateiTitel(titel);
        // Without a memo DruckText has left text empty; the empty text is still handed over, but
        // no title is set.
        einrichten.SetzeText(text);
    });
}

void TKonturDruck::oeffneDruck(bool bild, const std::function<void(shell::IBildEinrichten&)>& fuellen)
{
    shell::DruckEinrichtungZeigen(bild, fuellen, "TKonturDruck.Druckereinrichtung");
}

void TKonturDruck::BildansichtOeffnenClick()
{
    f_.FokusWegnehmen();
    try {
        // The two tests are independent, so with both panes active two views open, the drawing's
        // first. An exception from the first view also skips the second.
        if (ZeichnungAktiv && ZeichnungAktiv() && Zeichnung && Zeichnung())
            shell::BildAnsichtZeigen(*Zeichnung(), AktDateiName ? AktDateiName() : QString());
        if (CNCBildAktiv && CNCBildAktiv() && CNCBild && CNCBild())
            shell::BildAnsichtZeigen(*CNCBild(), f_.Teile().CNC->DateiName());
    } catch (...) {
        platform::AusnahmeBerichten("TKonturDruck.BildansichtOeffnenClick");
    }
}

void TKonturDruck::LayerAuswahlFreigeben()
{
    // The member is null before the destructor runs, so code reached from the destructor finds no
    // half-destroyed dialog here.
    delete std::exchange(LayerAuswahlFenster, nullptr);
}

// Later presses toggle the existing dialog; the first one makes it, fills its list and only then
// shows it. AlleEbenenZeigen runs after hiding as well as after showing, but not when no dialog
// could be made.
void TKonturDruck::SpeedButton15Click()
{
    if (LayerAuswahlFenster) {
        if (LayerAuswahlFenster->Sichtbar())
            LayerAuswahlFenster->Verberge();
        else
            LayerAuswahlFenster->Zeige();
    } else {
        if (!LayerAuswahlErzeugen) {
            shell::NochNichtVerfuegbar(QStringLiteral("Layer"));
            return;
        }
        LayerAuswahlFenster = LayerAuswahlErzeugen(&f_);
        if (!LayerAuswahlFenster)
            return;
        LayerAuswahlFenster->SetLayerList();
        LayerAuswahlFenster->Zeige();
    }
    if (AlleEbenenZeigen)
        AlleEbenenZeigen();
}

} // namespace veltocam::contour
