#pragma once

// The drawing elements' stage kept as a picture: the stage's display list drawn once into a
// texture of the view's size, and that texture laid over the frame while neither the list nor
// the view (matrices, viewport, the drawing states the list is replayed with) changes. A frame
// whose selections changed then copies the picture instead of drawing every element again.

#include <cstdint>
#include <memory>

class QOpenGLShaderProgram;

namespace veltocam::drawing::render {

class TElementeBild {
public:
    TElementeBild();
    ~TElementeBild();
    TElementeBild(const TElementeBild&) = delete;
    TElementeBild& operator=(const TElementeBild&) = delete;

    // Draws display list Liste into the current framebuffer through the picture (made anew when
    // the list, ListenSchluessel or the view changed). False when the context cannot keep such
    // a picture: then nothing was drawn and the caller replays the list itself.
    bool Zeichne(unsigned Liste, std::uint64_t ListenSchluessel);
    // The list was recorded again: the picture no longer shows it.
    void Ungueltig() { Gueltig_ = false; }
    // The context went away with the texture: its names are forgotten, not deleted.
    void Vergessen();

private:
    bool male(unsigned Liste, int Breite, int Hoehe);
    bool lege();
    // The list's colours, and which pixels it drew at all (a smooth line's edge can be drawn
    // with alpha 0, so alpha cannot tell).
    unsigned Textur_ = 0;
    unsigned Maske_ = 0;
    unsigned Weiss_ = 0;
    std::unique_ptr<QOpenGLShaderProgram> Programm_;
    unsigned Puffer_ = 0;
    int Breite_ = 0;
    int Hoehe_ = 0;
    bool Gueltig_ = false;
    bool Unmoeglich_ = false;
    std::uint64_t Schluessel_ = 0;
    const void* Kontext_ = nullptr;
};

} // namespace veltocam::drawing::render
