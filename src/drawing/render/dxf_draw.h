#pragma once

// Drawing a drawing object into an OpenGL context: the guard against nested draws, the timing,
// the collected OpenGL errors shown once per draw, the timed tool-path animation, and picking
// (window pixel to drawing point and back).
//
// The floating-point environment needs no switching here: Linux on x86-64 already computes with
// every floating-point exception masked, round to nearest.

#include "drawing/render/dxf_renderer.h"
#include "drawing/render/gl_context.h"

#include <functional>
#include <memory>
#include <string>

namespace veltocam::drawing::render {

// Error texts of the drawing (Windows-1252, lines separated by a carriage return).
inline constexpr const char* MeldungKeinKontext = "OpenGL-Fehler: Interner Fehler!\rKeine Darstellung m\xF6glich!";
inline constexpr const char* MeldungGLFehlerKopf = "OpenGL-Fehler: \r";

class TDxfZeichner {
public:
    TDxfZeichner(TDxf& Zeichnung, TGLKontext& Kontext);
    ~TDxfZeichner();
    TDxfZeichner(const TDxfZeichner&) = delete;
    TDxfZeichner& operator=(const TDxfZeichner&) = delete;

    TDxf& Z;
    TGLKontext& Kontext;
    TDxfRenderer Renderer;

    // An error dialog (button OK) with the text; a message box by default.
    std::function<void(const std::string&)> Meldung;
    // Processes pending window messages (during an animation); Qt's event loop by default.
    std::function<void()> Nachrichten;

    // Draws the drawing into the client rectangle (pixels); returns when an animation is over.
    void Draw(int Links, int Oben, int Breite, int Hoehe);

    void ErstelleKontext();
    void GebeKontextFrei();
    void TauschePuffer();
    void ZeigeGLFehler();

    // The drawing point under a window pixel (Y from the top), on the plane Z = 0 and with the
    // depth read there; all 0 without a context or on failure.
    void BildschirmZuWelt(int X, int Y, Extended& WX, Extended& WY, Extended& WZ);
    // The window pixel of a drawing point; 0, 0, 0 without a context or on failure.
    void WeltZuBildschirm(Extended WX, Extended WY, Extended WZ, int& X, int& Y, int& ZWert);

    // The size of the last draw in pixels.
    int Breite() const { return Breite_; }
    int Hoehe() const { return Hoehe_; }

private:
    int Breite_ = 0;
    int Hoehe_ = 0;
    std::shared_ptr<bool> Lebt_;
    bool MacheAktuell();
};

// Texts of the drawing go to Qt through the code page of the program.
QString AnsiText(const std::string& Text);

} // namespace veltocam::drawing::render
