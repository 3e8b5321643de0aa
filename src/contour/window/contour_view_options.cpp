// The head bar of the drawing view: the zoom buttons with the zoom label, the 3D buttons with
// the view presets, the view options menu and the two position labels.

#include "contour/window/contour_drawing_view.h"

#include "components/markup_label.h"
#include "contour/window/contour_view_bar.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

namespace veltocam::contour {

namespace {

// One entry of the options menu. Name becomes the object name and is read as Latin-1; Caption and
// Hinweis hold umlauts and are read as UTF-8. Option is the index both into optionAktionen_ and
// into the option sets of the two pictures.
struct TOptionEintrag {
    const char* Name;
    const char* Caption;
    const char* Hinweis;
    TAnsichtOption Option;
};

// The order here is the order in the menu. BaueKopfleiste makes the actions from this table and
// PopupMenuOptPopup sets their check marks from it, so a new row gets both; its Option must stay
// below AnzahlAnsichtOptionen, the size of optionAktionen_.
const TOptionEintrag OptionEintraege[] = {
    {"CheckBoxAblaufV", "   Ablauf-Linien", "Zeigt die Reihenfolge/Ablauf in gepunkteter Linienform an",
     OptAblaufLinien},
    {"CheckBoxAblaufP", "   Ablauf-Pfeile", "Zeigt die Reihenfolge/Ablauf in Pfeilform an", OptAblaufPfeile},
    {"CheckBoxLinienglaetten", "   Linien gl\u00e4tten", "Rasterung von schr\u00e4gen Linien und kreisen gl\u00e4tten",
     OptLinienGlaetten},
    {"CheckBoxXYZAchsen", "   X Y Z Achsen", "Einblenden von X Y Z Achsen", OptAchsen},
    {"CheckBoxNullpunktFadenkreuz", "   Nullpunkt Fadenkreuz", "Einblenden vom roten und gr\u00fcnen Nullpunkt Fadenkreuz",
     OptNullpunktKreuz},
    {"CheckBoxWerkstueckEinblenden", "   Werkst\u00fcck einblenden", "Einblenden vom berechneten Werkst\u00fcck",
     OptWerkstueck},
    {"CheckBoxLineArcColors", "   Linien-B\u00f6gen Farbig",
     "Linien-B\u00f6gen-Kreise-Punkte werden Farbig dargestellt (nur CNC Ansicht)", OptLinienBoegenFarbig},
    {"CheckBoxWerkzeugKonturanzeigen", "   Werkzeug Konturbahn anzeigen", "Kontur (Werkzeugfl\u00e4che) einblenden",
     OptWerkzeugBahn},
    {"CheckBoxWerkzeugKonturLinieanzeigen", "   Werkzeug Konturbahnlinie anzeigen",
     "Kontur (Mittelpunktlinie) einblenden", OptWerkzeugBahnLinie},
    {"CheckBoxTaschenKonturanzeigen", "   Taschen/Inseln Konturbahn anzeigen",
     "Kontur von Taschen und Inseln (Werkzeugfl\u00e4che) einblenden (nur Selektion Ansicht)", OptTaschenBahn},
};

// Object names of the preset actions, matched to AnsichtPresets() by position. The menu loop runs
// over the presets, so this list needs at least as many names, in the same order.
const char* const PresetNamen[] = {"AnsichtDraufsicht1", "AnsichtLinks1", "AnsichtUnten1", "AnsichtRechts1",
                                   "AnsichtOben1", "AnsichtUntenansicht1", "AnsichtLinksUnten1",
                                   "AnsichtRechtsUnten1", "AnsichtRechtsOben1", "AnsichtLinksOben1"};

QToolButton* Knopf(QWidget* eltern, const char* name, const QString& text, const QString& hinweis)
{
    auto* k = new QToolButton(eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setText(text);
    k->setToolTip(hinweis);
    k->setAutoRaise(true);
    return k;
}

QPoint UnterKnopf(QToolButton* k)
{
    // Two pixels in from the button's left edge and just below its lower edge, in screen
    // coordinates as QMenu::popup expects them: a button 24 high gives the local point (2, 25).
    return k->mapToGlobal(QPoint(2, k->height() + 1));
}

} // namespace

// Builds the head bar under eltern and returns it for the caller to place. Label1Prozent,
// LabelPos1 and LabelPos2 must exist before, as they are moved into the bar. Call it once per
// view: it appends to kopfKnoepfe_ and overwrites the pointers to the buttons and menus.
QWidget* TKonturZeichenAnsicht::BaueKopfleiste(QWidget* eltern)
{
    auto* kopf = new QWidget(eltern);
    kopf->setObjectName(QStringLiteral("PanelBitMapKopf"));
    // The bar takes the width it gets: it does not widen the picture area. Its buttons keep the
    // width their texts need; those that do not fit (a narrow view, the browser shown) wait
    // behind the row's overflow button, and the position labels take what is left.
    kopf->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* aussen = new QHBoxLayout(kopf);
    aussen->setContentsMargins(2, 0, 2, 0);
    aussen->setSpacing(4);
    Kopfleiste = new TKopfleiste(kopf);
    aussen->addWidget(Kopfleiste);
    TKopfleiste* zeile = Kopfleiste;
    struct Zoom {
        const char* Name;
        const char* Text;
        const char* Hinweis;
        void (TKonturZeichenAnsicht::*Befehl)();
    };
    const Zoom zooms[] = {
        {"BitBtn5", "Opti", "an Fenstergr\u00f6\u00dfe angleichen", &TKonturZeichenAnsicht::BitBtn5Click},
        {"BitBtn6", "100%", "in Originalgr\u00f6\u00dfe zeigen", &TKonturZeichenAnsicht::BitBtn6Click},
        {"BitBtn7", "+", "Vergr\u00f6\u00dfern", &TKonturZeichenAnsicht::BitBtn7Click},
        {"BitBtn8", "-", "Verkleinern", &TKonturZeichenAnsicht::BitBtn8Click},
        {"BitBtn3", "Selekt", "Aktuelle Selektion an Fenstergr\u00f6\u00dfe angleichen",
         &TKonturZeichenAnsicht::BitBtn3Click},
    };
    for (const auto& z : zooms) {
        auto* k = Knopf(kopf, z.Name, QString::fromUtf8(z.Text), QString::fromUtf8(z.Hinweis));
        // The command is copied into the lambda, because z refers to the local array zooms, which
        // is gone by the time the button is clicked.
        connect(k, &QToolButton::clicked, this, [this, befehl = z.Befehl] { (this->*befehl)(); });
        zeile->Hinzufuegen(k);
        // "Selekt" stays out of kopfKnoepfe_, so KopfKnoepfeNeuZeichnen does not repaint it.
        if (z.Befehl != &TKonturZeichenAnsicht::BitBtn3Click)
            kopfKnoepfe_.push_back(k);
    }
    zeile->Hinzufuegen(Label1Prozent);

    auto* knopf3D = Knopf(kopf, "SpeedButton3D", QStringLiteral("3D"),
                          QStringLiteral("Bei Aktivierung werden Start und Endtiefe in 3D eingeblendet, bei "
                                         "Deaktivierung nur die Endtiefe"));
    knopf3D->setCheckable(true);
    // Set before the connection below, so that the starting state does not already run
    // SpeedButton3DClick.
    knopf3D->setChecked(Ansicht3DDXF);
    connect(knopf3D, &QToolButton::toggled, this, [this](bool an) { SpeedButton3DClick(an); });
    auto* orbit = Knopf(kopf, "SpeedButton3DOrbit", QStringLiteral("Orbit"),
                        QStringLiteral("Zeichnung drehen und schwenken ein/aus"));
    orbit->setCheckable(true);
    // toggled also fires when the state is set from code, not just on a click; Knoepfe3DZeigen
    // therefore blocks the signals of both buttons while it sets them.
    connect(orbit, &QToolButton::toggled, this, [this](bool an) { SpeedButton3DOrbitClick(an); });
    knopf3D_ = knopf3D;
    knopfOrbit_ = orbit;
    auto* home = Knopf(kopf, "SpeedButton3DHome", QStringLiteral("3D Ansicht"),
                       QStringLiteral("3D Ansicht setzen Men\u00fc (mit Shift = Draufsicht)  (mit Strg = Links-Unten)"));
    for (QAbstractButton* k : {static_cast<QAbstractButton*>(orbit), static_cast<QAbstractButton*>(knopf3D),
                               static_cast<QAbstractButton*>(home)})
        kopfKnoepfe_.push_back(k);
    PopupMenuAnsicht = new QMenu(kopf);
    PopupMenuAnsicht->setObjectName(QStringLiteral("PopupMenuAnsicht"));
    for (int i = 0; i < static_cast<int>(AnsichtPresets().size()); ++i) {
        QAction* a = PopupMenuAnsicht->addAction(QString::fromUtf8(AnsichtPresets()[static_cast<std::size_t>(i)].Caption));
        a->setObjectName(QString::fromLatin1(PresetNamen[i]));
        // The position i is also the preset number passed on, so the order of AnsichtPresets()
        // decides what an entry does.
        connect(a, &QAction::triggered, this, [this, i] { Ansicht3DSetzenClick(i); });
    }
    QMenu* drehen = PopupMenuAnsicht->addMenu(QStringLiteral("Drehen"));
    drehen->setObjectName(QStringLiteral("Drehen1"));
    for (int grad : {0, 90, 180, 270}) {
        // The angle gives both caption and object name: 90 becomes "90 °" and "Ansicht90Grad".
        QAction* a = drehen->addAction(QStringLiteral("%1 \u00B0").arg(grad));
        a->setObjectName(QStringLiteral("Ansicht%1Grad").arg(grad));
        connect(a, &QAction::triggered, this, [this, grad] { Ansicht3DDrehenClick(grad); });
    }
    // Needs no connection: choosing any entry closes the menu.
    PopupMenuAnsicht->addAction(QStringLiteral("Schlie\u00dfen"))->setObjectName(QStringLiteral("MenuItem12"));
    connect(home, &QToolButton::clicked, this, [this, home] {
        // The keys are read at the click. With Shift or Ctrl held the view is set directly and the
        // menu stays closed.
        const Qt::KeyboardModifiers tasten = QApplication::keyboardModifiers();
        if (tasten & (Qt::ShiftModifier | Qt::ControlModifier))
            SpeedButton3DHomeClick(tasten);
        else
            PopupMenuAnsicht->popup(UnterKnopf(home));
    });

    auto* opt = Knopf(kopf, "BitBtnOpt", QStringLiteral("Ansicht"), QStringLiteral("Ansicht Einstellungen"));
    PopupMenuOpt = new QMenu(kopf);
    PopupMenuOpt->setObjectName(QStringLiteral("PopupMenuOpt"));
    for (const auto& o : OptionEintraege) {
        QAction* a = PopupMenuOpt->addAction(QString::fromUtf8(o.Caption));
        a->setObjectName(QString::fromLatin1(o.Name));
        a->setToolTip(QString::fromUtf8(o.Hinweis));
        a->setCheckable(true);
        optionAktionen_[static_cast<std::size_t>(o.Option)] = a;
        // triggered comes from the user's choice, not from setChecked. PopupMenuOptPopup can thus
        // refresh the check marks without switching the options.
        connect(a, &QAction::triggered, this, [this, option = o.Option] { OptionUmschalten(option); });
    }
    PopupMenuOpt->addSeparator();
    // Not checkable, unlike the options above: each choice asks for a switch by passing true.
    QAction* weiss = PopupMenuOpt->addAction(QStringLiteral("   Schwarz <-> Wei\u00df"));
    weiss->setObjectName(QStringLiteral("CheckBoxWhiteBlack"));
    connect(weiss, &QAction::triggered, this, [this] {
        CheckBoxWhiteBlackClick(true);
    });
    QAction* autoPos = PopupMenuOpt->addAction(QStringLiteral("   Auto Pos"));
    autoPos->setObjectName(QStringLiteral("CheckBoxFAutoPos"));
    autoPos->setToolTip(
        QStringLiteral("Der Fensterausschnitt wird bei Selektionen, Markierungen automatisch verschoben"));
    autoPos->setCheckable(true);
    autoPosAktion_ = autoPos;
    connect(autoPos, &QAction::triggered, this, [this] { CheckBoxFAutoPosClick(); });
    PopupMenuOpt->addSeparator();
    PopupMenuOpt->addAction(QStringLiteral("   Schlie\u00dfen"))->setObjectName(QStringLiteral("MenuItem8"));
    // The marks are set at each opening, since the drawing and the CNC picture have separate
    // option sets and the picture shown may have changed.
    connect(PopupMenuOpt, &QMenu::aboutToShow, this, [this] { PopupMenuOptPopup(); });
    connect(opt, &QToolButton::clicked, this, [this, opt] { PopupMenuOpt->popup(UnterKnopf(opt)); });

    // The order of adding is the order in the row, and when space runs short the last ones go
    // behind the overflow button first. The order here thus differs from that in kopfKnoepfe_,
    // which only serves repainting.
    for (QToolButton* k : {knopf3D, orbit, home, opt})
        zeile->Hinzufuegen(k);

    auto* anzeigen = Knopf(kopf, "BitBtn10", QStringLiteral("Anzeigen Zeitverz\u00f6gert"),
                           QStringLiteral("Anzeigen Zeitverz\u00f6gert"));
    auto* stoppen = Knopf(kopf, "BitBtn11", QStringLiteral("Stoppen Zeitverz\u00f6gert"),
                          QStringLiteral("Stoppen Zeitverz\u00f6gert"));
    BitBtn10 = anzeigen;
    BitBtn11 = stoppen;
    connect(anzeigen, &QToolButton::clicked, this, [this] { BitBtn10Click(); });
    connect(stoppen, &QToolButton::clicked, this, [this] { BitBtn11Click(); });
    VerzoegerungszeitEdit = new QSpinBox(kopf);
    VerzoegerungszeitEdit->setObjectName(QStringLiteral("Verzoegerungszeit"));
    VerzoegerungszeitEdit->setToolTip(QStringLiteral("Verz\u00f6gerungszeit in ms"));
    // The range comes before the value, because a new QSpinBox ends at 99 and would cut a larger
    // delay down. Connecting after both keeps the starting value from being reported as a change.
    VerzoegerungszeitEdit->setRange(1, 10000);
    VerzoegerungszeitEdit->setValue(Verzoegerungszeit);
    connect(VerzoegerungszeitEdit, &QSpinBox::valueChanged, this, [this](int ms) { VerzoegerungszeitChange(ms); });
    zeile->Hinzufuegen(anzeigen);
    zeile->Hinzufuegen(stoppen);
    // The stop button starts outside the row. A plain hide() would not last, because the next
    // anordnen shows every wanted widget that fits.
    zeile->SetzeGewuenscht(stoppen, false);
    zeile->Hinzufuegen(VerzoegerungszeitEdit);
    // Both labels ignore their text width, so a long text cannot widen the bar, and equal stretch
    // shares the remaining width between them. show() is needed because setParent hides a widget
    // it moves to a new parent.
    for (components::TMDLabel* l : {LabelPos1, LabelPos2}) {
        l->setParent(kopf);
        l->setSizePolicy(QSizePolicy::Ignored, l->sizePolicy().verticalPolicy());
        l->show();
        aussen->addWidget(l, 1);
    }
    return kopf;
}

void TKonturZeichenAnsicht::PopupMenuOptPopup()
{
    // The menu exists only once BaueKopfleiste has run.
    if (!PopupMenuOpt)
        return;
    const TAnsichtOptionen& o = ZeichnungAktiv ? AnsichtOptionenDXF : AnsichtOptionenCNC;
    for (const auto& e : OptionEintraege)
        if (QAction* a = optionAktionen_[static_cast<std::size_t>(e.Option)])
            a->setChecked(o[e.Option]);
    // The pocket paths belong to the drawing, the line and arc colours to the CNC picture.
    if (QAction* a = optionAktionen_[OptTaschenBahn])
        a->setVisible(ZeichnungAktiv);
    if (QAction* a = optionAktionen_[OptLinienBoegenFarbig])
        a->setVisible(!ZeichnungAktiv);
    // Auto Pos is a single flag for both pictures, so it is not taken from the option set chosen
    // above.
    if (autoPosAktion_)
        autoPosAktion_->setChecked(AutoPos);
}

void TKonturZeichenAnsicht::Knoepfe3DZeigen(bool dreiD, bool orbit)
{
    // Buttons not made yet are skipped, so the call does no harm before the bar is built.
    for (const auto& [knopf, an] : {std::pair{knopf3D_, dreiD}, std::pair{knopfOrbit_, orbit}})
        if (knopf) {
            // Without the blocker setChecked would emit toggled and run the button's command,
            // although only the display is to follow. The button still repaints itself.
            const QSignalBlocker sperre(knopf);
            knopf->setChecked(an);
        }
}

void TKonturZeichenAnsicht::KopfKnoepfeNeuZeichnen()
{
    // update() only queues a repaint, which Qt carries out when control returns to the event loop.
    for (QAbstractButton* k : kopfKnoepfe_)
        k->update();
}

} // namespace veltocam::contour
