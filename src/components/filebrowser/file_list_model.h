#pragma once

// The rows and columns of the file list: one folder's items after the two navigation rows
// "." and "..", the column table, sorting, the refresh that brings the rows in line with
// the folder, and the two background jobs (icons, folder sizes). The view
// (file_list_view.h) adds the header, the menus and the selection.

#include "components/filebrowser/file_list_entries.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QHash>
#include <QIcon>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace veltocam::components::filebrowser {

// The data of one row.
struct TShellItem {
    QString Name;            // column 0
    QString Pfad;            // full path; folders end in "/"; empty for the navigation rows
    QString Typ;             // column 2
    QString GroessenText;    // column 1 of a folder once its size was computed (or "???")
    QString IconName;        // theme icon name from the icon loader; empty until known
    int Art = ArtDatei;
    bool Ausgeschnitten = false;
    std::uint32_t Attribute = 0;
    std::int64_t Groesse = 0;
    std::time_t Geaendert = 0, Erstellt = 0, Zugriff = 0;
    int Nr = 0;               // position in the listing (the order without a sort column)
    unsigned char Marke = 0;  // refresh mark: 0 unseen, 1 matched, 2 new
};

// One column of the list.
struct TColumnExtInfo {
    QString Titel;
    int Art = 0;          // comparison kind: 0 text, 1 file name, 2 number, 3 date, 4 type
    int ShellSpalte = -1;
    int Status = 0;
    int Quelle = 0;       // 0 design column, 2 added from a folder's details
    bool Sichtbar = true;
    bool Anzeigen = false;
    bool ImMenue = true;
    int Breite = 100;     // width of a column read from a saved layout
};

inline constexpr int DesignSpalten = 8;
// The title of a design column and the type text of a navigation row in the active language.
QString DesignSpaltenTitel(int spalte);
QString NavigationsText(int art);
inline constexpr int SpalteName = 0, SpalteGroesse = 1, SpalteTyp = 2, SpalteGeaendert = 3, SpalteAttribute = 4,
                     SpalteErstellt = 5, SpalteZugriff = 6, SpaltePfad = 7;

// Date modes of a sort: normal, by month (ascending, descending), by day.
inline constexpr int DatumNormal = -1, DatumMonatSteigend = 11, DatumMonatFallend = 12, DatumTagSteigend = 13,
                     DatumTagFallend = 14;

class OrdnerListeModell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit OrdnerListeModell(QObject* parent = nullptr);
    ~OrdnerListeModell() override;

    // Listing settings, used by the next listing or refresh.
    ListenFilter Filter;
    bool OrdnerOben = true;
    bool ImArchiv = false;
    // Check boxes in column 0 that mirror the selection, which the view answers here.
    bool CheckBoxen = false;
    std::function<bool(int zeile)> IstAusgewaehlt;
    // Tells the view that the check boxes of these rows follow a changed selection.
    void HakenGeaendert(int von, int bis);

    // The shown folder (with a trailing "/"); set by FuelleListe.
    const QString& AktOrdner() const { return aktOrdner_; }

    // Lists the folder from scratch. Returns the number of files listed.
    int FuelleListe(const QString& ordner);
    // Brings the rows in line with the folder's contents: keeps matched rows (re-read
    // when asked), adds new items at the end, drops vanished and filtered rows, keeps "."
    // and "..", then sorts again. Returns the names of the rows added, in order.
    QStringList AktualisiereListe(bool neuLesen);

    // Sorting: by a column in ascending or descending order (date columns by the date
    // mode); -1 the listing's own order. Stays in force for later listings.
    void Sortiere(int spalte, bool absteigend, int datumModus = DatumNormal);
    int SortSpalte() const { return sortSpalte_; }
    bool SortAbsteigend() const { return absteigend_; }
    // The comparison of two rows in ascending order (negative, 0, positive). The groups
    // ".", "..", then folders and files (folders first when OrdnerOben is on, files first
    // when off) keep their order whatever the direction; inside a group the sort column
    // decides, the names when equal.
    int VergleicheZeilen(const TShellItem& a, const TShellItem& b, int spalte, int datumModus) const;

    int ZeilenZahl() const { return static_cast<int>(zeilen_.size()); }
    const TShellItem& Zeile(int i) const { return *zeilen_[static_cast<std::size_t>(i)]; }
    // Row of an item by name (hash lookup); -1 when none. Navigation rows are not found.
    int ZeileVon(const QString& name) const;
    QString VollerPfad(int zeile) const;
    // Marks the rows of these paths cut (drawn ghosted) and clears the mark of all others.
    void MarkiereAusgeschnitten(const QStringList& pfade);

    std::vector<TColumnExtInfo>& Spalten() { return spalten_; }
    const std::vector<TColumnExtInfo>& Spalten() const { return spalten_; }
    // Adds a column (a saved layout with more than the design columns).
    void FuegeSpalteHinzu(const TColumnExtInfo& s);
    // The header text of a column; column 4 is "Attr." (the listing has no details columns).
    QString SpaltenText(int spalte) const;
    // After a language switch: the design columns' titles and the navigation rows' type texts.
    void SprachTexte();

    // Icons: starts the loader for the rows without an icon (stops a running one first).
    void StarteIconThread();
    bool IconThreadLaeuft() const;
    // Folder sizes for the given rows (folders only); stops a running computation first.
    // Does nothing when the size column is hidden (`groessenSpalteSichtbar`).
    void BerechneOrdnerGroessen(const std::vector<int>& zeilen, bool groessenSpalteSichtbar = true);
    bool GroessenThreadLaeuft() const;
    // Stops both background jobs and waits for their end.
    void StoppeThreads();

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    bool setHeaderData(int section, Qt::Orientation o, const QVariant& value, int role) override;

signals:
    // The user ticked (true) or cleared a row's check box.
    void HakenGesetzt(int zeile, bool an);
    // A rename in place failed (the text says why).
    void UmbenennenFehlgeschlagen(const QString& meldung);
    void IconsGeladen();
    void OrdnerGroessenFertig();

private:
    struct Hintergrund;
    std::unique_ptr<TShellItem> neueZeile(const OrdnerEintrag& e) const;
    void fuelleZeile(TShellItem& z, const OrdnerEintrag& e) const;
    QString typText(const OrdnerEintrag& e) const;
    void sortiereZeilen();
    // sorts with the view told, so selections follow their rows
    void neuSortieren();
    void baueIndex();
    void entferneZeile(const QString& name);
    QIcon icon(const TShellItem& z) const;
    void iconsUebernehmen(unsigned generation, const std::vector<std::pair<QString, QString>>& icons);
    void groesseUebernehmen(unsigned generation, const QString& name, const QString& text, std::int64_t bytes);

    std::vector<std::unique_ptr<TShellItem>> zeilen_;
    QHash<QString, int> nachName_; // row of every item by name
    std::vector<TColumnExtInfo> spalten_;
    QString aktOrdner_;
    int sortSpalte_ = -1;
    bool absteigend_ = false;
    int datumModus_ = DatumNormal;
    int naechsteNr_ = 0;
    QCollator collator_;
    mutable QHash<QString, QString> typNachEndung_;
    mutable QHash<QString, QIcon> iconCache_;
    std::unique_ptr<Hintergrund> hintergrund_;
};

} // namespace veltocam::components::filebrowser
