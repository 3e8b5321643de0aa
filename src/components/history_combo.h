#pragma once

// TCComboBox: the program's combo box. It keeps a history of the texts the user entered
// (stored per box in the per-user registry file or in an ini file, see TMruRegIniFile),
// offers suggestions while typing, adds "remove" entries to the context menu of its edit
// part, can restrict typing to texts that begin one of its items, and lets its drop-down
// list be wider than the box.

#include <QComboBox>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QMenu;

namespace veltocam::platform {
class IniDatei;
}

namespace veltocam::components {

// The store of histories: an ini file, or a key of the per-user registry file (an ini file
// in the user's settings folder, one section per key: "<key path>\<section>").
class TMruRegIniFile {
public:
    enum TPathType { ptIniFile, ptRegistry };
    enum TRegKey {
        hkeyClassesRoot,
        hkeyCurrentUser,
        hkeyLocalMachine,
        hkeyUsers,
        hkeyPerformanceData,
        hkeyCurrentConfig,
        hkeyDynData
    };

    TMruRegIniFile() = default;
    ~TMruRegIniFile();
    TMruRegIniFile(const TMruRegIniFile&) = delete;
    TMruRegIniFile& operator=(const TMruRegIniFile&) = delete;

    const QString& Path() const { return path_; }
    void SetPath(const QString& path);
    TPathType PathType() const { return pathType_; }
    void SetPathType(TPathType typ);
    TRegKey RegKey() const { return regKey_; }
    void SetRegKey(TRegKey key);

    // The per-user registry file: registry.ini in the user's settings folder.
    static std::filesystem::path RegistryDatei();

    // Reads never fail (the default when missing or unreadable); writes throw on a failed save.
    std::int32_t ReadInteger(const QString& section, const QString& name, std::int32_t vorgabe);
    QString ReadString(const QString& section, const QString& name, const QString& vorgabe);
    void WriteInteger(const QString& section, const QString& name, std::int32_t wert);
    void WriteString(const QString& section, const QString& name, const QString& wert);
    void DeleteKey(const QString& section, const QString& name);

private:
    // Opens the store when a setting changed since the last access.
    void Oeffnen();
    std::string abschnitt(const QString& section) const;

    QString path_;
    TPathType pathType_ = ptIniFile;
    TRegKey regKey_ = hkeyCurrentUser;
    bool dirty_ = true;
    QString schluessel_;
    std::unique_ptr<platform::IniDatei> datei_;
};

class TCComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString RemoveItemCaption READ RemoveItemCaption WRITE SetRemoveItemCaption)
    Q_PROPERTY(QString RemoveAllItemCaption READ RemoveAllItemCaption WRITE SetRemoveAllItemCaption)

public:
    // The options of the suggestions while typing (bit values as the shell's).
    enum TAutoCompleteOption : unsigned {
        acoAutoSuggest = 1,
        acoAutoAppend = 2,
        acoSearch = 4,
        acoFilterPrefixes = 8,
        acoUseTab = 16,
        acoUpDownKeyDropsList = 32,
        acoRtlReading = 64,
        acoWordFilter = 128,
        acoNoPrefixFiltering = 256
    };

    explicit TCComboBox(QWidget* parent = nullptr);
    ~TCComboBox() override;

    // The store of the history: an external one (not owned), else the registry key MruPath.
    TMruRegIniFile* MruRegIniFile = nullptr;
    QString MruPath;
    QString MruSection;
    QString MruID;
    bool MruLoadOnEnter = false;
    int MaxHistory = 25;
    bool SelectFirstItemOnLoad = false;
    std::function<void(TCComboBox*)> OnCloseUp;

    bool AllowEdit() const { return allowEdit_; }
    void SetAllowEdit(bool erlaubt) { allowEdit_ = erlaubt; }
    Qt::Alignment Alignment() const { return ausrichtung_; }
    void SetAlignment(Qt::Alignment a);
    unsigned AutoCompleteOptions() const { return optionen_; }
    void SetAutoCompleteOptions(unsigned optionen);

    QString RemoveItemCaption() const { return removeItemCaption_; }
    void SetRemoveItemCaption(const QString& text) { removeItemCaption_ = text; }
    QString RemoveAllItemCaption() const { return removeAllItemCaption_; }
    void SetRemoveAllItemCaption(const QString& text) { removeAllItemCaption_ = text; }

    int DropDownWidth() const { return dropDownWidth_; }
    virtual void SetDropDownWidth(int breite);

    // True when a history store and its section and ID are set.
    bool HistoryKonfiguriert() const;
    bool HistoryGeladen() const { return geladen_; }

    virtual void LoadMru(bool leeren, bool reihenfolgeBehalten);
    virtual void SaveMru();
    virtual void AddToMru();
    virtual void RemoveItem();
    virtual void RemoveAllItems();
    // Call after the window set the history settings (as after loading the window design).
    void Loaded();

    // The context menu of the edit part: the standard entries and, with a configured
    // history, the remove entries. The caller owns it.
    QMenu* KontextMenuErstellen();

public:
    void hidePopup() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // Index of the item matching the text for restricted typing; -1 when none.
    int passendesItem(const QString& text, bool genauZuerst) const;
    // The change handling: remembers the text, and under restricted typing refuses texts that
    // begin no item.
    void Geaendert();
    // Restricted typing with the box's own completion: the text becomes the item that begins
    // with the result, the rest behind the caret selected.
    void eingeschraenktSetzen(const QString& ergebnis, int caret);
    // Hooks the edit part (context menu, changes, suggestions); again after replacing it.
    void EditAnbinden();

    // Entering and leaving the box: focus coming from or going to another control of its window.
    virtual void Betreten();
    virtual void Verlassen();

private:
    // Sees every focus change of the program: leaves the box the focus went away from, then
    // enters the box it came to.
    static void FokusGewechselt(QWidget* alt, QWidget* neu);
    void CompleterAnwenden();
    template <typename F>
    void mitSpeicher(F&& f);

    bool allowEdit_ = true;
    Qt::Alignment ausrichtung_ = Qt::AlignLeft;
    unsigned optionen_ = acoAutoSuggest | acoUpDownKeyDropsList;
    QString removeItemCaption_;
    QString removeAllItemCaption_;
    int dropDownWidth_ = 0;
    bool geladen_ = false;
    bool geaendertSeitBetreten_ = false;
    int indexBeiAenderung_ = -1;
    QString textBeiAenderung_;
    bool imAendern_ = false;
};

} // namespace veltocam::components
