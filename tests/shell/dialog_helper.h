#pragma once

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMdiSubWindow>
#include <QRect>
#include <QStringList>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "window_activation.h"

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

// Answers a file dialog with a file, typed into its name field as a user would, and
// accepts it (a save over an existing file asks no further question).
inline void WaehleDateiImDialog(QWidget* d, const std::filesystem::path& datei)
{
    auto* dialog = static_cast<QFileDialog*>(d);
    dialog->setDirectory(QString::fromStdString(datei.parent_path().string()));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(name);
    // Typed into the focused name field of the active dialog, as the user types: only then
    // does the dialog drop its proposed file from the list's selection (which would win over
    // the typed name) and leave the typed name alone when its folder is read later.
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(dialog));
    name->setFocus();
    // the dialog fills in its preset file once it has read the folder: type until the name stays
    const QString gewuenscht = QString::fromStdString(datei.filename().string());
    for (int versuch = 0; versuch < 30; ++versuch) {
        name->setText(gewuenscht);
        QTest::qWait(100);
        if (name->text() == gewuenscht)
            break;
    }
    static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
}

// An answer that notes the texts of the dialog's labels in Text and presses its button Knopf.
inline std::function<void(QWidget*)> LiesUndDruecke(QString& Text, const QString& Knopf)
{
    return [&Text, Knopf](QWidget* d) {
        for (QLabel* l : d->findChildren<QLabel*>())
            Text += l->text();
        DrueckeKnopf(d, Knopf);
    };
}

// The MDI frame of a window just opened stands in the state; shown normal, it takes the bounds.
inline void PruefeNormaleLage(QWidget* fenster, Qt::WindowState zustand, const QRect& normal)
{
    auto* rahmen = qobject_cast<QMdiSubWindow*>(fenster->parentWidget());
    ASSERT_NE(rahmen, nullptr);
    EXPECT_TRUE(rahmen->windowState() & zustand);
    rahmen->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(rahmen->geometry(), normal);
}

// Keeps the text of every modal question or message that opens and closes it at once: on a
// road where the program should ask nothing, each one is a fault the test reports.
class FragenWache {
public:
    explicit FragenWache(QStringList& Fragen) : fragen_(Fragen)
    {
        timer_.setInterval(15);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* d = QApplication::activeModalWidget();
            if (d == nullptr || !d->isVisible())
                return;
            QString text;
            for (const QLabel* l : d->findChildren<QLabel*>())
                text += l->text();
            fragen_ << text;
            if (auto* dialog = qobject_cast<QDialog*>(d))
                dialog->done(0);
            else
                d->close();
        });
    }
    void start() { timer_.start(); }
    void stop() { timer_.stop(); }

private:
    QStringList& fragen_;
    QTimer timer_;
};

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
