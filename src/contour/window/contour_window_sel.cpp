/*
 * Carries converter settings, variants, template texts and engraving items between the contour
 * window's widgets and the document, for reading and saving variant files and SEL projects. The
 * document owns the variant list, the templates and the settings sections; TKonturSel works on
 * them by reference and hooks its own callbacks into the sections while it lives. Before saving,
 * panel and memo contents are pulled into the model; after reading, the model is pushed out
 * through nachEinstellungen. The flags fuellt_ and fuelltMemos_ mark such pushes, so the change
 * signals they cause are not taken for input. SelEinsetzen must run before the box accessors are
 * used, as it creates the variant box.
 */
#include "contour/window/contour_window_sel.h"
#include "contour/document/contour_document.h"
#include "contour/window/contour_window_page_fields.h"

#include "components/language.h"
#include "job/machining_job.h"
#include "contour/project/sel_project.h"
#include "contour/project/sel_settings.h"
#include "contour/project/variants.h"
#include "contour/project/template_files.h"
#include "contour/project/variant_file.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_levels.h"
#include "contour/window/contour_window_levels_tree.h"
#include "contour/window/contour_window_save.h"
#include "contour/window/contour_window_memo_page.h"
#include "contour/window/contour_window_template_page.h"
#include "contour/window/contour_window_tool_grid.h"
#include "contour/window/engraving_page.h"
#include "platform/codepage.h"
#include "platform/date_utilities.h"
#include "platform/error_hook.h"
#include "platform/ini_file.h"
#include "platform/program_paths.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/passwords.h"
#include "shell/placement.h"
#include "shell/window_registry.h"

#include <QComboBox>
#include <QFont>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include <ctime>
#include <stdexcept>

namespace veltocam::contour {

namespace {

// Model and settings hold cp1252 bytes, the widgets QStrings; texts cross that border through this
// pair.
QString SelZuQ(const std::string& cp1252) { return platform::cp1252ZuQString(cp1252); }
std::string SelAusQ(const QString& text) { return platform::qStringZuCp1252(text); }

std::filesystem::path SelVorlagenOrdner()
{
    return platform::ProgrammPfadOrdner(platform::PfadVorlagen);
}

// The Masterlayout memos of the window in the order of the project file.
constexpr const char* SelMasterlayoutNamen[MasterlayoutAnzahl] = {
    "Memo1Kopf",        "Memo1KopfAktuell", "Memo1Haupt",           "Memo1Fuss",
    "Memo1Werkz",       "Memo1Planfr",      "Memo1Schriftfeld",     "Memo1BeschriftungKopf",
    "Memo1BeschriftungFuss", "MemoVorG0",   "MemoNachG0",           "MemoVorRX",
    "MemoVorRY"};

// Changes a to z only, whatever the locale: "nc" becomes "NC", while cp1252 umlauts stay as they
// are.
std::string SelGross(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The NC extension (without its point) of the CNC file filter.
std::string SelStandardEndung(const std::string& CNCFilter)
{
    // The empty case is split off because substr(1) on an empty string throws out_of_range. ".NC"
    // gives "NC".
    const std::string e = FilterErsteEndung(CNCFilter);
    return e.empty() ? std::string() : e.substr(1);
}

} // namespace

// The variant commands ask the window through this adapter; variants, templates and the
// project's settings sections are the document's.
struct TKonturSel::TInnen final : IVariantenFenster {
    // Members are initialised in the order of their declaration, so Varianten is bound before
    // VariantenBefehle receives it. The default extension is worked out once here for the
    // commands; LeseKonverterEinstelungen works it out afresh from the filter of the moment.
    TInnen(TKonturSel& Sel, TVELTOKontur& Fenster)
        : S(Sel), F(Fenster), Varianten(F.Dokument->Varianten()), Masterlayout(F.Dokument->Vorlagen()),
          Einstellungen(F.Dokument->ProjektEinstellungen()),
          VariantenBefehle(SelVorlagenOrdner(), *this, Varianten, SelStandardEndung(F.Dokument->LadeVorgaben().CNCFilter))
    {
    }
    TKonturSel& S;
    TVELTOKontur& F;
    TVariantenListe& Varianten;
    TVorlagenMemos& Masterlayout;
    TSelEinstellungen& Einstellungen;
    TVarianten VariantenBefehle;
    // The document's own variant reading, back in place when the part goes.
    std::function<void(const std::string&)> DokumentVarianteLaden;

    bool AdminRechteOK() override { return shell::PasswortAdminRechteOK(&F); }
    bool Bestaetigung(const std::string& Text, const std::string& Ja, const std::string& Nein) override
    {
        // Frage returns the position of the pressed button, so 0 is Ja. The default is 1, so a box
        // that ends without a choice counts as Nein.
        return S.Frage(SelZuQ(Text), {SelZuQ(Ja), SelZuQ(Nein)}, 1) == 0;
    }
    std::optional<std::filesystem::path> SpeichernDialog(const std::string& Filter,
                                                         const std::filesystem::path& Vorschlag) override
    {
        // The window's save dialog (it asks before replacing a file).
        if (!F.Speichern || !F.Speichern->Dialog)
            return std::nullopt;
        const std::optional<QString> name =
            F.Speichern->Dialog(FilterFuerDialog(SelZuQ(Filter)), QFile::decodeName(QByteArray::fromStdString(
                                                                      Vorschlag.string())));
        // An empty name is treated like a cancelled dialog.
        if (!name || name->isEmpty())
            return std::nullopt;
        return std::filesystem::path(QFile::encodeName(*name).toStdString());
    }
    void LeseKonverterEinstelungen(const std::filesystem::path& Datei) override { S.LeseKonverterEinstelungen(Datei); }
    void SichereKonverterEinstelungen(const std::filesystem::path& Datei, const std::string& Name) override
    {
        S.SichereKonverterEinstelungen(Datei, Name);
    }
    void NachVariantenWahl() override { S.NachVariantenWahl(); }
    void SetzeMemoKopfDaten() override { S.SetzeMemoKopfDaten(); }
};

TKonturSel::TKonturSel(TVELTOKontur& Fenster)
    : f_(Fenster), innen_(std::make_unique<TInnen>(*this, Fenster))
{
    TSelEinstellungen& e = innen_->Einstellungen;
    e.VorlagenOrdner = SelVorlagenOrdner();
    // Set aside before the next assignment replaces it; the destructor moves it back.
    innen_->DokumentVarianteLaden = e.VarianteLaden;
    e.VarianteLaden = [this](const std::string& name) {
        LeseKonverterEinstelungen(innen_->VariantenBefehle.VariantenDatei(name));
    };
    e.Anzeigen = [this] { nachEinstellungen(); };
    // The order matters: the items read first become the rows of the panel, then the grid texts
    // are taken from those rows. The other way round the settings would keep the texts of the old
    // rows.
    e.BeschriftungenGelesen = [this] {
        beschriftungenAusModell();
        gitterInEinstellungen();
    };
    // The grid is looked up at call time, as the window may have none.
    e.WerkzeugeComboBoxenSetzen = [this] {
        if (f_.WerkzeugGitter)
            f_.WerkzeugGitter->TabelleNeu();
    };
    // Returns the index of the pressed button within knoepfe: with {"Ja", "Nein"}, Ja gives 0 and
    // Nein gives 1. If the box ends with none of them, the result is standard.
    Frage = [this](const QString& text, const QStringList& knoepfe, int standard) {
        QMessageBox box(QMessageBox::Warning, f_.windowTitle(), text, QMessageBox::NoButton, &f_);
        box.setObjectName(QStringLiteral("SelWarnungen"));
        QList<QAbstractButton*> liste;
        for (const QString& k : knoepfe)
            liste << box.addButton(k, QMessageBox::ActionRole);
        // The downcast holds because addButton with a text and a role returns a QPushButton.
        if (standard >= 0 && standard < liste.size())
            box.setDefaultButton(static_cast<QPushButton*>(liste[standard]));
        box.exec();
        const int i = liste.indexOf(box.clickedButton());
        return i < 0 ? standard : i;
    };
}

TKonturSel::~TKonturSel()
{
    // The document's settings sections outlive the part: they go back to the document's own
    // variant reading and lose the part's refreshes.
    TSelEinstellungen& e = innen_->Einstellungen;
    // The hooks set in the constructor capture this and must not be called once the part is gone.
    // innen_ can still be used here, since members are destroyed after the destructor's body.
    e.VarianteLaden = std::move(innen_->DokumentVarianteLaden);
    e.Anzeigen = nullptr;
    e.BeschriftungenGelesen = nullptr;
    e.WerkzeugeComboBoxenSetzen = nullptr;
}

std::string TKonturSel::VarianteText() const
{
    return innen_->Varianten.Text();
}

// ---- variants ----

void TKonturSel::boxAusListe()
{
    if (ComboBoxVariante == nullptr)
        return;
    // The first addItem into an empty box already selects row 0 and signals it. With fuellt_ set,
    // ComboBoxVarianteChange ignores this and the other changes below; otherwise filling the box
    // would count as choosing a variant. The earlier value is put back at the end, so a nested
    // call does not lift the mark too soon.
    const bool vorher = fuellt_;
    fuellt_ = true;
    ComboBoxVariante->clear();
    for (const std::string& v : innen_->Varianten.Eintraege)
        ComboBoxVariante->addItem(SelZuQ(v));
    ComboBoxVariante->setCurrentIndex(innen_->Varianten.ItemIndex);
    fuellt_ = vorher;
    // The document's load defaults get a copy of the same list and index, so they have to be
    // refreshed whenever the list changes. The extensions are kept one by one and also run
    // together, both in capitals: "nc" and "txt" give "NC", "TXT" and the text "NCTXT".
    TLadeVorgaben& l = f_.Dokument->LadeVorgaben();
    l.Varianten = innen_->Varianten.Eintraege;
    l.VariantenEndungen.clear();
    l.VariantenEndungenText.clear();
    for (const std::string& e : innen_->VariantenBefehle.VariantenEndungen) {
        l.VariantenEndungen.push_back(SelGross(e));
        l.VariantenEndungenText += SelGross(e);
    }
    l.AktVariante = innen_->Varianten.ItemIndex;
}

void TKonturSel::VariantenFuellen()
{
    // Remembered before the list is refilled. If a variant was chosen and is no longer found, the
    // index stays negative instead of jumping to another variant; the fallback below is for the
    // case that nothing had been chosen.
    const std::string gewaehlt = innen_->Varianten.Text();
    innen_->VariantenBefehle.ComboBoxVarianteDropDown();
    // Without a chosen variant the shipped one is taken, else the first of the list.
    if (innen_->Varianten.ItemIndex < 0 && !innen_->Varianten.Eintraege.empty() && gewaehlt.empty() &&
        !innen_->Varianten.Waehle(StandardVariante))
        innen_->Varianten.ItemIndex = 0;
    boxAusListe();
}

void TKonturSel::VarianteSpeichern1Click()
{
    // The command works on the variant list, not on the box, so the box and the load defaults are
    // rebuilt from the list afterwards. The same holds for saving under a name and for deleting.
    innen_->VariantenBefehle.VarianteSpeichern1Click();
    boxAusListe();
}

void TKonturSel::VarianteSpeichernUnterClick()
{
    innen_->VariantenBefehle.VarianteSpeichernUnterClick();
    boxAusListe();
}

void TKonturSel::VarianteLoeschen1Click()
{
    innen_->VariantenBefehle.VarianteLoeschen1Click();
    boxAusListe();
}

void TKonturSel::ComboBoxVarianteChange(int index)
{
    // The change comes from boxAusListe, not from the user.
    if (fuellt_)
        return;
    // The command gets no index, so the choice must be in the list before it runs.
    innen_->Varianten.ItemIndex = index;
    f_.Dokument->LadeVorgaben().AktVariante = index;
    innen_->VariantenBefehle.ComboBoxVarianteChange();
}

void TKonturSel::LeseKonverterEinstelungen(const std::filesystem::path& Datei)
{
    TKonturEinstellungsModell& m = f_.Einstellungen();
    const platform::IniDatei ini(Datei);
    // The namespace is needed: the unqualified name would find this method instead of the free
    // function. The default extension still comes from the filter in effect before this variant.
    const TVariantenLeseErgebnis e = contour::LeseKonverterEinstelungen(
        ini, KonverterSektion, m, f_.Dokument->Werkzeuge(), SelStandardEndung(f_.Dokument->LadeVorgaben().CNCFilter));
    // After a message the method stops here: templates, CNC filter and widgets are not refreshed.
    if (!e.Meldung.empty()) {
        shell::MessageDlg(SelZuQ(e.Meldung), shell::mtError, QMessageBox::Ok);
        return;
    }
    // With an automatic zero point the offsets in effect stay in the fields.
    if (m.GetInteger("ComboBoxNullPunkteAutoErkennen") > 0) {
        m.SetReal("ZEditOffsetX", f_.Dokument->NullpunktOffsetX);
        m.SetReal("ZEditOffsetY", f_.Dokument->NullpunktOffsetY);
        m.SetReal("ZEditOffsetZ", f_.Dokument->NullpunktOffsetZ);
    }
    // The template files and the filter go by the variant's name, which is the file name without
    // folder and extension.
    const std::string name = platform::utf8ZuCp1252(Datei.stem().string());
    LadeMemoTexte(SelVorlagenOrdner(), name, innen_->Masterlayout);
    masterlayoutInMemos();
    // Must follow the reading, because EditBExt has just come from the variant file.
    f_.Dokument->LadeVorgaben().CNCFilter = CNCFilterFuerVariante(name, m.GetText("EditBExt"));
    nachEinstellungen();
    beschriftungenAusModell();
}

void TKonturSel::SichereKonverterEinstelungen(const std::filesystem::path& Datei, const std::string& Name)
{
    // The file is written from the model, so the rows of the engraving panel have to be in it
    // first. The template texts are likewise fetched from the memos before SichereMemoTexte writes
    // them.
    beschriftungenInModell();
    platform::IniDatei ini(Datei, false);
    contour::SichereKonverterEinstelungen(ini, KonverterSektion, f_.Einstellungen(), f_.Dokument->Werkzeuge());
    ini.UpdateFile();
    masterlayoutAusMemos();
    SichereMemoTexte(SelVorlagenOrdner(), Name, innen_->Masterlayout, f_.Einstellungen().GetBool("CheckBoxBZuLz"));
}

void TKonturSel::SetzeMemoKopfDaten()
{
    // Slot 1 is Memo1KopfAktuell, by the order of SelMasterlayoutNamen; the two must stay in step.
    QPlainTextEdit* memo = memos_[1];
    if (!memo)
        return;
    // masterlayoutInMemos below writes the templates back into the memos, so their present
    // contents are taken over first.
    masterlayoutAusMemos();
    const TKonturEinstellungsModell& m = f_.Einstellungen();
    TKopfDaten d;
    d.EditBVorsatz = m.GetText("EditBVorsatz");
    d.ComboBoxVariante = innen_->Varianten.Text();
    d.KommentarEnde = m.GetText("EditBEnde");
    // A date text that has been set has priority; today's date is used when it is empty.
    d.Datum = platform::DatumTexte().DatumText.empty() ? platform::DatumText(std::time(nullptr))
                                                        : platform::DatumTexte().DatumText;
    TMemo& kopf = innen_->Masterlayout.Memo1KopfAktuell;
    // Filling in the header data is not an edit by the user, so the flag keeps the value it had
    // before.
    const bool geaendert = kopf.Modified;
    contour::SetzeMemoKopfDaten(std::filesystem::path(f_.Dokument->LadeZustand().AktDateiName), d, kopf);
    kopf.Modified = geaendert;
    masterlayoutInMemos();
    memo->setToolTip(SelZuQ(kopf.Hint));
}

void TKonturSel::NachVariantenWahl()
{
    // Has to come first: it shows the templates in the memos, while SetzeMemoKopfDaten begins by
    // reading the memos back over the templates. Swapped, template texts not yet shown would be
    // overwritten by the old memo contents.
    nachEinstellungen();
    SetzeMemoKopfDaten();
    f_.ZeichenAnsicht().DrawDXFImage(false);
}

void TKonturSel::nachEinstellungen()
{
    // Goes one way, from the model and the lists to the widgets. Input that is to survive must
    // have been taken into the model before this is called.
    f_.ControlsAusModell();
    if (f_.WerkzeugGitter)
        f_.WerkzeugGitter->TabelleNeu();
    VorgabenNachEinlesen(f_);
    masterlayoutInMemos();
    boxAusListe();
}

void TKonturSel::beschriftungenInModell()
{
    TBeschriftungsPanel* panel = f_.Teile().Beschriftung;
    // Without a panel the list in the model stays as it is and is not emptied.
    if (panel == nullptr)
        return;
    std::vector<TBeschriftungsEintrag>& liste = f_.Einstellungen().Beschriftungen;
    liste.clear();
    // Rows without an object are left out, so the list can be shorter than the panel's.
    for (const auto& zeile : panel->Modell().Liste)
        if (zeile.Objekt != nullptr)
            liste.push_back({zeile.Objekt->Text, zeile.Objekt->Parameter});
}

void TKonturSel::beschriftungenAusModell()
{
    TBeschriftungsPanel* panel = f_.Teile().Beschriftung;
    if (panel == nullptr)
        return;
    // Takes the reverse way of beschriftungenInModell: what was stored there from Parameter comes
    // back here as Einst.
    std::vector<std::pair<std::string, std::string>> eintraege;
    for (const TBeschriftungsEintrag& e : f_.Einstellungen().Beschriftungen)
        eintraege.emplace_back(e.Text, e.Einst);
    panel->BeschriftungenSetzen(eintraege);
}

void TKonturSel::gitterInEinstellungen()
{
    TBeschriftungsPanel* panel = f_.Teile().Beschriftung;
    if (panel == nullptr)
        return;
    const auto& raster = panel->Modell().StringGridB;
    std::vector<std::string>& texte = innen_->Einstellungen.StringGridB;
    texte.clear();
    // Row 0 is skipped, so text r - 1 belongs to row r: a grid of four rows gives three texts. An
    // empty grid gives none, as the loop does not start.
    for (std::size_t r = 1; r < raster.size(); ++r)
        texte.push_back(raster[r][1]);
}

void TKonturSel::gitterAusEinstellungen()
{
    TBeschriftungsPanel* panel = f_.Teile().Beschriftung;
    if (panel == nullptr)
        return;
    auto& raster = panel->Modell().StringGridB;
    const std::vector<std::string>& texte = innen_->Einstellungen.StringGridB;
    bool anders = false;
    // Ends with the shorter side. With rows 1 to 4 and two texts, rows 1 and 2 are set and rows 3
    // and 4 keep what they have.
    for (std::size_t r = 1; r < raster.size() && r <= texte.size(); ++r)
        if (raster[r][1] != texte[r - 1]) {
            raster[r][1] = texte[r - 1];
            anders = true;
        }
    // Away from the engraving page the strokes are built from the grid's texts.
    if (anders)
        panel->EditZTextChange();
}

void TKonturSel::masterlayoutAusMemos()
{
    for (int n = 0; n < MasterlayoutAnzahl; ++n)
        memoGeaendert(n);
}

void TKonturSel::memoGeaendert(int n)
{
    QPlainTextEdit* m = memos_[static_cast<std::size_t>(n)];
    // While masterlayoutInMemos fills a memo, its signals must not write back. setPlainText clears
    // the modified mark, and taking that over would lose the Modified value which is about to be
    // restored.
    if (m == nullptr || fuelltMemos_)
        return;
    TMemo& memo = MasterlayoutMemo(innen_->Masterlayout, n);
    // Qt's editor separates lines with a plain \n, the templates with \r\n: "A\nB" is stored as
    // "A\r\nB". masterlayoutInMemos turns it back.
    memo.Text = SelAusQ(m->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    memo.Modified = m->document()->isModified();
}

void TKonturSel::masterlayoutInMemos()
{
    const bool vorher = fuelltMemos_;
    fuelltMemos_ = true;
    for (int n = 0; n < MasterlayoutAnzahl; ++n)
        if (QPlainTextEdit* m = memos_[static_cast<std::size_t>(n)]) {
            const TMemo& memo = MasterlayoutMemo(innen_->Masterlayout, n);
            const QString text = SelZuQ(memo.Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            // Compared first, because setPlainText drops the undo history and moves the cursor
            // even when the text is the same.
            if (m->toPlainText() != text)
                m->setPlainText(text);
            // Must come after setPlainText, which resets the mark.
            m->document()->setModified(memo.Modified);
        }
    fuelltMemos_ = vorher;
}

void TKonturSel::BindeMasterlayoutMemos()
{
    // The memos are settings: their object names are the keys of the project file and the
    // variant's template files, so the frame's template memos are put in that order by name once, here.
    for (int n = 0; n < MasterlayoutAnzahl; ++n) {
        // Stays null when no template memo has this name. Such a slot is passed over by the
        // transfers in both directions.
        QPlainTextEdit* m = nullptr;
        for (std::size_t i = 0; i < TextVorlagenAnzahl && m == nullptr; ++i)
            if (QPlainTextEdit* v = f_.Teile().Vorlagen ? f_.Teile().Vorlagen->Memo(static_cast<TTextVorlage>(i)) : nullptr;
                v != nullptr && v->objectName() == QLatin1String(SelMasterlayoutNamen[n]))
                m = v;
        memos_[static_cast<std::size_t>(n)] = m;
        if (m == nullptr)
            continue;
        // The slot number is captured, so a signal updates just its own template. Verbindungen is
        // the context object: when it is destroyed, the connection ends.
        QObject::connect(m, &QPlainTextEdit::textChanged, &Verbindungen, [this, n] { memoGeaendert(n); });
        // The modified mark can change without a change of text, which textChanged would not
        // report.
        QObject::connect(m->document(), &QTextDocument::modificationChanged, &Verbindungen,
                         [this, n] { memoGeaendert(n); });
    }
    // The first transfer goes from the memos to the templates, so the texts the memos already hold
    // become the starting state.
    masterlayoutAusMemos();
}

TVariantenListe& TKonturSel::Varianten()
{
    return innen_->Varianten;
}

TVorlagenMemos& TKonturSel::Masterlayout()
{
    return innen_->Masterlayout;
}

TSelEinstellungen& TKonturSel::ProjektEinstellungen()
{
    return innen_->Einstellungen;
}

// ---- the project ----

bool TKonturSel::ProjektSichern(const std::string& Datei)
{
    // The project is written from the settings, so the panel's rows and grid texts are gathered
    // first.
    beschriftungenInModell();
    gitterInEinstellungen();
    TKonturDokument& d = *f_.Dokument;
    d.Fenstertitel = SelAusQ(f_.windowTitle());
    return d.SpeichereProjekt(std::filesystem::path(QFile::encodeName(SelZuQ(Datei)).toStdString()));
}

void TKonturSel::ProjektLaden(const std::string& Datei)
{
    TKonturEinstellungsModell& m = f_.Einstellungen();
    TKonturAuftrag& a = f_.Dokument->Auftrag();
    TKonturDokument& d = *f_.Dokument;
    d.Fenstertitel = SelAusQ(f_.windowTitle());
    // The grid's rows as they are: a file without engraving items keeps them and its grid texts
    // land there; with items the rows are those of the items read.
    gitterInEinstellungen();
    // What was read is shown also when the reading failed half-way; the failure goes on to
    // the loading command, which reports it.
    struct TNachLesen {
        TKonturSel& S;
        TKonturEinstellungsModell& M;
        TKonturAuftrag& A;
        ~TNachLesen()
        {
            // A destructor is noexcept by default, so an exception leaving it would end the
            // program. It is reported here, and an exception from the reading itself travels on
            // undisturbed.
            try {
                // Warnings, variant and offsets of the file are the document's load state.
                S.gitterAusEinstellungen();
                S.nachEinstellungen();
                A.SetzeLabelAktEbene();
                A.SetzeLabelAktSelektion();
                A.CheckBoxAlleEbenenZClick();
                // The levels came in as a whole: the tree gets a row for every level and
                // selection at once, the fields and the counter show the current level.
                S.ebenenAnzeigen();
            } catch (...) {
                platform::AusnahmeBerichten("Kontur: Projekt anzeigen");
            }
        }
    } nachLesen{*this, m, a};
    // nachLesen was declared before this call, so its destructor runs whether the reading returns
    // or throws. It runs at the end of the scope: a statement added after this one would still
    // find the window not refreshed.
    d.LeseProjekt(std::filesystem::path(Datei));
}

void TKonturSel::ebenenAnzeigen()
{
    // The tree may be missing; the fields are shown in either case.
    if (TEbenenBaum* baum = EbenenBaumVon(f_))
        baum->TabelleEbenenSetzeNodeBaum();
    EbenenFelderZeigen(f_);
}

void TKonturSel::WarnungenZeigen()
{
    if (f_.Dokument->Laden.Warnungen.empty())
        return;
    auto text = [this](int n, const char* deutsch) { return components::GetSprachText(&f_, n, QString::fromUtf8(deutsch)); };
    QString zeilen;
    for (const std::string& w : f_.Dokument->Laden.Warnungen)
        zeilen += SelZuQ(w) + QLatin1Char('\n');
    zeilen.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // zeilen already holds the texts. Clearing them before the question means the same warnings
    // are not shown again by a later call, also when the user just presses OK.
    f_.Dokument->Laden.Warnungen.clear();
    const QString frage = text(169, "SEL Datei laden, folgende Info/Warnungen sind erkannt worden!") +
                          QStringLiteral("\n\n") +
                          text(170, "Mit dem Bestätigen auf \"Editor\" wird diese Meldung in dem Editor geöffnet.") +
                          QStringLiteral("\n\n") + zeilen;
    // Button 0 is OK and ends here. Editor is the default, so a box that ends without a choice
    // opens the editor as well.
    if (Frage(frage, {text(171, "OK"), text(172, "Editor")}, 1) == 0)
        return;
    // The editor is a convenience: whatever goes wrong there leaves the load as it is.
    try {
        // Made as every editor is (deleted when closed, known to the window bar); without an
        // editor in the program it has said "not available yet".
        QWidget* editor = shell::TextEditorErzeugen();
        // The cast of a null pointer gives null, and deleting null does nothing. One branch
        // therefore covers both no editor at all and a widget that does not offer ITextEditor.
        auto* schnittstelle = dynamic_cast<shell::ITextEditor*>(editor);
        if (schnittstelle == nullptr) {
            delete editor;
            return;
        }
        schnittstelle->SetzeText(zeilen, f_.Teile().DXF->Schrift());
        editor->show();
    } catch (...) {
        platform::AusnahmeBerichten("Kontur: SEL-Warnungen im Editor");
    }
}

void TKonturSel::Zuruecksetzen()
{
    TKonturEinstellungsModell& m = f_.Einstellungen();
    f_.Dokument->Laden.SELVariante = SelOhneVariante;
    f_.Dokument->Laden.OffsetAusSEL = false;
    f_.Dokument->Laden.Warnungen.clear();
    // Must come before the variant is read again below. With ComboBoxNullPunkteAutoErkennen above
    // 0, LeseKonverterEinstelungen copies these three values into the offset fields, and the
    // offsets of the previous file would return.
    f_.Dokument->NullpunktOffsetX = f_.Dokument->NullpunktOffsetY = f_.Dokument->NullpunktOffsetZ = 0;
    for (const char* n : {"ZEditOffsetX", "ZEditOffsetY", "ZEditOffsetZ"})
        m.SetReal(n, 0);
    if (ComboBoxNullPunkte)
        ComboBoxNullPunkte->clear();
    TKonturAuftrag& auftrag = f_.Dokument->Auftrag();
    auftrag.Zeichnung = &f_.ZeichenAnsicht().Zeichnung();
    auftrag.GebeSpeicherEbenenListFrei(true);
    auftrag.GebeSpeicherEbenenListFreiCNC(true);
    auftrag.Fenster.SelektionsZaehler = 1;
    // The chosen variant is read again, so every load starts from its settings.
    const std::string variante = innen_->Varianten.Text();
    std::error_code fehler;
    // The overload with an error code does not throw; a path that cannot be checked counts as no
    // file. Then, as with no variant chosen, the controls are just refreshed from the model.
    if (!variante.empty() && std::filesystem::is_regular_file(innen_->VariantenBefehle.VariantenDatei(variante), fehler))
        LeseKonverterEinstelungen(innen_->VariantenBefehle.VariantenDatei(variante));
    else
        f_.ControlsAusModell();
}

std::filesystem::path TKonturSel::VariantenDatei(const std::string& Name) const
{
    return innen_->VariantenBefehle.VariantenDatei(Name);
}

void TKonturSel::EditBExtExit()
{
    const auto* feld = qobject_cast<const QLineEdit*>(f_.ControlVon(QStringLiteral("EditBExt")));
    // The text in the field is taken directly, without surrounding blanks; the model's value
    // stands in when the window has no such field.
    const std::string endung = feld != nullptr ? SelAusQ(feld->text().trimmed()) : f_.Einstellungen().GetText("EditBExt");
    const std::string nc = f_.Speichern ? f_.Speichern->MemoDateiName(TSpeicherMemo::NCP) : std::string();
    const TEndungsFeldErgebnis e = contour::EditBExtExit(endung, VarianteText(), nc);
    f_.Dokument->LadeVorgaben().CNCFilter = e.CNCFilter;
    // An NC memo without a file name does not get one here, and an unchanged name is not set
    // again.
    if (f_.Speichern && !nc.empty() && e.NCDateiName != nc)
        f_.Speichern->SetzeMemoDateiName(TSpeicherMemo::NCP, e.NCDateiName);
}

std::vector<std::string> TKonturSel::VariantenEintraege() const
{
    // Reads the box itself and so needs the one SelEinsetzen creates.
    std::vector<std::string> eintraege;
    for (int i = 0; i < ComboBoxVariante->count(); ++i)
        eintraege.push_back(platform::qStringZuCp1252(ComboBoxVariante->itemText(i)));
    return eintraege;
}

// Is -1 when nothing is chosen in the box.
int TKonturSel::VariantenIndex() const { return ComboBoxVariante->currentIndex(); }

std::string TKonturSel::GewaehlteVariante() const
{
    // This is the box's choice, while VarianteText gives the list's. The two can differ after
    // VarianteStillWaehlen, which does not tell the list.
    return platform::qStringZuCp1252(ComboBoxVariante->currentText());
}

void TKonturSel::VariantenVorbelegen(const std::vector<std::string>& namen)
{
    // Fills an empty box only; entries already there are kept.
    if (ComboBoxVariante->count() != 0)
        return;
    // The first addItem selects row 0. Unblocked, that signal would reach ComboBoxVarianteChange
    // and count as a choice. blockSignals returns the previous state, which is restored below.
    const bool still = ComboBoxVariante->blockSignals(true);
    for (const std::string& name : namen)
        ComboBoxVariante->addItem(platform::cp1252ZuQString(name));
    ComboBoxVariante->blockSignals(still);
}

void TKonturSel::VarianteStillWaehlen(int index)
{
    const bool still = ComboBoxVariante->blockSignals(true);
    // An index past the end clears the choice: with three entries, 2 selects the last one and 3
    // becomes -1.
    ComboBoxVariante->setCurrentIndex(index < ComboBoxVariante->count() ? index : -1);
    ComboBoxVariante->blockSignals(still);
}

void SelEinsetzen(TVELTOKontur& f)
{
    f.Sel = std::make_unique<TKonturSel>(f);
    // The lambdas below keep this plain pointer; f.Sel remains the owner, so they may run only as
    // long as it holds this part.
    TKonturSel* s = f.Sel.get();
    // The variant box at the end of the row of buttons above the pages.
    s->ComboBoxVariante = new QComboBox;
    s->ComboBoxVariante->setObjectName(QStringLiteral("ComboBoxVariante"));
    s->ComboBoxVariante->setMinimumContentsLength(12);
    f.InKnopfReihe(s->ComboBoxVariante);
    QObject::connect(s->ComboBoxVariante, &QComboBox::currentIndexChanged, &s->Verbindungen,
                         shell::MitBericht(s->ComboBoxVariante, [s](int i) { s->ComboBoxVarianteChange(i); }));
    if (auto* ext = qobject_cast<QLineEdit*>(f.ControlVon(QStringLiteral("EditBExt"))))
        QObject::connect(ext, &QLineEdit::editingFinished, &s->Verbindungen,
                         shell::MitBericht(ext, [s] { s->EditBExtExit(); }));
    if (TWerkzeugPanel* panel = f.Teile().WerkzeugPanel) {
        // Name and path are worked out at each call, so the tool panel follows a later change of
        // variant.
        panel->AktuelleVariantenDatei = [s] { return s->VariantenDatei(s->VarianteText()); };
        panel->AlleVariantenDateien = [s] {
            std::vector<std::filesystem::path> dateien;
            for (const std::string& name : s->Varianten().Eintraege)
                dateien.push_back(s->VariantenDatei(name));
            return dateien;
        };
    }
    // The memos are bound before the variants are filled in, because templates reach a memo only
    // through its bound slot.
    s->BindeMasterlayoutMemos();
    // The box is already connected here; fuellt_ keeps this filling from acting as a choice.
    s->VariantenFuellen();
    s->BaueNullpunktFelder();
}

// The save command's project goes to the window's project part.
bool TKonturSpeichern::ProjektSichern(const std::string& Datei)
{
    // Without the project part the result is false, the same answer as for a save that did not
    // succeed.
    return f_.Sel != nullptr && f_.Sel->ProjektSichern(Datei);
}

} // namespace veltocam::contour
