#pragma once

// The shape tools of the object editor ("&Objekte" page, tool bar ToolBarSSNeu1): an N-gon or
// an ellipse through the object tools dialog, lines that close the open ends of the marked
// objects, corner reliefs and roundings between marked lines, and duplicates of the marked
// objects. The new objects go into the drawing's main list beside the objects they belong to,
// are marked, and every run records its history entries.

#include "contour/dialogs/object_tools_dialog.h"
#include "contour/document/drawing_edits.h"
#include "contour/window/object_editor.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QToolButton;
class QWidget;

namespace veltocam::contour {

class TKopfleiste;
class TVELTOKontur;

class TObjektFormWerkzeuge : public QObject {
public:
    // Adds the five buttons to Leiste. Dialogs are created as windows of DialogEltern and reach
    // the drawing view through DialogFenster; texts are looked up for SprachFenster.
    TObjektFormWerkzeuge(IObjektEditor& Editor, TKopfleiste& Leiste, IObjektWerkzeugeFenster& DialogFenster,
                         QWidget* DialogEltern, const QObject* SprachFenster = nullptr);

    QToolButton* ToolButtonSSNeuNEck = nullptr;
    QToolButton* ToolButtonSSNeuEllipse = nullptr;
    QToolButton* ToolButtonSSSchliessen = nullptr;
    QToolButton* ToolButtonSSEcken = nullptr;
    QToolButton* ToolButtonSSDuplizieren = nullptr;

    void ToolButtonSSNeuNEckClick();
    void ToolButtonSSNeuEllipseClick();
    void ToolButtonSSSchliessenClick();
    void ToolButtonSSEckenClick();
    void ToolButtonSSDuplizierenClick();

    // The beep of a tool without marked objects.
    std::function<void()> Signalton;
    // The diameter of the current level's active roughing tool, else of its active finishing
    // tool; 0 when there is none (the corner page then proposes 12).
    std::function<void(bool& SchruppenAktiv, Extended& SchruppenD, bool& SchlichtenAktiv, Extended& SchlichtenD)>
        LevelWerkzeuge;
    // Shows a dialog modally and returns its result; the window places it beside its selection
    // tool bar. Without it the dialog is simply executed.
    std::function<int(TObjektWerkzeugeDlg&)> Ausfuehren;
    // Called once the dialog is on screen, before the user acts (the tests answer here).
    std::function<void(TObjektWerkzeugeDlg&)> BeimZeigen;

private:
    QString sprText(int Nummer, const char* Cp1252) const;
    std::string sprText1252(int Nummer, const char* Cp1252) const;
    std::unique_ptr<TObjektWerkzeugeDlg> neuerDialog(ObjektWerkzeugSeite Seite);
    int zeigen(TObjektWerkzeugeDlg& Dlg);
    void signalton();
    // N-gon or ellipse through its page.
    void formDialog(bool Ellipse);
    // Inserts the elements at Position one after the other, marks them (the first alone and
    // focused with ErsteAllein, else added to the marks) and records one entry of kind 5.
    void einfuegen(drawing::TEntityListe Elemente, int Position, bool ErsteAllein, int TextNummer, const char* Text);
    // The editor's list, history and link cut for the document's edit commands.
    TObjektZiel ziel();
    // Marks exactly the rows (ascending); the focus goes to Fokus.
    void markiere(const std::vector<int>& Zeilen, int Fokus);
    // The marked rows that name an element of the drawing, ascending.
    std::vector<int> markierteZeilen() const;

    IObjektEditor& editor_;
    IObjektWerkzeugeFenster& dialogFenster_;
    QWidget* dialogEltern_;
    const QObject* sprache_;
};

// The shape tools on ToolBarSSNeu1, with the window's beep, the current level's tools, the
// dialog placement beside the selection tool bar and the window's object tools as the dialogs'
// view. The window calls this once; the tools live as a child of the tool bar.
TObjektFormWerkzeuge& ObjektFormWerkzeugeEinsetzen(TVELTOKontur& Fenster, IObjektEditor& Editor,
                                                   TKopfleiste& ToolBarSSNeu1);

} // namespace veltocam::contour
