#include "texttools/editor/character_table.h"

#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/placement.h"
#include "texttools/editor/editor_parts.h"

namespace veltocam::texttools {

int ZeichenCodeDerZelle(int spalte, int zeile)
{
    return 32 + 16 * zeile + spalte;
}

QString TastenKombination(int code)
{
    return QStringLiteral("Alt+%1").arg(code, 4, 10, QLatin1Char('0'));
}

namespace {

QString zeichenDesCodes(int code)
{
    return platform::cp1252ZuQString(std::string(1, static_cast<char>(code)));
}

} // namespace

TZeichenT::TZeichenT(QWidget* parent) : QDialog(parent)
{
    // The window has no texts of its own in other languages: it stays German.
    setObjectName(QStringLiteral("ZeichenT"));
    setWindowTitle(QStringLiteral("Zeichen-Tabelle"));
    auto* haupt = new QHBoxLayout(this);
    StringGrid1 = new QTableWidget(14, 16, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setDefaultSectionSize(28);
    StringGrid1->verticalHeader()->setDefaultSectionSize(25);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setCursor(Qt::PointingHandCursor);
    StringGrid1->setFixedSize(16 * 28 + 2, 14 * 25 + 2);
    for (int zeile = 0; zeile < 14; ++zeile)
        for (int spalte = 0; spalte < 16; ++spalte) {
            auto* zelle = new QTableWidgetItem(zeichenDesCodes(ZeichenCodeDerZelle(spalte, zeile)));
            zelle->setTextAlignment(Qt::AlignCenter);
            StringGrid1->setItem(zeile, spalte, zelle);
        }
    haupt->addWidget(StringGrid1);

    auto* rechts = new QVBoxLayout;
    FontComboBox1 = new QFontComboBox(this);
    FontComboBox1->setObjectName(QStringLiteral("FontComboBox1"));
    FontComboBox1->setMaxVisibleItems(15);
    rechts->addWidget(FontComboBox1);
    Edit3 = new QLineEdit(QStringLiteral("A"), this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setReadOnly(true);
    Edit3->setAlignment(Qt::AlignCenter);
    Edit3->setFixedSize(154, 100);
    rechts->addWidget(Edit3);
    Edit4 = new QLineEdit(this);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit4->setReadOnly(true);
    rechts->addWidget(Edit4);
    rechts->addWidget(new QLabel(QStringLiteral("Tastenkombination:"), this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    rechts->addWidget(Edit1);
    rechts->addWidget(new QLabel(QStringLiteral("A&usgewählte Zeichen:"), this));
    Edit2 = new QTextEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setLineWrapMode(QTextEdit::NoWrap);
    Edit2->setFixedHeight(Edit2->fontMetrics().height() * 2);
    Edit2->setAcceptRichText(false);
    rechts->addWidget(Edit2);
    auto* hinzu = new QPushButton(QStringLiteral("&Hinzufügen"), this);
    hinzu->setObjectName(QStringLiteral("Hinzufuegen"));
    OKDatenImp = new QPushButton(QStringLiteral("&Kopieren"), this);
    OKDatenImp->setObjectName(QStringLiteral("OKDatenImp"));
    auto* abbruch = new QPushButton(QStringLiteral("&Abbrechen"), this);
    abbruch->setObjectName(QStringLiteral("AbbruchDatenImp"));
    rechts->addWidget(hinzu);
    rechts->addWidget(OKDatenImp);
    rechts->addWidget(abbruch);
    rechts->addStretch();
    haupt->addLayout(rechts);

    connect(StringGrid1, &QTableWidget::currentCellChanged, this,
            shell::MitBericht(StringGrid1, [this](int zeile, int spalte, int, int) { StringGrid1SelectCell(spalte, zeile); }));
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, shell::MitBericht(StringGrid1, [this](int, int) { HinzufuegenClick(); }));
    connect(FontComboBox1, &QFontComboBox::currentFontChanged, this,
            shell::MitBericht(FontComboBox1, [this](const QFont&) { FontComboBox1Change(); }));
    connect(hinzu, &QPushButton::clicked, this, shell::MitBericht(hinzu, [this] { HinzufuegenClick(); }));
    connect(OKDatenImp, &QPushButton::clicked, this, shell::MitBericht(OKDatenImp, [this] { OKDatenImpClick(); }));
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    shell::SetzeFensterHilfe(this, 9800);

    StringGrid1->setCurrentCell(0, 0);
    FontComboBox1Change();
    StringGrid1SelectCell(0, 0);
}

QString TZeichenT::aktuellesZeichen() const
{
    return zeichenDesCodes(ZeichenCodeDerZelle(std::max(0, StringGrid1->currentColumn()), std::max(0, StringGrid1->currentRow())));
}

void TZeichenT::StringGrid1SelectCell(int spalte, int zeile)
{
    if (spalte < 0 || zeile < 0)
        return;
    const int code = ZeichenCodeDerZelle(spalte, zeile);
    Edit1->setText(TastenKombination(code));
    Edit3->setText(zeichenDesCodes(code));
    Edit4->setText(zeichenDesCodes(code));
}

void TZeichenT::FontComboBox1Change()
{
    QFont schrift = FontComboBox1->currentFont();
    schrift.setPixelSize(16);
    StringGrid1->setFont(schrift);
    QFont gross = FontComboBox1->currentFont();
    gross.setPointSize(48);
    Edit3->setFont(gross);
    Edit2->setFontFamily(FontComboBox1->currentFont().family());
    QTextCharFormat f;
    f.setFontFamilies({FontComboBox1->currentFont().family()});
    QTextCursor alles(Edit2->document());
    alles.select(QTextCursor::Document);
    alles.mergeCharFormat(f);
}

void TZeichenT::ZeichensatzSetzen(const QString& schrift)
{
    FontComboBox1->setCurrentFont(QFont(schrift));
    FontComboBox1Change();
}

void TZeichenT::HinzufuegenClick()
{
    QTextCursor ende(Edit2->document());
    ende.movePosition(QTextCursor::End);
    QTextCharFormat f;
    f.setFontFamilies({FontComboBox1->currentFont().family()});
    ende.insertText(aktuellesZeichen(), f);
}

void TZeichenT::OKDatenImpClick()
{
    if (Edit2->toPlainText().isEmpty())
        HinzufuegenClick();
    // Rich text and plain text, so that the characters keep their font where rich text is
    // pasted.
    TextInZwischenablage(*Edit2->document());
    accept();
}

QString TZeichenT::Tastenkombination() const
{
    return Edit1->text();
}

QString TZeichenT::Gesammelt() const
{
    return Edit2->toPlainText();
}

void TZeichenT::showEvent(QShowEvent* e)
{
    shell::ImEreignis(this, [&] {
        QDialog::showEvent(e);
        shell::FormPositionieren(this, false);
        StringGrid1->setFocus();
    });
}

} // namespace veltocam::texttools
