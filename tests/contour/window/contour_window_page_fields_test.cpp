// The settings pages of the contour window: every row has a label a user reads (never a key
// name) in German and in English, numbers take only their range, the tool boxes list the tool
// table, and the defaults page's rules run on the page's controls.

#include "components/language.h"
#include "contour/document/contour_document.h"
#include "contour/project/settings_model.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_keys.h"
#include "contour/window/contour_window_levels.h"
#include "contour/window/contour_window_parts.h"
#include "contour/window/contour_window_tool_grid.h"
#include "contour/window/engraving_page.h"
#include "job/machining_job.h"
#include "platform/program_paths.h"
#include "shell/help_window.h"
#include "shell/placement.h"
#include "shell/settings_files.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QSpinBox>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <map>
#include <memory>

#include "example_folder_fixture.h"
#include "qtry_gtest.h"
#include "test_folders.h"
#include "window_controls.h"
#include "window_widgets.h"
#include "window_activation.h"

namespace contour_window_page_fields_test {

using namespace veltocam;
using contour::TVELTOKontur;

// The settings pages by object name.
// The settings pages by object name, then the whole window (tool bars, status line, file list,
// every other page).
const char* const SeitenNamen[] = {"TabSheetVorg", "TabSheetBefehle", "TabSheetBeschr", "TabSheetSelekt",
                                   "VELTOKontur"};

// Texts that read the same in both languages: NC words, units, product and format names.
const QSet<QString> GleicheTexte = {
    "X", "Y", "Z", "I", "J", "R", "G40", "G41 M", "G42 M", "G41 B", "G42 B", "G1", "mm", "Inch", "DXF", "CNC",
    "Mach3", "Hurco HD3", "Offset", "Auto", "Start/End", "Helix", "Info", "G01 Bohrzyklus Intern",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "OK", "X links/unten", "Y links/unten", "Nr.", "%",
    "Text", "Mark", "Ellipse", "Nesting", "Start/E.", "aA", "Filter", "Layer", "Orbit", "XY", "Explorer", "Position in mm", "Attr.", "G81", "G83", "G84", "G74", "G85", "G86", "NC", "SEL", "Z", ", = .", "I J", "D", "H", "T", "F", "S", "M", "Horizontal",
};

// The menus of the file browser's list and folder tree keep German captions in both languages.
const QSet<QString> DeutscheMenueBesitzer = {"OrdnerExplorerVT1", "PathExplorerVT1"};

// Lists of names (fonts), the same in every language.
const QSet<QString> NamensListen = {"FontComboBox1"};

// Trees whose items are the user's data (file names, lines of the NC program): their items are
// not read.
const QSet<QString> DatenBaeume = {"OrdnerExplorerVT1", "TabelleH"};

class Seitenfelder : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell::SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        f = std::make_unique<TVELTOKontur>();
        contour_window_test_files::FensterMitEinerLinie(*f);
    }
    void TearDown() override
    {
        components::SetzeSprache(1);
        f.reset();
        shell::SchliesseIniDateien();
    }

    QWidget* seite(const char* name)
    {
        const QString n = QString::fromLatin1(name);
        return f->objectName() == n ? f.get() : f->findChild<QWidget*>(n);
    }
    template <class T>
    T* feld(const char* name)
    {
        return f->findChild<T*>(QString::fromLatin1(name));
    }

    // Shown unless hidden itself or below a hidden widget; a page of a tab or stack counts as
    // shown (the user reaches it by its tab).
    static bool sichtbar(const QWidget* w, const QWidget* wurzel)
    {
        for (const QWidget* p = w; p != nullptr && p != wurzel; p = p->parentWidget()) {
            const bool seite = p->parentWidget() != nullptr && qobject_cast<QStackedWidget*>(p->parentWidget());
            if (p->isHidden() && !seite)
                return false;
        }
        return true;
    }

    // Every text a user can see below a widget, by the widget (and item) that shows it.
    std::map<QString, QString> texte(QWidget* page)
    {
        std::map<QString, QString> t;
        const auto merke = [&](const QObject* o, const QString& wo, QString text) {
            text.remove(QLatin1Char('&'));
            if (!text.trimmed().isEmpty())
                t[QStringLiteral("%1/%2 %3").arg(o->objectName()).arg(quintptr(o)).arg(wo)] = text.trimmed();
        };
        for (QWidget* w : page->findChildren<QWidget*>()) {
            // A pop-up menu shows when it is called: its entries count.
            if (auto* menue = qobject_cast<QMenu*>(w)) {
                bool deutsch = false;
                for (const QWidget* p = menue; p != nullptr && !deutsch; p = p->parentWidget())
                    deutsch = DeutscheMenueBesitzer.contains(p->objectName());
                if (deutsch)
                    continue;
                for (QAction* a : menue->actions())
                    if (!a->isSeparator() && a->isVisible())
                        merke(a, "entry", a->text().section(QLatin1Char('\t'), 0, 0));
                continue;
            }
            if (!sichtbar(w, page))
                continue;
            merke(w, "hint", w->toolTip());
            if (auto* l = qobject_cast<QLabel*>(w))
                merke(w, "text", l->text());
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                merke(w, "text", b->text());
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                merke(w, "title", g->title());
            else if (auto* c = qobject_cast<QComboBox*>(w); c && !c->isEditable()
                     && !c->property("WerkzeugListe").toBool() && !NamensListen.contains(c->objectName()))
                for (int i = 0; i < c->count(); ++i)
                    merke(w, QStringLiteral("item %1").arg(i), c->itemText(i));
            else if (auto* tabs = qobject_cast<QTabWidget*>(w))
                for (int i = 0; i < tabs->count(); ++i)
                    merke(w, QStringLiteral("tab %1").arg(i), tabs->tabText(i));
            else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model() && !qobject_cast<QHeaderView*>(w)) {
                for (int i = 0; i < v->model()->columnCount(); ++i)
                    merke(w, QStringLiteral("column %1").arg(i),
                          v->model()->headerData(i, Qt::Horizontal).toString());
                // The top-level items of a tree (the folder tree's places, the levels).
                if (qobject_cast<QTreeView*>(w) && !DatenBaeume.contains(w->objectName()))
                    for (int z = 0; z < v->model()->rowCount(); ++z)
                        for (int i = 0; i < v->model()->columnCount(); ++i)
                            merke(w, QStringLiteral("item %1,%2").arg(z).arg(i),
                                  v->model()->index(z, i).data().toString());
            }
        }
        return t;
    }

    // The texts of a settings page with that page on show; for the whole window, every page of
    // both page rows shown in turn (the rules show and hide rows by the page on show).
    std::map<QString, QString> gesehen(const char* name)
    {
        QTabWidget* haupt = fenster_controls::HauptTabsVon(*f);
        QTabWidget* konv = fenster_controls::KonvTabsVon(*f);
        std::map<QString, QString> alle;
        const auto nimm = [&] {
            QApplication::processEvents();
            const auto t = texte(seite(name));
            alle.insert(t.begin(), t.end());
        };
        if (seite(name) != f.get()) {
            haupt->setCurrentWidget(seite("TabSheetKonv"));
            konv->setCurrentWidget(seite(name));
            nimm();
            return alle;
        }
        for (int i = 0; i < haupt->count(); ++i) {
            haupt->setCurrentIndex(i);
            for (int j = 0; j < konv->count(); ++j) {
                konv->setCurrentIndex(j);
                nimm();
            }
        }
        return alle;
    }

    veltocam::testing::TestFolders ordner;
    std::unique_ptr<TVELTOKontur> f;
};

TEST_F(Seitenfelder, EveryTextOfTheSettingsPagesIsALabelInTheActiveLanguage)
{
    QSet<QString> namen;
    for (const auto& s : contour::EinstellungsSchluessel())
        namen << QString::fromLatin1(s.Name);
    for (QObject* o : f->findChildren<QObject*>())
        if (!o->objectName().isEmpty())
            namen << o->objectName();

    std::map<QString, QString> deutsch;
    for (const char* name : SeitenNamen) {
        QWidget* page = seite(name);
        ASSERT_NE(page, nullptr) << name;
        const auto t = gesehen(name);
        EXPECT_GT(t.size(), 3u) << name;
        for (const auto& [wo, text] : t) {
            EXPECT_FALSE(namen.contains(text)) << name << " " << wo.toStdString() << " shows the name "
                                               << text.toStdString();
            deutsch[wo] = text;
        }
    }
    // The page tabs themselves.
    EXPECT_EQ(fenster_controls::KonvTabsVon(*f)->tabText(fenster_controls::KonvTabsVon(*f)->indexOf(seite("TabSheetBefehle"))), "Kon&fig");

    components::SetzeSprache(2);
    for (const char* name : SeitenNamen) {
        for (auto [wo, text] : gesehen(name)) {
            EXPECT_FALSE(namen.contains(text)) << name << " " << wo.toStdString() << " shows the name "
                                               << text.toStdString();
            // A template keyword's row: the keyword is an NC word, only its description counts.
            const auto beschreibung = [](const QString& t) {
                return t.contains(QStringLiteral(" | ")) ? t.section(QStringLiteral(" | "), 1) : t;
            };
            text = beschreibung(text);
            // The zoom display: the format's name and the number.
            if (text.startsWith(QStringLiteral("DXF Zoom ")) || text.startsWith(QStringLiteral("CNC Zoom ")))
                continue;
            const bool umlaut = text.contains(QRegularExpression(QStringLiteral("[äöüÄÖÜß]")));
            const auto alt = deutsch.find(wo);
            const bool gleich = alt != deutsch.end() && beschreibung(alt->second) == text
                                && !GleicheTexte.contains(text)
                                && text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2}")));
            EXPECT_FALSE(umlaut || gleich) << name << " " << wo.toStdString() << " stays German in English: "
                                           << text.toStdString();
        }
    }
    EXPECT_EQ(feld<QLabel>("LabelZEditPlattenStearke")->text(), "Plate thickness (zero point at the bottom)");

    components::SetzeSprache(1);
    EXPECT_EQ(feld<QLabel>("LabelZEditPlattenStearke")->text(), QString::fromUtf8("Plattenstärke (Nullpunkt ist unten)"));
}

TEST_F(Seitenfelder, NumbersTakeOnlyTheirRange)
{
    struct Fall {
        const char* Name;
        int Von;
        int Bis;
    };
    const Fall faelle[] = {{"SpinEditBZahlenformat", 0, 4}, {"SpinEditBFuerendeSt", 1, 100},
                           {"SpinEditW7S", 1, 9999},        {"SpinEditW1", 1, 99999},
                           {"SpinEditW3", 0, 99999},        {"SpinEditZQ", 1, 100}};
    for (const Fall& fall : faelle) {
        auto* s = feld<QSpinBox>(fall.Name);
        ASSERT_NE(s, nullptr) << fall.Name;
        EXPECT_EQ(s->minimum(), fall.Von) << fall.Name;
        EXPECT_EQ(s->maximum(), fall.Bis) << fall.Name;
    }
    // Typed: 5 and -1 are refused, the number format keeps what it had.
    fenster_controls::KonvTabsVon(*f)->setCurrentWidget(seite("TabSheetBefehle"));
    auto* format = feld<QSpinBox>("SpinEditBZahlenformat");
    for (const char* getippt : {"5", "-1"}) {
        format->setFocus();
        format->selectAll();
        QTest::keyClicks(format, QString::fromLatin1(getippt));
        QTest::keyClick(format, Qt::Key_Tab);
        EXPECT_LE(format->value(), 4) << getippt;
        EXPECT_GE(format->value(), 0) << getippt;
        EXPECT_EQ(f->Einstellungen().GetInteger("SpinEditBZahlenformat"), format->value()) << getippt;
    }
    format->setValue(2);
    EXPECT_EQ(f->Einstellungen().GetInteger("SpinEditBZahlenformat"), 2);
    // No negative plate thickness: the minus sign is not taken.
    fenster_controls::KonvTabsVon(*f)->setCurrentWidget(seite("TabSheetVorg"));
    auto* platte = feld<QLineEdit>("ZEditPlattenStearke");
    platte->setFocus();
    platte->selectAll();
    QTest::keyClicks(platte, QStringLiteral("-12"));
    EXPECT_EQ(platte->text(), "12");
}

TEST_F(Seitenfelder, ToolBoxesListTheToolTableAndAChoiceSetsDepthAndCount)
{
    f->Dokument->Werkzeuge().StringGridW.resize(1);
    f->Dokument->Werkzeuge().StringGridW.push_back({"Schrupp", "T1", "10", "", "", "", "3", ""});
    f->WerkzeugGitter->TabelleNeu();
    auto* w1 = feld<QComboBox>("ComboBoxW1");
    ASSERT_NE(w1, nullptr);
    ASSERT_EQ(w1->count(), 1);
    EXPECT_TRUE(w1->itemText(0).startsWith("T1")) << w1->itemText(0).toStdString();
    // An edit of the grid refills every box.
    ASSERT_TRUE(f->WerkzeugGitter->setData(f->WerkzeugGitter->index(1, 1), QStringLiteral("T7")));
    EXPECT_EQ(feld<QComboBox>("ComboBoxW6")->count(), 2);

    f->Einstellungen().SetReal("ZEditPlattenStearke", 20);
    f->Einstellungen().SetReal("ZEditEndtiefe", 0);
    f->ControlsAusModell();
    w1->setCurrentIndex(0);
    EXPECT_EQ(f->Einstellungen().GetText("ComboBoxW1"), "T1");
    EXPECT_EQ(feld<QSpinBox>("SpinEditW1")->value(), 7);
    EXPECT_NEAR(static_cast<double>(f->Einstellungen().GetReal("ZEditW1")), 20.0 / 7, 1e-9);
    // A count typed: the depth follows.
    feld<QSpinBox>("SpinEditW1")->setValue(4);
    EXPECT_DOUBLE_EQ(static_cast<double>(f->Einstellungen().GetReal("ZEditW1")), 5);
    // The tool's infeed depth edited in the table: the choice is applied again.
    ASSERT_TRUE(f->WerkzeugGitter->setData(f->WerkzeugGitter->index(0, 6), QStringLiteral("4")));
    EXPECT_EQ(feld<QSpinBox>("SpinEditW1")->value(), 5);
    EXPECT_DOUBLE_EQ(static_cast<double>(f->Einstellungen().GetReal("ZEditW1")), 4);
}

TEST_F(Seitenfelder, AnUntouchedSingleLevelFollowsThePlateAndALevelWithASelectionKeepsItsDepths)
{
    ASSERT_EQ(f->Dokument->Auftrag().EbenenList.size(), 1u);
    auto& ebene = *f->Dokument->Auftrag().EbenenList.front();
    fenster_controls::KonvTabsVon(*f)->setCurrentWidget(seite("TabSheetVorg"));
    auto* platte = feld<QLineEdit>("ZEditPlattenStearke");
    const auto tippe = [&](const char* text) {
        platte->setFocus();
        platte->setText(QString::fromLatin1(text));
        emit platte->editingFinished();
    };
    tippe("25");
    EXPECT_DOUBLE_EQ(ebene.StartZ, 25.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(f->Einstellungen().GetReal("ZEditRohPlattenStearke")), 25.0)
        << "an untyped raw plate follows the plate";

    ebene.Selektionen.push_back(drawing::NeueSelectListData());
    tippe("30");
    EXPECT_DOUBLE_EQ(ebene.StartZ, 25.0) << "a level with a selection keeps its depths";
}

// The engraving follows the defaults page: the engraving tool gives the groove width and the
// text-field height, the plate moves the strokes' start depth, and the grid picks the item.
TEST_F(Seitenfelder, TheEngravingFollowsTheEngravingToolThePlateAndTheGrid)
{
    contour::TBeschriftungsPanel* gravur = f->Teile().Beschriftung;
    ASSERT_NE(gravur, nullptr);
    gravur->BeschriftungenSetzen({{"AB", ""}, {"CD", ""}});
    ASSERT_EQ(gravur->Modell().Anzahl(), 2u);
    fenster_controls::KonvTabsVon(*f)->setCurrentWidget(seite("TabSheetVorg"));
    QApplication::processEvents();

    // A ball cutter of diameter 2 going 1 deep cuts a groove as wide as the ball: 2.
    f->Dokument->Werkzeuge().StringGridW.resize(1);
    f->Dokument->Werkzeuge().StringGridW.push_back({"Gravur", "G1", "2", "", "", "", "1", ""});
    f->WerkzeugGitter->TabelleNeu();
    f->Einstellungen().SetReal("ZEditW4", 0);
    f->ControlsAusModell();
    auto* w4 = feld<QComboBox>("ComboBoxW4");
    ASSERT_NE(w4, nullptr);
    w4->setCurrentIndex(-1);
    w4->setCurrentIndex(0);
    EXPECT_EQ(f->Einstellungen().GetText("ComboBoxW4"), "G1");
    EXPECT_DOUBLE_EQ(static_cast<double>(f->Einstellungen().GetReal("ZEditW4")), 1.0) << "the height rises to the tool's depth";
    EXPECT_NEAR(gravur->ZEditZLD->text().toDouble(), 2.0, 1e-9) << gravur->ZEditZLD->text().toStdString();

    // A new plate: every item starts at the new plate top.
    auto* platte = feld<QLineEdit>("ZEditPlattenStearke");
    platte->setFocus();
    platte->setText(QStringLiteral("27"));
    emit platte->editingFinished();
    for (const auto& e : gravur->Modell().Liste) {
        ASSERT_NE(e.Objekt, nullptr);
        EXPECT_DOUBLE_EQ(static_cast<double>(e.Objekt->Werte[5]), 27.0) << e.Text;
    }

    // A cell chosen or edited in an item's row makes that item current; the focus stays.
    QTableView* gitter = fenster_controls::Control<QTableView>(*f, "StringGridB");
    ASSERT_NE(gitter, nullptr);
    QAbstractItemModel* m = gitter->model();
    struct Fall {
        const char* Was;
        int Zeile, Spalte;
        bool Bearbeiten;
        int Aktuell;
    };
    const Fall faelle[] = {
        {"choose row 2", 1, 0, false, 1}, {"edit row 1", 0, 1, true, 0}, {"choose row 2's text", 1, 1, false, 1}};
    for (const Fall& fall : faelle) {
        gitter->setFocus();
        if (fall.Bearbeiten)
            ASSERT_TRUE(m->setData(m->index(fall.Zeile, fall.Spalte), QStringLiteral("EF"))) << fall.Was;
        else
            gitter->setCurrentIndex(m->index(fall.Zeile, fall.Spalte));
        EXPECT_EQ(gravur->Modell().ItemIndex, fall.Aktuell) << fall.Was;
        EXPECT_EQ(gravur->ListBoxZAB->currentRow(), fall.Aktuell) << fall.Was;
        EXPECT_NE(f->focusWidget(), gravur->EditZText) << fall.Was << ": the focus stays in the grid";
    }
    EXPECT_EQ(gravur->EditZText->toPlainText(), QStringLiteral("CD"));
}

// The Konfig page reads in groups: every row stands under a heading, and the rows of one
// matter share theirs.
TEST_F(Seitenfelder, TheKonfigRowsStandUnderTheHeadingOfTheirGroup)
{
    QWidget* g0 = feld<QWidget>("EditBG0");
    ASSERT_NE(g0, nullptr);
    auto* form = qobject_cast<QFormLayout*>(g0->parentWidget()->layout());
    ASSERT_NE(form, nullptr);
    std::map<QString, QString> ueber; // object name of a row's control -> its heading
    QString titel;
    for (int z = 0; z < form->rowCount(); ++z) {
        if (QLayoutItem* ganz = form->itemAt(z, QFormLayout::SpanningRole); ganz && ganz->widget()) {
            titel = ganz->widget()->objectName();
            continue;
        }
        QLayoutItem* rechts = form->itemAt(z, QFormLayout::FieldRole);
        if (rechts == nullptr || rechts->widget() == nullptr)
            continue;
        EXPECT_FALSE(titel.isEmpty()) << rechts->widget()->objectName().toStdString() << " stands above every heading";
        ueber[rechts->widget()->objectName()] = titel;
    }
    const std::pair<const char*, const char*> faelle[] = {
        {"CheckBoxZKopfInfo", "LabelGruppeAusgabe"},  {"ZEditOffsetZ", "LabelGruppeAusgabe"},
        {"EditBG0X", "LabelGruppeBewegung"},          {"EditBG43", "LabelGruppeBewegung"},
        {"SpinEditBH2Off", "LabelGruppeKorrektur"},   {"SpinEditBZahlenformat", "LabelGruppeZahlen"},
        {"ZEditBEinHelix", "LabelGruppeAnfahren"},    {"EditBExt", "LabelGruppeDateien"},
        {"EditBEnde", "LabelGruppeZeilen"},           {"CheckBoxIJAchseNegativ", "LabelGruppeAchsen"},
        {"SpinEditBSchrittE", "LabelGruppeSatznummern"}, {"CheckBoxNCPBKomma", "LabelGruppeBeschreibung"},
    };
    for (const auto& [control, gruppe] : faelle) {
        const auto it = ueber.find(QString::fromLatin1(control));
        ASSERT_NE(it, ueber.end()) << control;
        EXPECT_EQ(it->second, QString::fromLatin1(gruppe)) << control;
    }
    // The headings read in the active language.
    components::SetzeSprache(2);
    EXPECT_EQ(feld<QLabel>("LabelGruppeZahlen")->text(), QStringLiteral("<b>Number format</b>"));
    components::SetzeSprache(1);
    EXPECT_EQ(feld<QLabel>("LabelGruppeZahlen")->text(), QStringLiteral("<b>Zahlenformat</b>"));
}

TEST_F(Seitenfelder, ThePlungeMethodShowsItsValueRowOnlyWhereItCounts)
{
    auto* verfahren = feld<QComboBox>("ComboBoxEintauchV");
    auto* label = feld<QLabel>("Label142");
    auto* wert = feld<QLineEdit>("ZEditEintauchRueckzugNach");
    ASSERT_TRUE(verfahren && label && wert);
    struct Fall {
        int Index;
        bool Sichtbar;
        const char* Text;
    };
    const Fall faelle[] = {{0, false, ""}, {1, true, "R\u00fcckzug nach"}, {3, true, "Zustellung"}, {6, false, ""}};
    for (const Fall& fall : faelle) {
        verfahren->setCurrentIndex(fall.Index);
        EXPECT_EQ(!wert->isHidden(), fall.Sichtbar) << fall.Index;
        EXPECT_EQ(!label->isHidden(), fall.Sichtbar) << fall.Index;
        if (fall.Sichtbar) {
            EXPECT_EQ(label->text(), QString::fromUtf8(fall.Text)) << fall.Index;
        }
    }
}

// Qt's own texts (the context menu of an edit, standard buttons) follow the language switch.
TEST(QtTexte, QtsOwnTextsFollowTheActiveLanguage)
{
    components::QtSpracheAnwenden();
    const auto rueckgaengig = [] { return QCoreApplication::translate("QLineEdit", "&Undo"); };
    const auto abbrechen = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    EXPECT_EQ(rueckgaengig(), QString::fromUtf8("&Rückgängig"));
    EXPECT_EQ(abbrechen(), "Abbrechen");
    components::SetzeSprache(2);
    EXPECT_EQ(rueckgaengig(), "&Undo");
    EXPECT_EQ(abbrechen(), "Cancel");
    components::SetzeSprache(1);
    EXPECT_EQ(abbrechen(), "Abbrechen");
}

int gezeigteHilfe = 0;
void merkeGezeigteHilfe(int kontext) { gezeigteHilfe = kontext; }

TEST_F(Seitenfelder, F1OpensTheHelpAtTheTopicOfThePageWithTheFocus)
{
    shell::SetzeHilfeAnzeige(&merkeGezeigteHilfe);
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(f.get()));
    struct Fall {
        const char* Seite;
        const char* Feld;
        int Kontext;
        const char* Anker;
    };
    const Fall faelle[] = {{"TabSheetSelekt", "CComboBoxSBeschr", contour::KonturHilfeSelektion, "#selektion"},
                           {"TabSheetVorg", "ZEditPlattenStearke", contour::KonturHilfeVorgaben, "#vorgaben"},
                           {"TabSheetBefehle", "EditBG0", contour::KonturHilfeKonfig, "#konfig"}};
    shell::SetzeHilfeOrdner(QString::fromStdString(veltocam::testing::sourcePath("resources/help").string()));
    for (const Fall& fall : faelle) {
        gezeigteHilfe = 0;
        fenster_controls::KonvTabsVon(*f)->setCurrentWidget(seite(fall.Seite));
        auto* ziel = feld<QWidget>(fall.Feld);
        ASSERT_NE(ziel, nullptr) << fall.Feld;
        ziel->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), ziel);
        QTest::keyClick(ziel, Qt::Key_F1);
        EXPECT_EQ(gezeigteHilfe, fall.Kontext) << fall.Feld;
        EXPECT_TRUE(shell::HilfeSeite(gezeigteHilfe).endsWith(QStringLiteral("kontur.html") + fall.Anker))
            << shell::HilfeSeite(gezeigteHilfe).toStdString();
    }
    shell::SetzeHilfeAnzeige(nullptr);
    shell::SetzeHilfeOrdner(QString());
}

} // namespace contour_window_page_fields_test
