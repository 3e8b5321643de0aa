#include "shell/held_keys_x11.h"

#include "platform/held_keys.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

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

// The key codes whose entries in the core keyboard mapping hold the key symbol, ascending.
std::vector<xcb_keycode_t> KeyCodesVon(xcb_connection_t* c, xcb_keysym_t symbol)
{
    std::vector<xcb_keycode_t> codes;
    if (!c || xcb_connection_has_error(c))
        return codes;
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int erster = setup->min_keycode;
    const int anzahl = setup->max_keycode - setup->min_keycode + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, TFreigabe> antwort(xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, static_cast<xcb_keycode_t>(erster), static_cast<std::uint8_t>(anzahl)), nullptr));
    if (!antwort || antwort->keysyms_per_keycode == 0)
        return codes;
    const xcb_keysym_t* symbole = xcb_get_keyboard_mapping_keysyms(antwort.get());
    const int laenge = xcb_get_keyboard_mapping_keysyms_length(antwort.get());
    for (int i = 0; i < laenge; ++i) {
        const auto code = static_cast<xcb_keycode_t>(erster + i / antwort->keysyms_per_keycode);
        if (symbole[i] == symbol && (codes.empty() || codes.back() != code))
            codes.push_back(code);
    }
    return codes;
}

} // namespace

unsigned X11EscapeKeyCode()
{
    const std::vector<xcb_keycode_t> codes = KeyCodesVon(X11Verbindung(), KeysymEscape);
    return codes.empty() ? 0 : codes.front();
}

bool X11EscapeGehalten()
{
    // The key codes are looked up for each question: a changed keyboard layout counts at once, and
    // the question comes rarely (once per thousand elements of a scan). Every key that gives
    // Escape counts (a second Escape key set up in the layout, too).
    xcb_connection_t* c = X11Verbindung();
    const std::vector<xcb_keycode_t> codes = KeyCodesVon(c, KeysymEscape);
    if (codes.empty())
        return false;
    // The reply's 32 bytes hold one bit per key code: byte N the codes 8N to 8N+7, lowest bit first.
    std::unique_ptr<xcb_query_keymap_reply_t, TFreigabe> karte(xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr));
    return karte && std::any_of(codes.begin(), codes.end(), [&karte](xcb_keycode_t code) {
               return (karte->keys[code / 8] & (1u << (code % 8))) != 0;
           });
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
