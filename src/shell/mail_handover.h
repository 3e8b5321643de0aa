#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QUrl;

// Handing a mail to the user's mail program: `xdg-email` started without a shell (every
// part one argument), and when that cannot be started a "mailto:" address opened by the
// desktop (only for a mail without a file attached). The info window's mail link and the text
// editor use it.
namespace veltocam::shell {

struct TMailEntwurf {
    QString An;      // recipient address; empty: the mail program asks
    QString Betreff; // subject
    QString Text;    // body
    QString Anhang;  // a file attached (its path); empty: none. A "mailto:" address carries none.
};

// The longest body handed over as it is: a program's argument has room for 128 KiB.
inline constexpr int MailTextHoechstens = 100000;

// Starts a program (a bare name is looked up in PATH) without a shell and waits for it:
// its exit code, or -1 when it cannot be started.
using MailProgrammStarter = std::function<int(const QString& programm, const QStringList& argumente)>;
// Opens an address with the desktop's handler; false when none took it.
using MailAdresseOeffner = std::function<bool(const QUrl& adresse)>;
// Replaces how the program is started and the address opened; empty functions bring back
// the real ones.
void SetzeMailStarter(MailProgrammStarter starter, MailAdresseOeffner oeffner);

// The arguments given to xdg-email for a mail.
QStringList XdgEmailArgumente(const TMailEntwurf& mail);
// The "mailto:" address of the fallback, subject and body percent-encoded.
QUrl MailtoAdresse(const TMailEntwurf& mail);

// Hands the mail over. 0 when a mail program took it; otherwise an error number from 2 on
// (xdg-email's exit code + 1), which MailErgebnisMelden reports.
int MailUebergeben(const TMailEntwurf& mail);

} // namespace veltocam::shell
