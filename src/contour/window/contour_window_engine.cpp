#include "contour/window/contour_window_engine.h"

#include "components/language.h"
#include "contour/document/contour_document.h"
#include "job/machining_job.h"
#include "contour/project/settings_model.h"
#include "contour/window/contour_window.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/placement.h"

#include <QApplication>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QToolBar>

#include <algorithm>
#include <iterator>
#include <utility>

namespace veltocam::contour {

namespace mr = toolpath::modal_result;
using platform::cp1252ZuQString;
using platform::qStringZuCp1252;

toolpath::TKonturEinstellungen KonturEinstellungenAusModell(const TKonturEinstellungsModell& modell, int aktEbene)
{
    toolpath::TKonturEinstellungen e;
    FuelleKonturEinstellungen(modell, e);
    e.SpinButtonAktEbene = aktEbene;
    return e;
}

// ---- questions and texts ----

TKonturRueckfrage::TKonturRueckfrage(TVELTOKontur& fenster) : fenster_(fenster) {}

TKonturRueckfrage::~TKonturRueckfrage() = default;

int TKonturRueckfrage::Frage(const std::string& Text, const std::vector<std::string>& Knoepfe, int StandardErgebnis,
                             int Links, int Oben)
{
    // One caption: a notice with "OK"; two: the first and second button of a pair; three: the
    // third stops (its result is neither of the pair). With more captions (the chain questions)
    // the k-th button gives Erster + k; closing the dialog gives 0.
    if (Knoepfe.size() > 3)
        return FrageMitKnoepfen(Text, Knoepfe, StandardErgebnis, Links, Oben);
    QMessageBox::StandardButtons knoepfe = QMessageBox::Ok;
    if (Knoepfe.size() == 2)
        knoepfe = QMessageBox::Yes | QMessageBox::No;
    else if (Knoepfe.size() >= 3)
        knoepfe = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    QStringList texte;
    for (const auto& k : Knoepfe)
        texte << cp1252ZuQString(k);
    const QMessageBox::StandardButton standard = Knoepfe.size() < 2                ? QMessageBox::Ok
                                                 : StandardErgebnis == mr::Zweiter ? QMessageBox::No
                                                                                    : QMessageBox::Yes;
    bool nichtMehr = false;
    const auto antwort = shell::MeldungMitNichtMehrAnzeigen(
        cp1252ZuQString(Text), Knoepfe.size() < 2 ? shell::mtWarning : shell::mtConfirmation, knoepfe, 0, standard,
        texte, nichtMehr, QString(), QString(), Links, Oben);
    switch (antwort) {
    case QMessageBox::Ok: return mr::Ok;
    case QMessageBox::Yes: return mr::Erster;
    case QMessageBox::No: return mr::Zweiter;
    default: return 0;
    }
}

int TKonturRueckfrage::FrageMitKnoepfen(const std::string& Text, const std::vector<std::string>& Knoepfe,
                                        int StandardErgebnis, int Links, int Oben)
{
    // The dialog shows its buttons in this order; Cancel stays out, so that closing the dialog
    // answers none of them.
    static constexpr QMessageBox::StandardButton reihe[] = {QMessageBox::Yes,   QMessageBox::No,
                                                            QMessageBox::Ok,    QMessageBox::Abort,
                                                            QMessageBox::Retry, QMessageBox::Ignore,
                                                            QMessageBox::YesToAll};
    constexpr int maximal = static_cast<int>(std::size(reihe));
    const int anzahl = std::min(static_cast<int>(Knoepfe.size()), maximal);
    QMessageBox::StandardButtons knoepfe;
    QStringList texte;
    for (int i = 0; i < anzahl; ++i) {
        knoepfe |= reihe[i];
        texte << cp1252ZuQString(Knoepfe[static_cast<std::size_t>(i)]);
    }
    const int standard = StandardErgebnis - mr::Erster;
    bool nichtMehr = false;
    const auto antwort = shell::MeldungMitNichtMehrAnzeigen(
        cp1252ZuQString(Text), shell::mtConfirmation, knoepfe, 0,
        standard >= 0 && standard < anzahl ? reihe[standard] : reihe[0], texte, nichtMehr, QString(), QString(), Links,
        Oben);
    for (int i = 0; i < anzahl; ++i)
        if (antwort == reihe[i])
            return mr::Erster + i;
    return 0;
}

void TKonturRueckfrage::Warnung(toolpath::TWarnungsArt Art, const std::string& Text)
{
    (void)Art;
    bool nichtMehr = false;
    shell::MeldungMitNichtMehrAnzeigen(cp1252ZuQString(Text), shell::mtWarning, QMessageBox::Ok, 0, QMessageBox::Ok,
                                       {}, nichtMehr, QString(), QString(), GetMessageDlgToolBarSS1Left(),
                                       GetMessageDlgToolBarSS1Top());
}

std::string TKonturRueckfrage::GetSprachText(int Nummer, const std::string& Deutsch) const
{
    return qStringZuCp1252(components::GetSprachText(&fenster_, Nummer, cp1252ZuQString(Deutsch)));
}

void TKonturRueckfrage::FehlerProtokollSchreiben(int Nummer, const std::string& Ort, const std::string& Meldung)
{
    shell::FehlerProtokollSchreiben(Nummer, cp1252ZuQString(Ort), cp1252ZuQString(Meldung));
}

void TKonturRueckfrage::ProcessMessages()
{
    // Repaints only: a click during the computation must not start another command.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TKonturRueckfrage::Fortschritt(const std::string& Text, int Schritt, int Von)
{
    // Events run below, and a timer among them may take the window down, and this with it: after
    // them only the guards are read. The dialog's own setValue would run events inside itself (it is
    // modal), so its bar is set directly.
    const QPointer<TVELTOKontur> fenster(&fenster_);
    if (!fortschrittUhr_.isValid())
        fortschrittUhr_.start();
    if (!fortschritt_) {
        if (fortschrittUhr_.elapsed() < fortschrittNach_) {
            ProcessMessages();
            return !fenster.isNull();
        }
        fortschritt_ = std::make_unique<QProgressDialog>(&fenster_);
        auto* balken = new QProgressBar(fortschritt_.get());
        fortschritt_->setBar(balken);
        fortschrittBalken_ = balken;
        fortschritt_->setWindowModality(Qt::WindowModal);
        fortschritt_->setWindowTitle(fenster_.windowTitle());
        fortschritt_->setCancelButtonText(cp1252ZuQString(GetSprachText(4, "Abbrechen")));
        fortschritt_->setMinimumDuration(0);
        fortschritt_->setAutoClose(false);
        fortschritt_->setAutoReset(false);
        fortschritt_->show();
    }
    fortschritt_->setLabelText(cp1252ZuQString(Text));
    if (fortschrittBalken_) {
        fortschrittBalken_->setMaximum(std::max(Von, 1));
        fortschrittBalken_->setValue(std::clamp(Schritt, 0, std::max(Von, 1)));
    }
    const QPointer<QProgressDialog> dialog(fortschritt_.get());
    // The dialog takes the clicks ("Abbrechen"); the window under it takes none while it is open.
    QApplication::processEvents();
    if (fenster.isNull() || dialog.isNull())
        return false;
    return !dialog->wasCanceled();
}

void TKonturRueckfrage::FortschrittEnde()
{
    fortschritt_.reset();
    fortschrittUhr_.invalidate();
}

void TKonturRueckfrage::VergissMausEingabe()
{
    shell::VergissMausEingabe();
}

// ---- window refreshes ----

TKonturFensterDienste::~TKonturFensterDienste()
{
    while (sanduhr_ > 0)
        Sanduhr(false);
}

void TKonturFensterDienste::SetSelectionWerteUndButton(const drawing::TSelectListData& Selektion)
{
    if (!bereit_)
        return;
    auto& f = fenster_.Dokument->Auftrag().SelFelder;
    f.ZEditSchnittbreite = Selektion.Schnittbreite;
    f.ZEditSO = Selektion.Aufmass;
    f.CComboBoxSBeschr = Selektion.Texte[0];
    f.CComboBoxSZuvor = Selektion.Texte[1];
    f.CComboBoxSDanach = Selektion.Texte[2];
}

void TKonturFensterDienste::Sanduhr(bool An)
{
    if (An) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++sanduhr_;
    } else if (sanduhr_ > 0) {
        QApplication::restoreOverrideCursor();
        --sanduhr_;
    }
}

void TKonturFensterDienste::Signalton()
{
    if (!bereit_)
        return;
    ++fenster_.Signaltoene;
    QApplication::beep();
}

// ---- the window's part ----

toolpath::TKonturEinstellungen TVELTOKontur::KonturEinstellungen() const
{
    return Dokument->KonturEinstellungen();
}

toolpath::TWerkzeugbahnUmgebung& TVELTOKontur::WerkzeugbahnUmgebung()
{
    return Dokument->WerkzeugbahnUmgebung();
}

} // namespace veltocam::contour
