#include "components/language.h"
#include "install/items/installed_items.h"
#include "install/wizard/uninstall_window.h"
#include "install_test_helpers.h"
#include "qtry_gtest.h"
#include "wizard_test_helpers.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace veltocam::install {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;

// An English installation (help and uninstall links with English names, a desktop link, no
// autostart link) and the uninstaller's second run in a folder of its own, working from its
// copy of UNINSTALL.DAT.
class DeinstallFenster : public ::testing::Test {
protected:
    testhilfe::Installation inst;
    fs::path kopie = inst.tmp.path() / "privat";
    std::unique_ptr<TUninstall2> w;

    void SetUp() override
    {
        fs::create_directories(kopie);
        fs::copy_file(inst.f / "UNINSTALL.DAT", kopie / "UNINSTALL.DAT");
        w = std::make_unique<TUninstall2>(kopie, inst.orte);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    void TearDown() override
    {
        w.reset();
        components::SetzeSprache(1);
    }
    QPushButton* knopf(const char* name) const { return testhilfe::Kind<QPushButton>(w.get(), name); }
    void weiter() { testhilfe::Klick(knopf("Weiter")); }
    DeinstallSeite seite() const { return w->Dokument().Seite(); }
    QString zusammenfassung() const
    {
        return testhilfe::Kind<QPlainTextEdit>(w.get(), "Zusammenfassung")->toPlainText();
    }
    // German chosen, the warning answered with `antwort`.
    void welcomeWeiter(testhilfe::Antworter& antworter, QMessageBox::StandardButton antwort)
    {
        testhilfe::ZeileKlicken(testhilfe::Kind<QListWidget>(w.get(), "ListBoxSprache"), 0);
        antworter.antworten.push_back(antwort);
        weiter();
    }
};

TEST_F(DeinstallFenster, TheSummaryListsWhatWillGoAndLeavesOutWhatWasNotChosen)
{
    EXPECT_FALSE(knopf("Weiter")->isEnabled());
    EXPECT_EQ(w->windowTitle(), "Deinstallation - Velto");
    testhilfe::Antworter antworter;
    welcomeWeiter(antworter, QMessageBox::No);
    ASSERT_EQ(antworter.texte.size(), 1);
    EXPECT_EQ(antworter.texte[0], "Achtung! Es wird der komplette Programmordner gelöscht!!!\n\nVon Ihnen erstellte Daten "
                                  "und Einstellungen gehen auch Verloren!\n\nFortsetzen?");
    EXPECT_EQ(seite(), DeinstallSeite::Willkommen);

    antworter.antworten.push_back(QMessageBox::Yes);
    weiter();
    ASSERT_EQ(seite(), DeinstallSeite::Zusammenfassung);
    EXPECT_EQ(knopf("Weiter")->text(), "&Deinstallieren");
    EXPECT_TRUE(knopf("Zurueck")->isVisible());
    const QString acht(8, QChar(' '));
    const auto p = [](const fs::path& pfad) { return QString::fromStdString(pfad.string()); };
    const QStringList erwartet = {
        "Zusammenfassung:", "", "    Installationsverzeichnis entfernen:", acht + p(inst.f) + "/", "",
        "    User-Einstellungsverzeichnis entfernen:", acht + p(inst.orte.einstellungsOrdner),
        acht + p(inst.orte.datenOrdner), "", "    Startmenüordner entfernen:", acht + p(inst.daten.programmLink),
        acht + p(inst.daten.hilfeLink), acht + p(inst.daten.deinstallLink), "", "    Sonstige Einstellungen:",
        "        Desktop Verknüpfung entfernen", QString(10, QChar(' ')) + p(inst.daten.desktopLink)};
    EXPECT_EQ(zusammenfassung().split('\n'), erwartet);

    // back to the welcome page; without user folders their group is left out
    testhilfe::Klick(knopf("Zurueck"));
    EXPECT_EQ(seite(), DeinstallSeite::Willkommen);
    EXPECT_FALSE(knopf("Zurueck")->isVisible());
    fs::remove_all(inst.orte.einstellungsOrdner);
    fs::remove_all(inst.orte.datenOrdner);
    antworter.antworten.push_back(QMessageBox::Yes);
    weiter();
    EXPECT_FALSE(zusammenfassung().contains("User-Einstellungsverzeichnis"));
}

TEST_F(DeinstallFenster, AGermanUninstallRemovesTheEnglishInstallationAndKeepsAStartMenuFolderInUse)
{
    testhilfe::SchreibeDatei(inst.menue / "eigener.desktop", "des Benutzers");
    testhilfe::Antworter antworter;
    welcomeWeiter(antworter, QMessageBox::Yes);
    weiter();
    EXPECT_EQ(antworter.texte.last(), "Uninstall hat alle Dateien erfolgreich entfernt!");
    ASSERT_EQ(seite(), DeinstallSeite::Ende);
    EXPECT_EQ(knopf("Weiter")->text(), "&Beenden");
    EXPECT_FALSE(knopf("Abbrechen")->isVisible());

    EXPECT_FALSE(fs::exists(inst.f));
    for (const fs::path& link : {inst.daten.programmLink, inst.daten.hilfeLink, inst.daten.deinstallLink, inst.daten.desktopLink})
        EXPECT_FALSE(fs::exists(link)) << link;
    EXPECT_EQ(readBytes(inst.menue / "eigener.desktop"), "des Benutzers");
    EXPECT_TRUE(LeseDeinstallString(inst.orte.registry).empty());
    EXPECT_FALSE(fs::exists(inst.orte.einstellungsOrdner));
    EXPECT_FALSE(fs::exists(inst.orte.datenOrdner));

    weiter();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(DeinstallFenster, AnInstallFolderThatCannotBeDeletedClosesTheWindowAndKeepsEntryAndUserFolders)
{
    const fs::path gesperrt = inst.tmp.write("home/VELTOCAM/HILFE/gesperrt.html", "x");
    if (!testhilfe::setzeUnveraenderlich(gesperrt, true))
        GTEST_SKIP() << "the file system cannot make a file immutable";
    testhilfe::Antworter antworter;
    welcomeWeiter(antworter, QMessageBox::Yes);
    weiter();
    testhilfe::setzeUnveraenderlich(gesperrt, false);
    ASSERT_EQ(antworter.texte.size(), 2);
    EXPECT_TRUE(antworter.texte[1].startsWith(
        "Unerwarteter Fehler, die Installationsdateien konnten nicht gelöscht werden!"));
    EXPECT_TRUE(antworter.texte[1].endsWith("\n\r\n\rUninstall wird abgebrochen!"));
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(LeseDeinstallString(inst.orte.registry).empty());
    EXPECT_TRUE(fs::exists(inst.orte.einstellungsOrdner / "VELTOCAMUSER.INI"));
    EXPECT_TRUE(fs::exists(inst.orte.datenOrdner / "daten.txt"));
}

TEST_F(DeinstallFenster, UnreadableUninstallDataEndsTheWizard)
{
    fs::remove(kopie / "UNINSTALL.DAT");
    testhilfe::Antworter antworter;
    welcomeWeiter(antworter, QMessageBox::Yes);
    ASSERT_EQ(antworter.texte.size(), 2);
    EXPECT_EQ(antworter.texte[1], "Unerwarteter Fehler, die Deinstallations- Informationen konnten nicht gelesen werden!");
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(fs::exists(inst.f / "veltocam"));
}

TEST_F(DeinstallFenster, TheReportNamesEveryItemLeftBecauseItFailedACheck)
{
    // uninstall data naming "/": nothing goes, and the report names the folder and every link
    {
        DeinstallDaten boese = inst.daten;
        boese.ordner = "/";
        ASSERT_FALSE(SchreibeDeinstallDaten(kopie / "UNINSTALL.DAT", boese));
        testhilfe::Antworter antworter;
        welcomeWeiter(antworter, QMessageBox::Yes);
        weiter();
        ASSERT_EQ(antworter.texte.size(), 2);
        const QString bericht = antworter.texte[1];
        EXPECT_TRUE(bericht.startsWith("Unerwarteter Fehler, die Installationsdateien konnten nicht gelöscht werden!\n"
                                       "Nicht entfernt, weil es nicht zu dieser Installation gehört:\n    /: "))
            << bericht.toStdString();
        for (const fs::path& link : {inst.daten.programmLink, inst.daten.hilfeLink, inst.daten.deinstallLink,
                                     inst.daten.desktopLink}) {
            EXPECT_TRUE(bericht.contains("\n    " + QString::fromStdString(link.string()) + ": ")) << link;
            EXPECT_TRUE(fs::exists(link)) << link;
        }
        EXPECT_TRUE(bericht.endsWith("\n\r\n\rUninstall wird abgebrochen!"));
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(fs::exists(inst.f / "veltocam"));
    }
    // the installation goes; a line naming a file of the user's is left and named
    const fs::path brief = inst.tmp.write("home/brief.txt", "bleibt");
    DeinstallDaten daten = inst.daten;
    daten.autostartLink = brief;
    daten.autostartGewaehlt = true;
    ASSERT_FALSE(SchreibeDeinstallDaten(kopie / "UNINSTALL.DAT", daten));
    w = std::make_unique<TUninstall2>(kopie, inst.orte);
    w->show();
    testhilfe::Antworter antworter;
    welcomeWeiter(antworter, QMessageBox::Yes);
    weiter();
    ASSERT_EQ(antworter.texte.size(), 2);
    EXPECT_EQ(antworter.texte[1], "Uninstall wurde mit Fehlern beendet! Nicht alles konnte entfernt werden.\n\n"
                                  "Nicht entfernt, weil es nicht zu dieser Installation gehört:\n    " +
                                      QString::fromStdString(brief.string()) +
                                      ": not a link of this installation, left");
    EXPECT_EQ(seite(), DeinstallSeite::Ende);
    EXPECT_FALSE(fs::exists(inst.f));
    EXPECT_EQ(readBytes(brief), "bleibt");
}

TEST_F(DeinstallFenster, EntriesLeftInALinkedSettingsFolderAreNamedWhereTheyReallyLie)
{
    // written while the settings folder was real: the entry, and a registration of the
    // installation's library beside it; then the user moved the folder and linked it
    inst.orte.komponenten = inst.orte.einstellungsOrdner / "components.ini";
    testhilfe::SchreibeDatei(inst.orte.komponenten,
                             "[CLSID\\{1}\\InprocServer32]\n@=" + (inst.f / "libplazor.so").string() + "\n");
    const fs::path ziel = inst.tmp.path() / "sync/veltocam";
    testhilfe::EinstellungsOrdnerVerlinken(inst.orte.einstellungsOrdner, ziel);
    const testhilfe::Baum vorher = testhilfe::BaumVon(ziel);
    w = std::make_unique<TUninstall2>(kopie, inst.orte);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));

    testhilfe::Antworter antworter;
    welcomeWeiter(antworter, QMessageBox::Yes);
    weiter();
    ASSERT_EQ(antworter.texte.size(), 2);
    const auto p = [](const fs::path& pfad) { return QString::fromStdString(pfad.string()); };
    const QString link = ", left in the target of the link " + p(inst.orte.einstellungsOrdner);
    const fs::path echt = fs::canonical(ziel);
    EXPECT_EQ(antworter.texte[1], "Uninstall wurde mit Fehlern beendet! Nicht alles konnte entfernt werden.\n\n"
                                  "Nicht entfernt, weil der Einstellungsordner eine symbolische Verknüpfung ist (ihr "
                                  "Ziel bleibt, wie es ist):\n    " +
                                      p(echt / "components.ini") + ": the registration of " +
                                      p(inst.f / "libplazor.so") + link + "\n    " + p(echt / "registry.ini") +
                                      ": the uninstall entry naming " + p(inst.f / "tamouninstall") + link);
    // the installation went, the link as the link; its target is as it was
    EXPECT_EQ(seite(), DeinstallSeite::Ende);
    EXPECT_FALSE(fs::exists(inst.f));
    EXPECT_FALSE(fs::is_symlink(inst.orte.einstellungsOrdner));
    EXPECT_EQ(testhilfe::BaumVon(ziel), vorher);
}

} // namespace
} // namespace veltocam::install
