// The editor's editing commands: undo, character and paragraph formats, word wrap, find and
// replace, date entry and the character table.

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>

#include "components/font_combo.h"
#include "components/language.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "texttools/editor/character_table.h"
#include "texttools/editor/editor_parts.h"
#include "texttools/editor/editor_window.h"
#include "texttools/editor/rich_text_qt.h"

namespace veltocam::texttools {

namespace {

// Short month names without the point some locales add ("Jan." reads "Jan").
QString kurzerMonat(const QLocale& ort, int monat)
{
    QString name = ort.monthName(monat, QLocale::ShortFormat);
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name;
}

} // namespace

QStringList DatumZeitEintraege(const QDateTime& jetzt, const QLocale& ort)
{
    const QDate d = jetzt.date();
    const QTime t = jetzt.time();
    const QString tag = QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
    const QString monat = QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
    const QString jahr = QString::number(d.year());
    const QString langerMonat = ort.monthName(d.month(), QLocale::LongFormat);
    const QString mm = QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
    const QString ss = QStringLiteral("%1").arg(t.second(), 2, 10, QLatin1Char('0'));
    const QString hh = QStringLiteral("%1").arg(t.hour(), 2, 10, QLatin1Char('0'));
    const QString h = QString::number(t.hour());
    const QString b = QStringLiteral(" ");
    return {
        b + tag + '.' + monat + '.' + jahr.right(2) + b,
        b + tag + '.' + monat + '.' + jahr + b,
        b + tag + '.' + kurzerMonat(ort, d.month()) + '.' + jahr + b,
        b + tag + '.' + langerMonat + ' ' + jahr + b,
        b + ort.dayName(d.dayOfWeek(), QLocale::LongFormat) + QStringLiteral(", ") + tag + '.' + langerMonat + ' ' + jahr + b,
        b + h + ':' + mm + ':' + ss + b,
        b + hh + ':' + mm + ':' + ss + b,
        b + h + ':' + mm + QStringLiteral(" Uhr") + b,
    };
}

namespace {

// Replacements the text control takes one by one at most, and the characters a change may
// span (as much as an opened file shows at once): the control lays the whole changed range
// out again before it answers.
constexpr int EinzelnHoechstens = 1000;
constexpr int EinzelnSpanne = 64 * 1024;
// The characters the control for plain texts gives up in one step while the window waits (about
// a tenth of a second); a change taking more takes the whole text anew.
constexpr int KlarWegHoechstens = 4 * 1024 * 1024;

} // namespace

bool TNotizE::ganzNeuZeigen(int aenderungen, int zeichen) const
{
    return dok_.Text().IstKlartext() && (aenderungen > EinzelnHoechstens || zeichen > EinzelnSpanne);
}

void TNotizE::RueckgaengigClick()
{
    // One step only: after it the undo buffer is empty. The document undoes it; the control
    // follows, a wide change of a plain text by taking the whole text anew, a long text taken
    // back as it fills the control from its end, the caret behind it.
    if (const auto a = dok_.Text().Rueckgaengig()) {
        if (!a->MitFormaten && (a->Ganz || a->Anzahl > KlarWegHoechstens)) {
            zeigeDokument();
            richEdit1_->setFocus();
        } else if (!a->MitFormaten) {
            const int laenge = static_cast<int>(a->Klartext.size());
            const int luecke = zeigeKlarAenderung(a->Position, a->Anzahl, a->Klartext, laenge > stueck_);
            if (luecke >= 0) {
                zeigeEingefuegt(luecke);
            } else if (const auto stelle = imFeld(a->Position, laenge)) {
                QTextCursor c(richEdit1_->document());
                c.setPosition(*stelle + laenge);
                richEdit1_->setTextCursor(c);
            }
            starteFuellung();
        } else {
            const TSpiegelAus aus(spiegelAus_);
            QTextCursor c(richEdit1_->document());
            c.beginEditBlock();
            c.setPosition(std::min(a->Position, richEdit1_->document()->characterCount() - 1));
            c.setPosition(std::min(a->Position + a->Anzahl, richEdit1_->document()->characterCount() - 1),
                          QTextCursor::KeepAnchor);
            c.removeSelectedText();
            AbsaetzeEinfuegen(c, a->Absaetze);
            c.endEditBlock();
            richEdit1_->setTextCursor(c);
        }
    }
    rueckKnopf_->setEnabled(false);
    TStatus();
}

void TNotizE::Ausrichten(Qt::Alignment ausrichtung)
{
    if (richEdit1_->lineWrapMode() == QTextEdit::NoWrap || dok_.Text().IstKlartext())
        return;
    richEdit1_->setAlignment(ausrichtung);
    TStatus();
}

void TNotizE::AbsatzPunkte1Click()
{
    if (dok_.Text().IstKlartext())
        return;
    QTextCursor c = richEdit1_->textCursor();
    c.beginEditBlock();
    if (c.currentList() != nullptr) {
        // Off for every paragraph of the selection.
        const int ende = c.selectionEnd();
        for (QTextBlock b = richEdit1_->document()->findBlock(c.selectionStart()); b.isValid() && b.position() <= ende;
             b = b.next()) {
            if (QTextList* liste = b.textList()) {
                liste->remove(b);
                QTextCursor bc(b);
                QTextBlockFormat f = b.blockFormat();
                f.setIndent(0);
                bc.setBlockFormat(f);
            }
        }
    } else {
        c.createList(QTextListFormat::ListDisc);
    }
    c.endEditBlock();
    TStatus();
}

void TNotizE::Zeilenumbruch1Click()
{
    const bool an = richEdit1_->lineWrapMode() == QTextEdit::NoWrap;
    richEdit1_->setLineWrapMode(an ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    TStatus();
}

void TNotizE::Font1Click()
{
    bool ok = false;
    const QFont schrift = QFontDialog::getFont(&ok, textSchrift(), this);
    if (!ok)
        return;
    QTextCharFormat f;
    f.setFont(schrift);
    setzeZeichenFormat(
        [&schrift](editor::TZeichenFormat& z) {
            z.Schrift = platform::qStringZuCp1252(schrift.family());
            if (schrift.pointSize() > 0)
                z.Groesse = schrift.pointSize();
            z.Fett = schrift.bold();
            z.Kursiv = schrift.italic();
            z.Unterstrichen = schrift.underline();
            z.Durchgestrichen = schrift.strikeOut();
        },
        f);
}

void TNotizE::Farbe1Click()
{
    const bool klar = dok_.Text().IstKlartext();
    const int jetzt = dok_.StandardFormat().Farbe;
    const QColor vorher = !klar ? richEdit1_->textColor()
                          : jetzt == -1 ? palette().color(QPalette::Text)
                                        : QColor(jetzt & 0xFF, (jetzt >> 8) & 0xFF, (jetzt >> 16) & 0xFF);
    const QColor farbe = QColorDialog::getColor(vorher, this);
    if (farbe.isValid()) {
        QTextCharFormat f;
        f.setForeground(farbe);
        setzeZeichenFormat(
            [&farbe](editor::TZeichenFormat& z) { z.Farbe = farbe.red() | (farbe.green() << 8) | (farbe.blue() << 16); },
            f);
    }
    richEdit1_->setFocus();
    TStatus();
}

void TNotizE::StandartFont1Click()
{
    platform::IniDatei& ini = shell::ProgrammIni();
    QFont vorschlag = richEdit1_->currentFont();
    editor::TNotizFont gespeichert = editor::LeseNotizFont(ini);
    if (editor::NotizFontVorhanden(ini)) {
        vorschlag = QFont(platform::cp1252ZuQString(gespeichert.Name), gespeichert.Size > 0 ? gespeichert.Size : 11);
        vorschlag.setBold(gespeichert.Bold);
        vorschlag.setItalic(gespeichert.Italic);
        vorschlag.setUnderline(gespeichert.Underline);
        vorschlag.setStrikeOut(gespeichert.StrikeOut);
    }
    bool ok = false;
    const QFont schrift = QFontDialog::getFont(&ok, vorschlag, this);
    if (!ok)
        return;
    editor::TNotizFont neu = gespeichert;
    neu.Name = platform::qStringZuCp1252(schrift.family());
    neu.Size = schrift.pointSize() > 0 ? schrift.pointSize() : neu.Size;
    // Height in pixels at 96 dots per inch, negative as the font dialog stores it.
    neu.Height = -((neu.Size * 96 + 36) / 72);
    neu.Bold = schrift.bold();
    neu.Italic = schrift.italic();
    neu.Underline = schrift.underline();
    neu.StrikeOut = schrift.strikeOut();
    editor::SchreibeNotizFont(ini, neu);
    // A plain text shows in the standard font (it has no font of its own), and so does an empty
    // text; a text with formats keeps its own.
    if (dok_.Text().IstKlartext()) {
        editor::TZeichenFormat f = dok_.StandardFormat();
        f.Schrift = neu.Name;
        f.Groesse = neu.Size;
        f.Fett = neu.Bold;
        f.Kursiv = neu.Italic;
        f.Unterstrichen = neu.Underline;
        f.Durchgestrichen = neu.StrikeOut;
        dok_.SetzeStandardFormat(f);
        zeigeKlartextSchrift();
    } else if (dok_.Text().Laenge() == 0) {
        RichEditStandard();
    }
    TStatus();
}

void TNotizE::TextGroeseChange(bool mitTon)
{
    bool zahl = false;
    const int groesse = textGroese_->currentText().trimmed().toInt(&zahl);
    if (!zahl || groesse <= 0) {
        if (mitTon)
            QApplication::beep();
        return;
    }
    QTextCharFormat f;
    f.setFontPointSize(groesse);
    setzeZeichenFormat([groesse](editor::TZeichenFormat& z) { z.Groesse = groesse; }, f);
}

void TNotizE::ComboBox1Change()
{
    const QString name = fontComboBox1_->SelectedFontName();
    QTextCharFormat f;
    f.setFontFamilies({name});
    setzeZeichenFormat([&name](editor::TZeichenFormat& z) { z.Schrift = platform::qStringZuCp1252(name); }, f);
}

void TNotizE::zeigeSchrift(const QFont& schrift)
{
    // A family that is not installed is named with the one the text is drawn with in its
    // place, in the status line and in the font box alike.
    const QString familie = schrift.family();
    const QString ersatz = ErsatzSchrift(*fontComboBox1_, familie);
    const QString name = ersatz.isEmpty() ? familie
                                          : tx(89, "%1 (Ersatz: %2)").replace(QStringLiteral("%1"), familie).replace(
                                                QStringLiteral("%2"), ersatz);
    statusSchrift_->setText(name + tx(45, "  Größe: ") + QString::number(schrift.pointSize()));
    const QSignalBlocker still(fontComboBox1_);
    if (!fontComboBox1_->hasFocus())
        TextSchriftImKasten(*fontComboBox1_, familie, name);
}

namespace {

editor::TSuchOptionen suchOptionen(QTextDocument::FindFlags optionen)
{
    editor::TSuchOptionen o;
    o.GrossKlein = optionen.testFlag(QTextDocument::FindCaseSensitively);
    o.GanzesWort = optionen.testFlag(QTextDocument::FindWholeWords);
    return o;
}

} // namespace

void TNotizE::zeigeAuswahl(int position, int laenge)
{
    QTextCursor c(richEdit1_->document());
    const int ende = richEdit1_->document()->characterCount() - 1;
    c.setPosition(std::min(position, ende));
    c.setPosition(std::min(position + laenge, ende), QTextCursor::KeepAnchor);
    richEdit1_->setFocus();
    richEdit1_->setTextCursor(c);
}

TNotizE::TAuswahl TNotizE::auswahlImDokument() const
{
    const QTextCursor c = richEdit1_->textCursor();
    if (!c.hasSelection())
        return {};
    return {imDokument(c.selectionStart(), true), imDokument(c.selectionEnd(), false)};
}

bool TNotizE::SucheWeiter(const QString& such, QTextDocument::FindFlags optionen)
{
    // Behind the selection (a match still to come is one), or from the start of the text (not
    // the caret).
    const TAuswahl auswahl = auswahlImDokument();
    const int start = auswahl.Leer() ? 0 : auswahl.Bis;
    const auto fund = such.isEmpty() ? std::nullopt
                                     : dok_.Text().Finde(ZeichenEinsZuEins(such), start, suchOptionen(optionen));
    if (!fund) {
        meldung(tx(56, "Der Suchtext \"%s\" konnte nicht gefunden werden.").replace(QStringLiteral("%s"), such),
                          shell::mtInformation, QMessageBox::Ok);
        return false;
    }
    zeigeFund(fund->Position, fund->Laenge);
    return true;
}

int TNotizE::Ersetze(const QString& such, const QString& ersatz, QTextDocument::FindFlags optionen, bool alle)
{
    // A match found or preselected before is replaced itself; else the next one behind the
    // selection (a match still to come is one), or from the start of the text.
    const TAuswahl auswahl = auswahlImDokument();
    const int start = ersetzenStart_ != -1 ? ersetzenStart_ : auswahl.Leer() ? 0 : auswahl.Bis;
    ersetzenStart_ = -1;
    const std::string such1252 = ZeichenEinsZuEins(such), ersatz1252 = ZeichenEinsZuEins(ersatz);
    std::vector<int> stellen;
    int anzahl = 0;
    if (!such.isEmpty()) {
        if (alle) {
            anzahl = dok_.Text().ErsetzeAlle(such1252, ersatz1252, start, suchOptionen(optionen), &stellen);
        } else if (const auto fund = dok_.Text().Finde(such1252, start, suchOptionen(optionen))) {
            dok_.Text().Ersetze(fund->Position, fund->Laenge, ersatz1252);
            stellen.push_back(fund->Position);
            anzahl = 1;
        }
    }
    // The control follows the document. Many replacements, or replacements far apart, in a
    // plain text: it takes the whole text anew, as when the file is opened, from its start.
    const int spanne = anzahl > 0 ? stellen.back() + static_cast<int>(ersatz.size()) - stellen.front() : 0;
    if (anzahl > 0 && ganzNeuZeigen(anzahl, spanne)) {
        zeigeDokument();
        richEdit1_->setFocus();
    } else if (anzahl > 0 && dok_.Text().IstKlartext()) {
        // Each match, in order, where the control shows it; the last replacement selected, or
        // once the control shows it.
        for (const int stelle : stellen)
            zeigeKlarAenderung(stelle, static_cast<int>(such1252.size()), ersatz1252, false);
        zeigeFund(stellen.back(), static_cast<int>(ersatz1252.size()));
    } else if (anzahl > 0) {
        // Each match, in order, gives way to the replacement in the format of its first
        // character.
        const TSpiegelAus aus(spiegelAus_);
        QTextCursor r(richEdit1_->document());
        r.beginEditBlock();
        for (const int stelle : stellen) {
            r.setPosition(stelle + 1);
            const QTextCharFormat format = r.charFormat();
            r.setPosition(stelle);
            r.setPosition(stelle + static_cast<int>(such.size()), QTextCursor::KeepAnchor);
            r.insertText(ersatz, format);
        }
        r.endEditBlock();
        // The last replacement selected; a further search starts behind it, so a replacement
        // holding the search text does not loop.
        zeigeAuswahl(stellen.back(), static_cast<int>(ersatz.size()));
    }
    if (alle)
        meldung(tx(57, "Das Dateiende ist erreicht!") + QStringLiteral("\r") +
                                    tx(58, "Der Suchtext wurde %s mal ersetzt!").replace(QStringLiteral("%s"), QString::number(anzahl)),
                          shell::mtInformation, QMessageBox::Ok);
    else if (anzahl == 0)
        meldung(tx(56, "Der Suchtext \"%s\" konnte nicht gefunden werden.").replace(QStringLiteral("%s"), such),
                          shell::mtInformation, QMessageBox::Ok);
    TStatus();
    return anzahl;
}

TNotizSuchen* TNotizE::suchDialog(bool ersetzen)
{
    if (suchen_ == nullptr) {
        suchen_ = new TNotizSuchen(this);
        suchen_->setWindowFlag(Qt::Tool);
    }
    suchen_->SetzeModus(ersetzen);
    // A selection becomes the search text.
    const QTextCursor c = richEdit1_->textCursor();
    if (c.hasSelection())
        suchen_->SetzeSuchText(c.selectedText());
    suchen_->move(x() + 180, y() + 15);
    return suchen_;
}

void TNotizE::Suchen1Click()
{
    suchDialog(false);
    suchen_->Weitersuchen = [this] { SucheWeiter(suchen_->SuchText(), suchen_->Optionen()); };
    suchen_->Ersetzen = nullptr;
    suchen_->ZeigeMitFokus();
}

void TNotizE::Textersetzen1Click()
{
    const TAuswahl auswahl = auswahlImDokument();
    ersetzenStart_ = auswahl.Leer() ? -1 : auswahl.Von;
    suchDialog(true);
    suchen_->Weitersuchen = [this] {
        ersetzenStart_ = -1;
        if (SucheWeiter(suchen_->SuchText(), suchen_->Optionen()))
            ersetzenStart_ = auswahlImDokument().Von;
    };
    suchen_->Ersetzen = [this](bool alle) {
        Ersetze(suchen_->SuchText(), suchen_->ErsatzText(), suchen_->Optionen(), alle);
    };
    suchen_->ZeigeMitFokus();
}

void TNotizE::ersetzeAuswahl(const QString& text)
{
    // An insertion of its own: one undo step.
    dok_.Text().NeuerSchritt();
    herbeiUmAuswahl();
    QTextCursor c = richEdit1_->textCursor();
    c.insertText(text);
    richEdit1_->setTextCursor(c);
    dok_.Text().NeuerSchritt();
    richEdit1_->setFocus();
    TStatus();
}

void TNotizE::ToolButton13Click()
{
    if (monthCalendar1_->isVisible()) {
        // Leaving it asks for the date (focus change); without a focus change ask here.
        richEdit1_->setFocus();
        if (monthCalendar1_->isVisible())
            KalenderVerlassen();
        return;
    }
    monthCalendar1_->setSelectedDate(QDate::currentDate());
    monthCalendar1_->show();
    monthCalendar1_->raise();
    monthCalendar1_->setFocus();
}

void TNotizE::KalenderVerlassen()
{
    const QDate datum = monthCalendar1_->selectedDate();
    monthCalendar1_->hide();
    if (meldung(tx(62, "Datum einfügen ?"), shell::mtConfirmation, QMessageBox::Yes | QMessageBox::No) ==
        QMessageBox::Yes)
        ersetzeAuswahl(QStringLiteral(" ") + datum.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" "));
}

void TNotizE::DatumZeitClick()
{
    if (listBoxDatumZeit_->isVisible()) {
        listBoxDatumZeit_->hide();
        return;
    }
    listBoxDatumZeit_->clear();
    listBoxDatumZeit_->addItems(DatumZeitEintraege(QDateTime::currentDateTime(), QLocale()));
    listBoxDatumZeit_->show();
    listBoxDatumZeit_->raise();
    listBoxDatumZeit_->setFocus();
}

void TNotizE::DatumZeitEinfuegen(int eintrag)
{
    listBoxDatumZeit_->hide();
    if (eintrag < 0 || eintrag >= listBoxDatumZeit_->count())
        return;
    ersetzeAuswahl(listBoxDatumZeit_->item(eintrag)->text());
}

void TNotizE::ZeichenT1Click()
{
    TZeichenT tabelle(this);
    tabelle.ZeichensatzSetzen(richEdit1_->currentFont().family());
    tabelle.KopierKnopf()->setText(tx(63, "Einfügen"));
    tabelle.KopierKnopf()->setToolTip(tx(64, "Ausgewählte Zeichen in den Text einfügen"));
    if (tabelle.exec() == QDialog::Accepted) {
        herbeiUmAuswahl();
        richEdit1_->paste();
        richEdit1_->setFocus();
    }
    TStatus();
}

} // namespace veltocam::texttools
