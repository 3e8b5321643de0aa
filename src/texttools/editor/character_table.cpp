#include "texttools/editor/character_table.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "components/font_combo.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/help_window.h"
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
    // The window has no texts of its own in other languages: it stays German; only a caller's
    // relabelling of the copy button follows the language.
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
    FontComboBox1 = new components::TFontComboBox(this);
    FontComboBox1->setObjectName(QStringLiteral("FontComboBox1"));
    FontComboBox1->setMaxVisibleItems(15);
    SchriftImKasten(*FontComboBox1, QStringLiteral("MS Sans Serif"));
    rechts->addWidget(FontComboBox1);
    Edit3 = new QLineEdit(QStringLiteral("A"), this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setReadOnly(true);
    Edit3->setAlignment(Qt::AlignCenter);
    Edit3->setFixedSize(154, 100);
    rechts->addWidget(Edit3);
    // the current character in the standard font, whatever the chosen one
    const auto grau = [](QLineEdit* feld) {
        QPalette p = feld->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Window));
        feld->setPalette(p);
    };
    Edit4 = new QLineEdit(this);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit4->setReadOnly(true);
    Edit4->setFont(QFont(QStringLiteral("MS Sans Serif")));
    grau(Edit4);
    rechts->addWidget(Edit4);
    auto* tastenLabel = new QLabel(QStringLiteral("Tastenkombination:"), this);
    tastenLabel->setObjectName(QStringLiteral("Label1"));
    rechts->addWidget(tastenLabel);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    grau(Edit1);
    rechts->addWidget(Edit1);
    // the label's "&" marks its key (Alt+U) for the field below, so it needs that field
    auto* gesammeltLabel = new QLabel(QStringLiteral("A&usgewählte Zeichen:"), this);
    gesammeltLabel->setObjectName(QStringLiteral("Label2"));
    rechts->addWidget(gesammeltLabel);
    Edit2 = new QTextEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setLineWrapMode(QTextEdit::NoWrap);
    Edit2->setFixedHeight(Edit2->fontMetrics().height() * 2);
    Edit2->setAcceptRichText(false);
    rechts->addWidget(Edit2);
    gesammeltLabel->setBuddy(Edit2);
    tastenLabel->setBuddy(Edit1);
    auto* hinzu = new QPushButton(QStringLiteral("&Hinzufügen"), this);
    hinzu->setObjectName(QStringLiteral("Hinzufuegen"));
    OKDatenImp = new QPushButton(QStringLiteral("&Kopieren"), this);
    OKDatenImp->setObjectName(QStringLiteral("OKDatenImp"));
    auto* abbruch = new QPushButton(QStringLiteral("&Abbrechen"), this);
    abbruch->setObjectName(QStringLiteral("AbbruchDatenImp"));
    rechts->addWidget(hinzu);
    rechts->addWidget(OKDatenImp);
    abbruch->setShortcut(Qt::Key_Escape);
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    hilfe->setObjectName(QStringLiteral("BitBtn1"));
    rechts->addWidget(abbruch);
    rechts->addWidget(hilfe);
    rechts->addStretch();
    haupt->addLayout(rechts);

    // Help contexts; a right click on any of these offers its page.
    for (const auto& [feld, kontext] : std::initializer_list<std::pair<QWidget*, int>>{
             {hinzu, 9803}, {OKDatenImp, 9802}, {abbruch, 9801}, {hilfe, 9800}, {StringGrid1, 9804}, {Edit3, 9804},
             {Edit2, 9805}, {FontComboBox1, 9806}, {Edit1, 9807}, {Edit4, 9807}}) {
        feld->setProperty("HelpContext", kontext);
        feld->installEventFilter(this);
    }
    StringGrid1->viewport()->installEventFilter(this);
    Edit2->viewport()->installEventFilter(this);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* direkthilfe = PopupMenu1->addAction(QStringLiteral("Direkthilfe"));
    direkthilfe->setObjectName(QStringLiteral("Direkthilfe1"));
    connect(direkthilfe, &QAction::triggered, this,
            shell::MitBericht(direkthilfe, [this] { shell::HilfeKontextOeffnen(DirekthilfeKontext()); }));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    QAction* schriftHilfe = PopupMenu2->addAction(QStringLiteral("Direkthilfe"));
    schriftHilfe->setObjectName(QStringLiteral("MenuItem1"));
    connect(schriftHilfe, &QAction::triggered, this,
            shell::MitBericht(schriftHilfe, [] { shell::HilfeKontextOeffnen(9806); }));
    connect(hilfe, &QPushButton::clicked, this, shell::MitBericht(hilfe, [] { shell::HilfeKontextOeffnen(9800); }));

    connect(StringGrid1, &QTableWidget::currentCellChanged, this,
            shell::MitBericht(StringGrid1, [this](int zeile, int spalte, int, int) { StringGrid1SelectCell(spalte, zeile); }));
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, shell::MitBericht(StringGrid1, [this](int, int) { HinzufuegenClick(); }));
    connect(FontComboBox1, &QComboBox::activated, this, shell::MitBericht(FontComboBox1, [this](int) {
        FontComboBox1->MoveSelectedToTop();
        FontComboBox1Change();
    }));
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
    QFont schrift(FontComboBox1->SelectedFontName());
    schrift.setPixelSize(16);
    StringGrid1->setFont(schrift);
    QFont gross(FontComboBox1->SelectedFontName());
    gross.setPointSize(48);
    Edit3->setFont(gross);
    Edit2->setFontFamily(FontComboBox1->SelectedFontName());
    QTextCharFormat f;
    f.setFontFamilies({FontComboBox1->SelectedFontName()});
    QTextCursor alles(Edit2->document());
    alles.select(QTextCursor::Document);
    alles.mergeCharFormat(f);
}

void TZeichenT::ZeichensatzSetzen(const QString& schrift)
{
    // the caller's font by its own name, so that the characters keep it when pasted
    FontComboBox1->SetSelectedFontName(schrift);
    FontComboBox1Change();
}

void TZeichenT::HinzufuegenClick()
{
    QTextCursor ende(Edit2->document());
    ende.movePosition(QTextCursor::End);
    QTextCharFormat f;
    f.setFontFamilies({FontComboBox1->SelectedFontName()});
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

int TZeichenT::DirekthilfeKontext() const
{
    for (QWidget* w = focusWidget(); w != nullptr && w != this; w = w->parentWidget())
        if (const QVariant v = w->property("HelpContext"); v.isValid())
            return v.toInt();
    return 9800;
}

void TZeichenT::StringGrid1ContextPopup(QWidget* feld, const QPoint& global)
{
    feld->setFocus(Qt::MouseFocusReason);
    (feld == FontComboBox1 ? PopupMenu2 : PopupMenu1)->popup(global);
}

bool TZeichenT::eventFilter(QObject* objekt, QEvent* e)
{
    bool behandelt = false;
    shell::ImEreignis(this, [&] {
        if (e->type() == QEvent::ContextMenu) {
            // the scroll areas' right clicks arrive at their viewports
            auto* feld = qobject_cast<QWidget*>(objekt);
            if (feld == StringGrid1->viewport() || feld == Edit2->viewport())
                feld = feld->parentWidget();
            if (feld != nullptr && feld->property("HelpContext").isValid()) {
                StringGrid1ContextPopup(feld, static_cast<QContextMenuEvent*>(e)->globalPos());
                behandelt = true;
            }
        } else if (objekt == FontComboBox1 && e->type() == QEvent::KeyPress) {
            const int taste = static_cast<QKeyEvent*>(e)->key();
            if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
                FontComboBox1Change();
                StringGrid1->setFocus();
                behandelt = true;
            }
        }
    });
    return behandelt || QDialog::eventFilter(objekt, e);
}

void TZeichenT::contextMenuEvent(QContextMenuEvent* e)
{
    // the labels and the free space offer nothing
    e->accept();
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
