/*
 * Fills list and combo boxes from a file mask, sorts list items in place, rewrites file filters
 * for Qt and runs the folder choice. Both fill functions share one directory lookup, so they show
 * the same files for the same mask. The folder choice calls its dialog and error message through a
 * replaceable pair of functions held in one static object.
 */
#include "shell/control_utilities.h"

#include "components/language.h"
#include "platform/qt_text.h"
#include "platform/utilities.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QStringList>

namespace veltocam::shell {

namespace detail {

// The mask is split at its last slash into folder and pattern. A mask that ends in a slash has no
// pattern and lists every plain file of the folder.
QStringList dateienZurMaske(const QString& maske)
{
    const QFileInfo info(maske);
    QDir ordner = info.dir();
    const QString muster = info.fileName().isEmpty() ? QStringLiteral("*") : info.fileName();
    // without QDir::Hidden hidden files stay out; without CaseSensitive the match ignores case
    return ordner.entryList({muster}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

OrdnerDialogAnzeige standardOrdnerDialogAnzeige()
{
    return {[](QWidget* besitzer, const QString& titel, const QString& start) {
                return QFileDialog::getExistingDirectory(besitzer, titel, start, QFileDialog::ShowDirsOnly);
            },
            [](QWidget* besitzer, const QString& meldung) {
                QMessageBox::critical(besitzer, QString(), meldung, QMessageBox::Ok);
            }};
}

// Built with the real dialogs at first use; the returned reference lets SetzeOrdnerDialogAnzeige
// overwrite the pair.
OrdnerDialogAnzeige& ordnerDialogAnzeige()
{
    static OrdnerDialogAnzeige anzeige = standardOrdnerDialogAnzeige();
    return anzeige;
}

} // namespace detail

void FuelleListeMitDateien(const QString& maske, QListWidget* liste)
{
    liste->clear();
    liste->addItems(detail::dateienZurMaske(maske));
}

void FuelleComboMitDateien(const QString& maske, QComboBox* combo, bool ohneEndung)
{
    combo->clear();
    for (const QString& name : detail::dateienZurMaske(maske)) {
        // The last dot counts: "A.B.CFK" becomes "A.B", and a name without a dot stays whole.
        const auto punkt = name.lastIndexOf('.');
        combo->addItem(ohneEndung && punkt >= 0 ? name.left(punkt) : name);
    }
}

void SortiereListe(QListWidget* liste, bool absteigend, bool datum)
{
    std::vector<std::string> texte;
    for (int i = 0; i < liste->count(); ++i)
        texte.push_back(platform::qStringZuCp1252(liste->item(i)->text()));
    // Holds old row numbers in their new order. They index `eintraege` below, so `texte` and
    // `eintraege` must be collected in the same row order.
    const auto reihe = platform::SortierReihenfolge(texte, absteigend, datum);
    // Kept as a pointer because row numbers change while the list is emptied and refilled.
    QListWidgetItem* gewaehlt = liste->currentItem();
    liste->setUpdatesEnabled(false);
    std::vector<QListWidgetItem*> eintraege;
    // takeItem hands ownership to the caller, so `reihe` must name each row exactly once: a
    // missing row would leak its item.
    while (liste->count() > 0)
        eintraege.push_back(liste->takeItem(0));
    for (auto i : reihe)
        liste->addItem(eintraege[i]);
    if (gewaehlt)
        liste->setCurrentItem(gewaehlt);
    liste->setUpdatesEnabled(true);
}

QString QtDateiFilter(std::string_view produktFilter)
{
    const QStringList teile = platform::cp1252ZuQString(produktFilter).split('|');
    QStringList filter;
    // Captions and patterns alternate, hence steps of two; a last piece without a partner, as
    // after a closing "|", is dropped.
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        QString titel = teile[i];
        const auto klammer = titel.lastIndexOf(" (");
        if (klammer >= 0)
            titel = titel.left(klammer);
        QStringList muster;
        for (const QString& m : teile[i + 1].split(';', Qt::SkipEmptyParts)) {
            muster << m;
            if (m.toLower() != m)
                muster << m.toLower();
        }
        filter << titel + " (" + muster.join(' ') + ")";
    }
    return filter.join(";;");
}

void SetzeOrdnerDialogAnzeige(OrdnerDialogAnzeige anzeige)
{
    const auto standard = detail::standardOrdnerDialogAnzeige();
    // Each function falls back separately, so a caller can replace the choice and keep the real
    // message box.
    if (!anzeige.waehle)
        anzeige.waehle = standard.waehle;
    if (!anzeige.fehler)
        anzeige.fehler = standard.fehler;
    detail::ordnerDialogAnzeige() = std::move(anzeige);
}

bool VerzeichnisAuswahl(QWidget* besitzer, QString& ordner, const QString& titel, const QString& wurzel)
{
    const auto& anzeige = detail::ordnerDialogAnzeige();
    QString start = ordner.isEmpty() ? wurzel : ordner;
    for (;;) {
        const QString wahl = anzeige.waehle(besitzer, titel, start);
        if (wahl.isEmpty())
            return false;
        if (!QFileInfo(wahl).isDir()) {
            anzeige.fehler(besitzer, components::GetSprachTextUnit("Doku_VAR", 88, QString::fromUtf8("Ungültige Verzeichnis Auswahl!")));
            start = wahl;
            continue;
        }
        // The root folder "/" already ends in a slash and stays as it is. Cancel returns before
        // this line and leaves `ordner` unchanged.
        ordner = wahl.endsWith('/') ? wahl : wahl + '/';
        return true;
    }
}

} // namespace veltocam::shell
