#pragma once

// "Notizblock Seitenansicht": the editor's page preview. It shows one page of the editor's
// pages at a time. The first pages are made before it opens, the others once page 1 is on the
// screen, in the background, a few hundredths of a second at a time with the window's events
// between: page 1 shows at once, however slow the machine, and the window answers while a long
// text is paged. Page 1 to the last through the buttons and the keys Page Up, Page Down, Home
// and End; "Drucken" prints through the editor.

#include <QDialog>
#include <QPrinter>
#include <functional>
#include <memory>

#include "texttools/editor/editor_pages.h"

class QLabel;
class QProgressBar;
class QScrollArea;
class QTimer;

namespace veltocam::texttools {

class TNotizSeitenBild;

class TNotizVorschau : public QDialog {
    Q_OBJECT
public:
    // `seiten` are made for the page set-up of `drucker` (paper, margins).
    TNotizVorschau(std::unique_ptr<TNotizSeiten> seiten, const QPrinter& drucker, QWidget* parent = nullptr);
    ~TNotizVorschau() override;

    TNotizSeiten& Seiten() { return *seiten_; }
    // The pages known so far; all once Fertig().
    int Seitenzahl() const { return seiten_->Seitenzahl(); }
    bool Fertig() const { return seiten_->Fertig(); }
    // The page shown, counted from 0.
    int AktuelleSeite() const { return aktuell_; }
    void ZeigeSeite(int seite);
    // "1 / 2235": the page shown and the pages known.
    QString SeitenText() const;
    enum class TZoom { GanzeSeite, Seitenbreite };
    void SetzeZoom(TZoom zoom);

    // The print button.
    std::function<void()> Drucken;

signals:
    // A page was painted on the screen.
    void SeiteGemalt(int seite);

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class TNotizSeitenBild;
    void weiter();
    // The preview was painted: the paging goes on, if it has not yet.
    void gemalt();
    void zeigeStand();
    void passeGroesseAn();

    std::unique_ptr<TNotizSeiten> seiten_;
    QSizeF papier_;      // the whole page, device pixels
    QPointF rand_;       // the printable area's top left corner on it
    int aktuell_ = 0;
    TZoom zoom_ = TZoom::GanzeSeite;
    QTimer* takt_ = nullptr;
    bool weiterBegonnen_ = false; // the paging after the first pages has begun
    QLabel* seite_ = nullptr;
    QProgressBar* fortschritt_ = nullptr;
    QScrollArea* rolle_ = nullptr;
    TNotizSeitenBild* bild_ = nullptr;
};

} // namespace veltocam::texttools
