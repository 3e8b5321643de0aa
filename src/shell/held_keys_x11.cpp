#include "shell/held_keys_x11.h"

#include "platform/held_keys.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace veltocam::shell {

namespace {

constexpr xcb_keysym_t KeysymEscape = 0xff1b;

xcb_connection_t* X11Verbindung()
{
    if (!qGuiApp)
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

struct TFreigabe {
    void operator()(void* p) const { std::free(p); }
};

// The first key code whose mapping holds the key symbol, 0 none.
xcb_keycode_t KeyCodeVon(xcb_connection_t* c, xcb_keysym_t symbol)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int erster = setup->min_keycode;
    const int anzahl = setup->max_keycode - setup->min_keycode + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, TFreigabe> antwort(xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, static_cast<xcb_keycode_t>(erster), static_cast<std::uint8_t>(anzahl)), nullptr));
    if (!antwort || antwort->keysyms_per_keycode == 0)
        return 0;
    const xcb_keysym_t* symbole = xcb_get_keyboard_mapping_keysyms(antwort.get());
    const int laenge = xcb_get_keyboard_mapping_keysyms_length(antwort.get());
    for (int i = 0; i < laenge; ++i)
        if (symbole[i] == symbol)
            return static_cast<xcb_keycode_t>(erster + i / antwort->keysyms_per_keycode);
    return 0;
}

} // namespace

unsigned X11EscapeKeyCode()
{
    xcb_connection_t* c = X11Verbindung();
    return c && !xcb_connection_has_error(c) ? KeyCodeVon(c, KeysymEscape) : 0;
}

bool X11EscapeGehalten()
{
    // The key code is looked up for each question: a changed keyboard layout counts at once, and
    // the question comes rarely (once per thousand elements of a scan).
    const unsigned code = X11EscapeKeyCode();
    xcb_connection_t* c = X11Verbindung();
    if (code == 0 || !c)
        return false;
    std::unique_ptr<xcb_query_keymap_reply_t, TFreigabe> karte(xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr));
    return karte && (karte->keys[code / 8] & (1u << (code % 8))) != 0;
}

void TastenAbfrageEinrichten()
{
    platform::SetzeTastenAbfrage([](platform::TTaste taste) {
        switch (taste) {
        case platform::TTaste::Escape:
            return X11EscapeGehalten();
        }
        return false;
    });
}

} // namespace veltocam::shell
