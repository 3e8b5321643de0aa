#include "texttools/calculator/calculator_window.h"

#include "components/language.h"
#include "components/window_teardown.h"
#include "platform/ini_file.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/help_window.h"
#include "shell/info_windows.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "shell/window_texts.h"
#include "texttools/calculator/geometry_part.h"
#include "texttools/calculator/keypad_part.h"
#include "texttools/calculator/extra_part.h"
#include "texttools/calculator/solver/extra_calculations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QContextMenuEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QVBoxLayout>

namespace veltocam::texttools {

namespace {
constexpr const char* RechnerAbschnitt = "T-Rechner Optionen";
constexpr int RechnerHoehe = 354;
} // namespace

TTRechner::TTRechner(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TRechner"));
    setProperty("HelpContext", 9900);
    setWindowTitle(QStringLiteral("Taschenrechner Velto"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAutoFillBackground(true);
    QPalette weiss = palette();
    weiss.setColor(QPalette::Window, Qt::white);
    setPalette(weiss);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    menue_ = new QMenuBar(this);
    menue_->setObjectName(QStringLiteral("MainMenu1"));
    layout->setMenuBar(menue_);
    inhalt_ = new QWidget(this);
    auto* zeile = new QHBoxLayout(inhalt_);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(0);
    tastenfeld_ = new TTastenfeldTeil(inhalt_);
    geometrie_ = new TGeometrieTeil(inhalt_);
    spezial_ = new TSpezialTeil(inhalt_);
    zeile->addWidget(tastenfeld_);
    zeile->addWidget(geometrie_, 1);
    zeile->addWidget(spezial_, 1);
    layout->addWidget(inhalt_);
    baueMenue();
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* direkthilfe = popup_->addAction(QStringLiteral("Direkthilfe"));
    direkthilfe->setObjectName(QStringLiteral("Direkthilfe1"));
    connect(direkthilfe, &QAction::triggered, this,
            [this] { aktion([this] { shell::HilfeKontextOeffnen(DirektHilfeKontext()); }); });

    tastenfeld_->Schliessen = [this] { close(); };
    tastenfeld_->GeometrieSchalten = [this] { aktion([this] { GeometrieUmschalten(); }); };
    tastenfeld_->SpezialSchalten = [this] { aktion([this] { SpezialUmschalten(); }); };
    tastenfeld_->WaehrungGeaendert = [this] { setzeWaehrungsMenue(); };
    geometrie_->Drucken = [this] { aktion([this] { drucken(); }); };
    spezial_->Drucken = [this] { aktion([this] { drucken(); }); };

    // collapse to caption and menu while another program is active
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState zustand) {
        inhalt_->setVisible(zustand == Qt::ApplicationActive || !autoGroesse_->isChecked());
    });
    leseEinstellungen();
    components::SpracheBeimErzeugen(this);
}

TTRechner::~TTRechner()
{
    // No field of the calculator and no change of the application's state runs on it once it
    // is half gone.
    components::FensterAbbauBeginnen(*this);
}

void TTRechner::aktion(const std::function<void()>& rumpf)
{
    shell::MitFehlerbericht(this, [&] {
        rumpf();
        return true;
    });
}

void TTRechner::baueMenue()
{
    const auto menu = [this](const char* name, const QString& titel) {
        QMenu* m = menue_->addMenu(titel);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    const auto eintrag = [this](QMenu* m, const char* name, const QString& text, std::function<void()> rumpf,
                                bool pruefbar = false) {
        QAction* a = m->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(pruefbar);
        connect(a, &QAction::triggered, this, [this, rumpf = std::move(rumpf)] { aktion(rumpf); });
        return a;
    };
    QMenu* datei = menu("Datei1", QStringLiteral("&Datei"));
    eintrag(datei, "Beenden1", QStringLiteral("&Aus"), [this] { close(); });
    QMenu* bearbeiten = menu("Bearbeiten1", QStringLiteral("&Bearbeiten"));
    eintrag(bearbeiten, "Kopieren1", QStringLiteral("&Kopieren"), [this] { tastenfeld_->Kopieren(); });
    eintrag(bearbeiten, "Einfgen1", QStringLiteral("&Einfügen"), [this] { tastenfeld_->Einfuegen(); });
    QMenu* optionen = menu("Optionen1", QStringLiteral("&Optionen"));
    posMerken_ = eintrag(optionen, "CheckBox4", QStringLiteral("&Bildschirmposition merken"), [] {}, true);
    autoGroesse_ = eintrag(optionen, "CheckBox2", QStringLiteral("&Auto Größe beim Wechsel zwischen Fenstern"), [] {}, true);
    vordergrund_ = eintrag(optionen, "CheckBox1", QStringLiteral("&Immer im Vordergrund"), [this] {
        const bool sichtbar = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, vordergrund_->isChecked());
        if (sichtbar)
            show();
    }, true);
    hinweise_ = eintrag(optionen, "CheckBox3", QStringLiteral("&Kurzhinweise zeigen"),
                        [this] { setzeHinweise(hinweise_->isChecked()); }, true);
    optionen->addSeparator();
    geometrieItem_ = eintrag(optionen, "Geometrieberechnungenanzeigen1", QStringLiteral("Geometrieberechnungen anzeigen"), {}, true);
    spezialItem_ = eintrag(optionen, "Spezialberechnungenanzeigen1", QStringLiteral("Spezialberechnungen anzeigen"), {}, true);
    // the area items toggle through the handlers (the click has already toggled the mark)
    disconnect(geometrieItem_, &QAction::triggered, this, nullptr);
    disconnect(spezialItem_, &QAction::triggered, this, nullptr);
    connect(geometrieItem_, &QAction::triggered, this, [this](bool an) { aktion([this, an] { zeigeGeometrie(an); }); });
    connect(spezialItem_, &QAction::triggered, this, [this](bool an) { aktion([this, an] { zeigeSpezial(an); }); });
    optionen->addSeparator();
    waehrungItem_ = eintrag(optionen, "Whrungsumrechnungndern1", QStringLiteral("Währungsumrechnung ändern"),
                            [this] { WaehrungAendern(); });
    optionen->addSeparator();
    xpStil_ = eintrag(optionen, "XPVistaStyleaktivieren1", QStringLiteral("XP/Vista-Style aktivieren"), [] {}, true);
    QMenu* hilfe = menu("Hilfe1", QStringLiteral("&Hilfe"));
    eintrag(hilfe, "Inhalt2", QStringLiteral("&Inhalt"), [] { shell::HilfeKontextOeffnen(9900); });
    for (QAction* a : menue_->findChildren<QAction*>())
        a->setProperty("HelpContext", 9932);
    eintrag(hilfe, "Info1", QStringLiteral("In&fo..."), [] {
        shell::TAboutBox info;
        info.exec();
    });
}

bool TTRechner::GeometrieAn() const
{
    return geometrieItem_->isChecked();
}

bool TTRechner::SpezialAn() const
{
    return spezialItem_->isChecked();
}

bool TTRechner::Eingeklappt() const
{
    return inhalt_->isHidden();
}

void TTRechner::GeometrieUmschalten()
{
    zeigeGeometrie(!geometrieItem_->isChecked());
}

void TTRechner::SpezialUmschalten()
{
    zeigeSpezial(!spezialItem_->isChecked());
}

void TTRechner::zeigeGeometrie(bool an)
{
    geometrieItem_->setChecked(an);
    spezialItem_->setChecked(false);
    spezial_->hide();
    geometrie_->setVisible(an);
    if (an && geometrie_->SichtbareSeite() == 0)
        geometrie_->ZeigeSeite(TGeometrieTeil::Dreieck);
    setzeBreite();
    if (an)
        geometrie_->FokusErstesFeld();
}

void TTRechner::zeigeSpezial(bool an)
{
    spezialItem_->setChecked(an);
    geometrieItem_->setChecked(false);
    geometrie_->hide();
    spezial_->setVisible(an);
    if (an && spezial_->SichtbareSeite() == 0)
        spezial_->ZeigeSeite(TSpezialTeil::Datum);
    setzeBreite();
    if (an)
        spezial_->FokusErstesFeld();
}

void TTRechner::setzeBreite()
{
    const bool bereich = !geometrie_->isHidden() || !spezial_->isHidden();
    inhalt_->setFixedSize(bereich ? 750 : 260, RechnerHoehe);
}

void TTRechner::setzeWaehrungsMenue()
{
    if (waehrungItem_)
        waehrungItem_->setText(tastenfeld_->WaehrungMenueText());
}

void TTRechner::setzeHinweise(bool an)
{
    for (QWidget* w : findChildren<QWidget*>()) {
        if (an)
            w->removeEventFilter(this);
        else
            w->installEventFilter(this);
    }
}

bool TTRechner::eventFilter(QObject* objekt, QEvent* e)
{
    if (e->type() == QEvent::ToolTip && !hinweise_->isChecked())
        return true;
    return QWidget::eventFilter(objekt, e);
}

void TTRechner::WaehrungAendern()
{
    const QString titel = shell::ModulText("TRechner", 9, "Währungsumrechnung ändern");
    std::string e1 = tastenfeld_->Einheit1(), e2 = tastenfeld_->Einheit2();
    double faktor = tastenfeld_->Faktor();
    struct Nachher {
        std::function<void()> f;
        ~Nachher() { f(); }
    } setzen{[&] { tastenfeld_->SetzeWaehrung(e1, e2, faktor); }};
    QString antwort = platform::cp1252ZuQString(e1);
    if (!shell::InputQuery(titel, shell::ModulText("TRechner", 10, "Bezeichnung Währung 1 eingeben!"), antwort))
        return;
    e1 = platform::qStringZuCp1252(antwort);
    antwort = platform::cp1252ZuQString(e2);
    if (!shell::InputQuery(titel, shell::ModulText("TRechner", 11, "Bezeichnung Währung 2 eingeben!"), antwort))
        return;
    e2 = platform::qStringZuCp1252(antwort);
    QString frage = shell::ModulText("TRechner", 12, "Faktor %s / x = %s eingeben!");
    frage.replace(frage.indexOf(QStringLiteral("%s")), 2, platform::cp1252ZuQString(e1));
    frage.replace(frage.indexOf(QStringLiteral("%s")), 2, platform::cp1252ZuQString(e2));
    antwort = QString::number(faktor, 'g', 15);
    if (!shell::InputQuery(titel, frage, antwort))
        return;
    const auto wert = calculator::LeseZahl(platform::qStringZuCp1252(antwort));
    if (!wert)
        throw std::invalid_argument("'" + platform::qStringZuCp1252(antwort) + "' ist kein gültiger Gleitkommawert");
    faktor = *wert;
}

void TTRechner::leseEinstellungen()
{
    const auto& ini = shell::ProgrammIni();
    const char* a = RechnerAbschnitt;
    posMerken_->setChecked(ini.ReadBool(a, "Pos-Merken", true));
    autoGroesse_->setChecked(ini.ReadBool(a, "Auto-Gr\xF6\xDF" "e", true));
    vordergrund_->setChecked(ini.ReadBool(a, "Vordergrund", true));
    hinweise_->setChecked(ini.ReadBool(a, "Kurz-Hinweis", true));
    setWindowFlag(Qt::WindowStaysOnTopHint, vordergrund_->isChecked());
    setzeHinweise(hinweise_->isChecked());
    geometrie_->SetzeStellen(ini.ReadInteger(a, "Stellen Dreieck", 2));
    switch (ini.ReadInteger(a, "Berechnung Typ", 1)) {
    case 1: geometrie_->ZeigeSeite(TGeometrieTeil::Dreieck); break;
    case 2: geometrie_->ZeigeSeite(TGeometrieTeil::Rechteck); break;
    case 3: geometrie_->ZeigeSeite(TGeometrieTeil::Kreis); break;
    case 4: spezial_->ZeigeSeite(TSpezialTeil::Barcode); break;
    case 5: spezial_->ZeigeSeite(TSpezialTeil::Datum); break;
    case 6: spezial_->ZeigeSeite(TSpezialTeil::Zahlensysteme); break;
    default: break;
    }
    tastenfeld_->SetzeStellenIndex(ini.ReadInteger(a, "Stellen", 0));
    tastenfeld_->Neustart();
    tastenfeld_->SetzeWaehrung(ini.ReadString(a, "WEEinheit1", tastenfeld_->Einheit1()),
                               ini.ReadString(a, "WEEinheit2", tastenfeld_->Einheit2()),
                               static_cast<double>(ini.ReadFloat(a, "WEFaktor", tastenfeld_->Faktor())));
    const bool geo = ini.ReadBool(a, "Geometrieberechnungen", true);
    const bool spez = ini.ReadBool(a, "Spezialberechnungen", false);
    geometrie_->hide();
    spezial_->hide();
    geometrieItem_->setChecked(false);
    spezialItem_->setChecked(false);
    if (geo)
        zeigeGeometrie(true);
    else if (spez)
        zeigeSpezial(true);
    setzeBreite();
    spezial_->BarcodeTyp()->setCurrentIndex(0);
    xpStil_->setChecked(ini.ReadBool(a, "XPVistaStyleAktivieren", true));
    spezial_->SetzeDatum(QDate::currentDate());
}

void TTRechner::schreibeEinstellungen()
{
    auto& ini = shell::ProgrammIni();
    const char* a = RechnerAbschnitt;
    ini.WriteBool(a, "Pos-Merken", posMerken_->isChecked());
    ini.WriteBool(a, "Auto-Gr\xF6\xDF" "e", autoGroesse_->isChecked());
    ini.WriteBool(a, "Vordergrund", vordergrund_->isChecked());
    ini.WriteBool(a, "Kurz-Hinweis", hinweise_->isChecked());
    ini.WriteInteger(a, "Pos-X", pos().x());
    ini.WriteInteger(a, "Pos-Y", pos().y());
    ini.WriteInteger(a, "Stellen", tastenfeld_->StellenIndex());
    ini.WriteInteger(a, "Stellen Dreieck", geometrie_->Stellen());
    // the highest page whose own flag is set, whether or not its area is shown
    int typ = 0;
    for (int s = 1; s <= 3; ++s)
        if (geometrie_->SeiteSichtbar(static_cast<TGeometrieTeil::Seite>(s)))
            typ = s;
    for (int s = 4; s <= 6; ++s)
        if (spezial_->SeiteSichtbar(static_cast<TSpezialTeil::Seite>(s)))
            typ = s;
    if (typ != 0)
        ini.WriteInteger(a, "Berechnung Typ", typ);
    ini.WriteFloat(a, "WEFaktor", tastenfeld_->Faktor());
    ini.WriteString(a, "WEEinheit1", tastenfeld_->Einheit1());
    ini.WriteString(a, "WEEinheit2", tastenfeld_->Einheit2());
    ini.WriteBool(a, "Geometrieberechnungen", geometrieItem_->isChecked());
    ini.WriteBool(a, "Spezialberechnungen", spezialItem_->isChecked());
    ini.WriteBool(a, "XPVistaStyleAktivieren", xpStil_->isChecked());
    ini.UpdateFile();
}

void TTRechner::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (gezeigt_)
        return;
    gezeigt_ = true;
    if (!posMerken_->isChecked())
        return;
    const auto& ini = shell::ProgrammIni();
    int links = ini.ReadInteger(RechnerAbschnitt, "Pos-X", 200);
    int oben = ini.ReadInteger(RechnerAbschnitt, "Pos-Y", 150);
    const auto bildschirme = QGuiApplication::screens();
    if (!bildschirme.isEmpty()) {
        const QRect erster = bildschirme.front()->geometry(), letzter = bildschirme.back()->geometry();
        const QScreen* eigener = screen() ? screen() : bildschirme.front();
        const QRect m = eigener->geometry();
        if (oben < erster.top() || oben > letzter.top() + letzter.height() - 50)
            oben = m.top();
        if (!(links + width() - 50 >= erster.left() && links <= letzter.left() + letzter.width() - 50))
            links = m.left();
    }
    move(links, oben);
}

void TTRechner::closeEvent(QCloseEvent* e)
{
    try {
        schreibeEinstellungen();
    } catch (const std::exception&) {
        // the window closes all the same; the protocol keeps what went wrong
        shell::AusnahmeProtokollieren(QStringLiteral("TRechner.FormCloseQuery"));
    }
    QWidget::closeEvent(e);
}

bool TTRechner::event(QEvent* e)
{
    if (auto* s = components::SprachUmschaltenEvent::aus(e)) {
        if (components::SprachUmschaltenVorbereiten(this, *s))
            tastenfeld_->SetzeWaehrung(tastenfeld_->Einheit1(), tastenfeld_->Einheit2(), tastenfeld_->Faktor());
        return true;
    }
    if (e->type() == QEvent::ShortcutOverride) {
        // Enter and Backspace belong to the keypad unless an edit field or a list has the focus
        auto* k = static_cast<QKeyEvent*>(e);
        QWidget* fokus = QApplication::focusWidget();
        const bool feld = qobject_cast<QLineEdit*>(fokus) || qobject_cast<QComboBox*>(fokus);
        if (!feld && k->modifiers() == Qt::NoModifier
            && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Backspace)) {
            e->accept();
            return true;
        }
    }
    return QWidget::event(e);
}

void TTRechner::keyPressEvent(QKeyEvent* e)
{
    QWidget* fokus = QApplication::focusWidget();
    const bool feld = qobject_cast<QLineEdit*>(fokus) || qobject_cast<QComboBox*>(fokus);
    const bool strg = e->modifiers().testFlag(Qt::ControlModifier);
    if (strg && e->key() == Qt::Key_A) {
        close();
        return;
    }
    if (!feld) {
        aktion([&] {
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
                tastenfeld_->Gleich();
            else if (e->key() == Qt::Key_Backspace)
                tastenfeld_->Rueck();
            else if (strg && e->key() == Qt::Key_C)
                tastenfeld_->Kopieren();
            else if (strg && e->key() == Qt::Key_V)
                tastenfeld_->Einfuegen();
            else if (!strg && !e->text().isEmpty())
                tastenfeld_->Zeichen(e->text().at(0));
        });
        return;
    }
    QWidget::keyPressEvent(e);
}

int TTRechner::DirektHilfeKontext() const
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        const QVariant v = w->property("HelpContext");
        if (v.isValid())
            return v.toInt();
        if (w == this)
            break;
    }
    return 9900;
}

void TTRechner::contextMenuEvent(QContextMenuEvent* e)
{
    // a right click on a button or a list focuses it and offers "Direkthilfe"; nothing elsewhere
    QWidget* ziel = childAt(mapFromGlobal(e->globalPos()));
    if (!qobject_cast<QAbstractButton*>(ziel) && !qobject_cast<QComboBox*>(ziel))
        return;
    ziel->setFocus();
    popup_->popup(e->globalPos());
}

void TTRechner::drucken()
{
    QPrinter drucker;
    QPrintDialog dialog(&drucker, this);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintSelection);
    if (dialog.exec() == QDialog::Accepted)
        DruckeSeite(drucker);
}

void TTRechner::DruckeSeite(QPrinter& drucker)
{
    // the visible page of the shown area; a later visible page wins
    QWidget* seite = nullptr;
    if (!geometrie_->isHidden())
        for (auto s : {TGeometrieTeil::Dreieck, TGeometrieTeil::Rechteck, TGeometrieTeil::Kreis})
            if (geometrie_->SeiteSichtbar(s))
                seite = geometrie_->SeitenWidget(s);
    if (!spezial_->isHidden())
        for (auto s : {TSpezialTeil::Barcode, TSpezialTeil::Datum, TSpezialTeil::Zahlensysteme})
            if (spezial_->SeiteSichtbar(s))
                seite = spezial_->SeitenWidget(s);
    QPainter maler;
    if (!maler.begin(&drucker))
        throw std::runtime_error("Der Druckauftrag konnte nicht gestartet werden");
    if (!seite)
        return;
    QImage bild(seite->size(), QImage::Format_RGB32);
    bild.fill(seite->palette().color(seite->backgroundRole()));
    seite->render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
    const double fx = static_cast<double>(drucker.logicalDpiX()) / std::max(1, seite->logicalDpiX());
    const double fy = static_cast<double>(drucker.logicalDpiY()) / std::max(1, seite->logicalDpiY());
    const QRect ziel(200, 200, static_cast<int>(bild.width() * fx) - 200, static_cast<int>(bild.height() * fy) - 200);
    maler.drawImage(ziel, bild);
}

} // namespace veltocam::texttools
