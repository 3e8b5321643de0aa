#include "contour/window/contour_window_template_page.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace veltocam::contour {

TTextVorlagen::TTextVorlagen(QWidget* seite, QObject* eltern) : QObject(eltern)
{
    setObjectName(QStringLiteral("TextVorlagen"));
    seiten_ = new QTabWidget;
    seiten_->setObjectName(QStringLiteral("PageControlTextblock"));
    seite->layout()->addWidget(seiten_);
    static constexpr std::array<const char*, TextVorlagenAnzahl> namen = {
        "Memo1KopfAktuell",      "Memo1Kopf",             "Memo1Haupt", "Memo1Fuss", "Memo1Werkz",
        "Memo1Planfr",           "Memo1Schriftfeld",      "Memo1BeschriftungKopf",
        "Memo1BeschriftungFuss", "MemoVorRX",             "MemoVorRY",  "MemoVorG0", "MemoNachG0"};
    for (std::size_t i = 0; i < namen.size(); ++i) {
        const char* name = namen[i];
        auto* m = new QPlainTextEdit;
        m->setObjectName(QString::fromLatin1(name));
        m->setLineWrapMode(QPlainTextEdit::NoWrap);
        memos_[i] = m;
        seiten_->addTab(m, QString::fromLatin1(name).mid(name[4] == '1' ? 5 : 4));
    }
    connect(seiten_, &QTabWidget::currentChanged, this, &TTextVorlagen::SeiteGewechselt);
}

QPlainTextEdit* TTextVorlagen::Memo(TTextVorlage vorlage) const
{
    return memos_[static_cast<std::size_t>(vorlage)];
}

bool TTextVorlagen::IstVorlage(const QObject* o) const
{
    return o != nullptr && std::find(memos_.begin(), memos_.end(), o) != memos_.end();
}

bool TTextVorlagen::IstKopf(const QObject* o) const
{
    return o != nullptr && (o == Memo(TTextVorlage::Kopf) || o == Memo(TTextVorlage::KopfAktuell));
}

QString TTextVorlagen::Text(TTextVorlage vorlage) const { return Memo(vorlage)->toPlainText(); }
void TTextVorlagen::TextSetzen(TTextVorlage vorlage, const QString& text) { Memo(vorlage)->setPlainText(text); }
bool TTextVorlagen::Geaendert(TTextVorlage vorlage) const { return Memo(vorlage)->document()->isModified(); }
void TTextVorlagen::GeaendertSetzen(TTextVorlage vorlage, bool geaendert)
{
    Memo(vorlage)->document()->setModified(geaendert);
}
void TTextVorlagen::Fokus(TTextVorlage vorlage) { Memo(vorlage)->setFocus(); }

QWidget* TTextVorlagen::KopfSeiteBauen(QLabel* label)
{
    QPlainTextEdit* aktuell = Memo(TTextVorlage::KopfAktuell);
    QPlainTextEdit* vorlage = Memo(TTextVorlage::Kopf);
    if (seiten_->indexOf(aktuell) < 0 || seiten_->indexOf(vorlage) < 0)
        return nullptr;
    const int stelle = std::min(seiten_->indexOf(aktuell), seiten_->indexOf(vorlage));
    seiten_->removeTab(seiten_->indexOf(aktuell));
    seiten_->removeTab(seiten_->indexOf(vorlage));
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("TabSheetTextKopf"));
    auto* reihe = new QBoxLayout(QBoxLayout::TopToBottom, seite);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(2);
    auto* unten = new QWidget;
    auto* spalte = new QVBoxLayout(unten);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    spalte->addWidget(label);
    spalte->addWidget(vorlage, 1);
    reihe->addWidget(aktuell, 1);
    reihe->addWidget(unten, 1);
    // Pages taken off a tab widget stay hidden.
    aktuell->show();
    vorlage->show();
    seiten_->insertTab(stelle, seite, QStringLiteral("Kopf"));
    kopfSeite_ = seite;
    // The head page opened from its tab gives the current head the focus.
    connect(seiten_->tabBar(), &QTabBar::tabBarClicked, this, [this, aktuell](int index) {
        QWidget* s = seiten_->widget(index);
        if (s && (s == aktuell || s->isAncestorOf(aktuell))) {
            seiten_->setCurrentIndex(index);
            aktuell->setFocus(Qt::MouseFocusReason);
        }
    });
    return seite;
}

void TTextVorlagen::KopfSeiteZeigen()
{
    if (kopfSeite_ && seiten_->isAncestorOf(kopfSeite_))
        seiten_->setCurrentWidget(kopfSeite_);
}

QPlainTextEdit* TTextVorlagen::GezeigtesMemo(QPlainTextEdit* zuletzt) const
{
    QWidget* seite = seiten_->currentWidget();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(seite))
        return memo;
    if (seite) {
        if (zuletzt && seite->isAncestorOf(zuletzt))
            return zuletzt;
        QPlainTextEdit* kopf = Memo(TTextVorlage::Kopf);
        return seite->isAncestorOf(kopf) ? kopf : nullptr;
    }
    return nullptr;
}

} // namespace veltocam::contour
