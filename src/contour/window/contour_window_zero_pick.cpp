// Zero point from the element picked in the drawing view.

#include "contour/window/contour_window_zero_pick.h"
#include "contour/document/contour_document.h"

#include "components/language.h"
#include "contour/editing/drawing_report.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_object_tools.h"
#include "contour/window/contour_window_sel.h"
#include "drawing/element_geometry.h"
#include "drawing/tdxf.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/placement.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace veltocam::contour {

using drawing::Extended;
using drawing::TIntDxfEntity;

std::optional<TNullpunktFrage> NullpunktFrageFuer(const TIntDxfEntity& E)
{
    switch (E.Art) {
    case drawing::entity_art::Linie:
        return TNullpunktFrage{454, "M\xF6" "chten Sie auf dem Startpunkt, Endpunkt oder Mittelpunkt der Linie setzen?",
                               TNullpunktStelle::Ende};
    case drawing::entity_art::Bogen:
        return TNullpunktFrage{458, "M\xF6" "chten Sie auf dem Startpunkt, Endpunkt oder Mittelpunkt des Bogens setzen?",
                               TNullpunktStelle::Mitte};
    case drawing::entity_art::Text:
        return TNullpunktFrage{459, "M\xF6" "chten Sie auf dem Startpunkt, Endpunkt oder Mittelpunkt des Textes setzen?",
                               TNullpunktStelle::Ende};
    default:
        return std::nullopt;
    }
}

void NullpunktPunkt(const TIntDxfEntity& E, TNullpunktStelle Stelle, Extended& X, Extended& Y)
{
    const bool mitFrage = NullpunktFrageFuer(E).has_value();
    if (!mitFrage || (Stelle == TNullpunktStelle::Mitte && E.Art == drawing::entity_art::Bogen)) {
        X = E.P1.X;
        Y = E.P1.Y;
        return;
    }
    switch (Stelle) {
    case TNullpunktStelle::Start: drawing::EntityStartPunkt(E, X, Y); break;
    case TNullpunktStelle::Ende: drawing::EntityEndPunkt(E, X, Y); break;
    case TNullpunktStelle::Mitte: drawing::EntityMittelPunkt(E, X, Y); break;
    }
}

namespace {

QString ZeroText(const TVELTOKontur& f, int nummer, const char* cp1252)
{
    return components::GetSprachText(&f, nummer, platform::cp1252ZuQString(cp1252));
}

// The question of a line, arc or text; nothing when the dialog was closed without an answer.
std::optional<TNullpunktStelle> FrageStelle(TVELTOKontur& f, const TNullpunktFrage& frage)
{
    const QString text = ZeroText(f, 453, "Nullpunkt setzen!") + QStringLiteral("\r\r")
                         + ZeroText(f, frage.TextNummer, frage.Text);
    const QStringList knoepfe{ZeroText(f, 455, "Startpunkt"), ZeroText(f, 456, "Endpunkt"),
                              ZeroText(f, 457, "Mittelpunkt")};
    // Abort, Retry and Ignore stand in that order on the dialog; closing it gives Cancel.
    const QMessageBox::StandardButton vorgabe =
        frage.Vorgabe == TNullpunktStelle::Mitte ? QMessageBox::Ignore : QMessageBox::Retry;
    bool nichtMehr = false;
    const TDialogKonturBezug bezug(f);
    switch (shell::MeldungMitNichtMehrAnzeigen(text, shell::mtConfirmation,
                                               QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, 0,
                                               vorgabe, knoepfe, nichtMehr, QString(), QString())) {
    case QMessageBox::Abort: return TNullpunktStelle::Start;
    case QMessageBox::Retry: return TNullpunktStelle::Ende;
    case QMessageBox::Ignore: return TNullpunktStelle::Mitte;
    default: return std::nullopt;
    }
}

} // namespace

void NullpunktVomObjekt(TVELTOKontur& f, bool SetzeX, bool SetzeY)
{
    TKonturZeichenAnsicht& ansicht = f.ZeichenAnsicht();
    const auto& elemente = ansicht.Zeichnung().Elemente;
    const int i = ansicht.AktObjektIndex;
    if (i < 0 || i >= static_cast<int>(elemente.size())) {
        const TDialogKonturBezug bezug(f);
        shell::MessageDlg(ZeroText(f, 461, "Bitte zuerst ein Objekt selektieren!"), shell::mtError, QMessageBox::Ok);
        return;
    }
    const TIntDxfEntity& e = *elemente[static_cast<std::size_t>(i)];
    TNullpunktStelle stelle = TNullpunktStelle::Mitte;
    if (const auto frage = NullpunktFrageFuer(e)) {
        const auto antwort = FrageStelle(f, *frage);
        if (!antwort)
            return;
        stelle = *antwort;
    }
    Extended x = 0, y = 0;
    NullpunktPunkt(e, stelle, x, y);
    TKonturEinstellungsModell& m = f.Einstellungen();
    if (SetzeX)
        m.SetReal("ZEditOffsetX", x);
    if (SetzeY)
        m.SetReal("ZEditOffsetY", y);
    f.ControlsAusModell();
    const Extended feldX = m.GetReal("ZEditOffsetX");
    const Extended feldY = m.GetReal("ZEditOffsetY");
    TKonturSel& sel = *f.Sel;
    if (QComboBox* box = sel.ComboBoxNullPunkte) {
        const QSignalBlocker still(box);
        // The label of the language text "SELEKTION    : X=%s Y=%s", up to its colon.
        const QString muster = ZeroText(f, 460, "SELEKTION    : X=%s Y=%s");
        const QString marke = muster.left(muster.indexOf(QLatin1Char(':'))).trimmed();
        box->addItem(platform::cp1252ZuQString(
            NullpunktEintrag(platform::qStringZuCp1252(marke.isEmpty() ? QStringLiteral("SELEKTION") : marke), feldX,
                             feldY)));
        box->setCurrentIndex(box->count() - 1);
    }
    f.Dokument->NullpunktOffsetX = static_cast<double>(feldX);
    f.Dokument->NullpunktOffsetY = static_cast<double>(feldY);
    sel.SetzteZEditOffsetXY();
}

void NullpunktKnoepfeEinsetzen(TVELTOKontur& f)
{
    if (!f.Sel || !f.Sel->NullpunktZeileDa())
        return;
    struct Knopf {
        const char* Name;
        const char* Text;
        const char* Hinweis;
        bool X, Y;
    };
    static constexpr Knopf knoepfe[] = {{"SpeedButton6", "XY", "XY auf Objekt setzen", true, true},
                                        {"SpeedButton13", "X", "X setzen", true, false},
                                        {"SpeedButton14", "Y", "Y setzen", false, true}};
    // Before the plate button, which stays last in the row.
    for (const Knopf& k : knoepfe) {
        auto* b = new QPushButton(QString::fromLatin1(k.Text));
        b->setObjectName(QString::fromLatin1(k.Name));
        b->setToolTip(QString::fromLatin1(k.Hinweis));
        f.Sel->NullpunktKnopfEinfuegen(b);
        const bool x = k.X;
        const bool y = k.Y;
        QObject::connect(b, &QPushButton::clicked, &f.Sel->Verbindungen,
                         shell::MitBericht(b, [&f, x, y] { NullpunktVomObjekt(f, x, y); }));
    }
}

} // namespace veltocam::contour
