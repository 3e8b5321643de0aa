#pragma once

// The calculator's "Spezial" area: barcode check characters, the date page and the number
// systems with angles, each recomputed on every change of its inputs.
#include <QDate>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;

namespace veltocam::components {
class TDEdit;
}

namespace veltocam::texttools {

// An edit field that lets only the characters of its kind through.
class TSpezialFeld : public QLineEdit {
public:
    enum Art { Frei, Ganz, Hex, Bin, Real };
    TSpezialFeld(QWidget* parent, Art art) : QLineEdit(parent), art_(art) {}

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    Art art_;
};

class TBereichSeiten;

class TSpezialTeil : public QWidget {
public:
    enum Seite { Barcode = 4, Datum = 5, Zahlensysteme = 6 };
    explicit TSpezialTeil(QWidget* parent = nullptr);
    ~TSpezialTeil() override;

    void ZeigeSeite(Seite seite);
    int SichtbareSeite() const;
    bool SeiteSichtbar(Seite seite) const;
    QWidget* SeitenWidget(Seite seite) const;
    void FokusErstesFeld();
    // The date field at creation (fills the date page); a fixed "today" for "days until today"
    // (the current date while none is set).
    void SetzeDatum(const QDate& datum);
    void SetzeHeute(const QDate& heute) { heute_ = heute; }

    // Inputs and outputs, for the window's tests.
    QComboBox* BarcodeTyp() const { return typ_; }
    QLineEdit* BarcodeEingabe() const { return edit2_; }
    QString Pruefzeichen() const;
    QString BarcodeMitPruefzeichen() const;
    QString Woche() const;
    QString TagImJahr() const;
    QString WochentagName() const;
    QString TageBisHeute() const;
    QLineEdit* ZahlFeld(int basis) const;

    std::function<void()> Drucken; // BitBtn9

private:
    QWidget* baueBarcode();
    QWidget* baueDatum();
    QWidget* baueZahlen();
    void barcode();
    void datum();
    void zahl(int basis);
    void winkel(int feld);
    QLineEdit* ausgabe(QWidget* seite, const char* name);

    QWidget* barcodeSeite_ = nullptr; // Panel11
    QWidget* datumSeite_ = nullptr;   // Panel12
    QWidget* zahlenSeite_ = nullptr;  // Panel13
    std::unique_ptr<TBereichSeiten> seiten_;
    QComboBox* typ_ = nullptr;        // ComboBox4
    TSpezialFeld* edit2_ = nullptr;
    QLineEdit *edit3_ = nullptr, *edit4_ = nullptr;
    components::TDEdit* dedit1_ = nullptr;
    QLineEdit *edit5_ = nullptr, *edit6_ = nullptr, *edit7_ = nullptr, *edit8_ = nullptr;
    TSpezialFeld *dez_ = nullptr, *hex_ = nullptr, *bin_ = nullptr, *okt_ = nullptr; // Edit9..Edit12
    TSpezialFeld *grad_ = nullptr, *bogen_ = nullptr, *trigGrad_ = nullptr;          // Edit13..Edit15
    QLineEdit *sin_ = nullptr, *cos_ = nullptr, *tan_ = nullptr;                      // Edit16..Edit18
    QDate heute_;
    bool schreibt_ = false;
};

} // namespace veltocam::texttools
