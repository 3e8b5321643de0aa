#include "shell/window_registry.h"

#include <QDialog>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include "components/language.h"
#include "shell/main_window.h"
#include "shell/placement.h"
#include "shell/program_icons.h"
#include "shell/window_texts.h"

namespace veltocam::shell {

int FensterTagVon(const QWidget* fenster)
{
    return fenster ? fenster->property("Tag").toInt() : 0;
}

void SetzeFensterTag(QWidget* fenster, int tag)
{
    if (fenster)
        fenster->setProperty("Tag", tag);
}

namespace registry_detail {

struct DialogKontur {
    IDialogKonturFenster* fenster = nullptr;
    QPointer<QObject> objekt;
};

DialogKontur& Aktuell()
{
    static DialogKontur aktuell;
    return aktuell;
}

} // namespace registry_detail

void SetzeDialogKonturFenster(IDialogKonturFenster* fenster, QObject* alsObjekt)
{
    registry_detail::Aktuell().fenster = fenster;
    registry_detail::Aktuell().objekt = alsObjekt;
}

IDialogKonturFenster* DialogKonturFenster()
{
    auto& a = registry_detail::Aktuell();
    return a.objekt ? a.fenster : nullptr;
}

namespace registry_detail {

QPointer<QDialog>& AktEinrichten()
{
    static QPointer<QDialog> einrichten;
    return einrichten;
}

} // namespace registry_detail

void SetzeAktBildEinrichten(QDialog* einrichten)
{
    registry_detail::AktEinrichten() = einrichten;
}

QDialog* AktBildEinrichten()
{
    return registry_detail::AktEinrichten().data();
}

FensterFabriken& Fabriken()
{
    static FensterFabriken fabriken;
    return fabriken;
}

void NochNichtVerfuegbar(const QString& fensterName)
{
    QString text = ModulText("HauptF", 130, "Das Fenster \"%1\" ist in dieser Version noch nicht verfügbar.")
                       .arg(fensterName);
    MessageDlg(text, mtInformation, QMessageBox::Ok);
}

QWidget* TextEditorErzeugen()
{
    const auto& fabrik = Fabriken().TextEditor;
    if (!fabrik) {
        NochNichtVerfuegbar(ModulText("HauptF", 136, "Text-Editor"));
        return nullptr;
    }
    QWidget* fenster = fabrik();
    if (!fenster)
        return nullptr;
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    SetzeFensterTag(fenster, TagTextEditor);
    fenster->setWindowIcon(ProgrammBild(TagTextEditor));
    if (auto* haupt = qobject_cast<THauptF*>(HauptFormular()))
        haupt->ToolFensterAnmelden(fenster);
    return fenster;
}

} // namespace veltocam::shell
