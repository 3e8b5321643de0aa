/*
 * Keeps the entries of a combo box in an ini file and holds typed text to existing items when free
 * editing is off. TMruRegIniFile opens its store at the first access and turns registry-like keys
 * into section names. The box loads its list when shown or entered; a focus handler shared by the
 * boxes calls Betreten and Verlassen, and leaving after a change puts the text at the top through
 * AddToMru. User changes run through Geaendert, which records the last accepted text, while
 * imAendern_ keeps the box's own corrections from being taken for new ones.
 */
#include "components/history_combo.h"

#include "components/language.h"
#include "platform/ini_file.h"
#include "platform/program_paths.h"
#include "platform/qt_text.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

#include <system_error>

namespace veltocam::components {

using platform::cp1252ZuQString;
using platform::qStringZuCp1252;

namespace {

// The current user's root yields an empty name, so its keys stand in the file without a prefix;
// the other roots put their name in front and stay apart from it.
const char* wurzelName(TMruRegIniFile::TRegKey key)
{
    switch (key) {
    case TMruRegIniFile::hkeyClassesRoot:
        return "HKEY_CLASSES_ROOT";
    case TMruRegIniFile::hkeyLocalMachine:
        return "HKEY_LOCAL_MACHINE";
    case TMruRegIniFile::hkeyUsers:
        return "HKEY_USERS";
    case TMruRegIniFile::hkeyPerformanceData:
        return "HKEY_PERFORMANCE_DATA";
    case TMruRegIniFile::hkeyCurrentConfig:
        return "HKEY_CURRENT_CONFIG";
    case TMruRegIniFile::hkeyDynData:
        return "HKEY_DYN_DATA";
    case TMruRegIniFile::hkeyCurrentUser:
        break;
    }
    return "";
}

} // namespace

TMruRegIniFile::~TMruRegIniFile() = default;

// The setters just mark the store as changed. The next read or write opens it, so path, type and
// root can be set in any order.
void TMruRegIniFile::SetPath(const QString& path)
{
    path_ = path;
    dirty_ = true;
}

void TMruRegIniFile::SetPathType(TPathType typ)
{
    pathType_ = typ;
    dirty_ = true;
}

void TMruRegIniFile::SetRegKey(TRegKey key)
{
    regKey_ = key;
    dirty_ = true;
}

// Stores of the registry type share this one file and are told apart by their section names.
std::filesystem::path TMruRegIniFile::RegistryDatei()
{
    return platform::EinstellungsOrdner() / "registry.ini";
}

// Runs at the start of each access and does nothing while the open store still fits the settings.
// dirty_ is cleared last, so if opening throws, the next access tries again.
void TMruRegIniFile::Oeffnen()
{
    if (!dirty_ && datei_)
        return;
    datei_.reset();
    if (pathType_ == ptRegistry) {
        // The default is written into path_ and stays there; a later change of the path type does
        // not choose a new one.
        if (path_.isEmpty()) {
            QString titel = QCoreApplication::applicationName();
            if (titel.isEmpty())
                titel = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
            path_ = QStringLiteral("\\Software\\Temp\\") + titel;
        }
        // Backslashes at both ends go, so "\Software\Temp\Prog" becomes "Software\Temp\Prog", and
        // with the local machine root "HKEY_LOCAL_MACHINE\Software\Temp\Prog".
        QString schluessel = path_;
        while (schluessel.startsWith(QChar('\\')))
            schluessel.remove(0, 1);
        while (schluessel.endsWith(QChar('\\')))
            schluessel.chop(1);
        const QString wurzel = QString::fromLatin1(wurzelName(regKey_));
        schluessel_ = wurzel.isEmpty() ? schluessel : wurzel + QChar('\\') + schluessel;
        const auto datei = RegistryDatei();
        // The error code overload does not throw when the folder cannot be made; the store is
        // opened in either case.
        std::error_code fehler;
        std::filesystem::create_directories(datei.parent_path(), fehler);
        datei_ = std::make_unique<platform::IniDatei>(datei);
    } else {
        if (path_.isEmpty()) {
            const QFileInfo programm(QCoreApplication::applicationFilePath());
            // The default file lies beside the program under its name: /opt/prog/prog gives
            // /opt/prog/prog.ini.
            path_ = programm.path() + QChar('/') + programm.completeBaseName() + QStringLiteral(".ini");
        }
        // An empty key tells abschnitt to use section names unchanged.
        schluessel_.clear();
        datei_ = std::make_unique<platform::IniDatei>(std::filesystem::path(path_.toStdString()));
    }
    dirty_ = false;
}

// Puts the key in front of the section: "Software\X" and "Files" give "Software\X\Files", and an
// empty section means the key itself. schluessel_ is set by Oeffnen, so that has to run first.
std::string TMruRegIniFile::abschnitt(const QString& section) const
{
    if (schluessel_.isEmpty())
        return qStringZuCp1252(section);
    return qStringZuCp1252(section.isEmpty() ? schluessel_ : schluessel_ + QChar('\\') + section);
}

std::int32_t TMruRegIniFile::ReadInteger(const QString& section, const QString& name, std::int32_t vorgabe)
{
    Oeffnen();
    return datei_->ReadInteger(abschnitt(section), qStringZuCp1252(name), vorgabe);
}

QString TMruRegIniFile::ReadString(const QString& section, const QString& name, const QString& vorgabe)
{
    Oeffnen();
    return cp1252ZuQString(datei_->ReadString(abschnitt(section), qStringZuCp1252(name), qStringZuCp1252(vorgabe)));
}

void TMruRegIniFile::WriteInteger(const QString& section, const QString& name, std::int32_t wert)
{
    Oeffnen();
    datei_->WriteInteger(abschnitt(section), qStringZuCp1252(name), wert);
}

void TMruRegIniFile::WriteString(const QString& section, const QString& name, const QString& wert)
{
    Oeffnen();
    datei_->WriteString(abschnitt(section), qStringZuCp1252(name), qStringZuCp1252(wert));
}

void TMruRegIniFile::DeleteKey(const QString& section, const QString& name)
{
    Oeffnen();
    datei_->DeleteKey(abschnitt(section), qStringZuCp1252(name));
}

// NoInsert keeps Qt from adding typed text on Enter; AddToMru decides what enters the list.
// activated is sent for the user's choices and not for setCurrentIndex, so loading or restoring a
// selection does not count as a change.
TCComboBox::TCComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    removeItemCaption_ =
        GetSprachTextUnit(QStringLiteral("Komponenten"), 4, QStringLiteral("&Eintrag aus Liste entfernen"));
    removeAllItemCaption_ =
        GetSprachTextUnit(QStringLiteral("Komponenten"), 5, QStringLiteral("&Alle Einträge aus Liste entfernen"));
    EditAnbinden();
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] { Geaendert(); });
    // One focus handler serves the boxes of an application object. The QPointer empties when that
    // object is destroyed, so a later one is connected anew.
    static QPointer<QCoreApplication> verbunden;
    if (verbunden != QCoreApplication::instance()) {
        verbunden = QCoreApplication::instance();
        connect(qApp, &QApplication::focusChanged, qApp, &TCComboBox::FokusGewechselt);
    }
}

// Has to run once for each new line edit. A second run on the same one would connect a second call
// of Geaendert. textEdited reports typing, not setText, so text set by the program passes
// unnoticed.
void TCComboBox::EditAnbinden()
{
    if (QLineEdit* edit = lineEdit()) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this] { Geaendert(); });
        edit->setAlignment(ausrichtung_ | Qt::AlignVCenter);
    }
    CompleterAnwenden();
}

TCComboBox::~TCComboBox() = default;

void TCComboBox::SetAlignment(Qt::Alignment a)
{
    // Remembered even without a line edit, so that EditAnbinden can apply it to a later one.
    ausrichtung_ = a;
    if (lineEdit())
        lineEdit()->setAlignment(a | Qt::AlignVCenter);
}

void TCComboBox::SetAutoCompleteOptions(unsigned optionen)
{
    optionen_ = optionen;
    CompleterAnwenden();
}

void TCComboBox::CompleterAnwenden()
{
    if (!isEditable())
        return;
    // Setting no completer also takes away the one Qt gives an editable box by default.
    if (optionen_ == 0) {
        setCompleter(nullptr);
        return;
    }
    // Works on the box's own model, so entries added or removed later are completed without a new
    // completer.
    auto* vervollstaendigen = new QCompleter(model(), this);
    vervollstaendigen->setCompletionColumn(modelColumn());
    vervollstaendigen->setCaseSensitivity(Qt::CaseInsensitive);
    vervollstaendigen->setCompletionMode((optionen_ & acoAutoSuggest) ? QCompleter::PopupCompletion
                                                                       : QCompleter::InlineCompletion);
    if (optionen_ & (acoSearch | acoWordFilter | acoNoPrefixFiltering))
        vervollstaendigen->setFilterMode(Qt::MatchContains);
    setCompleter(vervollstaendigen);
}

void TCComboBox::SetDropDownWidth(int breite)
{
    if (breite == dropDownWidth_)
        return;
    dropDownWidth_ = breite;
    // This is a minimum: the list is still as wide as the box where the box is wider. Negative
    // widths count as 0.
    view()->setMinimumWidth(std::max(0, breite));
}

// Needs a store (a path or a ready MruRegIniFile), a section and an ID. Without them loading,
// saving, adding and removing do nothing and the box is an ordinary combo box.
bool TCComboBox::HistoryKonfiguriert() const
{
    return (!MruPath.isEmpty() || MruRegIniFile) && !MruSection.isEmpty() && !MruID.isEmpty();
}

// Runs f on the box's own store if there is one, otherwise on a temporary registry store for
// MruPath that lives for this call. An exception ends f where it stands, so a list may stay partly
// loaded.
template <typename F>
void TCComboBox::mitSpeicher(F&& f)
{
    if (!HistoryKonfiguriert())
        return;
    try {
        if (MruRegIniFile) {
            f(*MruRegIniFile);
            return;
        }
        TMruRegIniFile speicher;
        speicher.SetPathType(TMruRegIniFile::ptRegistry);
        speicher.SetPath(MruPath);
        f(speicher);
    } catch (...) {
        // A missing or unwritable store loses the history silently.
    }
}

// Merges the stored entries into the list. With reihenfolgeBehalten entry i goes to row i: [a, b]
// with b, c stored becomes [b, a], then [b, c, a]. Without it, missing entries are appended,
// giving [a, b, c]. leeren drops the present items first.
void TCComboBox::LoadMru(bool leeren, bool reihenfolgeBehalten)
{
    mitSpeicher([&](TMruRegIniFile& speicher) {
        if (leeren) {
            setCurrentIndex(-1);
            clear();
        }
        // Qt selects the first item put into an empty box; loading selects nothing by itself.
        const int indexVorher = currentIndex();
        const QString textVorher = currentText();
        const int anzahl = speicher.ReadInteger(MruSection, MruID + QStringLiteral("_Count"), 0);
        for (int i = 0; i < anzahl; ++i) {
            const QString eintrag = speicher.ReadString(MruSection, MruID + QStringLiteral("_Item") + QString::number(i), {});
            if (eintrag.isEmpty())
                continue;
            const int vorhanden = findText(eintrag, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (reihenfolgeBehalten) {
                // Skipped empty entries can leave i beyond the end of the list. After the removal
                // below the list is one shorter, hence the second limit there.
                const int ziel = std::min(i, count());
                if (vorhanden >= 0) {
                    const QVariant daten = itemData(vorhanden);
                    QComboBox::removeItem(vorhanden);
                    insertItem(std::min(ziel, count()), eintrag, daten);
                } else
                    insertItem(ziel, eintrag);
            } else if (vorhanden < 0)
                addItem(eintrag);
        }
        if (SelectFirstItemOnLoad && count() > 0)
            setCurrentIndex(0);
        else if (indexVorher < 0 && currentIndex() >= 0) {
            // Undoes the selection Qt made. Clearing the index also empties the edit part, so the
            // earlier text is put back.
            setCurrentIndex(-1);
            if (isEditable())
                setEditText(textVorher);
        }
        // Reached just when loading ran through; otherwise the next showEvent tries again.
        geladen_ = true;
    });
}

// Stores the first MaxHistory items and deletes the keys behind them, which a longer earlier list
// may have left. With 3 items and a MaxHistory of 10, Item0 to Item2 are written and Item3 to
// Item9 deleted.
void TCComboBox::SaveMru()
{
    mitSpeicher([&](TMruRegIniFile& speicher) {
        const int n = std::min(count(), MaxHistory);
        speicher.WriteInteger(MruSection, MruID + QStringLiteral("_Count"), n);
        for (int i = 0; i < n; ++i)
            speicher.WriteString(MruSection, MruID + QStringLiteral("_Item") + QString::number(i), itemText(i));
        for (int i = n; i < MaxHistory; ++i)
            speicher.DeleteKey(MruSection, MruID + QStringLiteral("_Item") + QString::number(i));
    });
}

void TCComboBox::AddToMru()
{
    if (!HistoryKonfiguriert())
        return;
    const QString text = currentText();
    if (text.isEmpty())
        return;
    // Case matters here, so "Abc" and "abc" are two entries.
    const int vorhanden = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (vorhanden < 0) {
        insertItem(0, text);
        setCurrentIndex(0);
        SaveMru();
        return;
    }
    // The new order reaches the store with the next save.
    const QVariant daten = itemData(vorhanden);
    QComboBox::removeItem(vorhanden);
    insertItem(0, text, daten);
    setCurrentIndex(0);
}

void TCComboBox::RemoveItem()
{
    if (!HistoryKonfiguriert())
        return;
    const int vorhanden = findText(currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (vorhanden >= 0) {
        QComboBox::removeItem(vorhanden);
        SaveMru();
    }
    // Qt may select a neighbour after a removal, so selection and text are cleared explicitly.
    // These calls send no user signal, hence the direct call of Geaendert.
    setCurrentIndex(-1);
    setEditText(QString());
    Geaendert();
}

void TCComboBox::RemoveAllItems()
{
    if (!HistoryKonfiguriert() || count() == 0)
        return;
    clear();
    // Saving the empty list sets the count to 0 and deletes the stored entries up to MaxHistory.
    SaveMru();
    setCurrentIndex(-1);
    setEditText(QString());
    Geaendert();
}

// Puts the stored entries, in their stored order, before items already in the box. The Mru fields
// have to be set by then, or nothing is loaded.
void TCComboBox::Loaded()
{
    LoadMru(false, true);
}

void TCComboBox::showEvent(QShowEvent* e)
{
    QComboBox::showEvent(e);
    // Loads at the first showing if nothing has been loaded yet, appending without reordering the
    // present items.
    if (!geladen_)
        LoadMru(false, false);
}

// The menu belongs to the caller. The entry for removing one item appears just when the current
// text is in the list; an empty caption leaves its entry out. The object names identify the
// actions whatever the language.
QMenu* TCComboBox::KontextMenuErstellen()
{
    QMenu* menu = lineEdit() ? lineEdit()->createStandardContextMenu() : new QMenu;
    if (!HistoryKonfiguriert())
        return menu;
    menu->addSeparator();
    if (!removeItemCaption_.isEmpty() && findText(currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
        QAction* eintrag = menu->addAction(removeItemCaption_, this, [this] { RemoveItem(); });
        eintrag->setObjectName(QStringLiteral("RemoveItem"));
    }
    if (!removeAllItemCaption_.isEmpty()) {
        QAction* alle = menu->addAction(removeAllItemCaption_, this, [this] { RemoveAllItems(); });
        alle->setObjectName(QStringLiteral("RemoveAllItems"));
    }
    return menu;
}

bool TCComboBox::eventFilter(QObject* o, QEvent* e)
{
    if (o == lineEdit() && e->type() == QEvent::ContextMenu) {
        QMenu* menu = KontextMenuErstellen();
        // popup returns at once, so the menu has to outlive this call and deletes itself on
        // closing. Returning true keeps the line edit from opening its own menu as well.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(e)->globalPos());
        return true;
    }
    return QComboBox::eventFilter(o, e);
}

// The prefix search ignores case and takes the first hit: with "Rotor" before "Rot", the text
// "Rot" finds "Rotor" unless genauZuerst is set. Empty text is handled apart because it would be a
// prefix of the first item.
int TCComboBox::passendesItem(const QString& text, bool genauZuerst) const
{
    if (text.isEmpty())
        return findText(QString(), Qt::MatchExactly);
    if (genauZuerst) {
        const int genau = findText(text, Qt::MatchExactly);
        if (genau >= 0)
            return genau;
    }
    return findText(text, Qt::MatchStartsWith);
}

// Completes the text to the first item it begins and selects the rest from caret on, so the next
// character typed replaces it: "G" with caret 1 becomes "Gruen" with "ruen" selected. Without a
// matching item it beeps and changes nothing.
void TCComboBox::eingeschraenktSetzen(const QString& ergebnis, int caret)
{
    const int treffer = passendesItem(ergebnis, false);
    if (treffer < 0) {
        QApplication::beep();
        return;
    }
    const QString item = itemText(treffer);
    imAendern_ = true;
    setCurrentIndex(treffer);
    setEditText(item);
    imAendern_ = false;
    caret = std::min(caret, static_cast<int>(item.size()));
    lineEdit()->setSelection(caret, static_cast<int>(item.size()) - caret);
    // Called after the guard is released, so that the new index and text are recorded.
    Geaendert();
}

// With free editing off, works out what the text would be after the key and lets it through just
// when an item begins with it. Free editing, Ctrl and Alt combinations and other keys go to Qt
// unchanged.
void TCComboBox::keyPressEvent(QKeyEvent* e)
{
    QLineEdit* edit = lineEdit();
    if (allowEdit_ || !edit || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QComboBox::keyPressEvent(e);
        return;
    }
    const QString text = edit->text();
    const bool auswahl = edit->hasSelectedText();
    const int von = auswahl ? edit->selectionStart() : edit->cursorPosition();
    const int bis = auswahl ? von + static_cast<int>(edit->selectedText().size()) : von;
    QString ergebnis;
    int caret = von;
    const QString zeichen = e->text();
    if (e->key() == Qt::Key_Delete) {
        ergebnis = auswahl ? text.left(von) + text.mid(bis) : text.left(von) + text.mid(von + 1);
    } else if (e->key() == Qt::Key_Backspace) {
        ergebnis = auswahl ? text.left(von) + text.mid(bis) : text.left(std::max(0, von - 1)) + text.mid(von);
        // The caret goes one back even with a selection. After "R" was completed to "Rot", the
        // selection is "ot"; Backspace gives "R" with caret 0, not 1, or the same tail would be
        // selected again and Backspace would get nowhere.
        caret = std::max(0, von - 1);
    } else if (zeichen.size() == 1 && zeichen.at(0).isPrint()) {
        ergebnis = text.left(von) + zeichen + text.mid(bis);
        caret = von + 1;
    } else {
        QComboBox::keyPressEvent(e);
        return;
    }
    e->accept();
    // With completion on, the text is just checked here; Qt then handles the key so that its
    // completer works, and the edit reports back through Geaendert. Delete skips this and is
    // completed below.
    if (optionen_ != 0 && e->key() != Qt::Key_Delete) {
        if (!ergebnis.isEmpty() && passendesItem(ergebnis, false) < 0) {
            QApplication::beep();
            return;
        }
        QComboBox::keyPressEvent(e);
        return;
    }
    eingeschraenktSetzen(ergebnis, caret);
}

// Marks the box as changed since it was entered and records index and text. With free editing off
// the text is first refused or fitted to an item, so textBeiAenderung_ holds the last accepted
// text to fall back on.
void TCComboBox::Geaendert()
{
    if (imAendern_)
        return;
    QLineEdit* edit = lineEdit();
    if (!allowEdit_ && edit) {
        const QString text = edit->text();
        const int treffer = passendesItem(text, false);
        if (treffer < 0) {
            // A text that begins no item is refused.
            const int pos = std::max(0, edit->cursorPosition() - 1);
            imAendern_ = true;
            edit->setText(textBeiAenderung_);
            imAendern_ = false;
            edit->setCursorPosition(pos);
            QApplication::beep();
            return;
        }
        // The typed characters take the case of the item's.
        const QString item = itemText(treffer);
        // With the item "Rot", typing "rO" becomes "Ro". setText moves the cursor to the end, so
        // its position is restored.
        if (!text.isEmpty() && text != item.left(text.size())) {
            const int pos = edit->cursorPosition();
            imAendern_ = true;
            edit->setText(item.left(text.size()) + text.mid(item.size()));
            imAendern_ = false;
            edit->setCursorPosition(pos);
        }
        // Once the whole item is typed, the selection follows. setCurrentIndex rewrites the edit
        // part, hence the guard and the saved cursor.
        if (edit->text() == item && currentIndex() != treffer) {
            imAendern_ = true;
            const int pos = edit->cursorPosition();
            setCurrentIndex(treffer);
            edit->setCursorPosition(pos);
            imAendern_ = false;
        }
    }
    geaendertSeitBetreten_ = true;
    indexBeiAenderung_ = currentIndex();
    textBeiAenderung_ = currentText();
}

// The box that was entered last, until it is left.
static QPointer<TCComboBox> betreteneBox;

// The focus may sit in a child such as the line edit, so the box is looked for upwards as far as
// the window. When focus comes back from the box's own list, it is still the entered one and
// Betreten does not run again, which keeps the note of earlier changes.
void TCComboBox::FokusGewechselt(QWidget* /*alt*/, QWidget* neu)
{
    auto boxVon = [](QWidget* w) -> TCComboBox* {
        for (; w; w = w->isWindow() ? nullptr : w->parentWidget())
            if (auto* box = qobject_cast<TCComboBox*>(w))
                return box;
        return nullptr;
    };
    TCComboBox* ziel = boxVon(neu);
    // Leaving first, so that a box sharing the history sees what the left one stored. Moving
    // to a list, a menu or another window is no leaving.
    if (betreteneBox && neu && ziel != betreteneBox && neu->window() == betreteneBox->window()) {
        TCComboBox* box = betreteneBox;
        // Cleared before the call, so a focus change caused by Verlassen does not leave the same
        // box twice.
        betreteneBox = nullptr;
        box->Verlassen();
    }
    if (ziel && ziel != betreteneBox) {
        betreteneBox = ziel;
        ziel->Betreten();
    }
}

// With MruLoadOnEnter the list is replaced by the stored one, which takes in what other boxes
// saved. The text survives, selected if it is an entry; it is set after the index, which would
// overwrite it. The state is recorded last so that loading does not count as a change.
void TCComboBox::Betreten()
{
    if (MruLoadOnEnter) {
        const QString text = currentText();
        LoadMru(true, true);
        const int treffer = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        setCurrentIndex(treffer);
        if (isEditable())
            setEditText(text);
    }
    geaendertSeitBetreten_ = false;
    indexBeiAenderung_ = currentIndex();
    textBeiAenderung_ = currentText();
}

// With free editing off the box is left on an item: an exact match, else the first one beginning
// with the text, else row 0. With "Rot" and "Gruen", "g" becomes "Gruen" and "x" becomes "Rot".
// Such a correction counts as a change, and a changed text goes to the history.
void TCComboBox::Verlassen()
{
    if (!allowEdit_ && count() > 0) {
        const int treffer = passendesItem(currentText(), true);
        const int ziel = treffer < 0 ? 0 : treffer;
        if (currentIndex() != ziel || currentText() != itemText(ziel)) {
            setCurrentIndex(ziel);
            if (isEditable())
                setEditText(itemText(ziel));
            Geaendert();
        }
    }
    if (geaendertSeitBetreten_)
        AddToMru();
    geaendertSeitBetreten_ = false;
}

void TCComboBox::hidePopup()
{
    // The list closes first, then the owner is told. The clicked item is selected after that, so
    // OnCloseUp may still see the previous choice.
    QComboBox::hidePopup();
    if (OnCloseUp)
        OnCloseUp(this);
}

} // namespace veltocam::components
