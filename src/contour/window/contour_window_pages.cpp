// The window's pages: the DXF, conversion and CNC pages with the conversion's sub-pages and the
// Masterlayout's text templates, and the controls of the settings model bound to their keys.

#include "contour/window/contour_window.h"

#include "components/named_widget.h"
#include "contour/window/contour_window_cnc_page.h"
#include "contour/window/contour_window_page_fields.h"
#include "contour/window/contour_window_template_page.h"
#include "platform/qt_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace veltocam::contour {

using components::benannt;

namespace {
// The page of a settings key: the engraving keys sit between the NC words and the defaults,
// four keys belong to the selection page, the rest before the engraving is the "Kon&fig" page.
const char* seiteVonSchluessel(std::size_t index, std::string_view name)
{
    // Found once, on the first call, and kept for the later ones. If the key were absent, the
    // result is the list's size, which no index reaches, so no key would go to the engraving page.
    static const std::size_t ersterGravur = [] {
        const auto& alle = EinstellungsSchluessel();
        for (std::size_t i = 0; i < alle.size(); ++i)
            if (std::string_view(alle[i].Name) == "ZEditZSH")
                return i;
        return alle.size();
    }();
    // These four are picked by name before any index test, because their place in the list would
    // otherwise send them to one of the range pages.
    if (name == "ComboBoxSSV" || name == "ComboBoxSZyklus" || name == "ZEditSVerweilzeit"
        || name == "ZEditSchnittbreite")
        return "TabSheetSelekt";
    // The higher bound has to be tested first: a defaults key also lies past the start of the
    // engraving keys. If the engraving began at 40 and the defaults at 60, index 65 would pass
    // both tests, and only this order gives it to the defaults page.
    if (index >= ErsterVorgabenSchluessel())
        return "TabSheetVorg";
    if (index >= ersterGravur)
        return "TabSheetBeschr";
    return "TabSheetBefehle";
}

} // namespace

// Builds from the outside in: main tabs, then the conversion's sub-pages with their forms, then
// one control per settings key, and the signals last. The key loop needs the forms to exist
// already.
void TVELTOKontur::bauePages()
{
    auto* dxfSeite = new TDXFSeite(this);
    teile_.DXF = dxfSeite;
    QWidget* dxf = dxfSeite->Seite();
    PageControlHaupt->addTab(dxf, QStringLiteral("&DXF"));
    // Stored under the enum value, so a page is found by its meaning and not by its tab position.
    hauptSeiten_[static_cast<std::size_t>(THauptBlatt::DXF)] = dxf;

    auto* konv = benannt(new QWidget, HauptBlattNamen[static_cast<std::size_t>(THauptBlatt::Konvertierung)]);
    auto* konvLayout = new QVBoxLayout(konv);
    PageControlKonv = benannt(new QTabWidget, "PageControlKonv");
    konvLayout->addWidget(PageControlKonv);
    PageControlHaupt->addTab(konv, QStringLiteral("&Konvertierung"));
    hauptSeiten_[static_cast<std::size_t>(THauptBlatt::Konvertierung)] = konv;

    auto* cncSeite = new TCNCSeite(*Dokument, this);
    teile_.CNC = cncSeite;
    QWidget* cnc = cncSeite->Seite();
    PageControlHaupt->addTab(cnc, QStringLiteral("&CNC"));
    hauptSeiten_[static_cast<std::size_t>(THauptBlatt::CNC)] = cnc;

    // The pages of "Konvertierung"; the settings pages scroll.
    QHash<QString, QFormLayout*> formen;
    // Builds one sub-page and registers it. Only a page with mitForm gets a scroll area and an
    // entry in formen; the others keep a bare layout that the code below fills.
    auto seite = [&](TKonvSeite art, const char* text, bool mitForm) {
        const char* name = KonvSeitenNamen[static_cast<std::size_t>(art)];
        auto* s = benannt(new QWidget, name);
        auto* l = new QVBoxLayout(s);
        l->setContentsMargins(0, 0, 0, 0);
        if (mitForm) {
            auto* box = new QScrollArea;
            // The content follows the width of the pane; without this it would keep its own size
            // and the row wrapping below would not adapt to the pane.
            box->setWidgetResizable(true);
            auto* inhalt = new QWidget;
            auto* form = new QFormLayout(inhalt);
            // A row too wide for the pane puts its field below its label: the page fits the pane
            // at any width and in either language, without scrolling sideways.
            form->setRowWrapPolicy(QFormLayout::WrapLongRows);
            // The page's object name is the lookup key, so the names in KonvSeitenNamen must agree
            // with those seiteVonSchluessel returns.
            formen.insert(QString::fromLatin1(name), form);
            box->setWidget(inhalt);
            l->addWidget(box);
        }
        PageControlKonv->addTab(s, QString::fromUtf8(text));
        konvSeiten_[static_cast<std::size_t>(art)] = s;
        return s;
    };
    seite(TKonvSeite::Vorgaben, "&Vorgaben", true);
    auto* selekt = seite(TKonvSeite::Selektion, "&Selektion", true);
    // The depth warning of the current level.
    LabelWarnungEndtiefe = benannt(new QLabel, "LabelWarnungEndtiefe");
    LabelWarnungEndtiefe->setStyleSheet(QStringLiteral("color: red"));
    LabelWarnungEndtiefe->hide();
    // Goes into the page's outer layout, below the scroll area, so the warning does not scroll
    // away with the rows.
    selekt->layout()->addWidget(LabelWarnungEndtiefe);
    seite(TKonvSeite::Objekte, "&Objekte", false);
    seite(TKonvSeite::Beschriftung, "&Beschriftung", true);
    auto* textBlock = seite(TKonvSeite::Masterlayout, "&Masterlayout", false);
    auto* werkz = seite(TKonvSeite::Werkzeuge, "&Werkz.", false);
    seite(TKonvSeite::Konfig, "Kon&fig", true);

    teile_.Vorlagen = new TTextVorlagen(textBlock, this);
    ComboBoxTV = benannt(new QComboBox, "ComboBoxTV");
    textBlock->layout()->addWidget(ComboBoxTV);
    werkz->layout()->addWidget(baueWerkzeugGitter());

    const auto& alle = EinstellungsSchluessel();
    // Rows appear in the order of the key list, since each key is appended to the form of its
    // page.
    for (std::size_t i = 0; i < alle.size(); ++i) {
        const QString seitenName = QString::fromLatin1(seiteVonSchluessel(i, alle[i].Name));
        // An unknown name would yield a null form, which the next line dereferences: each page
        // seiteVonSchluessel can name must be built above with a form.
        auto* form = formen.value(seitenName);
        bindeControl(form->parentWidget(), alle[i]);
        QWidget* w = gebunden_.value(QString::fromLatin1(alle[i].Name));
        if (w)
            SeitenZeileEinfuegen(*form, alle[i], w);
    }
    PageControlHaupt->setVisible(false);
    // The parts hear of page changes through the window's signals.
    konvSeiteBisher_ = GezeigteKonvSeite();
    // Connected only now because adding the first tab to a QTabWidget already emits
    // currentChanged, and the handlers would then run on half-built pages.
    connect(PageControlHaupt, &QTabWidget::currentChanged, this, [this] { hauptBlattGewaehlt(); });
    connect(PageControlKonv, &QTabWidget::currentChanged, this, [this] { konvSeiteGewaehlt(); });
}

void TVELTOKontur::bindeControl(QWidget* seite, const TEinstellungsSchluessel& s)
{
    const QString name = QString::fromLatin1(s.Name);
    QWidget* w = NeuesSeitenControl(s, seite);
    // Captures the key by value, as the connection outlives this call. Line edits report on
    // editingFinished, so a half-typed text is not read; the other kinds report every change, also
    // one made by code.
    const auto geaendert = [this, name] { controlGeaendert(name); };
    if (auto* box = qobject_cast<QCheckBox*>(w))
        connect(box, &QCheckBox::toggled, this, geaendert);
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        connect(combo, &QComboBox::currentIndexChanged, this, geaendert);
    else if (auto* spin = qobject_cast<QSpinBox*>(w))
        connect(spin, &QSpinBox::valueChanged, this, geaendert);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        connect(edit, &QLineEdit::editingFinished, this, geaendert);
    w->setObjectName(name);
    gebunden_.insert(name, w);
    // Only a key that belongs to a ring is entered in one; the pair gives the ring and the value
    // handed over with the control.
    if (const auto ring = RingVonSchluessel(s.Name))
        feldRinge_.Ring(ring->first).Aufnehmen(w, ring->second);
    if (name == QLatin1String("EditBZeilenumbruch"))
        w->installEventFilter(this);
}

void TVELTOKontur::controlGeaendert(const QString& schluessel)
{
    // Signals raised while the code itself fills controls end here, so they neither write to the
    // settings nor start the page's rules.
    if (fuelltControls_)
        return;
    const std::string name = schluessel.toStdString();
    QWidget* w = gebunden_.value(schluessel);
    // The tool box must be tested before the plain list: both are QComboBox, and the plain branch
    // would store a tool's list position instead of its identifier.
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
        einstellungen_.SetBool(name, box->isChecked());
    } else if (auto* werkzeug = qobject_cast<QComboBox*>(w); werkzeug && werkzeug->property("WerkzeugListe").toBool()) {
        // A tool box: its identifier; no entry chosen keeps the identifier it had.
        if (werkzeug->currentIndex() >= 0)
            einstellungen_.SetText(name, GetComboBoxWWerkzeug(platform::qStringZuCp1252(werkzeug->currentText())));
        werkzeug->setToolTip(werkzeug->currentText());
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // The stored number is the position in the list, the third entry giving 2, so reordering a
        // list's entries changes the meaning of saved values.
        einstellungen_.SetInteger(name, combo->currentIndex());
    } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        einstellungen_.SetInteger(name, spin->value());
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // A text that does not read as the key's form leaves the value as it was.
        if (!einstellungen_.SetWertText(name, platform::qStringZuCp1252(edit->text()))) {
            // The refused text is replaced by the value still in force, so the page does not show
            // something the settings do not hold.
            const bool alt = fuelltControls_;
            fuelltControls_ = true;
            edit->setText(platform::cp1252ZuQString(einstellungen_.GetWertText(name)));
            fuelltControls_ = alt;
        }
    }
    // Runs after the value is stored, since the rule reads it from the settings.
    VorgabenFeldGeaendert(*this, name);
}

void TVELTOKontur::ControlsAusModell()
{
    // Each setter below can emit a change signal. Without the flag, the first one would run the
    // rules while later controls still show old values.
    fuelltControls_ = true;
    for (auto it = gebunden_.cbegin(); it != gebunden_.cend(); ++it) {
        const std::string name = it.key().toStdString();
        if (auto* box = qobject_cast<QCheckBox*>(it.value()))
            box->setChecked(einstellungen_.GetBool(name));
        else if (auto* combo = qobject_cast<QComboBox*>(it.value())) {
            // Tool boxes are skipped here, as their setting is an identifier and not an index; the
            // call after the loop fills and selects them, still under the flag.
            if (!combo->property("WerkzeugListe").toBool())
                combo->setCurrentIndex(einstellungen_.GetInteger(name));
        } else if (auto* spin = qobject_cast<QSpinBox*>(it.value()))
            spin->setValue(einstellungen_.GetInteger(name));
        else if (auto* edit = qobject_cast<QLineEdit*>(it.value()))
            edit->setText(platform::cp1252ZuQString(einstellungen_.GetWertText(name)));
    }
    VorgabenWerkzeugListenFuellen(*this);
    fuelltControls_ = false;
}

} // namespace veltocam::contour
