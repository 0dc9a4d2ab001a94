#pragma once
// Pictures (the logos) are painted from frames kept by size: the logo animation gives them a new width
// on every tick, and their styled look (a rounded gradient box and a shaped, bold text) costs far more
// to paint anew than to copy.
class QWidget;

namespace uiimpl {

void KeepPictureFrames(QWidget* picture);

}  // namespace uiimpl
