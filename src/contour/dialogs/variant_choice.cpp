// The variant choice before a load.

#include "contour/dialogs/variant_choice.h"

#include "contour/dialogs/dialog_controls.h"

#include "shell/placement.h"
#include "shell/window_texts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltocam::contour {

TVariantenAuswahl::TVariantenAuswahl(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("VariantenAuswahl"));
    setWindowTitle(QStringLiteral("Auswahl Varianten"));
    shell::SetzeFensterHilfe(this, 5760);
    setModal(true);
    setAutoFillBackground(true);
    QPalette weiss = palette();
    weiss.setColor(QPalette::Window, Qt::white);
    setPalette(weiss);

    GroupBox1 = new QGroupBox(QStringLiteral("Bitte Variante ausw\u00E4hlen"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ListBox1 = new QListWidget(GroupBox1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    QFont schrift(QStringLiteral("Tahoma"));
    schrift.setPixelSize(12);
    ListBox1->setFont(schrift);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setStyleSheet(QStringLiteral("QListWidget::item { height: 18px; }"));
    auto* gruppe = new QVBoxLayout(GroupBox1);
    gruppe->addWidget(ListBox1);

    const QString uebernehmen = QStringLiteral("Varianten \u00FCbernehmen und Fenster schlie\u00DFen");
    Oefnen1 = DialogKnopf(this, "Oefnen1", QStringLiteral("Variante \u00FCbernehmen (F2)"), uebernehmen, true);
    Abbrechen = DialogKnopf(this, "Abbrechen", QStringLiteral("Abbrechen (F6)"),
                            QStringLiteral("Ohne Aktion Fenster schlie\u00DFen"));
    AlsTextOeffnen = DialogKnopf(this, "AlsTextOeffnen", QStringLiteral("Als Text \u00F6ffnen"), uebernehmen);
    AlsTextOeffnen->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Oefnen1);
    knoepfe->addWidget(AlsTextOeffnen);
    knoepfe->addStretch(1);
    knoepfe->addWidget(Abbrechen);
    layout->addLayout(knoepfe);

    connect(Oefnen1, &QPushButton::clicked, this, [this] { Oefnen1Click(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { Oefnen1Click(); });
    connect(Abbrechen, &QPushButton::clicked, this, [this] { done(ErgebnisAbbrechen); });
    connect(AlsTextOeffnen, &QPushButton::clicked, this, [this] { done(ErgebnisAlsText); });

    // The window reads its keys before its controls.
    for (QWidget* w : {static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(ListBox1), static_cast<QWidget*>(Oefnen1),
                       static_cast<QWidget*>(Abbrechen), static_cast<QWidget*>(AlsTextOeffnen)})
        w->installEventFilter(this);

    components::SpracheBeimErzeugen(this);
}

bool TVariantenAuswahl::event(QEvent* e)
{
    if (shell::SprachEreignisBehandelt(this, e))
        return true;
    if (e->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent*>(e)->key()))
        return true;
    return QDialog::event(e);
}

bool TVariantenAuswahl::eventFilter(QObject* objekt, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent*>(e)->key()))
        return true;
    return QDialog::eventFilter(objekt, e);
}

void TVariantenAuswahl::Oefnen1Click()
{
    if (ListBox1->currentRow() < 0 || !ListBox1->currentItem() || !ListBox1->currentItem()->isSelected()) {
        ListBox1->setFocus();
        return;
    }
    done(ErgebnisVariante);
}

bool TVariantenAuswahl::FormKeyDown(int Taste)
{
    if (Taste == Qt::Key_F2 && Oefnen1->isVisible()) {
        Oefnen1Click();
        return true;
    }
    if (Taste == Qt::Key_F6) {
        done(ErgebnisAbbrechen);
        return true;
    }
    return false;
}

void TVariantenAuswahl::reject()
{
    done(ErgebnisAbbrechen);
}

void TVariantenAuswahl::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    shell::FormPositionieren(this, false);
    ListBox1->setFocus();
}

} // namespace veltocam::contour
