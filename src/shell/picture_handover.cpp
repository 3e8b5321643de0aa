/*
 * Hands a drawing over to a print set-up dialog or a picture view. Both get a copy at zoom 100, so
 * the source drawing stays untouched. The windows come from the factories in Fabriken() and are
 * driven through the interfaces IBildEinrichten and IBildAnsicht. The print set-up is owned here
 * and runs modally until exec() returns, while the picture view is shown and then left to free
 * itself on closing.
 */
#include "shell/picture_handover.h"

#include "drawing/tdxf.h"
#include "platform/error_hook.h"
#include "shell/error_report.h"
#include "shell/window_registry.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <utility>

namespace veltocam::shell {

TSanduhr::TSanduhr()
{
    // Qt keeps override cursors on a stack, so nested TSanduhr objects work as long as each one
    // restores what it set.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TSanduhr::~TSanduhr()
{
    QApplication::restoreOverrideCursor();
}

std::shared_ptr<drawing::TDxf> BildKopieBeiZoom100(const drawing::TDxf& Quelle)
{
    auto kopie = std::make_shared<drawing::TDxf>();
    kopie->Assign(Quelle);
    kopie->SetZoom(100);
    return kopie;
}

bool DruckEinrichtungZeigen(bool Bild, const std::function<void(IBildEinrichten&)>& Fuellen, const std::string& Ort)
{
    if (!Fabriken().BildEinrichten) {
        NochNichtVerfuegbar(QStringLiteral("Druckereinrichtung"));
        return false;
    }
    // One print set-up at a time: while one is shown, it is brought to the front instead.
    if (QDialog* gezeigt = AktBildEinrichten()) {
        gezeigt->raise();
        gezeigt->activateWindow();
        return false;
    }
    // Declared outside the try block, so that the handler can still compare its address with the
    // registered one.
    std::unique_ptr<QDialog> dialog;
    try {
        {
            // The inner block ends the hourglass before exec(), which would otherwise keep it up
            // for as long as the user works in the dialog.
            TSanduhr sanduhr;
            dialog.reset(Fabriken().BildEinrichten());
            auto* einrichten = dynamic_cast<IBildEinrichten*>(dialog.get());
            if (!einrichten)
                return false;
            // The program's current print set-up until it is closed and freed.
            SetzeAktBildEinrichten(dialog.get());
            einrichten->SetzeBildModus(Bild);
            dialog->setWindowState(Qt::WindowNoState);
            if (Fuellen)
                Fuellen(*einrichten);
            // Set after Fuellen, so that "100" holds whatever the caller entered.
            einrichten->SetzeZoom(QStringLiteral("100"));
        }
        dialog->exec();
    } catch (...) {
        if (dialog && AktBildEinrichten() == dialog.get())
            SetzeAktBildEinrichten(nullptr);
        platform::AusnahmeBerichten(Ort);
        return false;
    }
    // Cleared before dialog frees the window on return, and only if the reference still names this
    // one.
    if (AktBildEinrichten() == dialog.get())
        SetzeAktBildEinrichten(nullptr);
    return true;
}

void SetzeDruckBild(IBildEinrichten& Einrichten, const drawing::TDxf& Quelle, const QString& DateiTitel)
{
    auto kopie = BildKopieBeiZoom100(Quelle);
    // Read before the move below, which leaves kopie empty.
    const int breite = kopie->GetWidth();
    const int hoehe = kopie->GetHeight();
    Einrichten.SetzeBild(std::move(kopie), breite, hoehe);
    Einrichten.SetzeDateiTitel(DateiTitel);
    Einrichten.SetzeGeraetePixelFormat();
    Einrichten.SetzeZoom(QStringLiteral("100"));
    Einrichten.SetzePaintBoxBild();
}

QWidget* BildAnsichtZeigen(const drawing::TDxf& Quelle, const QString& Datei,
                           const std::function<void(drawing::TDxf&)>& Vorbereiten)
{
    if (!Fabriken().BildAnsicht) {
        NochNichtVerfuegbar(QStringLiteral("Bildansicht"));
        return nullptr;
    }
    TSanduhr sanduhr;
    std::unique_ptr<QWidget> fenster(Fabriken().BildAnsicht());
    auto* ansicht = dynamic_cast<IBildAnsicht*>(fenster.get());
    if (!ansicht)
        return nullptr;
    auto kopie = std::make_shared<drawing::TDxf>();
    kopie->Assign(Quelle);
    if (Vorbereiten)
        Vorbereiten(*kopie);
    // Set after Vorbereiten, so that the size is measured at zoom 100 even if the callback changed
    // it.
    kopie->SetZoom(100);
    const int breite = kopie->GetWidth();
    const int hoehe = kopie->GetHeight();
    ansicht->SetzeDateiName(Datei);
    ansicht->SetzeBild(std::move(kopie));
    ansicht->SetzeGroessenText(QStringLiteral("%1x%2 Pixel").arg(breite).arg(hoehe));
    ansicht->AnsichtZuruecksetzen();
    ansicht->SetzePaintBoxBild();
    ansicht->SetzeAnfangsGroesse(breite, hoehe);
    SetzeFensterTag(fenster.get(), TagBildAnsicht);
    // From here Qt deletes the window when it closes, so release() gives up ownership and the
    // returned pointer is valid only until then.
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->show();
    return fenster.release();
}

} // namespace veltocam::shell
