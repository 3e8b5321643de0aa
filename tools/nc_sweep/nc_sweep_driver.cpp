// The sweep's driver: runs jobs through the contour document as a user does, without a window.
// Each job loads a drawing with the shipped variant (its tool table and NC templates), sets one
// level per tool from the plate's top down in infeeds, picks contours beside their elements with
// the selection options of each pick (command button, lead-in, "als G40"), answers the
// tool-diameter question with "Anpassen" or "Ignorieren" under the check offset given, runs
// "Start" and writes what a user sees: the program, the warnings, the selections made and the
// tool table in effect. The oracle that judges the programs is elsewhere (nc_sweep.py and
// nc_sweep_oracle.cpp); this program only drives the document.
//
// Usage: nc_sweep_driver VORLAGEN-folder < jobs > results
// One job a line, fields separated by tabs:
//   id=NAME  dxf=FILE  answer=A|I  offset=MM  z=TOP,BOTTOM,INFEED[,COUNT]
//   pick=X,Y,TOOL,ALSG40(0|1),BUTTON(G41M|G42M|G41B|G42B|G40|G1),LEADIN(0..3)   (one per pick, in order;
//                    G40 the contour's line cut without compensation, G1 its circles drilled; TOOL "OFF:T1"
//                    picks into a level of its own for T1 whose tool box is unticked: the level cuts nothing)
//   dia=TOOL:MM      the tool's diameter in the table changed after the picks, before Start
//   tool=TOOL:MM     a tool added to the table before the picks
//   predia=TOOL:MM   the tool's diameter in the table changed before the picks
//   pocket=PICK:KIND:WIDTH  after all picks, the pocket of pick PICK (0-based) cleared as the button
//                    "Tasche" (KIND 1) or "Insel" (KIND 2) does, with the cut width WIDTH percent
//   dup=COUNT,DX,DY,COLUMNS  the selections duplicated ("Duplizieren", "Dupl. auf Selektionen")
//   format=N         the number format ("Zahlenformat": 3 millimetres, 4 inches)
//   vorlage=N:TEXT   template N (0 the header, 5 "Vor G0", 6 "Nach G0", ...) replaced by TEXT, its lines
//                    separated by "|"
// Results: for each job a block
//   @@JOB id / @@BEGIN (flushed before the job runs, so that a crash names its job)
//   @@PICKTOOL nr diameter (a tool's diameter when picked, where it changed before Start)
//   @@TOOL nr diameter (each tool of the table at Start)
//   @@SEL pick level nr type elements   (-1 for a pick that made no selection)
//   @@POCKET pick passes   the pocket's paths cleared (0: none)
//   @@ELEMENTS n    the drawing's elements (the objects warnings name are 1-based indexes of them)
//   @@ASKED n       tool-diameter questions asked
//   @@QUESTION ...  every other question, answered with its default
//   @@TIME s        how long Start took (steady clock, seconds)
//   @@STATUS ok | exception TEXT
//   @@WARN ... @@ENDWARN   (each warning of Start, its lines as they are)
//   @@NC ... @@ENDNC       (the program)
//   @@ENDJOB

#include "contour/document/contour_document.h"
#include "contour/project/template_files.h"
#include "job/machining_job.h"
#include "job/tool_table.h"
#include "toolpath/cnc_types.h"
#include "toolpath/engine_interfaces.h"
#include "toolpath/pocket_clearing.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using veltocam::contour::TKonturDokument;
namespace kn = veltocam::toolpath::knopf;
namespace mr = veltocam::toolpath::modal_result;

struct TPick {
    double X = 0, Y = 0;
    std::string Tool;
    bool AlsG40 = false;
    int Button = kn::G41M;
    int LeadIn = 0;
};

struct TJob {
    std::string Id, Dxf;
    bool Anpassen = false;
    double Offset = 0;
    double Top = 10, Bottom = 4, Infeed = 3;
    int Count = 1;
    std::vector<TPick> Picks;
    std::vector<std::pair<std::string, std::string>> Dia;   // changed after the picks
    std::vector<std::pair<std::string, std::string>> Added; // added before the picks
    std::vector<std::pair<std::string, std::string>> PreDia; // changed before the picks
    struct TPocket {
        int Pick = 0, Kind = 1;
        double Width = 50;
    };
    std::vector<TPocket> Pockets;
    int DupCount = 0, DupColumns = 1;
    double DupX = 0, DupY = 0;
    int Format = -1;
    std::vector<std::pair<int, std::string>> Vorlagen;
};

// Answers the tool-diameter question as the job says, every other question with its default.
class TSweepQuestions : public veltocam::toolpath::IRueckfrage {
public:
    bool Anpassen = false;
    int Asked = 0;
    int Frage(const std::string& Text, const std::vector<std::string>& Knoepfe, int StandardErgebnis, int, int) override
    {
        if (Knoepfe.size() == 2 && Knoepfe[0] == "Anpassen") {
            ++Asked;
            return Anpassen ? mr::Erster : mr::Zweiter;
        }
        std::string k;
        for (const std::string& b : Knoepfe)
            k += (k.empty() ? "" : "/") + b;
        std::string t = Text.substr(0, 160);
        for (char& c : t)
            if (c == '\r' || c == '\n')
                c = ' ';
        Other.push_back(t + " [" + k + "] default " + std::to_string(StandardErgebnis));
        return StandardErgebnis;
    }
    std::vector<std::string> Other; // every other question, answered with its default
    void Warnung(veltocam::toolpath::TWarnungsArt, const std::string&) override {}
    void FehlerProtokollSchreiben(int, const std::string& Ort, const std::string& Meldung) override
    {
        Errors.push_back(Ort + ": " + Meldung);
    }
    std::vector<std::string> Errors;
};

std::vector<std::string> Split(const std::string& S, char C)
{
    std::vector<std::string> r;
    std::string cur;
    std::istringstream in(S);
    while (std::getline(in, cur, C))
        r.push_back(cur);
    return r;
}

int ButtonOf(const std::string& S)
{
    if (S == "G41M")
        return kn::G41M;
    if (S == "G42M")
        return kn::G42M;
    if (S == "G41B")
        return kn::G41B;
    if (S == "G42B")
        return kn::G42B;
    if (S == "G40")
        return kn::G40;
    if (S == "G1")
        return kn::G1;
    throw std::runtime_error("unknown button " + S);
}

TJob ParseJob(const std::string& Line)
{
    TJob j;
    for (const std::string& f : Split(Line, '\t')) {
        const auto eq = f.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string k = f.substr(0, eq), v = f.substr(eq + 1);
        if (k == "id")
            j.Id = v;
        else if (k == "dxf")
            j.Dxf = v;
        else if (k == "answer")
            j.Anpassen = v == "A";
        else if (k == "offset")
            j.Offset = std::stod(v);
        else if (k == "z") {
            const auto p = Split(v, ',');
            j.Top = std::stod(p.at(0));
            j.Bottom = std::stod(p.at(1));
            j.Infeed = std::stod(p.at(2));
            j.Count = p.size() > 3 ? std::stoi(p.at(3)) : 1;
        } else if (k == "pick") {
            const auto p = Split(v, ',');
            TPick k2;
            k2.X = std::stod(p.at(0));
            k2.Y = std::stod(p.at(1));
            k2.Tool = p.at(2);
            k2.AlsG40 = p.at(3) == "1";
            k2.Button = ButtonOf(p.at(4));
            k2.LeadIn = std::stoi(p.at(5));
            j.Picks.push_back(k2);
        } else if (k == "pocket") {
            const auto p = Split(v, ':');
            j.Pockets.push_back({std::stoi(p.at(0)), std::stoi(p.at(1)), std::stod(p.at(2))});
        } else if (k == "dup") {
            const auto p = Split(v, ',');
            j.DupCount = std::stoi(p.at(0));
            j.DupX = std::stod(p.at(1));
            j.DupY = std::stod(p.at(2));
            j.DupColumns = std::stoi(p.at(3));
        } else if (k == "format") {
            j.Format = std::stoi(v);
        } else if (k == "vorlage") {
            const auto c = v.find(':');
            std::string text = v.substr(c + 1);
            for (char& ch : text)
                if (ch == '|')
                    ch = '\n';
            j.Vorlagen.push_back({std::stoi(v.substr(0, c)), text});
        } else if (k == "dia" || k == "tool" || k == "predia") {
            const auto c = v.find(':');
            (k == "dia" ? j.Dia : k == "tool" ? j.Added : j.PreDia).push_back({v.substr(0, c), v.substr(c + 1)});
        }
    }
    return j;
}

const char* TypeName(int Befehlstyp)
{
    switch (Befehlstyp) {
    case veltocam::drawing::kontur_type::G40: return "G40";
    case veltocam::drawing::kontur_type::G41: return "G41";
    case veltocam::drawing::kontur_type::G42: return "G42";
    case veltocam::drawing::kontur_type::Bohren: return "drill";
    default: return "other";
    }
}

void RunJob(const TJob& J, const std::string& Vorlagen, std::ostream& Out)
{
    TSweepQuestions q;
    q.Anpassen = J.Anpassen;
    TKonturDokument d(&q);
    d.VorlagenOrdner = Vorlagen;
    std::string meldung;
    if (!d.LeseVariante("STANDARD", &meldung))
        throw std::runtime_error("variant STANDARD not read: " + meldung);
    auto& e = d.Einstellungen();
    e.SetReal("ZEditPlattenStearke", J.Top);
    e.SetReal("ZEditEndtiefe", 0);
    e.SetReal("ZEditSichererZOffset", 5);
    e.SetReal("ZEditBWPruefOffset", J.Offset);
    auto& w = d.Werkzeuge().StringGridW;
    for (const auto& [tool, dia] : J.Added)
        w.push_back({"Sweep " + dia, tool, dia, "12000", "300", "1200", "0", "2"});
    for (const auto& [tool, dia] : J.PreDia)
        for (auto& zeile : w)
            if (zeile[1] == tool)
                zeile[2] = dia;
    d.LadeDXF(J.Dxf);

    // One level per tool, in the order the picks name them; each pick goes into its tool's level. A tool named
    // "OFF:T" gets a level of its own with tool T whose tool box is unticked.
    auto& a = d.Auftrag();
    std::map<std::string, int> level;
    std::vector<std::string> order;
    for (const TPick& p : J.Picks)
        if (level.emplace(p.Tool, int(order.size())).second)
            order.push_back(p.Tool);
    std::vector<int> selLevel(J.Picks.size(), -1), selNr(J.Picks.size(), -1);
    std::vector<const veltocam::drawing::TSelectListData*> sels(J.Picks.size(), nullptr);
    for (std::size_t l = 0; l < order.size(); ++l) {
        if (l > 0)
            d.NeueEbene();
        a.Felder.ZEditStart0 = J.Top;
        a.Felder.ZEditEnde0 = J.Bottom;
        const bool off = order[l].rfind("OFF:", 0) == 0;
        a.Felder.ComboBoxE[0] = off ? order[l].substr(4) : order[l];
        a.Felder.CheckBoxE[0] = !off;
        a.Felder.ZEditE[0] = J.Infeed;
        a.Felder.SpinEditE[0] = J.Count;
        a.SetzeVonFeldernEbenenDaten(a.AktEbeneIndex());
        for (std::size_t i = 0; i < J.Picks.size(); ++i) {
            const TPick& p = J.Picks[i];
            if (p.Tool != order[l])
                continue;
            a.Parameter.ToolBarB1 = p.Button;
            a.Parameter.ComboBoxSSV = p.LeadIn;
            a.Parameter.CheckBoxSelG41G42AlsG40 = p.AlsG40;
            const auto& ebene = *a.EbenenList.at(std::size_t(a.AktEbeneIndex()));
            const std::size_t vorher = ebene.Selektionen.size();
            d.KetteWaehlen(p.X, p.Y);
            if (ebene.Selektionen.size() == vorher + 1) {
                selLevel[i] = a.AktEbeneIndex() + 1;
                selNr[i] = int(vorher) + 1;
                sels[i] = ebene.Selektionen.back().get();
            }
        }
    }
    // Pockets cleared as the buttons "Tasche" and "Insel" do, on the level of their pick.
    for (const TJob::TPocket& p : J.Pockets) {
        const std::size_t i = std::size_t(p.Pick);
        std::size_t passes = 0;
        if (i < J.Picks.size() && selLevel[i] > 0) {
            auto& ebene = *a.EbenenList.at(std::size_t(selLevel[i] - 1));
            veltocam::drawing::TSelectListData* s = ebene.Selektionen.at(std::size_t(selNr[i] - 1)).get();
            const auto it = std::find_if(ebene.Selektionen.begin(), ebene.Selektionen.end(),
                                         [&](const auto& q) { return q.get() == s; });
            const int index = int(it - ebene.Selektionen.begin());
            ebene.AktSelektion = index;
            s->Schnittbreite = p.Width;
            auto& u = d.WerkzeugbahnUmgebung();
            u.Einstellungen.SpinButtonAktEbene = selLevel[i] - 1;
            if (p.Kind == 2)
                veltocam::toolpath::BerechneSelectArtKonturFreiParallelInsel(u, a.Fenster, *s, selLevel[i] - 1, index, true);
            else
                veltocam::toolpath::BerechneSelectArtKonturFreiParallel(u, a.Fenster, *s, selLevel[i] - 1, index);
            if (!s->TaschenListe)
                s->TascheBerechnet = 0;
            passes = s->TaschenListe ? s->TaschenListe->size() : 0;
            // "Insel" moves the pocket in front of its islands: the picks follow their selections.
            for (std::size_t k = 0; k < J.Picks.size(); ++k)
                if (selLevel[k] == selLevel[i])
                    for (std::size_t n = 0; n < ebene.Selektionen.size(); ++n)
                        if (ebene.Selektionen[n].get() == sels[k])
                            selNr[k] = int(n) + 1;
        }
        Out << "@@POCKET " << p.Pick << ' ' << passes << '\n';
    }
    if (J.DupCount > 0) {
        e.SetBool("CheckBoxW7", true);
        e.SetBool("CheckBoxW7S", true);
        e.SetInteger("SpinEditW7A", J.DupCount);
        e.SetInteger("SpinEditW7S", J.DupColumns);
        e.SetReal("ZEditW7X", J.DupX);
        e.SetReal("ZEditW7Y", J.DupY);
    }
    Out << "@@ELEMENTS " << d.Zeichnung().Elemente.size() << '\n';
    for (const auto& [tool, dia] : J.Dia)
        for (auto& zeile : w)
            if (zeile[1] == tool) {
                Out << "@@PICKTOOL " << tool << ' ' << zeile[2] << '\n';
                zeile[2] = dia;
            }
    for (std::size_t i = 0; i < J.Picks.size(); ++i) {
        int typ = -1;
        std::size_t n = 0;
        if (selLevel[i] > 0) {
            const auto& s = *a.EbenenList.at(std::size_t(selLevel[i] - 1))->Selektionen.at(std::size_t(selNr[i] - 1));
            typ = s.Befehlstyp;
            n = s.EntryListe ? s.EntryListe->size() : 0;
        }
        Out << "@@SEL " << i << ' ' << selLevel[i] << ' ' << selNr[i] << ' ' << (typ < 0 ? "none" : TypeName(typ))
            << ' ' << n << '\n';
    }
    for (std::size_t r = 1; r < w.size(); ++r)
        if (!w[r][1].empty())
            Out << "@@TOOL " << w[r][1] << ' ' << w[r][2] << '\n';
    if (J.Format >= 0)
        e.SetInteger("SpinEditBZahlenformat", J.Format);
    for (const auto& [n, text] : J.Vorlagen) {
        std::string crlf;
        for (const char ch : text)
            crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        if (n == veltocam::contour::vorlage::Kopf)
            d.Vorlagen().Memo1KopfAktuell.Text = crlf;
        else
            d.Vorlagen().Vorlagen.at(std::size_t(n)).Text = crlf;
    }
    const auto begin = std::chrono::steady_clock::now();
    const auto start = d.Start();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    Out << "@@TIME " << took.count() << '\n';
    Out << "@@ASKED " << q.Asked << '\n';
    for (const std::string& f : q.Other)
        Out << "@@QUESTION " << f << '\n';
    if (!start.Lauf.Fehler.empty())
        Out << "@@ERROR " << start.Lauf.Fehler << '\n';
    for (const std::string& f : q.Errors)
        Out << "@@ERROR " << f << '\n';
    for (const std::string& t : start.Lauf.Warnungen)
        Out << "@@WARN\n" << t << "\n@@ENDWARN\n";
    Out << "@@NC\n";
    for (const std::string& z : d.Programm)
        Out << z << '\n';
    Out << "@@ENDNC\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: nc_sweep_driver VORLAGEN-folder < jobs > results\n";
        return 2;
    }
    const std::string vorlagen = argv[1];
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        TJob j;
        try {
            j = ParseJob(line);
        } catch (const std::exception& ex) {
            std::cerr << "bad job line: " << ex.what() << '\n';
            return 2;
        }
        std::cout << "@@JOB " << j.Id << "\n@@BEGIN" << std::endl; // flushed: a crash names its job
        std::ostringstream out;
        std::string status = "ok";
        try {
            RunJob(j, vorlagen, out);
        } catch (const std::exception& ex) {
            status = std::string("exception ") + ex.what();
        } catch (...) {
            status = "exception (unknown)";
        }
        std::cout << out.str() << "@@STATUS " << status << "\n@@ENDJOB" << std::endl;
    }
    return 0;
}
