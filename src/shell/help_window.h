#pragma once

#include <QMainWindow>
#include <QString>

class QTextBrowser;

// The help: HTML pages in the program's HILFE folder, opened at the page of a help context in
// a help window. HILFE/kontexte.txt maps contexts to pages ("8220=kalender.html"); a context
// without its own page opens the start page.
namespace veltocam::shell {

// Sets the help folder; without its start page (index.html) the help is absent and help
// requests do nothing.
void SetzeHilfeOrdner(const QString& ordner);
bool HilfeVorhanden();
// The page of a help context (empty when the help is absent).
QString HilfeSeite(int kontext);
// Opens the help window at the page of the context; nothing for 0 or without help.
void HilfeKontextOeffnen(int kontext);

class THilfeFenster : public QMainWindow {
    Q_OBJECT
public:
    explicit THilfeFenster(QWidget* parent = nullptr);
    void ZeigeSeite(const QString& datei);
    QTextBrowser* Browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

// The help window once opened (null before).
THilfeFenster* HilfeFenster();

} // namespace veltocam::shell
