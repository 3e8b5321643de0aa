// The layer choice of the contour window.

#include "contour/dialogs/layer_choice.h"

#include "contour/dialogs/dialog_controls.h"

#include "drawing/tdxf.h"
#include "platform/qt_text.h"
#include "shell/placement.h"
#include "shell/window_texts.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace veltocam::contour {

int ElementFuerNcZeile(const drawing::TEntityListe& Elemente, int Layer)
{
    int ergebnis = -1;
    for (std::size_t i = 0; i < Elemente.size(); ++i) {
        const drawing::TIntDxfEntity& e = *Elemente[i];
        if (e.Layer != Layer)
            continue;
        ergebnis = static_cast<int>(i);
        if (e.Typ < 11 || e.Typ > 13)
            break;
    }
    return ergebnis;
}

QString LayerZeilenText(int Index, const QString& Name)
{
    return QStringLiteral("%1 | ").arg(Index + 1, 3) + Name;
}

TLayerAuswahl::TLayerAuswahl(QWidget* eltern) : QDialog(eltern, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("LayerAuswahl"));
    setWindowTitle(QStringLiteral("Layer Auswahl"));
    shell::SetzeFensterHilfe(this, 5770);
    setModal(false);
    resize(229, 430);

    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    CheckBoxSelektL = DialogHaken(this, "CheckBoxSelektL", QStringLiteral("Nur ein Selektierter Layer"));
    CheckBoxGrau = DialogHaken(this, "CheckBoxGrau", QStringLiteral("Deaktivierte in Grau"));
    SpeedButtonAlle = DialogKnopf(this, "SpeedButtonAlle", QStringLiteral("Alle"), QStringLiteral("Alle Layer aktivieren"));
    SpeedButtonKeine =
        DialogKnopf(this, "SpeedButtonKeine", QStringLiteral("Keine"), QStringLiteral("Alle Layer deaktivieren"));
    OKBtn = DialogKnopf(this, "OKBtn", QStringLiteral("OK"), QStringLiteral("Schlie\u00DFt das Fenster"), true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CheckListBox1, 1);
    layout->addWidget(CheckBoxSelektL);
    layout->addWidget(CheckBoxGrau);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(SpeedButtonAlle);
    knoepfe->addWidget(SpeedButtonKeine);
    knoepfe->addStretch(1);
    knoepfe->addWidget(OKBtn);
    layout->addLayout(knoepfe);

    connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem*) {
        if (!fuellt_)
            CheckListBox1ClickCheck(CheckListBox1);
    });
    connect(CheckListBox1, &QListWidget::currentRowChanged, this, [this](int) {
        zeileGewechselt_ = true;
        if (!fuellt_)
            CheckListBox1Click(CheckListBox1);
    });
    // A click on the row that is already current is a click too (single-layer mode applies
    // it again after "Alle").
    CheckListBox1->viewport()->installEventFilter(this);
    connect(CheckListBox1, &QListWidget::itemPressed, this, [this](QListWidgetItem*) {
        if (!zeileGewechselt_ && !fuellt_)
            CheckListBox1Click(CheckListBox1);
    });
    connect(CheckBoxSelektL, &QCheckBox::clicked, this, [this] { CheckBoxSelektLClick(CheckBoxSelektL); });
    connect(CheckBoxGrau, &QCheckBox::clicked, this, [this] { CheckBoxGrauClick(CheckBoxGrau); });
    connect(SpeedButtonAlle, &QPushButton::clicked, this, [this] { SpeedButtonAlleClick(SpeedButtonAlle); });
    connect(SpeedButtonKeine, &QPushButton::clicked, this, [this] { SpeedButtonKeineClick(SpeedButtonKeine); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });

    components::SpracheBeimErzeugen(this);
}

bool TLayerAuswahl::event(QEvent* e)
{
    if (shell::SprachEreignisBehandelt(this, e))
        return true;
    return QDialog::event(e);
}

bool TLayerAuswahl::eventFilter(QObject* objekt, QEvent* e)
{
    if (objekt == CheckListBox1->viewport() && e->type() == QEvent::MouseButtonPress)
        zeileGewechselt_ = false;
    return QDialog::eventFilter(objekt, e);
}

void TLayerAuswahl::SetLayerList()
{
    fuellt_ = true;
    CheckListBox1->clear();
    drawing::TDxf* bild = HatKontur() ? Kontur.AktBild() : nullptr;
    if (bild) {
        for (std::size_t i = 0; i < bild->Layer.size(); ++i) {
            const int index = static_cast<int>(i);
            auto* zeile = new QListWidgetItem(LayerZeilenText(index, platform::cp1252ZuQString(bild->Layer[i]->Name)));
            zeile->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            zeile->setCheckState(bild->GetLayerStatus(index) == 0 ? Qt::Checked : Qt::Unchecked);
            CheckListBox1->addItem(zeile);
        }
    }
    fuellt_ = false;
}

void TLayerAuswahl::CheckListBox1ClickCheck(QObject* sender)
{
    if (!HatKontur())
        return;
    if (drawing::TDxf* bild = Kontur.AktBild()) {
        const std::int16_t aus = CheckBoxGrau->isChecked() ? 2 : 1;
        for (int i = 0; i < CheckListBox1->count(); ++i)
            bild->SetLayerStatus(i, CheckListBox1->item(i)->checkState() == Qt::Checked ? 0 : aus);
    }
    if (sender)
        SetzeMemo1CNCTabelleHNachLayer();
    if (Kontur.Neuzeichnen)
        Kontur.Neuzeichnen();
}

void TLayerAuswahl::SetzeAlle(bool an)
{
    fuellt_ = true;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(an ? Qt::Checked : Qt::Unchecked);
    fuellt_ = false;
}

void TLayerAuswahl::SpeedButtonAlleClick(QObject* sender)
{
    SetzeAlle(true);
    CheckListBox1ClickCheck(sender);
}

void TLayerAuswahl::SpeedButtonKeineClick(QObject* sender)
{
    SetzeAlle(false);
    CheckListBox1ClickCheck(sender);
}

void TLayerAuswahl::CheckBoxSelektLClick(QObject* sender)
{
    if (CheckBoxSelektL->hasFocus())
        CheckListBox1->setFocus();
    if (!CheckBoxSelektL->isChecked())
        return;
    SetzeAlle(false);
    if (QListWidgetItem* aktuell = CheckListBox1->currentItem()) {
        fuellt_ = true;
        aktuell->setCheckState(Qt::Checked);
        fuellt_ = false;
    }
    CheckListBox1ClickCheck(sender);
}

void TLayerAuswahl::CheckListBox1Click(QObject* sender)
{
    if (CheckBoxSelektL->isChecked())
        CheckBoxSelektLClick(sender);
    else if (sender)
        SetzeMemo1CNCTabelleHNachLayer();
}

void TLayerAuswahl::CheckBoxGrauClick(QObject* sender)
{
    if (CheckBoxGrau->hasFocus())
        CheckListBox1->setFocus();
    CheckListBox1ClickCheck(sender);
}

void TLayerAuswahl::OKBtnClick()
{
    hide();
}

void TLayerAuswahl::SetzeMemo1CNCTabelleHNachLayer()
{
    if (!HatKontur() || !Kontur.CncBild)
        return;
    drawing::TDxf* cnc = Kontur.CncBild();
    if (!cnc || cnc != Kontur.AktBild())
        return;
    int element = -1;
    int angehakt = 0;
    int erster = -1;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked) {
            if (erster < 0)
                erster = i;
            ++angehakt;
        }
    if (angehakt == 0)
        cnc->AlleEbenen = 0;
    if (angehakt == CheckListBox1->count())
        cnc->AlleEbenen = 1;
    if (CheckBoxSelektL->isChecked()) {
        if (erster >= 0) {
            element = ElementFuerNcZeile(cnc->Elemente, erster);
            if (element >= 0)
                cnc->AlleEbenen = 0;
        }
    } else if (CheckListBox1->currentRow() >= 0) {
        element = ElementFuerNcZeile(cnc->Elemente, CheckListBox1->currentRow());
    }
    if (Kontur.NcZeileNachElement)
        Kontur.NcZeileNachElement(element);
}

void TLayerAuswahl::ElementGewaehlt(int Layer)
{
    if (!isVisible())
        return;
    if (CheckBoxSelektL->isChecked() && HatKontur() && Kontur.CncBild)
        if (drawing::TDxf* cnc = Kontur.CncBild())
            cnc->AlleEbenen = 0;
    if (Layer >= 0 && Layer < CheckListBox1->count()) {
        fuellt_ = true;
        CheckListBox1->setCurrentRow(Layer);
        fuellt_ = false;
    }
    CheckListBox1Click(nullptr);
}

void TLayerAuswahl::hideEvent(QHideEvent* e)
{
    QDialog::hideEvent(e);
    if (!HatKontur() || !Kontur.CncBild)
        return;
    drawing::TDxf* cnc = Kontur.CncBild();
    if (cnc && cnc == Kontur.AktBild()) {
        cnc->AktEbene = nullptr;
        cnc->AlleEbenen = 1;
        SpeedButtonAlleClick(SpeedButtonAlle);
    }
}

void TLayerAuswahl::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    CheckListBox1->setFocus();
}

void TLayerAuswahl::wheelEvent(QWheelEvent* e)
{
    if (Kontur.MausRad)
        Kontur.MausRad(e);
    else
        QDialog::wheelEvent(e);
}

} // namespace veltocam::contour
