#pragma once

// The grid of the tool table (StringGridW on the "&Werkz." page): the window's tool-table model
// shown and edited cell by cell, with column headers that the language switch sets.

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPushButton;
class QTableView;

namespace veltocam::job {
class TWerkzeugTabelle;
class TKonturAuftrag;
} // namespace veltocam::job

namespace veltocam::components {
class TZEdit;
}

namespace veltocam::contour {

class TVELTOKontur;

using job::TWerkzeugTabelle;
using job::TKonturAuftrag;

class TWerkzeugGitterModell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TWerkzeugGitterModell(TWerkzeugTabelle& tabelle, QObject* eltern = nullptr);

    // Rows are the tool rows 1 to 99 of the table; the headers start as its row 0.
    int rowCount(const QModelIndex& eltern = {}) const override;
    int columnCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& wert, int rolle = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle = Qt::DisplayRole) const override;
    bool setHeaderData(int abschnitt, Qt::Orientation richtung, const QVariant& wert, int rolle = Qt::EditRole) override;

    // The job whose selections a changed diameter or infeed depth of a tool in use marks for
    // their rebuild; none: edits only change the table.
    TKonturAuftrag* Auftrag = nullptr;

    // The table was changed or read behind the grid's back.
    void TabelleNeu();

private:
    TWerkzeugTabelle& tabelle_;
    QStringList koepfe_;
};

// The panel above the tool grid: the cutting data of the current row (cutting speed vc and feed
// per tooth fz), the buttons that compute the row's milling feed ("Vorschub") and spindle speed
// ("Drehzahl") from them, "Tabelle Laden" (the tool table of another variant file) and
// "alle Varianten" (this tool table into every variant file).
class TWerkzeugPanel final : public QWidget {
public:
    // Gitter: the tool grid below the panel, whose current row the panel works on.
    TWerkzeugPanel(TVELTOKontur& Fenster, QWidget* Eltern, QTableView* Gitter);

    components::TZEdit* ZEditSchnittGeschw = nullptr;
    components::TZEdit* ZEditVorschubProZahn = nullptr;
    QPushButton* SpeedButtonVorschub = nullptr;
    QPushButton* SpeedButtonDrehzahl = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Tabelle Laden"
    QPushButton* BitBtn2 = nullptr; // "alle Varianten"
    // The current variant's file (the start of "Tabelle Laden") and the files of all variants
    // (where "alle Varianten" saves the table); given by the window's variant part, both buttons
    // do nothing without them.
    std::function<std::filesystem::path()> AktuelleVariantenDatei;
    std::function<std::vector<std::filesystem::path>()> AlleVariantenDateien;
    // The open dialog of "Tabelle Laden" (filter in the "name|pattern" form, start file);
    // an empty answer cancels. A file dialog by default.
    std::function<QString(const QString& Filter, const QString& Start)> OeffnenDialog;

    // The grid's current tool row (1 to 99), its current cell, the keyboard to the grid.
    int AktZeile() const;
    QModelIndex AktZelle() const;
    void GitterFokus();
    // Shows vc and fz of the row when its diameter, speed, feed and flutes are filled.
    void BerechneWerkzeugZaehneSchnittGeschwVorschubZahn(int Zeile);
    void SpeedButtonVorschubClick();
    void SpeedButtonDrehzahlClick();
    void BitBtn1Click();
    void BitBtn2Click();

private:
    // The computed text into a cell of the current row, as a typed cell edit; without one the
    // message that says what is missing.
    void ZelleSetzen(int Spalte, const std::optional<std::string>& Text, const std::string& Fehlt);
    TVELTOKontur& f_;
    QTableView* gitter_;
};

} // namespace veltocam::contour
