/*
 * Supplies the controls around the text area: a millimetre ruler with draggable indent markers, a
 * find and replace dialog, font box helpers, a wait cursor guard and a rich text copy to the
 * clipboard. The ruler keeps marker positions in pixels and paints from them; a drag runs through
 * press, move and release, and just the release reports a position outward. The dialog does no
 * searching itself: its fields and check boxes hold the state, and its buttons call functions the
 * owner has set. The font helpers compare a font's name with the box's list and fall back on the
 * family the screen draws.
 */
#include "texttools/editor/editor_parts.h"

#include <QFontInfo>

#include "components/font_combo.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "components/language.h"
#include "shell/error_report.h"
#include "shell/window_texts.h"
#include "texttools/editor/editor_window.h"

namespace veltocam::texttools {

TNotizSanduhr::TNotizSanduhr()
{
    // Qt stacks override cursors, so each object pushes one entry and its destructor pops it; with
    // nested objects the normal pointer returns when the outermost one ends.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TNotizSanduhr::~TNotizSanduhr()
{
    QApplication::restoreOverrideCursor();
}

void TextInZwischenablage(const QTextDocument& text)
{
    // The cursor's constructor takes a non-const document. It merely selects and copies here, so
    // the caller's text stays as it is.
    QTextCursor alles(const_cast<QTextDocument*>(&text));
    alles.select(QTextCursor::Document);
    auto* daten = new QMimeData;
    daten->setHtml(alles.selection().toHtml());
    daten->setText(text.toPlainText());
    // The clipboard takes ownership of the data object, which is why it is not deleted here.
    QApplication::clipboard()->setMimeData(daten);
}

TNotizLineal::TNotizLineal(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Ruler"));
    setToolTip(QStringLiteral("Lineal"));
    setFixedHeight(24);
}

void TNotizLineal::SetzeBild(int links, int breite)
{
    bildLinks_ = links;
    bildBreite_ = breite;
    update();
}

void TNotizLineal::SetzeMarken(int erste, int links, int rechts)
{
    erste_ = erste;
    links_ = links;
    rechts_ = rechts;
    update();
}

void TNotizLineal::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QRect bild(bildLinks_, 2, bildBreite_, 15);
    p.fillRect(bild, Qt::white);
    p.setPen(Qt::black);
    QFont klein = font();
    klein.setPixelSize(8);
    p.setFont(klein);
    // The loop ends at the first mark beyond the picture's right edge. Each x is computed afresh
    // from mm, so rounding errors do not add up along the scale.
    for (int mm = 0;; ++mm) {
        const int x = bildLinks_ + static_cast<int>(std::floor(mm * NotizPixelProMm));
        if (x > bildLinks_ + bildBreite_)
            break;
        // The order of the tests decides the mark: 40 gets a number, 30 a line, 34 a dot and 33
        // nothing. 0 is divisible by 20 too but is kept out of the first case, so it gets a line.
        if (mm % 20 == 0 && mm > 0)
            p.drawText(QRect(x - 10, 2, 20, 10), Qt::AlignCenter, QString::number(mm));
        else if (mm % 10 == 0)
            p.drawLine(x, 6, x, 13);
        else if (mm % 2 == 0)
            p.drawPoint(x, 10);
    }
    // Markers: first-line above, left and right below the line.
    const auto dreieck = [&p](int x, int y, bool nachUnten) {
        // The triangle is 8 pixels wide and 5 high with its tip at x + 4, the same offset as
        // ZiehGriff, so a dragged marker has its tip under the mouse.
        const QPoint spitze(x + 4, nachUnten ? y + 5 : y);
        const QPolygon d({QPoint(x, nachUnten ? y : y + 5), QPoint(x + 8, nachUnten ? y : y + 5), spitze});
        p.setBrush(Qt::gray);
        p.drawPolygon(d);
    };
    dreieck(erste_, 1, true);
    dreieck(links_, 17, false);
    dreieck(rechts_, 17, false);
}

int& TNotizLineal::markeLinks(TMarke m)
{
    // Hands out a reference so that press and move can write the position. KeineMarke would end up
    // at the right marker, so callers have to rule it out first.
    return m == ErsteZeile ? erste_ : m == LinkerEinzug ? links_ : rechts_;
}

TNotizLineal::TMarke TNotizLineal::MarkeBei(QPoint p) const
{
    // At the fixed height of 24 the first-line marker answers for y up to 11, the two lower ones
    // from 12 on.
    const bool oben = p.y() < height() / 2;
    TMarke getroffen = KeineMarke;
    // The first-line marker sits above the line, the two others below it.
    for (TMarke m : {ErsteZeile, LinkerEinzug, RechterEinzug}) {
        if ((m == ErsteZeile) != oben)
            continue;
        const int l = m == ErsteZeile ? erste_ : m == LinkerEinzug ? links_ : rechts_;
        // Two pixels of tolerance on either side: a marker at 100 is hit from 98 to 110. The loop
        // runs on after a hit, so where the left and right markers overlap the right one is taken.
        if (p.x() >= l - 2 && p.x() <= l + 2 * ZiehGriff + 2)
            getroffen = m;
    }
    return getroffen;
}

void TNotizLineal::mousePressEvent(QMouseEvent* e)
{
    shell::ImEreignis(this, [&] {
        const int x = static_cast<int>(e->position().x());
        ziehen_ = MarkeBei(e->position().toPoint());
        if (ziehen_ != KeineMarke) {
            // The marker centres under the mouse.
            markeLinks(ziehen_) = x - ZiehGriff;
            update();
        }
    });
}

void TNotizLineal::mouseMoveEvent(QMouseEvent* e)
{
    shell::ImEreignis(this, [&] {
        // Nothing moves unless a press has caught a marker and the owner has supplied the page
        // area that limits the drag.
        if (ziehen_ == KeineMarke || !SeitenFlaeche)
            return;
        const QRect seite = SeitenFlaeche();
        const int neu = static_cast<int>(e->position().x()) - ZiehGriff;
        // A position outside the limits is ignored rather than clamped, so the marker stays at the
        // last accepted place. With the page at 50 and 600 wide, left edges from 48 to 627 are
        // accepted.
        if (neu < seite.left() + seite.width() - 22 && neu > seite.left() - 3) {
            markeLinks(ziehen_) = neu;
            if (ziehen_ == ErsteZeile && LinkerEinzugGesetzt && !LinkerEinzugGesetzt())
                links_ = neu;
            update();
        }
    });
}

void TNotizLineal::mouseReleaseEvent(QMouseEvent*)
{
    shell::ImEreignis(this, [&] {
        // The drag ends before the callback runs, so a mouse move handled meanwhile shifts no
        // marker. A click without movement is reported as well, since the press has already
        // centred the marker.
        const TMarke m = ziehen_;
        ziehen_ = KeineMarke;
        if (m != KeineMarke && MarkeLosgelassen)
            MarkeLosgelassen(m, markeLinks(m));
    });
}

QString GezeichneteSchrift(const QString& name)
{
    // The screen's match names its foundry behind the family when it knows several
    // ("Nimbus Mono PS [urw]"); the font lists know the family alone.
    QString familie = QFontInfo(QFont(name)).family();
    if (familie.endsWith(QLatin1Char(']'))) {
        // In the example above the cut falls at index 14 and leaves "Nimbus Mono PS". Requiring an
        // index above 0 keeps a name from being cut down to nothing.
        const auto klammer = familie.lastIndexOf(QStringLiteral(" ["));
        if (klammer > 0)
            familie.truncate(klammer);
    }
    return familie;
}

void SchriftImKasten(components::TFontComboBox& kasten, const QString& name)
{
    kasten.SetSelectedFontName(name);
    // A negative index means the name was not found, and the family drawn in its place gets a
    // second try.
    if (kasten.currentIndex() < 0)
        kasten.SetSelectedFontName(GezeichneteSchrift(name));
}

QString ErsatzSchrift(const components::TFontComboBox& kasten, const QString& name)
{
    // MatchFixedString ignores case, so "arial" finds "Arial". The comparison below ignores case
    // too: a font drawn under its own name has no substitute, even if the list lacks it.
    if (kasten.findText(name, Qt::MatchFixedString) >= 0)
        return {};
    const QString gezeichnet = GezeichneteSchrift(name);
    return gezeichnet.compare(name, Qt::CaseInsensitive) == 0 ? QString() : gezeichnet;
}

void TextSchriftImKasten(components::TFontComboBox& kasten, const QString& name, const QString& anzeige)
{
    kasten.SetSelectedFontName(name);
    // Not in the list: no entry is chosen and the box shows the name as it is marked.
    kasten.setPlaceholderText(kasten.currentIndex() < 0 ? anzeige : QString());
    // Placeholder and tooltip are set on every call, so that the text of an earlier substitute
    // vanishes once a listed font follows.
    kasten.setToolTip(kasten.currentIndex() < 0 ? anzeige : QString());
}

TNotizSuchen::TNotizSuchen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NotizSuchen"));
    setModal(false);
    auto* haupt = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    auto* felder = new QGridLayout;
    auto* suchLabel = new QLabel(QStringLiteral("Suchen nach:"), this);
    suchLabel->setObjectName(QStringLiteral("Label1"));
    felder->addWidget(suchLabel, 0, 0);
    such_ = new QLineEdit(this);
    such_->setObjectName(QStringLiteral("SuchText"));
    felder->addWidget(such_, 0, 1);
    auto* ersatzLabel = new QLabel(QStringLiteral("Ersetzen durch:"), this);
    ersatzLabel->setObjectName(QStringLiteral("Label2"));
    felder->addWidget(ersatzLabel, 1, 0);
    ersatz_ = new QLineEdit(this);
    ersatz_->setObjectName(QStringLiteral("ErsatzText"));
    felder->addWidget(ersatz_, 1, 1);
    // Kept so that SetzeModus can hide the label together with its field.
    ersatzZeile_ = ersatzLabel;
    links->addLayout(felder);
    gross_ = new QCheckBox(QStringLiteral("Groß-/Kleinschreibung"), this);
    ganz_ = new QCheckBox(QStringLiteral("Nur ganzes Wort"), this);
    gross_->setObjectName(QStringLiteral("CheckBoxGross"));
    ganz_->setObjectName(QStringLiteral("CheckBoxGanz"));
    links->addWidget(ganz_);
    links->addWidget(gross_);
    haupt->addLayout(links);
    auto* knoepfe = new QVBoxLayout;
    weiter_ = new QPushButton(QStringLiteral("&Weitersuchen"), this);
    ersetzen_ = new QPushButton(QStringLiteral("&Ersetzen"), this);
    alle_ = new QPushButton(QStringLiteral("&Alle ersetzen"), this);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    weiter_->setObjectName(QStringLiteral("Weitersuchen"));
    ersetzen_->setObjectName(QStringLiteral("Ersetzen"));
    alle_->setObjectName(QStringLiteral("AlleErsetzen"));
    abbrechen->setObjectName(QStringLiteral("Abbrechen"));
    // Enter in one of the text fields thus starts the search.
    weiter_->setDefault(true);
    for (QPushButton* k : {weiter_, ersetzen_, alle_, abbrechen})
        knoepfe->addWidget(k);
    knoepfe->addStretch();
    haupt->addLayout(knoepfe);
    // The callbacks are tested at the click, not here, so the owner may set them after
    // construction; a button without one does nothing.
    connect(weiter_, &QPushButton::clicked, this, shell::MitBericht(weiter_, [this] {
        if (Weitersuchen)
            Weitersuchen();
    }));
    connect(ersetzen_, &QPushButton::clicked, this, shell::MitBericht(ersetzen_, [this] {
        if (Ersetzen)
            Ersetzen(false);
    }));
    connect(alle_, &QPushButton::clicked, this, shell::MitBericht(alle_, [this] {
        if (Ersetzen)
            Ersetzen(true);
    }));
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::close);
    components::SpracheBeimErzeugen(this);
}

void TNotizSuchen::ZeigeMitFokus()
{
    show();
    raise();
    activateWindow();
    such_->setFocus(Qt::ActiveWindowFocusReason);
    // With the old search text selected, typing replaces it at once.
    such_->selectAll();
}

bool TNotizSuchen::event(QEvent* e)
{
    // An event handled as a language event stops here; the others take the dialog's normal way.
    return shell::SprachEreignisBehandelt(this, e) || QDialog::event(e);
}

void TNotizSuchen::SetzeModus(bool ersetzen)
{
    setWindowTitle(ersetzen ? components::GetSprachText(this, 2, QStringLiteral("Ersetzen"))
                            : components::GetSprachText(this, 1, QStringLiteral("Suchen")));
    // Hidden widgets keep their contents, so the replacement text survives a change to find mode
    // and back.
    ersatz_->setVisible(ersetzen);
    ersatzZeile_->setVisible(ersetzen);
    ersetzen_->setVisible(ersetzen);
    alle_->setVisible(ersetzen);
}

QString TNotizSuchen::SuchText() const
{
    return such_->text();
}

void TNotizSuchen::SetzeSuchText(const QString& text)
{
    such_->setText(text);
}

QString TNotizSuchen::ErsatzText() const
{
    return ersatz_->text();
}

void TNotizSuchen::SetzeErsatzText(const QString& text)
{
    ersatz_->setText(text);
}

QTextDocument::FindFlags TNotizSuchen::Optionen() const
{
    // No box ticked gives empty flags: a forward search that ignores case and also matches parts
    // of words. FindBackward is not set here, so a caller searching backwards has to add it.
    QTextDocument::FindFlags f;
    if (gross_->isChecked())
        f |= QTextDocument::FindCaseSensitively;
    if (ganz_->isChecked())
        f |= QTextDocument::FindWholeWords;
    return f;
}

void TNotizSuchen::SetzeOptionen(QTextDocument::FindFlags optionen)
{
    // Takes over just the two flags that have a check box; others, such as FindBackward, are
    // dropped.
    gross_->setChecked(optionen.testFlag(QTextDocument::FindCaseSensitively));
    ganz_->setChecked(optionen.testFlag(QTextDocument::FindWholeWords));
}

} // namespace veltocam::texttools
