#include "texttools/calculator/keypad_part.h"

#include "platform/qt_text.h"
#include "shell/window_texts.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string_view>

namespace veltocam::texttools {

namespace {
QString TastenText(const std::string& cp1252)
{
    return platform::cp1252ZuQString(cp1252);
}

// Help contexts of the keys.
int TastenHilfe(const char* name)
{
    static const struct {
        const char* name;
        int kontext;
    } kontexte[] = {{"Button14", 9914}, {"Button15", 9915}, {"Button12", 9910}, {"Button13", 9911}, {"Button32", 9926},
                    {"Button16", 9919}, {"Button17", 9909}, {"Button19", 9906}, {"Button20", 9907}, {"Button21", 9912},
                    {"Button22", 9916}, {"Button23", 9917}, {"Button24", 9908}, {"Button25", 9913}, {"Button26", 9918},
                    {"Button27", 9920}, {"Button29", 9923}, {"Button30", 9925}, {"Button31", 9924}, {"Button18", 9921},
                    {"Button28", 9922}, {"BitBtn1", 9904},  {"BitBtn2", 9905},  {"BitBtn3", 9903}};
    for (const auto& k : kontexte)
        if (std::string_view(k.name) == name)
            return k.kontext;
    return 9902; // the digits and the point
}
} // namespace

TTastenfeldTeil::TTastenfeldTeil(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel1"));
    setFixedWidth(250);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    const auto zeile = [this, layout](QLabel*& l, const char* name, const QString& hinweis, int groesse) {
        l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setToolTip(hinweis);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        QFont f = l->font();
        f.setPointSize(groesse);
        l->setFont(f);
        layout->addWidget(l);
    };
    zeile(anzeige_, "Label1", QStringLiteral("Eingabe/Ergebnis"), 14);
    zeile(zwischen_, "Label2", QStringLiteral("Inhalt des Zwischenspeichers"), 9);
    auto* mitte = new QHBoxLayout;
    operator_ = new QLabel(this);
    operator_->setObjectName(QStringLiteral("Label3"));
    operator_->setToolTip(QStringLiteral("Operand"));
    speicher_ = new QLabel(this);
    speicher_->setObjectName(QStringLiteral("Label4"));
    speicher_->setToolTip(QStringLiteral("Inhalt des Speichers (MR)"));
    speicher_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* stellenLabel = new QLabel(QStringLiteral("Stellen:"), this);
    stellenLabel->setObjectName(QStringLiteral("Label5"));
    stellen_ = new QComboBox(this);
    stellen_->setObjectName(QStringLiteral("ComboBox1"));
    stellen_->setToolTip(QStringLiteral("Anzahl Dezimalstellen (gerundet)"));
    stellen_->setProperty("HelpContext", 9931);
    stellen_->addItem(QStringLiteral("Auto"));
    for (int i = 0; i <= 10; ++i)
        stellen_->addItem(QString::number(i));
    mitte->addWidget(operator_);
    mitte->addWidget(stellenLabel);
    mitte->addWidget(stellen_);
    mitte->addWidget(speicher_, 1);
    layout->addLayout(mitte);
    ablage_ = new QLineEdit(this);
    ablage_->setObjectName(QStringLiteral("Edit1"));
    ablage_->setFocusPolicy(Qt::NoFocus);
    ablage_->hide();

    auto* gitter = new QGridLayout;
    gitter->setSpacing(2);
    layout->addLayout(gitter);
    using calculator::TTastenfeld;
    const auto ziffer = [this](char z) {
        return [this, z] {
            if (!rechner_.Zeichen(z))
                QApplication::beep();
        };
    };
    const auto op = [this](char o) { return [this, o] { rechner_.Operator(o); }; };
    const char* ziffernNamen[] = {"Button10", "Button1", "Button2", "Button3", "Button4",
                                  "Button5",  "Button6", "Button7", "Button8", "Button9"};
    // row, column of the digits 0..9
    const int zeilen[] = {4, 3, 3, 3, 2, 2, 2, 1, 1, 1};
    const int spalten[] = {0, 0, 1, 2, 0, 1, 2, 0, 1, 2};
    for (int z = 0; z <= 9; ++z)
        gitter->addWidget(knopf(ziffernNamen[z], QString::number(z), {}, ziffer(static_cast<char>('0' + z))), zeilen[z],
                          spalten[z]);
    gitter->addWidget(knopf("Button11", QStringLiteral("."), {}, ziffer('.')), 4, 1);
    gitter->addWidget(knopf("Button26", QStringLiteral("±"), QStringLiteral("Vorzeichen umkehren"),
                            [this] { rechner_.Vorzeichen(); }), 4, 2);
    gitter->addWidget(knopf("Button14", QStringLiteral("+"), QStringLiteral("Addition"), op('+')), 4, 3);
    gitter->addWidget(knopf("Button15", QStringLiteral("-"), QStringLiteral("Subtraktion"), op('-')), 3, 3);
    gitter->addWidget(knopf("Button12", QStringLiteral("x"), QStringLiteral("Multiplikation"), op('x')), 2, 3);
    gitter->addWidget(knopf("Button13", QStringLiteral("÷"), QStringLiteral("Division"), op(calculator::DivisionsZeichen)), 1, 3);
    gitter->addWidget(knopf("Button32", QStringLiteral("Mod"), QStringLiteral("Modulowert (Rest von x/y)"), op('M')), 0, 3);
    gleich_ = knopf("Button16", QStringLiteral("="), QStringLiteral("Berechnung/Ergebnis"), [this] { rechner_.Ergebnis(); });
    gitter->addWidget(gleich_, 5, 3);
    gitter->addWidget(knopf("Button17", QStringLiteral("AC"), QStringLiteral("Eingabe und Zwischenspeicher löschen (Taste A)"),
                            [this] { rechner_.AllesLoeschen(); }), 0, 0);
    gitter->addWidget(knopf("Button19", QStringLiteral("C"), QStringLiteral("Eingabe löschen (Taste C)"),
                            [this] { rechner_.EingabeLoeschen(); }), 0, 1);
    rueck_ = knopf("Button29", QStringLiteral("←"), QStringLiteral("Löscht das letzte Zeichen im Eingabefeld"),
                   [this] { rechner_.LetztesZeichenLoeschen(); });
    gitter->addWidget(rueck_, 0, 2);
    gitter->addWidget(knopf("Button20", QStringLiteral("MC"), QStringLiteral("Speicher löschen (Taste M)"),
                            [this] { rechner_.SpeicherLoeschen(); }), 0, 4);
    gitter->addWidget(knopf("Button21", QStringLiteral("MR"), QStringLiteral("Inhalt vom Speicher in die Eingabezeile"),
                            [this] { rechner_.SpeicherLesen(); }), 1, 4);
    gitter->addWidget(knopf("Button22", QStringLiteral("M-"), QStringLiteral("Inhalt vom Speicher - Eingabezeile"),
                            [this] { rechner_.SpeicherMinus(); }), 2, 4);
    gitter->addWidget(knopf("Button23", QStringLiteral("M+"), QStringLiteral("Inhalt vom Speicher + Eingabezeile"),
                            [this] { rechner_.SpeicherPlus(); }), 3, 4);
    gitter->addWidget(knopf("Button24", QStringLiteral("x²"), QStringLiteral("Quadrat Funktion"), [this] { rechner_.Quadrat(); }), 5, 0);
    gitter->addWidget(knopf("Button25", QStringLiteral("√"), QStringLiteral("Wurzel Funktion"), [this] { rechner_.Wurzel(); }), 5, 1);
    gitter->addWidget(knopf("Button27", QStringLiteral("π"), QStringLiteral("Pi in die Eingabezeile"), [this] { rechner_.Pi(); }), 5, 2);
    gitter->addWidget(knopf("Button30", QStringLiteral("%"), QStringLiteral("Prozent Berechnung"), [this] { rechner_.Prozent(); }), 4, 4);
    gitter->addWidget(knopf("Button31", QStringLiteral("1/x"), QStringLiteral("Kehrwert des Eingabefeldes"),
                            [this] { rechner_.Kehrwert(); }), 5, 4);
    waehrung12_ = knopf("Button18", QStringLiteral("DM => €"), QStringLiteral("DM in € umrechnen"), [this] { rechner_.Waehrung1In2(); });
    waehrung21_ = knopf("Button28", QStringLiteral("€ => DM"), QStringLiteral("€ in DM umrechnen"), [this] { rechner_.Waehrung2In1(); });
    gitter->addWidget(waehrung12_, 6, 0, 1, 2);
    gitter->addWidget(waehrung21_, 6, 2, 1, 3);
    auto* kopieren = knopf("BitBtn1", QStringLiteral("&Kopieren (Strg+C)"), QStringLiteral("Inhalt der Eingabezeile in die Zwischenablage"),
                           [this] { Kopieren(); });
    auto* einfuegen = knopf("BitBtn2", QStringLiteral("&Einfügen (Strg+V)"), QStringLiteral("Inhalt der Zwischenablage in die Eingabezeile"),
                            [this] { Einfuegen(); });
    for (QPushButton* k : {kopieren, einfuegen}) {
        QFont klein = k->font();
        klein.setPointSizeF(klein.pointSizeF() * 0.85);
        k->setFont(klein);
    }
    gitter->addWidget(kopieren, 7, 0, 1, 2);
    gitter->addWidget(einfuegen, 7, 2, 1, 3);
    auto* aus = knopf("BitBtn3", QStringLiteral("Aus (Strg+A)"), QStringLiteral("Taschenrechner beenden"), [this] {
        if (Schliessen)
            Schliessen();
    });
    auto* geo = knopf("BitBtn4", QStringLiteral("△"), QStringLiteral("Geometrieberechnungen an/aus"), [this] {
        if (GeometrieSchalten)
            GeometrieSchalten();
    });
    auto* spez = knopf("BitBtn7", QStringLiteral("#"), QStringLiteral("Spezialberechnungen an/aus"), [this] {
        if (SpezialSchalten)
            SpezialSchalten();
    });
    gitter->addWidget(geo, 8, 0);
    gitter->addWidget(spez, 8, 1);
    gitter->addWidget(aus, 8, 2, 1, 3);
    connect(stellen_, &QComboBox::currentIndexChanged, this, [this](int i) {
        rechner_.SetzeStellen(i);
        zeige();
    });
    layout->addStretch(1);
    rechner_.SetzeStellen(0);
    zeige();
}

QPushButton* TTastenfeldTeil::knopf(const char* name, const QString& text, const QString& hinweis, std::function<void()> aktion)
{
    auto* k = new QPushButton(text, this);
    k->setObjectName(QString::fromLatin1(name));
    k->setToolTip(hinweis);
    k->setAutoDefault(false);
    k->setMinimumWidth(10);
    k->setProperty("HelpContext", TastenHilfe(name));
    connect(k, &QPushButton::clicked, this, [this, k, aktion = std::move(aktion)] {
        k->setFocus();
        fuehreAus(aktion);
    });
    return k;
}

void TTastenfeldTeil::fuehreAus(const std::function<void()>& aktion)
{
    aktion();
    zeige();
}

void TTastenfeldTeil::zeige()
{
    anzeige_->setText(TastenText(rechner_.Anzeige));
    zwischen_->setText(TastenText(rechner_.Zwischen));
    operator_->setText(TastenText(rechner_.OperatorZeile));
    speicher_->setText(TastenText(rechner_.Speicher));
}

int TTastenfeldTeil::StellenIndex() const
{
    return stellen_->currentIndex();
}

void TTastenfeldTeil::SetzeStellenIndex(int index)
{
    if (index < 0 || index >= stellen_->count())
        index = 0;
    if (stellen_->currentIndex() == index) {
        rechner_.SetzeStellen(index);
        zeige();
    } else {
        stellen_->setCurrentIndex(index);
    }
}

void TTastenfeldTeil::Neustart()
{
    rechner_.AllesLoeschen();
    rechner_.Speicher = "0";
    rechner_.SetzeStellen(stellen_->currentIndex());
    zeige();
}

QString TTastenfeldTeil::WaehrungMenueText() const
{
    return shell::ModulText("TRechner", 14, "Währungsumrechnung ändern (") + QString::number(rechner_.WEFaktor, 'g', 15)
           + QStringLiteral(")");
}

void TTastenfeldTeil::SetzeWaehrung(const std::string& einheit1, const std::string& einheit2, double faktor)
{
    einheit1_ = einheit1;
    einheit2_ = einheit2;
    rechner_.WEFaktor = faktor;
    const QString e1 = TastenText(einheit1_), e2 = TastenText(einheit2_);
    const QString umrechnen = shell::ModulText("TRechner", 13, " in %s umrechnen");
    waehrung12_->setText(e1 + QStringLiteral(" => ") + e2);
    waehrung12_->setToolTip(e1 + QString(umrechnen).replace(QStringLiteral("%s"), e2));
    waehrung21_->setText(e2 + QStringLiteral(" => ") + e1);
    waehrung21_->setToolTip(e2 + QString(umrechnen).replace(QStringLiteral("%s"), e1));
    if (WaehrungGeaendert)
        WaehrungGeaendert();
}

bool TTastenfeldTeil::Zeichen(QChar c)
{
    const char z = c.unicode() == 0xF7 ? calculator::DivisionsZeichen : static_cast<char>(c.toLatin1());
    std::function<void()> aktion;
    if (z >= '0' && z <= '9')
        aktion = [this, z] {
            if (!rechner_.Zeichen(z))
                QApplication::beep();
        };
    else if (z == '.' || z == ',')
        aktion = [this] {
            if (!rechner_.Zeichen('.'))
                QApplication::beep();
        };
    else if (z == '+' || z == '-')
        aktion = [this, z] { rechner_.Operator(z); };
    else if (z == '*' || z == 'x')
        aktion = [this] { rechner_.Operator('x'); };
    else if (z == '/' || z == calculator::DivisionsZeichen)
        aktion = [this] { rechner_.Operator(calculator::DivisionsZeichen); };
    else if (z == '=') {
        Gleich();
        return true;
    } else if (z == 'A' || z == 'a')
        aktion = [this] { rechner_.AllesLoeschen(); };
    else if (z == 'C' || z == 'c')
        aktion = [this] { rechner_.EingabeLoeschen(); };
    else if (z == 'M' || z == 'm')
        aktion = [this] { rechner_.SpeicherLoeschen(); };
    if (!aktion)
        return false;
    fuehreAus(aktion);
    return true;
}

void TTastenfeldTeil::Gleich()
{
    gleich_->setFocus();
    fuehreAus([this] { rechner_.Ergebnis(); });
}

void TTastenfeldTeil::Rueck()
{
    rueck_->setFocus();
    fuehreAus([this] { rechner_.LetztesZeichenLoeschen(); });
}

void TTastenfeldTeil::Kopieren()
{
    if (auto* feld = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        feld->copy();
        return;
    }
    QApplication::clipboard()->setText(TastenText(rechner_.Anzeige));
}

void TTastenfeldTeil::Einfuegen()
{
    if (auto* feld = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        feld->paste();
        return;
    }
    ablage_->setText(QApplication::clipboard()->text().trimmed());
    if (rechner_.Einfuegen(platform::qStringZuCp1252(ablage_->text())))
        zeige();
}

} // namespace veltocam::texttools
