#include "contour/nesting/nesting_run.h"

#include "contour/nesting/nesting_copies.h"
#include "contour/nesting/quillon_client.h"
#include "drawing/element_geometry.h"
#include "drawing/element_lists.h"
#include "drawing/extents.h"
#include "drawing/geometry_points.h"
#include "nesting/component/nesting_engine.h"
#include "platform/language_texts.h"
#include "platform/utilities.h"
#include "toolpath/contour_preparation.h"
#include "toolpath/selection_memory.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <random>

namespace veltocam::contour {

namespace {

using plazor::IQuillonCut2DX;

std::string KonturText(int Nummer, const char* Deutsch)
{
    return platform::GetSprachTextName("VELTOKontur", Nummer, Deutsch);
}

std::string NestingDlgText(int Nummer, const char* Deutsch)
{
    return platform::GetSprachTextName("NestingDlg", Nummer, Deutsch);
}

std::string Zahl(std::int64_t Wert)
{
    return std::to_string(Wert);
}

// The plain note of the library's last-error code: 1 to 4 (a clockwise outline, turned round)
// stay silent. Zeile: the dialog row of the part the code names, 0 when unknown.
std::string HinweisText(std::int32_t Code, std::int32_t Info2, std::int32_t Zeile)
{
    switch (Code) {
    case plazor::kErrorRotationsClamped:
        return NestingDlgText(6, "Hinweis: Die Drehwinkel wurden auf 360 Stellungen gek\xFCrzt.");
    case plazor::kErrorZeroWidthJob:
        return NestingDlgText(7, "Hinweis: Keine Selektion l\xE4sst sich platzieren.");
    case plazor::kErrorSheetTrimmedAway:
    case plazor::kErrorSheetUndefined:
        return NestingDlgText(8, "Hinweis: Im Ausgabe Rechteck l\xE4sst sich nichts platzieren.");
    case plazor::kErrorFileNotWritten:
        return NestingDlgText(9, "Hinweis: Die Nesting Datei wurde nicht geschrieben.");
    case plazor::kErrorPartUndefined:
        return platform::FormatSicher(
            NestingDlgText(10, "Hinweis: Eine Kopie aus Zeile %s hat keine Kontur und wurde ausgelassen."),
            {Zeile > 0 ? Zahl(Zeile) : std::string("?")});
    case plazor::kErrorCountClamped:
        return platform::FormatSicher(NestingDlgText(11, "Hinweis: Eine Anzahl wurde auf %s begrenzt."),
                                      {Zahl(Info2)});
    default:
        return {};
    }
}

bool IstKreisTeil(const drawing::TEntityListe& L)
{
    if (L.size() != 1)
        return false;
    const drawing::TIntDxfEntity& e = *L.front();
    return e.Art == drawing::entity_art::Kreis || (e.Art == drawing::entity_art::Bogen && e.P2.Y == e.P2.Z);
}

} // namespace

std::uint32_t NestingTickCount()
{
    const auto jetzt = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(jetzt).count());
}

void SetzeNestingTeil(TQuillonCut2DX& Client, std::int32_t Index, const drawing::TEntityListe* Umriss,
                      double DrehWinkel)
{
    if (Umriss == nullptr || Umriss->empty())
        return;
    const drawing::TEntityListe& L = *Umriss;
    if (IstKreisTeil(L)) {
        const drawing::TIntDxfEntity& e = *L.front();
        Client.Ruf(&IQuillonCut2DX::SetPart, Index, 1, 1, static_cast<double>(e.P1.X), static_cast<double>(e.P1.Y),
                   static_cast<double>(e.P2.X), 0, 0.0, 0.0, 0.0, 0, 0, Index);
        return;
    }
    const auto n = static_cast<std::int32_t>(L.size());
    drawing::Extended sx = 0, sy = 0, ex = 0, ey = 0, cx = 0, cy = 0;
    drawing::EntityStartPunkt(*L.front(), sx, sy);
    drawing::EntityEndPunkt(*L.back(), ex, ey);
    const std::int32_t offen = drawing::PunktGleich(sx, sy, ex, ey, 0.1L) ? 0 : 1;
    drawing::EntityListeMittelpunkt(&L, cx, cy);
    Client.Ruf(&IQuillonCut2DX::SetPart, Index, 0, n + offen, 0.0, 0.0, 0.0, 0, DrehWinkel, static_cast<double>(cx),
               static_cast<double>(cy), 0, 0, Index);
    for (std::int32_t k = 0; k < n; ++k) {
        drawing::Extended x = 0, y = 0;
        drawing::EntityStartPunkt(*L[static_cast<std::size_t>(k)], x, y);
        Client.Ruf(&IQuillonCut2DX::SetPartVertex, Index, k, static_cast<double>(x), static_cast<double>(y), k);
    }
    if (offen != 0)
        Client.Ruf(&IQuillonCut2DX::SetPartVertex, Index, n, static_cast<double>(ex), static_cast<double>(ey), n);
    for (std::int32_t k = 0; k < n; ++k) {
        const drawing::TIntDxfEntity& e = *L[static_cast<std::size_t>(k)];
        if (e.Art != drawing::entity_art::Bogen)
            continue;
        const std::int32_t richtung = e.Richtung == drawing::richtung::Gegenuhrzeiger ? 0 : 1;
        Client.Ruf(&IQuillonCut2DX::SetPartArc, Index, k, static_cast<double>(e.P1.X), static_cast<double>(e.P1.Y),
                   richtung, k);
    }
}

void SortiereSelectListNachNesting(std::int32_t Ecke, std::int32_t /*Richtung*/, drawing::TSelektionsListe& Liste)
{
    if (Liste.empty())
        return;
    drawing::Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
    drawing::SelektionenGrenzen(&Liste, minX, minY, maxX, maxY);
    drawing::Extended px = minX, py = maxY;
    if (Ecke == 0) {
        px = minX;
        py = minY;
    } else if (Ecke == 1) {
        px = maxX;
        py = minY;
    } else if (Ecke == 2) {
        px = maxX;
        py = maxY;
    }
    for (auto& s : Liste)
        s->NestingMarke = 0;
    for (std::size_t r = 0; r < Liste.size(); ++r) {
        drawing::Extended best = 999999;
        std::size_t kandidat = Liste.size();
        drawing::Extended kx = 0, ky = 0;
        for (std::size_t j = r; j < Liste.size(); ++j) {
            const drawing::TSelectListData& s = *Liste[j];
            const drawing::TEntityListe* umriss = NestingUmriss(s);
            if (s.NestingMarke != 0 || umriss == nullptr || umriss->empty())
                continue;
            drawing::Extended x = 0, y = 0;
            drawing::EntityStartPunkt(*umriss->front(), x, y);
            const drawing::Extended d = std::hypot(x - px, y - py);
            if (d < best + 0.01L) {
                best = d;
                kandidat = j;
                kx = x;
                ky = y;
            }
        }
        if (kandidat == Liste.size())
            continue;
        Liste[kandidat]->NestingMarke = 1;
        px = kx;
        py = ky;
        auto gewaehlt = std::move(Liste[kandidat]);
        Liste.erase(Liste.begin() + static_cast<std::ptrdiff_t>(kandidat));
        Liste.insert(Liste.begin() + static_cast<std::ptrdiff_t>(r), std::move(gewaehlt));
    }
    for (auto& s : Liste)
        s->NestingMarke = 0;
}

void TNestingLauf::ErgebnisseLeeren()
{
    NestingZeit = 0;
    NestingFlaecheGefuellt = 0;
    NestingAnzahlTeile = 0;
    NestingAnzahlGenestet = 0;
    NestingAnzahlNichtGenestet = 0;
    NestingListeGenestet.clear();
    NestingListeNichtGenestet.clear();
    NestingErfolgreich = false;
}

void TNestingLauf::QuillonCut2DX1StartNesting(const TNestingParameter& P, INestingFenster& Fenster)
{
    ErgebnisseLeeren();
    NestingHinweis.clear();
    static drawing::TSelektionsListe keineKopien;
    drawing::TSelektionsListe& kopien = NestingSelectList != nullptr ? *NestingSelectList : keineKopien;

    std::unique_ptr<TQuillonCut2DX> client;
    bool sanduhr = false;
    try {
        client = std::make_unique<TQuillonCut2DX>();
        client->Komponente();
        NestingStoppen = false;
        TQuillonCut2DX& q = *client;

        q.OnProgress = [&] {
            const std::uint32_t jetzt = NestingTickCount();
            if (jetzt > NestingNaechsterTick) {
                Fenster.NachrichtenVerarbeiten();
                NestingNaechsterTick = NestingTickCount() + 500;
            }
            if (NestingStoppen)
                q.Ruf(&IQuillonCut2DX::Stop);
            if (BeiFortschritt)
                BeiFortschritt(q.Komponente());
        };
        q.OnFinish = [&] { ErgebnisLesen(q, kopien, Fenster); };

        std::int32_t saat = P.ZufallsZahl;
        if (saat == 0) {
            std::mt19937 zufall(static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
            saat = std::uniform_int_distribution<std::int32_t>(0, 99)(zufall);
        }
        q.Ruf(&IQuillonCut2DX::set_CutterType, P.Ueberlappen);
        q.Ruf(&IQuillonCut2DX::set_CutterDiameter, P.Abstand);
        q.Ruf(&IQuillonCut2DX::set_RotationCenter, 0);
        q.Ruf(&IQuillonCut2DX::set_OptimizationLevel, P.OptiLevel);
        q.Ruf(&IQuillonCut2DX::set_RandomSeed, saat);
        q.Ruf(&IQuillonCut2DX::set_Resolution, P.Aufloesung);
        q.Ruf(&IQuillonCut2DX::set_OptimizationStartingCorner, P.Ecke);
        q.Ruf(&IQuillonCut2DX::set_OptimizationStartingDirection, P.Richtung);
        q.Ruf(&IQuillonCut2DX::set_NumberOfStockPieces, 1);
        q.Ruf(&IQuillonCut2DX::SetStock, 0, 0, 4, 0.0, 0.0, 0.0, 0, 0.0, 0, 0);
        const double ecken[4][2] = {{P.Links, P.Unten}, {P.Rechts, P.Unten}, {P.Rechts, P.Oben}, {P.Links, P.Oben}};
        for (std::int32_t k = 0; k < 4; ++k)
            q.Ruf(&IQuillonCut2DX::SetStockVertex, 0, k, ecken[k][0], ecken[k][1], k);
        q.Ruf(&IQuillonCut2DX::ClearErrorFlags);
        q.Ruf(&IQuillonCut2DX::set_NumberOfParts, static_cast<std::int32_t>(kopien.size()));
        for (std::size_t i = 0; i < kopien.size(); ++i)
            SetzeNestingTeil(q, static_cast<std::int32_t>(i), NestingUmriss(*kopien[i]), P.DrehWinkel);

        Fenster.Sanduhr(true);
        sanduhr = true;
        NestingStoppen = false;
        NestingNaechsterTick = NestingTickCount();
        NestingZeit = NestingTickCount();
        q.Ruf(&IQuillonCut2DX::Start);
        Fenster.Sanduhr(false);
        sanduhr = false;
        client.reset();
    } catch (const std::exception& fehler) {
        if (sanduhr)
            Fenster.Sanduhr(false);
        client.reset();
        ErgebnisseLeeren();
        const auto* quillon = dynamic_cast<const TQuillonFehler*>(&fehler);
        if (quillon != nullptr && quillon->NichtInstalliert())
            Fenster.FehlerMelden(KonturText(221, "Nesting"),
                                 KonturText(764, "Das Nesting Modul ist nicht Installiert"));
        else
            Fenster.FehlerMelden(KonturText(221, "Nesting"),
                                 KonturText(765, "Unerwarteter Fehler beim Nesting Erzeugen!") + "\r\n" +
                                     fehler.what());
    }
}

void TNestingLauf::ErgebnisLesen(TQuillonCut2DX& Q, drawing::TSelektionsListe& Kopien, INestingFenster& Fenster)
{
    try {
        Fenster.VorschauLeeren();
        NestingZeit = NestingTickCount() - NestingZeit;
        if (NestingStoppen)
            return;
        if (VorErgebnis)
            VorErgebnis(Q.Komponente());
        const auto anzahl = static_cast<std::int32_t>(Kopien.size());
        auto kopie = [&](std::int32_t u) -> drawing::TSelectListData* {
            return u >= 0 && u < anzahl ? Kopien[static_cast<std::size_t>(u)].get() : nullptr;
        };

        std::int32_t code = 0, info1 = 0, info2 = 0;
        Q.Ruf(&IQuillonCut2DX::GetLastError, &code, &info1, &info2);
        const drawing::TSelectListData* genannt = code == plazor::kErrorPartUndefined ? kopie(info1) : nullptr;
        NestingHinweis = HinweisText(code, info2, genannt != nullptr ? genannt->NestingZeile : 0);

        double flaeche = 0;
        std::int32_t stock = 0, stockDaten = 0;
        Q.Ruf(&IQuillonCut2DX::AreaCovered, 0, &flaeche, &stock, &stockDaten);
        NestingFlaecheGefuellt = flaeche;

        std::int32_t platziert = 0;
        Q.Ruf(&IQuillonCut2DX::NumberOfUtilizedParts, 0, &platziert, &stock, &stockDaten);
        for (std::int32_t p = 0; p < platziert; ++p) {
            std::int32_t typ = 0, ecken = 0, gedreht = 0, loecher = 0, teil = 0, u = -1;
            double cx = 0, cy = 0, radius = 0, winkel = 0, dx = 0, dy = 0;
            Q.Ruf(&IQuillonCut2DX::GetUtilizedPart, 0, p, &typ, &ecken, &cx, &cy, &radius, &winkel, &gedreht,
                  &loecher, &dx, &dy, &stock, &teil, &stockDaten, &u);
            drawing::TSelectListData* s = kopie(u);
            if (s == nullptr)
                continue;
            drawing::TEntityListe* band = s->WerkzeugBahnen[0].get();
            if (typ == 0 && winkel > 0) {
                drawing::Extended mx = 0, my = 0;
                drawing::EntityListeMittelpunkt(NestingUmriss(*s), mx, my);
                drawing::DreheEntityListe(s->EntryListe.get(), mx, my, winkel);
                drawing::DreheEntityListe(band, mx, my, winkel);
            }
            drawing::VerschiebeEntityListe(s->EntryListe.get(), dx, dy);
            drawing::VerschiebeEntityListe(band, dx, dy);
        }

        std::int32_t teile = 0;
        Q.Ruf(&IQuillonCut2DX::get_NumberOfParts, &teile);
        NestingAnzahlTeile = teile;
        NestingAnzahlGenestet = 0;
        NestingAnzahlNichtGenestet = 0;
        for (std::int32_t j = NestingAnzahlTeile - 1; j >= 0; --j) {
            std::int32_t typ = 0, blatt = -1, stockIndex = 0, u = -1;
            Q.Ruf(&IQuillonCut2DX::UtilizedPart, j, &typ, &blatt, &stockIndex, &u, &stockDaten);
            if (blatt == 0) {
                ++NestingAnzahlGenestet;
                continue;
            }
            // A part the library left out answers no user data: it is still copy j.
            const std::int32_t index = kopie(u) != nullptr ? u : (kopie(j) != nullptr ? j : -1);
            ++NestingAnzahlNichtGenestet;
            if (index < 0)
                continue;
            NestingListeNichtGenestet.push_back(Zahl(Kopien[static_cast<std::size_t>(index)]->NestingZeile));
            auto weg = std::move(Kopien[static_cast<std::size_t>(index)]);
            Kopien.erase(Kopien.begin() + index);
            toolpath::LoescheSelectListData(std::move(weg), true);
        }

        std::int32_t ecke = 0, richtung = 0;
        try {
            Q.Ruf(&IQuillonCut2DX::get_OptimizationStartingCorner, &ecke);
            Q.Ruf(&IQuillonCut2DX::get_OptimizationStartingDirection, &richtung);
            SortiereSelectListNachNesting(ecke, richtung, Kopien);
        } catch (const std::exception& fehler) {
            Fenster.FehlerMelden(KonturText(766, "Nesting Sortieren"),
                                 KonturText(641, "Unerwarteter Fehler!") + "\r\r" + fehler.what());
            return;
        }
        try {
            for (auto& s : Kopien) {
                toolpath::KonturStartEndePunkteGenauVerbinden(s->EntryListe.get());
                toolpath::KonturZuKleineObjekteLoeschen(Fenster.KonturEinstellungen(), s->EntryListe.get(), 0, 2,
                                                        0.1L, Fenster.MinElementLaenge());
            }
        } catch (const std::exception& fehler) {
            Fenster.FehlerMelden(KonturText(768, "Nesting Objekte Optimieren"),
                                 KonturText(641, "Unerwarteter Fehler!") + "\r\r" + fehler.what());
            return;
        }
        NestingListeGenestet.clear();
        for (const auto& s : Kopien)
            NestingListeGenestet.push_back(Zahl(s->NestingZeile));
        NestingErfolgreich = code != plazor::kErrorZeroWidthJob && code != plazor::kErrorSheetUndefined;
    } catch (const std::exception& fehler) {
        Fenster.FehlerMelden(KonturText(221, "Nesting"),
                             KonturText(769, "Unerwarteter Fehler beim Nesting Ergebnis!") + "\r\n" + fehler.what());
    }
}

} // namespace veltocam::contour
