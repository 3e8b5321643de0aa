/*
 * Runs the error protocol window against a real FehlerProtokoll.TXT in a test folder and checks
 * the lines it shows and what is left on disk. The fixture redirects the program folder first; a
 * test then prepares the file and only after that builds the window, because the constructor does
 * the reading. exec() blocks until the window closes, so button presses are queued on a timer
 * beforehand and run inside the modal loop.
 */
#include <QPlainTextEdit>
#include <fstream>
#include <memory>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "press_control.h"
#include "../shell/dialog_helper.h"
#include "platform/program_paths.h"
#include "shell/error_report.h"
#include "test_folders.h"
#include "texttools/error_protocol_window.h"

using veltocam::texttools::TFehlerP;
using veltocam::testing::readBytes;
namespace platform = veltocam::platform;

namespace error_protocol_window_test {

class Protokollfenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is not handed to the window but set globally, so it must be in place before a
        // TFehlerP is constructed.
        platform::SetzeProgrammOrdner(ordner.programFolder());
        ordner_ = ordner.programFolder();
    }
    std::filesystem::path Datei() const { return ordner_ / "FehlerProtokoll.TXT"; }
    veltocam::testing::TestFolders ordner;
    std::filesystem::path ordner_;
};

// Presses the window's button once the modal window is up.
void Druecke(TFehlerP& fenster, QPushButton* knopf)
{
    // Has to be called before exec(). With the window as context object, Qt drops the pending
    // press if the window is destroyed first.
    QTimer::singleShot(30, &fenster, [knopf] { knopf->click(); });
}

// Once the modal window is up: "Protokoll löschen" pressed with the mouse (Leer notes whether
// the window is empty then), then the button.
void LoeschenUndDruecke(TFehlerP& fenster, QPushButton* knopf, bool* Leer = nullptr)
{
    QTimer::singleShot(30, &fenster, [&fenster, knopf, Leer] {
        // EXPECT and not ASSERT: if the button is not found, the closing click below still runs
        // and exec() can return.
        EXPECT_TRUE(veltocam::testing::KlickeKnopf(&fenster, QStringLiteral("BitBtn1")));
        if (Leer != nullptr)
            *Leer = fenster.ProtokollZeilen().isEmpty();
        knopf->click();
    });
}

} // namespace error_protocol_window_test

using error_protocol_window_test::Druecke;
using error_protocol_window_test::LoeschenUndDruecke;
using error_protocol_window_test::Protokollfenster;

TEST_F(Protokollfenster, LoadsTheFileAndRegistersWithTheErrorReport)
{
    // \xF6\xDF are ö and ß in a single-byte encoding, so the window must convert them. The literal
    // is split because a hex escape would swallow the following e as another digit.
    std::ofstream(Datei(), std::ios::binary) << "Wann: 01.02.2024  10:00:00\r\nWo  : a\r\nWas : Gr\xF6\xDF" "e\r\n \r\n";
    TFehlerP fenster;
    EXPECT_EQ(veltocam::shell::FehlerP(), &fenster);
    ASSERT_EQ(fenster.ProtokollZeilen().size(), 4);
    EXPECT_EQ(fenster.ProtokollZeilen()[2], QStringLiteral("Was : Größe"));
    EXPECT_EQ(fenster.Memo1->font().family(), QStringLiteral("Courier New"));
}

TEST_F(Protokollfenster, DeleteThenCancelRestoresTheLines)
{
    std::ofstream(Datei(), std::ios::binary) << "Wann: x\r\nWo  : y\r\nWas : z\r\n \r\n";
    TFehlerP fenster;
    bool leer = false;
    LoeschenUndDruecke(fenster, fenster.CancelBtn, &leer);
    EXPECT_EQ(fenster.exec(), QDialog::Rejected);
    EXPECT_TRUE(leer);
    EXPECT_EQ(fenster.ProtokollZeilen().size(), 4);
    EXPECT_EQ(readBytes(Datei()), "Wann: x\r\nWo  : y\r\nWas : z\r\n \r\n");
}

TEST_F(Protokollfenster, DeleteThenOkSavesTheEmptyProtocol)
{
    std::ofstream(Datei(), std::ios::binary) << "Wann: x\r\nWo  : y\r\nWas : z\r\n \r\n";
    TFehlerP fenster;
    LoeschenUndDruecke(fenster, fenster.OKBtn);
    EXPECT_EQ(fenster.exec(), QDialog::Accepted);
    EXPECT_TRUE(std::filesystem::exists(Datei()));
    // OK leaves the file in place with no bytes in it; it does not remove it.
    EXPECT_EQ(readBytes(Datei()), "");

    // a missing file: cancel empties the memo
    std::filesystem::remove(Datei());
    // A line is put in first, so the empty memo afterwards is the work of Cancel.
    fenster.SetzeProtokollZeilen({"a"});
    Druecke(fenster, fenster.CancelBtn);
    fenster.exec();
    EXPECT_TRUE(fenster.ProtokollZeilen().isEmpty());
}

TEST_F(Protokollfenster, AnUnreadableProtocolFileIsReportedAndTheWindowStartsEmpty)
{
    std::filesystem::create_directory(Datei());  // there, but no file that can be read
    // Must exist before the window is built, as the report dialog already appears during
    // construction.
    shell_test::DialogAntwort antwort([](QWidget* d) { shell_test::DrueckeKnopf(d, "OK"); });
    std::unique_ptr<TFehlerP> fenster;
    ASSERT_NO_THROW(fenster = std::make_unique<TFehlerP>());
    EXPECT_EQ(antwort.gesehen, 1);
    EXPECT_EQ(veltocam::shell::FehlerP(), fenster.get());
    // the window holds just the report of the failed read; the folder in the way is untouched
    const QStringList zeilen = fenster->ProtokollZeilen();
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_TRUE(zeilen[2].contains(QStringLiteral("FehlerProtokoll.TXT")));
    EXPECT_TRUE(std::filesystem::is_directory(Datei()));
}
