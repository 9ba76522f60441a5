#pragma once

#include <QPixmap>
#include <QSize>

// The pictures of the floating button: ten plates of 70 by 20 pixels with the
// padlock and the program's name, one per colour scheme, transparent round
// their rounded corners.
namespace ButtonPictures {

inline constexpr int Count = 10;
inline constexpr QSize Size{70, 20};

// Picture `index` (0..Count-1; others are brought into range) at the given
// device pixel ratio.
QPixmap picture(int index, qreal devicePixelRatio = 1.0);

} // namespace ButtonPictures
