#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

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
// FehlerProtokollSchreiben, which runs from the event loop (on the user-interface thread).
// The application object does this; tests call it themselves.
void KernFehlerZumBerichtLeiten();

// The handler of exceptions that no window caught: describes the active window, control and
// sender and reports through FehlerProtokollSchreiben. While a report is open, further
// exceptions are ignored.
void AppException(QObject* sender, const QString& meldung);

// Runs a call and hands every exception that escapes it to AppException; false then.
bool MitFehlerbericht(QObject* sender, const std::function<bool()>& aufruf);

namespace report_detail {

template <class Slot, class Aufruf>
struct SlotHuelle;
template <class Slot, class K, class R, class... A>
struct SlotHuelle<Slot, R (K::*)(A...) const> {
    static auto Mache(QObject* sender, Slot slot)
    {
        return [sender, slot = std::move(slot)](A... a) {
            MitFehlerbericht(sender, [&] {
                slot(std::forward<A>(a)...);
                return true;
            });
        };
    }
};
template <class Slot, class K, class R, class... A>
struct SlotHuelle<Slot, R (K::*)(A...)> {
    static auto Mache(QObject* sender, Slot slot)
    {
        return [sender, slot = std::move(slot)](A... a) mutable {
            MitFehlerbericht(sender, [&] {
                slot(std::forward<A>(a)...);
                return true;
            });
        };
    }
};

} // namespace report_detail

// A slot for connect that hands every exception of our code to AppException (as
// MitFehlerbericht), so that none unwinds through Qt's signal and event code:
//   connect(knopf, &QPushButton::clicked, this, MitBericht(knopf, [this] { Speichern(); }));
//   connect(knopf, &QPushButton::clicked, this, MitBericht(knopf, this, &TFenster::KnopfClick));
// The slot keeps the parameters of the lambda or method it wraps. TVeltoApplication::notify
// stays the last net for whatever escapes elsewhere.
template <class Slot>
auto MitBericht(QObject* sender, Slot slot)
{
    return report_detail::SlotHuelle<Slot, decltype(&Slot::operator())>::Mache(sender, std::move(slot));
}
template <class T, class R, class... A>
auto MitBericht(QObject* sender, T* objekt, R (T::*methode)(A...))
{
    return MitBericht(sender, [objekt, methode](A... a) { (objekt->*methode)(std::forward<A>(a)...); });
}

// Runs the body of an event handler or event filter; an exception goes to AppException
// instead of unwinding through Qt's event code. The body's result, or a default one (false
// for a filter: the event goes on as usual) after an exception.
template <class Rumpf>
auto ImEreignis(QObject* empfaenger, Rumpf&& rumpf) -> std::invoke_result_t<Rumpf&>
{
    using R = std::invoke_result_t<Rumpf&>;
    if constexpr (std::is_void_v<R>) {
        MitFehlerbericht(empfaenger, [&] {
            rumpf();
            return true;
        });
    } else {
        R ergebnis{};
        MitFehlerbericht(empfaenger, [&] {
            ergebnis = rumpf();
            return true;
        });
        return ergebnis;
    }
}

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
