#pragma once

// The grid of the tool table (StringGridW on the "&Werkz." page): the window's tool-table model
// shown and edited cell by cell, with column headers that the language switch sets.

#include <QAbstractTableModel>
#include <QStringList>

namespace veltocam::job {
class TWerkzeugTabelle;
class TKonturAuftrag;
} // namespace veltocam::job

namespace veltocam::contour {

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

} // namespace veltocam::contour
