/*
 * Keeps one text memo on a tab page and routes the window's access to it. The memo itself holds
 * the state: its document's modified flag tells whether the text was changed, its tooltip carries
 * the file name. Loading, showing and clearing reset the flag, while typed or inserted text sets
 * it.
 */
#include "contour/window/contour_window_memo_page.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace veltocam::contour {

TMemoSeite::TMemoSeite(const char* seitenName, const char* memoName, QObject* eltern) : QObject(eltern)
{
    // Created without a parent: the page belongs to whatever it is later added to, not to this
    // object.
    seite_ = new QWidget;
    seite_->setObjectName(QString::fromLatin1(seitenName));
    auto* layout = new QVBoxLayout(seite_);
    memo_ = new QPlainTextEdit;
    memo_->setObjectName(QString::fromLatin1(memoName));
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(memo_);
    connect(memo_, &QPlainTextEdit::modificationChanged, this, &TMemoSeite::GeaendertUmgeschaltet);
}

void TMemoSeite::DateiTextZeigen(const QString& text, const QString& datei)
{
    memo_->setPlainText(text);
    memo_->setToolTip(datei);
    memo_->document()->setModified(false);
}

// The tooltip stays, so DateiName still returns the former name until DateiNameSetzen is called.
void TMemoSeite::TextZeigen(const QString& text)
{
    memo_->setPlainText(text);
    memo_->document()->setModified(false);
}

void TMemoSeite::Leeren()
{
    memo_->clear();
    memo_->document()->setModified(false);
}

QString TMemoSeite::Text() const { return memo_->toPlainText(); }
bool TMemoSeite::Geaendert() const { return memo_->document()->isModified(); }
void TMemoSeite::Unveraendert() { memo_->document()->setModified(false); }
QString TMemoSeite::DateiName() const { return memo_->toolTip(); }
void TMemoSeite::DateiNameSetzen(const QString& datei) { memo_->setToolTip(datei); }
// Also false while the page lies behind another tab, since Qt counts hidden parents.
bool TMemoSeite::MemoSichtbar() const { return memo_->isVisible(); }
void TMemoSeite::MemoZeigen() { memo_->show(); }
void TMemoSeite::Fokus() { memo_->setFocus(); }
QFont TMemoSeite::Schrift() const { return memo_->font(); }
int TMemoSeite::ZeilenAnzahl() const { return memo_->blockCount(); }
int TMemoSeite::AktuelleZeile() const { return memo_->textCursor().blockNumber(); }
void TMemoSeite::Einfuegen(const QString& text) { memo_->insertPlainText(text); }

bool TMemoSeite::ZeileMarkieren(int zeile)
{
    // With three lines, 0 to 2 are valid; 3 gives an invalid block and leaves the cursor alone.
    const QTextBlock block = memo_->document()->findBlockByNumber(zeile);
    if (!block.isValid())
        return false;
    QTextCursor c(block);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    memo_->setTextCursor(c);
    return true;
}

void TMemoSeite::WerkzeugEinfuegen(QWidget* knopf, QWidget* ansicht)
{
    // The cast relies on the constructor's QVBoxLayout.
    auto* l = static_cast<QVBoxLayout*>(seite_->layout());
    l->insertWidget(0, knopf, 0, Qt::AlignLeft);
    l->addWidget(ansicht);
}

TDXFSeite::TDXFSeite(QObject* eltern) : TMemoSeite("TabSheetDXF", "Memo1DXF", eltern)
{
    setObjectName(QStringLiteral("DXFSeite"));
}

} // namespace veltocam::contour
