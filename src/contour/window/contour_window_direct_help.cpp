#include "contour/window/contour_window_direct_help.h"

#include "contour/window/contour_view_bar.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_keys.h"
#include "shell/error_report.h"
#include "shell/help_window.h"
#include "shell/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QToolBar>

namespace veltocam::contour {

int KonturDirektHilfeKontext(const TVELTOKontur& f, const QWidget* w)
{
    for (; w && w != &f; w = w->parentWidget()) {
        const QVariant k = w->property("HelpContext");
        if (k.isValid() && k.toInt() != 0)
            return k.toInt();
        if (const int seite = KonturSeitenKontext(f, w); seite != 0)
            return seite;
    }
    return KonturHilfeKontext;
}

TKonturDirektHilfe::TKonturDirektHilfe(TVELTOKontur& Fenster) : QObject(&Fenster), f_(Fenster)
{
    setObjectName(QStringLiteral("KonturDirektHilfe"));
    // The topics of the areas that are no page: the file browser and the loading buttons lead
    // to loading, "Start" to the program, the save buttons to saving, the window's tool bar to
    // the window as a whole.
    f_.HilfeKontexteSetzen(KonturHilfeLaden, KonturHilfeKontext);
    const struct {
        TVorKnopf Knopf;
        int Kontext;
    } knoepfe[] = {{TVorKnopf::Laden, KonturHilfeLaden},        {TVorKnopf::Neu, KonturHilfeLaden},
                   {TVorKnopf::BildNeu, KonturHilfeLaden},      {TVorKnopf::Drucken, KonturHilfeKontext},
                   {TVorKnopf::Suchen, KonturHilfeKontext},     {TVorKnopf::Bildansicht, KonturHilfeKontext},
                   {TVorKnopf::Sichern, KonturHilfeSpeichern},  {TVorKnopf::SichernAls, KonturHilfeSpeichern},
                   {TVorKnopf::AlsDXF, KonturHilfeSpeichern},   {TVorKnopf::Start, KonturHilfeProgramm},
                   {TVorKnopf::VarianteSichern, KonturHilfeKonfig}};
    for (const auto& k : knoepfe)
        f_.KnopfHilfeKontext(k.Knopf, k.Kontext);
    qApp->installEventFilter(this);
}

TKonturDirektHilfe::~TKonturDirektHilfe()
{
    qApp->removeEventFilter(this);
}

bool TKonturDirektHilfe::gehoertZumFenster(const QWidget* w) const
{
    // The window's tool bar sits in the main window's control bar while the window is active.
    return w && (f_.isAncestorOf(w) || f_.GehoertZurBefehlsleiste(w));
}

bool TKonturDirektHilfe::DirektHilfePopup(QWidget* Sender, const QPoint& Global)
{
    const int kontext = KonturDirektHilfeKontext(f_, Sender);
    shell::THauptF* haupt = shell::HauptF();
    if (haupt)
        haupt->DirektHilfeKontext = kontext;
    // A control with a menu of its own shows that menu; the topic is set all the same.
    if (Sender->contextMenuPolicy() != Qt::DefaultContextMenu)
        return false;
    if (haupt) {
        haupt->DirektHilfePopup(kontext, Global);
        return true;
    }
    if (!eigenesMenue_) {
        eigenesMenue_ = new QMenu(&f_);
        eigenesMenue_->setObjectName(QStringLiteral("PopupMenu2"));
        QAction* direkt = eigenesMenue_->addAction(QStringLiteral("&Direkthilfe"));
        direkt->setObjectName(QStringLiteral("Direkthilfe1"));
        connect(direkt, &QAction::triggered, this,
                shell::MitBericht(direkt, [this] { shell::HilfeKontextOeffnen(eigenerKontext_); }));
    }
    eigenerKontext_ = kontext;
    eigenesMenue_->popup(Global);
    return true;
}

bool TKonturDirektHilfe::eventFilter(QObject* Objekt, QEvent* Ereignis)
{
    if (Ereignis->type() != QEvent::ContextMenu)
        return false;
    auto* w = qobject_cast<QWidget*>(Objekt);
    const bool leiste = qobject_cast<QToolBar*>(w) || dynamic_cast<TKopfleiste*>(w);
    if (!w || !(qobject_cast<QAbstractButton*>(w) || leiste) || !gehoertZumFenster(w))
        return false;
    return shell::ImEreignis(this, [&] {
        if (!DirektHilfePopup(w, static_cast<QContextMenuEvent*>(Ereignis)->globalPos()))
            return false;
        Ereignis->accept();
        return true;
    });
}

} // namespace veltocam::contour
