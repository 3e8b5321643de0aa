#pragma once

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs an action on the next modal dialog that opens (once), so that window tests can answer
// the program's questions and messages.
namespace shell_test {

// Clicks the dialog's push button with this text (without "&").
inline bool DrueckeKnopf(QWidget* dialog, const QString& text)
{
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text().remove(QChar('&')) == text) {
            b->click();
            return true;
        }
    ADD_FAILURE() << "no button " << text.toStdString();
    return false;
}

class DialogAntwort : public QObject {
public:
    // With a name, only a dialog of that object name is answered.
    explicit DialogAntwort(std::function<void(QWidget*)> aktion, QString name = {})
        : aktion_(std::move(aktion)), name_(std::move(name))
    {
        timer_.setInterval(15);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == ausgenommen_ || !modal->isVisible())
                return;
            if (!name_.isEmpty() && modal->objectName() != name_)
                return;
            timer_.stop();
            ++gesehen;
            letzter = modal;
            aktion_(modal);
        });
        ausgenommen_ = QApplication::activeModalWidget();
        timer_.start();
    }
    int gesehen = 0;
    QPointer<QWidget> letzter;

private:
    std::function<void(QWidget*)> aktion_;
    QString name_;
    QTimer timer_;
    // Guarded: a later dialog may be made at the address of a finished one.
    QPointer<QWidget> ausgenommen_;
};

} // namespace shell_test
