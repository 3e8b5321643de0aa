#pragma once

// Window tests work the controls as a user does: the control is found by its object name, must
// be visible and enabled, and gets a real mouse click (a menu entry: its menu is opened and the
// entry triggered only when both are there and enabled).

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace veltocam::testing {

// Clicks the button of this object name below the window. False (and a test failure naming the
// button) when there is none or the user could not press it.
inline bool KlickeKnopf(QWidget* fenster, const QString& name)
{
    auto* knopf = fenster->findChild<QAbstractButton*>(name);
    if (knopf == nullptr) {
        ADD_FAILURE() << "no button " << name.toStdString();
        return false;
    }
    if (!knopf->isVisible() || !knopf->isEnabled()) {
        ADD_FAILURE() << "button " << name.toStdString() << (knopf->isVisible() ? " is disabled" : " is hidden");
        return false;
    }
    QTest::mouseClick(knopf, Qt::LeftButton);
    QApplication::processEvents();
    return true;
}

// Chooses the entry of this object name in the menu as a user does who opens the menu (which
// brings its entries up to date) and clicks the entry: only when both are there and enabled.
inline bool WaehleMenuePunkt(QMenu* m, const QString& punkt)
{
    if (m == nullptr) {
        ADD_FAILURE() << "no menu for entry " << punkt.toStdString();
        return false;
    }
    QAction* gefunden = nullptr;
    for (QAction* a : m->actions())
        if (a->objectName() == punkt)
            gefunden = a;
    if (gefunden == nullptr) {
        ADD_FAILURE() << "menu " << m->objectName().toStdString() << " has no entry " << punkt.toStdString();
        return false;
    }
    emit m->aboutToShow();
    if (!m->isEnabled() || !gefunden->isVisible() || !gefunden->isEnabled()) {
        ADD_FAILURE() << "menu entry " << punkt.toStdString() << " cannot be chosen";
        return false;
    }
    gefunden->trigger();
    QApplication::processEvents();
    return true;
}

// The same for the menu of that object name below the window.
inline bool WaehleMenuePunkt(QWidget* fenster, const QString& menue, const QString& punkt)
{
    auto* m = fenster->findChild<QMenu*>(menue);
    if (m == nullptr) {
        ADD_FAILURE() << "no menu " << menue.toStdString();
        return false;
    }
    return WaehleMenuePunkt(m, punkt);
}

// Makes the page current by a click on its tab.
inline bool ZeigeSeite(QTabWidget* seiten, QWidget* seite)
{
    const int index = seiten->indexOf(seite);
    if (index < 0 || !seiten->tabBar()->isVisible() || !seiten->isTabEnabled(index) || !seiten->isTabVisible(index)) {
        ADD_FAILURE() << "no tab to click for page " << seite->objectName().toStdString();
        return false;
    }
    QTest::mouseClick(seiten->tabBar(), Qt::LeftButton, {}, seiten->tabBar()->tabRect(index).center());
    QApplication::processEvents();
    if (seiten->currentIndex() != index) {
        ADD_FAILURE() << "the click did not show page " << seite->objectName().toStdString();
        return false;
    }
    return true;
}

// Chooses the entry of the drop-down list as a user does with the keyboard: F4 opens the list,
// the arrow keys step to the entry and Return takes it (the one choice the box reports).
inline bool WaehleEintrag(QComboBox* liste, int index)
{
    if (!liste->isVisible() || !liste->isEnabled() || index < 0 || index >= liste->count()) {
        ADD_FAILURE() << "cannot choose entry " << index << " of " << liste->objectName().toStdString() << " ("
                      << liste->count() << " entries" << (liste->isVisible() ? "" : ", hidden")
                      << (liste->isEnabled() ? "" : ", disabled") << ")";
        return false;
    }
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_F4);
    QAbstractItemView* ansicht = liste->view();
    if (!QTest::qWaitFor([ansicht] { return ansicht->isVisible(); }, 2000)) {
        ADD_FAILURE() << "the list of " << liste->objectName().toStdString() << " does not open";
        return false;
    }
    QTest::keyClick(ansicht, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(ansicht, Qt::Key_Down);
    QTest::keyClick(ansicht, Qt::Key_Return);
    QApplication::processEvents();
    if (liste->currentIndex() != index) {
        ADD_FAILURE() << liste->objectName().toStdString() << " stands at " << liste->currentIndex() << ", not " << index;
        return false;
    }
    return true;
}

} // namespace veltocam::testing
