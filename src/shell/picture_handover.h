#pragma once

// Handing a window's picture or text to the print set-up and the picture view: the steps that
// do not depend on the window that hands over. The windows decide what they hand.

#include <QString>

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace veltocam::drawing {
class TDxf;
}

namespace veltocam::shell {

class IBildEinrichten;

// The hourglass cursor while the block runs, restored however the block is left.
class TSanduhr {
public:
    TSanduhr();
    ~TSanduhr();
    TSanduhr(const TSanduhr&) = delete;
    TSanduhr& operator=(const TSanduhr&) = delete;
};

// A copy of a drawing at zoom 100, as the print set-up and the picture view get it.
std::shared_ptr<drawing::TDxf> BildKopieBeiZoom100(const drawing::TDxf& Quelle);

// The print set-up, shown modally: made by its factory (the user is told when it is not part
// of the program), registered as the program's current one while it is shown, put into picture
// or text mode, filled by the caller, given the zoom "100" and shown. An error while preparing
// or showing it frees it, clears the program's reference and is reported under Ort. While one
// is shown no second is made: the shown one comes to the front. False when it was not shown to
// its end.
bool DruckEinrichtungZeigen(bool Bild, const std::function<void(IBildEinrichten&)>& Fuellen, const std::string& Ort);

// Fills a print set-up in picture mode with a zoom-100 copy of the picture.
void SetzeDruckBild(IBildEinrichten& Einrichten, const drawing::TDxf& Quelle, const QString& DateiTitel);

// A picture view of a zoom-100 copy of the picture with the file's name, shown non-modally with
// Tag 111 and freed when closed; Vorbereiten may adjust the copy first. Null when the picture
// view is not part of the program (the user is told).
QWidget* BildAnsichtZeigen(const drawing::TDxf& Quelle, const QString& Datei,
                           const std::function<void(drawing::TDxf&)>& Vorbereiten = {});

} // namespace veltocam::shell
