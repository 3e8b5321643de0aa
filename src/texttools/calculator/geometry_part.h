#pragma once

// The calculator's geometry area: the pages "Beliebiges Dreieck", "Rechteck" and "Kreis" with
// their fields bound to the triangle and circle solvers, the previews, reset, "Neu Ber." and
// the decimal places of the fields.
#include "texttools/calculator/solver/circle_solver.h"
#include "texttools/calculator/solver/triangle_solver.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QPushButton;

namespace veltocam::components {
class TZEdit;
}

namespace veltocam::texttools {

class TBereichSeiten;
class TGeometrieVorschau;

class TGeometrieTeil : public QWidget {
public:
    enum Seite { Dreieck = 1, Rechteck = 2, Kreis = 3 };
    explicit TGeometrieTeil(QWidget* parent = nullptr);
    ~TGeometrieTeil() override;

    // Shows the page and focuses its first field (the rectangle page takes no focus).
    void ZeigeSeite(Seite seite);
    // The visible page, 0 when none.
    int SichtbareSeite() const;
    bool SeiteSichtbar(Seite seite) const;
    QWidget* SeitenWidget(Seite seite) const;
    void FokusErstesFeld();
    // Item index of ComboBox2 ("Stellen Dreieck"): the fields' decimals.
    int Stellen() const;
    void SetzeStellen(int stellen);
    void Zuruecksetzen();
    void NeuBerechnen();
    // Up, Down and Enter move between the fields of a page.
    bool Wandern(components::TZEdit* feld, int taste);

    const calculator::TDreieck& DreieckModell() const { return dreieck_; }
    const calculator::TKreis& KreisModell() const { return kreis_; }
    components::TZEdit* DreieckFeld(int i) const { return dreieckFelder_.at(static_cast<std::size_t>(i)); }
    components::TZEdit* KreisFeld(int i) const { return kreisFelder_.at(static_cast<std::size_t>(i)); }

    std::function<void()> Drucken; // BitBtn5

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    QWidget* baueDreieck();
    QWidget* baueKreis();
    QWidget* baueRechteck();
    components::TZEdit* feld(QWidget* seite, const QString& name, const QString& hinweis, bool eingabe, const QString& einheit);
    // A field of the page typed (or taken by "Neu Ber."): the solver's run from it, the fields
    // written back and coloured, a refused entry explained.
    void BerechneDreieck(int feld);
    void BerechneKreis(int feld);
    void schreibe(const calculator::TGeometrieSeite& modell, const std::vector<components::TZEdit*>& felder, int sender,
                  const calculator::TLaufErgebnis& ergebnis);
    void malDreieck(QPainter& p) const;
    void malKreis(QPainter& p) const;

    calculator::TDreieck dreieck_;
    calculator::TKreis kreis_;
    std::vector<components::TZEdit*> dreieckFelder_;
    std::vector<components::TZEdit*> kreisFelder_;
    QWidget* dreieckSeite_ = nullptr; // Panel7
    QWidget* rechteckSeite_ = nullptr; // Panel8
    QWidget* kreisSeite_ = nullptr;   // Panel9
    std::unique_ptr<TBereichSeiten> seiten_;
    TGeometrieVorschau* dreieckVorschau_ = nullptr; // PaintBox1
    TGeometrieVorschau* kreisVorschau_ = nullptr;   // PaintBox2
    QComboBox* stellen_ = nullptr;    // ComboBox2
    bool schreibt_ = false;
};

} // namespace veltocam::texttools
