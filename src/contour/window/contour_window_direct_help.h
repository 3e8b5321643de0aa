#pragma once

// Direct help of the contour window: a right click on one of its buttons, check boxes or tool
// bars names that control's help topic to the main window, whose direct-help menu
// ("Direkthilfe") then opens it. Controls with a context menu of their own keep their menu.

#include <QObject>

class QMenu;
class QPoint;
class QWidget;

namespace veltocam::contour {

class TVELTOKontur;

// The help topic of a control of the window: its own or its nearest parent's "HelpContext",
// else the topic of the page that holds it, else the window's topic.
int KonturDirektHilfeKontext(const TVELTOKontur& Fenster, const QWidget* Control);

class TKonturDirektHilfe : public QObject {
    Q_OBJECT
public:
    explicit TKonturDirektHilfe(TVELTOKontur& Fenster);
    ~TKonturDirektHilfe() override;

    // The context-menu event of a button, tool bar or check box; true when the direct-help
    // menu was shown in place of a context menu of the control's own.
    bool DirektHilfePopup(QWidget* Sender, const QPoint& Global);

protected:
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override;

private:
    bool gehoertZumFenster(const QWidget* w) const;
    TVELTOKontur& f_;
    QMenu* eigenesMenue_ = nullptr; // without a main window (the window on its own)
    int eigenerKontext_ = 0;
};

} // namespace veltocam::contour
