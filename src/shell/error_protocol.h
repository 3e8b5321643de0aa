#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The error protocol as lines of text, newest entry first: the rules of the central error
// report without its dialog.
namespace veltocam::shell {

inline constexpr int ProtokollMaxZeilen = 2000;

// The place text that the exception handler writes for a sender component; reports whose
// place holds it for a history combo box of the file browser are not shown.
inline constexpr const char* ProtokollSenderName = "E.SenderName   : ";
inline constexpr const char* ProtokollKlassenName = "E.ClassName    : ";

// True for the two reports that leave no trace: an exception of a file browser history box
// ("ComboBoxVT...") and a failed system call without an error code.
bool FehlerMeldungUnterdrueckt(const QString& wo, const QString& was);

// "dd.mm.yyyy  hh:nn:ss"
QString ProtokollZeit(const QDateTime& zeit);

struct ProtokollBeschriftung {
    QString Wann = QStringLiteral("Wann: ");
    QString Wo = QStringLiteral("Wo  : ");
    QString Was = QStringLiteral("Was : ");
};

// Puts one entry of four lines on top of the protocol and trims it to ProtokollMaxZeilen.
// Line breaks inside the place and the message become blanks, so that every entry stays
// four lines.
void ProtokollEintragEinfuegen(QStringList& zeilen, const QDateTime& zeit, const QString& wo,
                               const QString& was, const ProtokollBeschriftung& beschriftung = {});

// Reads and writes the protocol file (Windows-1252, CR LF). Lesen gives an empty list for a
// missing file; both throw std::runtime_error when the file cannot be read or written.
QStringList ProtokollDateiLesen(const QString& datei);
void ProtokollDateiSchreiben(const QString& datei, const QStringList& zeilen);

} // namespace veltocam::shell
