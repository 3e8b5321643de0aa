/*
 * Puts the texts of the active language into Qt widgets by object name and carries a language
 * switch through the open windows. SetzeSprache stores the new language, exchanges Qt's own
 * translator and then walks the windows; for each, SpracheFormUebersetzen loads the window's
 * resource, visits the objects below it, and a switch event lets the window rebuild the texts its
 * code makes. Lookups pass a bare key, so they depend on the resource loaded just before and on
 * the loader that InitSprachResourcen installs. The active language and that loaded resource are
 * shared state, which makes the order install, load, look up binding.
 */
#include "components/language.h"
#include "components/language_keep.h"
#include "components/number_field_wheel.h"

#include "platform/qt_text.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QLibraryInfo>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTranslator>
#include <QTreeWidget>

#include <optional>

// Stands outside the namespaces because Q_INIT_RESOURCE declares the resource's init function
// where it is used; inside a namespace the name would not link.
static void veltocamSprachResourcenInit()
{
    Q_INIT_RESOURCE(veltocam_lang);
}

namespace veltocam::components {

using platform::cp1252ZuQString;
using platform::qStringZuCp1252;

namespace detail {

// An empty result means the key is missing, which callers take as "keep the present text". Keys
// and values cross between QString and the resource's code page 1252 here.
std::optional<QString> sprachWert(const QString& key)
{
    const auto wert = platform::FindeSprachWert(qStringZuCp1252(key));
    if (!wert)
        return std::nullopt;
    return cp1252ZuQString(*wert);
}

// Sets a non-empty text from the key name + suffix when the resource has it.
template <typename Lesen, typename Setzen>
void sprachTextSetzen(const QString& key, Lesen lesen, Setzen setzen)
{
    // The present text decides: a caption that is empty now stays empty, even when the resource
    // has a text for it.
    if (lesen().isEmpty())
        return;
    if (auto wert = sprachWert(key))
        setzen(*wert);
}

void sprachHint(QWidget* w, const QString& name)
{
    sprachTextSetzen(name + "_Hint", [w] { return w->toolTip(); }, [w](const QString& t) { w->setToolTip(t); });
}

// The order of the casts matters. QAction is no widget and is handled before the widget cast, and
// the list, tree and table widgets are tested before QAbstractItemView, their common base, which
// would otherwise catch them.
void sprachKomponente(QObject* o)
{
    const QString name = o->objectName();
    if (name.isEmpty())
        return;
    if (auto* a = qobject_cast<QAction*>(o)) {
        sprachTextSetzen(name + "_Caption", [a] { return a->text(); }, [a](const QString& t) { a->setText(t); });
        // QAction falls back to its text when it has no tool tip of its own, so an action with a
        // caption passes the test for emptiness here and can receive a hint.
        sprachTextSetzen(name + "_Hint", [a] { return a->toolTip(); }, [a](const QString& t) { a->setToolTip(t); });
        return;
    }
    auto* w = qobject_cast<QWidget*>(o);
    if (!w)
        return; // timers, models and the like
    if (auto* m = qobject_cast<QMenu*>(w)) {
        sprachTextSetzen(name + "_Caption", [m] { return m->title(); }, [m](const QString& t) { m->setTitle(t); });
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        sprachTextSetzen(name + "_Caption", [l] { return l->text(); }, [l](const QString& t) { l->setText(t); });
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        sprachTextSetzen(name + "_Caption", [b] { return b->text(); }, [b](const QString& t) { b->setText(t); });
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        // a frame whose title the code sets from the data (a file's path) keeps it
        if (!g->property(TitelVomCodeEigenschaft).toBool())
            sprachTextSetzen(name + "_Caption", [g] { return g->title(); }, [g](const QString& t) { g->setTitle(t); });
    } else if (auto* d = qobject_cast<QDockWidget*>(w)) {
        sprachTextSetzen(name + "_Caption", [d] { return d->windowTitle(); }, [d](const QString& t) { d->setWindowTitle(t); });
    } else if (auto* tb = qobject_cast<QToolBar*>(w)) {
        sprachTextSetzen(name + "_Caption", [tb] { return tb->windowTitle(); }, [tb](const QString& t) { tb->setWindowTitle(t); });
    } else if (auto* tab = qobject_cast<QTabWidget*>(w)) {
        // the pages' captions are the tab texts
        for (int i = 0; i < tab->count(); ++i) {
            // The key comes from the page's object name, not from the tab widget's; a page without
            // a name keeps its tab text.
            const QString seite = tab->widget(i)->objectName();
            if (!seite.isEmpty())
                sprachTextSetzen(seite + "_Caption", [tab, i] { return tab->tabText(i); },
                                 [tab, i](const QString& t) { tab->setTabText(i, t); });
        }
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (!c->isEditable()) {
            // Remembered as an index because the texts are what changes. The row number ends the
            // key: row 2 of a box named "box" looks up "box_ItemsStrings2".
            const int gewaehlt = c->currentIndex();
            for (int i = 0; i < c->count(); ++i) {
                if (auto wert = sprachWert(name + "_ItemsStrings" + QString::number(i)))
                    c->setItemText(i, *wert);
            }
            c->setCurrentIndex(gewaehlt);
        }
        // Read by property name, so this code needs no knowledge of the history combo box's class;
        // a box without the property yields an invalid value and is passed over. This also runs
        // for editable boxes, whose items are left alone above.
        const QVariant entfernen = c->property("RemoveItemCaption");
        if (entfernen.isValid() && !entfernen.toString().isEmpty()) {
            if (auto wert = sprachWert(name + "_RemoveItemCaption"))
                c->setProperty("RemoveItemCaption", *wert);
        }
    } else if (auto* lw = qobject_cast<QListWidget*>(w)) {
        const int gewaehlt = lw->currentRow();
        for (int i = 0; i < lw->count(); ++i) {
            if (auto wert = sprachWert(name + "_ItemsStrings" + QString::number(i)))
                lw->item(i)->setText(*wert);
        }
        lw->setCurrentRow(gewaehlt);
    } else if (auto* tw = qobject_cast<QTreeWidget*>(w)) {
        for (int i = 0; i < tw->columnCount(); ++i) {
            if (auto wert = sprachWert(name + "_ColumnsWideText" + QString::number(i)))
                tw->headerItem()->setText(i, *wert);
        }
    } else if (auto* tt = qobject_cast<QTableWidget*>(w)) {
        for (int i = 0; i < tt->columnCount(); ++i) {
            if (auto wert = sprachWert(name + "_ColumnsWideText" + QString::number(i))) {
                // A table column has no header item until one is set, so a missing one is created;
                // the table takes ownership of it.
                if (auto* kopf = tt->horizontalHeaderItem(i))
                    kopf->setText(*wert);
                else
                    tt->setHorizontalHeaderItem(i, new QTableWidgetItem(*wert));
            }
        }
    } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
        // views with their own models take the column titles through the header data, except
        // the file browser's views, which title their columns themselves
        QAbstractItemModel* m = v->model();
        // a view that titles its columns itself does so after the window's texts (below)
        if (m != nullptr && !v->property(EigeneSpaltenTitelEigenschaft).toBool()) {
            // A model that does not accept header data returns false from setHeaderData and keeps
            // its titles.
            for (int i = 0; i < m->columnCount(); ++i) {
                if (auto wert = sprachWert(name + "_ColumnsWideText" + QString::number(i)))
                    m->setHeaderData(i, Qt::Horizontal, *wert);
            }
        }
    }
    // Reached by each named widget whatever branch it took above, so a widget without a caption
    // can still get its tool tip.
    sprachHint(w, name);
}

bool istFormular(QWidget* w)
{
    // A window without a name has no resource to look for. An MDI subwindow is just the frame; the
    // widget inside it is the one that counts.
    if (w->objectName().isEmpty() || qobject_cast<QMenu*>(w) || qobject_cast<QMdiSubWindow*>(w))
        return false;
    const auto typ = w->windowType();
    return typ != Qt::Popup && typ != Qt::ToolTip && typ != Qt::SplashScreen;
}

// The open windows: top-level windows and the windows inside MDI areas, in that order.
QList<QWidget*> alleFormulare()
{
    // The search for MDI areas also runs below top-level windows that do not count themselves, so
    // their inner windows are still found.
    QList<QWidget*> liste;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (istFormular(w))
            liste.append(w);
        for (QMdiArea* mdi : w->findChildren<QMdiArea*>()) {
            for (QMdiSubWindow* sub : mdi->subWindowList()) {
                if (sub->widget() && istFormular(sub->widget()))
                    liste.append(sub->widget());
            }
        }
    }
    return liste;
}

QString sprachTextVonName(const QString& name, int n, const QString& deutsch)
{
    // German is the wording in the code, so nothing is loaded or looked up for it.
    if (AktSprache == platform::SpracheDeutsch)
        return deutsch;
    InitSprachResourcen();
    // Must directly precede the lookup: a key such as "Text3" names no module, so the loaded
    // resource alone decides whose text 3 is found.
    platform::LadeSprachResource(platform::FormNameOhneIndex(qStringZuCp1252(name)) + "_PAS");
    if (deutsch.isEmpty())
        return deutsch;
    auto wert = sprachWert("Text" + QString::number(n));
    return wert ? *wert : deutsch;
}

} // namespace detail

SprachUmschaltenEvent::SprachUmschaltenEvent(int wParam, int lParam)
    : QEvent(typ()), wParam_(wParam), lParam_(lParam)
{
}

// registerEventType treats the number as a wish and returns another one if it is taken. Compare
// with typ(), not with a fixed number; the static keeps the registration to a single one.
QEvent::Type SprachUmschaltenEvent::typ()
{
    // WM_USER + 199 in the product's numbering
    static const auto typ = static_cast<QEvent::Type>(QEvent::registerEventType(QEvent::User + 199));
    return typ;
}

// The registered type number identifies the class, so a static_cast is enough. Null gives nullptr,
// and the result points at the event itself, so it must not outlive it.
const SprachUmschaltenEvent* SprachUmschaltenEvent::aus(const QEvent* e)
{
    return e && e->type() == typ() ? static_cast<const SprachUmschaltenEvent*>(e) : nullptr;
}

void InitSprachResourcen()
{
    static bool erledigt = false;
    if (erledigt)
        return;
    erledigt = true;
    // The resources are registered before the loader exists, since the loader opens its files
    // under ":/lang/".
    veltocamSprachResourcenInit();
    platform::SetzeSprachResourceLader([](const std::string& name) -> std::optional<std::string> {
        // Resource paths are case-sensitive and the files have lower-case names, so "HauptF_DFM"
        // becomes ":/lang/hauptf_dfm.txt". A file that cannot be opened is reported as no
        // resource.
        QFile datei(":/lang/" + QString::fromLatin1(name.c_str()).toLower() + ".txt");
        if (!datei.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray bytes = datei.readAll();
        // The bytes are passed on undecoded; sprachWert converts the single value it finds.
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    });
}

QString GetSprachText(const QObject* fenster, int n, const QString& deutsch)
{
    return detail::sprachTextVonName(fenster ? fenster->objectName() : QString(), n, deutsch);
}

QString GetSprachTextUnit(const QString& modulName, int n, const QString& deutsch)
{
    return detail::sprachTextVonName(modulName, n, deutsch);
}

// The addition is stored as well as shown, so that a translation can cut it off and put it back.
// Each call appends, but just the latest addition is remembered.
void SetzeTitelZusatz(QWidget* fenster, const QString& zusatz)
{
    fenster->setWindowTitle(fenster->windowTitle() + zusatz);
    fenster->setProperty(TitelZusatzEigenschaft, zusatz);
}

void SpracheFormUebersetzen(QWidget* fenster, bool neuZeichnen)
{
    if (!fenster)
        return;
    InitSprachResourcen();
    const QString name = fenster->objectName();
    platform::LadeSprachResource(platform::FormNameOhneIndex(qStringZuCp1252(name)) + "_DFM");
    // the window's own caption: its full name, so a further instance keeps its caption; the
    // caption's addition (the running window number) stays behind the translated caption
    const QString zusatz = fenster->property(TitelZusatzEigenschaft).toString();
    // With the title "Bild [2]" and the addition " [2]", the reader returns "Bild", and the setter
    // writes the translated caption followed by " [2]". If nothing but the addition is there, the
    // caption counts as empty and stays.
    detail::sprachTextSetzen(
        name + "_Caption",
        [fenster, zusatz] {
            const QString titel = fenster->windowTitle();
            return !zusatz.isEmpty() && titel.endsWith(zusatz) ? titel.left(titel.size() - zusatz.size()) : titel;
        },
        [fenster, zusatz](const QString& t) { fenster->setWindowTitle(t + zusatz); });
    // Searches for QObject instead of QWidget so that actions are reached too.
    for (QObject* o : fenster->findChildren<QObject*>())
        detail::sprachKomponente(o);
    // Views that title their columns themselves, from texts of their own (another resource).
    for (QAbstractItemView* v : fenster->findChildren<QAbstractItemView*>())
        if (v->property(EigeneSpaltenTitelEigenschaft).toBool() && v->metaObject()->indexOfMethod("SprachTexte()") >= 0)
            QMetaObject::invokeMethod(v, "SprachTexte");
    if (neuZeichnen)
        fenster->update();
}

namespace {
constexpr const char* SpracheBehaltenEigenschaft = "veltocamSpracheBehalten";
} // namespace

// Exempts the window from retranslation on a switch. It still gets the switch event, and the
// translation at its creation does not look at this mark.
void SpracheBeibehalten(QWidget* fenster)
{
    fenster->setProperty(SpracheBehaltenEigenschaft, true);
}

void SpracheAlleFormulare()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor in its destructor, so the wait cursor also goes away when a handler
    // throws.
    struct CursorZurueck {
        ~CursorZurueck() { QApplication::restoreOverrideCursor(); }
    } zurueck;
    for (QWidget* fenster : detail::alleFormulare()) {
        if (!fenster->property(SpracheBehaltenEigenschaft).toBool())
            SpracheFormUebersetzen(fenster, false);
        // Sent after the translation, so that texts the window's handler builds are not
        // overwritten by those of the resource.
        SprachUmschaltenEvent e(SprachWParamUmgeschaltet);
        QCoreApplication::sendEvent(fenster, &e);
        fenster->update();
    }
}

void QtSpracheAnwenden()
{
    // One translator for Qt's own texts, German while German is active; English is Qt's own.
    static QTranslator* qtDeutsch = nullptr;
    if (QCoreApplication::instance() == nullptr)
        return;
    const bool deutsch = AktSprache == platform::SpracheDeutsch;
    if (deutsch && qtDeutsch == nullptr) {
        auto* t = new QTranslator(QCoreApplication::instance());
        // When loading fails the pointer stays null, so Qt's texts remain English and the next
        // call tries again.
        if (!t->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete t;
            return;
        }
        QCoreApplication::installTranslator(t);
        qtDeutsch = t;
    } else if (!deutsch && qtDeutsch != nullptr) {
        QCoreApplication::removeTranslator(qtDeutsch);
        delete qtDeutsch;
        qtDeutsch = nullptr;
    }
}

void SetzeSprache(int sprache)
{
    if (sprache == AktSprache || (sprache != platform::SpracheDeutsch && sprache != platform::SpracheEnglisch))
        return;
    // Set before the two calls below because both work from the active language.
    AktSprache = sprache;
    QtSpracheAnwenden();
    SpracheAlleFormulare();
}

void SpracheBeimErzeugen(QWidget* fenster)
{
    // Every window passes here as it is created: the wheel rule of the number fields and the
    // combo boxes starts with the first one.
    FelderNurMitFokusAmRad();
    // Handled before sendEvent returns, so the window's components must already exist and have
    // their names.
    SprachUmschaltenEvent e(SprachWParamErzeugt);
    QCoreApplication::sendEvent(fenster, &e);
}

bool SprachUmschaltenVorbereiten(QWidget* fenster, const SprachUmschaltenEvent& e)
{
    if (e.WParam() != SprachWParamUmgeschaltet && e.WParam() != SprachWParamErzeugt)
        return false;
    // On a switch SpracheAlleFormulare has already dealt with the translation, and a new window is
    // designed in German, so just a new window under another language needs translating here.
    if (e.WParam() == SprachWParamErzeugt && AktSprache != platform::SpracheDeutsch)
        SpracheFormUebersetzen(fenster, false);
    return true;
}

} // namespace veltocam::components
