#pragma once

// Helpers of the wizard tests: an installation source like the built one (small programs,
// the installer's texts of resources/setup, a help page) and an answerer of the wizards'
// message dialogs that records what they said.

#include "shell/placement.h"
#include "test_folders.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

namespace veltocam::install::testhilfe {

inline void SchreibeDatei(const std::filesystem::path& datei, const std::string& bytes)
{
    std::filesystem::create_directories(datei.parent_path());
    std::ofstream(datei, std::ios::binary) << bytes;
}

// Setup-Files below `exeOrdner`, shaped like the built one (with the real texts and default
// settings file, small stand-ins for the programs).
inline void SchreibeQuelle(const std::filesystem::path& exeOrdner)
{
    namespace fs = std::filesystem;
    const fs::path quelle = exeOrdner / "Setup-Files";
    fs::create_directories(quelle / "HILFE");
    for (const char* name : {"INSTALL.RTF", "INSTALL_EN.RTF", "LIESMICH.RTF", "LIESMICH_EN.RTF", "LIZENZ.RTF", "LIZENZ_EN.RTF",
                             "VELTOCAM.INI"})
        fs::copy_file(veltocam::testing::sourcePath("resources/setup") / name, quelle / name);
    for (const char* name : {"veltocam.EX_", "tamouninstall.EX_"}) {
        SchreibeDatei(quelle / name, "#!/bin/sh\nexit 0\n");
        fs::permissions(quelle / name, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    }
    SchreibeDatei(quelle / "HILFE/index.html", "<html></html>");
}

// The child of a wizard window named `name`; a test failure when there is none.
template <typename T = QWidget>
T* Kind(const QWidget* fenster, const char* name)
{
    T* kind = fenster->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(kind, nullptr) << name;
    return kind;
}

// A click of the left mouse button as the user makes it: on the box of a check box or radio
// button (the rest of a wide one is no click area), in the middle of any other widget.
inline void Klick(QWidget* widget)
{
    QPoint punkt = widget->rect().center();
    QStyleOptionButton option;
    option.initFrom(widget);
    if (qobject_cast<QCheckBox*>(widget))
        punkt = widget->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, widget).center();
    else if (qobject_cast<QRadioButton*>(widget))
        punkt = widget->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, widget).center();
    QTest::mouseClick(widget, Qt::LeftButton, {}, punkt);
}

// A click on a button of the wizard by its object name.
inline void Knopf(const QWidget* fenster, const char* name)
{
    Klick(Kind<QAbstractButton>(fenster, name));
}

// Ticks or clears a check box by clicking it when needed.
inline void Ankreuzen(QCheckBox* box, bool an)
{
    if (box->isChecked() != an)
        Klick(box);
    EXPECT_EQ(box->isChecked(), an) << box->objectName().toStdString();
}

// Replaces the text of a field by typing.
inline void Eintippen(QLineEdit* feld, const QString& text)
{
    feld->setFocus();
    QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(feld, Qt::Key_Delete);
    QTest::keyClicks(feld, text);
    EXPECT_EQ(feld->text(), text);
}

// A click on a row of a list.
inline void ZeileKlicken(QListWidget* liste, int zeile)
{
    QListWidgetItem* eintrag = liste->item(zeile);
    ASSERT_NE(eintrag, nullptr);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(eintrag).center());
}

// Answers every message dialog of the program while it lives: with the next button of the
// queue, or with the dialog's first button (its default) when the queue is empty. Keeps the
// texts in the order they were shown.
class Antworter : public QObject {
public:
    Antworter()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            auto* dialog = dynamic_cast<shell::TMeldungsDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog == letzter_ || !dialog->isVisible())
                return;
            letzter_ = dialog;
            texte.push_back(dialog->Text());
            QMessageBox::StandardButton knopf = QMessageBox::NoButton;
            if (!antworten.empty()) {
                knopf = antworten.front();
                antworten.pop_front();
            }
            for (QAbstractButton* b : dialog->Knoepfe())
                if (knopf == QMessageBox::NoButton || b->property("ModalResult").toInt() == static_cast<int>(knopf)) {
                    b->click();
                    return;
                }
            ADD_FAILURE() << "no such button in: " << dialog->Text().toStdString();
            dialog->reject();
        });
        timer_.start();
    }
    std::deque<QMessageBox::StandardButton> antworten;
    QStringList texte;

private:
    QTimer timer_;
    QPointer<QWidget> letzter_;
};

} // namespace veltocam::install::testhilfe
