// The preview of the file marked in the contour window's file browser.

#include "contour/dialogs/file_preview.h"

#include <map>

#include "contour/dialogs/dialog_controls.h"
#include "contour/dialogs/preview_reader.h"
#include "contour/project/text_files.h"
#include "drawing/preview/dxf_canvas.h"
#include "nc/hurco/hurco_program.h"
#include "platform/error_hook.h"
#include "platform/extension_lists.h"
#include "platform/qt_text.h"
#include "shell/placement.h"
#include "shell/window_texts.h"

#include <QApplication>
#include <QPointer>
#include <QCheckBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <filesystem>

namespace veltocam::contour {

namespace file_preview_detail {

std::filesystem::path Pfad(const QString& Datei)
{
    return std::filesystem::path(Datei.toStdU16String());
}

bool IstDatei(const QString& Datei)
{
    std::error_code fehler;
    return !Datei.isEmpty() && std::filesystem::is_regular_file(Pfad(Datei), fehler);
}

// The Hurco loader's messages go to the central error report.
class THurcoMeldungenBericht : public nc::IHurcoMeldungen {
public:
    void Warnung(const std::string& Text) override { platform::FehlerBerichten("Vorschau", Text); }
    void Fehler(const std::string& Text) override { platform::FehlerBerichten("Vorschau", Text); }
    void Bericht(const std::string& Ort, const std::string& Text) override { platform::FehlerBerichten(Ort, Text); }
};

} // namespace file_preview_detail

using namespace file_preview_detail;

TVorschauBild::TVorschauBild(QWidget* eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("Image1"));
}

void TVorschauBild::paintEvent(QPaintEvent*)
{
    if (!Grafik || Grafik->GetEmpty())
        return;
    QPainter p(this);
    Grafik->Draw(p, rect());
}

TVorschauDXF::TVorschauDXF(QWidget* eltern) : QWidget(eltern, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("VorschauDXF"));
    setWindowTitle(QStringLiteral("Vorschau"));
    shell::SetzeFensterHilfe(this, 5420);
    resize(609, 532);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    Panel1->setBackgroundRole(QPalette::Base);
    Panel1->installEventFilter(this);
    Image1 = new TVorschauBild(Panel1);
    Image1->hide();
    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->hide();

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(22);
    CheckBox1 = DialogHaken(Panel2, "CheckBox1", QStringLiteral("Auto Vorschau aktiv"));
    auto* unten = new QVBoxLayout(Panel2);
    unten->setContentsMargins(4, 0, 4, 0);
    unten->addWidget(CheckBox1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1, 1);
    layout->addWidget(Panel2);

    // Only a click of the user writes the switch back; setting the box from the contour
    // window does not.
    connect(CheckBox1, &QCheckBox::clicked, this, [this](bool an) {
        if (Kontur && AutoVorschau)
            *AutoVorschau = an;
    });

    components::SpracheBeimErzeugen(this);
}

bool TVorschauDXF::event(QEvent* e)
{
    if (shell::SprachEreignisBehandelt(this, e))
        return true;
    return QWidget::event(e);
}

bool TVorschauDXF::eventFilter(QObject* objekt, QEvent* e)
{
    if (objekt == Panel1 && e->type() == QEvent::Resize)
        ordneAn();
    return QWidget::eventFilter(objekt, e);
}

void TVorschauDXF::ordneAn()
{
    Memo1->setGeometry(Panel1->rect());
    if (Image1->FuelltPanel)
        Image1->setGeometry(Panel1->rect());
    else
        FormResize();
}

void TVorschauDXF::FormResize()
{
    if (Image1->FuelltPanel || !Image1->Grafik || Image1->Grafik->GetWidth() <= 0)
        return;
    const TBildGroesse g = BildEinpassen(Panel1->contentsRect().width(), Panel1->contentsRect().height(),
                                         Image1->Grafik->GetWidth(), Image1->Grafik->GetHeight());
    Image1->setGeometry(0, 0, g.Breite, g.Hoehe);
}

void TVorschauDXF::ZeigeDateiVorschau(const QString& Datei)
{
    if (!Kontur || Datei == AktDateiName)
        return;
    AktDateiName = Datei;
    Image1->Grafik.reset();
    Image1->FuelltPanel = false;
    Memo1->clear();

    const std::string schluessel = DateiArtSchluessel(platform::qStringZuCp1252(QFileInfo(Datei).fileName()));
    const platform::Dateifilter& filter = platform::DateiFilter();
    enum class Ansicht { Keine, Zeichnung, Bild, Text };
    Ansicht ansicht = Ansicht::Keine;
    bool geladen = false;
    if (FilterEnthaelt(filter.FilterDXF, schluessel)) {
        ansicht = Ansicht::Zeichnung;
        Image1->FuelltPanel = true;
        geladen = DateiLadenBild(Datei);
    } else if (FilterEnthaelt(filter.FilterSEL, schluessel)) {
        ansicht = Ansicht::Zeichnung;
        Image1->FuelltPanel = true;
        geladen = DateiLadenSEL(Datei);
    } else if (FilterEnthaelt(filter.FilterBild, schluessel)) {
        ansicht = Ansicht::Bild;
        geladen = DateiLadenBild(Datei);
    } else if ((CncFilter && FilterEnthaelt(CncFilter(), schluessel)) || FilterEnthaelt(filter.FilterText, schluessel)) {
        ansicht = Ansicht::Text;
        geladen = DateiLadenText(Datei);
    }

    if (geladen) {
        setWindowTitle(shell::ModulText("VorschauDXF", 1, "Vorschau: ") + QFileInfo(Datei).fileName());
        Memo1->setVisible(ansicht == Ansicht::Text);
        Image1->setVisible(ansicht != Ansicht::Text);
        ordneAn();
        Image1->update();
        show();
    } else {
        setWindowTitle(shell::ModulText("VorschauDXF", 2, "Vorschau: nicht m\xC3\xB6glich"));
        Image1->Grafik.reset();
        Image1->hide();
        Memo1->hide();
    }
}

bool TVorschauDXF::DateiLadenBild(const QString& Datei)
{
    if (!IstDatei(Datei))
        return false;
    try {
        drawing::preview::RegistriereBildFormate();
        auto grafik = drawing::preview::LadeGrafik(Pfad(Datei));
        if (!grafik)
            return false;
        if (drawing::preview::TDxfCanvas* z = grafik->Zeichnung()) {
            z->FarbeNachACI = 0;
            z->FarbeNachArt = 0;
        }
        Image1->Grafik = std::move(grafik);
        return true;
    } catch (const std::exception&) {
        return false; // an unreadable file gives no preview
    }
}

bool TVorschauDXF::DateiLadenSEL(const QString& Datei)
{
    if (!IstDatei(Datei))
        return false;
    auto grafik = drawing::preview::ErzeugeGrafik("dxf");
    drawing::preview::TDxfCanvas* z = grafik ? grafik->Zeichnung() : nullptr;
    if (!z)
        return false;
    Image1->Grafik = std::move(grafik);
    return LadeSelVorschau(Pfad(Datei), *z);
}

bool TVorschauDXF::DateiLadenText(const QString& Datei)
{
    if (!IstDatei(Datei))
        return false;
    try {
        std::string text;
        std::string umbruch;
        if (QFileInfo(Datei).suffix().toUpper() == QStringLiteral("HD3")) {
            THurcoMeldungenBericht meldungen;
            if (!nc::LadeHurcoText(Pfad(Datei), text, umbruch, meldungen))
                return true; // reported by the loader; the memo stays empty
        } else {
            TMemo memo;
            if (!DateiLadenHex(Pfad(Datei), memo, umbruch))
                return true; // reported by the loader; the memo stays empty
            text = memo.Text;
        }
        Memo1->setPlainText(platform::cp1252ZuQString(text));
        return true;
    } catch (const std::exception&) {
        return false; // an unreadable file gives no preview
    }
}

void TVorschauDXF::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    if (e->spontaneous())
        return;
    Image1->Grafik.reset();
    Image1->hide();
    Memo1->clear();
    Memo1->hide();
    AktDateiName.clear();
}

void TVorschauDXF::wheelEvent(QWheelEvent* e)
{
    if (MausRad)
        MausRad(e);
    else
        QWidget::wheelEvent(e);
}

namespace {
// The one preview of each contour window, made by VorschauFensterZeigen; an entry whose preview
// has gone with its window reads as none.
std::map<const QWidget*, QPointer<TVorschauDXF>>& VorschauJeFenster()
{
    static std::map<const QWidget*, QPointer<TVorschauDXF>> vorschauen;
    return vorschauen;
}
} // namespace

TVorschauDXF* VorschauFenster(QWidget* Kontur)
{
    if (!Kontur)
        return nullptr;
    auto& vorschauen = VorschauJeFenster();
    const auto it = vorschauen.find(Kontur);
    if (it == vorschauen.end())
        return nullptr;
    if (it->second.isNull()) {
        vorschauen.erase(it);
        return nullptr;
    }
    return it->second.data();
}

TVorschauDXF* VorschauFensterZeigen(QWidget* Kontur, QWidget* Ort, bool* AutoVorschau, const QString& Datei,
                                    const std::function<void(TVorschauDXF&)>& Einrichten)
{
    if (!Kontur)
        return nullptr;
    TVorschauDXF* v = VorschauFenster(Kontur);
    if (!v) {
        v = new TVorschauDXF(Kontur);
        VorschauJeFenster()[Kontur] = v;
        v->Kontur = Kontur;
        v->AutoVorschau = AutoVorschau;
        if (AutoVorschau)
            v->CheckBox1->setChecked(*AutoVorschau);
        if (Ort) {
            const QPoint links = Ort->mapToGlobal(QPoint(0, 0));
            v->setGeometry(links.x() + 5, links.y() + 75, std::max(Ort->width() - 10, 100), std::max(Ort->height() - 80, 100));
        }
        if (Einrichten)
            Einrichten(*v);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    v->ZeigeDateiVorschau(Datei);
    QApplication::restoreOverrideCursor();
    Kontur->window()->activateWindow();
    return v;
}

} // namespace veltocam::contour
