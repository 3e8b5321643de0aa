/*
 * Fills a combo box with the source's font families, draws them with a type icon and sample, and
 * gives a second combo box pictures painted by its owner. Neuaufbau runs EnumFonts, which asks
 * SchriftArtVon for each family's kind and stores it as bits under PitchRolle; the delegate reads
 * the bits back and turns them into an icon through IconVon. Picks go to the top of the list
 * through MoveSelectedToTop. letzterZuletzt_ marks the end of that block and has to match the
 * rows, since both the search for an earlier copy and the dividing line rely on it.
 */
#include "components/font_combo.h"

#include "drawing/font_table.h"
#include "platform/qt_text.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <mutex>

namespace veltocam::components {

namespace {

// The two bits combine: a fixed-pitch TrueType family is stored as 1 | 4 = 5, a family that is
// neither as 0.
constexpr int PitchFest = 1;
constexpr int PitchTrueType = 4;
// Space at the left of a row for the type icon: the 12 pixel icon starts 16 pixels before the text
// area, so 2 pixels stay free before it and 4 after it.
constexpr int IconRaum = 18;

// One 12 x 12 type icon: a letter in a colour, on a transparent ground.
QPixmap typBild(const QString& zeichen, const QColor& farbe, const QColor& schatten)
{
    QPixmap bild(12, 12);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    // The shadow goes first so that the letter, 3 pixels further right and down, covers it. An
    // invalid colour, QColor(), means no shadow.
    if (schatten.isValid()) {
        p.setPen(schatten);
        p.drawText(QRect(-2, -2, 12, 12), Qt::AlignCenter, zeichen);
    }
    p.setPen(farbe);
    p.drawText(QRect(1, 1, 12, 12), Qt::AlignCenter, zeichen);
    return bild;
}

} // namespace

// Each path is read once and its result kept for the life of the program, failures included: a
// file that could not be opened stays all false. The lock is held while reading, so a second
// thread asking for the same file waits and then finds the entry.
TSchriftArt SchriftArtVonDatei(const std::string& datei)
{
    static std::mutex sperre;
    static std::map<std::string, TSchriftArt> bekannt;
    std::lock_guard<std::mutex> lock(sperre);
    if (auto it = bekannt.find(datei); it != bekannt.end())
        return it->second;
    TSchriftArt art;
    FT_Library bibliothek = nullptr;
    if (!datei.empty() && FT_Init_FreeType(&bibliothek) == 0) {
        FT_Face face = nullptr;
        // Face 0 stands for the whole file; further faces of a font collection are not looked at.
        if (FT_New_Face(bibliothek, datei.c_str(), 0, &face) == 0) {
            // FT_IS_SFNT tests the container format, so OpenType fonts with other outlines count
            // as TrueType here too.
            art.TrueType = FT_IS_SFNT(face);
            art.FixedPitch = FT_IS_FIXED_WIDTH(face);
            for (int i = 0; i < face->num_charmaps; ++i)
                if (face->charmaps[i]->encoding == FT_ENCODING_MS_SYMBOL)
                    art.Symbol = true;
            FT_Done_Face(face);
        }
        FT_Done_FreeType(bibliothek);
    }
    bekannt[datei] = art;
    return art;
}

// Draws the list items: type icon, name, and the sample in the item's own font.
class TFontItemDelegate : public QStyledItemDelegate {
public:
    // The box is parent and data source at once, so Qt deletes the delegate with the box and box_
    // does not outlive it.
    explicit TFontItemDelegate(TFontComboBox* box) : QStyledItemDelegate(box), box_(box) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool gewaehlt = option.state & QStyle::State_Selected;
        p->save();
        p->fillRect(option.rect, option.palette.color(gewaehlt ? QPalette::Highlight : QPalette::Base));
        QRect r = option.rect.adjusted(IconRaum, 0, 0, 0);
        // A row without kind bits reads as 0 and gets the device or printer icon.
        const QPixmap& icon = box_->TypIcon(box_->IconVon(index.data(TFontComboBox::PitchRolle).toInt()));
        p->drawPixmap(r.left() - 16, r.top() + (r.height() - 12) / 2, icon);
        // Disabled is tested before selected, so a disabled box shows grey text even in its
        // selected row.
        const QColor textFarbe = !box_->isEnabled() ? option.palette.color(QPalette::Disabled, QPalette::Text)
                                 : gewaehlt        ? option.palette.color(QPalette::HighlightedText)
                                                   : option.palette.color(QPalette::Text);
        const QString name = index.data(Qt::DisplayRole).toString();
        QFont schrift(name);
        // pointSize() is -1 for a font that was sized in pixels; 9 points then stand in.
        schrift.setPointSize(box_->font().pointSize() > 0 ? box_->font().pointSize() : 9);
        p->setPen(textFarbe);
        switch (box_->ShowStyle()) {
        case TFontComboBox::ssFontName:
            p->setFont(box_->font());
            p->drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, name);
            break;
        case TFontComboBox::ssFontSample:
            p->setFont(schrift);
            p->drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, name);
            break;
        case TFontComboBox::ssFontNameAndSample: {
            const QString sample = box_->SampleText().isEmpty() ? name : box_->SampleText();
            // rand is the x position that parts name and sample. Without a sample text it lies
            // near the middle and the name serves as its own sample. Otherwise it is measured from
            // the right: with r.right() = 299 and a sample 80 wide, rand = 299 - 114 = 185, the
            // line is drawn at 187 and the sample starts at 191 with 108 pixels of room.
            const int rand = box_->SampleText().isEmpty()
                                 ? r.center().x() - 4
                                 : r.right() - (QFontMetrics(schrift).horizontalAdvance(box_->SampleText()) + 34);
            p->setFont(box_->font());
            p->drawText(QRect(r.left() + 2, r.top(), rand - r.left() - 2, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                        name);
            p->setPen(box_->isEnabled() ? option.palette.color(QPalette::WindowText)
                                        : option.palette.color(QPalette::Disabled, QPalette::Text));
            p->drawLine(rand + 2, r.top(), rand + 2, r.bottom());
            p->setPen(textFarbe);
            p->setFont(schrift);
            p->drawText(QRect(rand + 6, r.top(), r.right() - rand - 6, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                        sample);
            break;
        }
        }
        // The line under the recently-used block.
        if (index.row() == box_->LastRecentIndex()) {
            p->setPen(option.palette.color(QPalette::WindowText));
            p->drawLine(0, option.rect.bottom(), option.rect.right(), option.rect.bottom());
        }
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The height comes from the box's own font, not the item's, so rows are equally high
        // however tall a sample font is.
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(QFontMetrics(box_->font()).height() + 5);
        return s;
    }

private:
    TFontComboBox* box_;
};

// The source is not owned and has to live as long as the box can list fonts. The icons are loaded
// before Neuaufbau because EnumFonts copies them into the items. During construction the virtual
// SchriftArtVon resolves to this class's version; a descendant's override takes part from the next
// EnumFonts on.
TFontComboBox::TFontComboBox(QWidget* parent, drawing::TSchriftQuelle* quelle)
    : TCComboBox(parent), quelle_(quelle ? quelle : &drawing::StandardSchriftQuelle())
{
    // A list to choose from, drawn by the box.
    setEditable(false);
    setItemDelegate(new TFontItemDelegate(this));
    LoadFontBitmaps();
    SetDropDownWidth(300);
    Neuaufbau();
}

TFontComboBox::~TFontComboBox() = default;

void TFontComboBox::LoadFontBitmaps()
{
    icons_[icTrueType] = typBild(QStringLiteral("T"), QColor(0, 0, 128), QColor(128, 128, 128));
    icons_[icFixedPitch] = typBild(QStringLiteral("F"), QColor(0, 0, 0), QColor());
    icons_[icTrueTypeFixed] = typBild(QStringLiteral("T"), QColor(0, 128, 0), QColor(128, 128, 128));
    icons_[icPrinter] = typBild(QStringLiteral("P"), QColor(128, 0, 0), QColor());
    icons_[icDevice] = typBild(QStringLiteral("a"), QColor(128, 0, 128), QColor());
}

// Both bits together are tested first, otherwise 5 would end as plain TrueType. So 5 gives
// icTrueTypeFixed, 4 icTrueType, 1 icFixedPitch, and 0 depends on the device.
TFontComboBox::TIcon TFontComboBox::IconVon(int pitch) const
{
    const bool tt = pitch & PitchTrueType;
    const bool fest = pitch & PitchFest;
    if (tt && fest)
        return icTrueTypeFixed;
    if (tt)
        return icTrueType;
    if (fest)
        return icFixedPitch;
    return device_ == fdPrinter ? icPrinter : icDevice;
}

TSchriftArt TFontComboBox::SchriftArtVon(const std::string& familie)
{
    return SchriftArtVonDatei(quelle_->SchriftDatei(familie).string());
}

// EnumFonts clears the selection, so the name is noted before and looked up afterwards, ignoring
// case. If the new filter drops the family, nothing is selected and SelectedFontName answers from
// gewaehlt_.
void TFontComboBox::Neuaufbau()
{
    const QString name = currentIndex() >= 0 ? currentText() : QString();
    try {
        EnumFonts();
    } catch (...) {
        // The list stays as far as it was filled.
    }
    if (!name.isEmpty()) {
        const int i = findText(name, Qt::MatchFixedString);
        if (i >= 0)
            setCurrentIndex(i);
    }
}

void TFontComboBox::EnumFonts()
{
    clear();
    // Clearing also removed the copies at the top, so the block ends here, before the early return
    // for printers.
    letzterZuletzt_ = -1;
    // This platform lists no fonts of a printer device.
    if (device_ == fdPrinter || typ_ == ftPrinter)
        return;
    std::vector<std::pair<QString, int>> liste;
    for (const std::string& familie : quelle_->InstallierteSchriften()) {
        const TSchriftArt art = SchriftArtVon(familie);
        if ((typ_ == ftTrueType && !art.TrueType) || (typ_ == ftFixedPitch && !art.FixedPitch))
            continue;
        if (art.Symbol && !symbole_)
            continue;
        liste.emplace_back(QString::fromStdString(familie),
                           (art.TrueType ? PitchTrueType : 0) | (art.FixedPitch ? PitchFest : 0));
    }
    // The stable sort leaves families that differ just in case in the order the source gave them.
    std::stable_sort(liste.begin(), liste.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    for (const auto& [name, pitch] : liste) {
        addItem(QIcon(icons_[IconVon(pitch)]), name);
        setItemData(count() - 1, pitch, PitchRolle);
    }
    // Adding to an empty box makes Qt select the first item; the list starts without a choice.
    setCurrentIndex(-1);
}

void TFontComboBox::SetFontDevice(TFontDevice d)
{
    // std::exchange stores the new value and returns the old one, so setting the same value again
    // neither reads the fonts nor drops the block at the top.
    if (std::exchange(device_, d) != d)
        Neuaufbau();
}

void TFontComboBox::SetFontType(TFontType t)
{
    if (std::exchange(typ_, t) != t)
        Neuaufbau();
}

void TFontComboBox::SetShowSymbolFonts(bool an)
{
    if (std::exchange(symbole_, an) != an)
        Neuaufbau();
}

void TFontComboBox::SetShowStyle(TShowStyle s)
{
    // The style matters just for painting, so the list and its block stay and a repaint is enough.
    if (std::exchange(stil_, s) != s)
        update();
}

void TFontComboBox::SetSampleText(const QString& text)
{
    sample_ = text;
    update();
}

QString TFontComboBox::SelectedFontName() const
{
    return currentIndex() >= 0 ? currentText() : gewaehlt_.family();
}

// A listed family is selected, copied to the top and remembered in the list's spelling. An
// unlisted one leaves the box without a selection, but its name is kept and SelectedFontName still
// returns it.
void TFontComboBox::SetSelectedFontName(const QString& name)
{
    const int i = findText(name, Qt::MatchFixedString);
    if (i >= 0) {
        setCurrentIndex(i);
        MoveSelectedToTop();
    } else
        setCurrentIndex(-1);
    gewaehlt_.setFamily(i >= 0 ? currentText() : name);
}

QFont TFontComboBox::SelectedFont() const
{
    QFont f = gewaehlt_;
    f.setFamily(SelectedFontName());
    return f;
}

void TFontComboBox::SetSelectedFont(const QFont& font)
{
    SetSelectedFontName(font.family());
    // The assignment below would bring back the caller's spelling of the family, so the one just
    // settled is saved and put back; size, weight and the rest come from the caller's font.
    const QString name = gewaehlt_.family();
    gewaehlt_ = font;
    gewaehlt_.setFamily(name);
}

// Rows 0 to letzterZuletzt_ are copies; the sorted list below them stays complete. With a block of
// X, Y (letzterZuletzt_ = 1), picking A from the list gives A, X, Y and 2, while picking Y gives
// Y, X and still 1. An index of 0 or -1 changes nothing.
void TFontComboBox::MoveSelectedToTop()
{
    const int gewaehlt = currentIndex();
    if (gewaehlt <= 0)
        return;
    const QString text = itemText(gewaehlt);
    int treffer = -1;
    for (int i = 0; i <= letzterZuletzt_ && i < count(); ++i)
        if (itemText(i) == text) {
            treffer = i;
            break;
        }
    // Icon and kind bits are read before the removal, because the selected row may itself be the
    // copy that is removed.
    const QIcon icon = itemIcon(gewaehlt);
    const QVariant pitch = itemData(gewaehlt, PitchRolle);
    if (treffer >= 0)
        QComboBox::removeItem(treffer);
    else
        ++letzterZuletzt_;
    insertItem(0, icon, text);
    setItemData(0, pitch, PitchRolle);
    setCurrentIndex(0);
    gewaehlt_.setFamily(text);
}

void TFontComboBox::hidePopup()
{
    TCComboBox::hidePopup();
    // The list selects the clicked item after closing itself.
    QTimer::singleShot(0, this, [this] { MoveSelectedToTop(); });
}

// The edit part of a picture box: the owner paints at its left.
class TBildEdit : public QLineEdit {
public:
    // The text margin of 20 clears the 18 pixel picture field and leaves a gap of 2.
    explicit TBildEdit(TCComboboxDraw* box) : QLineEdit(box), box_(box) { setTextMargins(20, 0, 0, 0); }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // The edit paints itself first; the picture field is then cleared and painted over it.
        // Exceptions of the owner's callback are caught because they must not travel through Qt's
        // event handling.
        QLineEdit::paintEvent(e);
        if (!box_->OnDrawEditBmp)
            return;
        try {
            QPainter p(this);
            const QRect r(0, 0, 18, height());
            p.fillRect(r, palette().color(QPalette::Base));
            box_->OnDrawEditBmp(box_, p, r);
        } catch (...) {
            // A failed picture leaves the edit part as it is.
        }
    }

private:
    TCComboboxDraw* box_;
};

// The drop-down list of a picture box: each item with its picture in front.
class TBildListeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The picture comes from BildRolle and not from the item's icon. An item without one keeps
        // its plain layout.
        const QIcon bild = index.data(TCComboboxDraw::BildRolle).value<QIcon>();
        if (!bild.isNull()) {
            option->icon = bild;
            // Without this feature flag the style would neither reserve room for the icon nor draw
            // it.
            option->features |= QStyleOptionViewItem::HasDecoration;
            option->decorationSize = QSize(16, 16);
        }
    }
};

// The new line edit replaces the one TCComboBox's constructor had already connected, so
// EditAnbinden has to run again for the event filter, the change signal, the alignment and the
// completer.
TCComboboxDraw::TCComboboxDraw(QWidget* parent) : TCComboBox(parent)
{
    setLineEdit(new TBildEdit(this));
    setItemDelegate(new TBildListeDelegate(this));
    EditAnbinden();
}

// Index may be -1, as currentIndex() gives without a selection; the icon is then null, as it is
// for an item without a picture.
QIcon TCComboboxDraw::EintragBild(int Index) const
{
    return Index >= 0 ? itemData(Index, BildRolle).value<QIcon>() : QIcon();
}

} // namespace veltocam::components
