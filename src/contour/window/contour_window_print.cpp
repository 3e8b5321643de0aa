// Print set-up, picture view and layer choice from the contour window.

#include "contour/window/contour_window_print.h"

#include "components/language.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_memos.h"
#include "drawing/tdxf.h"
#include "shell/error_report.h"
#include "shell/placement.h"
#include "shell/window_registry.h"
#include "platform/error_hook.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QToolButton>

#include <memory>
#include <utility>

namespace veltocam::contour {

namespace {

bool seiteGezeigt(const QTabWidget* seiten, const QWidget* seite)
{
    return seiten && seite && seiten->currentWidget() == seite;
}

// A copy of a pane's drawing at zoom 100.
std::shared_ptr<drawing::TDxf> kopieBeiZoom100(const drawing::TDxf& quelle)
{
    auto kopie = std::make_shared<drawing::TDxf>();
    kopie->Assign(quelle);
    kopie->SetZoom(100);
    return kopie;
}

// Restores the cursor however the block is left.
struct Sanduhr {
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

} // namespace

TKonturDruck::TKonturDruck(TVELTOKontur& fenster) : QObject(&fenster), f_(fenster)
{
    setObjectName(QStringLiteral("KonturDruck"));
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
    if (auto* knopf = f_.VorKnopf(TVorKnopf::Drucken)) {
        knopf->setToolTip(QStringLiteral("Objekt auf Drucker ausgeben"));
        connect(knopf, &QPushButton::clicked, this, &TKonturDruck::DruckAusgClick);
    }
    if (auto* knopf = f_.VorKnopf(TVorKnopf::Bildansicht)) {
        knopf->setToolTip(QStringLiteral("Aktuelles Objekt in Großformat anzeigen"));
        connect(knopf, &QPushButton::clicked, this, &TKonturDruck::BildansichtOeffnenClick);
    }
    if (auto* reihe = f_.KnopfReihe(); reihe && reihe->layout()) {
        SpeedButton15 = new QToolButton;
        SpeedButton15->setObjectName(QStringLiteral("SpeedButton15"));
        SpeedButton15->setText(QStringLiteral("Layer"));
        SpeedButton15->setToolTip(QStringLiteral("Layer Ebene auswählen für Anzeige und Selektionen"));
        auto* l = static_cast<QHBoxLayout*>(reihe->layout());
        l->insertWidget(l->count() - 1, SpeedButton15);
        connect(SpeedButton15, &QToolButton::clicked, this, &TKonturDruck::SpeedButton15Click);
    }
    if (f_.HauptRegister())
        connect(f_.HauptRegister(), &QTabWidget::currentChanged, this, &TKonturDruck::PageControlHauptChange);
}

void TKonturDruck::PageControlHauptChange()
{
    if (!LayerAuswahlFenster)
        return;
    LayerAuswahlFenster->SetLayerList();
    if (seiteGezeigt(f_.HauptRegister(), f_.HauptSeite(THauptBlatt::CNC)))
        LayerAuswahlFenster->AlleAn();
}

bool TKonturDruck::zeigtBild() const
{
    return (ZeichnungAktiv && ZeichnungAktiv() && Zeichnung && Zeichnung())
           || (CNCBildAktiv && CNCBildAktiv() && CNCBild && CNCBild());
}

bool TKonturDruck::DruckText(QString& text, QString& titel) const
{
    const QTabWidget* haupt = f_.HauptRegister();
    QPlainTextEdit* memo = nullptr;
    int mindestens = 1;
    if (seiteGezeigt(haupt, f_.HauptSeite(THauptBlatt::DXF))) {
        memo = f_.DXFText();
    } else if (seiteGezeigt(haupt, f_.HauptSeite(THauptBlatt::CNC))) {
        memo = f_.NCText();
        // One or two characters are taken for a slip of the mouse: the whole program is printed.
        mindestens = 3;
    } else if (seiteGezeigt(haupt, f_.HauptSeite(THauptBlatt::Konvertierung))
               && seiteGezeigt(f_.KonvRegister(), f_.KonvSeite(TKonvSeite::Masterlayout))) {
        memo = f_.Texte ? f_.Texte->MemoImEinsatz() : nullptr;
    }
    if (!memo) {
        text.clear();
        titel.clear();
        return false;
    }
    const QTextCursor c = memo->textCursor();
    const int laenge = c.selectionEnd() - c.selectionStart();
    text = laenge >= mindestens ? c.selection().toPlainText() : memo->toPlainText();
    titel = memo->toolTip();
    return true;
}

void TKonturDruck::DruckAusgClick()
{
    f_.SetzeLastFocus();
    if (!f_.HauptRegister() || f_.HauptRegister()->isHidden())
        return;
    const QTabWidget* haupt = f_.HauptRegister();
    const bool fragen = seiteGezeigt(haupt, f_.HauptSeite(THauptBlatt::CNC))
                        || seiteGezeigt(haupt, f_.HauptSeite(THauptBlatt::DXF))
                        || (seiteGezeigt(haupt, f_.HauptSeite(THauptBlatt::Konvertierung))
                            && seiteGezeigt(f_.KonvRegister(), f_.KonvSeite(TKonvSeite::Masterlayout)));
    if (zeigtBild()) {
        if (!fragen) {
            druckeBild();
            return;
        }
        const int antwort = GrafikOderText ? GrafikOderText() : 2;
        if (antwort == 0)
            druckeBild();
        else if (antwort == 1)
            druckeText();
        return;
    }
    druckeText();
}

void TKonturDruck::druckeBild()
{
    oeffneDruck(true, [this](shell::IBildEinrichten& einrichten) {
        const bool zeichnung = ZeichnungAktiv && ZeichnungAktiv() && Zeichnung && Zeichnung();
        const drawing::TDxf* quelle = zeichnung ? Zeichnung() : CNCBild();
        auto kopie = kopieBeiZoom100(*quelle);
        const int breite = kopie->GetWidth();
        const int hoehe = kopie->GetHeight();
        einrichten.SetzeBild(std::move(kopie), breite, hoehe);
        einrichten.SetzeDateiTitel(zeichnung ? (f_.KonverterRahmen() ? f_.KonverterRahmen()->title() : QString())
                                             : f_.NCText()->toolTip());
        einrichten.SetzeGeraetePixelFormat();
        einrichten.SetzeZoom(QStringLiteral("100"));
        einrichten.SetzePaintBoxBild();
    });
}

void TKonturDruck::druckeText()
{
    oeffneDruck(false, [this](shell::IBildEinrichten& einrichten) {
        QString text;
        QString titel;
        if (DruckText(text, titel))
            einrichten.SetzeDateiTitel(titel);
        einrichten.SetzeText(text);
    });
}

void TKonturDruck::oeffneDruck(bool bild, const std::function<void(shell::IBildEinrichten&)>& fuellen)
{
    if (!shell::Fabriken().BildEinrichten) {
        shell::NochNichtVerfuegbar(QStringLiteral("Druckereinrichtung"));
        return;
    }
    // Errors while preparing free the print set-up and go to the error report.
    std::unique_ptr<QDialog> dialog;
    try {
        {
            Sanduhr sanduhr;
            dialog.reset(shell::Fabriken().BildEinrichten());
            auto* einrichten = dynamic_cast<shell::IBildEinrichten*>(dialog.get());
            if (!einrichten)
                return;
            // The program's current print set-up until it is closed and freed.
            shell::SetzeAktBildEinrichten(dialog.get());
            einrichten->SetzeBildModus(bild);
            dialog->setWindowState(Qt::WindowNoState);
            fuellen(*einrichten);
            einrichten->SetzeZoom(QStringLiteral("100"));
        }
        dialog->exec();
    } catch (...) {
        platform::AusnahmeBerichten("TKonturDruck.Druckereinrichtung");
    }
}

void TKonturDruck::BildansichtOeffnenClick()
{
    f_.FokusWegnehmen();
    if (!shell::Fabriken().BildAnsicht) {
        shell::NochNichtVerfuegbar(QStringLiteral("Bildansicht"));
        return;
    }
    Sanduhr sanduhr;
    const auto oeffne = [this](const drawing::TDxf& quelle, const QString& datei) {
        QWidget* fenster = shell::Fabriken().BildAnsicht();
        auto* ansicht = dynamic_cast<shell::IBildAnsicht*>(fenster);
        if (!ansicht) {
            delete fenster;
            return;
        }
        auto kopie = kopieBeiZoom100(quelle);
        const int breite = kopie->GetWidth();
        const int hoehe = kopie->GetHeight();
        ansicht->SetzeDateiName(datei);
        ansicht->SetzeBild(std::move(kopie));
        ansicht->SetzeGroessenText(QStringLiteral("%1x%2 Pixel").arg(breite).arg(hoehe));
        ansicht->AnsichtZuruecksetzen();
        ansicht->SetzePaintBoxBild();
        ansicht->SetzeAnfangsGroesse(breite, hoehe);
        shell::SetzeFensterTag(fenster, shell::TagBildAnsicht);
        fenster->setAttribute(Qt::WA_DeleteOnClose);
        fenster->show();
    };
    try {
        if (ZeichnungAktiv && ZeichnungAktiv() && Zeichnung && Zeichnung())
            oeffne(*Zeichnung(), AktDateiName ? AktDateiName() : QString());
        if (CNCBildAktiv && CNCBildAktiv() && CNCBild && CNCBild())
            oeffne(*CNCBild(), f_.NCText()->toolTip());
    } catch (...) {
        platform::AusnahmeBerichten("TKonturDruck.BildansichtOeffnenClick");
    }
}

void TKonturDruck::LayerAuswahlFreigeben()
{
    delete std::exchange(LayerAuswahlFenster, nullptr);
}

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
