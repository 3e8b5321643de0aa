#include "platform/held_keys.h"

#include <utility>

namespace veltocam::platform {

namespace {

TTastenAbfrage& TastenAbfrage()
{
    static TTastenAbfrage abfrage;
    return abfrage;
}

} // namespace

void SetzeTastenAbfrage(TTastenAbfrage Abfrage)
{
    TastenAbfrage() = std::move(Abfrage);
}

bool TasteGehalten(TTaste Taste)
{
    const TTastenAbfrage& abfrage = TastenAbfrage();
    return abfrage && abfrage(Taste);
}

} // namespace veltocam::platform
