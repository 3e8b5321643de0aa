#pragma once

// The preview of the file marked in the contour window's file browser (TVorschauDXF,
// "Vorschau"): a tool window that shows, without loading the file into the contour window, a
// drawing (DXF and SEL files), a picture, or the text of an NC program or other text file. The
// kind of file is chosen by its extension through the program's file filters.

#include "drawing/preview/picture_factory.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QPlainTextEdit;
class QWheelEvent;

namespace veltocam::contour {

// The picture view of the preview: paints its picture stretched to its own bounds.
class TVorschauBild : public QWidget {
    Q_OBJECT
public:
    explicit TVorschauBild(QWidget* eltern = nullptr);
    std::unique_ptr<drawing::preview::TGrafik> Grafik;
    // Follows the size of its panel (drawings) instead of the picture's fitted size.
    bool FuelltPanel = false;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class TVorschauDXF : public QWidget {
    Q_OBJECT
public:
    explicit TVorschauDXF(QWidget* eltern = nullptr);

    // The contour window; without it ZeigeDateiVorschau does nothing.
    QWidget* Kontur = nullptr;
    // The contour window's automatic-preview switch, written when the user clicks CheckBox1.
    bool* AutoVorschau = nullptr;
    // The current variant's CNC file filter followed by the CNC extensions of all variants.
    std::function<std::string()> CncFilter;
    // The contour window's wheel handling.
    std::function<void(QWheelEvent*)> MausRad;

    // The file shown last; empty at the start and after hiding.
    QString AktDateiName;

    QWidget* Panel1 = nullptr;
    TVorschauBild* Image1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QWidget* Panel2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;

    // Shows a file; the same file again does nothing. The caption tells the outcome.
    void ZeigeDateiVorschau(const QString& Datei);
    bool DateiLadenBild(const QString& Datei);
    bool DateiLadenSEL(const QString& Datei);
    bool DateiLadenText(const QString& Datei);
    // Fits a picture into the panel (not for drawings, which fill it).
    void FormResize();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void ordneAn();
};

// The preview window of a contour window, nullptr before its first use.
TVorschauDXF* VorschauFenster(QWidget* Kontur);
// The contour window's preview command: on first use creates the preview as a tool window of
// Kontur (freed with it), sets its check box from AutoVorschau and places it over Ort (5
// pixels in from the left, 75 from the top, 10 narrower and 80 lower than Ort); then shows the
// file under the wait cursor and gives the focus back to the contour window's main window.
// Einrichten, when given, runs once on the new preview before its first file.
TVorschauDXF* VorschauFensterZeigen(QWidget* Kontur, QWidget* Ort, bool* AutoVorschau, const QString& Datei,
                                    const std::function<void(TVorschauDXF&)>& Einrichten = {});

} // namespace veltocam::contour
