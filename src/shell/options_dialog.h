#pragma once

// "Programm Optionen" (TOptionen): the program-wide settings in one tree of options with check
// boxes or editable texts, the ten file-extension lists as editable child lists, the standard
// language, and the master password. "OK" with "Ja" stores both settings files and tells every
// window about the change; the language chosen here is taken back unless it is stored.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace veltocam::shell {

class TOptionen : public QDialog {
    Q_OBJECT
public:
    // The kinds of tree nodes (Art).
    static constexpr int ArtOption = 0;
    static constexpr int ArtEndung = 10;
    // Item data of the tree's column 0.
    static constexpr int RolleId = Qt::UserRole + 1;
    static constexpr int RolleArt = Qt::UserRole + 2;
    static constexpr int RolleEditierbar = Qt::UserRole + 3;

    explicit TOptionen(QWidget* parent = nullptr);

    int SpracheBeimOeffnen = 1;

    QTabWidget* PageControlO = nullptr;
    QWidget* TabSheet1 = nullptr; // "&User Optionen"
    QWidget* TabSheet2 = nullptr; // "Sprache/Language"
    QWidget* TabSheet3 = nullptr; // "Master-Passwort"
    QTreeWidget* TabelleS = nullptr;
    QPushButton* BitBtn1 = nullptr; // "OK"
    QPushButton* BitBtn2 = nullptr; // "Bearbeiten"
    QPushButton* BitBtn3 = nullptr; // "Neu"
    QPushButton* BitBtn4 = nullptr; // "Löschen"
    QPushButton* BitBtn5 = nullptr; // expand all
    QPushButton* BitBtn6 = nullptr; // collapse all
    QPushButton* BitBtn7 = nullptr; // "Abbrechen"
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButtonDE = nullptr;
    QRadioButton* RadioButtonEN = nullptr;
    QLabel* LabelMasterZustand = nullptr;
    QLineEdit* EditMaster = nullptr;
    QLineEdit* EditMasterW = nullptr;
    QCheckBox* CheckBoxMasterLoeschen = nullptr;

    // Builds the tree from the settings; mitSender (the dialog's activation) also takes the
    // language as the one to return to, checks its radio button and focuses the tree.
    void FormActivate(bool mitSender);
    // The first node with this Id (none: nullptr).
    QTreeWidgetItem* Knoten(int id) const;

    // A new caption typed for a node: extensions upper-cased and cleaned, an empty result keeps
    // the old caption. The caption that stays.
    QString TabelleSNewText(QTreeWidgetItem* knoten, const QString& neu);
    void TabelleSChange();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void RadioButtonDEClick();
    void RadioButtonENClick();

    void done(int r) override;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QTreeWidgetItem* SetzeHauptNode(int id, int bild, int text, const char* deutsch, int beschreibung, const char* deutschB);
    QTreeWidgetItem* SetzeOptionNode(QTreeWidgetItem* eltern, int id, int text, const char* deutsch, int beschreibung,
                                     const char* deutschB, bool angehakt);
    void SetzeDateiendungenNodes(QTreeWidgetItem* eltern, int id);
    QTreeWidgetItem* NeuerEintrag(QTreeWidgetItem* eltern, int index, int gruppe);
    bool MasterPruefen();
    void MasterZustandZeigen();
    void SpracheWaehlen(int sprache);
    bool baut_ = false;
};

} // namespace veltocam::shell
