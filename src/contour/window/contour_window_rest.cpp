// Smaller rules of the contour window beside its pages.

#include "contour/window/contour_window_rest.h"
#include "contour/document/contour_document.h"

#include "components/language.h"
#include "job/machining_job.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_levels.h"
#include "contour/window/contour_window_sel.h"
#include "contour/window/contour_window_start.h"
#include "contour/window/contour_window_template_page.h"
#include "contour/window/contour_window_zero_pick.h"
#include "contour/window/engraving_page.h"
#include "drawing/tdxf.h"
#include "toolpath/cnc_types.h"
#include "platform/error_hook.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

#include <algorithm>

namespace veltocam::contour {

namespace {

bool Benannt(const std::string& Name)
{
    return Name.find_first_not_of(' ') != std::string::npos;
}

// The engraving strokes hang on the zero point and the Vorgaben fields: whenever the
// Konvertierung pages come into view again they are rebuilt from the current fields.
void GravurNeu(TVELTOKontur& f)
{
    if (f.GezeigtesHauptBlatt() != THauptBlatt::Konvertierung)
        return;
    TKonturZeichenAnsicht& v = f.ZeichenAnsicht();
    auto* seite = f.Teile().Beschriftung;
    if (!seite || (!v.ZeichnungGeladen && !v.CNCBildAktiv))
        return;
    try {
        seite->EditZTextChange();
        v.DrawDXFImage(v.CNCBildAktiv);
    } catch (...) {
        platform::AusnahmeBerichten("TVELTOKontur.GravurNeu");
    }
}

} // namespace

void BohrDurchmesserRegel(TVELTOKontur& f)
{
    const TEbenenPanelTeile ebene = EbenenPanelTeile(f);
    auto* feld = qobject_cast<QWidget*>(f.ControlVon(QStringLiteral("ZEditE4")));
    if (!feld)
        feld = ebene.BohrDurchmesser;
    QWidget* label = ebene.BohrLabel;
    if (!feld)
        return;
    const TKonturAuftrag& a = f.Dokument->Auftrag();
    const TEbenenFelder& e = a.Felder;
    const auto aktiv = [&e](std::size_t w) { return e.CheckBoxE[w] && Benannt(e.ComboBoxE[w]); };
    const bool bohren = a.Parameter.ToolBarB1 == toolpath::knopf::G1;
    const bool zeigen = aktiv(2) && bohren;
    const bool frei = !aktiv(0) && !aktiv(1);
    for (QWidget* w : {feld, label})
        if (w && w->isHidden() == zeigen)
            w->setVisible(zeigen);
    if (feld->isEnabled() != frei)
        feld->setEnabled(frei);
}

void VarianteKnopfNachLaden(TVELTOKontur& f)
{
    f.KnopfZeigen(TVorKnopf::VarianteSichern, StartKnopfSichtbar(f.GeladeneArt));
}

namespace {

// "V.-Sichern" opens the menu of the variant commands below the button.
void VariantenMenue(TVELTOKontur& f)
{
    if (!f.Sel)
        return;
    f.KnopfHinweis(TVorKnopf::VarianteSichern, QString::fromUtf8("Variante Speichern/L\u00f6schen"));
    f.KnopfFreigeben(TVorKnopf::VarianteSichern, true);
    auto* menue = new QMenu(&f);
    menue->setObjectName(QStringLiteral("PopupMenuVariante"));
    struct Eintrag {
        const char* Name;
        const char* Text;
        const char* Hinweis;
        void (TKonturSel::*Befehl)();
    };
    static constexpr Eintrag eintraege[] = {
        {"VarianteSpeichern1", "Variante Speichern", "aktuelle Variante Speichern", &TKonturSel::VarianteSpeichern1Click},
        {"VarianteSpeichernUnter", "Variante Speichern unter", "aktuelle Variante mit anderen Namen Speichern",
         &TKonturSel::VarianteSpeichernUnterClick},
        {"VarianteLoeschen1", "Variante L\u00f6schen", "aktuelle Variante l\u00f6schen",
         &TKonturSel::VarianteLoeschen1Click},
    };
    for (const Eintrag& e : eintraege) {
        if (e.Befehl == &TKonturSel::VarianteLoeschen1Click)
            menue->addSeparator();
        QAction* a = menue->addAction(QString::fromUtf8(e.Text));
        a->setObjectName(QString::fromLatin1(e.Name));
        a->setToolTip(QString::fromUtf8(e.Hinweis));
        a->setStatusTip(a->toolTip());
        const auto befehl = e.Befehl;
        QObject::connect(a, &QAction::triggered, &f.Sel->Verbindungen, [&f, befehl] { ((*f.Sel).*befehl)(); });
    }
    menue->addSeparator();
    QAction* schliessen = menue->addAction(QString::fromUtf8("Schlie\u00dfen"));
    schliessen->setObjectName(QStringLiteral("Schliessen1"));
    schliessen->setToolTip(QStringLiteral("Popup schlie\u00dfen"));
    f.KnopfMenue(TVorKnopf::VarianteSichern, menue);
    VarianteKnopfNachLaden(f);
}

} // namespace

namespace rest {

// The head page of the Masterlayout and its label "Vorlage"; a child of the window.
class TKopfSeite final : public QObject {
public:
    TKopfSeite(TVELTOKontur& f, QWidget* seite, QLabel* label) : QObject(&f), Seite(seite), Label(label) {}
    QWidget* Seite;
    QLabel* Label;
};

} // namespace rest

void KopfSeiteZeigen(TVELTOKontur& f)
{
    if (TTextVorlagen* vorlagen = f.Teile().Vorlagen)
        vorlagen->KopfSeiteZeigen();
}

void SetzeMemo1KopfWidthHeight(TVELTOKontur& f)
{
    const rest::TKopfSeite* kopf = f.Teile().MasterKopf;
    auto* reihe = kopf ? qobject_cast<QBoxLayout*>(kopf->Seite->layout()) : nullptr;
    QLabel* label = kopf ? kopf->Label : nullptr;
    if (!reihe || !label)
        return;
    // Side by side while the pages lie above the picture, one above the other while they lie
    // beside it; the layout gives each memo half of the page.
    const bool nebeneinander = !f.VertikalesLayout();
    reihe->setDirection(nebeneinander ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    label->setText(nebeneinander ? components::GetSprachText(&f, 133, QStringLiteral("Vorlage"))
                                 : components::GetSprachText(&f, 134, QStringLiteral("Vorlage = unteres Fenster")));
}

namespace {

// The head page of the Masterlayout: the head of the current file above (or beside) the
// variant's head template, on one page "Kopf".
void BaueKopfSeite(TVELTOKontur& f)
{
    TTextVorlagen* vorlagen = f.Teile().Vorlagen;
    if (!vorlagen)
        return;
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("Label20"));
    QWidget* seite = vorlagen->KopfSeiteBauen(label);
    if (!seite) {
        delete label;
        return;
    }
    f.Teile().MasterKopf = new rest::TKopfSeite(f, seite, label);
    SetzeMemo1KopfWidthHeight(f);
}

} // namespace

void RestEinsetzen(TVELTOKontur& f)
{
    BaueKopfSeite(f);
    NullpunktKnoepfeEinsetzen(f);
    VariantenMenue(f);

    // "Alle Eben.": the drawing shows the selections of every level or of the current one; the
    // view is redrawn at once when it shows a loaded drawing.
    if (QCheckBox* alle = EbenenPanelTeile(f).AlleEbenen)
        QObject::connect(alle, &QCheckBox::toggled, &f, [&f](bool an) {
            try {
                TKonturZeichenAnsicht& v = f.ZeichenAnsicht();
                v.Zeichnung().AlleEbenen = an ? 1 : 0;
                if (v.ZeichnungAktiv && v.ZeichnungGeladen)
                    v.DrawDXFImage(false);
            } catch (...) {
                platform::AusnahmeBerichten("TVELTOKontur.CheckBoxAlleEbenenZClick");
            }
        });

    QObject::connect(&f, &TVELTOKontur::KonvSeiteGewechselt, &f, [&f](TKonvSeite, TKonvSeite gezeigt) {
        if (gezeigt == TKonvSeite::Masterlayout)
            SetzeMemo1KopfWidthHeight(f);
        GravurNeu(f);
    });
    QObject::connect(&f, &TVELTOKontur::HauptBlattGewechselt, &f, [&f] { GravurNeu(f); });
}

} // namespace veltocam::contour
