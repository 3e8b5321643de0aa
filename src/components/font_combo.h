#pragma once

// TFontComboBox: the font picker. It lists the installed font families (from the drawing's
// font source, fontconfig by default) sorted, each with a type icon and a sample, and keeps
// the fonts picked while it exists in a block at the top of its list.
// TCComboboxDraw: a history combo box whose edit part leaves room at its left for a picture
// that its owner paints (OnDrawEditBmp).

#include "components/history_combo.h"

#include <QFont>
#include <QIcon>
#include <QPixmap>

#include <array>
#include <functional>
#include <string>

class QPainter;

namespace veltocam::drawing {
class TSchriftQuelle;
}

namespace veltocam::components {

// What the font list needs to know of a family.
struct TSchriftArt {
    bool TrueType = false;
    bool FixedPitch = false;
    bool Symbol = false; // the family's character set is the symbol set
};

// The kind of a font file, read with FreeType; all false when the file cannot be opened.
TSchriftArt SchriftArtVonDatei(const std::string& datei);

class TFontComboBox : public TCComboBox {
public:
    enum TFontDevice { fdScreen, fdPrinter };
    enum TFontType { ftAll, ftTrueType, ftFixedPitch, ftPrinter };
    enum TShowStyle { ssFontName, ssFontSample, ssFontNameAndSample };
    enum TIcon { icTrueType, icFixedPitch, icTrueTypeFixed, icPrinter, icDevice };

    // The item data roles: the family's kind bits (1 fixed pitch, 4 TrueType).
    static constexpr int PitchRolle = Qt::UserRole + 1;

    // The font list comes from the source (the program-wide fontconfig source by default).
    explicit TFontComboBox(QWidget* parent = nullptr, drawing::TSchriftQuelle* quelle = nullptr);
    ~TFontComboBox() override;

    TFontDevice FontDevice() const { return device_; }
    void SetFontDevice(TFontDevice d);
    TFontType FontType() const { return typ_; }
    void SetFontType(TFontType t);
    bool ShowSymbolFonts() const { return symbole_; }
    void SetShowSymbolFonts(bool an);
    TShowStyle ShowStyle() const { return stil_; }
    void SetShowStyle(TShowStyle s);
    const QString& SampleText() const { return sample_; }
    void SetSampleText(const QString& text);

    QString SelectedFontName() const;
    void SetSelectedFontName(const QString& name);
    QFont SelectedFont() const;
    void SetSelectedFont(const QFont& font);

    // The last entry of the recently-used block at the top (-1: no block).
    int LastRecentIndex() const { return letzterZuletzt_; }
    // Copies the selected font to the top of the list (or moves its copy there).
    void MoveSelectedToTop();
    // Lists the fonts again (as after recreating the window).
    void EnumFonts();
    const QPixmap& TypIcon(TIcon icon) const { return icons_[icon]; }
    TIcon IconVon(int pitch) const;

public:
    void hidePopup() override;

protected:
    // The kind of a family; descendants and tests may answer without reading the font file.
    virtual TSchriftArt SchriftArtVon(const std::string& familie);

private:
    friend class TFontItemDelegate;
    void Neuaufbau();
    void LoadFontBitmaps();

    drawing::TSchriftQuelle* quelle_;
    TFontDevice device_ = fdScreen;
    TFontType typ_ = ftAll;
    bool symbole_ = true;
    TShowStyle stil_ = ssFontNameAndSample;
    QString sample_ = QStringLiteral("AaBbYyZzIi0189");
    QFont gewaehlt_;
    int letzterZuletzt_ = -1;
    std::array<QPixmap, 5> icons_;
};

// A combo box whose edit part shows a picture its owner paints at the left. The items' pictures
// are kept under BildRolle: the drop-down list shows them, the edit part only the owner's one
// (an item icon would be drawn a second time in front of the edit).
class TCComboboxDraw : public TCComboBox {
public:
    explicit TCComboboxDraw(QWidget* parent = nullptr);

    static constexpr int BildRolle = Qt::UserRole + 41;
    QIcon EintragBild(int Index) const;

    // Paints the picture into the rectangle at the left of the edit part.
    std::function<void(TCComboboxDraw*, QPainter&, const QRect&)> OnDrawEditBmp;
};

} // namespace veltocam::components
