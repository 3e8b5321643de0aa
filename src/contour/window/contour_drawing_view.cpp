/*
 * Shows a drawing and a CNC picture in one panel and turns mouse, zoom and 3D commands into
 * changes of the active one. Changes mostly only request a redraw; the idle handler draws later,
 * so several requests cost one draw. Picked, special and hover elements are copies in overlay
 * lists, leaving the drawing's elements alone. A press stores its world point and picks a gesture
 * through the cursor number, moves carry it on and the release finishes it. Page, tools, offsets
 * and dialogs come in through callbacks, which are tested before use since they may be unset.
 */
#include "contour/window/contour_drawing_view.h"

#include "contour/window/contour_view_bar.h"
#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "components/language.h"
#include "components/markup_label.h"
#include "drawing/render/dxf_gl_widget.h"
#include "drawing/render/gl_context.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "platform/error_hook.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QAbstractButton>
#include <QMessageBox>
#include <QStackedLayout>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <exception>

namespace veltocam::contour {

using drawing::KopiereDxfEntity;
using drawing::TDxf;
using drawing::TEntityListe;
using drawing::TIntDxfEntity;
using drawing::render::TDxfGLWidget;

namespace {

// The four overlay layers of a drawing object as the view uses them.
TEntityListe& AuswahlListe(TDxf& z) { return z.Zusatzliste; }   // the picked element
// Measuring, question marks and the red circle share this list, so clearing it for one of them
// removes the others too.
TEntityListe& SonderListe(TDxf& z) { return z.Markenliste; }    // question colours, circles, measuring
TEntityListe& MausListe(TDxf& z) { return z.Hervorhebung; }     // hover highlight

// Copies of the drawing's elements at the object table's marked rows (row = element index).
TEntityListe ObjekteDerTabellenZeilen(const TDxf& z, const std::vector<int>& zeilen)
{
    TEntityListe liste;
    // Rows outside the element list are skipped, so a table that is out of step with the drawing
    // gives fewer copies and no bad access. The result owns its copies.
    for (int i : zeilen)
        if (i >= 0 && i < static_cast<int>(z.Elemente.size()))
            liste.push_back(KopiereDxfEntity(*z.Elemente[static_cast<std::size_t>(i)]));
    return liste;
}
constexpr drawing::TColor FarbeHover = 0x3C9DFF;
constexpr drawing::TColor FarbeRot = 255;

// With setzen off, an element keeps a marker colour it already has, and any other mark is dropped
// to 0.
std::int32_t MarkeFuer(bool setzen, bool zweiterStil, std::int32_t alt)
{
    if (setzen)
        return zweiterStil ? drawing::MarkeMarkerFarbe2 : drawing::MarkeMarkerFarbe1;
    return alt == drawing::MarkeMarkerFarbe1 || alt == drawing::MarkeMarkerFarbe2 ? alt : 0;
}

// Inside a catch block: the message of the exception being handled.
QString AnsichtAusnahmeText()
{
    // The bare throw raises the current exception again to learn its type. Outside a catch block
    // there is none, and the program would be terminated.
    try {
        throw;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler"); // anything else thrown carries no text
    }
}

// The floating-point control word the program runs with (x87), for error reports.
unsigned GleitkommaSteuerwort()
{
#if defined(__x86_64__) || defined(__i386__)
    std::fenv_t umgebung;
    if (std::fegetenv(&umgebung) == 0)
        return umgebung.__control_word;
#endif
    // Other processors, and a failed read of the environment, report 0.
    return 0;
}

} // namespace

// A null drawing is replaced by an empty one, so both pointers can be dereferenced everywhere. The
// order matters: the pictures must exist before colours and options are applied, because these
// notify the renderers, and Label1Prozent must exist before ZeigeBild writes the zoom into it.
TKonturZeichenAnsicht::TKonturZeichenAnsicht(QWidget* eltern, std::shared_ptr<TDxf> zeichnung,
                                             std::shared_ptr<TDxf> cncBild)
    : QObject(eltern), zeichnung_(zeichnung ? std::move(zeichnung) : std::make_shared<TDxf>()),
      cncBild_(cncBild ? std::move(cncBild) : std::make_shared<TDxf>())
{
    PaintPanel1 = new QWidget(eltern);
    PaintPanel1->setObjectName(QStringLiteral("PaintPanel1"));
    auto* stapel = new QStackedLayout(PaintPanel1);
    stapel->setContentsMargins(0, 0, 0, 0);
    // Without OpenGL a window holding an OpenGL widget cannot be composed: the pictures stay
    // outside the window, never shown, and the panel says why nothing is drawn. Everything
    // else of the window works on.
    const bool openGL = drawing::render::OpenGLVerfuegbar();
    // Without OpenGL the pictures get no parent, so no parent deletes them; the destructor does
    // that in both cases.
    QWidget* bildEltern = openGL ? PaintPanel1 : nullptr;
    Image1 = new TDxfGLWidget(*zeichnung_, bildEltern);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image2 = new TDxfGLWidget(*cncBild_, bildEltern);
    Image2->setObjectName(QStringLiteral("Image2"));
    if (openGL) {
        stapel->addWidget(Image1);
        stapel->addWidget(Image2);
    } else {
        // The view's own words (the window's language texts translate them by the label's name).
        KeinOpenGL = new QLabel(QStringLiteral("Keine Darstellung m\u00f6glich! Diese Anzeige bietet kein OpenGL: Die "
                                               "Zeichnung und das CNC-Bild k\u00f6nnen hier nicht gezeigt werden. Alle "
                                               "anderen Funktionen des Fensters arbeiten weiter."),
                                PaintPanel1);
        KeinOpenGL->setObjectName(QStringLiteral("KeinOpenGL"));
        KeinOpenGL->setAlignment(Qt::AlignCenter);
        KeinOpenGL->setWordWrap(true);
        stapel->addWidget(KeinOpenGL);
    }
    // Tracking is needed for the hover, as Qt otherwise sends moves only while a button is held.
    // The event filter brings the mouse events of both pictures to this object.
    for (auto* w : {Image1, Image2}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
        w->FehlerBericht = [this](const std::string& grund) { meldeZeichenFehler(QString::fromLocal8Bit(grund)); };
    }
    for (TDxf* z : {zeichnung_.get(), cncBild_.get()})
        z->OnSchriftFehlt = [this](TDxf&, const std::string& ersatz, const std::string& zeilen) {
            DXFOnFontNotFound(ersatz, zeilen);
        };
    Label1Prozent = new QLabel(eltern);
    Label1Prozent->setObjectName(QStringLiteral("Label1Prozent"));
    Label1Prozent->hide();
    LabelPos1 = new components::TMDLabel(eltern);
    LabelPos1->setObjectName(QStringLiteral("LabelPos1"));
    LabelPos2 = new components::TMDLabel(eltern);
    LabelPos2->setObjectName(QStringLiteral("LabelPos2"));
    LabelPos1->hide();
    LabelPos2->hide();
    // The argument false applies the current background colour to both pictures without toggling
    // it or requesting a draw.
    CheckBoxWhiteBlackClick(false);
    WendeAnsichtOptionenAn();
    zeichnung_->Setze3D(Ansicht3DDXF);
    cncBild_->Setze3D(Ansicht3DCNC);
    ZeigeBild(true);
}

TKonturZeichenAnsicht::~TKonturZeichenAnsicht()
{
    // The widgets refer to the drawing objects: they go first.
    delete Image1;
    delete Image2;
    Image1 = Image2 = nullptr;
}

// When neither picture is active this still returns the drawing, so callers always get a valid
// object.
TDxf& TKonturZeichenAnsicht::GetAktImageDxf()
{
    return CNCBildAktiv ? *cncBild_ : *zeichnung_;
}

TDxfGLWidget& TKonturZeichenAnsicht::AktBild()
{
    return CNCBildAktiv ? *Image2 : *Image1;
}

TDxf& TKonturZeichenAnsicht::bildVon(const TDxfGLWidget& w)
{
    return &w == Image2 ? *cncBild_ : *zeichnung_;
}

// Sets the two flags as opposites. The layout is switched only when OpenGL is there, since
// otherwise it holds just the notice label and the pictures are not in it.
void TKonturZeichenAnsicht::ZeigeBild(bool zeichnung)
{
    ZeichnungAktiv = zeichnung;
    CNCBildAktiv = !zeichnung;
    if (!KeinOpenGL)
        static_cast<QStackedLayout*>(PaintPanel1->layout())->setCurrentWidget(&AktBild());
    ZeigeLabel1Prozent();
}

// The Jetzt callback can replace the clock that the hover delay is measured with.
qint64 TKonturZeichenAnsicht::jetzt() const
{
    return Jetzt ? Jetzt() : QDateTime::currentMSecsSinceEpoch();
}

void TKonturZeichenAnsicht::beep()
{
    if (Signalton)
        Signalton();
    else
        QApplication::beep();
}

// ---- drawing ----

void TKonturZeichenAnsicht::DrawDXFImage(bool sofort)
{
    // A deferred request only sets the flag that Leerlauf looks at. While the delayed drawing
    // runs, requests are carried out at once instead.
    if (!sofort && !ZeitverzoegertLaeuft) {
        NeuZeichnen = true;
        return;
    }
    // Cleared before the draw, so a request that comes up during the draw is kept for the next
    // idle call.
    NeuZeichnen = false;
    zeichneJetzt();
}

void TKonturZeichenAnsicht::zeichneJetzt()
{
    // Counts attempts, so a draw that fails is included.
    ++AnzahlZeichnungen;
    try {
        // The preparation callback is skipped on a page without a picture, although the drawing's
        // pane is still drawn there.
        if (VorDemZeichnen && (ZeichnungAktiv || CNCBildAktiv))
            VorDemZeichnen(GetAktImageDxf(), ZeichnungAktiv);
        AktBild().Zeichne();
    } catch (...) {
        // A failed draw is reported once; the picture may stay incomplete until the next one.
        meldeZeichenFehler(AnsichtAusnahmeText());
    }
}

// Must not throw away context: the message joins the reason, the drawing step the active picture
// had reached and the floating-point control word. Texts are looked up by number for the parent
// window, with the German text as the default.
void TKonturZeichenAnsicht::meldeZeichenFehler(const QString& grund)
{
    const QObject* f = parent();
    const QString wo = components::GetSprachText(f, 444, QStringLiteral("Unerwarteter Fehler bei der Grafik Ausgabe!"));
    const QString was = components::GetSprachText(f, 445, QStringLiteral("Keine Darstellung m\u00f6glich!")) +
                        QStringLiteral("\r\r") + grund + QStringLiteral("\r\r") +
                        components::GetSprachText(f, 446, QStringLiteral(" Index: ")) +
                        QString::number(GetAktImageDxf().ZeichenSchritt) +
                        components::GetSprachText(f, 447, QStringLiteral(" Statuswort: ")) +
                        QString::number(GleitkommaSteuerwort());
    melde(1100, wo, was);
}

TSprachText TKonturZeichenAnsicht::sprachText() const
{
    const QObject* f = parent();
    return [f](int n, const QString& d) { return components::GetSprachText(f, n, d); };
}

void TKonturZeichenAnsicht::DXFOnFontNotFound(const std::string& ersatz, const std::string& zeilen)
{
    const TSprachText sprache = sprachText();
    const QString text = SchriftFehltText(platform::cp1252ZuQString(ersatz), platform::cp1252ZuQString(zeilen), sprache);
    const QString schluessel = QStringLiteral("FontErrorInfoMeldungKontur");
    // When the callback is set it takes over the notice completely, including the key under which
    // the choice is stored, and no dialog opens.
    if (SchriftHinweis) {
        SchriftHinweis(text, schluessel);
        return;
    }
    // The choice starts cleared; the dialog answers with the check box's state or with the
    // stored choice, which then suppresses it.
    bool nichtMehr = false;
    shell::MeldungMitNichtMehrAnzeigen(text, shell::mtInformation, QMessageBox::Ok, 0, QMessageBox::Ok,
                                       {sprache(171, QStringLiteral("OK"))}, nichtMehr,
                                       sprache(322, QStringLiteral("Diese Meldung nicht mehr anzeigen")), schluessel);
}

void TKonturZeichenAnsicht::DrawDXFImage(int Modus)
{
    DrawDXFImage(Modus != 0);
}

// Meant to be called again and again while idle. It first carries out a pending draw, then either
// clears the hover because the pointer is outside the panel or starts a pick once the pointer has
// rested.
void TKonturZeichenAnsicht::Leerlauf()
{
    if (NeuZeichnen)
        DrawDXFImage(true);
    const QPoint p = ZeigerPosition ? ZeigerPosition() : PaintPanel1->mapFromGlobal(QCursor::pos());
    if (!PaintPanel1->rect().contains(p)) {
        // The test lets the cleanup run once; with the timer at 0 and the list empty, later idle
        // calls do nothing out here.
        if (MausZeit != 0 || !MausListe(GetAktImageDxf()).empty()) {
            MausZeit = 0;
            LabelPos1->SetCaption(QString());
            LoescheMouseHighlight(true);
        }
        return;
    }
    // Each hover move restarts MausZeit, so the costly nearest-element search runs only after more
    // than 15 ms without a move.
    if (MausZeit != 0 && jetzt() - MausZeit > 15) {
        MausZeit = 0;
        // Small shifts do not search again: from a last pick at x = 100, 102 is ignored and 103
        // counts. Either axis is enough.
        if (std::abs(MausPosX - HighlightPosX) > 2 || std::abs(MausPosY - HighlightPosY) > 2) {
            HighlightPosX = MausPosX;
            HighlightPosY = MausPosY;
            SetzeMouseHighlight();
        }
    }
}

// To be called after changes to a drawing's elements or their look; both the drawing and the
// renderer of its own widget are told. It does not draw, so a draw has to be requested as well.
void TKonturZeichenAnsicht::ElementeGeaendert(TDxf& bild)
{
    bild.ElementeGeaendert();
    (&bild == cncBild_.get() ? Image2 : Image1)->Zeichner().Renderer.ZeichnungGeaendert();
}

// Works on the picked-element layer with copies, so e needs to live only for the call. Clearing
// comes before adding, which lets one call replace the mark.
void TKonturZeichenAnsicht::DrawEntityImage(TDxf& bild, const TIntDxfEntity* e, drawing::TColor farbe, bool hinzu,
                                            bool loeschen, bool markieren)
{
    try {
        if (loeschen)
            AuswahlListe(bild).clear();
        if (hinzu && e) {
            auto k = KopiereDxfEntity(*e);
            // The copy keeps the element's own colour in Kennung, since AnzeigeFarbe is
            // overwritten with the marking colour.
            k->Kennung = e->AnzeigeFarbe;
            k->AnzeigeFarbe = farbe;
            k->Marke = markieren ? drawing::MarkeMarkerFarbe1
                                 : (k->Marke == drawing::MarkeMarkerFarbe1 ? k->Marke : 0);
            AuswahlListe(bild).push_back(std::move(k));
        }
        // A change to the list only requests a draw; a call that neither clears nor adds draws at
        // once.
        DrawDXFImage(!(loeschen || hinzu));
    } catch (...) {
        meldeAnsichtFehler("DrawEntityImage");
    }
}

// Resets the picked copy, the index, the label and the stored text together. They describe the
// same element, and mitteKlick compares the index with the next click, so a leftover index would
// be taken for a second click on it.
void TKonturZeichenAnsicht::Clear_DrawEntityImage1_LabelPos2_MarkierungsPosImage1_Image1SelectedMyColor()
{
    DrawEntityImage(*zeichnung_, nullptr, 0, false, true, false);
    AktObjektIndex = -1;
    LabelPos2->SetCaption(QString());
    EntityInformationText.clear();
}

void TKonturZeichenAnsicht::Clear_DrawEntityImage2_LabelPos2_MarkierungsPosImage2_Image2SelectedMyColor()
{
    DrawEntityImage(*cncBild_, nullptr, 0, false, true, false);
    AktCNCObjektIndex = -1;
    LabelPos2->SetCaption(QString());
    EntityInformationTextCNC.clear();
}

// Works on the special layer of whichever picture is active. The flags are independent: clearing
// without adding removes the marks, and without Neuzeichnen the change shows up at the next draw.
void TKonturZeichenAnsicht::DrawEntityImageSpecial(const TIntDxfEntity* Element, std::uint8_t MarkerWahl,
                                                   std::uint8_t MarkerFlag, std::uint8_t Neuzeichnen,
                                                   std::uint8_t Loeschen, std::uint8_t Hinzu, std::int32_t Farbe)
{
    try {
        TDxf& z = GetAktImageDxf();
        if (Loeschen)
            SonderListe(z).clear();
        if (Hinzu && Element) {
            auto k = KopiereDxfEntity(*Element);
            k->AnzeigeFarbe = Farbe;
            k->Marke = MarkeFuer(MarkerFlag != 0, MarkerWahl != 0, k->Marke);
            SonderListe(z).push_back(std::move(k));
        }
        if (Neuzeichnen)
            DrawDXFImage(true);
    } catch (...) {
        meldeAnsichtFehler("DrawEntityImageSpecial");
    }
}

// Draws once after the whole list instead of once per element. A null list adds nothing, but the
// clearing and the draw still take place.
void TKonturZeichenAnsicht::DrawEntityImageListSpecial(const TEntityListe* Liste, std::uint8_t MarkerWahl,
                                                       std::uint8_t MarkerFlag, std::uint8_t Loeschen,
                                                       std::uint8_t Hinzu, std::int32_t Farbe)
{
    try {
        TDxf& z = GetAktImageDxf();
        if (Loeschen)
            SonderListe(z).clear();
        if (Hinzu && Liste)
            for (const auto& e : *Liste) {
                auto k = KopiereDxfEntity(*e);
                k->AnzeigeFarbe = Farbe;
                k->Marke = MarkeFuer(MarkerFlag != 0, MarkerWahl != 0, k->Marke);
                SonderListe(z).push_back(std::move(k));
            }
        DrawDXFImage(true);
    } catch (...) {
        meldeAnsichtFehler("DrawEntityImageListSpecial");
    }
}

// The coordinates arrive in the order Z, radius, Y, X, so take care when calling. The circle
// always goes to the drawing, not to the CNC picture, and is added to what the special layer
// already holds.
void TKonturZeichenAnsicht::SetzeAutoposUndZeichenRotenKreis(std::uint8_t Scrollen, int, std::uint8_t Bildschirmfest,
                                                             int, drawing::Extended Z, drawing::Extended Radius,
                                                             drawing::Extended MitteY, drawing::Extended MitteX)
{
    try {
        auto k = drawing::NeueDxfEntity(drawing::entity_art::Kreis);
        k->P1 = drawing::Punkt3D(MitteX, MitteY, Z);
        // For a circle P1 is the centre, and P2 carries the radius, start angle 0 and end angle
        // 360.
        k->P2 = drawing::Punkt3D(Radius, 0, 360);
        k->AnzeigeFarbe = FarbeRot;
        k->LinienBreite = 3;
        if (Bildschirmfest)
            k->Kennung = drawing::KennungFesteBildschirmGroesse;
        if (Scrollen) {
            // Positioning expects a list that owns its elements, so it gets a copy; the circle
            // itself is moved into the overlay afterwards.
            TEntityListe liste;
            liste.push_back(KopiereDxfEntity(*k));
            ImageSetzeAutoPosNachSelektList(*zeichnung_, &liste, false, 0, 0);
        }
        SonderListe(*zeichnung_).push_back(std::move(k));
        DrawDXFImage(true);
    } catch (...) {
        meldeAnsichtFehler("SetzeAutoposUndZeichenRotenKreis");
    }
}

// Both pictures get the scheme, so a later page change needs no recolouring, and both renderers
// are told of the change.
void TKonturZeichenAnsicht::CheckBoxWhiteBlackClick(bool umschalten)
{
    try {
        if (umschalten)
            WeissHintergrund = !WeissHintergrund;
        GetAktImageDxf().SetzeFarbschema(WeissHintergrund);
        (CNCBildAktiv ? *zeichnung_ : *cncBild_).SetzeFarbschema(WeissHintergrund);
        ElementeGeaendert(*zeichnung_);
        ElementeGeaendert(*cncBild_);
        if (umschalten)
            DrawDXFImage(false);
    } catch (...) {
        meldeAnsichtFehler("CheckBoxWhiteBlackClick");
    }
}

// Runs the step-by-step drawing. A second start during the run is refused, and the picture is
// drawn once with the delay and once more without it, so that a stopped run ends complete.
void TKonturZeichenAnsicht::BitBtn10Click()
{
    if (ZeitverzoegertLaeuft)
        return;
    ZeitverzoegertLaeuft = true;
    zeitEndeGemeldet_ = false;
    zeitKnoepfe(true);
    if (ZeitverzoegertStatus)
        ZeitverzoegertStatus(true);
    // Both references are taken once, so the cleanup below resets the picture the run was started
    // on.
    TDxf& z = GetAktImageDxf();
    TDxfGLWidget& bild = AktBild();
    try {
        // At least 1, because a delay of 0 is the sign to stop.
        z.AnimationVerzoegerung = std::max(1, Verzoegerungszeit);
        ++AnzahlZeichnungen;
        bild.Zeichne();
        z.AnimationVerzoegerung = 0;
        DrawDXFImage(true);
    } catch (...) {
        meldeAnsichtFehler("BitBtn10Click");
    }
    // Repeated for the case of an exception, which jumps over the reset above; otherwise later
    // draws would be delayed too.
    z.AnimationVerzoegerung = 0;
    ZeitverzoegertLaeuft = false;
    setzeZeitEnde();
}

// A missing button counts as hidden. With a head bar its wish is asked, because the bar may hide a
// button for its own reasons.
bool TKonturZeichenAnsicht::ZeitKnopfVerborgen() const
{
    if (BitBtn10 == nullptr)
        return true;
    return Kopfleiste ? !Kopfleiste->Gewuenscht(BitBtn10) : BitBtn10->isHidden();
}

// Start and stop buttons swap places: exactly one of them is wanted at a time. Either button may
// be missing outside the head bar.
void TKonturZeichenAnsicht::zeitKnoepfe(bool laeuft)
{
    // In the head bar the row decides what it shows.
    if (Kopfleiste) {
        Kopfleiste->SetzeGewuenscht(BitBtn10, !laeuft);
        Kopfleiste->SetzeGewuenscht(BitBtn11, laeuft);
        return;
    }
    if (BitBtn10)
        BitBtn10->setVisible(!laeuft);
    if (BitBtn11)
        BitBtn11->setVisible(laeuft);
}

void TKonturZeichenAnsicht::setzeZeitEnde()
{
    // The controls come back once, whether "Stoppen" or the end of the stepping was first.
    zeitKnoepfe(false);
    // The flag only guards the callback, so listeners hear of the end once per run; BitBtn10Click
    // clears it at the start. The buttons are set on each call, which does no harm.
    if (zeitEndeGemeldet_)
        return;
    zeitEndeGemeldet_ = true;
    if (ZeitverzoegertStatus)
        ZeitverzoegertStatus(false);
}

void TKonturZeichenAnsicht::BitBtn11Click()
{
    // The controls switch back at the press, before the drawing has finished. ZeitverzoegertLaeuft
    // stays set until BitBtn10Click leaves, so no second run can start in between.
    if (ZeitverzoegertLaeuft)
        setzeZeitEnde();
    // The running stepping sees the delay 0 at its next frame and completes the picture.
    GetAktImageDxf().AnimationVerzoegerung = 0;
}

void TKonturZeichenAnsicht::VerzoegerungszeitChange(int ms)
{
    Verzoegerungszeit = ms;
    TDxf& z = GetAktImageDxf();
    // A delay already at 0 means the run was stopped; it is not raised again, as that would set
    // the stepping going once more.
    if (ZeitverzoegertLaeuft && z.AnimationVerzoegerung > 0)
        z.AnimationVerzoegerung = std::max(1, ms);
}

// The rebuild callback must come first, since the renderer is told afterwards that the elements
// have changed.
void TKonturZeichenAnsicht::BitBtn4Click()
{
    if (!CNCBildAktiv)
        return;
    if (CNCBildNeuErstellen)
        CNCBildNeuErstellen();
    ElementeGeaendert(*cncBild_);
    DrawDXFImage(false);
}

// ZeigeBild sets the flags as opposites, and they are then overwritten with the page's own values,
// because a page may have neither picture.
void TKonturZeichenAnsicht::ZeigeSeitenBild(const TSeitenBild& b)
{
    ZeigeBild(!b.CNCBild);
    // A page without a picture shows neither (the panel keeps the drawing's empty pane).
    ZeichnungAktiv = b.Zeichnung;
    CNCBildAktiv = b.CNCBild;
}

void TKonturZeichenAnsicht::ToolButtonS7Click()
{
    contour::ToolButtonS7Click(*zeichnung_);
    ElementeGeaendert(*zeichnung_);
    DrawDXFImage(false);
}

// ---- zoom ----

void TKonturZeichenAnsicht::ZeigeLabel1Prozent()
{
    Label1Prozent->setText(ZoomLabelText(CNCBildAktiv, GetAktImageDxf().GetZoom(), sprachText()));
}

// Centres the view on the frame and fits it into the panel: with Links 10 and Breite 100 the
// centre is 60. The mode is stored so that SetzeLastZoom can fit again later.
void TKonturZeichenAnsicht::BitBtn5Click()
{
    TDxf& z = GetAktImageDxf();
    const auto& r = z.AnsichtsRahmen;
    z.AnsichtMitteX = r.Links + r.Breite / 2;
    z.AnsichtMitteY = r.Unten + r.Hoehe / 2;
    z.SetZoom(FensterZoom(PaintPanel1->width(), PaintPanel1->height(), r.Breite, r.Hoehe, z.Rand,
                          drawing::MmProPixel()));
    ZoomModus() = ZoomOpti;
    ZeigeLabel1Prozent();
    DrawDXFImage(false);
}

// Keeps the world point under the pointer in place. The point and the new centre have to be worked
// out before SetZoom, as both depend on the old zoom. With the pointer outside the panel the
// centre stays unchanged.
void TKonturZeichenAnsicht::zoomUmZeiger(Extended neuerZoom)
{
    TDxf& z = GetAktImageDxf();
    const QPoint p = ZeigerPosition ? ZeigerPosition() : PaintPanel1->mapFromGlobal(QCursor::pos());
    if (p.x() > 0 && p.y() > 0 && p.x() < PaintPanel1->width() && p.y() < PaintPanel1->height()) {
        Extended px = 0, py = 0, pz = 0;
        BildschirmZuWelt(p.x(), p.y(), px, py, pz);
        ZentrumUmPunkt(z.AnsichtMitteX, z.AnsichtMitteY, px, py, z.GetZoom(), neuerZoom);
    }
    z.SetZoom(neuerZoom);
    ZeigeLabel1Prozent();
    DrawDXFImage(false);
}

void TKonturZeichenAnsicht::BitBtn6Click()
{
    zoomUmZeiger(100);
    ZoomModus() = Zoom100;
}

// Takes one step plus all pending positive steps and then draws once, so a held key does not cost
// a draw per repeat. The counter is brought down to 0; pending negative steps are left to
// BitBtn8Click.
void TKonturZeichenAnsicht::BitBtn7Click()
{
    Extended zoom = ZoomSchrittRein(GetAktImageDxf().GetZoom());
    while (ZoomTastenSchritte && *ZoomTastenSchritte > 0) {
        --*ZoomTastenSchritte;
        zoom = ZoomSchrittRein(zoom);
    }
    zoomUmZeiger(zoom);
    ZoomModus() = ZoomRein;
}

void TKonturZeichenAnsicht::BitBtn8Click()
{
    Extended zoom = ZoomSchrittRaus(GetAktImageDxf().GetZoom());
    while (ZoomTastenSchritte && *ZoomTastenSchritte < 0) {
        ++*ZoomTastenSchritte;
        zoom = ZoomSchrittRaus(zoom);
    }
    zoomUmZeiger(zoom);
    ZoomModus() = ZoomRaus;
}

// Positive steps zoom in, negative ones out. For 3, rest is 2: the command makes its own step and
// uses up two pending ones.
void TKonturZeichenAnsicht::ZoomSchritte(int schritte)
{
    if (schritte == 0)
        return;
    // The first step is the command's own; the rest are taken as pending steps.
    int rest = schritte > 0 ? schritte - 1 : schritte + 1;
    // The pointer is set to a local counter for the call only and must be put back, since rest is
    // gone after the return.
    int* vorher = ZoomTastenSchritte;
    ZoomTastenSchritte = &rest;
    if (schritte > 0)
        BitBtn7Click();
    else
        BitBtn8Click();
    ZoomTastenSchritte = vorher;
}

// Collects copies according to the page and zooms to them. The selection page falls back to the
// current selection when nothing is picked; a page that offers no elements leaves the list empty.
// If no target results, a beep sounds and the view stays as it is.
void TKonturZeichenAnsicht::BitBtn3Click()
{
    TEntityListe liste;
    auto kopiere = [&liste](const TEntityListe& l) {
        for (const auto& e : l)
            liste.push_back(KopiereDxfEntity(*e));
    };
    const TAnsichtSeite seite = Seite ? Seite() : TAnsichtSeite::DXF;
    if (seite == TAnsichtSeite::DXF || seite == TAnsichtSeite::CNC || seite == TAnsichtSeite::Konvertierung)
        kopiere(AuswahlListe(GetAktImageDxf()));
    else if (seite == TAnsichtSeite::Selektion) {
        const TEntityListe* akt = AktSelektionsListe ? AktSelektionsListe() : nullptr;
        if (AuswahlListe(GetAktImageDxf()).empty() && akt)
            kopiere(*akt);
        else
            kopiere(AuswahlListe(GetAktImageDxf()));
    }
    else if (seite == TAnsichtSeite::Objekte && AktObjekteZeilen)
        liste = ObjekteDerTabellenZeilen(*zeichnung_, AktObjekteZeilen());
    const auto ziel = SelektionsZoom(liste, PaintPanel1->width(), PaintPanel1->height(), GetAktImageDxf().Rand,
                                     drawing::MmProPixel());
    if (!ziel) {
        beep();
        return;
    }
    TDxf& z = GetAktImageDxf();
    z.AnsichtMitteX = ziel->MitteX;
    z.AnsichtMitteY = ziel->MitteY;
    z.SetZoom(ziel->Zoom);
    ZoomModus() = ZoomSelekt;
    ZeigeLabel1Prozent();
    DrawDXFImage(false);
}

// Only the fitted and the 100 zoom can be applied again from the mode alone; for the other modes
// the zoom is kept and only the label is refreshed.
void TKonturZeichenAnsicht::SetzeLastZoom()
{
    if (ZoomModus() == ZoomOpti)
        BitBtn5Click();
    else if (ZoomModus() == Zoom100)
        BitBtn6Click();
    else
        ZeigeLabel1Prozent();
}

// ---- mouse ----

void TKonturZeichenAnsicht::BildschirmZuWelt(int x, int y, Extended& wx, Extended& wy, Extended& wz)
{
    // Qt reports the mouse in logical pixels, the renderer works in device pixels: at a factor of
    // 1.5, x = 100 is passed on as 150.
    const qreal f = AktBild().devicePixelRatioF();
    AktBild().Zeichner().BildschirmZuWelt(static_cast<int>(x * f), static_cast<int>(y * f), wx, wy, wz);
}

// Returning true keeps the handled mouse events away from the widget. Leaving only clears the
// hover and is passed on.
bool TKonturZeichenAnsicht::eventFilter(QObject* objekt, QEvent* e)
{
    if (objekt != Image1 && objekt != Image2)
        return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        MausDown(m->button(), m->modifiers(), m->position().toPoint().x(), m->position().toPoint().y());
        return true;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        MausMove(m->buttons(), m->modifiers(), m->position().toPoint().x(), m->position().toPoint().y());
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        // The second press of a double click is a press as well.
        auto* m = static_cast<QMouseEvent*>(e);
        // The press runs first: on an engraving it keeps BeschriftungUnterMaus, which the
        // double-click handler needs, and elsewhere it usually sets it to -1, so the double click
        // does nothing.
        MausDown(m->button(), m->modifiers(), m->position().toPoint().x(), m->position().toPoint().y());
        PaintPanel1DblClick();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        MausUp(m->button(), m->modifiers(), m->position().toPoint().x(), m->position().toPoint().y());
        return true;
    }
    case QEvent::Leave:
        LoescheMouseHighlight(true);
        return false;
    default:
        return false;
    }
}

// Decides which gesture starts; the order of the tests is the priority. An armed object tool comes
// first, then an engraving under the pointer, orbit, zoom, frame and pan, and what is left is a
// pick. MausGedrueckt is set only for gestures that go on until the release.
void TKonturZeichenAnsicht::MausDown(Qt::MouseButton knopf, Qt::KeyboardModifiers tasten, int x, int y)
{
    MausZeit = 0;
    BildschirmZuWelt(x, y, MausDownX, MausDownY, MausWeltZ);
    MausDownPixelX = x;
    MausDownPixelY = y;
    MausBewegt = false;
    const bool strg = tasten & Qt::ControlModifier;
    // An armed object tool takes a left press without Ctrl as its point.
    if (ObjektWerkzeugAktiv && ObjektWerkzeugAktiv() && knopf == Qt::LeftButton && !strg) {
        Extended ox = 0, oy = 0, oz = 0;
        if (Offsets && Seite && Seite() != TAnsichtSeite::DXF && Seite() != TAnsichtSeite::CNC)
            Offsets(ox, oy, oz);
        // The snap point the hover left, else the press point.
        if (MausListe(GetAktImageDxf()).empty() || FangArt == -1) {
            FangPunktX = MausDownX;
            FangPunktY = MausDownY;
            FangPunktZ = MausWeltZ;
            FangArt = -1;
        }
        if (ObjektPunkt) {
            // The count is read before the first call, which may change it. A new object gets only
            // its start point; with points present only the next one is set. The point tool makes
            // both calls with the same point.
            const int n = ObjektNeuAnzahl ? ObjektNeuAnzahl() : 0;
            const bool punkt = PunktWerkzeug && PunktWerkzeug();
            if (n == 0)
                ObjektPunkt(FangPunktX - ox, FangPunktY - oy, true);
            if (n > 0 || punkt)
                ObjektPunkt(FangPunktX - ox, FangPunktY - oy, false);
        }
        // MausGedrueckt was not set here, so the release has nothing to finish for this click.
        return;
    }
    LoescheMouseHighlight(false);
    if (knopf == Qt::LeftButton && !strg && BeschriftungUnterMaus >= 0 && hauptSeitenAktiv()) {
        // Engraving drag: the item is loaded into the fields; the move handler drags it.
        MausGedrueckt = true;
        Cursor = CursorVerschieben;
        PaintPanel1->setCursor(Qt::SizeAllCursor);
        if (BeschriftungWaehlen)
            BeschriftungWaehlen(BeschriftungUnterMaus);
        return;
    }
    BeschriftungUnterMaus = -1;
    if (IstOrbitCursor(Cursor) && knopf == Qt::LeftButton && !strg) {
        MausGedrueckt = true;
        Cursor = OrbitCursor(x, y, PaintPanel1->width(), PaintPanel1->height());
    } else if (knopf == Qt::RightButton && strg) {
        MausGedrueckt = true;
        Cursor = OrbitCursor(x, y, PaintPanel1->width(), PaintPanel1->height());
    } else if (knopf == Qt::LeftButton && strg) {
        // Ctrl and the left button switch between the fitted view and 100; from any other zoom
        // mode the first click fits the view.
        if (ZoomModus() == ZoomOpti)
            BitBtn6Click();
        else
            BitBtn5Click();
        MausBewegt = true;
    } else if (knopf == Qt::RightButton && (tasten & Qt::ShiftModifier)) {
        MausGedrueckt = true;
        auto& r = GetAktImageDxf().Auswahlrahmen;
        r.X1 = r.X2 = MausDownX;
        r.Y1 = r.Y2 = MausDownY;
        Cursor = CursorZiehen;
    } else if (knopf == Qt::RightButton) {
        // This is a pan and also the measuring click: MausUp decides by MausBewegt which of the
        // two it was.
        MausGedrueckt = true;
        Cursor = CursorVerschieben;
    } else if (knopf == Qt::LeftButton && Cursor == CursorZiehen && RahmenSeite()) {
        // A frame of the object editor or of "Rahme" starts.
        MausGedrueckt = true;
        auto& r = GetAktImageDxf().Auswahlrahmen;
        r.X1 = r.X2 = MausDownX;
        r.Y1 = r.Y2 = MausDownY;
        Clear_DrawEntityImage1_LabelPos2_MarkierungsPosImage1_Image1SelectedMyColor();
    } else
        picken(knopf, tasten);
    orbitLetzteX_ = x;
    orbitLetzteY_ = y;
}

// On the drawing, the page decides what a click means. World coordinates are reduced by the page
// offsets before they go to the object and free-contour callbacks, while the search for the
// nearest element uses them as they are.
void TKonturZeichenAnsicht::picken(Qt::MouseButton knopf, Qt::KeyboardModifiers tasten)
{
    const TAnsichtSeite seite = Seite ? Seite() : TAnsichtSeite::DXF;
    try {
        if (ZeichnungAktiv && hauptSeitenAktiv()) {
            Extended ox = 0, oy = 0, oz = 0;
            if (Offsets && seite != TAnsichtSeite::DXF && seite != TAnsichtSeite::CNC)
                Offsets(ox, oy, oz);
            EntityInformationText.clear();
            LabelPos2->SetCaption(QString());
            // Ten pixels converted to drawing units, so the catch range looks the same at each
            // zoom.
            const Extended fang = zeichnung_->PixelZuMm(10);
            auto markiere = [&] {
                const int i = NaechstesElement(*zeichnung_, MausDownX, MausDownY, fang, false);
                if (i < 0)
                    return;
                AktObjektIndex = i;
                SetzeDxfEntityInfo(1, *zeichnung_->Elemente[static_cast<std::size_t>(i)], EntityInformationText);
                DrawEntityImage(*zeichnung_, zeichnung_->Elemente[static_cast<std::size_t>(i)].get(), FarbeRot, true,
                                false, true);
            };
            if (seite == TAnsichtSeite::Objekte) {
                Clear_DrawEntityImage1_LabelPos2_MarkierungsPosImage1_Image1SelectedMyColor();
                if (ObjektPunkt)
                    ObjektPunkt(MausDownX - ox, MausDownY - oy, true);
                return;
            }
            if (seite != TAnsichtSeite::Selektion) {
                Clear_DrawEntityImage1_LabelPos2_MarkierungsPosImage1_Image1SelectedMyColor();
                markiere();
            } else {
                // The callback may claim the click; then the old mark is removed and the selection
                // type no longer matters.
                if (FreieKonturKlick && FreieKonturKlick(MausDownX - ox, MausDownY - oy, tasten)) {
                    Clear_DrawEntityImage1_LabelPos2_MarkierungsPosImage1_Image1SelectedMyColor();
                    return;
                }
                const int typ = SelektionsTyp ? SelektionsTyp() : SelKontur;
                // The centre function needs two clicks, so its first element must stay marked when
                // the second click comes.
                if (typ != SelMitte)
                    Clear_DrawEntityImage1_LabelPos2_MarkierungsPosImage1_Image1SelectedMyColor();
                switch (typ) {
                case SelMark:
                    markiere();
                    return;
                case SelDeakti: {
                    const int i = NaechstesElement(*zeichnung_, MausDownX, MausDownY, fang, false);
                    if (i < 0)
                        return;
                    TIntDxfEntity& e = *zeichnung_->Elemente[static_cast<std::size_t>(i)];
                    // Elements carrying a mark cannot be switched off or on here.
                    if (std::abs(e.Marke) >= 1)
                        return;
                    // Changes the drawing's own element, not a copy, so the renderer has to be
                    // told before the redraw.
                    e.AnzeigeFarbe = DeaktiviertUmschalten(e.AnzeigeFarbe);
                    ElementeGeaendert(*zeichnung_);
                    DrawDXFImage(false);
                    SetzeDxfEntityInfo(1, e, EntityInformationText);
                    return;
                }
                case SelMitte:
                    mitteKlick(tasten);
                    return;
                case SelRahme:
                    return;
                default:
                    if (KonturPicken)
                        KonturPicken(MausDownX, MausDownY, knopf, tasten);
                    break;
                }
            }
        }
    } catch (...) {
        // Exceptions are turned into a report here, because Qt does not support exceptions passing
        // through its event handling.
        meldeAusnahme(0, 425, QStringLiteral("Selektieren"), 426,
                      QStringLiteral(" Unerwarteter Fehler beim Selektieren!"));
    }
    if (CNCBildAktiv) {
        try {
            const int i = NaechstesElement(*cncBild_, MausDownX, MausDownY, cncBild_->PixelZuMm(10), false);
            // A miss stores and reports a negative index, which tells the listener that nothing is
            // picked.
            AktCNCObjektIndex = i;
            if (CNCElementGewaehlt)
                CNCElementGewaehlt(i);
        } catch (...) {
            meldeAusnahme(0, 427, QStringLiteral("Markieren"), 428,
                          QStringLiteral("Unerwarteter Fehler beim Markieren!"));
        }
    }
}

// Without the callback the pages count as active. During delayed drawing the answer is false, so
// the drawing cannot be picked from or an engraving dragged.
bool TKonturZeichenAnsicht::hauptSeitenAktiv() const
{
    return !ZeitverzoegertLaeuft && (!HauptSeitenAktiv || HauptSeitenAktiv());
}

void TKonturZeichenAnsicht::PaintPanel1DblClick()
{
    const TAnsichtSeite seite = Seite ? Seite() : TAnsichtSeite::DXF;
    if (BeschriftungUnterMaus >= 0 && seite != TAnsichtSeite::DXF && seite != TAnsichtSeite::CNC &&
        BeschriftungsSeiteZeigen)
        BeschriftungsSeiteZeigen();
}

void TKonturZeichenAnsicht::melde(int nummer, const QString& wo, const QString& was)
{
    if (Fehlerbericht)
        Fehlerbericht(nummer, wo, was);
    else
        shell::FehlerProtokollSchreiben(nummer, wo, was);
}

// Takes no message, only the place as a key, and is called from catch blocks, where the exception
// is still being handled.
void TKonturZeichenAnsicht::meldeAnsichtFehler(const char* wo) noexcept
{
    // The view's own operations run from the mouse, the idle update and every redraw: a
    // lasting failure is reported once per operation instead of at every move.
    platform::AusnahmeEinmalBerichten(std::string("TKonturZeichenAnsicht.") + wo);
}

// Only for use inside a catch block, since the text of the current exception is added to the
// message.
void TKonturZeichenAnsicht::meldeAusnahme(int nummer, int woNr, const QString& wo, int wasNr, const QString& was)
{
    const QObject* f = parent();
    melde(nummer, components::GetSprachText(f, woNr, wo),
          components::GetSprachText(f, wasNr, was) + QStringLiteral("\r\n") + AnsichtAusnahmeText());
}

void TKonturZeichenAnsicht::MitteZuruecksetzen()
{
    mitte1_.reset();
    mitte2_.reset();
    Clear_DrawEntityImage1_LabelPos2_MarkierungsPosImage1_Image1SelectedMyColor();
}

// Gathers two elements over two clicks and hands them to the dialog. The state lies in mitte1_:
// empty means the next click is the first. A click on the element picked last, or on one that
// already has a mark, starts over.
void TKonturZeichenAnsicht::mitteKlick(Qt::KeyboardModifiers tasten)
{
    const int i = NaechstesElement(*zeichnung_, MausDownX, MausDownY, zeichnung_->PixelZuMm(10), true);
    if (i < 0)
        return;
    if (i == AktObjektIndex) {
        MitteZuruecksetzen();
        return;
    }
    const TIntDxfEntity& quelle = *zeichnung_->Elemente[static_cast<std::size_t>(i)];
    if (std::abs(quelle.Marke) >= 1) {
        MitteZuruecksetzen();
        return;
    }
    auto kopie = KopiereDxfEntity(quelle);
    // The dialog works with copies; this link leads back to the drawing's own element and is valid
    // only as long as that element exists.
    kopie->Verweis = const_cast<TIntDxfEntity*>(&quelle);
    AktObjektIndex = i;
    SetzeDxfEntityInfo(1, *kopie, EntityInformationText);
    // Makes its own copy for the overlay, so kopie can still be moved into mitte1_ or mitte2_
    // below.
    DrawEntityImage(*zeichnung_, kopie.get(), FarbeRot, true, false, true);
    if (!mitte1_) {
        MittePunkt1X = MittePunkt2X = MausDownX;
        MittePunkt1Y = MittePunkt2Y = MausDownY;
        mitte1_ = std::move(kopie);
        // With Alt the first click is enough: the same element and point then serve as both first
        // and second.
        if (!(tasten & Qt::AltModifier))
            return;
        mitte2_ = KopiereDxfEntity(*mitte1_);
    } else {
        MittePunkt2X = MausDownX;
        MittePunkt2Y = MausDownY;
        mitte2_ = std::move(kopie);
    }
    if (MitteDialog)
        MitteDialog(*mitte1_, *mitte2_, G1Gedrueckt && G1Gedrueckt(), tasten.testFlag(Qt::ShiftModifier));
    // Emptied after the dialog, so the next click begins a new pair.
    mitte1_.reset();
    mitte2_.reset();
}

// Ends a gesture without carrying out its result: a frame is hidden and neither zooms nor selects.
// MausMove calls it when the release never arrived.
void TKonturZeichenAnsicht::gestenEnde()
{
    MausGedrueckt = false;
    MausBewegt = false;
    BeschriftungUnterMaus = -1;
    TDxf& z = GetAktImageDxf();
    if (z.Auswahlrahmen.An) {
        z.Auswahlrahmen.An = 0;
        DrawDXFImage(true);
    }
    if (Orbit)
        Cursor = OrbitCursor(MausPosX, MausPosY, PaintPanel1->width(), PaintPanel1->height());
    else
        SetzePaintPanel1Cursor();
}

// Continues the running gesture or, with no button held, prepares the hover. The world point is
// updated first, since the labels, the snap point and later the idle pick all read it.
void TKonturZeichenAnsicht::MausMove(Qt::MouseButtons knoepfe, Qt::KeyboardModifiers tasten, int x, int y)
{
    BildschirmZuWelt(x, y, MausWeltX, MausWeltY, MausWeltZ);
    MausZeit = 0;
    TDxf& z = GetAktImageDxf();
    // The button was let go where no release reached the view, so the move must not go on
    // dragging.
    if (MausGedrueckt && knoepfe == Qt::NoButton)
        gestenEnde();
    if (MausGedrueckt && BeschriftungUnterMaus >= 0 && !IstOrbitCursor(Cursor)) {
        const drawing::TBeschriftungsListe* liste = Beschriftungen ? Beschriftungen() : nullptr;
        if (liste && BeschriftungUnterMaus < static_cast<int>(liste->size()) &&
            (*liste)[static_cast<std::size_t>(BeschriftungUnterMaus)].Objekt) {
            const auto& w = (*liste)[static_cast<std::size_t>(BeschriftungUnterMaus)].Objekt->Werte;
            // The object's stored position is the default, which the callback may overwrite with
            // the values from the input fields.
            Extended feldLinks = w[0], feldOben = w[1];
            if (BeschriftungsFelder)
                BeschriftungsFelder(feldLinks, feldOben);
            const Extended links = MausWeltX - MausDownX + feldLinks;
            const Extended oben = MausWeltY - MausDownY + feldOben;
            if (BeschriftungVerschieben)
                BeschriftungVerschieben(links, oben);
            // The press point follows the pointer, so each move adds only its own distance: a
            // field at 20 with the pointer going from 5 to 8 becomes 23.
            MausDownX = MausWeltX;
            MausDownY = MausWeltY;
            DrawDXFImage(true);
        }
    } else if (MausGedrueckt) {
        if (Cursor == CursorVerschieben && (knoepfe & Qt::RightButton)) {
            MausBewegt = true;
            if (MausWeltX != MausDownX || MausWeltY != MausDownY) {
                z.AnsichtMitteX += MausDownX - MausWeltX;
                z.AnsichtMitteY += MausDownY - MausWeltY;
                z.BerechneAnsichtsRahmen(false);
                DrawDXFImage(true);
                // The same pixel shows another world point after the shift. Converting it again
                // gives the next move the right start; the old point would make the picture jump.
                BildschirmZuWelt(x, y, MausDownX, MausDownY, MausWeltZ);
            }
        } else if (Cursor == CursorZiehen) {
            auto& r = z.Auswahlrahmen;
            r.X2 = MausWeltX;
            r.Y2 = MausWeltY;
            const bool sichtbar = RahmenSichtbar(z.MmZuPixel(r.X2 - r.X1), r.X2 - r.X1);
            r.An = sichtbar ? 1 : 0;
            // A frame too small to be shown counts as not moved, so the release does not use it.
            MausBewegt = sichtbar;
            DrawDXFImage(true);
        } else if (IstOrbitCursor(Cursor)) {
            if (x != orbitLetzteX_ || y != orbitLetzteY_)
                MausBewegt = true;
            const Extended teiler = (tasten & Qt::ShiftModifier) ? 5 : 1;
            // At least 1, as the sizes are divided by below and a collapsed panel has size 0.
            const int W = std::max(1, PaintPanel1->width());
            const int H = std::max(1, PaintPanel1->height());
            if (Cursor == CursorDrehen) {
                const Extended mx = W / 2.0L, my = H / 2.0L;
                // Screen y grows downwards, so it is negated to get angles that turn the usual way
                // around the panel's centre.
                const Extended a0 = drawing::RichtungsWinkel(orbitLetzteX_, -orbitLetzteY_, mx, -my);
                const Extended a1 = drawing::RichtungsWinkel(x, -y, mx, -my);
                z.WinkelZ = std::fmod(z.WinkelZ + drawing::BogenOeffnungswinkel(a0, a1) + 360, 360);
            }
            if (Cursor == CursorWestOst || Cursor == CursorOrbit)
                z.WinkelY += (x - orbitLetzteX_) * 360 / W / 2 / teiler;
            if (Cursor == CursorNordSued || Cursor == CursorOrbit)
                z.WinkelX += (orbitLetzteY_ - y) * 360 / H / 2 / teiler;
            z.BerechneAnsichtsRahmen(false);
            DrawDXFImage(true);
            orbitLetzteX_ = x;
            orbitLetzteY_ = y;
        }
    } else {
        if (Orbit && !MessenAktiv)
            Cursor = OrbitCursor(x, y, PaintPanel1->width(), PaintPanel1->height());
        else {
            BeschriftungUnterMaus = -1;
            const TAnsichtSeite seite = Seite ? Seite() : TAnsichtSeite::DXF;
            const drawing::TBeschriftungsListe* liste = Beschriftungen ? Beschriftungen() : nullptr;
            if (liste && seite != TAnsichtSeite::CNC && !MessenAktiv)
                BeschriftungUnterMaus = BeschriftungAmPunkt(*liste, MausWeltX, MausWeltY);
            if (BeschriftungUnterMaus >= 0) {
                Cursor = CursorVerschieben;
                PaintPanel1->setCursor(Qt::SizeAllCursor);
            } else
                SetzePaintPanel1Cursor();
        }
        // Starts the rest time that Leerlauf waits for. It is set only here, without a running
        // gesture, so dragging never triggers a hover pick.
        MausZeit = jetzt();
        MausPosX = x;
        MausPosY = y;
    }
    positionsLabel();
    if (ZeichnungAktiv && ObjektWerkzeugAktiv && ObjektWerkzeugAktiv()) {
        // Without a highlighted element or a snap hit the snap point simply follows the pointer;
        // otherwise it stays on the point found by the hover.
        if (MausListe(GetAktImageDxf()).empty() || FangArt == -1) {
            FangPunktX = MausWeltX;
            FangPunktY = MausWeltY;
            FangPunktZ = MausWeltZ;
            FangArt = -1;
        }
        objektFang();
    } else
        LabelPos2->SetCaption(CNCBildAktiv ? EntityInformationTextCNC : EntityInformationText);
}

// Reports the snap point relative to the page offsets and the pointer in plain world coordinates,
// and says whether the new object already has points.
void TKonturZeichenAnsicht::objektFang()
{
    if (!ObjektZeiger)
        return;
    Extended ox = 0, oy = 0, oz = 0;
    if (Offsets && Seite && Seite() != TAnsichtSeite::DXF && Seite() != TAnsichtSeite::CNC)
        Offsets(ox, oy, oz);
    const bool hatPunkte = ObjektNeuAnzahl && ObjektNeuAnzahl() > 0;
    ObjektZeiger(FangPunktX - ox, FangPunktY - oy, MausWeltX, MausWeltY, hatPunkte);
}

void TKonturZeichenAnsicht::positionsLabel()
{
    const TAnsichtSeite seite = Seite ? Seite() : TAnsichtSeite::DXF;
    const bool cncSeite = seite == TAnsichtSeite::CNC;
    Extended ox = 0, oy = 0, oz = 0;
    if (Offsets && seite != TAnsichtSeite::DXF && !cncSeite)
        Offsets(ox, oy, oz);
    const TAchsenNegativ a = cncSeite && AchsenNegativ ? AchsenNegativ() : TAchsenNegativ{};
    // The test for 0 avoids a negative zero, which would be shown with a minus sign.
    auto vz = [](bool n, Extended v) { return n && v != 0 ? -v : v; };
    // X and Y have the offset subtracted, Z has it added; the measuring text below uses the same
    // signs so that both agree.
    QString t = PositionsText(vz(a.X, MausWeltX - ox), vz(a.Y, MausWeltY - oy), vz(a.Z, MausWeltZ + oz));
    // A start coordinate of -99999 means that no measurement has been started, and the hint is
    // shown instead of a result.
    if (MessStartX == -99999 || MessStartY == -99999 || MessStartZ == -99999) {
        t += MessHinweis(sprachText());
        MessText.clear();
    } else if (MessenAktiv) {
        MessText = MessTextVon(vz(a.X, MessStartX - ox), vz(a.Y, MessStartY - oy), vz(a.Z, MessStartZ + oz),
                               vz(a.X, MausWeltX - ox), vz(a.Y, MausWeltY - oy), vz(a.Z, MausWeltZ + oz),
                               sprachText());
        // The line is created once and reused; the overlay gets a copy each time and is cleared
        // first, so only the latest line is visible.
        if (!messLinie_)
            messLinie_ = drawing::NeueDxfEntity(drawing::entity_art::Linie);
        messLinie_->P1 = drawing::Punkt3D(MausWeltX, MausWeltY, MausWeltZ);
        messLinie_->P2 = drawing::Punkt3D(MessStartX, MessStartY, MessStartZ);
        DrawEntityImageSpecial(messLinie_.get(), 0, 0, 1, 1, 1, FarbeRot);
    }
    // MessText is not cleared when measuring is switched off, so the last result stays in the
    // label until a new measurement starts.
    LabelPos1->SetCaption(t + MessText);
}

// Finishes what MausDown began and does nothing more than clear the hover if no gesture is
// running. The cursor is worked out again at the end, even after an exception.
void TKonturZeichenAnsicht::MausUp(Qt::MouseButton knopf, Qt::KeyboardModifiers tasten, int x, int y)
{
    MausZeit = 0;
    LoescheMouseHighlight(false);
    if (!MausGedrueckt)
        return;
    MausGedrueckt = false;
    try {
        if (knopf == Qt::RightButton && !MausBewegt) {
            // A right click without movement switches measuring on or off. Switching off clears
            // the special layer of both pictures, since the page may have changed in between.
            MessenAktiv = !MessenAktiv;
            if (!MessenAktiv) {
                SonderListe(*zeichnung_).clear();
                SonderListe(*cncBild_).clear();
                DrawDXFImage(true);
            } else
                MessText.clear();
            BildschirmZuWelt(x, y, MessStartX, MessStartY, MessStartZ);
            LabelPos1->SetCaption(QString());
        }
        if (IstOrbitCursor(Cursor)) {
            if (!MausBewegt && knopf == Qt::LeftButton && !(tasten & (Qt::ControlModifier | Qt::ShiftModifier))) {
                // In orbit mode a left click without movement is meant as a pick. The cursor
                // number is changed so that MausDown does not take the press for another turn.
                Cursor = CursorKreuz;
                MausDown(knopf, tasten, x, y);
            }
        } else {
            TDxf& z = GetAktImageDxf();
            z.Auswahlrahmen.An = 0;
            if (Cursor == CursorZiehen && knopf == Qt::LeftButton && RahmenSeite()) {
                if (MausBewegt && RahmenFertig)
                    RahmenFertig(Seite ? Seite() : TAnsichtSeite::DXF, std::min(z.Auswahlrahmen.X1, z.Auswahlrahmen.X2),
                                 std::max(z.Auswahlrahmen.X1, z.Auswahlrahmen.X2),
                                 std::min(z.Auswahlrahmen.Y1, z.Auswahlrahmen.Y2),
                                 std::max(z.Auswahlrahmen.Y1, z.Auswahlrahmen.Y2), tasten);
                DrawDXFImage(false);
            } else if (Cursor == CursorZiehen) {
                if (MausBewegt) {
                    // An empty result leaves zoom and centre untouched. The new zoom is worked out
                    // from the old one and from the visible width, so it has to come before
                    // SetZoom.
                    const auto neu = RahmenZoom(z.GetZoom(), z.PixelZuMm(PaintPanel1->width()), z.Auswahlrahmen.X1,
                                                z.Auswahlrahmen.X2);
                    if (neu) {
                        z.AnsichtMitteX = (z.Auswahlrahmen.X1 + z.Auswahlrahmen.X2) / 2;
                        z.AnsichtMitteY = (z.Auswahlrahmen.Y1 + z.Auswahlrahmen.Y2) / 2;
                        z.SetZoom(*neu);
                        ZoomModus() = ZoomRein;
                        ZeigeLabel1Prozent();
                    }
                }
                DrawDXFImage(false);
            }
        }
    } catch (...) {
        meldeAnsichtFehler("MausUp");
    }
    MausBewegt = false;
    if (Orbit)
        Cursor = OrbitCursor(x, y, PaintPanel1->width(), PaintPanel1->height());
    else
        SetzePaintPanel1Cursor();
}

// Tells whether a left drag draws a frame for the page, rather than a zoom frame. The selection
// page also needs the finishing callback, without which the frame would have no effect.
bool TKonturZeichenAnsicht::RahmenSeite() const
{
    const TAnsichtSeite seite = Seite ? Seite() : TAnsichtSeite::DXF;
    if (seite == TAnsichtSeite::Objekte)
        return ObjektRahmen && ObjektRahmen();
    return seite == TAnsichtSeite::Selektion && SelektionsTyp && SelektionsTyp() == SelRahme && RahmenFertig;
}

// Sets the cursor number and the visible shape together. The number is more than looks: MausDown,
// MausMove and MausUp choose the gesture by it, so the order of the conditions decides what a
// press will do.
void TKonturZeichenAnsicht::SetzePaintPanel1Cursor()
{
    const TAnsichtSeite seite = Seite ? Seite() : TAnsichtSeite::DXF;
    if (seite == TAnsichtSeite::Objekte && ObjektWerkzeugAktiv && ObjektWerkzeugAktiv())
        Cursor = CursorPfeilHoch;
    else if (seite == TAnsichtSeite::Selektion && SelektionsTyp && SelektionsTyp() == SelRahme)
        Cursor = CursorZiehen;
    else if (seite == TAnsichtSeite::Objekte && ObjektRahmen && ObjektRahmen())
        Cursor = CursorZiehen;
    else
        Cursor = CursorKreuz;
    static const std::pair<int, Qt::CursorShape> formen[] = {
        {CursorKreuz, Qt::CrossCursor}, {CursorPfeilHoch, Qt::UpArrowCursor}, {CursorZiehen, Qt::DragMoveCursor}};
    for (const auto& [nummer, form] : formen)
        if (nummer == Cursor)
            PaintPanel1->setCursor(form);
}

void TKonturZeichenAnsicht::SetzeMouseHighlight()
{
    MausZeit = 0;
    if (!ZeichnungAktiv && !CNCBildAktiv)
        return;
    const bool werkzeug = ObjektWerkzeugAktiv && ObjektWerkzeugAktiv();
    // With docking off no element is to be caught, so the highlight goes and the snap point falls
    // back to the pointer.
    if (werkzeug && !(ObjektAndocken && ObjektAndocken())) {
        LoescheMouseHighlight(false);
        return;
    }
    try {
        TDxf& z = GetAktImageDxf();
        const TAnsichtSeite seite = Seite ? Seite() : TAnsichtSeite::DXF;
        const int i = NaechstesElement(z, MausWeltX, MausWeltY, z.PixelZuMm(10), seite == TAnsichtSeite::Selektion);
        if (i < 0) {
            LoescheMouseHighlight(false);
            return;
        }
        MausListe(z).clear();
        // The hover colour and width go on a copy, so removing the highlight needs no restoring of
        // the element.
        auto k = KopiereDxfEntity(*z.Elemente[static_cast<std::size_t>(i)]);
        k->AnzeigeFarbe = FarbeHover;
        k->Marke = drawing::MarkeMarkerFarbe2;
        k->LinienBreite = 2.0L;
        if (werkzeug) {
            Extended sx = 0, sy = 0;
            // A new object's first point is passed along only if it has points and the callback is
            // there; sx and sy mean nothing otherwise.
            const bool hatStart = ObjektNeuAnzahl && ObjektNeuAnzahl() > 0 && ObjektNeuStart;
            if (hatStart)
                ObjektNeuStart(sx, sy);
            // Uses a range of 5 pixels, half that of the element search, and must come before k is
            // moved into the list.
            FangArt = ObjektFangPunkt(*k, hatStart, sx, sy, MausWeltX, MausWeltY, z.PixelZuMm(5), FangPunktX,
                                      FangPunktY);
            FangPunktZ = MausWeltZ;
        }
        MausListe(z).push_back(std::move(k));
        if (werkzeug)
            objektFang();
        DrawDXFImage(true);
    } catch (...) {
        meldeAnsichtFehler("SetzeMouseHighlight");
    }
    if (StatusZeileNeu)
        StatusZeileNeu();
}

// Also moves the snap point back to the pointer. The argument true stands for the pointer leaving
// the panel, when no preview of the new object is to be drawn any more.
void TKonturZeichenAnsicht::LoescheMouseHighlight(bool verlassen)
{
    MausZeit = 0;
    if (!ZeichnungAktiv && !CNCBildAktiv)
        return;
    try {
        TDxf& z = GetAktImageDxf();
        if (!MausListe(z).empty()) {
            // The draw is requested only if something was highlighted, as this runs at every press
            // and release.
            MausListe(z).clear();
            DrawDXFImage(false);
        }
        FangPunktX = MausWeltX;
        FangPunktY = MausWeltY;
        FangPunktZ = MausWeltZ;
        FangArt = -1;
        // The old preview is in the special layer; it is cleared and drawn over before objektFang
        // lets the tool build the new one.
        if (!verlassen && ObjektWerkzeugAktiv && ObjektWerkzeugAktiv()) {
            SonderListe(*zeichnung_).clear();
            DrawDXFImage(true);
            objektFang();
        }
    } catch (...) {
        meldeAnsichtFehler("LoescheMouseHighlight");
    }
    if (StatusZeileNeu)
        StatusZeileNeu();
}

// Writes the text both to the caller's string and to LabelPos2. Offsets are used for mode 1 only,
// and not on the drawing and CNC pages.
void TKonturZeichenAnsicht::SetzeDxfEntityInfo(int modus, const TIntDxfEntity& e, QString& text)
{
    Extended ox = 0, oy = 0, oz = 0;
    const TAnsichtSeite seite = Seite ? Seite() : TAnsichtSeite::DXF;
    if (modus == 1 && Offsets && seite != TAnsichtSeite::DXF && seite != TAnsichtSeite::CNC)
        Offsets(ox, oy, oz);
    text = ElementInfoText(modus, e, ox, oy, oz, AchsenNegativ ? AchsenNegativ() : TAchsenNegativ{}, sprachText());
    LabelPos2->SetCaption(text);
}

void TKonturZeichenAnsicht::GetDxfEntityInfo(int modus, const TIntDxfEntity& e, QString& text)
{
    Extended ox = 0, oy = 0, oz = 0;
    const TAnsichtSeite seite = Seite ? Seite() : TAnsichtSeite::DXF;
    if (ZeichnungAktiv && hauptSeitenAktiv() && Offsets && seite != TAnsichtSeite::DXF && seite != TAnsichtSeite::CNC)
        Offsets(ox, oy, oz);
    text = ElementInfoKlartext(modus, e, ox, oy, oz, AchsenNegativ ? AchsenNegativ() : TAchsenNegativ{}, sprachText());
}

// Reads the hover layer, so the text is empty when nothing is highlighted. Mode 1 describes the
// drawing's element, mode 2 the CNC picture's.
QString TKonturZeichenAnsicht::HoverInfo()
{
    QString text;
    if (ZeichnungAktiv && !MausListe(*zeichnung_).empty())
        GetDxfEntityInfo(1, *MausListe(*zeichnung_).front(), text);
    else if (CNCBildAktiv && !MausListe(*cncBild_).empty())
        GetDxfEntityInfo(2, *MausListe(*cncBild_).front(), text);
    return text;
}

void TKonturZeichenAnsicht::SetzeDXFInfoText(const std::string& text, drawing::TColor farbe, Extended x, Extended y,
                                             Extended hoehe, bool hinzu, bool loeschen, bool sofort, bool innen)
{
    try {
        TDxf& z = GetAktImageDxf();
        // Clearing happens before the test below, so a call without hinzu or with an empty text is
        // a way to remove the labels.
        if (loeschen && !z.Markierungen.empty()) {
            z.Markierungen.clear();
            DrawDXFImage(false);
        }
        if (!hinzu || text.empty())
            return;
        auto e = drawing::NeueDxfEntity(drawing::entity_art::Text);
        e->Text = text;
        // The given y is the upper edge; the text starts one text height below it.
        e->P1 = drawing::Punkt3D(x, y - hoehe, 0);
        e->P2 = e->P1;
        e->StyleIndex = z.StyleIndexNachSchrift("TxT", true);
        e->AnzeigeFarbe = farbe;
        e->TextHoehe = hoehe;
        e->BreitenFaktor = 1;
        // The width is measured on the filled element, so style, height and width factor have to
        // be set before this.
        drawing::SetzeTextLaenge(*e, z.TextBreite(*e));
        if (innen) {
            TDxfGLWidget& w = AktBild();
            const int W = PaintPanel1->width(), H = PaintPanel1->height();
            int sx = 0, sy = 0, ex = 0, ey = 0, t = 0;
            w.Zeichner().WeltZuBildschirm(e->P1.X, e->P1.Y, 0, sx, sy, t);
            w.Zeichner().WeltZuBildschirm(e->P2.X, e->P2.Y + hoehe, 0, ex, ey, t);
            Extended dx = 0, dy = 0;
            // A start at pixel 2 is moved right by 5 - 2 = 3 pixels. Vertically the signs are
            // reversed, because world y grows upwards and screen y downwards. Both ends move by
            // the same amount, so the length is kept.
            if (sx <= 4)
                dx = z.PixelZuMm(5 - sx);
            else if (ex >= W - 5)
                dx = -z.PixelZuMm(ex - (W - 5));
            if (ey <= 4)
                dy = -z.PixelZuMm(5 - ey);
            else if (sy >= H - 5)
                dy = z.PixelZuMm(sy - (H - 5));
            e->P1.X += dx;
            e->P2.X += dx;
            e->P1.Y += dy;
            e->P2.Y += dy;
        }
        z.Markierungen.push_back(std::move(e));
        if (sofort)
            DrawDXFImage(true);
    } catch (...) {
        meldeAnsichtFehler("SetzeDXFInfoText");
    }
}

// ---- view options, positioning, 3D ----

void TKonturZeichenAnsicht::WendeAnsichtOptionenAn()
{
    WendeOptionenAn(*zeichnung_, AnsichtOptionenDXF, false);
    WendeOptionenAn(*cncBild_, AnsichtOptionenCNC, true);
    ElementeGeaendert(*zeichnung_);
    ElementeGeaendert(*cncBild_);
}

void TKonturZeichenAnsicht::OptionUmschalten(TAnsichtOption option)
{
    // The switched option belongs to the visible picture only, but the options of both are applied
    // again.
    auto& o = ZeichnungAktiv ? AnsichtOptionenDXF : AnsichtOptionenCNC;
    o[option] = !o[option];
    WendeAnsichtOptionenAn();
    try {
        DrawDXFImage(false);
    } catch (...) {
        meldeAnsichtFehler("OptionUmschalten");
    }
}

// Moves the view only; the caller has to draw. A missing or empty list leaves the view as it is.
void TKonturZeichenAnsicht::ImageSetzeAutoPosNachSelektList(TDxf& bild, const TEntityListe* liste, bool mitPosition,
                                                            Extended x, Extended y)
{
    if (!liste || liste->empty())
        return;
    TDxfGLWidget& w = &bild == cncBild_.get() ? *Image2 : *Image1;
    const qreal f = w.devicePixelRatioF();
    AutoPosNachListe(bild, *liste, PaintPanel1->width(), PaintPanel1->height(),
                     [&w, f](Extended wx, Extended wy, Extended wz, int& px, int& py) {
                         int tiefe = 0;
                         w.Zeichner().WeltZuBildschirm(wx, wy, wz, px, py, tiefe);
                         // The renderer answers in device pixels, while the panel size is in
                         // logical ones: at a factor of 1.5, 150 is turned back into 100.
                         px = static_cast<int>(px / f);
                         py = static_cast<int>(py / f);
                     },
                     mitPosition, x, y);
}

// The selection list may be null, which the called method checks for.
void TKonturZeichenAnsicht::SetzeAutoPosNachAktEbeneAktSelectList()
{
    if (!AutoPos || !AktSelektionsListe)
        return;
    ImageSetzeAutoPosNachSelektList(*zeichnung_, AktSelektionsListe(), false, 0, 0);
}

void TKonturZeichenAnsicht::SetzeAutoPosNachEntity(bool zeigen, bool mitPosition, Extended x, Extended y,
                                                   const TIntDxfEntity* e)
{
    if (!zeigen || !e)
        return;
    TEntityListe liste;
    liste.push_back(KopiereDxfEntity(*e));
    ImageSetzeAutoPosNachSelektList(*zeichnung_, &liste, mitPosition, x, y);
}

void TKonturZeichenAnsicht::SetzeAutoPosNachAktObjekteList()
{
    if (!AutoPos || !AktObjekteZeilen)
        return;
    // No focused row: the table hands over no rows.
    TEntityListe liste = ObjekteDerTabellenZeilen(*zeichnung_, AktObjekteZeilen());
    ImageSetzeAutoPosNachSelektList(*zeichnung_, &liste, false, 0, 0);
}

void TKonturZeichenAnsicht::SetzeAutoPosNachAktMemo1NCP()
{
    // The index may be negative after a click that hit nothing, or too large once the picture has
    // been rebuilt with fewer elements.
    if (!AutoPos || AktCNCObjektIndex < 0 || AktCNCObjektIndex >= static_cast<int>(cncBild_->Elemente.size()))
        return;
    TEntityListe liste;
    liste.push_back(KopiereDxfEntity(*cncBild_->Elemente[static_cast<std::size_t>(AktCNCObjektIndex)]));
    ImageSetzeAutoPosNachSelektList(*cncBild_, &liste, false, 0, 0);
}

void TKonturZeichenAnsicht::CheckBoxFAutoPosClick()
{
    // Switched before the calls below, because each of them returns at once while AutoPos is off;
    // switching off therefore moves nothing.
    AutoPos = !AutoPos;
    if (FokusWegnehmen)
        FokusWegnehmen();
    const TAnsichtSeite seite = Seite ? Seite() : TAnsichtSeite::DXF;
    if (seite == TAnsichtSeite::Selektion)
        SetzeAutoPosNachAktEbeneAktSelectList();
    else if (seite == TAnsichtSeite::Objekte)
        SetzeAutoPosNachAktObjekteList();
    else if (seite == TAnsichtSeite::CNC)
        SetzeAutoPosNachAktMemo1NCP();
    else
        return;
    DrawDXFImage(false);
}

// The setting is kept per picture, and only the active one is changed and drawn.
void TKonturZeichenAnsicht::SpeedButton3DClick(bool an)
{
    (CNCBildAktiv ? Ansicht3DCNC : Ansicht3DDXF) = an;
    GetAktImageDxf().Setze3D(an);
    ElementeGeaendert(GetAktImageDxf());
    DrawDXFImage(false);
}

void TKonturZeichenAnsicht::SpeedButton3DOrbitClick(bool an)
{
    // Orbit is the state in force now; the value is also kept separately for the CNC page and for
    // the other pages.
    Orbit = an;
    (Seite && Seite() == TAnsichtSeite::CNC ? OrbitCNC : OrbitDXF) = an;
    if (an) {
        Cursor = CursorOrbit;
        PaintPanel1->setCursor(Qt::SizeAllCursor);
    } else
        SetzePaintPanel1Cursor();
}

void TKonturZeichenAnsicht::Ansicht3DSetzenClick(int preset)
{
    WendePresetAn(GetAktImageDxf(), preset);
    DrawDXFImage(false);
}

// Shift wins if both keys are held. Without either key nothing happens here.
void TKonturZeichenAnsicht::SpeedButton3DHomeClick(Qt::KeyboardModifiers tasten)
{
    if (tasten & Qt::ShiftModifier)
        Ansicht3DSetzenClick(PresetDraufsicht);
    else if (tasten & Qt::ControlModifier)
        Ansicht3DSetzenClick(PresetLinksUnten);
}

void TKonturZeichenAnsicht::Ansicht3DDrehenClick(Extended grad)
{
    DreheAnsicht(GetAktImageDxf(), grad);
    DrawDXFImage(false);
}

// Resets the 3D settings without drawing. With alle false only the active picture is reset, and
// none on a page without a picture.
void TKonturZeichenAnsicht::Setze3DEinstellungenImageDefault(bool alle)
{
    if (alle || ZeichnungAktiv)
        Setze3DStandard(*zeichnung_);
    if (alle || CNCBildAktiv)
        Setze3DStandard(*cncBild_);
}

} // namespace veltocam::contour
