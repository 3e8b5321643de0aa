#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

#include "shell/placement.h"

// The central error report: every error message of the program goes through
// FehlerProtokollSchreiben, which shows it and records it on top of the error protocol.
namespace veltocam::shell {

// The error protocol window keeps the protocol's lines; the report writes into it while it
// is hidden. The text tools' protocol window registers itself here.
class IFehlerProtokoll {
public:
    virtual ~IFehlerProtokoll() = default;
    virtual QStringList ProtokollZeilen() const = 0;
    virtual void SetzeProtokollZeilen(const QStringList& zeilen) = 0;
};
void SetzeFehlerP(IFehlerProtokoll* fenster);
IFehlerProtokoll* FehlerP();

// FehlerProtokoll.TXT in the program folder.
QString FehlerProtokollDatei();

// Cleared by every report that is not suppressed; the start makes its settings backup only
// while it is still set.
bool& SicherungErlaubt();

// Reports one error: an error dialog (centred on the active window, help context 8425) and
// four lines on top of the protocol, saved at once. Never throws.
void FehlerProtokollSchreiben(int Nummer, const QString& Wo, const QString& Was);

// Inside a catch block: reports the exception being handled (its message, or "Unbekannter
// Fehler") through FehlerProtokollSchreiben under `wo`. Never throws.
void AusnahmeProtokollieren(const QString& wo) noexcept;

// Points the report of the libraries without Qt (platform::FehlerBericht) at
// FehlerProtokollSchreiben, on the user-interface thread also for failures on other threads.
// The application object does this; tests call it themselves.
void KernFehlerZumBerichtLeiten();

// The handler of exceptions that no window caught: describes the active window, control and
// sender and reports through FehlerProtokollSchreiben. While a report is open, further
// exceptions are ignored.
void AppException(QObject* sender, const QString& meldung);

// Runs a call and hands every exception that escapes it to AppException; false then.
bool MitFehlerbericht(QObject* sender, const std::function<bool()>& aufruf);

// The application object of the desktop programs: exceptions that escape an event handler or
// slot reach AppException instead of ending the program.
class TVeltoApplication : public QApplication {
public:
    // Calls KernFehlerZumBerichtLeiten; the end unsets the report.
    TVeltoApplication(int& argc, char** argv);
    ~TVeltoApplication() override;
    bool notify(QObject* receiver, QEvent* event) override;
};

// Question or notice with own button captions and an optional check box "Diese Meldung nicht
// mehr anzeigen" remembered under [Dialogmeldungen] schluessel of the program settings file.
// A stored answer that differs from nichtMehrAnzeigen suppresses the dialog and returns the
// default button (nichtMehrAnzeigen then equals the stored value).
QMessageBox::StandardButton MeldungMitNichtMehrAnzeigen(
    const QString& text, TMsgDlgType typ, QMessageBox::StandardButtons knoepfe, int hilfeKontext,
    QMessageBox::StandardButton standardKnopf, const QStringList& knopfTexte, bool& nichtMehrAnzeigen,
    const QString& checkBoxText, const QString& schluessel, int left = -1, int top = -1);

} // namespace veltocam::shell
