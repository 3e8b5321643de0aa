// The conversion pane's pages of the drilling window.

#include "drill/window/drill_window_pages.h"

#include "drill/drill_document.h"
#include "drill/drill_templates.h"
#include "components/font_combo.h"
#include "components/numeric_edit.h"
#include "platform/qt_text.h"
#include "platform/utilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QButtonGroup>
#include <QRadioButton>
#include <QSpinBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace veltocam::drill::window {

namespace {

// Record texts hold their lines separated by CR LF; a memo by line feeds.
QString alsMemoText(const std::string& recordText)
{
    QString t = platform::cp1252ZuQString(recordText);
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t;
}

std::string alsRecordText(const QString& memoText)
{
    QString t = memoText;
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return platform::qStringZuCp1252(t);
}

QString zeilenAlsText(const std::vector<std::string>& zeilen)
{
    QStringList liste;
    liste.reserve(static_cast<int>(zeilen.size()));
    for (const std::string& z : zeilen)
        liste.append(platform::cp1252ZuQString(z));
    return liste.join(QLatin1Char('\n'));
}

std::vector<std::string> textAlsZeilen(const QString& text)
{
    return platform::TextZeilen(platform::qStringZuCp1252(text));
}

void setzeMemo(QPlainTextEdit* memo, const QString& text, const std::string& datei)
{
    if (memo->toPlainText() != text)
        memo->setPlainText(text);
    memo->document()->setModified(false);
    memo->setToolTip(platform::cp1252ZuQString(datei));
}

QWidget* seiteMit(QTabWidget* seiten, const char* name, const QString& titel, std::initializer_list<QWidget*> inhalt)
{
    auto* seite = new QWidget;
    seite->setObjectName(QLatin1String(name));
    auto* l = new QVBoxLayout(seite);
    for (QWidget* w : inhalt)
        l->addWidget(w);
    seiten->addTab(seite, titel);
    return seite;
}

} // namespace

namespace {

// A page's fields scroll when the page is lower than they are.
QScrollArea* rollbar(QWidget* Inhalt, const char* Name)
{
    auto* s = new QScrollArea;
    s->setObjectName(QLatin1String(Name));
    s->setWidgetResizable(true);
    s->setFrameShape(QFrame::NoFrame);
    s->setWidget(Inhalt);
    return s;
}

} // namespace

TBohrSeiten::TBohrSeiten(TBohrDokument& Dokument, QWidget* Eltern) : QWidget(Eltern), d_(Dokument)
{
    setObjectName(QStringLiteral("PageControl1Bereich"));
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    seiten1_ = new QTabWidget;
    seiten1_->setObjectName(QStringLiteral("PageControl1"));
    haupt->addWidget(seiten1_);

    memoDXF_ = neuesMemo("Memo1DXF", false);
    memoNCP_ = neuesMemo("Memo1NCP", false);
    memoKopf_ = neuesMemo("Memo1Kopf", true);
    memoKopfAktuell_ = neuesMemo("Memo1KopfAktuell", true);
    memoHaupt_ = neuesMemo("Memo1Haupt", true);
    memoFuss_ = neuesMemo("Memo1Fuss", true);
    memoBeschrKopf_ = neuesMemo("Memo1BeschriftungKopf", true);
    memoBeschrFuss_ = neuesMemo("Memo1BeschriftungFuss", true);

    // Turn, stretch and mirror the whole drawing.
    auto* panel8 = new QWidget;
    panel8->setObjectName(QStringLiteral("Panel8"));
    panel8->setProperty("HelpContext", 5774);  // the turn and stretch fields' help
    {
        auto* l8 = new QHBoxLayout(panel8);
        l8->setContentsMargins(0, 0, 0, 0);
        const auto zahl = [&](QLineEdit*& edit, const char* name, const QString& wert) {
            edit = new QLineEdit(wert);
            edit->setObjectName(QLatin1String(name));
            edit->setMaximumWidth(70);
            l8->addWidget(edit);
        };
        const auto knopf = [&](const char* name, const QString& text) {
            auto* b = new QPushButton(text);
            b->setObjectName(QLatin1String(name));
            l8->addWidget(b);
            return b;
        };
        zahl(drehen_, "ZEditDXFDrehen", QStringLiteral("45.00"));
        auto* dreh = knopf("BitBtnDXFDrehe", QStringLiteral("Drehen"));
        zahl(dehnen_, "ZEditDXFDehnen", QStringLiteral("100.00"));
        auto* dehn = knopf("BitBtnDXFDehnen", QStringLiteral("Dehnen"));
        auto* spX = knopf("BitBtnDXFSpiegelnX", QStringLiteral("X - Spiegeln"));
        auto* spY = knopf("BitBtnDXFSpiegelnY", QStringLiteral("Y - Spiegeln"));
        l8->addStretch();
        connect(dreh, &QPushButton::clicked, this, [this] {
            emit DrehenGeklickt(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
        });
        connect(dehn, &QPushButton::clicked, this, &TBohrSeiten::DehnenGeklickt);
        connect(spX, &QPushButton::clicked, this, [this] { emit SpiegelnGeklickt(true); });
        connect(spY, &QPushButton::clicked, this, [this] { emit SpiegelnGeklickt(false); });
    }
    tabDXF_ = seiteMit(seiten1_, "TabSheet1", QStringLiteral("DXF"), {memoDXF_, panel8});

    // "Konvertierung": the template pages, the variant and the start.
    seiten2_ = new QTabWidget;
    seiten2_->setObjectName(QStringLiteral("PageControl2"));
    // The path edits show where a template comes from; the load buttons and "Sichern als" set them.
    const auto pfadZeile = [this](QLineEdit*& edit, const char* name, const char* knopfName, const QString& hinweis,
                                  TVorlage vorlage) {
        auto* zeile = new QWidget;
        auto* l = new QHBoxLayout(zeile);
        l->setContentsMargins(0, 0, 0, 0);
        edit = new QLineEdit;
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        auto* knopf = new QPushButton(QStringLiteral("..."));
        knopf->setObjectName(QLatin1String(knopfName));
        knopf->setToolTip(hinweis);
        l->addWidget(edit, 1);
        l->addWidget(knopf);
        connect(knopf, &QPushButton::clicked, this, [this, vorlage] { emit VorlageLadenGeklickt(vorlage); });
        return zeile;
    };
    // "Kopf": the template beside the header as the next program gets it.
    auto* kopfInfo = new QCheckBox(QStringLiteral("Info-Block (Abmessungen, Bohrungen, Werkzeugwechsel) nach dem Kopf"));
    kopfInfo->setObjectName(QStringLiteral("CheckBoxZKopfInfo"));
    schalter_.push_back({kopfInfo, "CheckBoxZKopfInfo"});
    bindeSchalter(kopfInfo, "CheckBoxZKopfInfo");
    auto* kopfMemos = new QWidget;
    {
        auto* l = new QHBoxLayout(kopfMemos);
        l->setContentsMargins(0, 0, 0, 0);
        const auto spalte = [&](const char* labelName, const QString& text, QPlainTextEdit* memo) {
            auto* s = new QVBoxLayout;
            auto* label = new QLabel(text);
            label->setObjectName(QLatin1String(labelName));
            s->addWidget(label);
            s->addWidget(memo, 1);
            l->addLayout(s, 1);
        };
        spalte("Label20", QStringLiteral("Vorlage"), memoKopf_);
        spalte("Label21", QStringLiteral("Aktueller Kopf (f\u00FCr das n\u00E4chste Programm)"), memoKopfAktuell_);
    }
    seiteMit(seiten2_, "TabSheet6", QStringLiteral("Kopf"),
             {pfadZeile(editKopf_, "EditKopf", "BitBtn1", QStringLiteral("Kopf Datei Laden"), TVorlage::Kopf), kopfInfo,
              kopfMemos});
    seiteMit(seiten2_, "TabSheet7", QStringLiteral("Hauptteil"),
             {pfadZeile(editHaupt_, "EditHaupt", "BitBtn2", QStringLiteral("Werkzeugwechsel Datei Laden"), TVorlage::Haupt),
              baueHauptteilFelder(), memoHaupt_});
    seiteMit(seiten2_, "TabSheet8", QStringLiteral("Fu\u00DF"),
             {pfadZeile(editFuss_, "EditFuss", "BitBtn3", QStringLiteral("Fu\u00DF Datei Laden"), TVorlage::Fuss), memoFuss_});
    tabSpezial_ = seiteMit(seiten2_, "TabSheet9", QStringLiteral("Spezial"), {baueSpezial()});
    tabBefehle_ = seiteMit(seiten2_, "TabSheet4", QStringLiteral("Befehle"), {baueBefehle()});
    auto* panel4 = new QWidget;
    panel4->setObjectName(QStringLiteral("Panel4"));
    auto* l4 = new QHBoxLayout(panel4);
    variante_ = new QComboBox;
    variante_->setObjectName(QStringLiteral("ComboBoxVariante"));
    variante_->setMinimumContentsLength(16);
    start_ = new QPushButton(QStringLiteral("DXF->CNC"));
    start_->setObjectName(QStringLiteral("DXFnachNCP"));
    auto* sichern = new QPushButton(QStringLiteral("Variante Speichern"));
    sichern->setObjectName(QStringLiteral("BitBtn13"));
    auto* sichernUnter = new QPushButton(QStringLiteral("Variante Speichern unter"));
    sichernUnter->setObjectName(QStringLiteral("BitBtn12"));
    connect(sichern, &QPushButton::clicked, this, [this] { emit VarianteSichernGeklickt(false); });
    connect(sichernUnter, &QPushButton::clicked, this, [this] { emit VarianteSichernGeklickt(true); });
    l4->addWidget(variante_);
    l4->addWidget(start_);
    l4->addWidget(sichern);
    l4->addWidget(sichernUnter);
    l4->addStretch();
    tabKonv_ = seiteMit(seiten1_, "TabSheet3", QStringLiteral("Konvertierung"), {seiten2_, panel4});
    beschriftungen_ = new QListWidget;
    beschriftungen_->setObjectName(QStringLiteral("ListBoxZAB"));
    beschriftungen_->setMaximumHeight(120);
    ersetzen_ = new QPushButton(QStringLiteral("Ersetzen"));
    ersetzen_->setObjectName(QStringLiteral("SpeedButton10"));
    ersetzen_->setToolTip(QStringLiteral("Vorhandene Beschriftungen in CNC mit aktueller ersetzen"));
    tabBeschr_ = seiteMit(seiten1_, "TabSheet5", QStringLiteral("Beschriftung"),
                          {beschriftungen_, ersetzen_, baueBeschriftungsFelder(),
                           pfadZeile(editBeschrKopf_, "EditBeschriftungKopf", "BitBtn14", QStringLiteral("Kopf Datei Laden"),
                                     TVorlage::BeschriftungKopf),
                           memoBeschrKopf_,
                           pfadZeile(editBeschrFuss_, "EditBeschriftungFuss", "BitBtn15",
                                     QStringLiteral("Fu\u00DF Datei Laden"), TVorlage::BeschriftungFuss),
                           memoBeschrFuss_});
    connect(beschriftungen_, &QListWidget::currentRowChanged, this, [this](int zeile) {
        if (zeigt_)
            return;
        zeigeBeschriftung(zeile);
        emit BeschriftungenGeaendert();
    });
    tabCNC_ = seiteMit(seiten1_, "TabSheet2", QStringLiteral("CNC"), {memoNCP_});

    bindeVorlage(memoKopf_, "Memo1Kopf");
    bindeVorlage(memoKopfAktuell_, "Memo1KopfAktuell");
    bindeVorlage(memoHaupt_, "Memo1Haupt");
    bindeVorlage(memoFuss_, "Memo1Fuss");
    bindeVorlage(memoBeschrKopf_, "Memo1BeschriftungKopf");
    bindeVorlage(memoBeschrFuss_, "Memo1BeschriftungFuss");
    // A changed header template fills the current header again.
    connect(memoKopf_, &QPlainTextEdit::textChanged, this, [this] {
        if (zeigt_)
            return;
        d_.SetzeMemoKopfDaten(d_.GeladeneDatei);
        zeigt_ = true;
        memoKopfAktuell_->setPlainText(alsMemoText(d_.Einstellungen.GetText("Memo1KopfAktuell")));
        zeigt_ = false;
    });
    for (QPlainTextEdit* m : {memoDXF_, memoNCP_})
        connect(m, &QPlainTextEdit::textChanged, this, [this] {
            if (!zeigt_)
                emit TextGeaendert();
        });
    for (QPlainTextEdit* m : {memoBeschrKopf_, memoBeschrFuss_})
        connect(m, &QPlainTextEdit::cursorPositionChanged, this, [this, m] { letztesBeschrMemo_ = m; });

    connect(start_, &QPushButton::clicked, this, &TBohrSeiten::StartGeklickt);
    connect(ersetzen_, &QPushButton::clicked, this, &TBohrSeiten::ErsetzenGeklickt);
    connect(variante_, &QComboBox::activated, this, [this](int i) { emit VarianteGewaehlt(variante_->itemText(i)); });
    connect(seiten1_, &QTabWidget::currentChanged, this, &TBohrSeiten::SeiteGewechselt);
    connect(seiten2_, &QTabWidget::currentChanged, this, &TBohrSeiten::SeiteGewechselt);
}

QPlainTextEdit* TBohrSeiten::neuesMemo(const char* Name, bool Vorlage)
{
    auto* m = new QPlainTextEdit;
    m->setObjectName(QLatin1String(Name));
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont f(QStringLiteral("Monospace"));
    f.setStyleHint(QFont::TypeWriter);
    m->setFont(f);
    m->setToolTip(QLatin1String(KeineDatei));
    connect(m, &QPlainTextEdit::cursorPositionChanged, this, &TBohrSeiten::CursorBewegt);
    (void)Vorlage;
    return m;
}

void TBohrSeiten::bindeVorlage(QPlainTextEdit* Memo, const char* Schluessel)
{
    connect(Memo, &QPlainTextEdit::textChanged, this, [this, Memo, Schluessel] {
        if (zeigt_)
            return;
        d_.Einstellungen.SetText(Schluessel, alsRecordText(Memo->toPlainText()));
        emit TextGeaendert();
    });
}

std::array<std::pair<QPlainTextEdit*, TVorlage>, 5> TBohrSeiten::vorlagenMemos() const
{
    return {{{memoKopf_, TVorlage::Kopf},
             {memoHaupt_, TVorlage::Haupt},
             {memoFuss_, TVorlage::Fuss},
             {memoBeschrKopf_, TVorlage::BeschriftungKopf},
             {memoBeschrFuss_, TVorlage::BeschriftungFuss}}};
}

void TBohrSeiten::zeigeVorlagen()
{
    for (const auto& [memo, vorlage] : vorlagenMemos())
        setzeMemo(memo, alsMemoText(d_.Einstellungen.GetText(memo->objectName().toStdString())), d_.VorlagenDatei(vorlage));
    setzeMemo(memoKopfAktuell_, alsMemoText(d_.Einstellungen.GetText("Memo1KopfAktuell")), KeineDatei);
    ZeigeVorlagenPfade();
}

void TBohrSeiten::ZeigeVorlagenPfade()
{
    editKopf_->setText(platform::cp1252ZuQString(d_.Einstellungen.GetText("EditKopf")));
    editHaupt_->setText(platform::cp1252ZuQString(d_.Einstellungen.GetText("EditHaupt")));
    editFuss_->setText(platform::cp1252ZuQString(d_.Einstellungen.GetText("EditFuss")));
    editBeschrKopf_->setText(platform::cp1252ZuQString(d_.Einstellungen.GetText("EditBeschriftungKopf")));
    editBeschrFuss_->setText(platform::cp1252ZuQString(d_.Einstellungen.GetText("EditBeschriftungFuss")));
    for (const auto& [memo, vorlage] : vorlagenMemos())
        memo->setToolTip(platform::cp1252ZuQString(d_.VorlagenDatei(vorlage)));
}

void TBohrSeiten::ZeigeDokument(bool NachLaden)
{
    zeigt_ = true;
    {
        const QSignalBlocker sperre(variante_);
        variante_->clear();
        for (const std::string& v : d_.Varianten())
            variante_->addItem(platform::cp1252ZuQString(v));
        variante_->setCurrentIndex(variante_->findText(platform::cp1252ZuQString(d_.Variante)));
    }
    setzeMemo(memoDXF_, zeilenAlsText(d_.DXFZeilen), d_.DXFDatei);
    memoDXF_->document()->setModified(d_.DXFGeaendert);
    setzeMemo(memoNCP_, zeilenAlsText(d_.ProgrammZeilen), d_.ProgrammDatei);
    memoNCP_->document()->setModified(d_.ProgrammGeaendert);
    zeigeVorlagen();
    ZeigeFelder();
    // Without labels the label fields show the settings a new label starts with.
    if (d_.Beschriftungen.empty())
        setzeBeschriftungsFelder(BeschriftungsWerteAus(d_.Einstellungen), alsMemoText(d_.Einstellungen.GetText("EditZText")));
    zeigeBeschriftungsListe(d_.Beschriftungen.empty() ? -1 : 0);
    const bool zeichnung = d_.Art == TGeladeneArt::Zeichnung;
    const bool programm = d_.Art == TGeladeneArt::Programm;
    const bool sonst = d_.Art == TGeladeneArt::Sonstige;
    seiten1_->setTabVisible(seiten1_->indexOf(tabDXF_), zeichnung || sonst);
    ZeigeSeitenTitel();
    seiten1_->setTabVisible(seiten1_->indexOf(tabKonv_), zeichnung);
    seiten1_->setTabVisible(seiten1_->indexOf(tabBeschr_), zeichnung || programm);
    seiten1_->setTabVisible(seiten1_->indexOf(tabCNC_), programm || (zeichnung && !d_.ProgrammZeilen.empty()));
    ersetzen_->setVisible(programm || !d_.ProgrammZeilen.empty());
    if (NachLaden && zeichnung) {
        seiten1_->setCurrentWidget(tabKonv_);
        seiten2_->setCurrentIndex(0);
    } else if (NachLaden && programm) {
        seiten1_->setCurrentWidget(tabCNC_);
    } else if (NachLaden && sonst) {
        seiten1_->setCurrentWidget(tabDXF_);
    }
    zeigt_ = false;
}

// ---- the setting fields of "Spezial" and "Befehle" ----

QLabel* TBohrSeiten::titel(const char* Schluessel, const QString& Text)
{
    // Row labels carry the field's name, so the language switch finds them.
    auto* label = new QLabel(Text);
    label->setObjectName(QStringLiteral("Label") + QLatin1String(Schluessel));
    return label;
}

QLineEdit* TBohrSeiten::feldEdit(const char* Schluessel)
{
    // Millimetres are number fields of two decimals, the zero point of three (the program
    // writes 1/1000 mm); words, texts and counts plain edits.
    const std::string_view name(Schluessel);
    QLineEdit* e = nullptr;
    if (d_.Einstellungen.Form(name) == TWertForm::Reell) {
        auto* z = new components::TZEdit;
        z->CheckValueMessageBox = false;
        z->SetValueStellenOnExit(name == "ZEditOffsetX" || name == "ZEditOffsetY" ? 3 : 2);
        z->setMaximumWidth(110);
        e = z;
    } else {
        e = new QLineEdit;
    }
    e->setObjectName(QLatin1String(Schluessel));
    felder_.push_back({e, Schluessel});
    connect(e, &QLineEdit::textEdited, this, [this, e, Schluessel] { feldGeaendert(e, Schluessel); });
    return e;
}

void TBohrSeiten::feldGeaendert(QLineEdit* E, const char* Schluessel)
{
    if (zeigt_)
        return;
    const std::string_view name(Schluessel);
    const std::string text = platform::qStringZuCp1252(E->text());
    if (name == "EditBExt") {
        d_.SetzeNCEndung(text);
    } else if (name == "ZEditDurchmesserAktuell") {
        // The current drill: the header names it at once, the drawing marks its holes.
        d_.SetzeDurchmesserAktuell(platform::StrToFloatSicher(text));
        zeigt_ = true;
        setzeMemo(memoKopfAktuell_, alsMemoText(d_.Einstellungen.GetText("Memo1KopfAktuell")), KeineDatei);
        zeigt_ = false;
        emit DurchmesserGeaendert();
    } else {
        d_.Einstellungen.SetWertText(Schluessel, text);
    }
    if (name == "ZEditOffsetX" || name == "ZEditOffsetY" || name == "ZEditNPK")
        emit OffsetGeaendert();
}

QLineEdit* TBohrSeiten::feld(QFormLayout* Form, const char* Schluessel, const QString& Titel)
{
    QLineEdit* e = feldEdit(Schluessel);
    Form->addRow(titel(Schluessel, Titel), e);
    return e;
}

void TBohrSeiten::bindeSchalter(QAbstractButton* C, const char* Schluessel)
{
    connect(C, &QAbstractButton::toggled, this, [this, Schluessel](bool an) {
        if (zeigt_)
            return;
        if (std::string_view(Schluessel) == "CheckBoxAblaufV")
            emit AblaufGeaendert(an);
        else
            d_.Einstellungen.SetBool(Schluessel, an);
    });
}

QCheckBox* TBohrSeiten::schalter(QFormLayout* Form, const char* Schluessel, const QString& Titel)
{
    auto* c = new QCheckBox(Titel);
    c->setObjectName(QLatin1String(Schluessel));
    Form->addRow(c);
    schalter_.push_back({c, Schluessel});
    bindeSchalter(c, Schluessel);
    return c;
}

QWidget* TBohrSeiten::baueHauptteilFelder()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("PanelHauptteil"));
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    progD_ = new QSpinBox;
    progD_->setObjectName(QStringLiteral("SpinEditProgD"));
    progD_->setRange(0, 100);
    connect(progD_, &QSpinBox::valueChanged, this, [this](int n) {
        if (!zeigt_)
            d_.Einstellungen.SetInteger("SpinEditProgD", n);
    });
    l->addWidget(titel("SpinEditProgD", QStringLiteral("Programmdurchl\u00E4ufe")));
    l->addWidget(progD_);
    l->addSpacing(12);
    l->addWidget(titel("ZEditDurchmesser", QStringLiteral("Bohrer \u00D8 Vorgabe")));
    l->addWidget(feldEdit("ZEditDurchmesser"));
    l->addSpacing(12);
    l->addWidget(titel("ZEditDurchmesserAktuell", QStringLiteral("Aktueller Bohrer \u00D8")));
    l->addWidget(feldEdit("ZEditDurchmesserAktuell"));
    l->addStretch();
    return w;
}


QWidget* TBohrSeiten::baueSpezial()
{
    auto* w = new QWidget;
    auto* f = new QFormLayout(w);
    feld(f, "ZEditOffsetX", QStringLiteral("Nullpunkt Offset X"));
    feld(f, "ZEditOffsetY", QStringLiteral("Nullpunkt Offset Y"));
    auto* objekt = new QWidget;
    auto* lo = new QHBoxLayout(objekt);
    lo->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, QString> knoepfe[] = {{"SpeedButton6", QStringLiteral("XY auf Objekt setzen")},
                                                       {"SpeedButton13", QStringLiteral("X setzen")},
                                                       {"SpeedButton14", QStringLiteral("Y setzen")}};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(knoepfe[i].second);
        b->setObjectName(QLatin1String(knoepfe[i].first));
        lo->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { emit NullpunktAufObjektGeklickt(i); });
    }
    lo->addStretch();
    f->addRow(objekt);
    schalter(f, "CheckBoxDRILLSort", QStringLiteral("Bohr Befehle Sortieren (beginn links oben)"));
    schalter(f, "CheckBoxDRILLSortYV", QStringLiteral("Y-Versatz um Radius erlauben"));
    // The commands inserted between two holes: on a change of sign of X or Y, or when the
    // path crosses the zero-point circle.
    auto* kwTitel = new QLabel(QStringLiteral("Befehle bei Koordinatenwechsel einf\u00FCgen:"));
    kwTitel->setObjectName(QStringLiteral("LabelKW"));
    f->addRow(kwTitel);
    auto* kw = new QWidget;
    {
        auto* l = new QHBoxLayout(kw);
        l->setContentsMargins(0, 0, 0, 0);
        for (const auto& [name, text] : {std::pair<const char*, QString>{"CheckBoxXKW", QStringLiteral("X Wechsel")},
                                         std::pair<const char*, QString>{"CheckBoxYKW", QStringLiteral("Y Wechsel")}}) {
            auto* c = new QCheckBox(text);
            c->setObjectName(QLatin1String(name));
            schalter_.push_back({c, name});
            bindeSchalter(c, name);
            l->addWidget(c);
        }
        auto* gruppe = new QButtonGroup(kw);
        for (const auto& [name, text] :
             {std::pair<const char*, QString>{"RadioButtonUndKW", QStringLiteral("UND (X und Y zugleich)")},
              std::pair<const char*, QString>{"RadioButtonOderKW", QStringLiteral("ODER (X oder Y)")}}) {
            auto* r = new QRadioButton(text);
            r->setObjectName(QLatin1String(name));
            gruppe->addButton(r);
            schalter_.push_back({r, name});
            bindeSchalter(r, name);
            l->addWidget(r);
        }
        l->addStretch();
    }
    f->addRow(kw);
    auto* npk = new QWidget;
    {
        auto* l = new QHBoxLayout(npk);
        l->setContentsMargins(0, 0, 0, 0);
        auto* c = new QCheckBox(QStringLiteral("bei Nullpunktkreis-Ber\u00FChrung, Nullpunktkreis \u00D8"));
        c->setObjectName(QStringLiteral("CheckBoxNPK"));
        schalter_.push_back({c, "CheckBoxNPK"});
        bindeSchalter(c, "CheckBoxNPK");
        l->addWidget(c);
        l->addWidget(feldEdit("ZEditNPK"));
        l->addStretch();
    }
    f->addRow(npk);
    memoKW_ = new QPlainTextEdit;
    memoKW_->setObjectName(QStringLiteral("MemoKW"));
    memoKW_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memoKW_->setMaximumHeight(90);
    connect(memoKW_, &QPlainTextEdit::textChanged, this, [this] {
        if (!zeigt_)
            d_.Einstellungen.SetText("MemoKW", alsRecordText(memoKW_->toPlainText()));
    });
    f->addRow(titel("MemoKW", QStringLiteral("Befehle")), memoKW_);
    schalter(f, "CheckBoxAblaufV", QStringLiteral("Ablaufverfolgung"));
    return rollbar(w, "ScrollBox1");
}

QWidget* TBohrSeiten::baueBefehle()
{
    auto* w = new QWidget;
    auto* f = new QFormLayout(w);
    const std::pair<const char*, const char*> zeilen[] = {
        {"EditBBohren", "Bohren"},           {"EditBBohrenX", "Bohren X"},       {"EditBBohrenY", "Bohren Y"},
        {"EditBPos", "Positionieren"},       {"EditBPosX", "Positionieren X"},   {"EditBPosY", "Positionieren Y"},
        {"EditBWerkz", "Werkzeugwechsel"},   {"SpinEditBFuerendeSt", "Vorkommastellen"},
        {"SpinEditBKommaSt", "Nachkommastellen"}, {"EditBExt", "Endung"},       {"EditBVorsatz", "Vorsatz"},
        {"EditBBegin", "Bemerkung Beginn"},  {"EditBEnde", "Bemerkung Ende"},   {"EditBSchrittD", "Schrittnummer"},
        {"SpinEditBSchrittB", "Schritt Beginn"}, {"SpinEditBSchrittE", "Schrittweite"},
        {"EditBSchnell", "Eilgang"},         {"EditBLangsam", "Vorschub"},      {"EditBSchnellX", "Eilgang X"},
        {"EditBSchnellY", "Eilgang Y"},      {"EditBSchnellZ", "Eilgang Z"},    {"EditBVorschub", "Vorschubwort"},
    };
    for (const auto& [schluessel, titel] : zeilen)
        feld(f, schluessel, QString::fromLatin1(titel));
    return rollbar(w, "ScrollBox4");
}

// ---- the label editor of "Beschriftung" ----

QWidget* TBohrSeiten::baueBeschriftungsFelder()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("PanelBeschriftung"));
    auto* f = new QFormLayout(w);
    f->setContentsMargins(0, 0, 0, 0);
    editZText_ = new QPlainTextEdit;
    editZText_->setObjectName(QStringLiteral("EditZText"));
    editZText_->setMaximumHeight(60);
    f->addRow(titel("EditZText", QStringLiteral("Text Beschriftung")), editZText_);
    auto* knoepfe = new QWidget;
    auto* kl = new QHBoxLayout(knoepfe);
    kl->setContentsMargins(0, 0, 0, 0);
    const auto knopf = [&](const char* name, const QString& text, const QString& hinweis) {
        auto* b = new QPushButton(text);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hinweis);
        kl->addWidget(b);
        return b;
    };
    auto* neu = knopf("SpeedButton4", QStringLiteral("Neu"), QStringLiteral("Neue Beschriftung mit aktuellen Daten als Vorlage"));
    auto* loeschen = knopf("SpeedButton5", QStringLiteral("L\u00F6schen"), QStringLiteral("Aktuelle Beschriftung entfernen"));
    auto* datum = knopf("SpeedButtonDatum", QStringLiteral("Datum"), QString());
    auto* name = knopf("SpeedButtonName", QStringLiteral("Name"), QString());
    auto* durchmesser = knopf("SpeedButtonD", QStringLiteral("\u00F8"), QString());
    kl->addStretch();
    f->addRow(knoepfe);
    const auto zahl = [&](QLineEdit*& e, const char* n, const QString& titel) {
        e = new QLineEdit;
        e->setObjectName(QLatin1String(n));
        f->addRow(this->titel(n, titel), e);
        connect(e, &QLineEdit::textEdited, this, [this] { beschriftungGeaendert(); });
    };
    const auto ganz = [&](QSpinBox*& e, const char* n, const QString& titel, int von, int bis) {
        e = new QSpinBox;
        e->setObjectName(QLatin1String(n));
        e->setRange(von, bis);
        f->addRow(this->titel(n, titel), e);
        connect(e, &QSpinBox::valueChanged, this, [this] { beschriftungGeaendert(); });
    };
    zahl(zsh_, "ZEditZSH", QStringLiteral("Schrifth\u00F6he (mm)"));
    ganz(zbv_, "SpinEditZBV", QStringLiteral("Breitenverh\u00E4ltnis (%)"), -100, 1000);
    ganz(zza_, "SpinEditZZA", QStringLiteral("Zeichenzwischenabstand (%)"), -100, 1000);
    ganz(zq_, "SpinEditZQ", QStringLiteral("Qualit\u00E4t"), 1, 100);
    ganz(zld_, "SpinEditZLD", QStringLiteral("Liniendicke (1/10 mm)"), 1, 1000);
    auto* schriftZeile = new QWidget;
    auto* sl = new QHBoxLayout(schriftZeile);
    sl->setContentsMargins(0, 0, 0, 0);
    schrift_ = new components::TFontComboBox;
    schrift_->setObjectName(QStringLiteral("FontComboBox1"));
    schrift_->setEditable(true);
    kursiv_ = new QPushButton(QStringLiteral("Kursiv"));
    kursiv_->setObjectName(QStringLiteral("SpeedButton9"));
    kursiv_->setCheckable(true);
    fett_ = new QPushButton(QStringLiteral("Fett"));
    fett_->setObjectName(QStringLiteral("SpeedButton8"));
    fett_->setCheckable(true);
    sl->addWidget(schrift_, 1);
    sl->addWidget(kursiv_);
    sl->addWidget(fett_);
    f->addRow(titel("FontComboBox1", QStringLiteral("Schriftart")), schriftZeile);
    zahl(zLinks_, "ZEditZLinks", QStringLiteral("Position links X (mm)"));
    zahl(zOben_, "ZEditZOben", QStringLiteral("Position oben Y (mm)"));
    zahl(zTiefe_, "ZEditZSTiefe", QStringLiteral("Schrifttiefe Z (mm)"));
    zahl(zRueckzug_, "ZEditTRueckzug", QStringLiteral("R\u00FCckzug Z (mm)"));
    ganz(zV1_, "ZEditZVorschub1", QStringLiteral("Vorschub Eintauchen"), 0, 1000000);
    ganz(zV2_, "ZEditZVorschub2", QStringLiteral("Vorschub Fr\u00E4sen"), 0, 1000000);
    labelObjekte_ = new QLabel;
    labelObjekte_->setObjectName(QStringLiteral("LabelObjekte"));
    f->addRow(labelObjekte_);
    setzeBeschriftungsFelder(TBohrBeschriftungsWerte{}, QString());

    connect(editZText_, &QPlainTextEdit::textChanged, this, [this] { beschriftungGeaendert(); });
    connect(schrift_, &QComboBox::currentTextChanged, this, [this] { beschriftungGeaendert(); });
    connect(kursiv_, &QPushButton::toggled, this, [this] { beschriftungGeaendert(); });
    connect(fett_, &QPushButton::toggled, this, [this] { beschriftungGeaendert(); });
    connect(neu, &QPushButton::clicked, this, [this] {
        TBohrBeschriftungsWerte w = beschriftungsWerte();
        const std::size_t i = d_.NeueBeschriftung(alsRecordText(editZText_->toPlainText()), w);
        zeigeBeschriftungsListe(static_cast<int>(i));
    });
    connect(loeschen, &QPushButton::clicked, this, [this] {
        const int zeile = beschriftungen_->currentRow();
        if (zeile < 0)
            return;
        zeigeBeschriftungsListe(static_cast<int>(d_.LoescheBeschriftung(static_cast<std::size_t>(zeile))));
    });
    const auto einfuegen = [this](const QString& text) {
        QTextCursor c = editZText_->textCursor();
        c.insertText(text);
        editZText_->setTextCursor(c);
    };
    connect(datum, &QPushButton::clicked, this,
            [einfuegen] { einfuegen(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))); });
    connect(name, &QPushButton::clicked, this, [this, einfuegen] {
        const QFileInfo datei(platform::cp1252ZuQString(d_.GeladeneDatei));
        einfuegen(datei.suffix().isEmpty() ? datei.fileName() : datei.completeBaseName().toUpper());
    });
    connect(durchmesser, &QPushButton::clicked, this, [einfuegen] { einfuegen(QStringLiteral("\u00F8")); });
    return rollbar(w, "ScrollBoxBeschriftung");
}

TBohrBeschriftungsWerte TBohrSeiten::beschriftungsWerte() const
{
    const auto real = [](const QLineEdit* e) {
        return static_cast<Extended>(platform::StrToFloatSicher(platform::qStringZuCp1252(e->text())));
    };
    TBohrBeschriftungsWerte w;
    w.Hoehe = std::max<Extended>(0, real(zsh_));
    w.Breite = zbv_->value();
    w.Abstand = zza_->value();
    w.Qualitaet = zq_->value();
    w.Linie = zld_->value();
    w.Schrift = platform::qStringZuCp1252(schrift_->currentText());
    w.Kursiv = kursiv_->isChecked();
    w.Fett = fett_->isChecked();
    w.Links = real(zLinks_);
    w.Oben = real(zOben_);
    w.Tiefe = real(zTiefe_);
    w.Rueckzug = real(zRueckzug_);
    w.Vorschub1 = zV1_->value();
    w.Vorschub2 = zV2_->value();
    return w;
}

void TBohrSeiten::setzeBeschriftungsFelder(const TBohrBeschriftungsWerte& W, const QString& Text)
{
    const bool vorher = beschrAktiv_;
    beschrAktiv_ = false;
    const auto zwei = [](Extended v) { return QString::number(static_cast<double>(v), 'f', 2); };
    editZText_->setPlainText(Text);
    zsh_->setText(zwei(W.Hoehe));
    zbv_->setValue(W.Breite);
    zza_->setValue(W.Abstand);
    zq_->setValue(W.Qualitaet);
    zld_->setValue(W.Linie);
    {
        // A font of the list is chosen; one that is not installed stays named in the box.
        const QString name = platform::cp1252ZuQString(W.Schrift);
        const int i = schrift_->findText(name, Qt::MatchFixedString);
        if (i >= 0)
            schrift_->setCurrentIndex(i);
        else
            schrift_->setEditText(name);
    }
    kursiv_->setChecked(W.Kursiv);
    fett_->setChecked(W.Fett);
    zLinks_->setText(zwei(W.Links));
    zOben_->setText(zwei(W.Oben));
    zTiefe_->setText(zwei(W.Tiefe));
    zRueckzug_->setText(zwei(W.Rueckzug));
    zV1_->setValue(W.Vorschub1);
    zV2_->setValue(W.Vorschub2);
    beschrAktiv_ = vorher;
}

void TBohrSeiten::zeigeBeschriftung(int Zeile)
{
    if (Zeile < 0 || static_cast<std::size_t>(Zeile) >= d_.Beschriftungen.size())
        return;
    const TBohrBeschriftung& b = d_.Beschriftungen[static_cast<std::size_t>(Zeile)];
    setzeBeschriftungsFelder(LeseBeschriftungsParameter(b.Parameter), alsMemoText(b.Text));
}

void TBohrSeiten::ZeigeBeschriftungsZahlen(const QString& Text, bool HatBeschriftungen)
{
    labelObjekte_->setText(Text);
    seiten1_->setTabIcon(seiten1_->indexOf(tabBeschr_),
                         HatBeschriftungen ? style()->standardIcon(QStyle::SP_DialogApplyButton) : QIcon());
}

void TBohrSeiten::zeigeBeschriftungsListe(int Auswahl)
{
    const bool vorher = zeigt_;
    zeigt_ = true;
    beschriftungen_->clear();
    for (const TBohrBeschriftung& b : d_.Beschriftungen) {
        QString text = platform::cp1252ZuQString(b.Text);
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        beschriftungen_->addItem(text);
    }
    beschriftungen_->setCurrentRow(Auswahl);
    zeigt_ = vorher;
    zeigeBeschriftung(Auswahl);
    emit BeschriftungenGeaendert();
}

void TBohrSeiten::beschriftungGeaendert()
{
    if (!beschrAktiv_ || zeigt_)
        return;
    // The first change of an empty list makes its first label.
    if (d_.Beschriftungen.empty()) {
        d_.Beschriftungen.push_back({});
        const bool vorher = zeigt_;
        zeigt_ = true;
        beschriftungen_->addItem(QString());
        beschriftungen_->setCurrentRow(0);
        zeigt_ = vorher;
    }
    const int zeile = beschriftungen_->currentRow();
    if (zeile < 0)
        return;
    const QString text = editZText_->toPlainText();
    d_.SetzeBeschriftung(static_cast<std::size_t>(zeile), alsRecordText(text), beschriftungsWerte());
    if (QListWidgetItem* item = beschriftungen_->item(zeile))
        item->setText(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    emit BeschriftungenGeaendert();
}

void TBohrSeiten::ZeigeFelder()
{
    const bool vorher = zeigt_;
    zeigt_ = true;
    for (const auto& [e, schluessel] : felder_) {
        if (auto* z = dynamic_cast<components::TZEdit*>(e)) {
            z->SetValueReal(static_cast<double>(d_.Einstellungen.GetReal(schluessel)));
            continue;
        }
        const QString text = platform::cp1252ZuQString(d_.Einstellungen.GetWertText(schluessel));
        if (e->text() != text)
            e->setText(text);
    }
    progD_->setValue(static_cast<int>(d_.Einstellungen.GetInteger("SpinEditProgD")));
    const QString kw = alsMemoText(d_.Einstellungen.GetText("MemoKW"));
    if (memoKW_->toPlainText() != kw)
        memoKW_->setPlainText(kw);
    for (const auto& [c, schluessel] : schalter_)
        c->setChecked(d_.Einstellungen.GetBool(schluessel));
    zeigt_ = vorher;
}

Extended TBohrSeiten::DrehWinkel() const
{
    return platform::StrToFloatSicher(platform::qStringZuCp1252(drehen_->text()));
}

Extended TBohrSeiten::DehnProzent() const
{
    return platform::StrToFloatSicher(platform::qStringZuCp1252(dehnen_->text()));
}

int TBohrSeiten::BeschriftungsZeile() const
{
    return beschriftungen_->currentRow();
}

void TBohrSeiten::WaehleBeschriftung(int Zeile)
{
    if (Zeile != beschriftungen_->currentRow())
        beschriftungen_->setCurrentRow(Zeile);
}

void TBohrSeiten::VerschiebeBeschriftung(Extended DX, Extended DY)
{
    if (beschriftungen_->currentRow() < 0)
        return;
    const auto zwei = [](Extended v) { return QString::number(static_cast<double>(v), 'f', 2); };
    const bool vorher = beschrAktiv_;
    beschrAktiv_ = false;
    const TBohrBeschriftungsWerte w = beschriftungsWerte();
    zLinks_->setText(zwei(w.Links + DX));
    zOben_->setText(zwei(w.Oben + DY));
    beschrAktiv_ = vorher;
    beschriftungGeaendert();
}

int TBohrSeiten::MemoZeile() const
{
    const QPlainTextEdit* m = memo(AktSeite());
    return m ? m->textCursor().blockNumber() : -1;
}

void TBohrSeiten::WaehleProgrammZeile(int Zeile)
{
    zeigt_ = true;
    QTextCursor c = memoNCP_->textCursor();
    const QTextBlock b = memoNCP_->document()->findBlockByNumber(Zeile);
    if (Zeile < 0 || !b.isValid()) {
        c.clearSelection();
    } else {
        c.setPosition(b.position());
        c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
    }
    memoNCP_->setTextCursor(c);
    zeigt_ = false;
}

void TBohrSeiten::ZeigeSeitenTitel()
{
    seiten1_->setTabText(seiten1_->indexOf(tabDXF_),
                         d_.Art == TGeladeneArt::Sonstige ? SonstigeDateiText : QStringLiteral("DXF"));
}

void TBohrSeiten::ZeigeProgramm()
{
    zeigt_ = true;
    setzeMemo(memoNCP_, zeilenAlsText(d_.ProgrammZeilen), d_.ProgrammDatei);
    memoNCP_->document()->setModified(d_.ProgrammGeaendert);
    seiten1_->setTabVisible(seiten1_->indexOf(tabCNC_), true);
    seiten1_->setCurrentWidget(tabCNC_);
    ersetzen_->setVisible(true);
    zeigt_ = false;
}

void TBohrSeiten::SammleInsDokument()
{
    // The label fields are settings of their own (saved with the variant and the view).
    SetzeBeschriftungsWerte(d_.Einstellungen, beschriftungsWerte());
    d_.Einstellungen.SetText("EditZText", alsRecordText(editZText_->toPlainText()));
    if (memoNCP_->document()->isModified()) {
        d_.SetzeProgrammText(textAlsZeilen(memoNCP_->toPlainText()));
    } else if (!d_.ProgrammGeaendert) {
        d_.ProgrammZeilen = textAlsZeilen(memoNCP_->toPlainText());
    }
    if (memoDXF_->document()->isModified()) {
        d_.DXFZeilen = textAlsZeilen(memoDXF_->toPlainText());
        d_.DXFGeaendert = true;
    }
}

TBohrSeite TBohrSeiten::AktSeite() const
{
    QWidget* s = seiten1_->currentWidget();
    if (!s || !seiten1_->isTabVisible(seiten1_->currentIndex()))
        return TBohrSeite::Keine;
    if (s == tabDXF_)
        return TBohrSeite::DXF;
    if (s == tabCNC_)
        return TBohrSeite::CNC;
    if (s == tabBeschr_)
        return TBohrSeite::Beschriftung;
    switch (seiten2_->currentIndex()) {
    case 0: return TBohrSeite::Kopf;
    case 1: return TBohrSeite::Haupt;
    case 2: return TBohrSeite::Fuss;
    case 3: return TBohrSeite::Spezial;
    default: return TBohrSeite::Befehle;
    }
}

bool TBohrSeiten::VorlageDerSeite(TVorlage& Vorlage) const
{
    switch (AktSeite()) {
    case TBohrSeite::Kopf: Vorlage = TVorlage::Kopf; return true;
    case TBohrSeite::Haupt: Vorlage = TVorlage::Haupt; return true;
    case TBohrSeite::Fuss: Vorlage = TVorlage::Fuss; return true;
    case TBohrSeite::Beschriftung:
        if (!letztesBeschrMemo_)
            return false;
        Vorlage = letztesBeschrMemo_ == memoBeschrKopf_ ? TVorlage::BeschriftungKopf : TVorlage::BeschriftungFuss;
        return true;
    default: return false;
    }
}

QPlainTextEdit* TBohrSeiten::memo(TBohrSeite Seite) const
{
    switch (Seite) {
    case TBohrSeite::DXF: return memoDXF_;
    case TBohrSeite::CNC: return memoNCP_;
    case TBohrSeite::Kopf: return memoKopfAktuell_->hasFocus() ? memoKopfAktuell_ : memoKopf_;
    case TBohrSeite::Haupt: return memoHaupt_;
    case TBohrSeite::Fuss: return memoFuss_;
    case TBohrSeite::Beschriftung: return letztesBeschrMemo_;
    default: return nullptr;
    }
}

bool TBohrSeiten::HatMemo() const { return memo(AktSeite()) != nullptr; }

QString TBohrSeiten::MemoText() const
{
    const QPlainTextEdit* m = memo(AktSeite());
    return m ? m->toPlainText() : QString();
}

QString TBohrSeiten::MemoAuswahl() const
{
    const QPlainTextEdit* m = memo(AktSeite());
    return m ? m->textCursor().selectedText() : QString();
}

bool TBohrSeiten::DruckText(QString& Text, QString& Titel) const
{
    const TBohrSeite seite = AktSeite();
    const QPlainTextEdit* m = memo(seite);
    if (!m)
        return false;
    const QTextCursor c = m->textCursor();
    Text = c.hasSelection() ? c.selection().toPlainText() : m->toPlainText();
    Titel = seite == TBohrSeite::CNC ? QString() : m->toolTip();
    return true;
}

int TBohrSeiten::MemoCursor() const
{
    const QPlainTextEdit* m = memo(AktSeite());
    if (!m)
        return 0;
    const QTextCursor c = m->textCursor();
    return c.hasSelection() ? c.selectionEnd() : c.position();
}

void TBohrSeiten::MemoWaehle(int Pos, int Laenge)
{
    QPlainTextEdit* m = memo(AktSeite());
    if (!m)
        return;
    m->setFocus();
    QTextCursor c = m->textCursor();
    c.setPosition(Pos);
    c.setPosition(Pos + Laenge, QTextCursor::KeepAnchor);
    m->setTextCursor(c);
}

QString TBohrSeiten::ZeilenAnzeige(const QString& Zeile) const
{
    const QPlainTextEdit* m = memo(AktSeite());
    if (!m)
        return {};
    return Zeile + QString::number(m->textCursor().blockNumber() + 1) + QStringLiteral(" / ")
           + QString::number(m->document()->blockCount());
}

bool TBohrSeiten::DXFGeaendert() const { return memoDXF_->document()->isModified(); }
bool TBohrSeiten::ProgrammGeaendert() const { return memoNCP_->document()->isModified(); }

bool TBohrSeiten::MemoGeaendert() const
{
    const QPlainTextEdit* m = memo(AktSeite());
    return m && m->document()->isModified();
}

} // namespace veltocam::drill::window
