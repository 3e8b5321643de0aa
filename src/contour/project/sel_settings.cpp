#include "contour/project/sel_settings.h"

#include <algorithm>

#include "contour/project/variant_file.h"
#include "platform/codepage.h"
#include "platform/file_lookup.h"
#include "platform/ini_file.h"
#include "platform/ini_text.h"
#include "platform/language_texts.h"
#include "platform/numbers.h"
#include "platform/path_utilities.h"
#include "platform/utilities.h"

namespace veltocam::contour {

namespace {

// The value kinds of the settings sections.
namespace sel_art {
inline constexpr int Flag = 0;      // "1"/"0"; no integer reads as 0
inline constexpr int Flag1 = 1;     // the same, no integer reads as 1
inline constexpr int Feld = 2;      // the field's text
inline constexpr int Ganz = 3;      // integer or item index
inline constexpr int Real = 4;
inline constexpr int Text = 5;
inline constexpr int Pfad = 6;      // a path with the VORLAGEN folder as "%PFAD4%"
inline constexpr int EinZeilig = 7; // CR and LF as 0xD1 and 0xD0
inline constexpr int Werkzeug = 8;  // tool identifier of a tool combo box
} // namespace sel_art

struct TSelEintrag {
    int Code;
    const char* Name;
    int Art;
};

// Section 800, codes 0-96 in order.
const std::vector<TSelEintrag>& Abschnitt800()
{
    using namespace sel_art;
    static const std::vector<TSelEintrag> t = [] {
        std::vector<TSelEintrag> e;
        auto folge = [&](int Art, std::initializer_list<const char*> Namen) {
            for (const char* n : Namen)
                e.push_back({static_cast<int>(e.size()), n, Art});
        };
        folge(Flag, {"CheckBoxZKopfInfo", "CheckBoxTVariUebern"});
        folge(Feld, {"EditBG0", "EditBG00", "EditBG0X", "EditBG0Y", "EditBG0Z", "EditBG1", "EditBG01", "EditBG2",
                     "EditBG02", "EditBG2I", "EditBG2J", "EditBG2R"});
        folge(Flag, {"CheckBoxBIJ"});
        folge(Feld, {"EditBG3", "EditBG03", "EditBG40", "EditBG41", "EditBG42", "EditBG43", "EditBD2", "EditBH2",
                     "EditBVorschub", "EditBDrehzahl", "EditBG90", "EditBG91", "EditBM3", "EditBM6", "EditBT",
                     "EditBTZ"});
        folge(Ganz, {"ComboBoxBMFunktionen"});
        folge(Real, {"EditBZW", "ZEditBZOffset", "ZEditBKonturSLaenge"});
        folge(Ganz, {"SpinEditBFuerendeSt"});
        folge(Feld, {"EditBAuffuellZ"});
        folge(Ganz, {"SpinEditBKommaStellen", "SpinEditBZahlenformat"});
        folge(Real, {"ZEditBEinAbR", "ZEditBEinAbX", "ZEditBEinAbY", "ZEditBEinAbREngMM"});
        folge(Feld, {"EditBSpeicherOrt", "EditBExt", "EditBVorsatz", "EditBZeilenumbruch"});
        folge(Flag, {"CheckBoxBZuLz"});
        folge(Feld, {"EditBBegin", "EditBEnde", "EditBBeginVS", "EditBEndeNS"});
        folge(Flag, {"CheckBoxBALI", "CheckBoxBOCNCC", "CheckBoxSOTI"});
        folge(Feld, {"EditBSchrittD"});
        folge(Flag, {"CheckBoxSchrittDAktiv", "CheckBoxSchrittDAlleZ"});
        folge(Ganz, {"SpinEditBSchrittB", "SpinEditBSchrittE"});
        folge(Feld, {"EditBAusnahmezeichen"});
        folge(Flag, {"CheckBoxBSELimCNCOrtSpeichern", "CheckBoxBSELAutoSpeichern", "CheckBoxBKommaStellenAuto"});
        folge(Real, {"ZEditBEinHelix"});
        folge(Ganz, {"SpinEditBD2Off", "SpinEditBH2Off"});
        folge(Flag, {"CheckBoxCNCAusgabeGross"});
        folge(Real, {"ZEditBWPruefOffset"});
        folge(Flag, {"CheckBoxG41G42mitD"});
        folge(Ganz, {"ComboBoxBBefehlsTyp", "ComboBoxBSelektionsArt", "ComboBoxBHauptRegister",
                     "ComboBoxBKonvertierRegister", "ComboBoxBDXFMassEinheit"});
        folge(Flag, {"CheckBoxXAchseNegativ", "CheckBoxYAchseNegativ", "CheckBoxZAchseNegativ",
                     "CheckBoxIJAchseNegativ"});
        folge(Pfad, {"EditBHurcoDefaultD"});
        folge(Ganz, {"ComboBoxPostprozessorTyp"});
        folge(Feld, {"EditBBE"});
        folge(Flag, {"CheckBoxBHelixEndeZ"});
        folge(Feld, {"ZEditG0Vorschub", "ZEditWWechselZeit", "ZEditM1415", "ZEditM6465"});
        folge(Real, {"ZEditBWinkelBogenEinAus"});
        folge(Flag, {"CheckBoxG41G42AlsG40", "CheckBoxStufen"});
        folge(Real, {"ZEditStufenLaenge"});
        folge(Flag1, {"CheckBoxVorschubKomma"});
        folge(Flag, {"CheckBoxBIJAbsolut"});
        folge(Feld, {"EditBM4", "EditBG4", "EditBG04", "EditBG4V"});
        return e;
    }();
    return t;
}

constexpr TSelEintrag Abschnitt801[] = {
    {0, "CheckBoxNCPBGrosschr", sel_art::Flag}, {1, "CheckBoxNCPBUmlaute", sel_art::Flag},
    {2, "CheckBoxNCPBKomma", sel_art::Flag}};

// Section 820 without code 9 (ZEditZOben + ZEditZSH) and 11 (the item count).
constexpr TSelEintrag Abschnitt820[] = {
    {0, "ZEditZSH", sel_art::Real},           {1, "SpinEditZBV", sel_art::Ganz},  {2, "SpinEditZZA", sel_art::Ganz},
    {3, "SpinEditZQ", sel_art::Ganz},         {4, "ZEditTRueckzug", sel_art::Real}, {5, "FontComboBox1", sel_art::Text},
    {6, "SpeedButton8", sel_art::Flag},       {7, "SpeedButton9", sel_art::Flag}, {8, "ZEditZLinks", sel_art::Real},
    {10, "EditZText", sel_art::EinZeilig},    {12, "ZEditTWinkel", sel_art::Real}, {13, "CheckBoxSpiegeln", sel_art::Flag},
    {14, "CheckBoxSchriftinBoegen", sel_art::Flag1}};

// Section 830 without codes 33-36 (SpinEditW), which the model does not hold.
constexpr TSelEintrag Abschnitt830[] = {
    {0, "ZEditPlattenStearke", sel_art::Real},  {1, "ZEditRohPlattenStearke", sel_art::Real},
    {2, "ZEditEndtiefe", sel_art::Real},        {3, "ZEditSichererZOffset", sel_art::Real},
    {4, "ComboBoxEintauchV", sel_art::Ganz},    {5, "ZEditEintauchRueckzugNach", sel_art::Real},
    {6, "ComboBoxW1", sel_art::Werkzeug},       {7, "ZEditW1", sel_art::Real},
    {8, "CheckBoxW1", sel_art::Flag},           {9, "ComboBoxW2", sel_art::Werkzeug},
    {10, "ZEditW2", sel_art::Real},             {11, "CheckBoxW2", sel_art::Flag},
    {12, "ComboBoxW3", sel_art::Werkzeug},      {13, "ZEditW3", sel_art::Real},
    {14, "CheckBoxW3", sel_art::Flag},          {15, "ComboBoxW4", sel_art::Werkzeug},
    {16, "ZEditW4", sel_art::Real},             {17, "CheckBoxW4", sel_art::Flag},
    {18, "CheckBoxWBZ", sel_art::Flag},         {19, "ComboBoxW5", sel_art::Werkzeug},
    {20, "ZEditW5", sel_art::Real},             {21, "CheckBoxW5", sel_art::Flag},
    {22, "ComboBoxW6", sel_art::Werkzeug},      {23, "ZEditW6", sel_art::Real},
    {24, "CheckBoxW6", sel_art::Flag},          {25, "CheckBoxW7", sel_art::Flag},
    {26, "CheckBoxW7B", sel_art::Flag},         {27, "CheckBoxW7S", sel_art::Flag},
    {28, "SpinEditW7A", sel_art::Ganz},         {29, "SpinEditW7S", sel_art::Ganz},
    {30, "ZEditW7X", sel_art::Real},            {31, "ZEditW7Y", sel_art::Real},
    {32, "MemoWBem", sel_art::EinZeilig},       {50, "ComboBoxSSV", sel_art::Ganz},
    {51, "ZEditSchnittbreite", sel_art::Real},  {52, "CheckBoxHauptVorSelekt", sel_art::Flag},
    {53, "ComboBoxSZyklus", sel_art::Ganz},     {54, "ZEditSVerweilzeit", sel_art::Real}};

// The highest tool row a file may name; rows beyond the table up to it are added.
constexpr int SelMaxWerkzeugZeile = 999;

template <class Tabelle>
const TSelEintrag* SucheEintrag(const Tabelle& T, int Code)
{
    for (const auto& e : T)
        if (e.Code == Code)
            return &e;
    return nullptr;
}

std::string KonturText(int Nummer, std::string_view Deutsch)
{
    return platform::GetSprachTextName("VELTOKontur", Nummer, Deutsch);
}

} // namespace

TMemo& MasterlayoutMemo(TVorlagenMemos& Memos, int n)
{
    static constexpr int vorlagen[] = {vorlage::Kopf,         -1,           vorlage::Haupt,
                                       vorlage::Fuss,         vorlage::Werkz, vorlage::Planfr,
                                       vorlage::Schriftfeld,  vorlage::BeschriftungKopf,
                                       vorlage::BeschriftungFuss, vorlage::VorG0, vorlage::NachG0,
                                       vorlage::VorRX,        vorlage::VorRY};
    const int v = vorlagen[n];
    return v < 0 ? Memos.Memo1KopfAktuell : Memos.Vorlagen[static_cast<std::size_t>(v)];
}

std::string MasterlayoutBereich(int n)
{
    static constexpr const char* deutsch[] = {"Kopf- Vorlage",     "Kopf- Aktuell",      "Haupteil",
                                              "Fu\xDF",            "Werkzeugwechsel",    "Planfr\xE4ser",
                                              "Schriftfeld",       "Beschriftung- Kopf", "Beschriftung- Fu\xDF",
                                              "Sonst- VorG0",      "Sonst- NachG0"};
    if (n >= 0 && n <= 10)
        return KonturText(104 + n, deutsch[n]);
    return n == 11 ? "Sonst- VorRX" : "Sonst- VorRY";
}

TSelEinstellungen::TSelEinstellungen(TKonturEinstellungsModell& Modell_, TWerkzeugTabelle& Werkzeuge_,
                                     TVariantenListe& Varianten_, TVorlagenMemos& Masterlayout_)
    : Modell(Modell_), Werkzeuge(Werkzeuge_), Varianten(Varianten_), Masterlayout(Masterlayout_)
{
}

std::string TSelEinstellungen::VarianteText() const
{
    return Varianten.Text();
}

bool TSelEinstellungen::VarianteWaehlen(const std::string& Name)
{
    const int vorher = Varianten.ItemIndex;
    Varianten.Tag = 1;
    const bool da = Varianten.Waehle(Name);
    Varianten.Tag = 0;
    if (!da)
        Varianten.ItemIndex = vorher;
    return da;
}

void TSelEinstellungen::VarianteHinzufuegen(const std::string& Name)
{
    Varianten.Eintraege.push_back(Name);
    Varianten.ItemIndex = static_cast<int>(Varianten.Eintraege.size()) - 1;
}

void TSelEinstellungen::VarianteLesen(const std::string& Name)
{
    if (VarianteLaden) {
        VarianteLaden(Name);
        return;
    }
    if (VorlagenOrdner.empty())
        return;
    const std::string datei = platform::cp1252ZuUtf8(Name + ".CFK");
    const auto gefunden = platform::FindeImOrdner(VorlagenOrdner, datei);
    const platform::IniDatei ini(gefunden ? *gefunden : VorlagenOrdner / datei);
    const TVariantenLeseErgebnis e = LeseKonverterEinstelungen(ini, KonverterSektion, Modell, Werkzeuge, ErsteCNCEndung);
    if (!e.Meldung.empty())
        Melde(e.Meldung);
    LadeMemoTexte(VorlagenOrdner, Name, Masterlayout);
}

bool TSelEinstellungen::VarianteDateiVorhanden(const std::string& Name) const
{
    // Without a VORLAGEN folder there is nothing to look at (and nothing to read).
    if (VorlagenOrdner.empty())
        return true;
    const auto gefunden = platform::FindeImOrdner(VorlagenOrdner, platform::cp1252ZuUtf8(Name + ".CFK"));
    std::error_code fehler;
    return gefunden && std::filesystem::is_regular_file(*gefunden, fehler);
}

bool TSelEinstellungen::IstWerkzeugInVerwendung(const std::string& Nummer) const
{
    if (Ebenen)
        for (const auto& e : *Ebenen)
            for (const auto& w : e->Werkzeug)
                if (!w.empty() && GetComboBoxWWerkzeug(w) == Nummer)
                    return true;
    for (int i = 1; i <= 6; ++i)
        if (GetComboBoxWWerkzeug(Modell.GetText("ComboBoxW" + std::to_string(i))) == Nummer)
            return true;
    return false;
}

void TSelEinstellungen::Melde(std::string Text)
{
    if (WarnungsListe)
        WarnungsListe->push_back(std::move(Text));
}

void TSelEinstellungen::SchreibeEinstellungen(TSelSchreiber& S)
{
    auto schreibe = [&](const TSelEintrag& e) {
        switch (e.Art) {
        case sel_art::Pfad:
            S.Zeile(e.Code, platform::PfadPlatzhalterSetzen(Modell.GetText(e.Name), 4));
            break;
        case sel_art::EinZeilig:
            S.EinZeilig(e.Code, Modell.GetText(e.Name));
            break;
        case sel_art::Werkzeug: {
            // The box shows only a tool of the table; one the table no longer holds (its row
            // emptied on the tool table page) is saved as no tool, as reading it back gives.
            const std::string werkzeug = GetComboBoxWWerkzeug(Modell.GetText(e.Name));
            S.Zeile(e.Code, SetComboBoxWWerkzeug(Werkzeuge.WerkzeugEintraege(), werkzeug) >= 0 ? werkzeug
                                                                                               : std::string());
            break;
        }
        default:
            S.Zeile(e.Code, Modell.GetWertText(e.Name));
            break;
        }
    };
    S.Marke(800);
    for (const auto& e : Abschnitt800())
        schreibe(e);
    S.Marke(801);
    for (const auto& e : Abschnitt801)
        schreibe(e);
    S.Marke(810);
    for (std::size_t r = 1; r < Werkzeuge.StringGridW.size(); ++r) {
        const TWerkzeugZeile& z = Werkzeuge.StringGridW[r];
        if (z[werkzeug_spalte::Nummer].empty() || !IstWerkzeugInVerwendung(z[werkzeug_spalte::Nummer]))
            continue;
        S.Ganz(-2, static_cast<std::int64_t>(r));
        for (int c = 0; c < 8; ++c)
            S.Zeile(c, z[static_cast<std::size_t>(c)]);
        S.Marke(-3);
    }
    S.Marke(811);
    S.Marke(820);
    for (const auto& e : Abschnitt820) {
        schreibe(e);
        if (e.Code == 8)
            S.Real(9, Modell.GetReal("ZEditZOben") + Modell.GetReal("ZEditZSH"));
        if (e.Code == 10)
            S.Ganz(11, static_cast<std::int64_t>(Modell.Beschriftungen.size()));
    }
    S.Marke(821);
    for (const auto& b : Modell.Beschriftungen) {
        S.Marke(-2);
        S.EinZeilig(0, b.Text);
        S.EinZeilig(1, b.Einst);
    }
    S.Marke(822);
    S.Marke(830);
    for (const auto& e : Abschnitt830) {
        schreibe(e);
        if (e.Code == 32)
            for (int i = 0; i < 4; ++i)
                S.Ganz(33 + i, SpinEditW[static_cast<std::size_t>(i)]);
    }
    S.Marke(831);
    for (std::size_t r = 0; r < StringGridB.size(); ++r) {
        S.Ganz(-2, static_cast<std::int64_t>(r + 1));
        S.EinZeilig(0, StringGridB[r]);
    }
    S.Marke(840);
    for (int n = 0; n < MasterlayoutAnzahl; ++n)
        S.Flag(n, MasterlayoutMemo(Masterlayout, n).Modified);
    for (int n = 0; n < MasterlayoutAnzahl; ++n)
        S.EinZeilig(20 + n, MasterlayoutMemo(Masterlayout, n).Text);
}

void TSelEinstellungen::EinstellungsMarke(int Code)
{
    Zeile_ = -1;
    switch (Code) {
    case 811:
        WerkzeugEditSpalte = 0;
        try {
            if (WerkzeugeComboBoxenSetzen)
                WerkzeugeComboBoxenSetzen();
        } catch (...) {
            WerkzeugEditSpalte = -1;
            throw;
        }
        WerkzeugEditSpalte = -1;
        return;
    case 820:
        BeschriftungAenderungAktiv = false;
        return;
    case 821:
        BeschriftungAenderungAktiv = true;
        Eintrag_ = nullptr;
        if (Anzahl_ >= 1)
            Modell.Beschriftungen.clear();
        return;
    case 822:
        Eintrag_ = nullptr;
        if (BeschriftungenGelesen)
            BeschriftungenGelesen();
        return;
    default:
        return;
    }
}

void TSelEinstellungen::LeseWert(const std::string& Name, int Art, const std::string& Wert, std::size_t ZeilenNr)
{
    switch (Art) {
    case sel_art::Flag:
    case sel_art::Flag1:
        Modell.SetBool(Name, SelFlag(Wert, Art == sel_art::Flag1));
        return;
    case sel_art::Ganz:
        Modell.SetWertText(Name, std::to_string(SelGanzzahl(Wert, ZeilenNr)));
        return;
    case sel_art::Real:
        Modell.SetWertText(Name, platform::RealZuText(SelReal(Wert, ZeilenNr)));
        return;
    case sel_art::Pfad:
        Modell.SetText(Name, platform::PfadPlatzhalterAufloesen(Wert));
        return;
    case sel_art::EinZeilig:
        Modell.SetText(Name, platform::ZeilenumbruchDekodieren(Wert));
        return;
    case sel_art::Werkzeug: {
        const int i = SetComboBoxWWerkzeug(Werkzeuge.WerkzeugEintraege(), Wert);
        Modell.SetText(Name, i >= 0 ? Wert : std::string());
        return;
    }
    default:
        // A field keeps its text; a numeric field's text that reads as no number leaves it.
        if (Modell.Form(Name) == TWertForm::Reell || Modell.Form(Name) == TWertForm::Ganzzahl)
            Modell.SetWertText(Name, platform::OhneRandLeerzeichen(Wert));
        else
            Modell.SetText(Name, Wert);
        return;
    }
}

void TSelEinstellungen::LeseEinstellung(int Abschnitt, int Code, const std::string& Wert, std::size_t ZeilenNr,
                                        bool VarianteFehlt)
{
    VarianteFehlt_ = VarianteFehlt;
    switch (Abschnitt) {
    case 800: {
        if (Code < 0 || Code > 96)
            return;
        // With the variant in place only the lead-in and lead-out values of the job apply.
        if (!VarianteFehlt && !(Code >= 39 && Code <= 42) && Code != 87)
            return;
        const TSelEintrag& e = Abschnitt800()[static_cast<std::size_t>(Code)];
        LeseWert(e.Name, e.Art, Wert, ZeilenNr);
        return;
    }
    case 801:
        if (const auto* e = SucheEintrag(Abschnitt801, Code))
            LeseWert(e->Name, e->Art, Wert, ZeilenNr);
        return;
    case 810:
        if (Code == -2) {
            const std::int32_t r = SelGanzzahl(Wert, ZeilenNr);
            if (r < 1 || r > SelMaxWerkzeugZeile) {
                Zeile_ = -1;
                Melde("Zeile " + std::to_string(ZeilenNr) + ": Werkzeugzeile " + Wert + " ung\xFCltig, ignoriert");
                return;
            }
            Zeile_ = r;
            AlteZeile_ = Werkzeuge.GetWerkzeugString(r, true);
            if (static_cast<std::size_t>(r) >= Werkzeuge.StringGridW.size())
                Werkzeuge.StringGridW.resize(static_cast<std::size_t>(r) + 1);
        } else if (Code == -3) {
            if (Zeile_ < 1 || VarianteFehlt)
                return;
            const std::string neu = Werkzeuge.GetWerkzeugString(Zeile_, true);
            if (!neu.empty() && !AlteZeile_.empty() && neu[0] != ' ' && AlteZeile_[0] != ' ' && neu != AlteZeile_)
                Melde(platform::FormatSicher(
                    KonturText(103, "Die Werkzeugliste der Variante ist in Zeile %s nicht Identisch mit der geladenen "
                                    "Datei! %s  %s   (Variante) %s  %s   (ersetzt von Datei) %s"),
                    {std::to_string(Zeile_), std::string("\r\n"), AlteZeile_, std::string("\r\n"), neu,
                     std::string("\r\n")}));
        } else if (Code >= 0 && Code <= 7 && Zeile_ >= 1) {
            Werkzeuge.StringGridW[static_cast<std::size_t>(Zeile_)][static_cast<std::size_t>(Code)] = Wert;
        }
        return;
    case 820:
        if (Code == 9) {
            Modell.SetReal("ZEditZOben", SelReal(Wert, ZeilenNr) - Modell.GetReal("ZEditZSH"));
        } else if (Code == 11) {
            Anzahl_ = SelGanzzahl(Wert, ZeilenNr);
        } else if (const auto* e = SucheEintrag(Abschnitt820, Code)) {
            LeseWert(e->Name, e->Art, Wert, ZeilenNr);
        }
        return;
    case 821:
        if (Code == -2) {
            Modell.Beschriftungen.push_back({});
            Eintrag_ = &Modell.Beschriftungen.back();
        } else if ((Code == 0 || Code == 1) && Eintrag_) {
            (Code == 0 ? Eintrag_->Text : Eintrag_->Einst) = platform::ZeilenumbruchDekodieren(Wert);
        }
        return;
    case 830:
        if (Code >= 33 && Code <= 36) {
            SpinEditW[static_cast<std::size_t>(Code - 33)] = SelGanzzahl(Wert, ZeilenNr);
        } else if (const auto* e = SucheEintrag(Abschnitt830, Code)) {
            LeseWert(e->Name, e->Art, Wert, ZeilenNr);
        }
        return;
    case 831:
        if (Code == -2) {
            const std::int32_t r = SelGanzzahl(Wert, ZeilenNr);
            Zeile_ = r >= 1 && static_cast<std::size_t>(r) <= StringGridB.size() ? r : -1;
            if (Zeile_ < 0)
                Melde("Zeile " + std::to_string(ZeilenNr) + ": Vorgabenzeile " + Wert + " ung\xFCltig, ignoriert");
        } else if (Code == 0 && Zeile_ >= 1) {
            StringGridB[static_cast<std::size_t>(Zeile_ - 1)] = platform::ZeilenumbruchDekodieren(Wert);
        }
        return;
    case 840:
        if (Code >= 0 && Code < MasterlayoutAnzahl) {
            MasterlayoutMemo(Masterlayout, Code).Modified = SelFlag(Wert);
        } else if (Code >= 20 && Code < 20 + MasterlayoutAnzahl) {
            TMemo& memo = MasterlayoutMemo(Masterlayout, Code - 20);
            const std::string text = platform::ZeilenumbruchDekodieren(Wert);
            if (text == memo.Text) {
                memo.Modified = false;
            } else if (VarianteFehlt) {
                memo.Text = text;
                memo.Modified = false;
            } else if (memo.Modified) {
                memo.Text = text;
                Melde(platform::FormatSicher(
                          KonturText(100, "Der Masterlayout Bereich (%s) wurde durch dem in der SEL-Datei ersetzt!"),
                          {MasterlayoutBereich(Code - 20)}) +
                      "\r\n");
            }
        }
        return;
    default:
        return;
    }
}

void TSelEinstellungen::NachLaden()
{
    Anzahl_ = 0;
    Zeile_ = -1;
    Eintrag_ = nullptr;
    BeschriftungAenderungAktiv = true;
    if (Anzeigen)
        Anzeigen();
}

} // namespace veltocam::contour
