#include "contour/window/contour_window_tool_grid.h"

#include "components/language.h"
#include "job/tool_table.h"
#include "contour/project/tool_table_commands.h"
#include "contour/window/contour_window.h"
#include "platform/qt_text.h"

#include <QHeaderView>
#include <QFontMetrics>
#include <QTableView>

#include <utility>

namespace veltocam::contour {

TWerkzeugGitterModell::TWerkzeugGitterModell(TWerkzeugTabelle& tabelle, QObject* eltern)
    : QAbstractTableModel(eltern), tabelle_(tabelle)
{
    for (int spalte = 0; spalte < 8; ++spalte)
        koepfe_ << platform::cp1252ZuQString(tabelle_.Zelle(spalte, 0));
}

int TWerkzeugGitterModell::rowCount(const QModelIndex& eltern) const
{
    return eltern.isValid() ? 0 : TWerkzeugTabelle::ZeilenAnzahl - 1;
}

int TWerkzeugGitterModell::columnCount(const QModelIndex& eltern) const
{
    return eltern.isValid() ? 0 : static_cast<int>(koepfe_.size());
}

QVariant TWerkzeugGitterModell::data(const QModelIndex& index, int rolle) const
{
    if (!index.isValid() || (rolle != Qt::DisplayRole && rolle != Qt::EditRole))
        return {};
    return platform::cp1252ZuQString(tabelle_.Zelle(index.column(), index.row() + 1));
}

bool TWerkzeugGitterModell::setData(const QModelIndex& index, const QVariant& wert, int rolle)
{
    if (!index.isValid() || rolle != Qt::EditRole)
        return false;
    std::string text = platform::qStringZuCp1252(wert.toString());
    if (Auftrag)
        StringGridWSetEditText(tabelle_, Auftrag, index.column(), index.row() + 1, std::move(text));
    else if (!tabelle_.SetzeZelle(index.column(), index.row() + 1, std::move(text)))
        return false;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags TWerkzeugGitterModell::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}

QVariant TWerkzeugGitterModell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const
{
    if (rolle != Qt::DisplayRole)
        return {};
    if (richtung == Qt::Vertical)
        return abschnitt + 1;
    return abschnitt >= 0 && abschnitt < koepfe_.size() ? QVariant(koepfe_[abschnitt]) : QVariant();
}

bool TWerkzeugGitterModell::setHeaderData(int abschnitt, Qt::Orientation richtung, const QVariant& wert, int rolle)
{
    if (richtung != Qt::Horizontal || (rolle != Qt::EditRole && rolle != Qt::DisplayRole) || abschnitt < 0
        || abschnitt >= koepfe_.size())
        return false;
    koepfe_[abschnitt] = wert.toString();
    emit headerDataChanged(richtung, abschnitt, abschnitt);
    return true;
}

void TWerkzeugGitterModell::TabelleNeu()
{
    beginResetModel();
    endResetModel();
}

// ---- the window's part ----

QWidget* TVELTOKontur::baueWerkzeugGitter()
{
    WerkzeugGitter = new TWerkzeugGitterModell(Werkzeuge, this);
    StringGridW = new QTableView;
    StringGridW->setObjectName(QStringLiteral("StringGridW"));
    StringGridW->setModel(WerkzeugGitter);
    return StringGridW;
}

void TVELTOKontur::WerkzeugKoepfeSetzen()
{
    // Column headers of the tool table; each column as wide as its header and 10 pixels.
    static const std::pair<int, const char*> koepfe[] = {
        {27, " Werkzeug Bezeichnung    "}, {28, " Nr. "}, {29, " Durchmesser mm"}, {30, " Drehzahl U/min."},
        {31, " Eintauchvorschub mm/min."}, {32, " Fräsvorschub mm/min."}, {33, " Zustelltiefe mm"}, {36, " Schneiden"}};
    const QFontMetrics fm(StringGridW->horizontalHeader()->font());
    for (int spalte = 0; spalte < 8; ++spalte) {
        const QString text = components::GetSprachText(this, koepfe[spalte].first,
                                                       QString::fromUtf8(koepfe[spalte].second));
        WerkzeugGitter->setHeaderData(spalte, Qt::Horizontal, text);
        StringGridW->setColumnWidth(spalte, fm.horizontalAdvance(text) + 10);
    }
}

} // namespace veltocam::contour
