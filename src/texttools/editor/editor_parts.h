#pragma once

// Two parts of the text editor window: the ruler above the page with its three indent
// markers, and the find and replace dialog.

#include <QDialog>
#include <QTextDocument>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace veltocam::components {
class TFontComboBox;
}

namespace veltocam::texttools {

// Chooses a font by name in a font box; a font that is not installed shows as the one the
// screen draws in its place.
void SchriftImKasten(components::TFontComboBox& kasten, const QString& name);
// The installed family the screen draws a font with.
QString GezeichneteSchrift(const QString& name);
// The family the screen draws a text's font with in its place when the font box does not list
// the family the font names (it is not installed); empty when it does.
QString ErsatzSchrift(const components::TFontComboBox& kasten, const QString& name);
// Shows a text's font in the font box: its family chosen in the list; a family the list does
// not have stands in the box as `anzeige` (its name with the substitute), with no entry chosen.
void TextSchriftImKasten(components::TFontComboBox& kasten, const QString& name, const QString& anzeige);

// The hourglass while the editor reads, writes, prints or hands over; restored also on
// failure.
class TNotizSanduhr {
public:
    TNotizSanduhr();
    ~TNotizSanduhr();
    TNotizSanduhr(const TNotizSanduhr&) = delete;
    TNotizSanduhr& operator=(const TNotizSanduhr&) = delete;
};

// A text on the clipboard as rich text and as plain text, so that its formats survive where
// rich text is pasted.
void TextInZwischenablage(const QTextDocument& text);

// The millimetre scale: a long mark every 10 mm, dots between, numbers every 20 mm, drawn
// from the picture's left edge over its width; the markers at their pixel positions.
class TNotizLineal : public QWidget {
    Q_OBJECT
public:
    explicit TNotizLineal(QWidget* parent = nullptr);
    // Left edge and width of the scale picture in the ruler's pixels.
    void SetzeBild(int links, int breite);
    int BildLinks() const { return bildLinks_; }
    int BildBreite() const { return bildBreite_; }
    // First-line, left and right indent markers (left edges).
    void SetzeMarken(int erste, int links, int rechts);
    int ErsteMarke() const { return erste_; }
    int LinkeMarke() const { return links_; }
    int RechteMarke() const { return rechts_; }
    QSize sizeHint() const override { return {200, 24}; }

    enum TMarke { KeineMarke, ErsteZeile, LinkerEinzug, RechterEinzug };
    // The marker under a point of the ruler (KeineMarke: none).
    TMarke MarkeBei(QPoint p) const;
    // Half a marker's width: where the mouse holds it.
    static constexpr int ZiehGriff = 4;
    // The page area (left, width) that bounds dragging.
    std::function<QRect()> SeitenFlaeche;
    // Whether the paragraph has a left indent (the left marker then stays while the
    // first-line marker moves).
    std::function<bool()> LinkerEinzugGesetzt;
    // A marker let go at its left edge.
    std::function<void(TMarke marke, int links)> MarkeLosgelassen;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int& markeLinks(TMarke m);
    int bildLinks_ = 0, bildBreite_ = 0;
    int erste_ = 0, links_ = 0, rechts_ = 0;
    TMarke ziehen_ = KeineMarke;
};

// "Suchen" and "Ersetzen": non-modal, stays open; the buttons call the editor back.
class TNotizSuchen : public QDialog {
    Q_OBJECT
public:
    explicit TNotizSuchen(QWidget* parent = nullptr);
    // Find mode hides the replace field and buttons.
    void SetzeModus(bool ersetzen);
    QString SuchText() const;
    void SetzeSuchText(const QString& text);
    QString ErsatzText() const;
    void SetzeErsatzText(const QString& text);
    QTextDocument::FindFlags Optionen() const;
    void SetzeOptionen(QTextDocument::FindFlags optionen);
    // Shows the dialog in front, active, with the keyboard in its search field.
    void ZeigeMitFokus();

    std::function<void()> Weitersuchen;
    std::function<void(bool alle)> Ersetzen;

    QPushButton* WeiterKnopf() const { return weiter_; }
    QPushButton* ErsetzenKnopf() const { return ersetzen_; }
    QPushButton* AlleKnopf() const { return alle_; }

protected:
    bool event(QEvent* e) override;

private:
    QLineEdit* such_ = nullptr;
    QLineEdit* ersatz_ = nullptr;
    QWidget* ersatzZeile_ = nullptr;
    QCheckBox* gross_ = nullptr;
    QCheckBox* ganz_ = nullptr;
    QPushButton* weiter_ = nullptr;
    QPushButton* ersetzen_ = nullptr;
    QPushButton* alle_ = nullptr;
};

} // namespace veltocam::texttools
