#pragma once

// The contour window's controls as a user meets them, found by their object names on the real
// window (the frame keeps them to itself).

#include "components/filebrowser/file_list_view.h"
#include "components/filebrowser/folder_tree.h"

#include <QGroupBox>
#include <QLabel>
#include <QObject>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace fenster_controls {

template <class T = QWidget>
T* Control(const QObject& fenster, const char* name)
{
    T* w = fenster.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The file list and the folder tree of the browser.
inline veltocam::components::filebrowser::OrdnerExplorerVT* DateiListeVon(const QObject& f)
{
    return Control<veltocam::components::filebrowser::OrdnerExplorerVT>(f, "OrdnerExplorerVT1");
}
inline veltocam::components::TPathExplorerVT* OrdnerBaumVon(const QObject& f)
{
    return Control<veltocam::components::TPathExplorerVT>(f, "PathExplorerVT1");
}
// The browser pane and the frame around the pages and the picture.
inline QGroupBox* BrowserVon(const QObject& f)
{
    return Control<QGroupBox>(f, "GroupBoxBO");
}
inline QGroupBox* KonverterVon(const QObject& f)
{
    return Control<QGroupBox>(f, "GroupBoxVor");
}
// The command bar, the selection tool bar and the current selection's label.
inline QToolBar* BefehlsLeisteVon(const QObject& f)
{
    return Control<QToolBar>(f, "ToolBarA");
}
inline QToolBar* SelektLeisteVon(const QObject& f)
{
    return Control<QToolBar>(f, "ToolBarSS1");
}
inline QLabel* SelektLabelVon(const QObject& f)
{
    return Control<QLabel>(f, "LabelAktSelektion");
}
// The tool grid of the "&Werkz." page.
inline QTableView* WerkzeugGitterVon(const QObject& f)
{
    return Control<QTableView>(f, "StringGridW");
}

} // namespace fenster_controls
