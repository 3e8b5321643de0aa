/*
 * Shows errors to the user, records them in the protocol and keeps exceptions from leaving the
 * event handling. An exception that escapes an event is caught in notify, described by
 * AppException and passed to FehlerProtokollSchreiben; caught exceptions and errors of the Qt-free
 * libraries join at that same function. The registered protocol window, the busy flag and the
 * backup permission are function-local statics shared by the whole program. A separate message
 * function offers a check box whose state is kept in the settings file.
 */
#include "shell/error_report.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include "components/language.h"
#include "shell/error_protocol.h"
#include "platform/error_hook.h"
#include "platform/file_lookup.h"
#include "platform/ini_file.h"
#include "platform/program_paths.h"
#include "platform/qt_text.h"
#include "shell/settings_files.h"
#include "shell/window_texts.h"

namespace veltocam::shell {

namespace report_detail {

// Returned by reference so that SetzeFehlerP can replace it. The pointer is not owned here, so it
// must be set to null before the window it names is destroyed.
IFehlerProtokoll*& Fenster()
{
    static IFehlerProtokoll* fenster = nullptr;
    return fenster;
}

bool& AusnahmeBeschaeftigt()
{
    static bool beschaeftigt = false;
    return beschaeftigt;
}

// The labels of the protocol lines (texts 55 to 57 of the shared-variables module).
QString ProtokollText(int nummer, const char* deutsch)
{
    return ModulText("Doku_VAR", nummer, deutsch);
}

QString HauptText(int nummer, const char* deutsch)
{
    return ModulText("HauptF", nummer, deutsch);
}

// In a window with an MDI area the active child's title is preferred, since it says more about the
// place than the frame's. Without an active window the result is empty.
QString AktiverFensterTitel()
{
    QWidget* aktiv = QApplication::activeWindow();
    if (!aktiv)
        return {};
    if (auto* mdi = aktiv->findChild<QMdiArea*>()) {
        if (QMdiSubWindow* kind = mdi->activeSubWindow())
            return kind->windowTitle();
    }
    return aktiv->windowTitle();
}

} // namespace report_detail

void SetzeFehlerP(IFehlerProtokoll* fenster)
{
    report_detail::Fenster() = fenster;
}

IFehlerProtokoll* FehlerP()
{
    return report_detail::Fenster();
}

QString FehlerProtokollDatei()
{
    return QString::fromStdString(platform::PfadOhneGrossKlein(platform::ProgrammOrdner(), "FehlerProtokoll.TXT").string());
}

bool& SicherungErlaubt()
{
    static bool erlaubt = true;
    return erlaubt;
}

void FehlerProtokollSchreiben(int Nummer, const QString& Wo, const QString& Was)
{
    (void)Nummer;  // carried for the callers; neither shown nor stored
    // Comes before everything else, so a suppressed report shows no dialog, adds no lines and
    // leaves the backup permission as it was.
    if (FehlerMeldungUnterdrueckt(Wo, Was))
        return;
    // Cleared ahead of the dialog, so the permission is already gone while the user is still
    // reading the message.
    SicherungErlaubt() = false;
    try {
        MessageDlg(Wo + QStringLiteral("\r\r") + Was, mtError, QMessageBox::Ok | QMessageBox::Help, 8425);
    } catch (...) {
        // the report must not fail because its dialog did
    }
    IFehlerProtokoll* fenster = FehlerP();
    if (!fenster)
        return;
    try {
        ProtokollBeschriftung b;
        b.Wann = report_detail::ProtokollText(57, "Wann: ");
        b.Wo = report_detail::ProtokollText(56, "Wo  : ");
        b.Was = report_detail::ProtokollText(55, "Was : ");
        // The window's lines are the master copy: the new entry is added to them and the file is
        // then rewritten as a whole. Older lines that the window does not hold are therefore lost
        // from the file.
        QStringList zeilen = fenster->ProtokollZeilen();
        ProtokollEintragEinfuegen(zeilen, QDateTime::currentDateTime(), Wo, Was, b);
        fenster->SetzeProtokollZeilen(zeilen);
        ProtokollDateiSchreiben(FehlerProtokollDatei(), zeilen);
    } catch (...) {
        // A protocol that cannot be saved (write-protected program folder) keeps its lines in
        // the window; the user has seen the message.
    }
}

void AppException(QObject* sender, const QString& meldung)
{
    bool& beschaeftigt = report_detail::AusnahmeBeschaeftigt();
    // The report's dialog processes events, and these pass through notify again. Without this flag
    // an exception repeated by each repaint would open one dialog on top of another.
    if (beschaeftigt)
        return;
    beschaeftigt = true;
    try {
        QString wo;
        try {
            wo = report_detail::HauptText(95, "Allgemeiner Fehler!") + QStringLiteral("\r\n")
                 + report_detail::HauptText(96, "aktives Fenster: ") + report_detail::AktiverFensterTitel()
                 + QStringLiteral("\r\n");
            if (QWidget* element = QApplication::focusWidget())
                wo += report_detail::HauptText(97, "aktives Element: ") + element->objectName() + QStringLiteral("\r\n");
        } catch (...) {
            // a window that cannot be described leaves its lines out; the report goes on
        }
        // A block of its own, so that the sender is still named when describing the window has
        // failed, and the lines collected so far survive a failure here.
        try {
            if (sender) {
                wo += QString::fromLatin1(ProtokollSenderName) + QString::fromLatin1(sender->metaObject()->className())
                      + QStringLiteral("\r\n") + QString::fromLatin1(ProtokollKlassenName) + sender->objectName();
            } else {
                wo += QString::fromLatin1(ProtokollSenderName);
            }
        } catch (...) {
            // likewise for the sender
        }
        FehlerProtokollSchreiben(0, wo, meldung);
    } catch (...) {
        // FehlerProtokollSchreiben never throws; building `wo` may run out of memory, and
        // the report of an exception must not throw another one
    }
    // Reached on every path because the block above catches everything; a flag left set would
    // silence all later calls.
    beschaeftigt = false;
}

void AusnahmeProtokollieren(const QString& wo) noexcept
{
    try {
        QString was;
        try {
            // Raises the exception being handled once more, so that the handlers below can tell
            // its type and fetch its message.
            throw;
        } catch (const std::exception& e) {
            was = QString::fromLocal8Bit(e.what());
        } catch (...) {
            was = report_detail::HauptText(98, "Unbekannter Fehler");
        }
        FehlerProtokollSchreiben(0, wo, was);
    } catch (...) {
        // called outside a catch block, or out of memory while building the text
    }
}

bool MitFehlerbericht(QObject* sender, const std::function<bool()>& aufruf)
{
    try {
        return aufruf();
    } catch (const std::exception& e) {
        AppException(sender, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        AppException(sender, report_detail::HauptText(98, "Unbekannter Fehler"));
    }
    // For notify this false means that the receiver did not handle the event.
    return false;
}

void KernFehlerZumBerichtLeiten()
{
    // Always through the event loop: the failure may come from inside a paint or a C
    // library's callback, where a modal message must not run, or from another thread.
    platform::SetzeFehlerBericht([](const std::string& wo, const std::string& was) {
        // Both texts are converted and copied into the queued call, because the references need
        // not outlive this function.
        const QString q = platform::cp1252ZuQString(wo);
        const QString w = platform::cp1252ZuQString(was);
        QMetaObject::invokeMethod(qApp, [q, w] { FehlerProtokollSchreiben(0, q, w); }, Qt::QueuedConnection);
    });
}

TVeltoApplication::TVeltoApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    KernFehlerZumBerichtLeiten();
}

TVeltoApplication::~TVeltoApplication()
{
    // The installed report posts to qApp, so it is removed while the application object still
    // exists.
    platform::SetzeFehlerBericht(nullptr);
}

bool TVeltoApplication::notify(QObject* receiver, QEvent* event)
{
    // Events sent from inside a handler pass through here too, so the innermost call catches the
    // exception first.
    return MitFehlerbericht(receiver, [&] { return QApplication::notify(receiver, event); });
}

QMessageBox::StandardButton MeldungMitNichtMehrAnzeigen(
    const QString& text, TMsgDlgType typ, QMessageBox::StandardButtons knoepfe, int hilfeKontext,
    QMessageBox::StandardButton standardKnopf, const QStringList& knopfTexte, bool& nichtMehrAnzeigen,
    const QString& checkBoxText, const QString& schluessel, int left, int top)
{
    platform::IniDatei* ini = &ProgrammIni();
    const std::string key = platform::qStringZuCp1252(schluessel);
    const bool mitSpeicher = !checkBoxText.isEmpty() && !schluessel.isEmpty() && ini;
    bool gespeichert = nichtMehrAnzeigen;
    if (mitSpeicher) {
        // A missing key yields the passed value, so the dialog appears. If the caller passes false
        // and true is stored, the two differ: the flag becomes true and the default button is
        // returned without a dialog. Equal values show the dialog, even when both are true.
        gespeichert = ini->ReadBool("Dialogmeldungen", key, nichtMehrAnzeigen);
        if (gespeichert != nichtMehrAnzeigen) {
            nichtMehrAnzeigen = gespeichert;
            return standardKnopf;
        }
    }
    TMeldungsDialog dlg(text, typ, knoepfe, hilfeKontext);
    if (!checkBoxText.isEmpty())
        dlg.SetzeCheckBox(checkBoxText, !schluessel.isEmpty() && ini ? gespeichert : nichtMehrAnzeigen);
    const auto& liste = dlg.Knoepfe();
    // Captions are matched by position; a missing or empty one keeps the button's own text, and
    // surplus ones are ignored.
    for (int i = 0; i < liste.size(); ++i)
        if (i < knopfTexte.size() && !knopfTexte[i].isEmpty())
            liste[i]->setText(knopfTexte[i]);
    dlg.SetzeStandardKnopf(standardKnopf);
    // Follows the caption changes, which can alter the width, and precedes the placement, which
    // needs the final size.
    dlg.adjustSize();
    // Only both values at -1 ask for automatic placement; -1 and 50 move the dialog to exactly
    // that point.
    if (left == -1 && top == -1)
        FormPositionieren(&dlg, typ != mtError);
    else
        dlg.move(left, top);
    MeldungsTon(typ);
    dlg.exec();
    if (!checkBoxText.isEmpty()) {
        // Taken over whichever button closed the dialog.
        nichtMehrAnzeigen = dlg.CheckBoxAngehakt();
        if (!schluessel.isEmpty() && ini) {
            try {
                ini->WriteBool("Dialogmeldungen", key, nichtMehrAnzeigen);
                ini->UpdateFile();
            } catch (...) {
                // A failed save is reported, but the user's answer is still returned.
                AusnahmeProtokollieren(QStringLiteral("Dialogmeldungen: ") + schluessel);
            }
        }
    }
    return dlg.Ergebnis();
}

} // namespace veltocam::shell
