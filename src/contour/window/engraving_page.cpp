#include "contour/window/engraving_page.h"
#include "contour/document/contour_document.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include "components/font_combo.h"
#include "components/language.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_cnc_page.h"
#include "nc/engraving/engraving_items.h"
#include "platform/numbers.h"
#include "platform/path_utilities.h"
#include "platform/qt_text.h"
#include "platform/utilities.h"

namespace veltocam::contour {

namespace {

QString gravurText(const std::string& cp1252) { return platform::cp1252ZuQString(cp1252); }
std::string gravurBytes(const QString& text) { return platform::qStringZuCp1252(text); }

QString realText(drawing::Extended w) { return gravurText(platform::RealZuFestText(w, 2)); }
drawing::Extended realWert(const QLineEdit* e) { return platform::StrToFloatSicher(gravurBytes(e->text())); }

} // namespace

TBeschriftungsPanel::TBeschriftungsPanel(nc::TBeschriftungsModell& modell, QWidget* eltern)
    : QWidget(eltern), m_(modell)
{
    baue();
}

TBeschriftungsPanel::TBeschriftungsPanel(QWidget* eltern)
    : QWidget(eltern), konverter_(std::make_unique<drawing::TTTFToVectorConverter>()),
      eigenes_(std::make_unique<nc::TBeschriftungsModell>(*konverter_)), m_(*eigenes_)
{
    baue();
}

TBeschriftungsPanel::~TBeschriftungsPanel()
{
    // The fields go before the items they show, so no late signal reaches the items.
    fuellt_ = true;
    const QObjectList kinder = children();
    for (QObject* kind : kinder)
        if (kind->isWidgetType())
            delete kind;
}

void TBeschriftungsPanel::baue()
{
    setObjectName(QStringLiteral("PanelBeschriftung"));
    Meldung = [](const QString& text, shell::TMsgDlgType typ) { shell::MessageDlg(text, typ, QMessageBox::Ok); };
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(2, 2, 2, 2);

    auto knopf = [this](QToolButton*& b, const char* name, const char* text, const char* hinweis, auto handler) {
        b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(text));
        if (*hinweis)
            b->setToolTip(QString::fromUtf8(hinweis));
        connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    auto* befehle = new QHBoxLayout;
    knopf(SpeedButton4, "SpeedButton4", "Neu", "Neue Beschriftung mit aktuellen Daten als Vorlage",
          &TBeschriftungsPanel::SpeedButton4Click);
    knopf(SpeedButton11, "SpeedButton11", "Neu von Objekt",
          "Neue Beschriftung mit aktuellen markierten Objekt (Zeichnung) als Vorlage",
          &TBeschriftungsPanel::SpeedButton11Click);
    knopf(SpeedButton5, "SpeedButton5", "Löschen", "Aktuelle Beschriftung entfernen",
          &TBeschriftungsPanel::SpeedButton5Click);
    knopf(SpeedButton16, "SpeedButton16", "Objekte", "Von aktueller Beschriftung Objekte erzeugen",
          &TBeschriftungsPanel::SpeedButton16Click);
    knopf(SpeedButton10, "SpeedButton10", "Ersetzen", "Vorhandene Beschriftungen in CNC mit aktueller ersetzen",
          &TBeschriftungsPanel::SpeedButton10Click);
    SpeedButton10->hide();
    for (QToolButton* b : {SpeedButton4, SpeedButton11, SpeedButton5, SpeedButton16, SpeedButton10})
        befehle->addWidget(b);
    befehle->addStretch(1);
    haupt->addLayout(befehle);

    auto* aktuelle = new QLabel(QStringLiteral("Aktuelle Beschriftungen"), this);
    aktuelle->setObjectName(QStringLiteral("LabelAktuelleBeschriftungen"));
    haupt->addWidget(aktuelle);
    ListBoxZAB = new QListWidget(this);
    ListBoxZAB->setObjectName(QStringLiteral("ListBoxZAB"));
    ListBoxZAB->setMaximumHeight(100);
    connect(ListBoxZAB, &QListWidget::currentRowChanged, this, [this] {
        if (!fuellt_)
            ListBoxZABClick();
    });
    haupt->addWidget(ListBoxZAB);

    auto* helfer = new QHBoxLayout;
    knopf(SpeedButton1, "SpeedButton1", "Datum", "Aktuelles Datum einfügen", &TBeschriftungsPanel::SpeedButton1Click);
    knopf(SpeedButton2, "SpeedButton2", "Name", "Aktuellen Dateinamen einfügen",
          &TBeschriftungsPanel::SpeedButton2Click);
    knopf(SpeedButton3, "SpeedButton3", "ø", "Durchmesserzeichen einfügen", &TBeschriftungsPanel::SpeedButton3Click);
    knopf(SpeedButton9, "SpeedButton9", "Kursiv", "", &TBeschriftungsPanel::SpeedButton9Click);
    knopf(SpeedButton8, "SpeedButton8", "Fett", "", &TBeschriftungsPanel::SpeedButton8Click);
    SpeedButton9->setCheckable(true);
    SpeedButton8->setCheckable(true);
    for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton9, SpeedButton8})
        helfer->addWidget(b);
    FontComboBox1 = new components::TFontComboBox(this);
    FontComboBox1->setObjectName(QStringLiteral("FontComboBox1"));
    FontComboBox1->setEditable(false);
    Ring.Aufnehmen(FontComboBox1);
    connect(FontComboBox1, &QComboBox::currentTextChanged, this, [this] {
        if (!fuellt_)
            FontComboBox1Change();
    });
    helfer->addWidget(FontComboBox1, 1);
    haupt->addLayout(helfer);

    auto* textLabel = new QLabel(QStringLiteral("Text Beschriftung"), this);
    textLabel->setObjectName(QStringLiteral("LabelEditZText"));
    haupt->addWidget(textLabel);
    EditZText = new QPlainTextEdit(this);
    EditZText->setObjectName(QStringLiteral("EditZText"));
    EditZText->setLineWrapMode(QPlainTextEdit::NoWrap);
    EditZText->setMaximumHeight(80);
    connect(EditZText, &QPlainTextEdit::textChanged, this, [this] { feldGeaendert(); });
    haupt->addWidget(EditZText);

    auto* form = new QFormLayout;
    // Row labels carry the field's name, so the language switch finds them.
    const auto zeile = [&](const char* name, const char* text, QWidget* feld) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setObjectName(QStringLiteral("Label") + QString::fromLatin1(name));
        form->addRow(label, feld);
    };
    auto zahl = [&](QLineEdit*& e, const char* name, const char* text, TRingPlatz platz = TRingPlatz::Feld) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        Ring.Aufnehmen(e, platz);
        connect(e, &QLineEdit::textEdited, this, [this] { feldGeaendert(); });
        zeile(name, text, e);
    };
    auto ganz = [&](QSpinBox*& e, const char* name, const char* text, int von, int bis) {
        e = new QSpinBox(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setRange(von, bis);
        Ring.Aufnehmen(e);
        connect(e, &QSpinBox::valueChanged, this, [this] { feldGeaendert(); });
        zeile(name, text, e);
    };
    auto schalter = [&](QCheckBox*& c, const char* name, const char* text) {
        c = new QCheckBox(QString::fromUtf8(text), this);
        c->setObjectName(QString::fromLatin1(name));
        Ring.Aufnehmen(c);
        connect(c, &QCheckBox::toggled, this, [this] { feldGeaendert(); });
        form->addRow(QString(), c);
    };
    zahl(ZEditZSH, "ZEditZSH", "Schrifthöhe", TRingPlatz::Erstes);
    ganz(SpinEditZBV, "SpinEditZBV", "Breitenverhältnis", -99, 1000);
    ganz(SpinEditZZA, "SpinEditZZA", "Zeichenzwischenabstand", -99, 1000);
    ganz(SpinEditZQ, "SpinEditZQ", "Qualität", 1, 100);
    zahl(ZEditZLD, "ZEditZLD", "Liniendicke");
    ZEditZLD->setReadOnly(true);
    schalter(CheckBoxSpiegeln, "CheckBoxSpiegeln", "Spiegeln");
    schalter(CheckBoxSchriftinBoegen, "CheckBoxSchriftinBoegen", "In Bögen ausgeben");
    zahl(ZEditZLinks, "ZEditZLinks", "X links/unten");
    zahl(ZEditZOben, "ZEditZOben", "Y links/unten", TRingPlatz::Letztes);
    zahl(ZEditTRueckzug, "ZEditTRueckzug", "Rückzug Z");
    zahl(ZEditTWinkel, "ZEditTWinkel", "Winkel");
    zahl(ZEditTOffset, "ZEditTOffset", "Offset Z");
    // Z start: typing here moves the offset above the plate (or the text field).
    ZEditTStart = new QLineEdit(this);
    ZEditTStart->setObjectName(QStringLiteral("ZEditTStart"));
    Ring.Aufnehmen(ZEditTStart);
    ZEditTStart->setToolTip(QStringLiteral("Z-Start, wenn nicht Z-Plattenstärke"));
    connect(ZEditTStart, &QLineEdit::textEdited, this, [this] {
        const auto& u = m_.U;
        const drawing::Extended basis = m_.CheckBoxW4 && u.CheckBoxW5 && u.CheckBoxWBZ
                                                && u.ZEditPlattenStearke - u.ZEditW4 > 0
                                            ? u.ZEditW4
                                            : u.ZEditPlattenStearke;
        fuellt_ = true;
        ZEditTOffset->setText(realText(realWert(ZEditTStart) - basis));
        fuellt_ = false;
        feldGeaendert();
    });
    zeile("ZEditTStart", "Z-Start", ZEditTStart);
    auto* zEnde = new QLabel(QStringLiteral("Z-Ende = Z-Start - Werkzeug-Zustelltiefe "), this);
    zEnde->setObjectName(QStringLiteral("LabelZEnde"));
    form->addRow(QString(), zEnde);
    haupt->addLayout(form);
    LabelObjekte = new QLabel(this);
    LabelObjekte->setObjectName(QStringLiteral("LabelObjekte"));
    haupt->addWidget(LabelObjekte);
    haupt->addStretch(1);
    Anzeigen();
}

void TBeschriftungsPanel::melde(const QString& text, shell::TMsgDlgType typ)
{
    if (Meldung)
        Meldung(text, typ);
}

bool TBeschriftungsPanel::HatIcon() const { return !m_.Liste.empty(); }

void TBeschriftungsPanel::SeitenSymbolZeigen()
{
    // The page icon: a marker while the list has items.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(this))
                    tabs->setTabIcon(i, HatIcon() ? style()->standardIcon(QStyle::SP_DialogApplyButton) : QIcon());
            break;
        }
    }
}

void TBeschriftungsPanel::SetzeErsetzenSichtbar(bool sichtbar) { SpeedButton10->setVisible(sichtbar); }

void TBeschriftungsPanel::seiteLesen()
{
    nc::TBeschriftungsSeite& s = m_.Seite;
    s.EditZText = gravurBytes(EditZText->toPlainText());
    s.ZEditZSH = realWert(ZEditZSH);
    s.SpinEditZBV = SpinEditZBV->value();
    s.SpinEditZZA = SpinEditZZA->value();
    s.SpinEditZQ = SpinEditZQ->value();
    s.CheckBoxSpiegeln = CheckBoxSpiegeln->isChecked();
    s.CheckBoxSchriftinBoegen = CheckBoxSchriftinBoegen->isChecked();
    s.ZEditZLinks = realWert(ZEditZLinks);
    s.ZEditZOben = realWert(ZEditZOben);
    s.ZEditTRueckzug = realWert(ZEditTRueckzug);
    s.ZEditTWinkel = realWert(ZEditTWinkel);
    s.ZEditTOffset = realWert(ZEditTOffset);
}

void TBeschriftungsPanel::seiteZeigen()
{
    const bool vorher = fuellt_;
    fuellt_ = true;
    const nc::TBeschriftungsSeite& s = m_.Seite;
    const QString text = gravurText(s.EditZText);
    if (EditZText->toPlainText() != text)
        EditZText->setPlainText(text);
    ZEditZSH->setText(realText(s.ZEditZSH));
    SpinEditZBV->setValue(s.SpinEditZBV);
    SpinEditZZA->setValue(s.SpinEditZZA);
    SpinEditZQ->setValue(s.SpinEditZQ);
    ZEditZLD->setText(realText(s.ZEditZLD));
    CheckBoxSpiegeln->setChecked(s.CheckBoxSpiegeln);
    CheckBoxSchriftinBoegen->setChecked(s.CheckBoxSchriftinBoegen);
    ZEditZLinks->setText(realText(s.ZEditZLinks));
    ZEditZOben->setText(realText(s.ZEditZOben));
    ZEditTRueckzug->setText(realText(s.ZEditTRueckzug));
    ZEditTWinkel->setText(realText(s.ZEditTWinkel));
    ZEditTOffset->setText(realText(s.ZEditTOffset));
    if (!ZEditTStart->hasFocus())
        ZEditTStart->setText(realText(m_.ZEditTStart));
    SpeedButton9->setChecked(s.Kursiv);
    SpeedButton8->setChecked(s.Fett);
    const QString schrift = gravurText(s.Schriftart);
    // Font names of drawings are kept in capitals: the box finds them whatever the case.
    const int i = FontComboBox1->findText(schrift, Qt::MatchFixedString);
    if (i >= 0)
        FontComboBox1->setCurrentIndex(i);
    else
        FontComboBox1->setEditText(schrift);
    fuellt_ = vorher;
}

void TBeschriftungsPanel::listeZeigen()
{
    const bool vorher = fuellt_;
    fuellt_ = true;
    ListBoxZAB->clear();
    for (const auto& e : m_.Liste)
        ListBoxZAB->addItem(gravurText(e.Text));
    ListBoxZAB->setCurrentRow(m_.ItemIndex);
    fuellt_ = vorher;
}

void TBeschriftungsPanel::nachAenderung()
{
    if (Zeichnung) {
        if (drawing::TDxf* d = Zeichnung())
            d->Beschriftungen = &m_.Liste;
    }
    if (ListBoxZAB->count() != static_cast<int>(m_.Liste.size()))
        listeZeigen();
    else if (m_.Aktuell() != nullptr) {
        QListWidgetItem* zeile = ListBoxZAB->item(m_.ItemIndex);
        const QString text = gravurText(m_.Liste[static_cast<std::size_t>(m_.ItemIndex)].Text);
        if (zeile && zeile->text() != text)
            zeile->setText(text);
    }
    const bool vorher = fuellt_;
    fuellt_ = true;
    ZEditZLD->setText(realText(m_.Seite.ZEditZLD));
    if (!ZEditTStart->hasFocus())
        ZEditTStart->setText(realText(m_.ZEditTStart));
    fuellt_ = vorher;
    nc::TNCAusgabe* nc = NCAusgabe ? NCAusgabe() : nullptr;
    LabelObjekte->setText(m_.Aktuell() ? gravurText(m_.LabelObjekteText(nc ? nc->Einstellungen : nc::TNCEinstellungen{}))
                                       : QString());
    if (BeschriftungEin)
        BeschriftungEin(m_.CheckBoxW4);
    SeitenSymbolZeigen();
    if (Neuzeichnen)
        Neuzeichnen();
}

void TBeschriftungsPanel::umgebung()
{
    if (UmgebungFuellen)
        UmgebungFuellen(m_.U);
}

void TBeschriftungsPanel::zeigeAktuelle()
{
    if (ZeigeAktuelleBeschriftung)
        ZeigeAktuelleBeschriftung();
}

void TBeschriftungsPanel::Anzeigen()
{
    umgebung();
    listeZeigen();
    seiteZeigen();
    nachAenderung();
}

void TBeschriftungsPanel::BeschriftungenSetzen(const std::vector<std::pair<std::string, std::string>>& eintraege)
{
    umgebung();
    m_.ListeSetzen(eintraege);
    Anzeigen();
}

void TBeschriftungsPanel::feldGeaendert()
{
    if (fuellt_ || !m_.BeschriftungAktiv)
        return;
    umgebung();
    seiteLesen();
    m_.EditZTextChange(true);
    // Typing the text goes on into the defaults grid; other fields leave the grid's texts.
    if (EditZText->window()->focusWidget() == EditZText)
        m_.SetzeBeschriftungInVorgaben();
    nachAenderung();
}

void TBeschriftungsPanel::EditZTextChange()
{
    // On behalf of the window: the page is not stored into an item (that would make one when
    // the list is empty and switch the engraving on); every item is rebuilt, since each one's
    // Z values depend on the window's fields.
    if (fuellt_ || !m_.BeschriftungAktiv)
        return;
    umgebung();
    m_.EditZTextChange(false);
    nachAenderung();
}

void TBeschriftungsPanel::GravurWerkzeugGeaendert()
{
    umgebung();
    m_.Seite.ZEditZLD = nc::GetBeschriftungBreite(m_.U.Werkzeuge, m_.U.ComboBoxW4);
    EditZTextChange();
    const bool vorher = fuellt_;
    fuellt_ = true;
    ZEditZLD->setText(realText(m_.Seite.ZEditZLD));
    fuellt_ = vorher;
}

void TBeschriftungsPanel::GitterZeileGewaehlt(int Eintrag)
{
    if (fuellt_ || Eintrag < 0 || Eintrag >= static_cast<int>(m_.Liste.size()))
        return;
    umgebung();
    m_.ItemIndex = Eintrag;
    m_.ListBoxZABClick(true);
    seiteZeigen();
    const bool vorher = fuellt_;
    fuellt_ = true;
    ListBoxZAB->setCurrentRow(Eintrag);
    fuellt_ = vorher;
    nachAenderung();
}

void TBeschriftungsPanel::ListBoxZABClick()
{
    const int zeile = ListBoxZAB->currentRow();
    if (zeile < 0 || zeile >= static_cast<int>(m_.Liste.size()))
        return;
    umgebung();
    m_.ItemIndex = zeile;
    m_.ListBoxZABClick(true);
    seiteZeigen();
    nachAenderung();
    EditZText->selectAll();
    EditZText->setFocus();
    zeigeAktuelle();
}

void TBeschriftungsPanel::SpeedButton4Click()
{
    umgebung();
    seiteLesen();
    m_.Neu();
    Anzeigen();
    zeigeAktuelle();
}

void TBeschriftungsPanel::SpeedButton11Click()
{
    umgebung();
    seiteLesen();
    const drawing::TIntDxfEntity* markiert = MarkiertesElement ? MarkiertesElement() : nullptr;
    if (!m_.NeuVonObjekt(markiert, SchriftVonStil)) {
        melde(components::GetSprachText(window(), 461, QStringLiteral("Bitte zuerst ein Objekt selektieren!")),
              shell::mtError);
        return;
    }
    Anzeigen();
    zeigeAktuelle();
}

void TBeschriftungsPanel::SpeedButton5Click()
{
    umgebung();
    const bool hatte = m_.Aktuell() != nullptr;
    m_.Loeschen();
    Anzeigen();
    if (hatte && m_.Aktuell())
        zeigeAktuelle();
}

void TBeschriftungsPanel::SpeedButton16Click()
{
    drawing::TDxf* d = Zeichnung ? Zeichnung() : nullptr;
    if (!d) {
        QApplication::beep();
        return;
    }
    // Undo and redo are emptied: the new elements are no step that could be taken back.
    const int anzahl = m_.Objekte(d->Elemente, UndoLeeren);
    if (anzahl < 0) {
        QApplication::beep();
        return;
    }
    if (anzahl == 0)
        return;
    d->BerechneGrenzen(20, false, false);
    Anzeigen();
    const std::string text = platform::FormatSicher(
        gravurBytes(components::GetSprachText(window(), 708, QStringLiteral("Es wurden %s neue Objekte erstellt!"))),
        {std::to_string(anzahl)});
    melde(gravurText(text), shell::mtInformation);
}

void TBeschriftungsPanel::SpeedButton10Click()
{
    nc::TNCAusgabe* nc = NCAusgabe ? NCAusgabe() : nullptr;
    if (!Memo1NCP || !nc || !NeuerBlock)
        return;
    std::vector<std::string> programm;
    const QString alt = Memo1NCP->toPlainText();
    if (!alt.isEmpty()) {
        for (const QString& z : alt.split(QLatin1Char('\n')))
            programm.push_back(gravurBytes(z));
        if (alt.endsWith(QLatin1Char('\n')))
            programm.pop_back();
    }
    nc::TErsetzenEinstellungen einst;
    einst.CheckBoxSchrittDAlleZ = InAllenZeilen && InAllenZeilen();
    std::string meldung;
    if (!nc::ErsetzeBeschriftungInCNC(programm, NeuerBlock(), *nc, einst, meldung)) {
        melde(gravurText(meldung), shell::mtError);
        return;
    }
    QStringList zeilen;
    for (const std::string& z : programm)
        zeilen << gravurText(z);
    // One edit step for the whole change.
    QTextCursor c(Memo1NCP->document());
    c.select(QTextCursor::Document);
    c.insertText(zeilen.join(QLatin1Char('\n')));
    Memo1NCP->document()->setModified(true);
    if (NachErsetzen)
        NachErsetzen();
}

void TBeschriftungsPanel::seiteBefehl(const std::function<void()>& befehl)
{
    umgebung();
    seiteLesen();
    befehl();
    seiteZeigen();
    nachAenderung();
}

void TBeschriftungsPanel::einfuegen(const QString& text)
{
    EditZText->textCursor().insertText(text);
    EditZText->setFocus();
}

void TBeschriftungsPanel::SpeedButton1Click()
{
    einfuegen(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}

void TBeschriftungsPanel::SpeedButton2Click()
{
    const QString datei = DateiName ? QFileInfo(DateiName()).fileName() : QString();
    einfuegen(gravurText(platform::DateinameOhneEndung(gravurBytes(datei), true)));
}

void TBeschriftungsPanel::SpeedButton3Click() { einfuegen(QString(QChar(0xF8))); }

void TBeschriftungsPanel::SpeedButton9Click()
{
    seiteBefehl([&] { m_.Kursiv(); });
}

void TBeschriftungsPanel::SpeedButton8Click()
{
    seiteBefehl([&] { m_.Fett(); });
}

void TBeschriftungsPanel::FontComboBox1Change()
{
    seiteBefehl([&] { m_.SchriftartWaehlen(gravurBytes(FontComboBox1->currentText())); });
}

TBeschriftungsPanel* BeschriftungsSeiteEinsetzen(TVELTOKontur& fenster)
{
    auto* seite = fenster.KonvSeiteZumEinbauen(TKonvSeite::Beschriftung);
    auto* panel = new TBeschriftungsPanel(seite ? seite : static_cast<QWidget*>(&fenster));
    fenster.Teile().Beschriftung = panel;
    fenster.FeldRinge().Einhaengen(*panel, panel->Ring);
    if (seite) {
        if (auto* l = qobject_cast<QVBoxLayout*>(seite->layout()))
            l->insertWidget(0, panel);
    }
    // "Ersetzen" writes the engraving block into the CNC page's memo.
    panel->Memo1NCP = fenster.Teile().CNC ? fenster.Teile().CNC->Memo() : nullptr;
    // The fields of the defaults page the strokes depend on, the window's tool table, whether
    // the view shows the drawing and whether the page itself is shown (else the texts come from
    // the defaults grid).
    TKonturEinstellungsModell& e = fenster.Einstellungen();
    panel->UmgebungFuellen = [&fenster, &e, seite](nc::TBeschriftungsUmgebung& u) {
        u.Werkzeuge = &fenster.Dokument->Werkzeuge();
        u.ZeichnungSichtbar = fenster.ZeichenAnsicht().ZeichnungAktiv;
        const std::optional<TKonvSeite> gezeigt = fenster.GezeigteKonvSeite();
        u.SeiteBeschriftung = !seite || !gezeigt || *gezeigt == TKonvSeite::Beschriftung;
        u.ComboBoxW4 = e.GetText("ComboBoxW4");
        u.CheckBoxW5 = e.GetBool("CheckBoxW5");
        u.CheckBoxWBZ = e.GetBool("CheckBoxWBZ");
        u.ZEditPlattenStearke = e.GetReal("ZEditPlattenStearke");
        u.ZEditW4 = e.GetReal("ZEditW4");
        u.ZEditOffsetX = e.GetReal("ZEditOffsetX");
        u.ZEditOffsetY = e.GetReal("ZEditOffsetY");
    };
    // Engraving on/off of the defaults page and the list go together: the page switches the
    // bound box (and with it the settings), and the box, whoever sets it, the list's switch.
    if (auto* ein = qobject_cast<QCheckBox*>(fenster.ControlVon(QStringLiteral("CheckBoxW4")))) {
        panel->Modell().CheckBoxW4 = ein->isChecked();
        panel->BeschriftungEin = [ein](bool an) {
            if (ein->isChecked() != an)
                ein->setChecked(an);
        };
        QObject::connect(ein, &QCheckBox::toggled, panel, [panel](bool an) { panel->Modell().CheckBoxW4 = an; });
    }
    // "Name": the file loaded into the window.
    panel->DateiName = [&fenster] {
        return QFile::decodeName(QByteArray::fromStdString(fenster.Dokument->LadeZustand().AktDateiName));
    };
    // "Neu von Objekt" on a text: the font of its style, when the drawing's font table has it.
    panel->SchriftVonStil = [&fenster](const drawing::TIntDxfEntity& text) -> std::string {
        drawing::TDxf& d = fenster.ZeichenAnsicht().Zeichnung();
        const std::int32_t i = d.SchriftIndex(text.StyleIndex, false);
        return i >= 0 && i < static_cast<std::int32_t>(d.Schriften.size()) ? d.Schriften[static_cast<std::size_t>(i)].Name
                                                                          : std::string();
    };
    return panel;
}

} // namespace veltocam::contour
