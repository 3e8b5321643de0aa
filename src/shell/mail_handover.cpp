#include "shell/mail_handover.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace veltocam::shell {

namespace {

int MailProgrammStarten(const QString& programm, const QStringList& argumente)
{
    const QString pfad = QStandardPaths::findExecutable(programm);
    if (pfad.isEmpty())
        return -1;
    return QProcess::execute(pfad, argumente);
}

bool MailAdresseDesktop(const QUrl& adresse)
{
    return QDesktopServices::openUrl(adresse);
}

MailProgrammStarter& mailStarter()
{
    static MailProgrammStarter starter = MailProgrammStarten;
    return starter;
}

MailAdresseOeffner& mailOeffner()
{
    static MailAdresseOeffner oeffner = MailAdresseDesktop;
    return oeffner;
}

} // namespace

void SetzeMailStarter(MailProgrammStarter starter, MailAdresseOeffner oeffner)
{
    mailStarter() = starter ? std::move(starter) : MailProgrammStarter(MailProgrammStarten);
    mailOeffner() = oeffner ? std::move(oeffner) : MailAdresseOeffner(MailAdresseDesktop);
}

QStringList XdgEmailArgumente(const TMailEntwurf& mail)
{
    QStringList a{QStringLiteral("--utf8")};
    if (!mail.Betreff.isEmpty())
        a << QStringLiteral("--subject") << mail.Betreff;
    if (!mail.Text.isEmpty())
        a << QStringLiteral("--body") << mail.Text;
    if (!mail.Anhang.isEmpty())
        a << QStringLiteral("--attach") << mail.Anhang;
    // As a "mailto:" address the recipient can never be read as an option.
    if (!mail.An.isEmpty())
        a << QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(mail.An, "@"));
    return a;
}

QUrl MailtoAdresse(const TMailEntwurf& mail)
{
    QUrl url(QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(mail.An, "@")));
    QStringList teile;
    if (!mail.Betreff.isEmpty())
        teile << QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(mail.Betreff));
    if (!mail.Text.isEmpty())
        teile << QStringLiteral("body=") + QString::fromLatin1(QUrl::toPercentEncoding(mail.Text));
    if (!teile.isEmpty())
        url.setQuery(teile.join(QLatin1Char('&')), QUrl::StrictMode);
    return url;
}

int MailUebergeben(const TMailEntwurf& mail)
{
    const int code = mailStarter()(QStringLiteral("xdg-email"), XdgEmailArgumente(mail));
    if (code == 0)
        return 0;
    // xdg-email tried the desktop's handlers for the address itself: its answer stands. Only
    // without it the desktop gets the address, which it can open only without the file attached.
    if (code > 0)
        return code + 1;
    // A "mailto:" address carries no file: a mail whose text went along as a file would reach
    // the mail program empty, so it counts as not handed over.
    if (!mail.Anhang.isEmpty())
        return 2;
    return mailOeffner()(MailtoAdresse(mail)) ? 0 : 2;
}

} // namespace veltocam::shell
