#pragma once

// Extracting whole archives into a folder through libarchive. The format is chosen from the
// file's extension (the table of the product's archive library); an archive is outside
// input, so every item is checked before it is written: absolute paths, ".." and links or
// hard links that point outside the target folder are refused and reported, and nothing
// that exists already is replaced.

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace veltocam::components {

// The archive formats by the number of the product's archive library.
enum class ArchivFormat : int {
    Zip = 0x01, BZip2 = 0x02, Rar = 0x03, Arj = 0x04, Z = 0x05, Lzh = 0x06, SiebenZip = 0x07,
    Cab = 0x08, Lzma = 0x0A, Xz = 0x0C, Ppmd = 0x0D, Swf = 0xD7, Vhd = 0xDC, Xar = 0xE1,
    Dmg = 0xE4, Compound = 0xE5, Wim = 0xE6, Iso = 0xE7, Chm = 0xE9, Rpm = 0xEB, Deb = 0xEC,
    Cpio = 0xED, Tar = 0xEE, GZip = 0xEF,
};

// The format by the upper-cased extension; every extension not in the table is Zip.
ArchivFormat GetArchivFormat(const QString& datei);
// The format's class identifier, {23170F69-40C1-278A-1000-000110xx0000}.
QString archivFormatKennung(ArchivFormat format);

// What extraction asks of its user. The window form asks with dialogs; tests script it.
class ArchivNachfrage {
public:
    virtual ~ArchivNachfrage() = default;
    // The password of an encrypted archive; none stops asking (the archive then fails).
    virtual std::optional<QString> passwort(const QString& vorgabe) = 0;
    // One error message (error box with an OK button).
    virtual void fehler(const QString& text) = 0;
};

class TZip {
public:
    QString Archivname;
    QString Zielverzeichnis;

    // Extracts Archivname into Zielverzeichnis; every problem goes to the asker as one
    // message (the refused and kept items listed). Items written before a failure stay.
    // True when every item arrived.
    bool Entpacken(ArchivNachfrage& nachfrage);

    // True when the file opens in the format that its extension names. Shows nothing.
    static bool IstArchiv(const QString& datei);

    // The items that the last Entpacken refused as unsafe, by their stored names.
    const QStringList& abgewiesen() const { return abgewiesen_; }

private:
    QStringList abgewiesen_;
};

// The asker of the windows: hourglass cursor around the work is the caller's; the password
// is asked in a masked input box "Archiv Passwort...", errors in an error box.
class ArchivDialogNachfrage : public ArchivNachfrage {
public:
    explicit ArchivDialogNachfrage(QWidget* eltern) : eltern_(eltern) {}
    std::optional<QString> passwort(const QString& vorgabe) override;
    void fehler(const QString& text) override;

private:
    QWidget* eltern_;
};

// Extracts with the dialogs of the windows under the hourglass cursor.
bool entpackeMitDialogen(const QString& archiv, const QString& ziel, QWidget* eltern);

} // namespace veltocam::components
