// The floating options panel of the file browser pane: list mode, folders first and the
// file-type filter of the file list, opened and closed through the filter button.

#include "contour/window/contour_window.h"

#include "components/filebrowser/file_list_view.h"
#include "components/filebrowser/folder_tree.h"
#include "components/named_widget.h"
#include "components/filebrowser/filter_mask.h"
#include "platform/extension_lists.h"
#include "platform/ini_file.h"
#include "platform/qt_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

namespace veltocam::contour {

// Runs the floating options panel, whose controls mirror the settings held by the file list
// OrdnerExplorerVT1. FilterVT1Click copies the list's settings into the controls and shows the
// panel; from then on a click or a typed extension leads to WendeOptionenAn, which copies the
// controls back, derives the extension mask and refills the list. The flag fuelltOptionen_ and the
// panel's visibility keep that write-back from running while the controls are being filled.
// baueOptionenPanel has to run first, because opening, reading and closing the panel dereference
// the widgets it creates.
QString FilterStringVT(const std::array<bool, 9>& wahl, const QString& eigeneEndungen)
{
    // The four texts are joined with nothing between them, so a separator between two groups has
    // to be part of the texts themselves.
    const auto& f = platform::DateiFilter();
    return components::DateiTypFilterMaske(wahl, eigeneEndungen, f.FilterText + f.FilterCNC + f.FilterDXF + f.FilterSEL);
}

// A blacklist: "T" is accepted and "." is refused, while the comma has to stay allowed because it
// separates the extensions in the box.
bool FilterEndungZeichenErlaubt(QChar zeichen)
{
    return !QStringLiteral("./:<>\\|").contains(zeichen);
}

namespace {

// Key filter of the extension box and closing the panel when the focus leaves it.
class TOptionenFilter : public QObject {
public:
    explicit TOptionenFilter(QObject* eltern) : QObject(eltern) {}
    bool eventFilter(QObject* objekt, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Returning true consumes the key press, so the edit does not act on it and it does
            // not travel on to a parent widget.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape)
                return true;
            // Only keys that produce one character are tested; arrow keys have an empty text and
            // go on to the edit.
            if (k->text().size() == 1 && !FilterEndungZeichenErlaubt(k->text().front())) {
                QApplication::beep();
                return true;
            }
        }
        return QObject::eventFilter(objekt, e);
    }
};

using components::benannt;

} // namespace

// The panel is a child of the window but sits in no layout, so it floats over the other panes and
// FilterVT1Click sets its geometry by hand. filterKnopf_ must exist already, since its signal is
// connected here.
void TVELTOKontur::baueOptionenPanel()
{
    PanelOptionenVT = new QFrame(this);
    PanelOptionenVT->setObjectName(QStringLiteral("PanelOptionenVT"));
    PanelOptionenVT->setFrameShape(QFrame::Box);
    PanelOptionenVT->setAutoFillBackground(true);
    auto* aussen = new QVBoxLayout(PanelOptionenVT);
    aussen->setContentsMargins(1, 1, 1, 1);
    auto* box = new QScrollArea;
    box->setObjectName(QStringLiteral("ScrollBox2"));
    // Lets the content follow the panel's width, and scroll when FilterVT1Click gives the panel
    // less height than the content asks for.
    box->setWidgetResizable(true);
    aussen->addWidget(box);
    auto* inhalt = new QWidget;
    auto* l = new QVBoxLayout(inhalt);
    box->setWidget(inhalt);

    auto* sonstige = benannt(new QFrame, "PanelSonstigeOptVT", l);
    auto* ls = new QVBoxLayout(sonstige);
    auto* zu = benannt(new QToolButton, "SpeedButton7", ls);
    zu->setText(QStringLiteral("X"));
    zu->setToolTip(QStringLiteral("Erweiterte Optionen Schließen"));
    auto* oben = optOrdnerOben_ = benannt(new QCheckBox(QStringLiteral("Ordner oben listen")), "OrdnerObenListenVT", ls);
    auto* beide = optBeide_ =
        benannt(new QRadioButton(QStringLiteral("Ordner und Dateien listen")), "OrdnerUndDateienListenVT", ls);
    auto* dateien = optNurDateien_ =
        benannt(new QRadioButton(QStringLiteral("Nur Dateien listen")), "NurDateienListenVT", ls);
    auto* ordner = optNurOrdner_ = benannt(new QRadioButton(QStringLiteral("Nur Ordner listen")), "NurOrdnerListenVT", ls);
    auto* sonstigeSichern =
        benannt(new QPushButton(QStringLiteral("als Standard sichern")), "VTSonstigeEinstellungenSichern1", ls);

    // A frame of its own separates these radio buttons from the list mode ones: Qt excludes radio
    // buttons per parent, so choosing a mode leaves the filter choice alone.
    auto* filterPanel = benannt(new QFrame, "PanelVTFilter", l);
    auto* lf = new QVBoxLayout(filterPanel);
    auto* typFilter = optTypFilter_ = benannt(new QCheckBox(QStringLiteral("Datei-Typ Filter")), "CheckBoxDateiTypFilterVT", lf);
    struct Wahl {
        const char* name;
        const char* text;
    };
    // The position is the meaning: entry i becomes filterWahl_[i] and is stored in
    // DateiTypFilterAngewaehlt[i], so reordering the rows would reassign saved choices. Entries 0
    // and 1 exclude each other, 2 to 8 combine freely.
    static const Wahl wahlen[] = {
        {"VTFilterAlleBekanntenDateien1", "alle bekannten Dateienendungen"},
        {"VTFilterAlleMarkiertenTypen1", "alle markierten Dateiendungen"},
        {"VTFilterAlleTextDateien1", "alle Text Dateien"},
        {"VTFilterAlleBildDateien1", "alle Bild Dateien"},
        {"VTFilterAllePDFDateien1", "alle PDF Dateien"},
        {"VTFilterAlleOLEDateien1", "alle OLE (Office) Dateien"},
        {"VTFilterAlleMediaDateien1", "alle Media Dateien"},
        {"VTFilterAlleZipDateien1", "alle ZIP Dateien"},
        {"VTFilterAlleAngegebenDateien1", "alle angegebenen Dateiendungen"},
    };
    for (int i = 0; i < 9; ++i) {
        // The cast gives both branches of the conditional a common type; two unrelated button
        // pointers would not compile.
        QAbstractButton* b = i < 2 ? static_cast<QAbstractButton*>(new QRadioButton(QString::fromUtf8(wahlen[i].text)))
                                   : new QCheckBox(QString::fromUtf8(wahlen[i].text));
        filterWahl_[static_cast<std::size_t>(i)] = benannt(b, wahlen[i].name, lf);
    }
    auto* endungen = optEndungen_ = benannt(new QLineEdit, "VTFilterEditAngegebeneDateien1", lf);
    endungen->setToolTip(QStringLiteral("Dateiendungen mit Komma getrennt, z.B. TXT,DOC"));
    // The filter has the edit as its parent and is freed with it.
    endungen->installEventFilter(new TOptionenFilter(endungen));
    auto* filterSichern =
        benannt(new QPushButton(QStringLiteral("als Standard sichern")), "VTFilterEinstellungenSichern1", lf);
    // Without an explicit hide Qt would show this child together with the window.
    PanelOptionenVT->hide();

    connect(filterKnopf_, &QToolButton::clicked, this, [this] { FilterVT1Click(); });
    connect(zu, &QToolButton::clicked, this, [this] { SchliesseOptionenPanel(); });
    // "als Standard sichern": the list options, respectively the filter settings, become the file list's defaults.
    for (const auto& knopfTeil : {std::pair{sonstigeSichern, 1}, std::pair{filterSichern, 2}})
        connect(knopfTeil.first, &QPushButton::clicked, this, [this, teil = knopfTeil.second] {
            OrdnerExplorerVT1->SichereEinstellungen(teil);
            // The ini file is optional; without one the settings call above has still run.
            if (OrdnerExplorerVT1->IniDatei)
                OrdnerExplorerVT1->IniDatei->UpdateFile();
        });
    // clicked reports a user's click but not setChecked, so filling the controls in FilterVT1Click
    // does not come through here.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(oben), static_cast<QAbstractButton*>(beide),
                               static_cast<QAbstractButton*>(dateien), static_cast<QAbstractButton*>(ordner),
                               static_cast<QAbstractButton*>(typFilter)})
        connect(b, &QAbstractButton::clicked, this, [this] { WendeOptionenAn(); });
    for (QAbstractButton* b : filterWahl_)
        connect(b, &QAbstractButton::clicked, this, [this] { FilterWahlGeaendert(); });
    // textEdited likewise stays silent for the setText in FilterVT1Click.
    connect(endungen, &QLineEdit::textEdited, this, [this] { WendeOptionenAn(); });
    // A null new widget means that the application lost the focus, and the panel then stays open.
    // The filter button is exempt because its own click toggles the panel: closing it here first
    // would make that click open it again.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* neu) {
        if (PanelOptionenVT->isVisible() && neu != nullptr && !PanelOptionenVT->isAncestorOf(neu)
            && neu != filterKnopf_)
            SchliesseOptionenPanel();
    });
}

// The button looks pressed while the list departs from plain listing: ListenModus 2 without a type
// filter checks it, mode 0 without a filter releases it.
void TVELTOKontur::FilterVT1Knopf()
{
    filterKnopf_->setChecked(OrdnerExplorerVT1->ListenModus > 0 || OrdnerExplorerVT1->DateiTypFilter);
}

// Toggles the panel. When opening, the controls are filled and the geometry set before show, so
// the panel appears complete.
void TVELTOKontur::FilterVT1Click()
{
    if (PanelOptionenVT->isVisible()) {
        SchliesseOptionenPanel();
        return;
    }
    auto* list = OrdnerExplorerVT1;
    fuelltOptionen_ = true;
    optOrdnerOben_->setChecked(list->OrdnerOben);
    // Mode 1 is files only, 2 folders only, and other values fall back to both.
    QRadioButton* modus = list->ListenModus == 1 ? optNurDateien_ : list->ListenModus == 2 ? optNurOrdner_ : optBeide_;
    modus->setChecked(true);
    optTypFilter_->setChecked(list->DateiTypFilter);
    for (std::size_t i = 0; i < filterWahl_.size(); ++i)
        filterWahl_[i]->setChecked(list->DateiTypFilterAngewaehlt[i]);
    optEndungen_->setText(list->FilterText);
    fuelltOptionen_ = false;
    // The panel is still hidden while the list takes the focus, so the focusChanged handler
    // ignores this move.
    LetzterExplorer = list;
    list->setFocus(Qt::OtherFocusReason);
    FilterVT1Knopf();

    // Below the filter button, as high as its content allows within the window.
    QToolButton* knopf = filterKnopf_;
    const QPoint unten = knopf->mapTo(this, QPoint(4, knopf->height()));
    // The smallest of three limits wins: a content hint of 400 gives 405, a window of height 700
    // with the panel starting at 120 leaves 565, so 375 is used. In a window of height 160 only 25
    // would remain, and the lower bound below raises that to 60.
    const int hoehe = std::min({PanelOptionenVT->sizeHint().height() + 5, 375, height() - unten.y() - 15});
    PanelOptionenVT->setGeometry(unten.x(), unten.y(), std::max(PanelOptionenVT->sizeHint().width(), 260),
                                 std::max(hoehe, 60));
    // Called before show, so it sets the enabled states while its call to WendeOptionenAn returns
    // early and the list is not refilled.
    FilterWahlGeaendert();
    PanelOptionenVT->show();
    PanelOptionenVT->raise();
    optOrdnerOben_->setFocus(Qt::OtherFocusReason);
}

void TVELTOKontur::FilterWahlGeaendert()
{
    // The seven types and the extension box count only with "alle markierten Dateiendungen".
    const bool markierte = filterWahl_[1]->isChecked();
    bool eine = false;
    // Starts at 2 because 0 and 1 are the radio buttons themselves.
    for (std::size_t i = 2; i < filterWahl_.size(); ++i) {
        filterWahl_[i]->setEnabled(markierte);
        eine = eine || filterWahl_[i]->isChecked();
    }
    optEndungen_->setEnabled(markierte);
    // Red warns that marked types are asked for while none is ticked; the empty style sheet
    // restores the normal colour.
    filterWahl_[1]->setStyleSheet(markierte && !eine ? QStringLiteral("color: red") : QString());
    WendeOptionenAn();
}

void TVELTOKontur::WendeOptionenAn()
{
    // Without this test a half-filled panel would overwrite the list's settings with stale control
    // values.
    if (fuelltOptionen_ || !PanelOptionenVT->isVisible())
        return;
    auto* list = OrdnerExplorerVT1;
    list->OrdnerOben = optOrdnerOben_->isChecked();
    list->ListenModus = optNurOrdner_->isChecked() ? 2 : optNurDateien_->isChecked() ? 1 : 0;
    list->DateiTypFilter = optTypFilter_->isChecked();
    for (std::size_t i = 0; i < filterWahl_.size(); ++i)
        list->DateiTypFilterAngewaehlt[i] = filterWahl_[i]->isChecked();
    list->FilterText = optEndungen_->text();
    // Must follow the assignments above, as the mask is computed from the choices and the text
    // just stored in the list.
    list->FilterEndungen = FilterStringVT(list->DateiTypFilterAngewaehlt, list->FilterText);
    FilterVT1Knopf();
    list->FuelleListe();
}

void TVELTOKontur::SchliesseOptionenPanel()
{
    // Hidden before the focus moves, so the focusChanged handler finds the panel invisible and
    // does not close it a second time.
    PanelOptionenVT->hide();
    SetzeLastFocus();
    FilterVT1Knopf();
}

} // namespace veltocam::contour
