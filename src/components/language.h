#pragma once

// Language texts of windows and the language switch. Windows are designed in German; their
// English texts come from the language resources compiled into the program (the files of
// resources/lang/, one per window or module, named like "hauptf_dfm.txt").
//
// The switch message: every translated window handles SprachUmschaltenEvent. WParam 20 is
// sent by the window to itself when it is created (SpracheBeimErzeugen), WParam 10 by
// SetzeSprache after the window has been retranslated. The handler starts with
// SprachUmschaltenVorbereiten and then re-applies the texts its code builds:
//
//   bool MeinFenster::event(QEvent* e) {
//       if (auto* s = SprachUmschaltenEvent::aus(e)) {
//           if (SprachUmschaltenVorbereiten(this, *s)) { ...texts from GetSprachText... }
//           return true;
//       }
//       return QWidget::event(e);
//   }

#include "platform/language_texts.h"

#include <QEvent>
#include <QString>

class QObject;
class QWidget;

namespace veltocam::components {

using platform::AktSprache;

// The message WM_SPRACHEUMSCHALTEN as an event; WParam 10 (switched) or 20 (created).
class SprachUmschaltenEvent : public QEvent {
public:
    explicit SprachUmschaltenEvent(int wParam, int lParam = 0);
    int WParam() const { return wParam_; }
    int LParam() const { return lParam_; }

    static QEvent::Type typ();
    // The event as a language-switch event, or nullptr when it is another one.
    static const SprachUmschaltenEvent* aus(const QEvent* e);

private:
    int wParam_;
    int lParam_;
};

inline constexpr int SprachWParamUmgeschaltet = 10;
inline constexpr int SprachWParamErzeugt = 20;

// Installs the loader of the compiled-in texts; every function below calls it, so a
// program needs it only when headless modules ask for texts before any window does.
void InitSprachResourcen();

// Text number n of a window (by its object name) or of a module, in the active language;
// the German wording is the fallback and is returned unlooked-up while German is active.
QString GetSprachText(const QObject* fenster, int n, const QString& deutsch);
QString GetSprachTextUnit(const QString& modulName, int n, const QString& deutsch);

// Applies the texts of the active language from the window's "_DFM" resource to the
// window's title and to every component below it, found by object name: captions (text,
// title, tab text) and hints (tool tips) that are not empty, the items of lists and of
// combo boxes that cannot be edited, the column titles of tree and table widgets and of
// other views (through their model's horizontal header data), and the
// "RemoveItemCaption" property of history combo boxes. A component without keys keeps
// what it shows.
void SpracheFormUebersetzen(QWidget* fenster, bool neuZeichnen = false);

// Appends an addition to the window's caption (the running number of a work window) that
// stays behind the caption through every translation.
void SetzeTitelZusatz(QWidget* fenster, const QString& zusatz);

// A view with this property set titles its columns itself: the translation leaves them alone.
inline constexpr const char* EigeneSpaltenTitelEigenschaft = "veltocamEigeneSpaltenTitel";
inline constexpr const char* TitelZusatzEigenschaft = "veltocamTitelZusatz";
// A group box with this property set shows a title its window's code sets (a file's path): the
// translation leaves it alone and the window sets it again after a switch.
inline constexpr const char* TitelVomCodeEigenschaft = "veltocamTitelVomCode";

// Switches the active language to 1 (German) or 2 (English) and retranslates every open
// window; the active language or any other number does nothing.
void SetzeSprache(int sprache);

// Qt's own texts (standard buttons, file dialogs, the context menus of edits) follow the active
// language: Qt's German translation while German is active (once an application exists).
void QtSpracheAnwenden();

// Retranslates every open window and sends each the switch event with WParam 10.
void SpracheAlleFormulare();

// Sends the window the switch event with WParam 20 (call at the end of its construction); it
// also starts the program-wide wheel rule of the number fields and the combo boxes
// (number_field_wheel.h).
void SpracheBeimErzeugen(QWidget* fenster);

// The common start of a window's handler: false for a WParam other than 10 and 20;
// with WParam 20 and English active it translates the window; true when the window
// should now re-apply the texts its code builds.
bool SprachUmschaltenVorbereiten(QWidget* fenster, const SprachUmschaltenEvent& e);

} // namespace veltocam::components
